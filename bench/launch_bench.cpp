// launch_bench.cpp - from launch to picture: how long the viewer takes from
// the start of its process to the first frame on the screen that shows the
// curves of a 100000 x 10 file, and to its empty window when started
// without one, against the floor Qt itself sets (a program that only shows
// an empty window), in the same run, and where the time goes.
//
// It starts a private Xvfb (1280x1024x24; with --fresh-server a new one
// for every start), then runs the floor program and
// the viewer in turn, each with launch_shim.so preloaded, which reports the
// phases through an inherited pipe (see launch_shim.cpp).  The screen is
// watched from outside: every 2 ms a few rows of the root window are read
// back and searched for the curve colours.  Once seen, the process is
// killed and the screen left to clear before the next run.
//
// usage: launch_bench [--runs N] [--verbose] [--viewer PATH]... [--floor PATH] [--shim PATH]
// --verbose lists every mark of every run of the viewer, in order.  Given
// more than once, --viewer times each (two builds, say) in the same run,
// alternated, so that a busy machine weighs on all of them alike.
// Exit status 0 when every run was seen, 1 otherwise.
//
// This file reads the options and alternates the starts; launch_server,
// launch_watcher, launch_run and launch_report hold the parts.
#include "bench_data.h"
#include "launch_common.h"
#include "launch_report.h"
#include "launch_run.h"
#include "launch_server.h"
#include "launch_watcher.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using namespace launch_bench;

namespace {

struct Options {
    int runs = 15;
    bool verbose = false;
    bool freshServer = false;
    std::vector<std::string> viewers;
    std::string floorProgram;
    std::string shim = LAUNCH_SHIM_PATH;
};

Options parseOptions(int argc, char **argv)
{
    Options o;
    o.floorProgram = besideSelf("launch_floor");
    for (int i = 1; i < argc; i++) {
        const std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc)
            o.runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--verbose")
            o.verbose = true;
        else if (a == "--fresh-server")
            o.freshServer = true;
        else if (a == "--viewer" && i + 1 < argc)
            o.viewers.push_back(argv[++i]);
        else if (a == "--floor" && i + 1 < argc)
            o.floorProgram = argv[++i];
        else if (a == "--shim" && i + 1 < argc)
            o.shim = argv[++i];
        else
            die("usage: launch_bench [--runs N] [--verbose] [--fresh-server] [--viewer PATH] "
                "[--floor PATH] [--shim PATH]");
    }
    if (o.viewers.empty())
        o.viewers.push_back(besideSelf("colvantrix"));
    return o;
}

struct AllRuns {
    std::vector<Run> floor;
    std::vector<std::vector<Run>> viewers; // in the order of Options::viewers
    std::vector<std::vector<Run>> empties; // ... started without a file
    bool allSeen = true;
};

// The screens the programs start on: one server for the whole run, or,
// with --fresh-server, a new one for every start, which is what a user
// who logs in and opens a file first meets (the server's first client
// pays for what later ones find ready).
class Screens {
public:
    explicit Screens(bool fresh) : m_fresh(fresh)
    {
        if (!m_fresh)
            open();
    }
    ~Screens() { close(); }

    Run launchOn(const std::string &program, const std::vector<std::string> &args,
                 const Options &o, const std::string &data, PictureTest shown)
    {
        if (m_fresh)
            open();
        const Run run = launch(m_server, *m_watcher, program, args, o.shim, data, shown);
        if (m_fresh)
            close();
        return run;
    }

private:
    void open()
    {
        m_server = startServer();
        m_watcher.reset(new Watcher(m_server.display));
    }
    void close()
    {
        if (!m_watcher)
            return;
        // The watcher's connection ends before its server stops.
        m_watcher.reset();
        stopServer(m_server);
    }

    bool m_fresh;
    Server m_server;
    std::unique_ptr<Watcher> m_watcher;
};

AllRuns runAll(const Options &o, const std::string &data)
{
    AllRuns all;
    all.viewers.resize(o.viewers.size());
    all.empties.resize(o.viewers.size());
    Screens screens(o.freshServer);
    // One start of each first, not counted: the disk cache and the
    // programs' libraries are not what a user meets twice.
    screens.launchOn(o.floorProgram, {}, o, data, windowShown);
    for (const std::string &viewer : o.viewers) {
        screens.launchOn(viewer, {data}, o, data, curvesShown);
        screens.launchOn(viewer, {}, o, data, emptyWindowShown);
    }
    // Alternated, so that all meet the same load on the machine.
    for (int i = 0; i < o.runs; i++) {
        all.floor.push_back(screens.launchOn(o.floorProgram, {}, o, data, windowShown));
        all.allSeen = all.allSeen && all.floor.back().seen;
        for (size_t n = 0; n < o.viewers.size(); n++) {
            all.viewers[n].push_back(
                screens.launchOn(o.viewers[n], {data}, o, data, curvesShown));
            all.allSeen = all.allSeen && all.viewers[n].back().seen;
            all.empties[n].push_back(screens.launchOn(o.viewers[n], {}, o, data, emptyWindowShown));
            all.allSeen = all.allSeen && all.empties[n].back().seen;
        }
    }
    return all;
}

std::vector<Run> seenOnly(const std::vector<Run> &rs)
{
    std::vector<Run> out;
    for (const Run &r : rs)
        if (r.seen)
            out.push_back(r);
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    const Options o = parseOptions(argc, argv);
    const std::string data = Bench_data_file();
    if (data.empty())
        die("cannot write the data file");

    AllRuns all = runAll(o, data);
    unlink(data.c_str());

    const std::vector<Run> f = seenOnly(all.floor);
    for (size_t n = 0; n < o.viewers.size(); n++) {
        const std::vector<Run> v = seenOnly(all.viewers[n]);
        report(o.viewers[n], f, v, o.runs, o.verbose);
        reportEmpty(f, seenOnly(all.empties[n]));
        all.allSeen = all.allSeen && !v.empty();
    }
    if (!all.allSeen)
        std::printf("NOT every run showed its picture\n");
    return all.allSeen && !f.empty() ? 0 : 1;
}
