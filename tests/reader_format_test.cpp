// The data file format through Open: stop rules, limits, ragged rows and
// the counter's and tokenizer's different views of a line.
#include "dataset/reader/platform.h"
#include "dataset/reader/read_report.h"
#include "support/dataset_fixture.h"
#include "support/token_corpus.h"
#include "support/unopenable_paths.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// An expected value at a column and row that both count from zero. It may lie outside the rows and
// columns of its case, to check what is held there. The comparison is by value, so a nan could not
// be expected here and -0 would pass as 0.
struct Cell {
    int column, row;
    float value;
};

// One file's bytes and the shape that Open must give them. The cells list only what a case is
// about, not the whole table. The name also becomes part of the test's name, so two cases must not
// share one.
struct FormatCase {
    const char *name;
    std::string content;
    int rows;
    int columns;
    std::vector<Cell> cells;
};

std::string longLine()
{
    // Two numbers far apart and a third one straddling the old 512-byte cut.
    return "1" + std::string(600, ' ') + "2" + std::string(400, '\t') + "3.25\n4 5 6\n";
}

// The table is built on the first call and kept, so the tests and the naming function below can
// hold references into it.
const std::vector<FormatCase> &formatCases()
{
    // The first line sets the column count and a blank line ends the data: "1\n2\n\n3\n" gives two
    // rows. A short row reads 0 in its missing cells, while "1 2\n3 4 5\n" stays two columns wide
    // although the 5 is held in column 2. The NUL case passes its length, 15, because a plain
    // literal would end at the NUL. Literals such as "\xEF\xBB\xBF" "1 2" are split because a hex
    // escape takes in every hex digit that follows it, here the 1.
    static const std::vector<FormatCase> cases = {
        {"empty file", "", 0, 0, {}},
        {"blank first line", "\n1 2\n", 0, 0, {{0, 0, 0.0f}}},
        {"separators only first", " \t \r\n1 2\n", 0, 0, {}},
        {"three then two", "1 2 3\n4 5\n", 2, 3, {{2, 0, 3}, {1, 1, 5}, {2, 1, 0}}},
        {"later rows wider", "1 2\n3 4 5\n", 2, 2, {{2, 1, 5}}},
        {"twelve items", "1 2 3 4 5 6 7 8 9 10 11 12\n", 1, 10, {{9, 0, 10}}},
        {"blank line mid-file", "1\n2\n\n3\n", 2, 1, {{0, 1, 2}, {0, 2, 0}}},
        {"bytes above 127 only", "1 2\n\xe9\xe8 \xe0\xff\n3 4\n", 1, 2, {{0, 1, 0}}},
        {"two-word header", "time value\n1 2\n", 2, 2, {{0, 0, 0}, {1, 0, 0}, {0, 1, 1}, {1, 1, 2}}},
        {"semicolons", "1;2;3\n", 1, 1, {{0, 0, 1}}},
        {"vertical tab", "1\v2\n", 1, 1, {{0, 0, 1}, {1, 0, 0}}},
        {"newline token after a separator", "1\v2 \n", 1, 2, {{0, 0, 1}, {1, 0, 0}}},
        {"trailing separators", "1 2 \t\n3 4\n", 2, 2, {{1, 1, 4}}},
        {"CRLF", "1.5 2\r\n3 -4e2\r\n", 2, 2, {{0, 0, 1.5f}, {1, 1, -400}}},
        {"no final newline", "1 2\n3 4", 2, 2, {{1, 1, 4}}},
        {"longer than 512 bytes", longLine(), 2, 3, {{1, 0, 2}, {2, 0, 3.25f}, {0, 1, 4}}},
        {"accented byte inside the row", "\xe9 1 2\n", 1, 2, {{0, 0, 0}, {1, 0, 1}, {2, 0, 0}}},
        {"item that does not convert", "1 x 3\n4 5 6\n", 2, 3, {{1, 0, 0}, {1, 1, 5}}},
        {"NUL ends the line's content", std::string("1 2\0 3 4\n5 6 7\n", 15), 2, 2,
         {{2, 0, 0}, {2, 1, 7}}},
        {"leading separators", "\t  7  8\n", 1, 2, {{0, 0, 7}, {1, 0, 8}}},
        // A byte order mark is no data at the start, where it would spoil
        // the first number; anywhere else it is bytes like any others.
        {"byte order mark", "\xEF\xBB\xBF" "1 2\n3 4\n", 2, 2, {{0, 0, 1}, {1, 1, 4}}},
        {"byte order mark alone on line 1", "\xEF\xBB\xBF\n1 2\n", 0, 0, {}},
        {"byte order mark on line 2", "1 2\n\xEF\xBB\xBF" "3 4\n", 2, 2, {{0, 1, 0}, {1, 1, 4}}},
        {"half a byte order mark", "\xEF\xBB" "1 2\n", 1, 2, {{0, 0, 0}, {1, 0, 2}}},
    };
    return cases;
}

