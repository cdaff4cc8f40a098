// Reading every row (READ_ALL): the store and the reader's tables grow past
// the format's 100000 rows, and give the room back when a read keeps fewer.
#include "dataset/all_rows.h"
#include "dataset/long_read.h"
#include "support/reading_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class AllRowsTest : public ReadingTest {};

const int LONG_ROWS = 2 * DATA_MAX_ROWS + 12345;

// A long logger file: a names line, a comment after every seventh row, a
// blank line after every thousandth, and a word in every row.  `lineOf`
// and `breaks` get what the file says of each row, as the test counts it.
std::string loggerFile(int rows, std::vector<int> *lineOf, std::vector<int> *breaks)
{
    std::string text = "t v name\n";
    int line = 1;
    for (int r = 0; r < rows; r++) {
        if (r > 0 && r % 1000 == 0) {
            text += "\n";
            line++;
            breaks->push_back(r);
        }
        text += std::to_string(r) + " " + std::to_string(r % 977) + " w" + std::to_string(r) + "\n";
        lineOf->push_back(++line);
        if (r % 7 == 6) {
            text += "# c\n";
            line++;
        }
    }
    return text;
}

// Every row, with every option that keeps a table a row beside the cells:
// the cells, the lines, the labels and the breaks are the file's far past
// the format's limit, and nothing is left out.
TEST_F(AllRowsTest, EveryRowKeepsItsCellsLineLabelAndBreak)
{
    std::vector<int> lineOf, breaks;
    const std::string text = loggerFile(LONG_ROWS, &lineOf, &breaks);
    ASSERT_EQ(readWith(text, READ_ALL | READ_NAMES | READ_COMMENTS | READ_GAPS | READ_LABELS), 1);
    ASSERT_EQ(data.numRows, LONG_ROWS);
    EXPECT_EQ(data.numColumns, 2);
    EXPECT_EQ(Open_left_out(), 0);
    const int *lines = Row_lines();
    const char *labels = Row_labels();
    ASSERT_NE(lines, nullptr);
    ASSERT_NE(labels, nullptr);
    for (int r : {0, DATA_MAX_ROWS - 1, DATA_MAX_ROWS, DATA_MAX_ROWS + 65536, LONG_ROWS - 1}) {
        EXPECT_EQ(data.column[0][r], float(r)) << r;
        EXPECT_EQ(data.column[1][r], float(r % 977)) << r;
        EXPECT_EQ(lines[r], lineOf[size_t(r)]) << r;
        EXPECT_EQ(std::string(labels + size_t(r) * READ_LABEL_BYTES), "w" + std::to_string(r));
    }
    const int *rows = nullptr;
    const unsigned char *newSets = nullptr;
    ASSERT_EQ(Row_breaks(&rows, &newSets), int(breaks.size()));
    EXPECT_EQ(std::vector<int>(rows, rows + breaks.size()), breaks);
    for (size_t i = 0; i < breaks.size(); i++)
        EXPECT_EQ(newSets[i], 0) << i;
}

// What the rows are held in grows with them, and only for the columns the
// first row has: a later, wider row stores nothing past them.  A read that
// keeps 100000 rows gives the room back, and reads as it always did.
TEST_F(AllRowsTest, OnlyTheFirstRowsColumnsGrowAndTheRoomGoesBack)
{
    std::string text;
    for (int r = 0; r < LONG_ROWS; r++)
        text += std::to_string(r) + (r == DATA_MAX_ROWS + 10 ? " 1 2 3 4 5 6 7 8 9\n" : " 5\n");
    ASSERT_EQ(readWith(text, READ_ALL), 1);
    ASSERT_EQ(data.numRows, LONG_ROWS);
    EXPECT_EQ(data.column[1][DATA_MAX_ROWS + 10], 1.0f);
    for (int k = 0; k < DATA_MAX_COLUMNS; k++)
        EXPECT_EQ(data.grownTo[k] >= LONG_ROWS, k < 2) << k;

    ASSERT_EQ(readWith(text, 0), 1);
    EXPECT_EQ(data.numRows, DATA_MAX_ROWS);
    EXPECT_EQ(Open_left_out(), OPEN_LEFT_ROWS);
    for (int k = 0; k < DATA_MAX_COLUMNS; k++)
        EXPECT_EQ(data.grownTo[k], 0) << k;
    EXPECT_EQ(data.column[0][DATA_MAX_ROWS - 1], float(DATA_MAX_ROWS - 1));
}

