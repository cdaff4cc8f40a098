// What the read report finds that a reading option would mend, in the
// status line's sentence with the keystroke that mends it, and what it says
// of a read with options on: files as people have them.
#include "dataset/reader/read_report.h"
#include "support/reading_fixture.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Hints with `keys`, a key each option, and nothing else to offer.
REPORT_HINTS withKeys(int options, const char *const (&keys)[READ_OPTION_COUNT])
{
    // Zeroed first, so that each field not set below is null or 0 and not left over from the
    // stack.
    REPORT_HINTS hints = {};
    // The same mask that the read itself is given. The two must agree, or the hints would describe
    // other options than those the file was read with.
    hints.options = options;
    // The parameter is a reference to an array of exactly READ_OPTION_COUNT keys, so a key table
    // of another length does not compile. Entry i belongs to the option of bit i, which is what
    // optionOf() counts on. Only the pointers are stored, so the strings must outlive the hints;
    // both tables here hold literals.
    for (int i = 0; i < READ_OPTION_COUNT; i++)
        hints.hints[i] = keys[i];
    // The expected sentences quote this text word for word after their last semicolon, so a change
    // here must be made in them too.
    hints.more = "point here for more";
    return hints;
}

// One letter a keystroke, so that a sentence shows which option it offers.
const REPORT_HINTS letters(int options)
{
    // The position of a key decides its option, not its letter: swapping two entries would make
    // the report offer the wrong key for a finding. Keep the order the same as in braces(),
    // offers() and optionOf().
    static const char *const keys[] = {"N", "C", "D", "S", "R", "L", "G", "T", "X", "M", "E"};
    return withKeys(options, keys);
}

// Turns one read into the three things the tests compare: sentence, details and clean flag. The
// report is asked for after the read and without naming a file, so a test may call read() again
// and again, each call judged by its own read.
class FindingsTest : public ReadingTest {
protected:
    // Reads `content` with `options`; returns the sentence, and the
    // details and whether the read is clean through the pointers.
    std::string read(const std::string &content, int options, std::string *details = nullptr,
                     int *clean = nullptr, const REPORT_HINTS *given = nullptr)
    {
        // An EXPECT, because the ASSERT macros return without a value and cannot stand in a
        // function that returns a string. A failed read is therefore noted and the rest still
        // runs. The empty file too is expected to return 1.
        EXPECT_EQ(readWith(content, options), 1);
        // Hints passed in are used as they stand, and `options` is not written into them. A caller
        // that passes its own must build them for the same options, as the advice test does with
        // braces(options).
        const REPORT_HINTS hints = given ? *given : letters(options);
        // One buffer serves both texts in turn, the sentence first and then the details.
        char text[4096];
        Report_sentence(Read_report(), data.numRows, data.numColumns, &hints, text, sizeof text);
        // Copied out before the next call writes the details over the same buffer.
        const std::string sentence = text;
        Report_details(Read_report(), data.numRows, data.numColumns, &hints, text, sizeof text);
        if (details)
            *details = text;
        // Judged with the same hints as the two texts, and left alone when the caller passes no
        // pointer, so a caller must set its own starting value.
        if (clean)
            *clean = Report_is_clean(Read_report(), data.numRows, &hints);
        return sentence;
    }
};

// Text of `count` lines with one number each, the i-th being start + i * step. `format` must take
// exactly one double and end in a newline, since nothing else separates the rows. A step of 0
// gives the same value on every line.
std::string rows(const char *format, int count, double start, double step)
{
    std::string text;
    // Ample for the formats used here, of which the longest, \"%.15f\\n\", gives under 20
    // characters. A longer line would be cut by snprintf and lose its newline, which would join
    // two rows.
    char line[128];
    for (int i = 0; i < count; i++) {
        // Multiplied afresh for each row and not summed up, so rounding errors do not pile up: row
        // 999 of the Unix times is 1700000835.9 + 99.9 = 1700000935.8.
        std::snprintf(line, sizeof line, format, start + i * step);
        text += line;
    }
    return text;
}

