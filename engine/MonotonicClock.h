#ifndef PULSOVAR_MONOTONIC_CLOCK_H
#define PULSOVAR_MONOTONIC_CLOCK_H

#include <cstdint>

// Milliseconds of a clock that only moves forward: setting the wall clock while the user taps
// must not bend the measured intervals. Only differences of two readings mean anything.
std::int64_t MonotonicMillis();

// A source of such milliseconds; tests put in a clock of their own.
using MillisClock = std::int64_t (*)();

#endif
