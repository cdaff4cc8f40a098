// A whole read that reads the file's far part on a second core against the
// same read on one, with every row kept and without: every cell, the counts, what was left out,
// the report's words and the point a later read goes on from must be the
// same, whatever the far part holds (words, blank lines, other numbers of
// columns, NULs, carriage returns, a last line cut short), and a follow of
// the file after it must read on as from the one-core read.
#include "support/dataset_fixture.h"
#include "support/report_words.h"

#include "dataset/reader/read_report.h"
#include "dataset/reader/read_split.h"
#include "dataset/reader/reader.h"

#include <cstring>
#include <algorithm>
#include <cctype>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

// Two readers of their own, apart from the program's: one that splits every
// file it can, one that never does.
struct Pair {
    DATA store[2];
    READER reader[2];
};

Pair &pair()
{
    static Pair *p = [] {
        Pair *made = new Pair();
        for (int i = 0; i < 2; i++) {
            EXPECT_TRUE(Store_allocate(&made->store[i]));
            Reader_start(&made->reader[i], &made->store[i]);
            made->reader[i].options = READ_ALL;
            made->reader[i].completeLinesOnly = 1;
        }
        made->reader[0].splitFrom = 1;
        made->reader[1].splitFrom = -1;
        return made;
    }();
    return *p;
}

// `text` with each "<number> <unit> in memory" as "room in memory".
std::string withoutRoom(std::string text)
{
    const std::string tail = " in memory";
    for (size_t at = text.find(tail); at != std::string::npos;) {
        size_t from = text.rfind(' ', at - 1); // before the unit
        while (from > 0 && (std::isdigit((unsigned char)text[from - 1]) || text[from - 1] == '.'))
            from--;
        text.replace(from, at - from, "room");
        at = text.find(tail, from + 4 + tail.size());
    }
    return text;
}

std::string words(const READER &r)
{
    const READ_REPORT *report = Reader_report(&r);
    const int rows = r.store->numRows, columns = r.store->numColumns;
    const std::string text = reportSentence(report, rows, columns, r.options) + "\n" +
                             reportDetails(report, rows, columns, r.options);
    // The room a read holds is its own: a split read sets it from the
    // lines' length, a read on one core by steps.  "11.4 MB in memory"
    // reads "room in memory".
    return withoutRoom(text);
}

// What differs between the split read and the one-core read, "" for nothing.
std::string difference(const READER &split, const READER &one)
{
    const DATA &a = *split.store, &b = *one.store;
    if (a.numRows != b.numRows || a.numColumns != b.numColumns)
        return "rows " + std::to_string(a.numRows) + " x " + std::to_string(a.numColumns) +
               ", one core " + std::to_string(b.numRows) + " x " + std::to_string(b.numColumns);
    for (int k = 0; k < a.numColumns; k++)
        for (int row = 0; row < a.numRows; row++)
            if (std::memcmp(&a.column[k][row], &b.column[k][row], sizeof(float)) != 0)
                return "cell " + std::to_string(row) + " of column " + std::to_string(k);
    if (Reader_left_out(&split) != Reader_left_out(&one))
        return "left out";
    if (split.firstRow != one.firstRow || split.failure != one.failure)
        return "first row or failure";
    const FOLLOW_RECORD &x = split.record, &y = one.record;
    if (x.resumable != y.resumable || x.resumeAt != y.resumeAt || x.tailLength != y.tailLength ||
        std::memcmp(x.tail, y.tail, x.tailLength) != 0 || x.headLength != y.headLength ||
        x.atRowLimit != y.atRowLimit)
        return "where a later read goes on from";
    const std::string got = words(split), want = words(one);
    if (got != want)
        return "words \"" + got + "\", one core \"" + want + "\"";
    return "";
}

void write(const std::string &path, const std::string &text, bool append)
{
    std::ofstream out(path, append ? std::ios::binary | std::ios::app : std::ios::binary);
    out << text;
}

void setOptions(int options)
{
    for (READER &r : pair().reader)
        r.options = options;
}

// Reads `path` with both, and says what differs.
std::string readBoth(const std::string &path)
{
    Pair &p = pair();
    for (READER &r : p.reader)
        EXPECT_EQ(Reader_read(&r, path.c_str()), 1);
    return difference(p.reader[0], p.reader[1]);
}

std::string followBoth(const std::string &path)
{
    Pair &p = pair();
    const int a = Reader_follow(&p.reader[0], path.c_str());
    const int b = Reader_follow(&p.reader[1], path.c_str());
    if (a != b)
        return "follow " + std::to_string(a) + ", one core " + std::to_string(b);
    return difference(p.reader[0], p.reader[1]);
}