// The parameter is an index into formatCases, not the case itself.
class ReaderFormat : public DatasetTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(ReaderFormat, ReadsRowsColumnsAndCells)
{
    const FormatCase &k = formatCases()[GetParam()];
    TempFile file(k.content);
    // A file that yields no rows still opens, so even the empty file must answer 1 here.
    ASSERT_EQ(Open(file.path()), 1);
    EXPECT_EQ(data.numRows, k.rows);
    EXPECT_EQ(data.numColumns, k.columns);
    for (const Cell &c : k.cells)
        EXPECT_EQ(cell(c.column, c.row), c.value) << "column " << c.column << " row " << c.row;
    // The graph is redrawn once per file.
    EXPECT_EQ(fake::callsNamed({"DeleteGraphPlot"}).size(), 1u);
}

// The range is half open and takes its end from the table, so a case added there gets its test
// with no change here.
INSTANTIATE_TEST_SUITE_P(Cases, ReaderFormat, ::testing::Range(size_t(0), formatCases().size()),
                         [](const ::testing::TestParamInfo<size_t> &info) {
                             // googletest accepts only letters, digits and underscores in a test
                             // name, so the case names, which hold spaces, cannot be returned as
                             // they stand.
                             return Case_test_name(formatCases()[info.param].name);
                         });

TEST_F(DatasetTest, ReadsAtMostTheRowLimit)
{
    std::string text;
    // Five rows past the limit, each holding its own number and the negative of it, so a cell
    // tells which row was kept. The last kept row must be 99999; keeping the newest rows instead
    // would put 100004 there.
    for (int r = 0; r < 100005; r++)
        text += std::to_string(r) + " " + std::to_string(-r) + "\n";
    TempFile file(text);
    ASSERT_EQ(Open(file.path()), 1);
    EXPECT_EQ(data.numRows, 100000);
    EXPECT_EQ(cell(0, 99999), 99999.0f);
    EXPECT_EQ(cell(1, 99999), -99999.0f);
}

TEST_F(DatasetTest, LinesLongerThanTheReadBufferStayOneRow)
{
    // Tokens fall across refills of the reader's buffer.
    std::string line;
    // Each pass adds 300003 bytes, so the line is about 3 million bytes long and a 1 MiB buffer
    // must be refilled inside it. A refill must neither start a new row nor lose an item.
    for (int i = 0; i < 10; i++)
        line += std::string(300000, ' ') + std::to_string(i) + ".5";
    TempFile file(line + "\n7\n");
    ASSERT_EQ(Open(file.path()), 1);
    EXPECT_EQ(data.numRows, 2);
    EXPECT_EQ(data.numColumns, 10);
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(cell(i, 0), i + 0.5f);
    // The 7 lands in column 0 of row 1 only if the long line ended at its own newline.
    EXPECT_EQ(cell(0, 1), 7.0f);
}