// Every row leaves none for --newest to choose; each row's label stays
// with it when --newest turns the rows round (it once stayed in its slot).
TEST_F(AllRowsTest, NewestKeepsEachRowWithItsLabel)
{
    std::string text;
    const int rows = DATA_MAX_ROWS + 5;
    for (int r = 0; r < rows; r++)
        text += std::to_string(r) + " w" + std::to_string(r) + "\n";
    ASSERT_EQ(readWith(text, READ_NEWEST | READ_LABELS), 1);
    ASSERT_EQ(data.numRows, DATA_MAX_ROWS);
    EXPECT_EQ(Row_first(), 5);
    for (int r : {0, 1, DATA_MAX_ROWS - 6, DATA_MAX_ROWS - 1}) {
        EXPECT_EQ(data.column[0][r], float(r + 5));
        EXPECT_EQ(std::string(Row_labels() + size_t(r) * READ_LABEL_BYTES),
                  "w" + std::to_string(r + 5));
    }
    ASSERT_EQ(readWith(text, READ_NEWEST | READ_LABELS | READ_ALL), 1);
    EXPECT_EQ(data.numRows, rows);
    EXPECT_EQ(Row_first(), 0);
    EXPECT_EQ(std::string(Row_labels() + size_t(rows - 1) * READ_LABEL_BYTES),
              "w" + std::to_string(rows - 1));
}

// Under --newest the rows go round the store: a short row that takes the
// slot of an older, wider one keeps none of its cells, in both ways of
// reading a line; the columns past the widest row's are never touched.
TEST_F(AllRowsTest, NewestShortRowsKeepNoCellOfTheRowsTheyReplace)
{
    std::string text;
    for (int r = 0; r < DATA_MAX_ROWS; r++)
        text += std::to_string(r) + " 1 2 3\n";
    for (int r = 0; r < 10; r++)
        text += "5 6\n";
    for (const int options : {READ_NEWEST, READ_NEWEST | READ_COMMENTS}) {
        ASSERT_EQ(readWith(text, options), 1);
        ASSERT_EQ(data.numRows, DATA_MAX_ROWS);
        for (int r = DATA_MAX_ROWS - 10; r < DATA_MAX_ROWS; r++) {
            EXPECT_EQ(data.column[1][r], 6.0f) << r;
            EXPECT_EQ(data.column[2][r], 0.0f) << r;
            EXPECT_EQ(data.column[3][r], 0.0f) << r;
        }
        EXPECT_EQ(data.column[3][0], 3.0f);
        EXPECT_EQ(data.column[4][0], 0.0f);
    }
}

// In the window a read of every row goes on while the window waits, and
// Escape stops it: the file shown before stays, and the option goes back
// with its item's check mark.  Without Escape the same read takes every row.
TEST_F(AllRowsTest, EscapeStopsTheReadAndKeepsTheFileShownBefore)
{
    // Some megabytes, so that the read is still under way when Escape comes.
    const int rows = 4 * DATA_MAX_ROWS;
    std::string text;
    for (int r = 0; r < rows; r++)
        text += std::to_string(r) + " 7\n";
    TempFile file(text);
    ASSERT_EQ(Open_file(file.path()), 1);
    ASSERT_EQ(data.numRows, DATA_MAX_ROWS);
    const int item = readItem(READ_ALL);
    fake::answers().busyStopAfterPolls = 0;
    fake::forgetCalls();
    fake::setMenuItemByUser(7, item, 0);
    fake::chooseMenuItem(7, item);
    EXPECT_EQ(fake::callsNamed({"WaitWhileBusy"}).size(), 1u);
    EXPECT_EQ(Open_failure(), OPEN_FAILED_STOPPED);
    EXPECT_EQ(data.numRows, DATA_MAX_ROWS);
    EXPECT_EQ(data.column[0][DATA_MAX_ROWS - 1], float(DATA_MAX_ROWS - 1));
    EXPECT_EQ(Open_options(), 0);
    const auto checks = fake::callsNamed({"SetMenuItemVal"});
    ASSERT_FALSE(checks.empty());
    EXPECT_EQ(checks.back().ints, (std::vector<long long>{7, item, 0}));
    EXPECT_TRUE(fake::callsNamed({"DeleteGraphPlot"}).empty());
    const std::string name = std::string(file.path()).substr(std::string(file.path()).rfind('/') + 1);
    const auto status = fake::callsNamed({"SetCtrlString"});
    ASSERT_FALSE(status.empty());
    EXPECT_EQ(status.back().strings[0], "Stopped reading " + name);

    fake::answers().busyStopAfterPolls = -1;
    fake::setMenuItemByUser(7, item, 0);
    fake::chooseMenuItem(7, item);
    EXPECT_EQ(Open_options(), READ_ALL);
    EXPECT_EQ(data.numRows, rows);
    EXPECT_EQ(data.column[0][rows - 1], float(rows - 1));
}