// A line of a random file: mostly rows of `columns` plain numbers, with now
// and then (`odd` lines in a thousand, about) anything the far part must
// stop at, or read as the reader does.
std::string randomLine(std::mt19937 &rng, int columns, const char *end, unsigned odd)
{
    static const char *const numbers[] = {"1",     "-2.5",   "3e-05", "+4",     ".5",    "6.",
                                          "1e40",  "0x1p3",  "nan",   "inf",    "1,5",   "abc",
                                          "-0",    "0.0",    "1e-50", "7E+2",   "12345678901234567890"};
    // "NUL" stands for a line with a NUL in it, made below.
    static const char *const oddLines[] = {"",     "# comment",  "1 2\t3 4 5 6 7 8 9 10 11 12",
                                      "1 \r2", "1 2 ",       "NUL",
                                      "1\v",   "\xc3\xa9 1", "  ",
                                      "\r"};
    const bool isOdd = rng() % 1000 < odd;
    const unsigned kind = rng() % 3;
    if (isOdd && kind == 0) {
        const char *line = oddLines[rng() % (sizeof oddLines / sizeof oddLines[0])];
        if (std::strcmp(line, "NUL") == 0)
            return std::string("1\0002", 3) + end;
        return std::string(line) + end;
    }
    const int n = isOdd && kind == 1 ? 1 + int(rng() % 11) : columns;
    const unsigned look = rng() % 100;
    std::string line = look < 3 ? "  " : "";
    for (int c = 0; c < n; c++) {
        if (c > 0)
            line += look % 13 == 0 ? "\t" : (look % 29 == 0 ? "   " : " ");
        if (isOdd && kind == 2 && c == n - 1)
            line += numbers[rng() % (sizeof numbers / sizeof numbers[0])];
        else
            line += std::to_string(int(rng() % 200000) - 100000) + "." +
                    std::to_string(rng() % 1000);
    }
    return line + end;
}

class ReadSplitTest : public ::testing::Test {};

// Random files, each read both ways, then grown and followed both ways.
TEST_F(ReadSplitTest, RandomFilesReadAsOnOneCore)
{
    long long farRows = 0;
    int split = 0;
    for (unsigned seed = 1; seed <= 150; seed++) {
        std::mt19937 rng(seed);
        const int columns = 1 + int(rng() % 10);
        const char *end = rng() % 4 == 0 ? "\r\n" : "\n";
        const int lines = 600 + int(rng() % 3000);
        static const unsigned oddness[] = {0, 0, 1, 3, 30};
        const unsigned odd = oddness[rng() % 5];
        std::string text;
        for (int i = 0; i < lines; i++)
            text += randomLine(rng, columns, end, odd);
        // Sometimes the last line has no newline yet.
        if (rng() % 3 == 0)
            text += "1 2";
        TempFile file(text);
        const std::string path = file.path();
        // Every row, or the format's first 100000.
        setOptions(seed % 2 ? READ_ALL : 0);
        ASSERT_EQ(readBoth(path), "") << "seed " << seed;
        farRows += pair().reader[0].farRows;
        split += pair().reader[0].farRows > 0;
        std::string more;
        for (int i = 0; i < 50; i++)
            more += randomLine(rng, columns, end, odd);
        write(path, more, true);
        ASSERT_EQ(followBoth(path), "") << "seed " << seed << ", followed";
    }
    // Most files had a plain stretch past the split to read apart.
    EXPECT_GT(split, 40);
    EXPECT_GT(farRows, 10000);
}

// A far part whose first lines are longer than the rest holds more rows
// than the room its first lines promise: it fills the room and stops, and
// the reader reads the rest itself.
TEST_F(ReadSplitTest, AFarPartOfShorterLinesFillsItsRoomAndTheReaderGoesOn)
{
    std::string near, far;
    while (near.size() < 2200000)
        near += "1 2\n";
    while (far.size() < 1200000)
        far += "1.000000000001 2.0000000000001\n";
    while (far.size() < 2800000)
        far += "3 4\n";
    TempFile file(near + far);
    setOptions(READ_ALL);
    ASSERT_EQ(readBoth(file.path()), "");
    EXPECT_GT(pair().reader[0].farRows, 0);
    EXPECT_LT(pair().reader[0].farRows, 200000);
}

// A near part of many more rows than its lines' length at the start and at
// the split promise outgrows its room: the far part is thrown away, and
// the short rows the reader then writes where it lay keep none of its
// cells.
TEST_F(ReadSplitTest, ANearPartThatOutgrowsItsRoomThrowsTheFarPartAway)
{
    std::string text;
    for (int r = 0; r < 2000; r++)
        text += "100.25 200.5 300.75\n";
    for (int r = 0; r < 30000; r++)
        text += "1\n";
    while (text.size() < 400000)
        text += "100.25 200.5 300.75\n";
    TempFile file(text);
    for (const int options : {READ_ALL, 0}) {
        setOptions(options);
        ASSERT_EQ(readBoth(file.path()), "") << options;
        EXPECT_EQ(pair().reader[0].farRows, 0);
        EXPECT_EQ(pair().store[0].column[1][2000], 0.0f);
    }
    setOptions(READ_ALL);
}