// A logger's file: a header, Unix times to a tenth of a second, and three
// quantities of very different scale.
std::string loggerFile()
{
    // No comment mark before the names, so a read without READ_NAMES takes this line as a row: 601
    // rows instead of 600.
    std::string text = "time temp pressure flow\n";
    char line[128];
    for (int i = 0; i < 600; i++) {
        // The time runs from 1700000835.9 to 1700000895.8, a spread of only 59.9 s on a value of
        // 1.7e9. The other three cycle with periods 7, 13 and 5, for example 21.50 to 21.56 for
        // the temperature, so they stay small in spread without being constant.
        std::snprintf(line, sizeof line, "%.1f %.2f %.0f %.5f\n", 1700000835.9 + i * 0.1,
                      21.5 + 0.01 * (i % 7), 101325.0 + (i % 13), 0.002 + 0.00001 * (i % 5));
        text += line;
    }
    return text;
}

// One file, the options it is read with and what the report must then say. The order of the fields
// matters, since the table fills them by position.
struct FindingCase {
    // Also becomes the name of the test, so no two cases may share one.
    const char *name;
    std::string content;
    // A mask of READ_ options, 0 for a plain read.
    int options;
    // Compared as a whole, punctuation included. The options in brackets come in the order of
    // their keys, not in that of the case: READ_CSV | READ_DECIMAL_COMMA is told as \"decimal
    // commas, CSV\".
    std::string sentence;
    // Matched as substrings, so a case quotes only the facts it is about. An empty list leaves the
    // details unchecked.
    std::vector<std::string> details; // each must appear among the details
    // 1 when nothing is left to mend, which is not the same as nothing to tell: skipped comment
    // lines, gaps and an empty field are told in the details of reads that count as clean.
    int clean;
};