// Tokens longer than the reader's buffer (1 MiB) read as the C library
// reads them whole: the same float bits, and the same report.
const size_t MiB = size_t(1) << 20;

// Which of the report's two counts a token adds to: none, the one for items with no number at all,
// or the one for items where a number is followed by something else.
enum { SAID_NOTHING, SAID_NOT_NUMBER, SAID_PART_NUMBER };

// The bits are compared instead of the value, so that nan can be checked and the sign of a zero
// counts. The text expected is the token's first 24 characters and then "...": "2.5" with 21
// zeros, or "infinit" with 17 x's.
struct LongToken {
    const char *name;
    std::string token;
    bool converts;
    uint32_t bits; // of the float stored, when it converts
    int said;
    std::string text; // the report's text, when it says something
};

const std::vector<LongToken> &longTokens()
{
    // The zeros alone fill the buffer, so what decides the value comes after a refill. "exactly
    // the buffer" drops 5 zeros to make room for "1." and "e-5", which gives MiB bytes in all. In
    // "-0." + zeros + "00000125e1048588" the last digit stands at decimal place 1048584, so the
    // value is -125e4, or -1250000. Likewise 3 followed by 1048576 zeros, times 1e-1048570, is
    // 3000000.
    const std::string zeros(MiB, '0');
    static const std::vector<LongToken> cases = {
        {"zeros then an exponent", "1." + zeros + "e-5", true, 0x3727c5ac, SAID_NOTHING, ""},
        {"exactly the buffer", "1." + zeros.substr(5) + "e-5", true, 0x3727c5ac, SAID_NOTHING, ""},
        {"many leading zeros", "0." + zeros + "00000125", true, 0x00000000, SAID_NOTHING, ""},
        {"leading zeros an exponent makes up", "-0." + zeros + "00000125e1048588", true,
         0xc9989680, SAID_NOTHING, ""},
        {"many integer digits", "3" + zeros + "e-1048570", true, 0x4a371b00, SAID_NOTHING, ""},
        // 16777217 is halfway between two floats: a far digit decides.
        {"halfway, a far digit above it", "16777217." + zeros + "1", true, 0x4b800001,
         SAID_NOTHING, ""},
        {"halfway exactly", "16777217." + zeros + "0", true, 0x4b800000, SAID_NOTHING, ""},
        {"a long exponent", "25e-" + zeros + "1", true, 0x40200000, SAID_NOTHING, ""},
        {"hex, a far digit above halfway", "0x1.000001" + zeros + "1p0", true, 0x3f800001,
         SAID_NOTHING, ""},
        {"white space before the number", std::string(MiB, '\v') + "-4.25", true, 0xc0880000,
         SAID_NOTHING, ""},
        {"nan with a long payload", "nan(" + std::string(MiB, 'a') + ")", true, 0x7fc00000,
         SAID_NOTHING, ""},
        {"not a number", std::string(2 * MiB, 'x'), false, 0, SAID_NOT_NUMBER,
         std::string(24, 'x') + "..."},
        {"a number, then letters", "2.5" + zeros + "abc", true, 0x40200000, SAID_PART_NUMBER,
         "2.5" + std::string(21, '0') + "..."},
        {"a decimal comma far out", "1," + zeros + "5", true, 0x3f800000, SAID_PART_NUMBER,
         "1," + std::string(22, '0') + "..."},
        {"an exponent sign with no digit", "7." + zeros + "e+", true, 0x40e00000,
         SAID_PART_NUMBER, "7." + std::string(22, '0') + "..."},
        {"0x and no hex digit", "0x" + std::string(MiB, 'g'), false, 0, SAID_NOT_NUMBER,
         "0x" + std::string(22, 'g') + "..."},
        {"infinit and more", "infinit" + std::string(MiB, 'x'), false, 0, SAID_NOT_NUMBER,
         "infinit" + std::string(17, 'x') + "..."},
    };
    return cases;
}

