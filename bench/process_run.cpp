// process_run.cpp - timed runs of whole programs.
#include "process_run.h"

#include "launch_common.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace launch_bench {

int runProcess(const std::vector<std::string> &args, bool showErrors, ProcessCost *cost,
               const std::string &display)
{
    std::vector<char *> argv;
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    // execv needs the null at the end; the pointers borrow the strings of `args`, so those must
    // outlive the call.
    argv.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        die("cannot start a process");
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        if (!showErrors)
            dup2(null, 2);
        if (!display.empty()) {
            // Set after the fork, so the benchmark's own environment stays as it was.
            setenv("DISPLAY", display.c_str(), 1);
            useOnlyX();
        }
        execv(argv[0], argv.data());
        // Reached only when execv fails, which the caller then sees as status 127; _exit skips the
        // exit handlers and stdio buffers copied from the parent.
        _exit(127);
    }
    int status = 0;
    struct rusage usage;
    std::memset(&usage, 0, sizeof usage);
    // wait4 reports the usage of this one child, where RUSAGE_CHILDREN would give the largest
    // resident set of all children waited for so far.
    while (wait4(pid, &status, 0, &usage) < 0)
        ;
    if (cost) {
        cost->seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        cost->maxResidentKb = usage.ru_maxrss;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::pair<unsigned, unsigned> pngSize(const std::string &path)
{
    unsigned char head[24] = {};
    FILE *f = std::fopen(path.c_str(), "rb");
    const size_t got = f ? std::fread(head, 1, sizeof head, f) : 0;
    if (f)
        std::fclose(f);
    // A file shorter than 24 bytes ends before the height does, so it counts as no PNG.
    if (got < sizeof head || std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) != 0)
        return {0, 0};
    // PNG stores integers high byte first: 00 00 03 E8 gives 3 << 8 | 232 = 1000.
    auto be32 = [&](int at) {
        return unsigned(head[at]) << 24 | unsigned(head[at + 1]) << 16 |
               unsigned(head[at + 2]) << 8 | unsigned(head[at + 3]);
    };
    return {be32(16), be32(20)};
}

Spread spreadOf(std::vector<double> v)
{
    Spread s;
    if (v.empty())
        return s;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    // An even count averages the middle two: 1, 2, 4, 9 has m = 2 and gives (2 + 4) / 2 = 3.
    s.median = v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
    s.low = v.front();
    s.high = v.back();
    return s;
}

void printSpread(const char *what, const Spread &s, int runs, const char *unit)
{
    std::printf("%-44s median %7.3f %s  (%.3f to %.3f, %d runs)\n", what, s.median, unit, s.low,
                s.high, runs);
}

} // namespace launch_bench
