// Reading every row when memory runs out, with realloc wrapped by the
// linker (--wrap=realloc in this test's build only): a block past a set
// size cannot be had, as on a machine whose memory a long file fills, and
// what a block gains holds bytes that are no number, as reused memory may.
#include "support/dataset_fixture.h"

#include "dataset/reader/reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <malloc.h>
#include <memory>
#include <string>

extern "C" void *__real_realloc(void *p, size_t size);

namespace {

size_t reallocLimit = 0; // 0: none
int reallocsRefused = 0;
size_t largestRealloc = 0;

} // namespace

extern "C" void *__wrap_realloc(void *p, size_t size)
{
    if (reallocLimit > 0 && size > reallocLimit) {
        reallocsRefused++;
        return nullptr;
    }
    largestRealloc = std::max(largestRealloc, size);
    const size_t before = p ? malloc_usable_size(p) : 0;
    void *q = __real_realloc(p, size);
    if (q && size > before)
        std::memset(static_cast<char *>(q) + before, 0x7f, size - before);
    return q;
}

namespace {

// Memory holds a column of this many rows, not one more.
const int MEMORY_ROWS = 120000;

class AllRowsMemoryTest : public DatasetTest {
protected:
    void SetUp() override
    {
        DatasetTest::SetUp();
        reallocLimit = size_t(MEMORY_ROWS) * sizeof(float);
        reallocsRefused = 0;
    }
    void TearDown() override
    {
        reallocLimit = 0;
        Open_set_options(0);
        DatasetTest::TearDown();
    }
};

std::string rows(int from, int to)
{
    std::string text;
    for (int r = from; r < to; r++)
        text += std::to_string(r) + " 7\n";
    return text;
}

// Writes `text` to the file at `path`, appended ("ab") or anew ("wb").
void writeTo(const char *path, const std::string &text, const char *mode)
{
    FILE *f = std::fopen(path, mode);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(std::fwrite(text.data(), 1, text.size(), f), text.size());
    std::fclose(f);
}

std::string last(const char *call)
{
    const auto calls = fake::callsNamed({call});
    return calls.empty() ? std::string("<none>") : calls.back().strings[0];
}

// A read of every row that does not fit is refused as a whole: the file
// shown before stays, cells, names and all, and the status line says why
// and that the graph still shows it.
TEST_F(AllRowsMemoryTest, AReadThatDoesNotFitKeepsTheFileShownBefore)
{
    TempFile shown("a b\n1 2\n3 4\n");
    Open_set_options(READ_NAMES);
    ASSERT_EQ(Open_file(shown.path()), 1);
    TempFile longer(rows(0, 2 * MEMORY_ROWS));
    Open_set_options(READ_NAMES | READ_ALL);
    fake::forgetCalls();
    EXPECT_EQ(Open_file(longer.path()), 0);
    EXPECT_GT(reallocsRefused, 0);
    EXPECT_EQ(Open_failure(), OPEN_FAILED_MEMORY);
    EXPECT_EQ(data.numRows, 2);
    EXPECT_EQ(data.numColumns, 2);
    EXPECT_EQ(data.column[0][1], 3.0f);
    EXPECT_EQ(data.column[1][1], 4.0f);
    EXPECT_EQ(std::string(Column_name(1)), "b");
    EXPECT_TRUE(fake::callsNamed({"DeleteGraphPlot", "PlotY"}).empty());
    const std::string name = std::string(longer.path()).substr(std::string(longer.path()).rfind('/') + 1);
    EXPECT_EQ(last("SetCtrlString"), "Could not open " + name + ": its rows do not fit in memory");
    EXPECT_NE(last("SetCtrlTooltip").find("The graph still shows what was read before."),
              std::string::npos);
    // With room again, the same read takes every row.
    reallocLimit = 0;
    ASSERT_EQ(Open_file(longer.path()), 1);
    EXPECT_EQ(data.numRows, 2 * MEMORY_ROWS - 1);
}

// A row with fewer items than the first leaves its cells 0, in the rows
// the store grew to as in the first ones.
TEST_F(AllRowsMemoryTest, CellsARowDoesNotWriteReadZeroInGrownRows)
{
    reallocLimit = 0;
    std::string text = rows(0, 150000) + "5\n" + rows(150001, 150010);
    TempFile file(text);
    Open_set_options(READ_ALL);
    ASSERT_EQ(Open_file(file.path()), 1);
    ASSERT_EQ(data.numRows, 150010);
    EXPECT_EQ(data.column[0][150000], 5.0f);
    EXPECT_EQ(data.column[1][150000], 0.0f);
    EXPECT_EQ(data.column[1][150001], 7.0f);
}

// A reader of its own, apart from the program's, that reads every row and
// splits every file it can; its store is given back at the end.
struct SplitReader {
    // A READER is large: on the heap, zeroed.
    std::unique_ptr<DATA> storeOwned = std::make_unique<DATA>();
    std::unique_ptr<READER> readerOwned = std::make_unique<READER>();
    DATA &store = *storeOwned;
    READER &reader = *readerOwned;
    SplitReader()
    {
        reallocLimit = 0;
        EXPECT_EQ(Store_allocate(&store), 1);
        Reader_start(&reader, &store);
        reader.options = READ_ALL;
        reader.splitFrom = 1;
    }
    ~SplitReader()
    {
        // Back to its own tables before the store goes.
        Reader_start(&reader, &store);
        Store_free(&store);
    }
    SplitReader(const SplitReader &) = delete;
    SplitReader &operator=(const SplitReader &) = delete;
};

// A long file's far part read on a second core goes into the store past
// the near part's room and is moved down after it: a row with fewer items
// leaves its cells 0 wherever it falls, in the near part's room, in what
// the far part leaves of its room, and in the rows read after it.
TEST_F(AllRowsMemoryTest, ASplitReadLeavesCellsARowDoesNotWriteZero)
{
    SplitReader split;
    DATA &store = split.store;
    READER &reader = split.reader;
    // Short rows up to 110000 (past the store's first 100000 rows, within
    // the near part) and from 200000 on (past where the far part stops).
    const int count = 260000, nearTo = 110000, plainTo = 200000;
    std::string text;
    for (int r = 0; r < count; r++) {
        const bool short_ = (r < nearTo && r % 5000 == 4999) || (r >= plainTo && r % 7 == 0);
        text += std::to_string(r) + (short_ ? "\n" : " 7 3\n");
    }
    TempFile file(text);
    ASSERT_EQ(Reader_read(&reader, file.path()), 1);
    EXPECT_GT(reader.farRows, 0);
    ASSERT_EQ(store.numRows, count);
    ASSERT_EQ(store.numColumns, 3);
    for (int r = 0; r < count; r++) {
        const bool short_ = (r < nearTo && r % 5000 == 4999) || (r >= plainTo && r % 7 == 0);
        ASSERT_EQ(store.column[0][r], float(r)) << r;
        ASSERT_EQ(store.column[1][r], short_ ? 0.0f : 7.0f) << r;
        ASSERT_EQ(store.column[2][r], short_ ? 0.0f : 3.0f) << r;
    }
}

// The room a split read asks for follows the rows the file can hold: blank
// lines where the lines' length is sampled do not make it a row a byte.
TEST_F(AllRowsMemoryTest, BlankLinesAtTheSplitAskForNoRoomOfARowAByte)
{
    SplitReader split;
    DATA &store = split.store;
    READER &reader = split.reader;
    std::string text;
    // Blank lines from 40% to 70% of the file, so that all the lines
    // sampled past 44% are blank.
    while (text.size() < 1600000)
        text += "100.25 200.5 300.75\n";
    const int rows = int(text.size() / 20);
    text += std::string(1200000, '\n');
    while (text.size() < 4000000)
        text += "1 2 3\n";
    TempFile file(text);
    largestRealloc = 0;
    ASSERT_EQ(Reader_read(&reader, file.path()), 1);
    EXPECT_EQ(store.numRows, rows);
    EXPECT_EQ(store.column[2][rows - 1], 300.75f);
    // A row of three columns is six bytes at least.
    EXPECT_LT(largestRealloc, text.size() / 6 * sizeof(float) * 5 / 4);
}

// Read > All rows on a followed file reads it apart, as any read of every
// row: with too little memory the rows shown before stay, and the option
// goes back with its item.
TEST_F(AllRowsMemoryTest, EveryRowOfAFollowedFileThatDoesNotFitKeepsTheRowsShown)
{
    TempFile file(rows(0, 2 * MEMORY_ROWS));
    ASSERT_EQ(Open_file(file.path()), 1);
    fake::answers().menuItemValue = 1;
    mnuFollow(1, MENUBAR_FILE_FOLLOW, nullptr, 7);
    ASSERT_EQ(data.numRows, DATA_MAX_ROWS);
    const int item = readItem(READ_ALL);
    fake::setMenuItemByUser(7, item, 0);
    fake::chooseMenuItem(7, item);
    EXPECT_EQ(Open_failure(), OPEN_FAILED_MEMORY);
    EXPECT_EQ(data.numRows, DATA_MAX_ROWS);
    EXPECT_EQ(Open_options(), 0);
    fake::answers().menuItemValue = 0;
    mnuFollow(1, MENUBAR_FILE_FOLLOW, nullptr, 7);
}

// A followed file written anew is read apart, as any whole read of every
// row, and waited for: too long for memory, the rows shown before stay and
// the status line says why (the file is there, not awaited); with room,
// the next change reads it all.
TEST_F(AllRowsMemoryTest, AFollowedFileWrittenAnewIsReadApart)
{
    TempFile file(rows(0, 90000));
    Open_set_options(READ_ALL);
    ASSERT_EQ(Open_file(file.path()), 1);
    fake::answers().menuItemValue = 1;
    mnuFollow(1, MENUBAR_FILE_FOLLOW, nullptr, 7);
    writeTo(file.path(), rows(1, 2 * MEMORY_ROWS), "wb");
    fake::forgetCalls();
    Panel_FileChanged(7, UIR_EVENT_FILE_CHANGED, nullptr, 0, 0);
    EXPECT_EQ(fake::callsNamed({"WaitWhileBusy"}).size(), 1u);
    EXPECT_EQ(data.numRows, 90000);
    EXPECT_EQ(data.column[0][0], 0.0f);
    const std::string name = std::string(file.path()).substr(std::string(file.path()).rfind('/') + 1);
    EXPECT_EQ(last("SetCtrlString"), "Could not open " + name + ": its rows do not fit in memory");
    EXPECT_NE(last("SetCtrlTooltip").find("The graph still shows what was read before."),
              std::string::npos);
    reallocLimit = 0;
    Panel_FileChanged(7, UIR_EVENT_FILE_CHANGED, nullptr, 0, 0);
    EXPECT_EQ(data.numRows, 2 * MEMORY_ROWS - 1);
    EXPECT_EQ(data.column[0][0], 1.0f);
    fake::answers().menuItemValue = 0;
    mnuFollow(1, MENUBAR_FILE_FOLLOW, nullptr, 7);
}

// A followed file grows in place: the rows memory holds are kept and
// drawn, and the status line says the rest is left out and why.
TEST_F(AllRowsMemoryTest, AFollowedFileKeepsTheRowsMemoryHolds)
{
    TempFile file(rows(0, 90000));
    Open_set_options(READ_ALL);
    ASSERT_EQ(Open_file(file.path()), 1);
    ASSERT_EQ(data.numRows, 90000);
    writeTo(file.path(), rows(90000, 2 * MEMORY_ROWS), "ab");
    EXPECT_EQ(Follow_file(file.path()), FOLLOW_GREW);
    EXPECT_EQ(data.numRows, MEMORY_ROWS);
    EXPECT_EQ(data.column[0][MEMORY_ROWS - 1], float(MEMORY_ROWS - 1));
    EXPECT_EQ(Open_left_out(), OPEN_LEFT_ROWS);
    char text[512];
    REPORT_HINTS hints = {};
    hints.options = Open_options();
    Report_sentence(Read_report(), data.numRows, data.numColumns, &hints, text, sizeof text);
    EXPECT_NE(std::string(text).find(", but memory holds no more: rows after 120000 left out"),
              std::string::npos)
        << text;
    Report_details(Read_report(), data.numRows, data.numColumns, &hints, text, sizeof text);
    EXPECT_NE(std::string(text).find("Reading stopped after 120000 rows: memory had no room for "
                                     "more; the file goes on after them."),
              std::string::npos)
        << text;
}

} // namespace
