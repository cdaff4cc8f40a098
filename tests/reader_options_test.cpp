// The reading options through Open: names, comments, decimal commas,
// commas and semicolons as separators, values relative to a column's first
// one, and any mix of them, with the lines each row came from.
#include "dataset/reader/read_report.h"
#include "support/reading_fixture.h"
#include "support/token_corpus.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using OptionsTest = ReadingTest;

struct Cell {
    int column, row;
    float value;
};

const float INF = std::numeric_limits<float>::infinity();
const float NAN_ = std::numeric_limits<float>::quiet_NaN();

struct OptionCase {
    const char *name;
    int options;
    std::string content;
    int rows, columns;
    std::vector<Cell> cells;
    std::vector<std::string> names;   // Column_name 0.., "" for the rest
    std::vector<double> offsets;      // Column_offset 0.., 0 for the rest
    std::vector<int> lines;           // Row_lines, empty for NULL
};

// A later value less the first, as the difference of the doubles the file
// writes, stored as a float.
float after(double later, double first)
{
    return (float)(later - first);
}

const std::vector<OptionCase> &optionCases()
{
    static const std::string accents = [] {
        std::string s;
        for (int i = 0; i < 30; i++)
            s += "\xc3\xa9";
        return s;
    }();
    static const std::vector<OptionCase> cases = {
        // Names.
        {"names", READ_NAMES, "time temp pressure flow\n1 2 3 4\n5 6 7 8\n", 2, 4,
         {{0, 0, 1}, {3, 1, 8}}, {"time", "temp", "pressure", "flow"}, {}, {2, 3}},
        // Names and items that do not pair off one for one name nothing: a
        // date and a time split in two would shift every name after them.
        {"fewer names than columns", READ_NAMES, "a b\n1 2 3\n", 1, 3, {{2, 0, 3}}, {"", "", ""},
         {}, {2}},
        {"more names than columns", READ_NAMES, "a b c\n1 2\n", 1, 2, {{1, 0, 2}}, {"", "", ""},
         {}, {2}},
        {"a date and a time under one name", READ_NAMES | READ_CSV,
         "t,a,b\n2019-06-03 12:00:00,1,10\n", 1, 4, {{2, 0, 1}, {3, 0, 10}}, {"", "", "", ""},
         {}, {2}},
        {"names shown safely and cut on a character", READ_NAMES,
         "\x01x T" + accents + "\r\n1 2\n", 1, 2, {{1, 0, 2}},
         {"?x", "T" + accents.substr(0, 46)}, {}, {2}},
        {"quoted names in a comma file", READ_NAMES | READ_CSV, "\"time\",\"temp\"\r\n1,2\n", 1, 2,
         {{0, 0, 1}, {1, 0, 2}}, {"time", "temp"}, {}, {2}},
        {"byte order mark before the names", READ_NAMES | READ_CSV,
         "\xEF\xBB\xBFtime,temp\n1,2\n", 1, 2, {{0, 0, 1}, {1, 0, 2}}, {"time", "temp"}, {}, {2}},
        {"names of numbers are still names", READ_NAMES, "1 2\n3 4\n", 1, 2, {{0, 0, 3}},
         {"1", "2"}, {}, {2}},
        {"no names line, no rows", READ_NAMES, "\n1 2\n", 0, 0, {}, {}, {}, {}},
        // Comments.
        {"comments anywhere", READ_COMMENTS, "1 2\n% note\n3 4\n  // more\n5 6\n", 3, 2,
         {{0, 1, 3}, {0, 2, 5}, {1, 2, 6}}, {}, {}, {1, 3, 5}},
        {"blank lines before the first row", READ_COMMENTS, "\n \t\n# x y\n\n1 2\n", 1, 2,
         {{1, 0, 2}}, {}, {}, {5}},
        {"a blank line after the first row ends the data", READ_COMMENTS, "# c\n1 2\n\n3 4\n", 1,
         2, {{0, 0, 1}, {0, 1, 0}}, {}, {}, {2}},
        {"a # after the first item is no comment", READ_COMMENTS, "1 #2\n3 4\n", 2, 2,
         {{1, 0, 0}, {1, 1, 4}}, {}, {}, {}},
        {"one slash is no comment", READ_COMMENTS, "/x 1\n", 1, 2, {{0, 0, 0}, {1, 0, 1}}, {}, {},
         {}},
        {"names after comments and blank lines", READ_NAMES | READ_COMMENTS,
         "\n# logger 7\n\ntime v\n# s V\n1 2\n3 4\n", 2, 2, {{0, 0, 1}, {1, 1, 4}},
         {"time", "v"}, {}, {6, 7}},
        // Decimal commas.
        {"decimal commas", READ_DECIMAL_COMMA, "1,5 -2,25e1\n0,1 3\n", 2, 2,
         {{0, 0, 1.5f}, {1, 0, -22.5f}, {0, 1, 0.1f}, {1, 1, 3}}, {}, {}, {}},
        {"a point still reads", READ_DECIMAL_COMMA, "1.5 2,5\n", 1, 2, {{0, 0, 1.5f}, {1, 0, 2.5f}},
         {}, {}, {}},
        {"a second comma ends the number", READ_DECIMAL_COMMA, "1,5,3\n", 1, 1, {{0, 0, 1.5f}}, {},
         {}, {}},
        // Commas and semicolons.
        {"commas and semicolons separate", READ_CSV, "1,2;3\n4;5,6\n", 2, 3,
         {{2, 0, 3}, {0, 1, 4}, {2, 1, 6}}, {}, {}, {}},
        {"with spaces around them", READ_CSV, "1, 2 ;\t3\n", 1, 3, {{1, 0, 2}, {2, 0, 3}}, {}, {},
         {}},
        {"semicolons and decimal commas", READ_CSV | READ_DECIMAL_COMMA, "1,5;2,25\n3;4,75\n", 2,
         2, {{0, 0, 1.5f}, {1, 0, 2.25f}, {0, 1, 3}, {1, 1, 4.75f}}, {}, {}, {}},
        // An empty field is a missing value in its place, the items after
        // it where they belong; a separator at the end leaves one too.
        {"an empty field is a missing value in its place", READ_CSV, "1,,3\n4,5,\n", 2, 3,
         {{1, 0, NAN_}, {2, 0, 3}, {1, 1, 5}, {2, 1, NAN_}}, {}, {}, {}},
        {"a line of separators has no item", READ_CSV, "1,2\n,;,\n3,4\n", 1, 2, {{0, 1, 0}}, {},
         {}, {}},
        // Values relative to a column's first.
        {"Unix times", READ_RELATIVE, "1700000835.9 5\n1700000836.0 6\n1700000836.1 7\n", 3, 2,
         {{0, 0, 0},
          {0, 1, after(1700000836.0, 1700000835.9)},
          {0, 2, after(1700000836.1, 1700000835.9)},
          {1, 0, 0},
          {1, 2, 2}},
         {}, {1700000835.9, 5}, {}},
        {"a first item that is no number gives no offset", READ_RELATIVE, "x 10\n5 12\n", 2, 2,
         {{0, 0, 0}, {0, 1, 5}, {1, 0, 0}, {1, 1, 2}}, {}, {0, 10}, {}},
        {"what does not convert is 0, less the offset", READ_RELATIVE, "100 200\n101 abc\n102\n", 3,
         2, {{0, 2, 2}, {1, 1, -200}, {1, 2, -200}}, {}, {100, 200}, {}},
        {"a first item not finite gives no offset", READ_RELATIVE, "inf 1e300\n1 2\n", 2, 2,
         {{0, 0, INF}, {0, 1, 1}, {1, 0, 0}, {1, 1, -INF}}, {}, {0, 1e300}, {}},
        {"a first zero gives no offset", READ_RELATIVE, "0 -0\n1.1 2\n", 2, 2,
         {{0, 1, 1.1f}, {1, 0, -0.0f}, {1, 1, 2}}, {}, {0, 0}, {}},
        {"wider rows beyond the first row's columns", READ_RELATIVE, "10\n11 7\n", 2, 1,
         {{0, 1, 1}, {1, 1, 7}}, {}, {10, 0}, {}},
        // Blank lines as gaps: rows go on, and count rows only.
        {"blank lines are gaps", READ_GAPS, "\n1 2\n\n3 4\n \n\n5 6\n\n", 3, 2,
         {{0, 1, 3}, {1, 2, 6}}, {}, {}, {2, 4, 7}},
        // Dates and times as seconds, less the column's first.
        {"ISO date-times to the millisecond", READ_TIMES,
         "2026-12-18T10:00:00.250 1\n2026-12-18T10:00:01.500 2\n", 2, 2,
         {{0, 0, 0}, {0, 1, 1.25f}}, {}, {1797588000.25}, {}},
        {"a date and a time one space apart are one item", READ_TIMES,
         "2019-06-03 12:00:00 7\n2019-06-03 12:01:00 8\n", 2, 2, {{0, 1, 60}, {1, 1, 8}}, {},
         {1559563200}, {}},
        {"a day above 12 settles the dates before it", READ_TIMES, "3/4/2026 1\n13/4/2026 2\n",
         2, 2, {{0, 1, 10 * 86400}}, {}, {1775174400}, {}},
        {"a column of numbers stays numbers", READ_TIMES, "5 10:00\n10:00:30 10:00:30\n", 2, 2,
         {{0, 1, 10}, {1, 1, 30}}, {}, {0, 36000}, {}},
        // Words as labels: the columns after them move up.
        {"a word column is a label", READ_LABELS, "Paris 48.8 2.3\nLyon 45.7 4.8\n", 2, 2,
         {{0, 1, 45.7f}, {1, 1, 4.8f}}, {}, {}, {}},
        // Missing values.
        {"marks of missing values", READ_MISSING, "1 NA\n2 ?\n3 -\n4 -5\nN/A 5\nnan 6\n", 6, 2,
         {{1, 0, NAN_}, {1, 1, NAN_}, {1, 2, NAN_}, {1, 3, -5}, {0, 4, NAN_}, {0, 5, NAN_}}, {},
         {}, {}},
        {"empty fields of a tab-separated file", READ_MISSING, "1\t\t3\n\t5\t6\n", 2, 3,
         {{1, 0, NAN_}, {2, 0, 3}, {0, 1, NAN_}, {1, 1, 5}}, {}, {}, {}},
        {"a file lined up with spaces keeps its runs", READ_MISSING, "1 2\t3\n4\t\t5\n", 2, 3,
         {{1, 1, 5}, {2, 1, 0}}, {}, {}, {}},
        {"spaces and a tab a line are no tab-separated file", READ_MISSING, "1 2\t3\n4 5\t6\n", 2,
         3, {{1, 0, 2}, {2, 1, 6}}, {}, {}, {}},
        // Fields split at their separators only: a tab-separated file's,
        // and a CSV file's names and labels, spaces and all.
        {"a tab-separated file's fields hold spaces", READ_NAMES | READ_MISSING,
         "time (s)\tvalue\n1\t2\n\t3\n", 2, 2, {{0, 1, NAN_}, {1, 1, 3}}, {"time (s)", "value"},
         {}, {2, 3}},
        {"a tab-separated label holds spaces", READ_NAMES | READ_LABELS | READ_MISSING,
         "city name\tvalue\nNew York\t5\nParis\t\n", 2, 1, {{0, 0, 5}, {0, 1, NAN_}}, {"value"},
         {}, {2, 3}},
        {"a tab-separated date and time are one field", READ_NAMES | READ_TIMES | READ_MISSING,
         "time\tvalue\n2019-06-03 12:00:00\t5\n2019-06-03 12:01:00\t\n", 2, 2,
         {{0, 1, 60}, {1, 1, NAN_}}, {"time", "value"}, {1559563200}, {2, 3}},
        {"a CSV label holds spaces", READ_CSV | READ_LABELS, "New York,1,2\nParis,3,4\n", 2, 2,
         {{0, 0, 1}, {1, 0, 2}, {0, 1, 3}, {1, 1, 4}}, {}, {}, {}},
        {"without separators on its lines a CSV label ends at a space", READ_CSV | READ_LABELS,
         "Paris 48.8 2.3\nLyon 45.7 4.8\n", 2, 2, {{0, 1, 45.7f}, {1, 1, 4.8f}}, {}, {}, {}},
        {"quoted names in a CSV file hold separators", READ_NAMES | READ_CSV,
         "\"time (s)\",\"temp, C\",x\n1,2,3\n", 1, 3, {{2, 0, 3}}, {"time (s)", "temp, C", "x"}, {},
         {2}},
        {"a label in another script", READ_LABELS, "\xd0\x9c\xd0\xbe\xd1\x81\xd0\xba\xd0\xb2\xd0\xb0 1 2\n"
                                                   "Paris 3 4\n",
         2, 2, {{1, 0, 2}, {1, 1, 4}}, {}, {}, {}},
        {"a number with its unit is no label", READ_LABELS, "Paris 3.5V 1\nRome 4.5V 2\n", 2, 2,
         {{0, 1, 4.5f}, {1, 1, 2}}, {}, {}, {}},
        {"a column of dates after a missing first", READ_TIMES | READ_MISSING,
         "NA 1\n2020-01-01 2\n2020-01-03 3\n", 3, 2,
         {{0, 0, NAN_}, {0, 1, 0}, {0, 2, 2 * 86400}}, {}, {1577836800}, {}},
        {"a column of numbers after a missing first stays numbers", READ_TIMES | READ_MISSING,
         "NA 1\n5 2\n10:00 3\n", 3, 2, {{0, 0, NAN_}, {0, 1, 5}, {0, 2, 10}}, {}, {}, {}},
        // Everything at once.
        {"a European logger file", EVERY_LINE_OPTION,
         "# logger 7\ntime;temp\n1700000835,9;21,5\n1700000836,0;21,6\n", 2, 2,
         {{0, 0, 0}, {0, 1, after(1700000836.0, 1700000835.9)}, {1, 1, after(21.6, 21.5)}},
         {"time", "temp"}, {1700000835.9, 21.5}, {3, 4}},
        // None: the format as it stands.
        {"no option", 0, "# c\ntime;temp\n1,5;2\n", 3, 2, {{0, 0, 0}, {0, 1, 0}, {0, 2, 1}}, {}, {},
         {}},
    };
    return cases;
}

