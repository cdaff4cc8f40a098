// follow_viewer.h - the viewer of the follow benchmark: started on the
// private X server with a file, Follow changes turned on, its processor
// time read from /proc, and stopped.
#ifndef COLVANTRIX_BENCH_FOLLOW_VIEWER_H
#define COLVANTRIX_BENCH_FOLLOW_VIEWER_H

#include <string>
#include <sys/types.h>
#include <vector>

namespace launch_bench {

struct Server;

// What the viewer at `program` offers on its command line, from its --help.
struct ViewerOptions {
    bool follow = false; // --follow FILE starts with Follow changes on
    bool newest = false; // --newest keeps the last rows past the limit
    bool all = false;    // --all keeps every row
};
ViewerOptions viewerOptions(const std::string &program);

// Starts `program` on `server` with `args` (the file last), sending its
// output to /dev/null.  Exits the benchmark when it cannot fork.
pid_t startViewer(const Server &server, const std::string &program,
                  const std::vector<std::string> &args);

// Waits for the main window, moves the pointer off it (a hover readout
// would change the picture on its own) and, with `followByKeys`, turns
// File > Follow changes on with the keys a person would press (Alt+F, F),
// for viewers that lack --follow.  False when no window showed within
// `waitSeconds`.
bool prepareWindow(const Server &server, bool followByKeys, double waitSeconds);

// utime + stime of process `pid` in seconds; -1 when it has ended.
double cpuSeconds(pid_t pid);

// Kills the viewer and reaps it.
void stopViewer(pid_t pid);

} // namespace launch_bench

#endif
