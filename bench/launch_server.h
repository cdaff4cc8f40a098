// launch_server.h - the private X server the launch benchmark starts its
// programs on, so that no desktop, compositor or other window weighs on
// the times or hides the picture.
#ifndef COLVANTRIX_BENCH_LAUNCH_SERVER_H
#define COLVANTRIX_BENCH_LAUNCH_SERVER_H

#include <string>
#include <sys/types.h>

namespace launch_bench {

const int kScreenWidth = 1280, kScreenHeight = 1024;

struct Server {
    pid_t pid = -1;
    std::string display;
    std::string runtimeDir; // XDG_RUNTIME_DIR for the programs, emptied at the end
};

// Starts Xvfb on the first free display and waits until it takes clients;
// exits the benchmark when it cannot.
Server startServer();

// Stops the server and removes its runtime folder.
void stopServer(const Server &s);

} // namespace launch_bench

#endif
