// fuzz_open.cpp - arbitrary bytes as a data file through Open, which must
// neither crash nor disagree with the plain reading of the format.
#include "reference_format.h"

#include "dataset/dataset.h"
#include "uiruntime_fake.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// A file of the process's own to hand Open the input, made once and
// removed when the run ends: the temporary folder keeps nothing of it.
// Its name lives in a plain array, which outlasts every exit handler.
char scratchName[] = "/tmp/colvantrix_fuzz_XXXXXX";

void removeScratch() { std::remove(scratchName); }

std::string scratchFile()
{
    static const bool made = [] {
        const int fd = mkstemp(scratchName);
        if (fd < 0)
            std::abort();
        close(fd);
        std::atexit(removeScratch);
        return true;
    }();
    (void)made;
    return scratchName;
}

void fail(const char *what, int column, int row)
{
    std::fprintf(stderr, "Open disagrees with the format: %s (column %d, row %d)\n", what, column, row);
    removeScratch();
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    static const bool ready = [] {
        Initialize_DATA();
        return true;
    }();
    (void)ready;
    const std::string path = scratchFile();
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(bytes, 1, size, f) != size)
        std::abort();
    std::fclose(f);

    fake::reset();
    if (Open(path.c_str()) != 1)
        fail("a regular file did not open", -1, -1);
    const ReferenceDataset want = Reference_format_read(reinterpret_cast<const char *>(bytes), size);
    if (data.numRows != want.rows)
        fail("row count", -1, data.numRows);
    if (data.numColumns != want.columns)
        fail("column count", data.numColumns, -1);
    for (int c = 0; c < 10; c++)
        for (int r = 0; r < want.rows; r++)
            if (std::memcmp(&data.column[c][r], &want.cells[c][size_t(r)], sizeof(float)) != 0)
                fail("cell", c, r);
    return 0;
}
