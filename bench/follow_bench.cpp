// follow_bench.cpp - how soon a row a logger adds to a followed file shows
// on the screen, and what following costs the machine.
//
// It starts a private Xvfb (as launch_bench does) and the viewer in it on a
// 100000-row, 3-column file with Follow changes on, waits until the screen
// is still, then adds one row at a time and times it from the write to the
// first change of the curves' pixels, read back from the server every
// millisecond (the end of the look that saw the change counts, so a time is
// never flattered by the look itself).  Two ways of adding a row take turns,
// so that a busy machine weighs on both alike:
//   appended - one write(2) of the whole line, which the viewer can read on
//              its own;
//   replaced - a whole new file renamed over the old one, which makes the
//              viewer read the whole file: the reference.
// Each row reaches past every earlier one on the other side of zero, so
// that the fitted graph must change.  Then, in a fresh viewer for each rate, a writer appends ordinary
// rows at 100, 1000 and 10000 rows/s and the viewer's utime + stime over
// the writing is printed as a share of one core.
//
// A viewer that knows --newest is run with it, so that the file may pass
// the 100000-row limit and still show its newest rows (with --every-row,
// one that knows --all is run with that instead, and keeps every row, the
// store growing with the file); for one that does
// not, each file starts below the limit by as many rows as will be added,
// so that every row is shown.  One that lacks --follow has Follow changes
// turned on from the File menu.
//
// usage: follow_bench [--samples N] [--cpu-seconds S] [--rates R,R,...] [--every-row]
//                     [--viewer PATH]
// The full run: follow_bench (40 rows each way, 6 s at each rate).
// Exit status 0 when every row was seen on the screen, 1 otherwise.
#include "follow_viewer.h"
#include "follow_writer.h"
#include "launch_common.h"
#include "launch_server.h"
#include "launch_watcher.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using namespace launch_bench;

