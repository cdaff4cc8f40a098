// ratio_reporter.h - the console report, keeping each benchmark's time per
// iteration so that main can print the ratios between them.  Run with
// --benchmark_repetitions=N and the median of the N is kept: on a shared
// machine one slow repetition then does not decide a ratio.
#ifndef COLVANTRIX_BENCH_RATIO_REPORTER_H
#define COLVANTRIX_BENCH_RATIO_REPORTER_H

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> times;   // real time per iteration, by name
    std::map<std::string, double> medians; // the same over repetitions

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs) {
            if (r.run_type == Run::RT_Aggregate) {
                if (r.aggregate_name == "median")
                    medians[r.run_name.str()] = r.GetAdjustedRealTime();
                continue;
            }
            times[r.run_name.str()] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The time of `name`: the median when it was repeated; 0 when it did
    // not run.
    double time(const std::string &name) const
    {
        const auto m = medians.find(name);
        if (m != medians.end())
            return m->second;
        const auto t = times.find(name);
        return t == times.end() ? 0.0 : t->second;
    }

    // a / b, or 0 when either did not run.
    double ratio(const std::string &a, const std::string &b) const
    {
        const double ta = time(a), tb = time(b);
        return ta > 0 && tb > 0 ? ta / tb : 0.0;
    }
};

#endif
