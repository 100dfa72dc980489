/*
 * Reads the steady clock as a whole number of milliseconds.
 */
#include "MonotonicClock.h"

#include <chrono>

std::int64_t MonotonicMillis()
{
    using namespace std::chrono;
    // The cast truncates, so readings 0.9 ms apart can be equal.
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