// Built on the first call and returned by reference ever after, so an index means the same case in
// the range, in the test's name and in its body.
const std::vector<FindingCase> &findingCases()
{
    static const std::string gnuplotTable =
        "\n# Curve 0 of 1, 3 points\n# x y type\n1 2 i\n2 4 i\n3 6 i\n\n";
    // Line numbers count lines of the file, not rows, and columns count from 1. The steps are
    // those of a float, with 24 significant bits: 123456789 lies between 2^26 and 2^27, where
    // neighbours are 2^(26-23) = 8 apart. The last time of the coarse-times case is 86399.003 s
    // after the first, between 2^16 and 2^17, which gives 2^(16-23) = 0.0078125 s. Widths follow
    // the widest row: \"# t v\" has three items, so the two-item rows below it are told as 3
    // columns.
    static const std::vector<FindingCase> cases = {
        // Line 1 names the columns.
        {"a header line", "time temp pressure flow\n1 2 3 4\n5 6 7 8\n", 0,
         "3 rows x 4 columns, but line 1 looks like column names: N reads it as names",
         {"Line 1 looks like column names", "N reads it as names."}, 0},
        {"a header line read as names", "time temp pressure flow\n1 2 3 4\n5 6 7 8\n", READ_NAMES,
         "2 rows x 4 columns (read with names)", {"Read with names.", "Line 1 names the columns."},
         1},
        {"a date and a time under one name",
         "t,a,b\n2019-06-03 12:00:00,1,10\n2019-06-03 12:00:01,2,11\n", READ_NAMES | READ_CSV,
         "2 rows x 4 columns (read with names, CSV), but line 1 has 3 names for 4 columns, so the "
         "curves are not named; point here for more",
         {"Line 1 names the columns. But it has 3 names and the rows have 4 items: column 4 has no "
          "name. Which name goes with which column cannot be told (a date and a time, say, are "
          "two items), so the curves are not named after it."},
         0},
        {"more names than items", "a b c d e\n1 2 3\n", READ_NAMES,
         "1 row x 3 columns (read with names), but line 1 has 5 names for 3 columns, so the curves "
         "are not named",
         {"But it has 5 names and the rows have 3 items: names 4 and 5 have no column, the first "
          "\"d\"."},
         0},
        {"one name too many", "a b c\n1 2\n", READ_NAMES,
         "1 row x 2 columns (read with names), but line 1 has 3 names for 2 columns, so the curves "
         "are not named",
         {"name 3 has no column, the first \"c\"."}, 0},
        {"names asked of a line of numbers", "1 2\n3 4\n", READ_NAMES,
         "1 row x 2 columns (read with names), but line 1, read as names, holds only numbers: N "
         "reads it as a row",
         {"It holds only numbers, so it may be a row: N reads it as one."}, 0},
        {"a header with a comment is a comment", "# t v\n1 2\n3 4\n", 0,
         "3 rows x 3 columns, but 1 comment line was read as a row, the first line 1: C skips them; "
         "point here for more",
         {"1 row has a first item beginning with #, % or // (the first: line 1)"}, 0},
        // Comments.
        {"comment lines", "# run 7\n% t v\n0 1.5\n// end\n", 0,
         "4 rows x 3 columns, but 3 comment lines were read as rows, the first line 1: C skips "
         "them; point here for more",
         {"C skips them."}, 0},
        {"comment lines skipped", "# run 7\n% t v\n0 1.5\n// end\n", READ_COMMENTS,
         "1 row x 2 columns (read with comments)",
         {"3 comment lines were left out (the first: line 1).", "Read to the end of the file: 1 row."},
         1},
        {"a table that starts with a blank line", gnuplotTable, 0,
         "0 rows x 0 columns, but reading stopped at the blank line 1 and the file goes on after "
         "it: C skips such lines before the first row",
         {"C skips lines with no item before the first row."}, 0},
        {"that table with comments skipped", gnuplotTable, READ_COMMENTS,
         "3 rows x 3 columns (read with comments), but column 3 holds words, read as 0, the first "
         "\"i\" on line 4: X reads them as labels",
         {"1 line with no item before the first row was left out.",
          "2 comment lines were left out (the first: line 2)."},
         0},
        // Separators.
        {"semicolons", "1;2;3\n4;5;6\n", 0,
         "2 rows x 1 column, but the items seem to be separated by commas or semicolons: \"1;2;3\" "
         "was read as 1; S separates items there",
         {"2 items hold numbers joined by commas or semicolons, read only up to the first; the "
          "first is line 1, column 1: \"1;2;3\".",
          "S separates items at commas and semicolons."},
         0},
        {"commas after points", "1.5,2.5\n3.5,4.5\n", 0,
         "2 rows x 1 column, but the items seem to be separated by commas or semicolons: "
         "\"1.5,2.5\" was read as 1.5; S separates items there",
         {}, 0},
        {"more than one comma", "1,2,3\n", 0,
         "1 row x 1 column, but the items seem to be separated by commas or semicolons: \"1,2,3\" "
         "was read as 1; S separates items there",
         {}, 0},
        {"separated and read so", "1;2;3\n4;5;6\n", READ_CSV, "2 rows x 3 columns (read with CSV)",
         {}, 1},
        {"a European file", "1,5;2,3\n4,5;6,7\n", 0,
         "2 rows x 1 column, but the items seem to be separated by semicolons, with decimal "
         "commas: \"1,5;2,3\" was read as 1; S and D read them",
         {"S and D read them as items."}, 0},
        {"a European file with decimal commas read", "1,5;2,3\n4,5;6,7\n", READ_DECIMAL_COMMA,
         "2 rows x 1 column (read with decimal commas), but the items seem to be separated by "
         "commas or semicolons: \"1,5;2,3\" was read as 1.5; S separates items there",
         {}, 0},
        {"a European file split at its commas too", "1,5;2,3\n4,5;6,7\n", READ_CSV,
         "2 rows x 4 columns (read with CSV), but 2 rows were split at semicolons and at commas "
         "between digits, which seem to be decimal commas: D reads them so",
         {"2 rows have semicolons and commas between digits (the first: line 1); the commas seem "
          "to be decimal commas, but split numbers here. D reads them as decimal commas."},
         0},
        {"commas and semicolons apart", "1,2\n3;4\n", READ_CSV, "2 rows x 2 columns (read with CSV)",
         {}, 1},
        // A comma is a decimal comma only between two digits.
        {"a comma after a space among semicolons", "1;2 ,5\n3;4 ,6\n", READ_CSV,
         "2 rows x 3 columns (read with CSV)", {}, 1},
        {"a comma before a space among semicolons", "1;2, 5\n3;4, 6\n", READ_CSV,
         "2 rows x 3 columns (read with CSV)", {}, 1},
        {"a European file read so", "1,5;2,3\n4,5;6,7\n", READ_CSV | READ_DECIMAL_COMMA,
         "2 rows x 2 columns (read with decimal commas, CSV)", {}, 1},
        // An empty field is a missing value in its place: the items after
        // it keep their columns.
        {"an empty field", "1,,3\n4,5,6\n", READ_CSV, "2 rows x 3 columns (read with CSV)",
         {"1 value is missing (empty fields, or marks such as NA), drawn as gaps; the first is "
          "line 1, column 2."},
         1},
        // Decimal commas.
        {"decimal commas", "0,5 1,25\n1,5 2,75\n", 0,
         "2 rows x 2 columns, but the file seems to use decimal commas: \"0,5\" was read as 0; D "
         "reads them",
         {"numbers here take a decimal point, and D reads decimal commas."}, 0},
        {"decimal commas read", "0,5 1,25\n1,5 2,75\n", READ_DECIMAL_COMMA,
         "2 rows x 2 columns (read with decimal commas)", {}, 1},
        // Rounding.
        {"Unix times", rows("%.1f\n", 1000, 1700000835.9, 0.1), 0,
         "1000 rows x 1 column, but column 1 is rounded to steps of 128 (the file has 0.1): R keeps the file's steps",
         {"Column 1 is stored in steps of 128 near 1.7e+09, far coarser than the steps of 0.1 its "
          "first row was written in. R reads each column relative to its first value"},
         0},
        {"Unix times read relative", rows("%.1f\n", 1000, 1700000835.9, 0.1), READ_RELATIVE,
         "1000 rows x 1 column (read with relative)", {}, 1},
        {"a sample counter", rows("%.0f\n", 100, 123456789, 1), 0,
         "100 rows x 1 column, but column 1 is rounded to steps of 8 (the file has 1): R keeps the file's steps",
         {}, 0},
        {"a single row of a large value", "1700000835.9 2\n", 0,
         "1 row x 2 columns, but column 1 is rounded to steps of 128 (the file has 0.1): R keeps the file's steps",
         {}, 0},
        {"fifteen digits of a wide spread", rows("%.15f\n", 200, -1.0, 0.01), 0,
         "200 rows x 1 column", {}, 1},
        {"a column of one value", rows("%.1f\n", 10, 3.5, 0), 0, "10 rows x 1 column", {}, 1},
        // Gaps, dates and times, words, marks of missing values.
        {"a blank line with rows after it", "1 2\n3 4\n\n5 6\n", 0,
         "2 rows x 2 columns, but reading stopped at the blank line 3 and the file goes on after "
         "it: G reads on past such lines, as gaps",
         {"G reads on past lines with no item, as gaps in the curves."}, 0},
        {"blank lines read as gaps", "1 2\n3 4\n\n5 6\n\n\n7 8\n", READ_GAPS,
         "4 rows x 2 columns in 2 data sets with 1 gap (read with gaps)",
         {"3 lines with no item between rows were left out, and the curves break there: 1 gap, "
          "where one such line stood, and 2 data sets, each begun after two or more but the "
          "first."},
         1},
        {"dates read as numbers", "d v\n2026-12-18 1\n2026-12-19 2\n", READ_NAMES,
         "2 rows x 2 columns (read with names), but 2 items are dates or times, read as numbers, "
         "the first \"2026-12-18\" as 2026 on line 2: T reads them as times",
         {"2 items are dates or times, read as numbers; the first is line 2, column 1: "
          "\"2026-12-18\", read as 2026. T reads them as times, in seconds."},
         0},
        {"dates whose order nothing settles", "d v\n3/4/2026 1\n5/4/2026 2\n",
         READ_NAMES | READ_TIMES,
         "2 rows x 2 columns (read with names, times), but dates such as \"3/4/2026\" were read "
         "as month/day: nothing in the file says which",
         {"Dates such as \"3/4/2026\" (line 2, column 1) are read as month/day: nothing in the "
          "column says which, as a first field above 12 would."},
         0},
        {"dates a day above 12 settles", "d v\n3/4/2026 1\n13/4/2026 2\n", READ_NAMES | READ_TIMES,
         "2 rows x 2 columns (read with names, times)",
         {"The dates of column 1 are read as day/month, as \"13/4/2026\" on line 3 shows."}, 1},
        {"a column of words", "city lat\nParis 48.8\nLyon 45.7\n", READ_NAMES,
         "2 rows x 2 columns (read with names), but column 1 holds words, read as 0, the first "
         "\"Paris\" on line 2: X reads them as labels",
         {"Column 1 holds words in every row, read as 0; the first is line 2: \"Paris\"."}, 0},
        {"words read as labels", "city lat\nParis 48.8\nLyon 45.7\n", READ_NAMES | READ_LABELS,
         "2 rows x 1 column, labels in \"city\" (read with names, labels)",
         {"1 item of the first row is a word, so it is a label"}, 1},
        {"marks of missing values read as 0", "t v\n1 NA\n2 3\n", READ_NAMES,
         "2 rows x 2 columns (read with names), but 1 item is a mark of missing values, read as 0, "
         "the first \"NA\" on line 2: M reads them as gaps",
         {"1 item is a mark of missing values (NA, N/A, -, ?), read as 0. M reads them as gaps."},
         0},
        {"fields split by commas over a column of words", "city,lat\nParis,48.8\nLyon,45.7\n", 0,
         "3 rows x 1 column, but the items seem to be separated by commas, as in line "
         "\"city,lat\": S separates items there",
         {"The first lines seem to be fields separated by commas, as \"city,lat\" is. S separates "
          "items at commas and semicolons."},
         0},
        {"empty fields of a tab-separated file", "1\t\t3\n4\t5\t6\n", 0,
         "2 rows x 2 columns, but the file is tab-separated and line 1 has an empty field, which "
         "reads as no item: M reads such fields as missing values",
         {"M reads empty fields as missing values."}, 0},
        {"times kept coarser than written",
         "2026-12-18T00:00:00.000 1\n2026-12-18T23:59:59.003 2\n", READ_TIMES,
         "2 rows x 2 columns (read with times), but column 1's times are kept to steps of "
         "0.0078125 s (the file has 0.001 s)",
         {"Column 1's times run so far from its first that its cells keep them to steps of "
          "0.0078125 s, coarser than the 0.001 s the file wrote"},
         0},
        // The file as a whole.
        {"an empty file", "", READ_NAMES, "The file is empty (read with names)",
         {"The file is empty."}, 0},
        {"only blank lines", "\n \n", 0, "0 rows x 0 columns, but no line of the file is a row of numbers",
         {"No item follows it in the file."}, 0},
        {"every option on a clean file", "t\n1\n2\n", EVERY_LINE_OPTION,
         "2 rows x 1 column (read with names, comments, decimal commas, CSV, relative, gaps, "
         "times, labels, missing values)",
         {"Read with names, comments, decimal commas, CSV, relative, gaps, times, labels, missing "
          "values."},
         1},
        {"a clean file", "1 2\n3 4\n", 0, "2 rows x 2 columns", {}, 1},
    };
    return cases;
}

