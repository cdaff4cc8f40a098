// bench_data.cpp - writes the benchmarks' 100000 x 10 data file once, from a
// fixed seed, so that every run and every build reads the same numbers.
#include "bench_data.h"

#include <cmath>
#include <cstdio>
#include <random>

// A new file of the benchmarks' own under `name` (a mkstemp pattern, made
// the file's name), open for writing; NULL when none can be made.
static FILE *New_bench_file(char *name)
{
    const int fd = mkstemp(name);
    return fd < 0 ? nullptr : fdopen(fd, "w");
}

std::string Bench_data_file()
{
    static std::string path;
    if (!path.empty())
        return path;
    char name[] = "/tmp/colvantrix_bench_XXXXXX";
    FILE *f = New_bench_file(name);
    if (!f)
        return path;
    std::mt19937 rng(7);
    std::normal_distribution<double> noise(0.0, 0.05);
    for (int r = 0; r < 100000; r++) {
        // Column 0 as a time axis, the others waves with noise, in the
        // mixed formats loggers write.
        std::fprintf(f, "%.6g", r * 0.001);
        for (int c = 1; c < 10; c++) {
            const double v = std::sin(r * 0.0007 * c + c) * (10.0 * c) + noise(rng);
            if (c % 3 == 0)
                std::fprintf(f, "\t%.6e", v);
            else
                std::fprintf(f, " %.7g", v);
        }
        std::fputc('\n', f);
    }
    std::fclose(f);
    path = name;
    return path;
}

std::string Bench_logger_file(bool dated)
{
    static std::string paths[2];
    std::string &path = paths[dated];
    if (!path.empty())
        return path;
    char name[] = "/tmp/colvantrix_bench_logger_XXXXXX";
    FILE *f = New_bench_file(name);
    if (!f)
        return path;
    if (dated)
        std::fputs("time,temperature,pressure,humidity,flow\n", f);
    std::mt19937 rng(11);
    std::normal_distribution<double> noise(0.0, 0.05);
    // 2026-12-18T10:00:00 UTC, a row every 250 ms.
    const long long start = 1797588000;
    for (int r = 0; r < 100000; r++) {
        const long long ms = 250LL * r;
        const long long t = start + ms / 1000;
        const int ofDay = int(t % 86400);
        if (dated)
            std::fprintf(f, "2026-12-%02lldT%02d:%02d:%02d.%03lld", 18 + (t - start + 36000) / 86400,
                         ofDay / 3600, ofDay / 60 % 60, ofDay % 60, ms % 1000);
        else
            std::fprintf(f, "%lld.%03lld", t, ms % 1000);
        const char between = dated ? ',' : ' ';
        std::fprintf(f, "%c%.2f%c%.1f%c%.1f%c%.4f\n", between, 21 + std::sin(r * 1e-3) + noise(rng),
                     between, 1013 + noise(rng), between, 45 + 5 * std::cos(r * 3e-4), between,
                     0.002 + noise(rng) * 1e-3);
    }
    std::fclose(f);
    path = name;
    return path;
}
