// process_run.h - a whole program run from its start to its exit, timed,
// for the benchmarks that set one program against another, and the median
// and spread of such times.
#ifndef COLVANTRIX_BENCH_PROCESS_RUN_H
#define COLVANTRIX_BENCH_PROCESS_RUN_H

#include <string>
#include <utility>
#include <vector>

namespace launch_bench {

// What a run took.
struct ProcessCost {
    double seconds = 0;  // wall time, start to exit
    long maxResidentKb = 0; // its largest resident set, as the system counts it
};

// Runs `args` (args[0] the program) with standard output, and standard
// error unless `showErrors`, sent nowhere, and with DISPLAY set to
// `display` when that is not empty.  Returns its exit status, -1 when it
// did not exit by itself; *cost, when given, what it took.
int runProcess(const std::vector<std::string> &args, bool showErrors, ProcessCost *cost = nullptr,
               const std::string &display = std::string());

// The width and height of the PNG at `path`, or 0 x 0 when it is none.
std::pair<unsigned, unsigned> pngSize(const std::string &path);

struct Spread {
    double median = 0, low = 0, high = 0;
};

Spread spreadOf(std::vector<double> v);

// "what   median 1.234 s  (1.200 to 1.300, 7 runs)", `unit` after each figure.
void printSpread(const char *what, const Spread &s, int runs, const char *unit = "s");

} // namespace launch_bench

#endif
