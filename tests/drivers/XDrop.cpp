// Drops files on a window through the X server's drag-and-drop protocol (XDND), as a file
// manager does when the user lets go of the files over the window.
//
//   x-drop WINDOW_ID X Y PATH...      (X, Y: the drop point, on the screen)
//
// Exits 0 once the window has accepted and taken the drop, 1 if it refused it all along or
// gave no answer within 10 s.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace
{
constexpr int kMostPositions = 20; // a drag of a second over the window, then it gives up

Display* g_display;

Atom Intern(const char* name)
{
    return XInternAtom(g_display, name, False);
}

void SendMessage(Window target, Atom type, long l0, long l1, long l2, long l3, long l4)
{
    XEvent event = {};
    event.xclient.type = ClientMessage;
    event.xclient.window = target;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    const long data[] = {l0, l1, l2, l3, l4};
    for (int i = 0; i < 5; ++i)
        event.xclient.data.l[i] = data[i];
    XSendEvent(g_display, target, False, NoEventMask, &event);
    XFlush(g_display);
}

// Gives the dragged file names to the window that asks for them, as a URI list.
void AnswerRequest(const XSelectionRequestEvent& request, const std::string& uris)
{
    const Atom uriList = Intern("text/uri-list"), targets = Intern("TARGETS");
    XEvent reply = {};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    reply.xselection.property = request.property != None ? request.property : request.target;
    if (request.target == uriList)
    {
        XChangeProperty(g_display, request.requestor, reply.xselection.property, uriList, 8,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(uris.data()),
                        static_cast<int>(uris.size()));
    }
    else if (request.target == targets)
    {
        const Atom offered[] = {targets, uriList};
        XChangeProperty(g_display, request.requestor, reply.xselection.property, XA_ATOM, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(offered), 2);
    }
    else
    {
        reply.xselection.property = None;
    }
    XSendEvent(g_display, request.requestor, False, NoEventMask, &reply);
    XFlush(g_display);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 5)
    {
        std::fprintf(stderr, "usage: x-drop WINDOW_ID X Y PATH...\n");
        return 2;
    }
    g_display = XOpenDisplay(nullptr);
    if (g_display == nullptr)
    {
        std::fprintf(stderr, "x-drop: no X display\n");
        return 1;
    }
    const Window target = std::strtoul(argv[1], nullptr, 0);
    const long x = std::atol(argv[2]), y = std::atol(argv[3]);
    std::string uris;
    for (int i = 4; i < argc; ++i)
        uris += std::string("file://") + argv[i] + "\r\n";

    const Window source =
        XCreateSimpleWindow(g_display, DefaultRootWindow(g_display), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(g_display, Intern("XdndSelection"), source, CurrentTime);
    const Atom status = Intern("XdndStatus"), finished = Intern("XdndFinished");
    SendMessage(target, Intern("XdndEnter"), source, 5L << 24, Intern("text/uri-list"), None, None);
    // A real drag moves over the window and sends a position for every move; a target may
    // refuse the first ones (Wine does, until it has asked for the data types) and accept
    // later. Each position waits for the answer to the one before, as the protocol wants.
    int positionsSent = 0;
    const auto sendPosition = [&]
    {
        const long at = ((x + positionsSent % 3) << 16) | y;
        SendMessage(target, Intern("XdndPosition"), source, 0, at, CurrentTime,
                    Intern("XdndActionCopy"));
        ++positionsSent;
    };
    sendPosition();

    bool dropped = false;
    const std::time_t deadline = std::time(nullptr) + 10;
    while (std::time(nullptr) < deadline)
    {
        if (XPending(g_display) == 0)
        {
            struct timespec pause = {0, 10000000};
            nanosleep(&pause, nullptr);
            continue;
        }
        XEvent event;
        XNextEvent(g_display, &event);
        if (event.type == SelectionRequest)
        {
            AnswerRequest(event.xselectionrequest, uris);
        }
        else if (event.type == ClientMessage && event.xclient.message_type == status && !dropped)
        {
            if ((event.xclient.data.l[1] & 1) != 0)
            {
                SendMessage(target, Intern("XdndDrop"), source, 0, CurrentTime, 0, 0);
                dropped = true;
            }
            else if (positionsSent < kMostPositions)
            {
                struct timespec move = {0, 50000000};
                nanosleep(&move, nullptr);
                sendPosition();
            }
            else
            {
                std::fprintf(stderr, "x-drop: the window refused the drop %d times\n",
                             positionsSent);
                SendMessage(target, Intern("XdndLeave"), source, 0, 0, 0, 0);
                return 1;
            }
        }
        else if (event.type == ClientMessage && event.xclient.message_type == finished)
        {
            XCloseDisplay(g_display);
            return 0;
        }
    }
    std::fprintf(stderr, "x-drop: no answer from the window\n");
    return 1;
}
