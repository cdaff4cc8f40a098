// launch_run.h - one start of a program under the private X server, timed
// from the fork to its picture on the screen, with the phase marks the
// preloaded shim reported on the way.
#ifndef COLVANTRIX_BENCH_LAUNCH_RUN_H
#define COLVANTRIX_BENCH_LAUNCH_RUN_H

#include "launch_watcher.h"

#include <map>
#include <string>
#include <vector>

namespace launch_bench {

struct Server;

struct Run {
    bool seen = false;
    double total = 0; // start to picture seen
    // Each mark's times from the start, in order, up to the picture.
    std::map<std::string, std::vector<double>> marks;

    bool has(const char *name) const { return marks.count(name) > 0; }
    double first(const char *name) const { return marks.at(name).front(); }
    double last(const char *name) const { return marks.at(name).back(); }
    int count(const char *name) const { return has(name) ? int(marks.at(name).size()) : 0; }
};

// Starts `program` with `args` and launch_shim `shim` preloaded, waits until
// `shown` finds its picture on the screen, kills it and waits for the screen
// to clear again.  `dataPath` is the file whose opening and closing the shim
// marks.
Run launch(const Server &server, Watcher &watcher, const std::string &program,
           const std::vector<std::string> &args, const std::string &shim,
           const std::string &dataPath, PictureTest shown);

} // namespace launch_bench

#endif
