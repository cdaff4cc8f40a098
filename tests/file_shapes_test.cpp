// Files as people have them, one of each shape: blocks split by blank
// lines, dates and times, words, missing values, wide tables.  Each is read
// through the command line as it stands, with what the status line offers
// turned on in one step (--auto), and with its rows written out (--print),
// so that the same text is expected on every platform.
#include "support/command_run.h"
#include "support/reading_fixture.h"

#include "dataset/column_list.h"
#include "dataset/reader/time_token.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

struct ShapeCase {
    const char *name;
    std::string content;
    std::string offered; // --check's sentence as the file is: the one keystroke it offers
    std::string read;    // --auto --check's: what that keystroke reads
    std::string printed; // --auto --print
};

std::string wideTable()
{
    std::string text;
    for (int row = -1; row < 3; row++)
        for (int c = 1; c <= 24; c++)
            text += (row < 0 ? "c" + std::to_string(c) : std::to_string(row * 100 + c)) +
                    (c < 24 ? " " : "\n");
    return text;
}

const std::vector<ShapeCase> &shapeCases()
{
    static const std::vector<ShapeCase> cases = {
        {"a coastline in blocks", "# coastline\n-5.0 50.0\n-4.9 50.1\n-4.8 50.0\n\n1.0 51.0\n1.1 51.1\n"
                                  "\n2.0 52.0\n2.1 52.1\n2.2 52.0\n",
         "4 rows x 2 columns, but reading stopped at the blank line 5 and the file goes on after "
         "it: --auto reads it with comments and gaps; more below",
         "8 rows x 2 columns with 2 gaps (read with comments, gaps; turned on as suggested: "
         "comments and gaps)",
         "-5\t50\n-4.9\t50.1\n-4.8\t50\n\n1\t51\n1.1\t51.1\n\n2\t52\n2.1\t52.1\n2.2\t52\n"},
        {"a surface in blocks and two data sets", "0 0 1\n0 1 2\n\n1 0 3\n1 1 4\n\n\n0 0 5\n0 1 6\n",
         "2 rows x 3 columns, but reading stopped at the blank line 3 and the file goes on after "
         "it: --gaps reads on past such lines, as gaps",
         "6 rows x 3 columns in 2 data sets with 1 gap (read with gaps; turned on as suggested: "
         "gaps)",
         "0\t0\t1\n0\t1\t2\n\n1\t0\t3\n1\t1\t4\n\n\n0\t0\t5\n0\t1\t6\n"},
        {"a logger's CSV with ISO date-times and a header",
         "time,temp,pressure\n2026-12-18T10:00:00.250,21.5,1013.2\n"
         "2026-12-18T10:00:00.500,21.6,1013.1\n2026-12-18T10:00:00.750,21.7,1013\n",
         "4 rows x 1 column, but the items seem to be separated by commas or semicolons: "
         "\"2026-12-18T10:00:00.250,...\" was read as 2026; --auto reads it with names, CSV and "
         "times; more below",
         "3 rows x 3 columns (read with names, CSV, times; turned on as suggested: names, CSV "
         "and times)",
         "2026-12-18T10:00:00.250\t21.5\t1013.2\n2026-12-18T10:00:00.500\t21.6\t1013.1\n"
         "2026-12-18T10:00:00.750\t21.7\t1013\n"},
        {"a date and a time joined by a space", "2019-06-03 12:00:00 1\n2019-06-03 12:00:01 2\n",
         "2 rows x 3 columns, but 4 items are dates or times, read as numbers, the first "
         "\"2019-06-03\" as 2019 on line 1: --times reads them as times",
         "2 rows x 2 columns (read with times; turned on as suggested: times)",
         "2019-06-03T12:00:00\t1\n2019-06-03T12:00:01\t2\n"},
        {"US dates", "date value\n2/27/2003 5\n3/1/2003 6\n",
         "3 rows x 2 columns, but line 1 looks like column names: --auto reads it with names and "
         "times; more below",
         "2 rows x 2 columns (read with names, times; turned on as suggested: names and times)",
         "2003-02-27\t5\n2003-03-01\t6\n"},
        {"European dates and decimal commas", "Datum;Wert\n18.12.2026;21,5\n19.12.2026;22,0\n",
         "3 rows x 1 column, but the items seem to be separated by semicolons, as in line "
         "\"Datum;Wert\": --auto reads it with names, decimal commas, CSV and times; more below",
         "2 rows x 2 columns (read with names, decimal commas, CSV, times; turned on as "
         "suggested: names, decimal commas, CSV and times)",
         "2026-12-18\t21.5\n2026-12-19\t22\n"},
        {"times of day only", "time v\n10:00 1\n10:15 2\n10:30:30.5 3\n",
         "4 rows x 2 columns, but line 1 looks like column names: --auto reads it with names and "
         "times; more below",
         "3 rows x 2 columns (read with names, times; turned on as suggested: names and times)",
         "10:00:00.0\t1\n10:15:00.0\t2\n10:30:30.5\t3\n"},
        {"a CSV with quoted names and empty fields",
         "\"station\",\"temp\",\"rain\"\n\"Zurich, Fluntern\",12.5,\n\"Bern\",,0.4\n",
         "3 rows x 1 column, but the items seem to be separated by commas, as in line "
         "\"\"station\",\"temp\",\"rain\"\": --auto reads it with names, CSV and labels; more "
         "below",
         "2 rows x 2 columns, labels in \"station\" (read with names, CSV, labels; turned on as "
         "suggested: names, CSV and labels)",
         "12.5\tnan\nnan\t0.4\n"},
        {"marks of missing values", "t v\n1 NA\n2 -\n3 5\n",
         "4 rows x 2 columns, but line 1 looks like column names: --auto reads it with names and "
         "missing values; more below",
         "3 rows x 2 columns (read with names, missing values; turned on as suggested: names and "
         "missing values)",
         "1\tnan\n2\tnan\n3\t5\n"},
        {"a wide table of 24 named columns", wideTable(),
         "4 rows x 10 columns, but line 1 looks like column names: --names reads it as names; "
         "more below",
         "3 rows x 10 columns (read with names; turned on as suggested: names); items after the "
         "tenth are left out: --columns LIST picks the 10 read",
         "1\t2\t3\t4\t5\t6\t7\t8\t9\t10\n101\t102\t103\t104\t105\t106\t107\t108\t109\t110\n"
         "201\t202\t203\t204\t205\t206\t207\t208\t209\t210\n"},
        {"a byte order mark", "\xEF\xBB\xBF" "1 2\n3 4\n", "2 rows x 2 columns",
         "2 rows x 2 columns", "1\t2\n3\t4\n"},
    };
    return cases;
}

