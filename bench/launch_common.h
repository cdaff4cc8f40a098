// launch_common.h - the clock, the pause, the way out and the finding and
// starting of programs that the benchmarks share.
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

// The program `name` in the folder of the running benchmark, where the
// build puts it, so that a benchmark runs from any folder; `name` itself
// when that folder cannot be found.
std::string besideSelf(const char *name);

// In a child about to run the viewer: leaves it only the X display the
// benchmark gives it, whatever platform the caller's session has.
void useOnlyX();

} // namespace launch_bench

#endif
