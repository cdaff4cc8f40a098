// launch_report.h - turns the runs of the launch benchmark into the table it
// prints: where the viewer's start goes, beside the floor Qt sets.
#ifndef COLVANTRIX_BENCH_LAUNCH_REPORT_H
#define COLVANTRIX_BENCH_LAUNCH_REPORT_H

#include "launch_run.h"

#include <string>
#include <vector>

namespace launch_bench {

// Prints the times of one viewer's runs `v` beside the floor's `f`; both
// hold only the runs whose picture was seen.  `runs` is how many were
// started of each, `verbose` lists every mark of every run of `v` first.
void report(const std::string &viewer, const std::vector<Run> &f, const std::vector<Run> &v,
            int runs, bool verbose);

// Prints the times of the viewer's starts without a file `e`, to its empty
// window, beside the floor's `f`; both hold only the runs that were seen.
void reportEmpty(const std::vector<Run> &f, const std::vector<Run> &e);

} // namespace launch_bench

#endif