namespace {

const long kRows = 100000;
const double kGiveUpSeconds = 2;   // a row not seen by then is counted as missed
const double kStillSeconds = 0.3;  // no change for this long: the screen is still
const double kGoalMedian = 0.050, kGoalMax = 0.100;
// A share of one core: a slow logger must cost little, a fast one at most
// a quarter of a core.
const double kGoalCpuSlow = 3, kGoalCpu = 25;

struct Options {
    int samples = 40;
    double cpuSeconds = 6;
    std::vector<double> rates{100, 1000, 10000};
    std::string viewer;
    bool everyRow = false; // --every-row: the viewer keeps every row (--all), not the newest
};

Options parseOptions(int argc, char **argv)
{
    Options o;
    o.viewer = besideSelf("colvantrix");
    for (int i = 1; i < argc; i++) {
        const std::string a = argv[i];
        if (a == "--samples" && i + 1 < argc) {
            o.samples = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--cpu-seconds" && i + 1 < argc) {
            o.cpuSeconds = std::max(0.5, std::atof(argv[++i]));
        } else if (a == "--rates" && i + 1 < argc) {
            o.rates.clear();
            std::stringstream list(argv[++i]);
            for (std::string r; std::getline(list, r, ',');)
                if (std::atof(r.c_str()) > 0)
                    o.rates.push_back(std::atof(r.c_str()));
        } else if (a == "--viewer" && i + 1 < argc) {
            o.viewer = argv[++i];
        } else if (a == "--every-row") {
            o.everyRow = true;
        } else {
            die("usage: follow_bench [--samples N] [--cpu-seconds S] [--rates R,R,...] "
                "[--every-row] [--viewer PATH]");
        }
    }
    return o;
}

// Waits until the curves show and have not changed for kStillSeconds.
bool waitStill(Watcher &watcher, double limitSeconds)
{
    const double start = now();
    uint64_t last = watcher.inkDigest();
    double changed = now();
    while (now() - start < limitSeconds) {
        sleepFor(0.01);
        const uint64_t d = watcher.inkDigest();
        if (d != last) {
            last = d;
            changed = now();
        } else if (d != 0 && now() - changed >= kStillSeconds) {
            return true;
        }
    }
    return false;
}

// Seconds from `written` to the end of the first look that saw the curves
// differ from `before`; -1 when none did within kGiveUpSeconds.
double timeToChange(Watcher &watcher, uint64_t before, double written)
{
    for (;;) {
        const uint64_t d = watcher.inkDigest();
        const double looked = now();
        if (d != before)
            return looked - written;
        if (looked - written > kGiveUpSeconds)
            return -1;
        sleepFor(0.001);
    }
}

struct Viewer {
    pid_t pid = -1;
    FollowFile file;
};

Viewer startFollowing(const Server &server, Watcher &watcher, const Options &o,
                      const ViewerOptions &vo, long rows)
{
    Viewer v;
    v.file = makeFollowFile(rows);
    std::vector<std::string> args;
    if (vo.newest)
        args.push_back(vo.all ? "--all" : "--newest");
    if (vo.follow)
        args.push_back("--follow");
    args.push_back(v.file.path);
    v.pid = startViewer(server, o.viewer, args);
    if (!prepareWindow(server, !vo.follow, 20) || !waitStill(watcher, 30))
        die("the viewer showed no still picture of " + v.file.path);
    return v;
}

void stopFollowing(const Viewer &v)
{
    stopViewer(v.pid);
    removeFollowFile(v.file);
}

struct Latencies {
    std::vector<double> appended, replaced;
    int missed = 0;
};

Latencies measureLatency(const Server &server, Watcher &watcher, const Options &o,
                         const ViewerOptions &vo)
{
    Latencies l;
    Viewer v = startFollowing(server, watcher, o, vo, vo.newest ? kRows : kRows - 2 * o.samples);
    int k = 1;
    for (int i = 0; i < 2 * o.samples; i++) {
        // Alternated in pairs, each way first in turn.
        const bool append = (i % 4 == 0 || i % 4 == 3);
        if (!waitStill(watcher, 5))
            std::fprintf(stderr, "follow_bench: the screen did not settle\n");
        const uint64_t before = watcher.inkDigest();
        const std::string row = spikeRow(k++);
        const double written = append ? appendLine(v.file, row) : replaceWithLine(v.file, row);
        const double t = timeToChange(watcher, before, written);
        if (t < 0)
            l.missed++;
        else
            (append ? l.appended : l.replaced).push_back(t);
    }
    stopFollowing(v);
    return l;
}

// The viewer's processor time while a writer appends at each rate, as a
// percentage of one core.
std::vector<double> measureCpu(const Server &server, Watcher &watcher, const Options &o,
                               const ViewerOptions &vo)
{
    std::vector<double> shares;
    for (double rate : o.rates) {
        // Without --newest, rows past the limit are never shown, and a
        // viewer may rightly leave them unread: the file then starts low
        // enough that every row written is shown.
        const long written = long(rate * o.cpuSeconds);
        const long rows = vo.newest ? kRows : std::max(1000L, kRows - written);
        Viewer v = startFollowing(server, watcher, o, vo, rows);
        const double cpu0 = cpuSeconds(v.pid), wall0 = now();
        appendAtRate(v.file, rate, o.cpuSeconds);
        const double cpu1 = cpuSeconds(v.pid), wall1 = now();
        shares.push_back(cpu0 < 0 || cpu1 < 0 ? -1 : 100 * (cpu1 - cpu0) / (wall1 - wall0));
        stopFollowing(v);
    }
    return shares;
}

struct Spread {
    double median = 0, p90 = 0, max = 0;
    size_t n = 0;
};

Spread spreadOf(std::vector<double> v)
{
    Spread s;
    s.n = v.size();
    if (v.empty())
        return s;
    std::sort(v.begin(), v.end());
    const size_t m = v.size() / 2;
    s.median = v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
    s.p90 = v[size_t(std::ceil(0.9 * double(v.size()))) - 1];
    s.max = v.back();
    return s;
}

void printSpread(const char *name, const Spread &s)
{
    std::printf("%-28s median %6.1f ms, 90th percentile %6.1f ms, max %6.1f ms, count %zu\n",
                name, s.median * 1e3, s.p90 * 1e3, s.max * 1e3, s.n);
}

const char *met(bool ok) { return ok ? "met" : "NOT met"; }

void report(const Options &o, const ViewerOptions &vo, const Latencies &l,
            const std::vector<double> &cpu)
{
    std::printf("viewer %s (Follow changes %s, %s)\n", o.viewer.c_str(),
                vo.follow ? "from --follow" : "from the File menu",
                vo.all      ? "--all: every row kept"
                : vo.newest ? "--newest"
                            : "no --newest: the file starts below the limit");
    const Spread a = spreadOf(l.appended), r = spreadOf(l.replaced);
    printSpread("appended line:", a);
    printSpread("replaced file (whole read):", r);
    if (a.n && r.n)
        std::printf("replaced/appended = %.2f (ratio of medians)\n", r.median / a.median);
    if (l.missed)
        std::printf("%d rows not seen within %.0f s\n", l.missed, kGiveUpSeconds);
    std::printf("goals for an appended line: median <= %.0f ms %s, max <= %.0f ms %s\n",
                kGoalMedian * 1e3, met(a.n && a.median <= kGoalMedian), kGoalMax * 1e3,
                met(a.n && a.max <= kGoalMax));
    for (size_t i = 0; i < cpu.size(); i++) {
        std::printf("CPU while appending %5.0f rows/s: %5.1f%% of one core", o.rates[i], cpu[i]);
        if (o.rates[i] == 100)
            std::printf(" (goal <= %.0f%% %s)", kGoalCpuSlow,
                        met(cpu[i] >= 0 && cpu[i] <= kGoalCpuSlow));
        if (o.rates[i] == 10000)
            std::printf(" (goal <= %.0f%% %s)", kGoalCpu, met(cpu[i] >= 0 && cpu[i] <= kGoalCpu));
        std::printf("\n");
    }
}

} // namespace

int main(int argc, char **argv)
{
    const Options o = parseOptions(argc, argv);
    ViewerOptions vo = viewerOptions(o.viewer);
    vo.all = vo.all && o.everyRow;
    if (o.everyRow && !vo.all)
        std::printf("the viewer offers no --all: it keeps the newest rows\n");
    Server server = startServer();
    Latencies l;
    std::vector<double> cpu;
    {
        // The watcher's connection ends before its server stops.
        Watcher watcher(server.display);
        l = measureLatency(server, watcher, o, vo);
        cpu = measureCpu(server, watcher, o, vo);
    }
    stopServer(server);
    report(o, vo, l, cpu);
    const bool allSeen = l.missed == 0;
    if (!allSeen)
        std::printf("NOT every row showed on the screen\n");
    return allSeen ? 0 : 1;
}
