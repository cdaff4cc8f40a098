// ratio_reporter.h - the console report, keeping each benchmark's time per
// iteration so that main can print the ratios between them.
#ifndef COLVANTRIX_BENCH_RATIO_REPORTER_H
#define COLVANTRIX_BENCH_RATIO_REPORTER_H

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times; // real time per iteration, by name

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs)
            times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    // a / b, or 0 when either did not run.
    double ratio(const std::string &a, const std::string &b) const
    {
        const auto ia = times.find(a), ib = times.find(b);
        return ia == times.end() || ib == times.end() ? 0.0 : ia->second / ib->second;
    }
};

#endif