// The sentence of --check's output: its first line, less the file's name.
std::string sentenceOf(const std::string &out, const char *path)
{
    const std::string first = out.substr(0, out.find('\n'));
    const std::string lead = std::string(path) + ": ";
    return first.compare(0, lead.size(), lead) == 0 ? first.substr(lead.size()) : first;
}

class FileShapes : public ::testing::TestWithParam<size_t> {};

TEST_P(FileShapes, OfferTheOneKeystrokeThatReadsThemRight)
{
    const ShapeCase &k = shapeCases()[GetParam()];
    TempFile file(k.content);
    EXPECT_EQ(sentenceOf(run({"--check", file.path()}).out, file.path()), k.offered);
    EXPECT_EQ(sentenceOf(run({"--auto", "--check", file.path()}).out, file.path()), k.read);
    const Outcome printed = run({"--auto", "--print", file.path()});
    EXPECT_EQ(printed.status, 0);
    EXPECT_EQ(printed.out, k.printed);
    EXPECT_EQ(printed.err, "");
}

INSTANTIATE_TEST_SUITE_P(Files, FileShapes, ::testing::Range(size_t(0), shapeCases().size()),
                         [](const ::testing::TestParamInfo<size_t> &info) {
                             return Case_test_name(shapeCases()[info.param].name);
                         });