// The parameter is an index into findingCases(), not the case itself.
class ReadFindings : public FindingsTest, public ::testing::WithParamInterface<size_t> {};

// Reads the file once and checks sentence, details and clean flag apart. All are EXPECTs, so one
// run shows every difference of a case.
TEST_P(ReadFindings, TellWhatWouldMendTheRead)
{
    const FindingCase &k = findingCases()[GetParam()];
    std::string details;
    // Neither 0 nor 1, so a flag that was never written cannot pass for an answer.
    int clean = -1;
    // Must come before the checks below, because this call fills `details` and `clean`.
    EXPECT_EQ(read(k.content, k.options, &details, &clean), k.sentence);
    for (const std::string &fact : k.details)
        EXPECT_NE(details.find(fact), std::string::npos) << "missing: " << fact << "\nin:\n"
                                                         << details;
    // Prints the details on failure, as they show which finding made the read count as clean or
    // not.
    EXPECT_EQ(clean, k.clean) << details;
}

// The range leaves out its end, so the last index is size() - 1 and a case added to the table is
// run without a change here. size_t(0) gives both ends one type, which Range needs to deduce its
// parameter.
INSTANTIATE_TEST_SUITE_P(Files, ReadFindings, ::testing::Range(size_t(0), findingCases().size()),
                         [](const ::testing::TestParamInfo<size_t> &info) {
                             // GoogleTest takes only letters, digits and underscores in such a
                             // name, and the case names have spaces and hyphens, so they go
                             // through Case_test_name.
                             return Case_test_name(findingCases()[info.param].name);
                         });

