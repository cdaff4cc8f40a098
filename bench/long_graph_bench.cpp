// long_graph_bench.cpp - a frame of 1, 10 and 100 million numbers (10
// noisy columns of 100000, 1 million and 10 million rows, a marker at every
// point, 1200 x 800): the whole file in view, zoomed to a tenth, and that
// tenth panned by a twentieth of itself every frame.  Prints each frame's
// time and the ratio of the longer files' frames to the 1-million one's,
// against the goal that they be no slower.
#include "uirgraph.h"

#include <QApplication>

#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

namespace {

const int kColumns = 10;
const QColor kColours[kColumns] = {0xFF0000, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF00FF,
                                   0xFFFF00, 0x800000, 0x000080, 0x008000, 0x008080};

enum Look { Whole, Tenth, Panned };

// The graph of `rows` rows, made once for all the benchmarks of that size.
UirGraph &graphOf(int rows)
{
    static std::map<int, std::unique_ptr<UirGraph>> made;
    std::unique_ptr<UirGraph> &g = made[rows];
    if (g)
        return *g;
    made.clear(); // one size at a time: the largest holds 400 MB
    std::unique_ptr<UirGraph> &fresh = made[rows];
    fresh.reset(new UirGraph);
    unsigned noise = 1u;
    for (int k = 0; k < kColumns; k++) {
        std::vector<float> y(static_cast<size_t>(rows));
        for (int r = 0; r < rows; r++) {
            noise = noise * 1103515245u + 12345u;
            const float jitter = float(noise >> 16 & 0x7fff) / 32768.0f - 0.5f;
            y[size_t(r)] = std::sin(6.28f * float(r) / float(rows)) * float(k + 1) + 2 * jitter;
        }
        UirGraph::Style style;
        style.color = kColours[k];
        fresh->addPlot(std::vector<float>{}, std::move(y), style);
    }
    fresh->refresh();
    fresh->rescaleAxes();
    return *fresh;
}

void run(benchmark::State &state, int rows, Look look)
{
    UirGraph &graph = graphOf(rows);
    graph.rescaleAxes();
    const QCPRange whole = graph.xAxis->range();
    double from = whole.lower + whole.size() * 0.4;
    const double width = whole.size() * 0.1;
    if (look != Whole)
        graph.xAxis->setRange(from, from + width);
    for (auto _ : state) {
        if (look == Panned) {
            from += width / 20;
            if (from + width > whole.upper)
                from = whole.lower;
            graph.xAxis->setRange(from, from + width);
        }
        benchmark::DoNotOptimize(graph.toPixmap(1200, 800, 1.0));
    }
}

void BM_Million_Whole(benchmark::State &s) { run(s, 100000, Whole); }
void BM_Million_Tenth(benchmark::State &s) { run(s, 100000, Tenth); }
void BM_Million_Panned(benchmark::State &s) { run(s, 100000, Panned); }
void BM_TenMillion_Whole(benchmark::State &s) { run(s, 1000000, Whole); }
void BM_TenMillion_Tenth(benchmark::State &s) { run(s, 1000000, Tenth); }
void BM_TenMillion_Panned(benchmark::State &s) { run(s, 1000000, Panned); }
void BM_HundredMillion_Whole(benchmark::State &s) { run(s, 10000000, Whole); }
void BM_HundredMillion_Tenth(benchmark::State &s) { run(s, 10000000, Tenth); }
void BM_HundredMillion_Panned(benchmark::State &s) { run(s, 10000000, Panned); }
BENCHMARK(BM_Million_Whole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Million_Tenth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Million_Panned)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TenMillion_Whole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TenMillion_Tenth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TenMillion_Panned)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HundredMillion_Whole)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HundredMillion_Tenth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HundredMillion_Panned)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char *look : {"Whole", "Tenth", "Panned"}) {
        const std::string one = std::string("BM_Million_") + look;
        std::printf("%-28s 1 million %7.1f ms a frame\n", look, reporter.time(one));
        for (const char *size : {"TenMillion", "HundredMillion"}) {
            const std::string more = std::string("BM_") + size + "_" + look;
            std::printf("%-28s %-15s %7.1f ms, /1 million = %6.2f  (goal <= 1)\n", "", size,
                        reporter.time(more), reporter.ratio(more, one));
        }
    }
    benchmark::Shutdown();
    return 0;
}
