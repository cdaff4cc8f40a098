// reference_format.h - the data file format written the plain way, for the
// fuzz target to hold Open to: each line cut at its newline and at its
// first NUL, Count_item_in_string, strtok at space and tab, sscanf "%f".
#ifndef COLVANTRIX_FUZZ_REFERENCE_FORMAT_H
#define COLVANTRIX_FUZZ_REFERENCE_FORMAT_H

#include <cstddef>
#include <vector>

struct ReferenceDataset {
    int rows = 0;
    int columns = 0;
    std::vector<float> cells[10]; // rows values each, 0 where nothing was written
};

ReferenceDataset Reference_format_read(const char *bytes, size_t size);

#endif
