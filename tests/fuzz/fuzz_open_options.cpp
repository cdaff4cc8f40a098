// fuzz_open_options.cpp - arbitrary bytes through Open with the reading
// options the first byte picks: its low six bits the first six options,
// which Open must read as the options written the plain way read them;
// its two high bits the later ones (gaps and missing values, times and
// labels), whose read must keep its own promises: rows within the store,
// breaks rising within the rows, labels ended in their room.  Neither may
// crash, and the report's words must take whatever the read gives them.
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

// What a read with the later options promises whatever the bytes.
void checkPromises(int options)
{
    if (data.numRows < 0 || data.numRows > DATA_MAX_ROWS || data.numColumns < 0 ||
        data.numColumns > DATA_MAX_COLUMNS)
        fail("rows or columns out of the store", options, data.numColumns, data.numRows);
    const int *breaks = nullptr;
    const unsigned char *newSets = nullptr;
    const int count = Row_breaks(&breaks, &newSets);
    for (int i = 0; i < count; i++)
        if (breaks[i] < 1 || breaks[i] >= data.numRows || (i > 0 && breaks[i] <= breaks[i - 1]))
            fail("a break out of order or past the rows", options, -1, breaks[i]);
    if (const char *labels = Row_labels())
        for (int r = 0; r < data.numRows; r++)
            if (std::memchr(labels + size_t(r) * READ_LABEL_BYTES, '\0', READ_LABEL_BYTES) ==
                nullptr)
                fail("a label past its room", options, -1, r);
    for (int k = 0; k < data.numColumns; k++)
        if (Column_place(k) < 1 || Column_place(k) > READ_FILE_COLUMNS)
            fail("a column's place", options, k, -1);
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
    const int checked = bytes[0] & 63;
    const int options = checked | ((bytes[0] & 64) ? READ_GAPS | READ_MISSING : 0) |
                        ((bytes[0] & 128) ? READ_TIMES | READ_LABELS : 0);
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
    if (options == checked) {
        const ReferenceOptionsRead want = Reference_options_read(text, size - 1, options);
        checkRows(want, options);
        checkNames(want, options);
    } else {
        checkPromises(options);
    }

    const REPORT_HINTS hints = {options,
                                {"N", "C", "D", "S", "R", "L", "G", "T", "X", "M"},
                                "point here for more",
                                "P",
                                "1, 3",
                                "A",
                                0,
                                0,
                                0};
    char words[4096];
    Report_sentence(Read_report(), data.numRows, data.numColumns, &hints, words, sizeof words);
    Report_details(Read_report(), data.numRows, data.numColumns, &hints, words, sizeof words);
    Open_set_options(0);
    return 0;
}
