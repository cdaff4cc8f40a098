// open_bench.cpp - Open against the plain reference reader on a
// 100000 x 10 file, in the same run, and Open with every reading option
// on against Open with none; prints the ratios.
#include "bench_data.h"
#include "reference_reader.h"

#include "app/app.h"
#include "dataset/dataset.h"
#include "uiruntime_fake.h"

#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <unistd.h>
#include <vector>

namespace {

const int ALL_OPTIONS = (1 << READ_OPTION_COUNT) - 1;

std::vector<float> referenceStore(10 * 100000);
float *referenceColumns[10];

void BM_Open(benchmark::State &state)
{
    const std::string path = Bench_data_file();
    for (auto _ : state) {
        fake::reset();
        benchmark::DoNotOptimize(Open(path.c_str()));
    }
    state.SetBytesProcessed(state.iterations() * 10 * 100000);
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);

// The same file with every option on: line 1 becomes names, each column
// is read relative to its first value in double, and every line goes the
// options' way (separators, comments, decimal commas looked for).
void BM_OpenAllOptions(benchmark::State &state)
{
    const std::string path = Bench_data_file();
    Open_set_options(ALL_OPTIONS);
    for (auto _ : state) {
        fake::reset();
        benchmark::DoNotOptimize(Open(path.c_str()));
    }
    Open_set_options(0);
    state.SetBytesProcessed(state.iterations() * 10 * 100000);
}
BENCHMARK(BM_OpenAllOptions)->Unit(benchmark::kMillisecond);

// A logger's rows as loggers write them (a header, commas, ISO 8601
// date-times) read with names, CSV and times, against the same rows as
// plain numbers read the format's way.
void Open_logger(benchmark::State &state, bool dated, int options)
{
    const std::string path = Bench_logger_file(dated);
    Open_set_options(options);
    for (auto _ : state) {
        fake::reset();
        benchmark::DoNotOptimize(Open(path.c_str()));
    }
    Open_set_options(0);
    state.SetItemsProcessed(state.iterations() * 100000);
}

void BM_OpenLoggerDated(benchmark::State &state)
{
    Open_logger(state, true, READ_NAMES | READ_CSV | READ_TIMES);
}
BENCHMARK(BM_OpenLoggerDated)->Unit(benchmark::kMillisecond);

void BM_OpenLoggerPlain(benchmark::State &state) { Open_logger(state, false, 0); }
BENCHMARK(BM_OpenLoggerPlain)->Unit(benchmark::kMillisecond);

void BM_Reference(benchmark::State &state)
{
    const std::string path = Bench_data_file();
    int columns = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Reference_read(path.c_str(), referenceColumns, &columns));
    state.SetBytesProcessed(state.iterations() * 10 * 100000);
}
BENCHMARK(BM_Reference)->Unit(benchmark::kMillisecond);


} // namespace

int main(int argc, char **argv)
{
    for (int k = 0; k < 10; k++)
        referenceColumns[k] = referenceStore.data() + size_t(k) * 100000;
    panelHandle = 1;
    Initialize_DATA();

    // Both readers must agree on every cell before their speed means anything.
    const std::string path = Bench_data_file();
    int refColumns = 0;
    const int refRows = Reference_read(path.c_str(), referenceColumns, &refColumns);
    Open(path.c_str());
    bool same = refRows == data.numRows && refColumns == data.numColumns;
    for (int k = 0; same && k < 10; k++)
        same = std::memcmp(referenceColumns[k], data.column[k], sizeof(float) * 100000) == 0;
    std::printf("cells identical to the reference: %s (%d rows x %d columns)\n",
                same ? "yes" : "NO", data.numRows, data.numColumns);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("Open is %.1f times as fast as the reference reader (goal: 6, aim: 10)\n",
                reporter.ratio("BM_Reference", "BM_Open"));
    std::printf("Open with every reading option on takes %.2f times as long as with none "
                "(goal: at most 1.5)\n",
                reporter.ratio("BM_OpenAllOptions", "BM_Open"));
    std::printf("A logger's CSV with names and ISO date-times takes %.2f times as long as its "
                "rows as plain numbers (goal: at most 2)\n",
                reporter.ratio("BM_OpenLoggerDated", "BM_OpenLoggerPlain"));
    benchmark::Shutdown();
    Finish();
    unlink(path.c_str());
    unlink(Bench_logger_file(true).c_str());
    unlink(Bench_logger_file(false).c_str());
    return same ? 0 : 1;
}
