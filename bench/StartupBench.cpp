// Starts programs again and again on the current X display and reports, for each, the time
// from the process start to its window being on screen, the CPU it uses while nobody touches
// it, and its peak memory. Prints figures; judges nothing.
//
//   startup_bench RUNS PROGRAM [PROGRAM...]
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{
using Clock = std::chrono::steady_clock;

long WindowPid(Display* display, Window window)
{
    static const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format,
                           &count, &after, &data) == Success &&
        data != nullptr && count == 1)
        pid = *reinterpret_cast<long*>(data);
    if (data != nullptr)
        XFree(data);
    return pid;
}

// Whether a viewable window of process `pid` is on screen, under a window manager's frame
// or not.
bool HasViewableWindow(Display* display, Window parent, long pid, int depth)
{
    Window root, up, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count))
        return false;
    bool found = false;
    for (unsigned int i = 0; i < count && !found; ++i)
    {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display, children[i], &attributes) ||
            attributes.map_state != IsViewable)
            continue;
        found = WindowPid(display, children[i]) == pid ||
                (depth > 0 && HasViewableWindow(display, children[i], pid, depth - 1));
    }
    if (children != nullptr)
        XFree(children);
    return found;
}

long CpuTicks(pid_t pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    long user = 0, system = 0;
    for (int i = 3; fields >> field; ++i)
    {
        if (i == 14)
            user = std::stol(field);
        if (i == 15)
        {
            system = std::stol(field);
            break;
        }
    }
    return user + system;
}

struct Run
{
    double startupMs;
    long idleTicks;
    long peakKiB;
};

bool RunOnce(Display* display, const char* program, Run& run)
{
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0)
    {
        execl(program, program, static_cast<char*>(nullptr));
        _exit(127);
    }
    bool shown = false;
    while (!shown && Clock::now() - start < std::chrono::seconds(10))
    {
        shown = HasViewableWindow(display, DefaultRootWindow(display), pid, 3);
        if (!shown)
            std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    run.startupMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();

    // Nobody touches the window now: it should not use the CPU at all.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const long before = CpuTicks(pid);
    std::this_thread::sleep_for(std::chrono::seconds(5));
    run.idleTicks = CpuTicks(pid) - before;

    kill(pid, SIGTERM);
    int status;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.peakKiB = usage.ru_maxrss;
    return shown;
}

// Windows come and go while the tree is walked; a window gone in between is no error here.
int IgnoreXErrors(Display*, XErrorEvent*)
{
    return 0;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: %s RUNS PROGRAM [PROGRAM...]\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
    {
        std::fprintf(stderr, "%s: no X display\n", argv[0]);
        return 1;
    }
    XSetErrorHandler(IgnoreXErrors);
    const int runs = std::atoi(argv[1]);
    std::printf("%-28s %5s %14s %14s %14s %16s\n", "program", "runs", "start-up ms", "(min)",
                "peak RSS KiB", "idle CPU ticks");
    std::printf("(start-up: process start to window on screen; idle CPU: clock ticks used in 5 s "
                "without input, all runs together)\n");
    // The programs take turns, so that whatever else the machine does weighs on all alike.
    const int programs = argc - 2;
    std::vector<std::vector<double>> startup(programs), peak(programs);
    std::vector<long> idle(programs, 0);
    for (int i = 0; i < runs; ++i)
    {
        for (int p = 0; p < programs; ++p)
        {
            Run run{};
            if (!RunOnce(display, argv[p + 2], run))
                std::fprintf(stderr, "%s: no window within 10 s\n", argv[p + 2]);
            startup[p].push_back(run.startupMs);
            peak[p].push_back(static_cast<double>(run.peakKiB));
            idle[p] += run.idleTicks;
        }
    }
    for (int p = 0; p < programs; ++p)
    {
        std::string name = argv[p + 2];
        name = name.substr(name.rfind('/') + 1);
        std::printf("%-28s %5d %14.1f %14.1f %14.0f %16ld\n", name.c_str(), runs,
                    Median(startup[p]), *std::min_element(startup[p].begin(), startup[p].end()),
                    Median(peak[p]), idle[p]);
    }
    XCloseDisplay(display);
    return 0;
}
