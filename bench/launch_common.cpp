// launch_common.cpp - the monotonic clock, an uninterrupted sleep, the
// fatal-error exit and the finding and starting of programs; see
// launch_common.h.
#include "launch_common.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <time.h>
#include <unistd.h>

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

std::string besideSelf(const char *name)
{
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return name;
    self[n] = '\0';
    const std::string dir(self);
    return dir.substr(0, dir.rfind('/') + 1) + name;
}

void useOnlyX()
{
    unsetenv("QT_QPA_PLATFORM");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("WAYLAND_SOCKET");
    unsetenv("XDG_SESSION_TYPE");
}

void die(const std::string &why)
{
    // The benchmarks that share this say their own name.
    std::fprintf(stderr, "%s: %s\n", program_invocation_short_name, why.c_str());
    std::exit(1);
}

} // namespace launch_bench