// The logger's file mended one offered keystroke at a time: the header
// first, then the rounding it hid (its zeros widened column 1's spread).
TEST_F(FindingsTest, TheLoggerFileIsMendedByTheKeystrokesOffered)
{
    // Kept the same for all three reads, so that only the options differ between them.
    const std::string file = loggerFile();
    // 600 rows and the header, which is counted as a row here.
    EXPECT_EQ(read(file, 0),
              "601 rows x 4 columns, but line 1 looks like column names: N reads it as names");
    // 1700000835.9 lies between 2^30 and 2^31, where floats are 2^(30-23) = 128 apart. All 600
    // times, up to 1700000895.8, are nearest to 1700000896, so the column would be a single value.
    EXPECT_EQ(read(file, READ_NAMES),
              "600 rows x 4 columns (read with names), but column 1 is rounded to steps of 128 (the file has 0.1): R keeps the file's steps");
    int clean = 0;
    // The options add up from round to round: R is taken with N still on, as the header would
    // otherwise be a row again.
    EXPECT_EQ(read(file, READ_NAMES | READ_RELATIVE, nullptr, &clean),
              "600 rows x 4 columns (read with names, relative)");
    EXPECT_EQ(clean, 1);
    // Indices count from 0 here, while the sentences count columns from 1: this is the third name
    // of the header.
    EXPECT_EQ(std::string(Column_name(2)), "pressure");
    // Compared exactly, since the offset is the first value of the column as a double and the
    // file's text 1700000835.9 parses to the same double as this literal.
    EXPECT_EQ(Column_offset(0), 1700000835.9);
    // The tenths survive: 0.1 s steps, to float precision of 0.1.
    EXPECT_NEAR(cell(0, 1), 0.1, 1e-6);
    // Row 599 is 599 * 0.1 = 59.9 s after the first. The tolerance is wider than for row 1 because
    // floats near 59.9 are about 4e-6 apart, so half a step alone may exceed 1e-6.
    EXPECT_NEAR(cell(0, 599), 59.9, 1e-5);
}

