// launch_common.cpp - the monotonic clock, an uninterrupted sleep and the
// fatal-error exit of the launch benchmark.
#include "launch_common.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <time.h>

namespace launch_bench {

double now()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void sleepFor(double seconds)
{
    timespec t{time_t(seconds), long((seconds - double(time_t(seconds))) * 1e9)};
    while (nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

void die(const std::string &why)
{
    std::fprintf(stderr, "launch_bench: %s\n", why.c_str());
    std::exit(1);
}

} // namespace launch_bench