// The columns as the user writes them, and as the status line does.
TEST(ColumnList, ReadAndWrittenAsTheUserWritesThem)
{
    const struct {
        const char *text;
        bool taken;
        std::vector<int> columns;
        const char *shown; // the text written back, or why it was refused
    } cases[] = {
        {"1,3,12-19", true, {1, 3, 12, 13, 14, 15, 16, 17, 18, 19}, "1, 3, 12-19"},
        {" 19 , 1-2 ", true, {19, 1, 2}, "19, 1, 2"},
        {"5,6,7,9", true, {5, 6, 7, 9}, "5-7, 9"},
        {"256", true, {256}, "256"},
        {"1-11", false, {}, "at most 10 columns can be read"},
        {"2,2", false, {}, "a column is named twice"},
        {"0", false, {}, "columns are numbers from 1, such as 1,3,12-19"},
        {"3-1", false, {}, "a range goes from the lower column to the higher"},
        {"257", false, {}, "a column past 256 cannot be read"},
        {"1,,2", false, {}, "columns are numbers from 1, such as 1,3,12-19"},
        {"1;2", false, {}, "columns are numbers from 1, such as 1,3,12-19"},
        {"", false, {}, "columns are numbers from 1, such as 1,3,12-19"},
    };
    for (const auto &k : cases) {
        READ_COLUMN_LIST list = {1, {42}};
        char why[128] = "";
        EXPECT_EQ(Parse_column_list(k.text, &list, why, sizeof why) == 1, k.taken) << k.text;
        if (!k.taken) {
            EXPECT_EQ(std::string(why), k.shown) << k.text;
            EXPECT_EQ(list.count, 1) << "a refused list leaves the last: " << k.text;
            continue;
        }
        EXPECT_EQ(std::vector<int>(list.column, list.column + list.count), k.columns) << k.text;
        char shown[128];
        Column_list_text(&list, shown, sizeof shown);
        EXPECT_EQ(std::string(shown), k.shown) << k.text;
    }
}

// The columns picked are read in the order given, and keep the file's
// numbers: their names, and "Column 12" where there is none.
TEST(FileShapesColumns, PickedColumnsKeepTheFilesNumbering)
{
    TempFile file(wideTable());
    const Outcome printed = run({"--names", "--columns", "19,1,3,12-14", "--print", file.path()});
    EXPECT_EQ(printed.out, "19\t1\t3\t12\t13\t14\n119\t101\t103\t112\t113\t114\n"
                           "219\t201\t203\t212\t213\t214\n");
    // Items not picked are no finding: every row reads its picked ones.
    const Outcome checked = run({"--columns", "1,3,12-19", "--check", file.path()});
    EXPECT_EQ(sentenceOf(checked.out, file.path()),
              "4 rows x 10 columns (read with columns 1, 3, 12-19), but line 1 looks like column "
              "names: --names reads it as names");
    // A column past the rows' items is told, not drawn as zeros in silence.
    TempFile narrow("1 2 3\n4 5 6\n");
    EXPECT_EQ(sentenceOf(run({"--columns", "5,2", "--check", narrow.path()}).out, narrow.path()),
              "2 rows x 2 columns (read with columns 5, 2), but column 5, picked, is past the 3 "
              "items of line 1, and reads as 0");
}

// A doubled quote split by the reader's buffer (a megabyte into the file)
// is a quote in the words all the same: the field holds its comma.
TEST(FileShapesQuotes, ADoubledQuoteAcrossTheBufferStaysInTheField)
{
    std::string text;
    // Rows long enough that the quote lies well within the row limit.
    const std::string row = std::string(60, 'p') + ",1,2\n";
    while (text.size() < (1u << 20) - 128)
        text += row;
    text += "\"" + std::string((1u << 20) - 1 - text.size() - 1, 'a') + "\"\"b, c\",5,6\n";
    ASSERT_EQ(text.find("\"\"b"), (1u << 20) - 1);
    TempFile file(text);
    const Outcome printed = run({"--csv", "--labels", "--print", file.path()});
    EXPECT_EQ(printed.out.substr(printed.out.size() - 4), "5\t6\n");
    EXPECT_EQ(printed.out.find("0\t5"), std::string::npos);
}