// Without a way to turn an option on, a finding is told without an offer.
TEST_F(FindingsTest, NoHintTellsTheFindingAlone)
{
    // Only the first five keys are written out and the language sets the remaining ones to null.
    // The options these two files call for, N, S and D, thus have no key.
    const REPORT_HINTS none = {0, {nullptr, "", nullptr, nullptr, nullptr}, nullptr, nullptr,
                               nullptr, nullptr, 0, 0, 0};
    // The same finding as with a key, but it ends before the colon that would bring in the offer.
    EXPECT_EQ(read("time v\n1 2\n", 0, nullptr, nullptr, &none),
              "2 rows x 2 columns, but line 1 looks like column names");
    // Two options would be needed here, S and D, and neither has a key, so the whole offer goes.
    EXPECT_EQ(read("1,5;2,3\n", 0, nullptr, nullptr, &none),
              "1 row x 1 column, but the items seem to be separated by semicolons, with decimal "
              "commas: \"1,5;2,3\" was read as 1");
    // The third entry is the place of D, and S beside it stays null.
    const REPORT_HINTS commaOnly = {0, {nullptr, nullptr, "D", nullptr, nullptr}, nullptr, nullptr,
                                    nullptr, nullptr, 0, 0, 0};
    // With one key of the two the offer names that one alone, and its verb turns singular: \"D
    // reads them\", where both keys give \"S and D read them\".
    EXPECT_EQ(read("1,5;2,3\n", 0, nullptr, nullptr, &commaOnly),
              "1 row x 1 column, but the items seem to be separated by semicolons, with decimal "
              "commas: \"1,5;2,3\" was read as 1; D reads them");
}