// What the C library stores for the whole token: glibc's sscanf on Linux,
// the Windows build's own "%f" there.
bool libraryScan(const std::string &token, float *out)
{
#ifdef __GLIBC__
    // Only a result of 1 means that a number was stored; 0 and EOF both count as no conversion.
    return std::sscanf(token.c_str(), "%f", out) == 1;
#else
    return Platform_scan_float(token.c_str(), out) == 1;
#endif
}

class LongTokens : public DatasetTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(LongTokens, ReadAsTheLibraryReadsThemWhole)
{
    const LongToken &k = longTokens()[GetParam()];
    // Keeps the table to its purpose: a token shorter than the buffer would pass without testing a
    // refill. A token of exactly MiB bytes is allowed.
    ASSERT_GT(k.token.size(), MiB - 1);
    float library = 0;
    // When nothing converts, library keeps its 0 and is not used for the cell's check below.
    ASSERT_EQ(libraryScan(k.token, &library), k.converts);
    if (k.converts) {
        EXPECT_EQ(floatBits(library), k.bits) << "the table is wrong";
    }

    // Between other items, so that nothing around it may be lost either.
    TempFile file("7 " + k.token + " 8\n9 10 11\n");
    ASSERT_EQ(Open(file.path()), 1);
    EXPECT_EQ(data.numRows, 2);
    EXPECT_EQ(data.numColumns, 3);
    EXPECT_EQ(cell(0, 0), 7.0f);
    // Compared as bits because a nan is not equal to itself. An item that does not convert must
    // leave a positive zero, whose bits are all 0.
    EXPECT_EQ(floatBits(cell(1, 0)), k.converts ? floatBits(library) : 0u);
    EXPECT_EQ(cell(2, 0), 8.0f);
    EXPECT_EQ(cell(2, 1), 11.0f);