std::string rowsText(int from, int to)
{
    std::string text;
    for (int r = from; r < to; r++)
        text += std::to_string(r) + " 7\n";
    return text;
}

void appendTo(const char *path, const std::string &text)
{
    FILE *f = std::fopen(path, "ab");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), f), text.size());
    std::fclose(f);
}

// Escape pressed after the read took its last piece of the file, as the
// rows are put in order: the read is whole and is shown, and the stop asked
// too late does not stop the reads that come after it.
TEST_F(AllRowsTest, AStopAskedTooLateStopsNothingAfter)
{
    TempFile file(rowsText(0, 1000));
    Open_set_options(READ_ALL);
    ALL_ROWS job;
    ASSERT_EQ(All_rows_begin(&job), 1);
    All_rows_read(&job, file.path());
    Read_ask_to_stop();
    ASSERT_EQ(All_rows_end(&job), 1);
    EXPECT_EQ(data.numRows, 1000);
    Open_set_options(0);
    ASSERT_EQ(Open(file.path()), 1);
    EXPECT_EQ(data.numRows, 1000);
    EXPECT_EQ(Open_failure(), 0);
}

// While a followed file is read whole with every row, waited for with the
// window painted, a change of it is not read then (the reader is busy) but
// once the read is done.
TEST_F(AllRowsTest, AChangeWhileEveryRowIsReadIsReadAfter)
{
    TempFile file(rowsText(0, 3000));
    ASSERT_EQ(Open_file(file.path()), 1);
    fake::answers().menuItemValue = 1;
    mnuFollow(1, MENUBAR_FILE_FOLLOW, nullptr, 7);
    int rowsDuring = -1;
    fake::answers().onBusy = [&] {
        appendTo(file.path(), rowsText(3000, 3010));
        Panel_FileChanged(7, UIR_EVENT_FILE_CHANGED, nullptr, 0, 0);
        rowsDuring = data.numRows;
    };
    const int item = readItem(READ_ALL);
    fake::setMenuItemByUser(7, item, 0);
    fake::chooseMenuItem(7, item);
    EXPECT_EQ(fake::callsNamed({"WaitWhileBusy"}).size(), 1u);
    EXPECT_EQ(rowsDuring, 3000);
    EXPECT_EQ(Open_options(), READ_ALL);
    EXPECT_EQ(data.numRows, 3010);
    EXPECT_EQ(data.column[0][3009], 3009.0f);
    fake::answers().menuItemValue = 0;
    mnuFollow(1, MENUBAR_FILE_FOLLOW, nullptr, 7);
    Open_set_options(0);
}

// Escape during the read Read > Columns... asked for leaves the columns
// read as they were.
TEST_F(AllRowsTest, AStoppedReadOfOtherColumnsLeavesTheColumns)
{
    std::string text;
    for (int r = 0; r < 4 * DATA_MAX_ROWS; r++)
        text += std::to_string(r) + " 7 8\n";
    TempFile file(text);
    Open_set_options(READ_ALL);
    ASSERT_EQ(Open_file(file.path()), 1);
    fake::answers().columnsPopupResult = 1;
    fake::answers().columnsPopupChecked = {0, 1, 1};
    fake::answers().busyStopAfterPolls = 0;
    mnuReadColumns(1, MENUBAR_READ_COLUMNS, nullptr, 7);
    EXPECT_EQ(Open_failure(), OPEN_FAILED_STOPPED);
    EXPECT_EQ(Open_columns()->count, 0);
    EXPECT_EQ(data.numColumns, 3);
    Open_set_options(0);
}

