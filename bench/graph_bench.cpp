// graph_bench.cpp - drawing 10 x 100000 points with markers into a
// 1200 x 800 image: our plottable against stock QCPGraph (adaptive sampling
// on) in the same run, for smooth and noisy columns against the row number
// and for a column 1 that goes back and forth, and for noisy columns on a log
// y axis and stacked one plot per column; prints the ratios.  Also our
// redraw at twice the pixels each way (a screen at scale factor 2) against
// the same at scale 1, a redraw with a blank line every 100 rows against one
// with none, and with column 1 as date-times against it as numbers; and
// our back-and-forth frame, and the slowest at scale 1, in milliseconds.
#include "fast_plot.h"
#include "uirgraph.h"

#include <QApplication>

#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <vector>

namespace {

// Each benchmark function is a thin call to run, which fills a Scene once and then times nothing
// but repeated drawing into a pixmap. The stock and the fast variants sit in the same UirGraph
// class and get the same column values, so a pair differs only in how the curves are added and
// drawn. Once the benchmarks have run, main asks the reporter for ratios by benchmark name, so
// those strings must match the function names.
const int kRows = 100000;
const int kColumns = 10;
const QColor kColours[kColumns] = {0xFF0000, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF00FF,
                                   0xFFFF00, 0x800000, 0x000080, 0x008000, 0x008080};

enum Shape { Smooth, Noisy, BackAndForth };
enum View { OneAxis, LogY, Stacked, TimesOnX };

std::vector<float> column(Shape shape, int k)
{
    // Seeded by the column number alone, so a column comes out the same on every call: stock and
    // ours draw identical data.
    std::mt19937 rng(unsigned(k + 1));
    std::normal_distribution<float> noise(0.f, 1.f);
    std::vector<float> v(kRows);
    for (int r = 0; r < kRows; r++) {
        // Runs from 0 to just under 1 over the rows, so a factor of 6.28 gives about one full
        // wave.
        const float t = float(r) / kRows;
        switch (shape) {
        case Smooth:
            // Column k makes k + 1 waves of height k + 1: one wave within ±1 for k = 0, ten within
            // ±10 for k = 9.
            v[size_t(r)] = std::sin(t * 6.28f * float(k + 1)) * float(k + 1);
            break;
        case Noisy:
            v[size_t(r)] = std::sin(t * 6.28f) * float(k + 1) + noise(rng);
            break;
        case BackAndForth: // column 1 of a Lissajous figure, the rest against it
            // Column 0 sweeps 37 times, about 2700 rows a sweep, and the others make 30 to 38
            // waves. For k = 8 that is also 37, so this curve is nearly a straight line with
            // slight noise.
            v[size_t(r)] = k == 0 ? std::sin(t * 6.28f * 37) : std::sin(t * 6.28f * float(29 + k)) + 0.01f * noise(rng);
            break;
        }
    }
    return v;
}

// A graph holding the ten columns, as the viewer would show them.
struct Scene {
    UirGraph graph;
    explicit Scene(Shape shape, bool stock, View view = OneAxis)
    {
        const std::vector<float> x = column(shape, 0);
        if (!stock && view == LogY)
            graph.setLogY(true);
        if (!stock && view == Stacked)
            graph.setStacked(true);
        for (int k = shape == BackAndForth ? 1 : 0; k < kColumns; k++) {
            std::vector<float> y = column(shape, k);
            // On a log axis: mostly above 0, with a few values left out.
            if (view == LogY)
                for (float &v : y)
                    v += float(k + 2);
            if (!stock) {
                UirGraph::Style style;
                style.color = kColours[k];
                const int h = graph.addPlot(shape == BackAndForth ? x : std::vector<float>{}, y, style);
                // Column 1 as seconds of a December morning, with the
                // date-times the reader would say they are.
                if (view == TimesOnX) {
                    TimeFormat times;
                    times.values = TimeFormat::DateTimes;
                    times.digits = 3;
                    graph.setPlotOffsets(h, 1797588000, 0);
                    graph.setPlotTimeFormat(h, true, times);
                }
                continue;
            }
            QVector<double> keys(kRows), values(kRows);
            for (int r = 0; r < kRows; r++) {
                keys[r] = shape == BackAndForth ? double(x[size_t(r)]) : double(r);
                values[r] = y[size_t(r)];
            }
            QCPAxis *keyAxis = graph.xAxis, *valueAxis = graph.yAxis;
            if (view == Stacked && k > 0) {
                auto *rect = new QCPAxisRect(&graph);
                graph.plotLayout()->addElement(k, 0, rect);
                keyAxis = rect->axis(QCPAxis::atBottom);
                valueAxis = rect->axis(QCPAxis::atLeft);
            }
            if (view == LogY) {
                valueAxis->setScaleType(QCPAxis::stLogarithmic);
                valueAxis->setTicker(QSharedPointer<QCPAxisTickerLog>::create());
            }
            auto *g = new QCPGraph(keyAxis, valueAxis);
            g->setData(keys, values);
            g->setAdaptiveSampling(true);
            g->setPen(QPen(kColours[k]));
            g->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, kColours[k], kColours[k], 5));
        }
        if (!stock)
            graph.refresh(); // lays out the stacked plots, as the run-time does
        graph.rescaleAxes();
    }
    void draw(double scale = 1.0) { benchmark::DoNotOptimize(graph.toPixmap(1200, 800, scale)); }
};