// Picked columns are read the options' way, which the far part knows
// nothing of: such a read is not split.
TEST_F(ReadSplitTest, PickedColumnsAreReadOnOneCore)
{
    std::string text;
    for (int r = 0; r < 40000; r++)
        text += std::to_string(r) + " " + std::to_string(r % 9) + "\n";
    TempFile file(text);
    // As many columns as the lines have items, the other way round.
    const READ_COLUMN_LIST turned = {2, {2, 1}};
    for (READER &r : pair().reader)
        r.columnList = turned;
    setOptions(READ_ALL);
    ASSERT_EQ(readBoth(file.path()), "");
    EXPECT_EQ(pair().reader[0].farRows, 0);
    EXPECT_EQ(pair().store[0].column[0][39999], float(39999 % 9));
    EXPECT_EQ(pair().store[0].column[1][39999], 39999.0f);
    for (READER &r : pair().reader)
        r.columnList = READ_COLUMN_LIST{};
}

// Without READ_ALL the store holds the format's 100000 rows: the far part
// fills what the near part leaves of them, and the reader reads on to the
// limit and tells that the file has more, as on one core.
TEST_F(ReadSplitTest, TheFirstRowsOfALongerFileFillTheStoreAsOnOneCore)
{
    for (const int rows : {DATA_MAX_ROWS - 10, DATA_MAX_ROWS, 150000}) {
        std::string text;
        for (int r = 0; r < rows; r++)
            text += std::to_string(r) + " " + std::to_string(r % 13) + ".5\n";
        TempFile file(text);
        setOptions(0);
        ASSERT_EQ(readBoth(file.path()), "") << rows;
        EXPECT_GT(pair().reader[0].farRows, 0) << rows;
        EXPECT_EQ(pair().store[0].numRows, std::min(rows, DATA_MAX_ROWS));
        EXPECT_EQ(pair().store[0].column[0][DATA_MAX_ROWS - 11], float(DATA_MAX_ROWS - 11));
    }
    setOptions(READ_ALL);
}

struct Middle {
    const char *name;
    std::string line; // the first line past the split
    bool readApart;   // the far part's rows are taken
};

void PrintTo(const Middle &c, std::ostream *out) { *out << c.name; }

class ReadSplitMiddle : public ::testing::TestWithParam<Middle> {};

// What stands first past the split decides whether the far part is taken:
// a line the reader reads as anything but a plain row stops it at once.
TEST_P(ReadSplitMiddle, TheFirstLinePastTheMiddle)
{
    std::string head, tail;
    for (int i = 0; head.size() < 40000; i++)
        head += std::to_string(i) + " " + std::to_string(i % 7) + ".25\n";
    // The split falls inside a line of many spaces, so `line` begins the
    // far part.
    const std::string pad = "1" + std::string(200, ' ') + "2\n";
    const size_t size = (head.size() + 100) * 100 / READ_SPLIT_NEAR;
    for (int i = 0; head.size() + pad.size() + GetParam().line.size() + tail.size() < size; i++)
        tail += std::to_string(i) + " -" + std::to_string(i % 5) + "e-3\n";
    const std::string text = head + pad + GetParam().line + tail;
    const size_t split = text.size() / 100 * READ_SPLIT_NEAR;
    ASSERT_GT(split, head.size());
    ASSERT_LT(split, head.size() + pad.size() - 1);
    TempFile file(text);
    setOptions(READ_ALL);
    ASSERT_EQ(readBoth(file.path()), "");
    EXPECT_EQ(pair().reader[0].farRows > 0, GetParam().readApart);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ReadSplitMiddle,
    ::testing::Values(Middle{"a plain row", "1 2\n", true},
                      Middle{"carriage return", "1 2\r\n", true},
                      Middle{"tabs and leading spaces", "  1\t\t2\n", true},
                      Middle{"blank line", "\n", false},
                      Middle{"three columns", "1 2 3\n", false},
                      Middle{"a word", "1 x\n", false},
                      Middle{"a space last", "1 2 \n", false},
                      Middle{"a NUL", std::string("1 2\0003\n", 7), false},
                      Middle{"a number the library reads", "1 0x10\n", false},
                      Middle{"a comment", "# 1 2\n", false}),
    [](const ::testing::TestParamInfo<Middle> &info) { return Case_test_name(info.param.name); });

} // namespace
