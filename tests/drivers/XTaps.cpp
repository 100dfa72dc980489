// Taps like a musician, through the X server: the pointer on a point of the screen, or the
// Space bar, pressed at exact moments and held for varied times, the way fingers do.
//
//   x-taps mouse|space X Y GAP_MS...
//
// The first press comes at once, and each GAP_MS is the time from one press to the next. Holds
// are drawn between 40 and 450 ms from a fixed seed, and never reach the next press: so widely
// spread that a program timing the releases would read the taps as far from steady. It runs at
// the usual priority, as the tests' other programs do; a press that goes out more than 2 ms late
// (the machine being busy) is reported.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <random>
#include <vector>

namespace
{
constexpr long kShortestHoldMs = 40;
constexpr long kLongestHoldMs = 450; // below the X server's key repeat delay
constexpr long kReportedLatenessUs = 2000;

timespec After(timespec moment, long ms)
{
    moment.tv_nsec += (ms % 1000) * 1000000L;
    moment.tv_sec += ms / 1000 + moment.tv_nsec / 1000000000L;
    moment.tv_nsec %= 1000000000L;
    return moment;
}

void SleepUntil(const timespec& moment)
{
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &moment, nullptr) != 0)
    {
    }
}

long MicrosecondsSince(const timespec& moment)
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (now.tv_sec - moment.tv_sec) * 1000000L + (now.tv_nsec - moment.tv_nsec) / 1000;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 5 || (std::strcmp(argv[1], "mouse") != 0 && std::strcmp(argv[1], "space") != 0))
    {
        std::fprintf(stderr, "usage: x-taps mouse|space X Y GAP_MS...\n");
        return 2;
    }
    const bool byMouse = std::strcmp(argv[1], "mouse") == 0;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
    {
        std::fprintf(stderr, "x-taps: no X display\n");
        return 1;
    }
    XTestFakeMotionEvent(display, -1, std::atoi(argv[2]), std::atoi(argv[3]), CurrentTime);
    XFlush(display);
    const unsigned space = XKeysymToKeycode(display, XK_space);
    const auto press = [&](bool down)
    {
        if (byMouse)
            XTestFakeButtonEvent(display, 1, down, CurrentTime);
        else
            XTestFakeKeyEvent(display, space, down, CurrentTime);
        XFlush(display);
    };

    std::mt19937 random(20261215);
    int pressNumber = 0;
    const auto tapAt = [&](const timespec& moment, long nextGapMs)
    {
        std::uniform_int_distribution<long> holdMs(kShortestHoldMs,
                                                   std::min(kLongestHoldMs, nextGapMs - 10));
        SleepUntil(moment);
        press(true);
        ++pressNumber;
        const long latenessUs = MicrosecondsSince(moment);
        if (latenessUs > kReportedLatenessUs)
            std::fprintf(stderr, "x-taps: press %d went out %.1f ms late\n", pressNumber,
                         latenessUs / 1000.0);
        SleepUntil(After(moment, holdMs(random)));
        press(false);
    };
    timespec moment;
    clock_gettime(CLOCK_MONOTONIC, &moment);
    moment = After(moment, 300); // the pointer settles first
    for (int i = 4; i < argc; ++i)
    {
        tapAt(moment, std::atol(argv[i]));
        moment = After(moment, std::atol(argv[i]));
    }
    tapAt(moment, kLongestHoldMs + 10);
    XCloseDisplay(display);
    return 0;
}