// What the graph is told besides the cells: the rows after each gap, each
// row's words, where each column stands in the file, and what its times are.
class ShapeResults : public ReadingTest {};

TEST_F(ShapeResults, GapsLabelsPlacesAndTimesComeWithTheCells)
{
    ASSERT_EQ(readWith("1 2\n3 4\n\n5 6\n\n\n7 8\n", READ_GAPS), 1);
    const int *breaks = nullptr;
    const unsigned char *newSets = nullptr;
    ASSERT_EQ(Row_breaks(&breaks, &newSets), 2);
    EXPECT_EQ(breaks[0], 2);
    EXPECT_EQ(newSets[0], 0);
    EXPECT_EQ(breaks[1], 3);
    EXPECT_EQ(newSets[1], 1);
    // The readout's lines stay the file's.
    ASSERT_NE(Row_lines(), nullptr);
    EXPECT_EQ(Row_lines()[3], 7);

    ASSERT_EQ(readWith("city,lat,lon\n\"New York, NY\",40.7,-74.0\nParis,48.8,2.3\n",
                       READ_NAMES | READ_CSV | READ_LABELS),
              1);
    EXPECT_EQ(data.numColumns, 2);
    ASSERT_NE(Row_labels(), nullptr);
    EXPECT_EQ(std::string(Row_labels()), "New York, NY");
    EXPECT_EQ(std::string(Row_labels() + READ_LABEL_BYTES), "Paris");
    EXPECT_EQ(Column_place(0), 2);
    // Picked columns are the only ones read: the words of the others are
    // labels, their numbers nothing.
    const READ_COLUMN_LIST second = {1, {2}};
    Open_set_columns(&second);
    ASSERT_EQ(readWith("Paris 1 2\nLyon 3 4\n", READ_LABELS), 1);
    EXPECT_EQ(data.numColumns, 1);
    EXPECT_EQ(cell(0, 1), 3.0f);
    EXPECT_EQ(std::string(Row_labels() + READ_LABEL_BYTES), "Lyon");
    const READ_COLUMN_LIST none = {};
    Open_set_columns(&none);
    // A doubled quote is a quote in the words.
    ASSERT_EQ(readWith("\"a \"\"b\"\", c\",1\n", READ_CSV | READ_LABELS), 1);
    ASSERT_NE(Row_labels(), nullptr);
    EXPECT_EQ(std::string(Row_labels()), "a \"b\", c");
    EXPECT_EQ(cell(0, 0), 1.0f);
    ASSERT_EQ(readWith("city,lat,lon\n\"New York, NY\",40.7,-74.0\nParis,48.8,2.3\n",
                       READ_NAMES | READ_CSV | READ_LABELS),
              1);
    EXPECT_EQ(std::string(Column_name(1)), "lon");
    EXPECT_EQ(cell(1, 0), -74.0f);

    ASSERT_EQ(readWith("t v\n2026-12-18T10:00:00.250Z 1\n2026-12-18T10:00:01Z 2\n",
                       READ_NAMES | READ_TIMES),
              1);
    int digits = 0, zoned = 0;
    EXPECT_EQ(Column_time(0, &digits, &zoned), TIME_DATE_TIME);
    EXPECT_EQ(digits, 3);
    EXPECT_EQ(zoned, 1);
    EXPECT_EQ(Column_time(1, &digits, &zoned), 0);
    // Kept less the first time, so that the milliseconds stay.
    EXPECT_EQ(Column_offset(0), 1797588000.25);
    EXPECT_EQ(cell(0, 1), 0.75f);
}

} // namespace
