// bench_data.cpp - writes the benchmarks' 100000 x 10 data file once, from a
// fixed seed, so that every run and every build reads the same numbers.
#include "bench_data.h"

#include <cmath>
#include <cstdio>
#include <random>

std::string Bench_data_file()
{
    static std::string path;
    if (!path.empty())
        return path;
    char name[] = "/tmp/colvantrix_bench_XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0)
        return path;
    FILE *f = fdopen(fd, "w");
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