    const READ_REPORT *r = Read_report();
    // A count of exactly 1 also shows that a token spread over several buffers is reported once,
    // not once for each piece.
    EXPECT_EQ(r->notNumber.count, k.said == SAID_NOT_NUMBER ? 1 : 0);
    EXPECT_EQ(r->partNumber.count, k.said == SAID_PART_NUMBER ? 1 : 0);
    // With SAID_NOTHING this picks partNumber, but the item is then not looked at.
    const REPORT_ITEM &item = k.said == SAID_NOT_NUMBER ? r->notNumber : r->partNumber;
    if (k.said != SAID_NOTHING) {
        EXPECT_EQ(std::string(item.text), k.text);
        // The report counts columns from 1, so the token in cell column 1 is its column 2.
        EXPECT_EQ(item.column, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LongTokens, ::testing::Range(size_t(0), longTokens().size()),
                         [](const ::testing::TestParamInfo<size_t> &info) {
                             return Case_test_name(longTokens()[info.param].name);
                         });

TEST_F(DatasetTest, ALongTokenPastTheTenthItemIsCountedOnly)
{
    // The eleventh item is 3 MiB of digits, so it has to be passed over across refills. The 13 on
    // the next line shows that the end of the row was still found.
    TempFile file("1 2 3 4 5 6 7 8 9 10 " + std::string(3 * MiB, '5') + " 12\n13\n");
    ASSERT_EQ(Open(file.path()), 1);
    EXPECT_EQ(data.numRows, 2);
    EXPECT_EQ(data.numColumns, 10);
    EXPECT_EQ(cell(9, 0), 10.0f);
    EXPECT_EQ(cell(0, 1), 13.0f);
    EXPECT_EQ(Open_left_out(), OPEN_LEFT_ITEMS);
}

TEST_F(DatasetTest, ALongLastTokenWithoutNewlineIsRead)
{
    // The last token is MiB + 10 bytes long and only the end of the file ends it. Its final 1 is
    // too far out to change the float, so 4 is expected.
    TempFile file("1 2\n3 4." + std::string(MiB + 7, '0') + "1");
    ASSERT_EQ(Open(file.path()), 1);
    EXPECT_EQ(data.numRows, 2);
    EXPECT_EQ(cell(1, 1), 4.0f);
}

TEST_F(DatasetTest, ALaterFileShowsNothingOfAnEarlierOne)
{
    // The files go from large to small, so that each could leave old values showing. In the first,
    // cells (1,1), (2,0) and (0,2) hold 6, 3 and 9; the second gives none of them a value, so all
    // three must read 0.
    TempFile wide("1 2 3 4\n5 6 7 8\n9 10 11 12\n");
    TempFile narrow("-1 -2\n-3\n");
    TempFile empty("");
    ASSERT_EQ(Open(wide.path()), 1);
    ASSERT_EQ(Open(narrow.path()), 1);
    EXPECT_EQ(data.numRows, 2);
    EXPECT_EQ(data.numColumns, 2);
    EXPECT_EQ(cell(1, 1), 0.0f);
    EXPECT_EQ(cell(2, 0), 0.0f);
    EXPECT_EQ(cell(0, 2), 0.0f);
    // Opening an empty file succeeds and clears the data, including the -1 that was in the first
    // cell. It is not treated like a file that cannot be opened.
    ASSERT_EQ(Open(empty.path()), 1);
    EXPECT_EQ(data.numRows, 0);
    EXPECT_EQ(data.numColumns, 0);
    EXPECT_EQ(cell(0, 0), 0.0f);
}

TEST_F(DatasetTest, WhatCannotBeOpenedChangesNothing)
{
    TempFile good("1 2\n3 4\n");
    ASSERT_EQ(Open(good.path()), 1);
    const std::vector<std::string> paths = unopenablePaths(good.path());
    // Without this, an empty list would let the loop below pass with nothing checked.
    ASSERT_FALSE(paths.empty());
    for (const std::string &p : paths) {
        // Forgets the calls recorded so far, those of the good file's Open among them, so the
        // check for no calls speaks of this attempt alone.
        fake::reset();
        EXPECT_EQ(Open(p.c_str()), 0) << p;
        EXPECT_EQ(data.numRows, 2);
        EXPECT_EQ(data.numColumns, 2);
        EXPECT_EQ(cell(1, 1), 4.0f);
        EXPECT_TRUE(fake::calls().empty()) << p;
    }
    EXPECT_EQ(Open(nullptr), 0);
    removeUnopenablePaths(good.path());
}

TEST_F(DatasetTest, OpenMenuReadsOnlyAChosenFile)
{
    TempFile file("1 2\n");
    fake::answers().fileSelectResult = 0;
    mnuOpen(1, 2, nullptr, 7);
    const auto popups = fake::callsNamed({"FileSelectPopup"});
    // Stops the test here unless there was exactly one popup, since the lines below index the
    // first.
    ASSERT_EQ(popups.size(), 1u);
    EXPECT_EQ(popups[0].strings,
              (std::vector<std::string>{"", "Data files (*.dat *.csv *.tsv *.txt)",
                                        "Data files (*.dat *.csv *.tsv *.txt);*.dat;*.csv;*.tsv;"
                                        "*.txt",
                                        "Open Data File"}));
    EXPECT_EQ(popups[0].ints, (std::vector<long long>{3, 0, 0, 1, 0}));
    // With no file chosen, the popup must be the only call made: nothing is redrawn and no message
    // is shown.
    EXPECT_EQ(fake::calls().size(), 1u);
    EXPECT_EQ(data.numRows, 0);

    fake::reset();
    fake::answers().fileSelectResult = 1;
    fake::answers().fileSelectPath = file.path();
    mnuOpen(1, 2, nullptr, 7);
    EXPECT_EQ(data.numRows, 1);
    EXPECT_EQ(cell(1, 0), 2.0f);
}

} // namespace
