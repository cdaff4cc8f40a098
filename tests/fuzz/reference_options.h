// reference_options.h - the reading options written the plain way, for the
// fuzz target to hold Open to: each line cut at its newline and its first
// NUL, split at spaces and tabs by strtok or, with READ_CSV, a byte at a
// time into fields, an empty one a missing value; comment and blank lines
// dropped by looking at the line, a copy with commas made points, sscanf
// "%f" and strtod.
#ifndef COLVANTRIX_FUZZ_REFERENCE_OPTIONS_H
#define COLVANTRIX_FUZZ_REFERENCE_OPTIONS_H

#include <cstddef>
#include <string>
#include <vector>

struct ReferenceOptionsRead {
    int rows = 0;
    int columns = 0;
    std::vector<float> cells[10];   // rows values each, 0 where nothing was written
    double offsets[10] = {};        // READ_RELATIVE
    std::vector<int> lines;         // the file line of each row
    bool named = false;             // a names line was read
    std::vector<std::string> names; // its tokens, line ends left out
};

ReferenceOptionsRead Reference_options_read(const char *bytes, size_t size, int options);

#endif