// As suggested reads in rounds; with every row, each round is waited for
// with the window painted, and the graph then draws what it was given.  So
// when an earlier round replaced the store, the graph is given the store as
// it is now before the next wait, not left reading the buffers that went.
TEST_F(AllRowsTest, EachRoundOfAsSuggestedIsWaitedForWithTheStoreShown)
{
    std::string text = "time,value\n";
    for (int r = 0; r < 3000; r++)
        text += std::to_string(r) + "," + std::to_string(r % 7) + "\n";
    TempFile file(text);
    Open_set_options(READ_ALL);
    ASSERT_EQ(Open_file(file.path()), 1);
    int waits = 0, stale = 0;
    std::function<void()> during = [&] {
        waits++;
        // What the graph was last given is what is there now.
        const auto plots = fake::callsNamed({"PlotY"});
        if (plots.empty() || plots.back().ptrs[0] != data.column[0])
            stale++;
        fake::answers().onBusy = during;
    };
    fake::answers().onBusy = during;
    mnuReadSuggested(1, MENUBAR_READ_SUGGESTED, nullptr, 7);
    fake::answers().onBusy = nullptr;
    EXPECT_GE(waits, 2);
    EXPECT_EQ(stale, 0);
    EXPECT_EQ(Open_options() & (READ_CSV | READ_NAMES), READ_CSV | READ_NAMES);
    EXPECT_EQ(data.numRows, 3000);
    Open_set_options(0);
}

// The sentence for a read that stopped at the most rows the store held:
// the format's limit offers the keys there are; a store that grew and
// could not, or reached its own limit, says where it stopped.
TEST(RowLimitWords, OfferWhatThereIsAndSayWhereReadingStopped)
{
    const struct {
        long long limit;
        int memoryShort;
        const char *all, *newest;
        const char *words;
    } cases[] = {
        {DATA_MAX_ROWS, 0, "E", "L", "100000 rows x 1 column, the file has more: E reads them all, L shows the newest 100000"},
        {DATA_MAX_ROWS, 0, "", "L", "100000 rows x 1 column, the file has more: L shows the newest 100000 rows"},
        {DATA_MAX_ROWS, 0, "E", "", "100000 rows x 1 column, the file has more: E reads them all"},
        {DATA_MAX_ROWS, 0, "", "", "100000 rows x 1 column (rows after 100000 left out)"},
        {DATA_ALL_MAX_ROWS, 0, "E", "L", "100000 rows x 1 column (rows after 1073741824 left out)"},
        {120000, 1, "E", "L", "100000 rows x 1 column, but memory holds no more: rows after 120000 left out"},
    };
    for (const auto &c : cases) {
        READ_REPORT report = {};
        report.end = REPORT_END_ROW_LIMIT;
        report.rowLimit = c.limit;
        report.memoryShort = c.memoryShort;
        REPORT_HINTS hints = {};
        hints.hints[READ_PLACE_ALL] = c.all;
        hints.hints[READ_PLACE_NEWEST] = c.newest;
        char text[256];
        Report_sentence(&report, DATA_MAX_ROWS, 1, &hints, text, sizeof text);
        EXPECT_EQ(std::string(text), c.words) << c.limit;
    }
}

// The status line while a long read goes on.
TEST(LongReadWords, SayTheRowsAndTheShareOfTheFile)
{
    const struct {
        long long bytes, rows, size;
        const char *words;
    } cases[] = {
        {0, 0, 1000, "Reading big.dat: 0 rows, 0% of the file (Esc stops)"},
        {390, 1, 1000, "Reading big.dat: 1 row, 39% of the file (Esc stops)"},
        {1000, 4500000, 1000, "Reading big.dat: 4500000 rows, 100% of the file (Esc stops)"},
        {5000, 12, 0, "Reading big.dat: 12 rows (Esc stops)"},    // no size known
        {5000, 12, 1000, "Reading big.dat: 12 rows (Esc stops)"}, // grown since
    };
    for (const auto &c : cases) {
        char text[128];
        Long_read_words("big.dat", c.bytes, c.rows, c.size, text, sizeof text);
        EXPECT_EQ(std::string(text), c.words) << c.bytes << " of " << c.size;
    }
}

} // namespace