// The first thing named, then "point here for more" only for things that
// are not the same thing told again.
TEST_F(FindingsTest, MoreIsOnlyWhatTheSentenceDidNotTell)
{
    // The header's words are its items that are not numbers.
    EXPECT_EQ(read("a b\n1 2\nx 3\n", 0),
              "3 rows x 2 columns, but line 1 looks like column names: N reads it as names; point "
              "here for more");
    // A comment's words too, and a decimal comma in it.
    EXPECT_EQ(read("# made 1,5 h ago\n1 2 3 4 5\n", 0),
              "2 rows x 5 columns, but 1 comment line was read as a row, the first line 1: C skips "
              "them");
}

// ---- Taking the advice, round after round ----

// A keystroke a reading option, in braces, so that the offers can be read
// back out of the sentence.
const REPORT_HINTS braces(int options)
{
    // Same order as in letters(). Each key is one letter between braces, a form offers() relies on
    // when it takes the character after the brace.
    static const char *const keys[] = {"{N}", "{C}", "{D}", "{S}", "{R}",
                                       "{L}", "{G}", "{T}", "{X}", "{M}", "{E}"};
    return withKeys(options, keys);
}

// The letters of the options `sentence` offers, in order; a '-' before
// one the sentence offers to turn off again.
std::string offers(const std::string &sentence)
{
    static const std::string letters = "NCDSRLGTXM";
    std::string out;
    // Each '{' starts an offer, so \"{S} and {D} read them\" gives \"SD\". The sentence may quote
    // items of the file, so the content of an advice case must have no brace of its own.
    for (size_t at = sentence.find('{'); at != std::string::npos; at = sentence.find('{', at + 1)) {
        // at + 2 is the closing brace, and 16 is the length of the text compared. \"{N} reads it
        // as a row\" matches and gives \"-N\", while \"{N} reads it as names\" differs after \"as
        // \" and gives \"N\".
        if (sentence.compare(at + 2, 16, "} reads it as a ") == 0)
            out += '-';
        out += sentence[at + 1];
    }
    return out;
}

// The mask of one option, from the place of its letter among the keys: 'S' is at index 3, so 1 <<
// 3 = 8.
int optionOf(char letter)
{
    // In the order of the key tables. The letter must be one of these, since find() gives npos for
    // another and that is no valid shift; a '-' from offers() must not get here.
    static const std::string letters = "NCDSRLGTXM";
    return 1 << letters.find(letter);
}

// A file and the offers it should lead through. The first round is a plain read, and each later
// one has the options of all rounds before it.
struct AdviceCase {
    const char *name;
    std::string content;
    // \"SD\" is one round with two offers, taken together. An empty round means that the sentence
    // offers no key, which need not mean a clean read: names that outnumber the columns are a
    // finding without an offer.
    std::vector<std::string> rounds; // what each round offers; "" ends it
};

