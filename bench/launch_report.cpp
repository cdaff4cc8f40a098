// launch_report.cpp - the statistics and the printing of the launch
// benchmark.  Medians with the lowest and highest beside them, since a
// start now and then meets a busy machine and a mean would carry it.
#include "launch_report.h"

#include "launch_server.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <utility>

namespace launch_bench {

namespace {

struct Spread {
    double median = 0, low = 0, high = 0;
    int n = 0;
};

Spread spreadOf(std::vector<double> v)
{
    Spread s;
    s.n = int(v.size());
    if (v.empty())
        return s;
    std::sort(v.begin(), v.end());
    s.low = v.front();
    s.high = v.back();
    const size_t m = v.size() / 2;
    s.median = v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
    return s;
}

// A value per run, from the runs that have every mark it needs.
template <typename F> Spread across(const std::vector<Run> &runs, F value)
{
    std::vector<double> v;
    for (const Run &r : runs) {
        double x;
        if (value(r, &x))
            v.push_back(x);
    }
    return spreadOf(v);
}

bool hasAll(const Run &r, std::initializer_list<const char *> names)
{
    for (const char *n : names)
        if (!r.has(n))
            return false;
    return true;
}

auto firstMark(const char *name)
{
    return [name](const Run &r, double *x) {
        if (!r.has(name))
            return false;
        *x = r.first(name);
        return true;
    };
}

// The last before the picture: the event loop that shows it, the drawing
// that it shows.
auto lastMark(const char *name)
{
    return [name](const Run &r, double *x) {
        if (!r.has(name))
            return false;
        *x = r.last(name);
        return true;
    };
}

auto markCount(const char *name)
{
    return [name](const Run &r, double *x) {
        *x = r.count(name);
        return true;
    };
}

bool totalTime(const Run &r, double *x)
{
    *x = r.total;
    return true;
}

// Qt made, to the form built: the rest of the run-time's start, the
// loader's making and the loading itself.
bool uiFileTime(const Run &r, double *x)
{
    if (!hasAll(r, {"qt_end", "ui_end"}))
        return false;
    *x = r.first("ui_end") - r.first("qt_end");
    return true;
}

bool uiLoaderTime(const Run &r, double *x)
{
    if (!hasAll(r, {"ui_begin", "ui_end"}))
        return false;
    *x = r.first("ui_end") - r.first("ui_begin");
    return true;
}

// The part of the reading that the start had to wait for: what was left of
// it once the form was built.
bool readingWaitedFor(const Run &r, double *x)
{
    if (!hasAll(r, {"read_begin", "read_end", "ui_end"}))
        return false;
    *x = std::max(0.0, r.first("read_end") - std::max(r.first("read_begin"), r.first("ui_end")));
    return true;
}

bool readingTime(const Run &r, double *x)
{
    if (!hasAll(r, {"read_begin", "read_end"}))
        return false;
    *x = r.first("read_end") - r.first("read_begin");
    return true;
}

// From the moment the data is in and the event loop runs.
bool firstPaintTime(const Run &r, double *x)
{
    if (!hasAll(r, {"read_end", "loop"}))
        return false;
    *x = r.total - std::max(r.first("read_end"), r.last("loop"));
    return true;
}

bool graphDrawingTime(const Run &r, double *x)
{
    if (!hasAll(r, {"replot", "replot_end"}))
        return false;
    *x = r.last("replot_end") - r.last("replot");
    return true;
}

// Drawings begun once the data was in draw the curves; the first frame
// needs one.
bool drawingsWithData(const Run &r, double *x)
{
    if (!hasAll(r, {"read_end", "replot"}))
        return false;
    const double in = r.first("read_end");
    const std::vector<double> &t = r.marks.at("replot");
    *x = double(std::count_if(t.begin(), t.end(), [in](double a) { return a >= in; }));
    return true;
}

// The durations of the viewer's start, and the totals of both programs.
struct Phases {
    Spread floorTotal, viewerTotal;
    Spread qt, ui, uiLoad, reading, waited, paint, drawing;
};

Phases phasesOf(const std::vector<Run> &f, const std::vector<Run> &v)
{
    Phases p;
    p.floorTotal = across(f, totalTime);
    p.viewerTotal = across(v, totalTime);
    p.qt = across(v, firstMark("qt_end"));
    p.ui = across(v, uiFileTime);
    p.uiLoad = across(v, uiLoaderTime);
    p.reading = across(v, readingTime);
    p.waited = across(v, readingWaitedFor);
    p.paint = across(v, firstPaintTime);
    p.drawing = across(v, graphDrawingTime);
    return p;
}

// A phase boundary that is missing means the breakdown is broken ("not
// seen", which the smoke test fails on); the graph's drawings and the
// frames are only details of the last phase, and depend on how the graph
// and Qt's X plugin happen to draw ("none").
void printLine(const char *what, const Spread &s, bool detail = false)
{
    if (s.n == 0) {
        std::printf("  %-44s      (%s)\n", what, detail ? "none" : "not seen");
        return;
    }
    std::printf("  %-44s %6.3f s   (%.3f to %.3f)\n", what, s.median, s.low, s.high);
}

void printEveryMark(const std::vector<Run> &v)
{
    for (const Run &r : v) {
        std::vector<std::pair<double, std::string>> all;
        for (const auto &m : r.marks)
            for (double t : m.second)
                all.push_back({t, m.first});
        std::sort(all.begin(), all.end());
        std::printf("run:");
        for (const auto &m : all)
            std::printf(" %s %.4f", m.second.c_str(), m.first);
        std::printf(" seen %.4f\n", r.total);
    }
}

void printFloorMarks(const std::vector<Run> &f, const Phases &p)
{
    std::printf("floor, a Qt program that shows an empty window:\n");
    printLine("libraries loaded, main entered", across(f, firstMark("main")));
    printLine("QApplication made", across(f, firstMark("qt_end")));
    printLine("window seen", p.floorTotal);
}

void printViewerMarks(const std::vector<Run> &v, const Phases &p)
{
    std::printf("the viewer:\n");
    printLine("libraries loaded, main entered", across(v, firstMark("main")));
    printLine("QApplication constructor entered", across(v, firstMark("qt_begin")));
    printLine("QApplication made", p.qt);
    printLine("UI file loading starts", across(v, firstMark("ui_begin")));
    printLine("UI file loaded", across(v, firstMark("ui_end")));
    printLine("data file opened", across(v, firstMark("read_begin")));
    printLine("data file read and closed", across(v, firstMark("read_end")));
    printLine("event loop entered", across(v, lastMark("loop")));
    printLine("graph drawn with the curves: starts", across(v, lastMark("replot")), true);
    printLine("graph drawn with the curves: done", across(v, lastMark("replot_end")), true);
    printLine("first frame sent to the X server", across(v, firstMark("frame")), true);
    printLine("last frame sent before the curves were seen", across(v, lastMark("frame")), true);
    printLine("curves seen on the screen", p.viewerTotal);
}

void printDurations(const Phases &p)
{
    std::printf("durations:\n");
    printLine("Qt start (process start to QApplication made)", p.qt);
    printLine("UI file (Qt made to form built)", p.ui);
    printLine("  of which QUiLoader::load", p.uiLoad);
    printLine("reading (open to close of the data file)", p.reading);
    printLine("  of which after the form was built", p.waited);
    printLine("first paint (data in, loop running: to seen)", p.paint);
    printLine("  of which the graph's drawing (replot)", p.drawing, true);
}

// The last lines are what the smoke test and a reader comparing builds
// look for: one line each, in a fixed form.
void printSummary(const std::vector<Run> &v, const Phases &p)
{
    std::printf("before the curves were seen, per run: %.0f graph drawing(s), %.0f of them "
                "with the data in, %.0f frame(s) sent (medians)\n",
                across(v, markCount("replot")).median, across(v, drawingsWithData).median,
                across(v, markCount("frame")).median);
    std::printf("Qt start %.3f s, UI file %.3f s, reading %.3f s (waited for: %.3f s), "
                "first paint %.3f s, total %.3f s (median of %d)\n",
                p.qt.median, p.ui.median, p.reading.median, p.waited.median, p.paint.median,
                p.viewerTotal.median, p.viewerTotal.n);
    std::printf("floor %.3f s; ours/floor = %.2f (goal: at most 1.5)\n",
                p.floorTotal.median,
                p.floorTotal.median > 0 ? p.viewerTotal.median / p.floorTotal.median : 0.0);
}

} // namespace

void report(const std::string &viewer, const std::vector<Run> &f, const std::vector<Run> &v,
            int runs, bool verbose)
{
    const Phases p = phasesOf(f, v);
    if (verbose)
        printEveryMark(v);
    std::printf("From launch to picture: %s with a 100000 x 10 file, on Xvfb %dx%d, "
                "%d runs each, alternated\n",
                viewer.c_str(), kScreenWidth, kScreenHeight, runs);
    std::printf("medians (lowest to highest); times from the start of the process\n");
    printFloorMarks(f, p);
    printViewerMarks(v, p);
    printDurations(p);
    printSummary(v, p);
}

void reportEmpty(const std::vector<Run> &f, const std::vector<Run> &e)
{
    const Spread floorSeen = across(f, totalTime);
    const Spread emptySeen = across(e, totalTime);
    std::printf("without a file:\n");
    printLine("libraries loaded, main entered", across(e, firstMark("main")));
    printLine("QApplication made", across(e, firstMark("qt_end")));
    printLine("UI file loaded", across(e, firstMark("ui_end")));
    printLine("first frame sent to the X server", across(e, firstMark("frame")), true);
    printLine("empty window seen", emptySeen);
    std::printf("empty window %.3f s, floor %.3f s; ours/floor = %.2f (goal: at most 1.2)\n",
                emptySeen.median, floorSeen.median,
                floorSeen.median > 0 ? emptySeen.median / floorSeen.median : 0.0);
}

} // namespace launch_bench
