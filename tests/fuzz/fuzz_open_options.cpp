// fuzz_open_options.cpp - arbitrary bytes through Open with the reading
// options the first byte picks (its low six bits): Open must neither
// crash nor disagree with the options written the plain way, and the
// report's words must take whatever the read gives them.
#include "reference_options.h"

#include "dataset/dataset.h"
#include "dataset/reader/read_report.h"
#include "uiruntime_fake.h"

#include <cmath>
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
char scratchName[] = "/tmp/colvantrix_fuzz_options_XXXXXX";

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

void fail(const char *what, int options, int column, int row)
{
    std::fprintf(stderr, "Open with options %d disagrees with the plain reading: %s (column %d, row %d)\n",
                 options, what, column, row);
    removeScratch();
    std::abort();
}

// The same float, or both NaN: a NaN's payload after a subtraction in
// double is no part of what the options promise.
bool sameCell(float got, float want)
{
    return std::memcmp(&got, &want, sizeof got) == 0 || (std::isnan(got) && std::isnan(want));
}

// A name shown as its token is, when the token is plain enough to say.
bool plainName(std::string token, std::string *shown)
{
    while (!token.empty() && (token.back() == '\r' || token.back() == '\v' || token.back() == '\f'))
        token.pop_back();
    if (token.size() > 48 || token.find('"') != std::string::npos)
        return false;
    for (char c : token)
        if (c < 0x20 || c > 0x7e)
            return false;
    *shown = token;
    return true;
}

void checkNames(const ReferenceOptionsRead &want, int options)
{
    for (int c = 0; c < 10; c++) {
        const std::string got = Column_name(c);
        std::string shown;
        if (c >= (int)want.names.size()) {
            if (!got.empty())
                fail("a name past the names line's items", options, c, -1);
        } else if (plainName(want.names[size_t(c)], &shown) && got != shown) {
            fail("name", options, c, -1);
        }
    }
}

void checkRows(const ReferenceOptionsRead &want, int options)
{
    if (data.numRows != want.rows)
        fail("row count", options, -1, data.numRows);
    if (data.numColumns != want.columns)
        fail("column count", options, data.numColumns, -1);
    for (int c = 0; c < 10; c++) {
        if (Column_offset(c) != want.offsets[c])
            fail("offset", options, c, -1);
        for (int r = 0; r < want.rows; r++)
            if (!sameCell(data.column[c][r], want.cells[c][size_t(r)]))
                fail("cell", options, c, r);
    }
    const int *lines = Row_lines();
    for (int r = 0; r < want.rows; r++)
        if ((lines ? lines[r] : r + 1) != want.lines[size_t(r)])
            fail("row line", options, -1, r);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    static const bool ready = [] {
        Initialize_DATA();
        return true;
    }();
    (void)ready;
    if (size == 0)
        return 0;
    const int options = bytes[0] & ((1 << READ_OPTION_COUNT) - 1);
    const char *text = reinterpret_cast<const char *>(bytes) + 1;
    const std::string path = scratchFile();
    FILE *f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(text, 1, size - 1, f) != size - 1)
        std::abort();
    std::fclose(f);

    fake::reset();
    Open_set_options(options);
    if (Open(path.c_str()) != 1)
        fail("a regular file did not open", options, -1, -1);
    const ReferenceOptionsRead want = Reference_options_read(text, size - 1, options);
    checkRows(want, options);
    checkNames(want, options);

    const REPORT_HINTS hints = {options,
                                {"N", "C", "D", "S", "R", "L", "G", "T", "X", "M"},
                                "point here for more",
                                "P",
                                "1, 3",
                                "A",
                                0};
    char words[4096];
    Report_sentence(Read_report(), data.numRows, data.numColumns, &hints, words, sizeof words);
    Report_details(Read_report(), data.numRows, data.numColumns, &hints, words, sizeof words);
    Open_set_options(0);
    return 0;
}