// Files whose advice went missing or turned round: each taken one offer
// at a time, every finding judged after the options already on, until the
// read has nothing left to mend.
const std::vector<AdviceCase> &adviceCases()
{
    // The byte order mark is a literal of its own because a hex escape runs on over hex digits:
    // \"\\xBF1\" would take the 1 of the first row into the escape. In the slash dates, 27 is
    // above 12 and settles month/day, so no doubt about their order is left after T.
    static const std::vector<AdviceCase> cases = {
        {"a header after comment lines", "# logger 7\n# started at noon\ntime temp\n1 20.5\n2 20.7\n",
         {"C", "N", ""}},
        {"a comment and a blank line before the header", "# c\n\ntime temp\n1 2\n3 4\n",
         {"C", "N", ""}},
        {"words, then rows of comma-separated numbers", "time,x,y\n1,2,3\n4,5,6\n", {"S", "N", ""}},
        {"two comma-separated integers under a header", "a,b\n1,2\n3,4\n", {"S", "N", ""}},
        {"quoted names over two integers", "\"x\",\"y\"\n1,2\n3,4\n", {"S", "N", ""}},
        {"a header and comments before comma-separated integers", "# c\nx,y\n1,2\n3,4\n",
         {"S", "C", "N", ""}},
        {"items separated by a comma and a space", "time, x, y\n1, 2, 3\n4, 5, 6\n",
         {"S", "N", ""}},
        {"items separated by a semicolon and a space", "t; v\n1.5; 2\n2.5; 3\n", {"S", "N", ""}},
        {"semicolons and decimal commas under a header", "a;b\n1,5;2,5\n3,5;4,5\n",
         {"SD", "N", ""}},
        {"a byte order mark before numbers", "\xEF\xBB\xBF" "1 2\n3 4\n", {""}},
        {"a byte order mark before a comma-separated header",
         "\xEF\xBB\xBF" "t,v\n1,2\n3,4\n", {"S", "N", ""}},
        {"decimal commas under a header", "t v\n0,5 1,25\n1,5 2,75\n", {"D", "N", ""}},
        {"a header wider than its rows", "time temp extra\n1 2\n3 4\n", {"N", ""}},
        // Taken one at a time, the later options lead on from the earlier.
        {"a logger's CSV of ISO date-times",
         "time,temp\n2026-12-18T10:00:00,21.5\n2026-12-18T10:00:01,21.6\n", {"S", "N", "T", ""}},
        {"slash dates under a header", "d v\n2/27/2003 1\n3/1/2003 2\n", {"N", "T", ""}},
        {"a CSV of words and numbers", "city,lat\nParis,48.8\nLyon,45.7\n", {"S", "N", "X", ""}},
        {"blocks split by blank lines", "1 2\n3 4\n\n5 6\n", {"G", ""}},
        {"marks of missing values under a header", "t v\n1 NA\n2 3\n", {"N", "M", ""}},
    };
    return cases;
}

// A class apart from ReadFindings, because an instantiation runs every TEST_P of its class:
// sharing one would run each test over the indices of the other's table.
class Advice : public FindingsTest, public ::testing::WithParamInterface<size_t> {};

// Feeds the report's offers back into the next read. An offer to turn an option off again shows as
// a '-', which no round expects, so advice that goes back on itself fails.
TEST_P(Advice, TakenOneOfferAtATimeItNeverTurnsRound)
{
    const AdviceCase &k = adviceCases()[GetParam()];
    // Bits are only ever added, as a reader would who follows each offer and undoes none.
    int options = 0;
    for (size_t round = 0; round < k.rounds.size(); round++) {
        // Built anew in each round, because the hints carry the options now on.
        const REPORT_HINTS hints = braces(options);
        const std::string sentence = read(k.content, options, nullptr, nullptr, &hints);
        // An ASSERT, as the later rounds build on this one and would only repeat its failure.
        ASSERT_EQ(offers(sentence), k.rounds[round]) << "round " << round + 1 << ": " << sentence;
        // Takes the expected letters, which the check above has just shown to be the offered ones.
        // The empty last round adds nothing.
        for (char letter : k.rounds[round])
            options |= optionOf(letter);
    }
}

// Takes its end from the table, so a new advice case needs no change here.
INSTANTIATE_TEST_SUITE_P(Files, Advice, ::testing::Range(size_t(0), adviceCases().size()),
                         [](const ::testing::TestParamInfo<size_t> &info) {
                             return Case_test_name(adviceCases()[info.param].name);
                         });

} // namespace
