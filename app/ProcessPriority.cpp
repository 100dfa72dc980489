#include "ProcessPriority.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/resource.h>
#endif

void RaiseProcessPriority()
{
#ifdef _WIN32
    SetPriorityClass(GetCurrentProcess(), HIGH_PRIORITY_CLASS);
#else
    // A nice value of -10 is about where Windows' high priority class sits. Ordinary users
    // are usually not allowed to lower it; that is fine. On Linux the value belongs to the
    // calling thread, which is the one that handles the taps.
    setpriority(PRIO_PROCESS, 0, -10);
#endif
}