// `breakEvery` rows, the curves start anew, as after a blank line in the
// file (0: never).
void run(benchmark::State &state, Shape shape, bool stock, double zoom = 1.0, View view = OneAxis,
         double scale = 1.0, int breakEvery = 0)
{
    Scene scene(shape, stock, view);
    if (breakEvery > 0) {
        std::vector<int> breaks;
        for (int r = breakEvery; r < kRows; r += breakEvery)
            breaks.push_back(r);
        scene.graph.setRowBreaks(breaks);
    }
    // As on a screen at that scale factor.
    scene.graph.setBufferDevicePixelRatio(scale);
    if (zoom < 1.0) {
        const QCPRange r = scene.graph.xAxis->range();
        scene.graph.xAxis->setRange(r.lower + r.size() * 0.4, r.lower + r.size() * (0.4 + zoom));
    }
    for (auto _ : state)
        scene.draw(scale);
}

void BM_Fast_Smooth(benchmark::State &s) { run(s, Smooth, false); }
void BM_Stock_Smooth(benchmark::State &s) { run(s, Smooth, true); }
void BM_Fast_Noisy(benchmark::State &s) { run(s, Noisy, false); }
void BM_Stock_Noisy(benchmark::State &s) { run(s, Noisy, true); }
void BM_Fast_BackAndForth(benchmark::State &s) { run(s, BackAndForth, false); }
void BM_Stock_BackAndForth(benchmark::State &s) { run(s, BackAndForth, true); }
void BM_Fast_Noisy_ZoomedToATenth(benchmark::State &s) { run(s, Noisy, false, 0.1); }
void BM_Fast_Noisy_LogY(benchmark::State &s) { run(s, Noisy, false, 1.0, LogY); }
void BM_Stock_Noisy_LogY(benchmark::State &s) { run(s, Noisy, true, 1.0, LogY); }
void BM_Fast_Noisy_Stacked(benchmark::State &s) { run(s, Noisy, false, 1.0, Stacked); }
void BM_Stock_Noisy_Stacked(benchmark::State &s) { run(s, Noisy, true, 1.0, Stacked); }
void BM_Fast_Noisy_Scale2(benchmark::State &s) { run(s, Noisy, false, 1.0, OneAxis, 2.0); }
void BM_Fast_Smooth_Scale2(benchmark::State &s) { run(s, Smooth, false, 1.0, OneAxis, 2.0); }
void BM_Fast_Noisy_Breaks(benchmark::State &s) { run(s, Noisy, false, 1.0, OneAxis, 1.0, 100); }
void BM_Fast_BackAndForth_Breaks(benchmark::State &s) { run(s, BackAndForth, false, 1.0, OneAxis, 1.0, 100); }
void BM_Fast_BackAndForth_Times(benchmark::State &s) { run(s, BackAndForth, false, 1.0, TimesOnX); }
BENCHMARK(BM_Fast_Smooth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stock_Smooth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fast_Noisy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stock_Noisy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fast_BackAndForth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stock_BackAndForth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fast_Noisy_ZoomedToATenth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fast_Noisy_LogY)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stock_Noisy_LogY)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fast_Noisy_Stacked)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Stock_Noisy_Stacked)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fast_Noisy_Scale2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fast_Smooth_Scale2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fast_Noisy_Breaks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fast_BackAndForth_Breaks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fast_BackAndForth_Times)->Unit(benchmark::kMillisecond);


} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto ratio = [&](const char *stock, const char *fast, const char *what, double goal) {
        std::printf("%-40s stock/ours = %6.1f  (goal %.0f)\n", what, reporter.ratio(stock, fast), goal);
    };
    ratio("BM_Stock_Smooth", "BM_Fast_Smooth", "smooth, against the row", 14);
    ratio("BM_Stock_Noisy", "BM_Fast_Noisy", "noisy, against the row", 60);
    ratio("BM_Stock_BackAndForth", "BM_Fast_BackAndForth", "column 1 back and forth, X data", 60);
    ratio("BM_Stock_Noisy_LogY", "BM_Fast_Noisy_LogY", "noisy, log y axis", 60);
    ratio("BM_Stock_Noisy_Stacked", "BM_Fast_Noisy_Stacked", "noisy, one plot per column", 60);
    std::printf("%-40s zoomed/full = %6.2f  (goal <= 1)\n", "a tenth of the rows in view",
                reporter.ratio("BM_Fast_Noisy_ZoomedToATenth", "BM_Fast_Noisy"));
    std::printf("%-40s scale 2/scale 1 = %6.2f  (goal <= 3)\n", "noisy, at scale factor 2",
                reporter.ratio("BM_Fast_Noisy_Scale2", "BM_Fast_Noisy"));
    std::printf("%-40s scale 2/scale 1 = %6.2f  (goal <= 3)\n", "smooth, at scale factor 2",
                reporter.ratio("BM_Fast_Smooth_Scale2", "BM_Fast_Smooth"));
    std::printf("%-40s breaks/none = %6.2f  (goal <= 1.5)\n", "noisy, a blank line every 100 rows",
                reporter.ratio("BM_Fast_Noisy_Breaks", "BM_Fast_Noisy"));
    std::printf("%-40s breaks/none = %6.2f  (goal <= 1.5)\n", "X data, a blank line every 100 rows",
                reporter.ratio("BM_Fast_BackAndForth_Breaks", "BM_Fast_BackAndForth"));
    std::printf("%-40s times/numbers = %6.2f  (goal <= 1.05)\n", "X data, column 1 as date-times",
                reporter.ratio("BM_Fast_BackAndForth_Times", "BM_Fast_BackAndForth"));
    // A frame's own time, not only a ratio: at 60 frames a second a redraw
    // has 16 ms, whatever the stock plottable takes.
    std::printf("%-40s ours %6.1f ms a frame  (goal <= 16)\n", "column 1 back and forth, X data",
                reporter.time("BM_Fast_BackAndForth"));
    const char *scaleOne[] = {"BM_Fast_Smooth", "BM_Fast_Noisy", "BM_Fast_BackAndForth", "BM_Fast_Noisy_ZoomedToATenth",
                              "BM_Fast_Noisy_LogY", "BM_Fast_Noisy_Stacked", "BM_Fast_Noisy_Breaks",
                              "BM_Fast_BackAndForth_Breaks", "BM_Fast_BackAndForth_Times"};
    const char *slowest = scaleOne[0];
    for (const char *name : scaleOne)
        slowest = reporter.time(name) > reporter.time(slowest) ? name : slowest;
    std::printf("%-40s %s %6.1f ms a frame  (goal <= 16)\n", "the slowest of ours at scale 1", slowest,
                reporter.time(slowest));
    benchmark::Shutdown();
    return 0;
}