class ReaderOptions : public OptionsTest, public ::testing::WithParamInterface<size_t> {};

TEST_P(ReaderOptions, ReadCellsNamesOffsetsAndLines)
{
    const OptionCase &k = optionCases()[GetParam()];
    ASSERT_EQ(readWith(k.content, k.options), 1);
    EXPECT_EQ(data.numRows, k.rows);
    EXPECT_EQ(data.numColumns, k.columns);
    for (const Cell &c : k.cells)
        EXPECT_EQ(floatBits(cell(c.column, c.row)), floatBits(c.value))
            << "column " << c.column << " row " << c.row << ": " << cell(c.column, c.row);
    for (int c = 0; c < DATA_MAX_COLUMNS; c++) {
        EXPECT_EQ(std::string(Column_name(c)), c < (int)k.names.size() ? k.names[c] : "")
            << "name " << c;
        EXPECT_EQ(Column_offset(c), c < (int)k.offsets.size() ? k.offsets[c] : 0.0)
            << "offset " << c;
    }
    const int *lines = Row_lines();
    if (k.lines.empty()) {
        EXPECT_EQ(lines, nullptr);
    } else {
        ASSERT_NE(lines, nullptr);
        ASSERT_EQ((int)k.lines.size(), data.numRows);
        for (int r = 0; r < data.numRows; r++)
            EXPECT_EQ(lines[r], k.lines[r]) << "row " << r;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReaderOptions, ::testing::Range(size_t(0), optionCases().size()),
                         [](const ::testing::TestParamInfo<size_t> &info) {
                             return Case_test_name(optionCases()[info.param].name);
                         });

// "1,5" reads exactly as "1.5": the same float bits, whatever the digits.
TEST_F(OptionsTest, ADecimalCommaReadsAsThePointDoes)
{
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> digit(0, 9), length(1, 12);
    std::string withComma, withPoint;
    for (int r = 0; r < 2000; r++) {
        std::string whole, fraction;
        for (int i = length(rng); i > 0; i--)
            whole += char('0' + digit(rng));
        for (int i = length(rng); i > 0; i--)
            fraction += char('0' + digit(rng));
        const std::string e = r % 3 ? "" : "e-" + std::to_string(r % 40);
        withComma += whole + "," + fraction + e + "\n";
        withPoint += whole + "." + fraction + e + "\n";
    }
    TempFile comma(withComma), point(withPoint);
    ASSERT_EQ(Open(point.path()), 1);
    const std::vector<float> want(data.column[0], data.column[0] + data.numRows);
    Open_set_options(READ_DECIMAL_COMMA);
    ASSERT_EQ(Open(comma.path()), 1);
    ASSERT_EQ(data.numRows, 2000);
    for (int r = 0; r < data.numRows; r++)
        ASSERT_EQ(floatBits(cell(0, r)), floatBits(want[size_t(r)])) << "row " << r;
}

// A token longer than the reader's buffer reads its commas as points too.
TEST_F(OptionsTest, ADecimalCommaInALongToken)
{
    ASSERT_EQ(readWith("7 1," + std::string(3u << 20, '0') + "5 8\n", READ_DECIMAL_COMMA), 1);
    EXPECT_EQ(cell(0, 0), 7.0f);
    EXPECT_EQ(cell(1, 0), 1.0f); // 1.000...05 rounds to 1
    EXPECT_EQ(cell(2, 0), 8.0f);
    EXPECT_EQ(Read_report()->partNumber.count, 0);
}

// Its double is the one the whole token gives too: the tens of digits a
// double may need to round are kept when it is condensed.
TEST_F(OptionsTest, ALongTokenReadsRelativeToo)
{
    ASSERT_EQ(readWith("1700000835.9\n1700000836." + std::string(3u << 20, '0') + "1\n",
                       READ_RELATIVE | READ_DECIMAL_COMMA),
              1);
    ASSERT_EQ(data.numRows, 2);
    EXPECT_EQ(floatBits(cell(0, 1)), floatBits(after(1700000836.0, 1700000835.9)));
}

// The options hold for every later read, and each read starts afresh: no
// name, offset or line of an earlier file shows through.
TEST_F(OptionsTest, EachReadStartsAfreshAndAFailedOneKeepsTheLast)
{
    TempFile named("t v\n# c\n100 2\n101 3\n"), plain("5 6\n");
    Open_set_options(READ_NAMES | READ_COMMENTS | READ_RELATIVE);
    ASSERT_EQ(Open(named.path()), 1);
    ASSERT_EQ(Open("/nonexistent/gone.dat"), 0);
    EXPECT_EQ(std::string(Column_name(1)), "v");
    EXPECT_EQ(Column_offset(0), 100.0);
    ASSERT_NE(Row_lines(), nullptr);
    EXPECT_EQ(Row_lines()[1], 4);

    ASSERT_EQ(Open(plain.path()), 1); // its line 1 names the columns: no row
    EXPECT_EQ(data.numRows, 0);
    EXPECT_EQ(std::string(Column_name(0)), "5");
    EXPECT_EQ(Column_offset(0), 0.0);
    EXPECT_EQ(cell(0, 1), 0.0f);

    Open_set_options(0);
    ASSERT_EQ(Open(named.path()), 1);
    EXPECT_EQ(std::string(Column_name(0)), "");
    EXPECT_EQ(Row_lines(), nullptr);
    EXPECT_EQ(data.numRows, 4);
}

// Picked columns hold on every row, with no other option on as with one:
// the reader's plain way knows nothing of a list (it once took the first
// items from the third row on).
TEST_F(OptionsTest, PickedColumnsHoldOnEveryRow)
{
    const READ_COLUMN_LIST third = {1, {3}};
    Open_set_columns(&third);
    for (const int options : {0, READ_COMMENTS, READ_ALL}) {
        ASSERT_EQ(readWith("1 2 3\n4 5 6\n7 8 9\n10 11 12\n", options), 1);
        EXPECT_EQ(data.numColumns, 1) << options;
        for (int r = 0; r < 4; r++)
            EXPECT_EQ(cell(0, r), float(3 * r + 3)) << options << ", row " << r;
    }
    const READ_COLUMN_LIST none = {};
    Open_set_columns(&none);
}

// With every option on, the reader's stop rules and limits still hold, and
// lines are counted as the file has them.
TEST_F(OptionsTest, TheRowLimitCountsRowsNotLines)
{
    std::string text = "n\n";
    for (int r = 0; r < 100002; r++)
        text += (r % 2 ? "# c\n" : "") + std::to_string(r) + "\n";
    ASSERT_EQ(readWith(text, EVERY_LINE_OPTION), 1);
    EXPECT_EQ(data.numRows, 100000);
    EXPECT_EQ(Open_left_out(), OPEN_LEFT_ROWS);
    ASSERT_NE(Row_lines(), nullptr);
    EXPECT_EQ(Row_lines()[0], 2);
    EXPECT_EQ(Row_lines()[99999], 2 + 99999 + 50000); // and a comment before every odd row
    EXPECT_EQ(cell(0, 99999), 99999.0f);
}

} // namespace
