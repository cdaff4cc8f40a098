// launch_common.h - the clock, the pause and the way out that every part of
// the launch benchmark shares.
#ifndef COLVANTRIX_BENCH_LAUNCH_COMMON_H
#define COLVANTRIX_BENCH_LAUNCH_COMMON_H

#include <string>

namespace launch_bench {

// Seconds on CLOCK_MONOTONIC, the clock the shim stamps its marks with, so
// that the two can be subtracted.
double now();

// Sleeps the whole time even when a signal cuts the sleep short.
void sleepFor(double seconds);

// A benchmark that cannot set itself up has nothing to report: says why
// and exits with status 1.
[[noreturn]] void die(const std::string &why);

} // namespace launch_bench

#endif
