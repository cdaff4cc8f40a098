// unopenable_paths_posix.cpp - a FIFO (which must not hold the reader) and
// /dev/null among the paths Open refuses.
#include "unopenable_paths.h"

#include <sys/stat.h>
#include <unistd.h>

std::vector<std::string> unopenablePaths(const std::string &scratch)
{
    const std::string fifo = scratch + ".fifo";
    if (mkfifo(fifo.c_str(), 0600) != 0)
        return {};
    return {"/nonexistent/colvantrix/file.dat", "/tmp", fifo, "/dev/null", ""};
}

void removeUnopenablePaths(const std::string &scratch) { unlink((scratch + ".fifo").c_str()); }
