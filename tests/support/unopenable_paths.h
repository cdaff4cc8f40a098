// unopenable_paths.h - paths that Open must refuse, one of each kind this
// system has: missing, a directory, a FIFO or pipe, a device, the empty
// path.  One implementation per system, picked by the build.
#ifndef COLVANTRIX_TESTS_UNOPENABLE_PATHS_H
#define COLVANTRIX_TESTS_UNOPENABLE_PATHS_H

#include <string>
#include <vector>

// Makes what must be made (named after `scratch`, an existing file's path)
// and returns the paths.  Returns an empty list when it cannot.
std::vector<std::string> unopenablePaths(const std::string &scratch);

// Removes what unopenablePaths made for `scratch`.
void removeUnopenablePaths(const std::string &scratch);

#endif
