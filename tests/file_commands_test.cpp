// The current file's commands against the recording run-time: the file
// argument, drops, reload, following changes, the status line and title.
#include "support/dataset_fixture.h"

#include "dataset/read_menu.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Ints = std::vector<long long>;

std::string lastString(const char *call)
{
    const auto calls = fake::callsNamed({call});
    return calls.empty() ? std::string("<none>") : calls.back().strings[0];
}

std::string baseName(const std::string &path) { return path.substr(path.rfind('/') + 1); }

void append(const char *path, const std::string &text)
{
    std::ofstream(path, std::ios::app) << text;
}

TEST(FileCommands, AFileArgumentOpensAtStartAsIfChosen)
{
    TempFile file("1 2\n3 4\n5 6\n");
    fake::reset();
    char arg0[] = "colvantrix";
    std::string arg1 = file.path();
    char *argv[] = {arg0, &arg1[0], nullptr};
    int rowsDuringRun = -1;
    fake::answers().onRun = [&] {
        rowsDuringRun = data.numRows;
        mnuExit(MENUBAR, MENUBAR_FILE_EXIT, nullptr, 7);
    };
    EXPECT_EQ(Colvantrix_Main(2, argv), 0);
    EXPECT_EQ(rowsDuringRun, 3);
    EXPECT_EQ(lastString("SetCtrlString"), "3 rows x 2 columns");
    EXPECT_EQ(lastString("SetPanelTitle"), "Colvantrix - " + baseName(file.path()));
}

// What the user is shown of a read, and what it holds.
struct Shown {
    int opened = -1;
    std::string status, tooltip, title;
    int rows = -1, columns = -1, leftOut = -1;
    std::vector<float> cells; // the first 12 rows of every column
    std::vector<long long> plots; // every PlotY: its colour and points
};

Shown whatIsShown(int opened)
{
    Shown s;
    s.opened = opened;
    s.status = lastString("SetCtrlString");
    s.tooltip = lastString("SetCtrlTooltip");
    s.title = lastString("SetPanelTitle");
    s.rows = data.numRows;
    s.columns = data.numColumns;
    s.leftOut = Open_left_out();
    for (int k = 0; k < DATA_MAX_COLUMNS; k++)
        for (int r = 0; r < 12; r++)
            s.cells.push_back(data.column[k][r]);
    for (const auto &c : fake::callsNamed({"PlotY"}))
        s.plots.insert(s.plots.end(), c.ints.begin(), c.ints.end());
    return s;
}

// Whatever the file named at start, the user must meet exactly what choosing
// it from the menu shows.
TEST(FileCommands, AFileArgumentShowsWhatOpeningItFromTheMenuShows)
{
    TempFile plain("1 2 3\n4 5 6\n");
    TempFile header("time volts\n0 1.5\n1 2,5\n2 x\n");
    TempFile blankMiddle("1\n2\n\n3\n");
    TempFile ragged("1 2 3\n4 5\n6 7 8 9 10 11 12 13 14 15 16 17\n");
    TempFile unfinished("1 2\n3 4");
    TempFile empty("");
    TempFile binary(std::string("1 2\n\0\0\x01\x02 3\n", 12));
    const std::string missing = std::string(plain.path()) + ".missing";
    const std::string folder = std::filesystem::temp_directory_path().generic_string();
    const std::string paths[] = {plain.path(),      header.path(), blankMiddle.path(),
                                 ragged.path(),     unfinished.path(), empty.path(),
                                 binary.path(),     missing,       folder};
    for (const std::string &path : paths) {
        fake::reset();
        char arg0[] = "colvantrix";
        std::string arg1 = path;
        char *argv[] = {arg0, &arg1[0], nullptr};
        Shown atStart;
        fake::answers().onRun = [&] {
            atStart = whatIsShown(-1);
            mnuExit(MENUBAR, MENUBAR_FILE_EXIT, nullptr, 7);
        };
        ASSERT_EQ(Colvantrix_Main(2, argv), 0) << path;

        // The same window, the Read menu as the start made it.
        fake::forgetCalls();
        Forget_current_file();
        Initialize_DATA();
        fake::answers().fileSelectResult = 1;
        fake::answers().fileSelectPath = path;
        mnuOpen(MENUBAR, MENUBAR_FILE_OPEN, nullptr, 7);
        const Shown chosen = whatIsShown(-1);
        Finish();

        EXPECT_EQ(atStart.status, chosen.status) << path;
        EXPECT_EQ(atStart.tooltip, chosen.tooltip) << path;
        EXPECT_EQ(atStart.title, chosen.title) << path;
        EXPECT_EQ(atStart.rows, chosen.rows) << path;
        EXPECT_EQ(atStart.columns, chosen.columns) << path;
        EXPECT_EQ(atStart.leftOut, chosen.leftOut) << path;
        EXPECT_EQ(atStart.cells, chosen.cells) << path;
        EXPECT_EQ(atStart.plots, chosen.plots) << path;
    }
    // And what they show is the read, or why there was none.
    fake::reset();
    Forget_current_file();
    Initialize_DATA();
    EXPECT_EQ(Open_file(missing.c_str()), 0);
    EXPECT_EQ(lastString("SetCtrlString"), "Could not open " + baseName(missing) + ": no such file");
    Finish();
}

TEST_F(DatasetTest, ADroppedFileOpens)
{
    TempFile file("7 8 9\n");
    fake::answers().droppedPath = file.path();
    EXPECT_EQ(Panel_Drop(7, UIR_EVENT_CLOSE, nullptr, 0, 0), 0);
    EXPECT_EQ(data.numRows, 0);
    EXPECT_EQ(Panel_Drop(7, UIR_EVENT_FILE_DROPPED, nullptr, 0, 0), 0);
    EXPECT_EQ(data.numColumns, 3);
    EXPECT_EQ(cell(2, 0), 9.0f);
}

TEST_F(DatasetTest, ReloadReadsTheChangedFile)
{
    TempFile file("1 2\n");
    ASSERT_EQ(Open_file(file.path()), 1);
    append(file.path(), "3 4\n");
    mnuReload(1, MENUBAR_FILE_RELOAD, nullptr, 7);
    EXPECT_EQ(data.numRows, 2);
    EXPECT_EQ(lastString("SetCtrlString"), "2 rows x 2 columns");
}

TEST_F(DatasetTest, FollowingPicksUpCompleteRowsOnly)
{
    TempFile file("1 2\n");
    ASSERT_EQ(Open_file(file.path()), 1);
    fake::answers().menuItemValue = 1;
    mnuFollow(1, MENUBAR_FILE_FOLLOW, nullptr, 7);
    ASSERT_EQ(fake::callsNamed({"WatchFile"}).size(), 1u);
    EXPECT_EQ(lastString("WatchFile"), file.path());

    append(file.path(), "3 4\n5 6"); // the writer is still on the last line
    Panel_FileChanged(7, UIR_EVENT_FILE_CHANGED, nullptr, 0, 0);
    EXPECT_EQ(data.numRows, 2);
    append(file.path(), "\n");
    Panel_FileChanged(7, UIR_EVENT_FILE_CHANGED, nullptr, 0, 0);
    EXPECT_EQ(data.numRows, 3);
    EXPECT_EQ(cell(1, 2), 6.0f);

    fake::answers().menuItemValue = 0;
    mnuFollow(1, MENUBAR_FILE_FOLLOW, nullptr, 7);
    EXPECT_EQ(lastString("WatchFile"), "");
    append(file.path(), "7 8\n");
    Panel_FileChanged(7, UIR_EVENT_FILE_CHANGED, nullptr, 0, 0);
    EXPECT_EQ(data.numRows, 3);
}

// A followed file read on from where it stopped tells the graph how many
// rows it had, so that only the new ones are measured; rows that went
// round under --newest, a file read whole, or only the newest rows shown,
// tell it nothing.
TEST_F(DatasetTest, AFollowedFileThatGrewTellsTheGraphTheRowsKept)
{
    const auto rows = [](int from, int to) {
        std::string text;
        for (int r = from; r < to; r++)
            text += std::to_string(r) + " 7\n";
        return text;
    };
    struct Case {
        const char *what;
        int options, lastRows, before;
        bool rewrite;
        int told; // what SetGraphRowsKept says, -1 for no call
    } cases[] = {
        {"appended", 0, 0, 3000, false, 3000},
        {"appended, every row kept", READ_ALL, 0, 3000, false, 3000},
        {"written anew", 0, 0, 3000, true, -1},
        {"the newest rows went round", READ_NEWEST, 0, DATA_MAX_ROWS, false, -1},
        {"the last 1000 rows shown", 0, 1000, 3000, false, -1},
    };
    for (const Case &c : cases) {
        TempFile file(rows(0, c.before));
        Open_set_options(c.options);
        Show_last_rows(c.lastRows);
        ASSERT_EQ(Open_file(file.path()), 1) << c.what;
        fake::answers().menuItemValue = 1;
        mnuFollow(1, MENUBAR_FILE_FOLLOW, nullptr, 7);
        // Written anew, its last row other than it was.
        if (c.rewrite)
            std::ofstream(file.path(), std::ios::trunc)
                << rows(0, c.before - 1) + std::to_string(c.before - 1) + " 8\n" +
                       rows(c.before, c.before + 10);
        else
            append(file.path(), rows(c.before, c.before + 10).c_str());
        fake::forgetCalls();
        Panel_FileChanged(7, UIR_EVENT_FILE_CHANGED, nullptr, 0, 0);
        const auto told = fake::callsNamed({"SetGraphRowsKept"});
        if (c.told < 0) {
            EXPECT_TRUE(told.empty()) << c.what;
        } else {
            ASSERT_EQ(told.size(), 1u) << c.what;
            EXPECT_EQ(told[0].ints, (Ints{7, PANEL_GRAPH, c.told})) << c.what;
        }
        fake::answers().menuItemValue = 0;
        mnuFollow(1, MENUBAR_FILE_FOLLOW, nullptr, 7);
        Forget_current_file();
    }
    Open_set_options(0);
    Show_last_rows(0);
}

// While following, a last line without its newline waits for the newline,
// however long the writer pauses; F5 reads it as the format says.
TEST_F(DatasetTest, FollowingLeavesAnUnterminatedLastLineOutUntilItsNewline)
{
    TempFile file("1 2\n3 4");
    ASSERT_EQ(Open_file(file.path()), 1);
    EXPECT_EQ(data.numRows, 2);
    fake::answers().menuItemValue = 1;
    mnuFollow(1, MENUBAR_FILE_FOLLOW, nullptr, 7);
    EXPECT_EQ(data.numRows, 1);
    EXPECT_EQ(lastString("SetCtrlString"),
              "1 row x 2 columns; the last line waits for its newline and is shown once written");

    // Written on: the lines now finished come, the new half line waits.
    append(file.path(), "\n5 6\n7");
    Panel_FileChanged(7, UIR_EVENT_FILE_CHANGED, nullptr, 0, 0);
    EXPECT_EQ(data.numRows, 3);
    EXPECT_EQ(cell(1, 2), 6.0f);
    Panel_FileChanged(7, UIR_EVENT_FILE_CHANGED, nullptr, 0, 0);
    EXPECT_EQ(data.numRows, 3);

    mnuReload(1, MENUBAR_FILE_RELOAD, nullptr, 7);
    EXPECT_EQ(data.numRows, 4);
    EXPECT_EQ(cell(0, 3), 7.0f);
}

// What a change of the followed file does to the picture: nothing at all
// when nothing can change, the view kept for rows added, fitted again for
// another file, axes kept for an emptied one, the rows kept while it is gone.
TEST_F(DatasetTest, EachChangeOfAFollowedFileIsShownAsWhatItIs)
{
    struct Case {
        const char *what;
        std::function<void(const std::string &)> change;
        int rows;
        int refreshKind; // -1: nothing drawn
        std::string status;
    };
    const auto rewrite = [](const std::string &path, const char *text) {
        std::ofstream(path, std::ios::trunc) << text;
    };
    const std::vector<Case> cases = {
        {"no change", [](const std::string &) {}, 2, -1, "<none>"},
        {"rows appended", [](const std::string &p) { append(p.c_str(), "5 6\n"); }, 3,
         UIR_REFRESH_SAME_SOURCE, "3 rows x 2 columns"},
        {"half a row appended", [](const std::string &p) { append(p.c_str(), "5"); }, 2,
         UIR_REFRESH_SAME_SOURCE,
         "2 rows x 2 columns; the last line waits for its newline and is shown once written"},
        {"emptied", [&](const std::string &p) { rewrite(p, ""); }, 0, UIR_REFRESH_SAME_SOURCE,
         "The file is empty now"},
        {"started again", [&](const std::string &p) { rewrite(p, "9 9 9\n"); }, 1,
         UIR_REFRESH_NEW_DATA, "1 row x 3 columns"},
        // The same columns again: the curves the user hid stay hidden.
        {"started again alike", [&](const std::string &p) { rewrite(p, "9 9\n"); }, 1,
         UIR_REFRESH_SAME_CURVES, "1 row x 2 columns"},
        // Renamed over it where the system can (Windows cannot).
        {"replaced", [](const std::string &p) {
             TempFile other("7 7\n7 7\n7 7\n");
             if (std::rename(other.path(), p.c_str()) != 0) {
                 std::remove(p.c_str());
                 std::rename(other.path(), p.c_str());
             }
         }, 3, UIR_REFRESH_SAME_CURVES, "3 rows x 2 columns"},
        {"removed", [](const std::string &p) { std::remove(p.c_str()); }, 2, -1, ""},
    };
    for (const Case &k : cases) {
        TempFile file("1 2\n3 4\n");
        const std::string path = file.path();
        ASSERT_EQ(Open_file(path.c_str()), 1);
        fake::answers().menuItemValue = 1;
        mnuFollow(1, MENUBAR_FILE_FOLLOW, nullptr, 7);
        fake::reset();
        k.change(path);
        Panel_FileChanged(7, UIR_EVENT_FILE_CHANGED, nullptr, 0, 0);
        EXPECT_EQ(data.numRows, k.rows) << k.what;
        const auto kinds = fake::callsNamed({"SetGraphRefreshKind"});
        const auto plots = fake::callsNamed({"DeleteGraphPlot"});
        if (k.refreshKind < 0) {
            EXPECT_TRUE(kinds.empty() && plots.empty()) << k.what;
        } else {
            ASSERT_EQ(kinds.size(), 1u) << k.what;
            EXPECT_EQ(kinds[0].ints[2], k.refreshKind) << k.what;
            EXPECT_FALSE(plots.empty()) << k.what;
        }
        if (k.status.empty())
            EXPECT_EQ(lastString("SetCtrlString"), "Could not open " + baseName(path) +
                                                        ": no such file") << k.what;
        else
            EXPECT_EQ(lastString("SetCtrlString"), k.status) << k.what;
        fake::answers().menuItemValue = 0;
        mnuFollow(1, MENUBAR_FILE_FOLLOW, nullptr, 7);
    }
    // The options the status line names come after the news.
    TempFile file("1 2\n");
    Open_set_options(READ_NEWEST);
    ASSERT_EQ(Open_file(file.path()), 1);
    fake::answers().menuItemValue = 1;
    mnuFollow(1, MENUBAR_FILE_FOLLOW, nullptr, 7);
    std::ofstream(file.path(), std::ios::trunc).flush();
    Panel_FileChanged(7, UIR_EVENT_FILE_CHANGED, nullptr, 0, 0);
    EXPECT_EQ(lastString("SetCtrlString"), "The file is empty now (read with newest rows)");
    fake::answers().menuItemValue = 0;
    mnuFollow(1, MENUBAR_FILE_FOLLOW, nullptr, 7);
    Open_set_options(0);
}

// A logger that starts its file again, emptied first or rotated away and
// back, writes the columns it wrote before: the view fits the new rows and
// hidden curves stay hidden.  Other columns, or other names, are new data.
TEST_F(DatasetTest, ALoggerStartedAgainKeepsItsHiddenCurves)
{
    struct Case {
        const char *what;
        int options;
        const char *before, *after;
        int refreshKind;
    };
    const std::vector<Case> cases = {
        {"the same columns", 0, "1 2\n3 4\n", "5 6\n", UIR_REFRESH_SAME_CURVES},
        {"one column more", 0, "1 2\n3 4\n", "5 6 7\n", UIR_REFRESH_NEW_DATA},
        {"the same names", READ_NAMES, "t v\n1 2\n", "t v\n5 6\n", UIR_REFRESH_SAME_CURVES},
        {"other names", READ_NAMES, "t v\n1 2\n", "t w\n5 6\n", UIR_REFRESH_NEW_DATA},
    };
    for (const Case &k : cases) {
        Open_set_options(k.options);
        TempFile file(k.before);
        const std::string path = file.path();
        ASSERT_EQ(Open_file(path.c_str()), 1);
        fake::answers().menuItemValue = 1;
        mnuFollow(1, MENUBAR_FILE_FOLLOW, nullptr, 7);
        // Emptied, then written again: two changes seen apart.
        std::ofstream(path, std::ios::trunc).flush();
        Panel_FileChanged(7, UIR_EVENT_FILE_CHANGED, nullptr, 0, 0);
        EXPECT_EQ(data.numRows, 0) << k.what;
        fake::reset();
        std::ofstream(path, std::ios::trunc) << k.after;
        Panel_FileChanged(7, UIR_EVENT_FILE_CHANGED, nullptr, 0, 0);
        EXPECT_EQ(data.numRows, 1) << k.what;
        const auto kinds = fake::callsNamed({"SetGraphRefreshKind"});
        ASSERT_EQ(kinds.size(), 1u) << k.what;
        EXPECT_EQ(kinds[0].ints[2], k.refreshKind) << k.what;
        fake::answers().menuItemValue = 0;
        mnuFollow(1, MENUBAR_FILE_FOLLOW, nullptr, 7);
    }
    Open_set_options(0);
}

// While a followed file shows nothing, the empty graph says what it is
// waited for, by the name the user gave; once there is nothing to wait
// for, the hint to open a file is back (NULL: the form's own words).
TEST_F(DatasetTest, TheEmptyGraphSaysWhatAFollowedFileIsWaitedFor)
{
    TempFile file("");
    const std::string path = file.path(), name = baseName(path);
    std::remove(path.c_str());
    struct Step {
        const char *what;
        std::function<void()> change;
        std::string hint; // "" for the form's own
    };
    const std::vector<Step> steps = {
        {"followed before it exists", [&] { Follow_from_start(path.c_str()); },
         "Waiting for " + name + " to appear"},
        {"made empty", [&] { append(path.c_str(), ""); }, "Waiting for rows in " + name},
        {"a row written", [&] { append(path.c_str(), "1 2\n"); }, ""},
        {"removed again", [&] { std::remove(path.c_str()); }, "Waiting for " + name + " to appear"},
        {"no longer followed", [&] {
             fake::setMenuItemByUser(7, MENUBAR_FILE_FOLLOW, 0);
             mnuFollow(1, MENUBAR_FILE_FOLLOW, nullptr, 7);
         }, ""},
    };
    for (const Step &k : steps) {
        k.change();
        Panel_FileChanged(7, UIR_EVENT_FILE_CHANGED, nullptr, 0, 0);
        const auto hints = fake::callsNamed({"SetGraphEmptyText"});
        ASSERT_FALSE(hints.empty()) << k.what;
        EXPECT_EQ(hints.back().ints, (Ints{7, PANEL_GRAPH, k.hint.empty() ? 0 : 1})) << k.what;
        EXPECT_EQ(hints.back().strings[0], k.hint) << k.what;
    }
}

// Turning Follow off, the half-written last line it left out is read as the
// format says; a change of reading options while following leaves it out.
TEST_F(DatasetTest, AHalfLineIsReadWhenFollowingEndsNotBefore)
{
    TempFile file("1 2\n3 4\n5");
    ASSERT_EQ(Open_file(file.path()), 1);
    fake::answers().menuItemValue = 1;
    mnuFollow(1, MENUBAR_FILE_FOLLOW, nullptr, 7);
    EXPECT_EQ(data.numRows, 2);
    fake::chooseMenuItem(7, readItem(READ_RELATIVE));
    EXPECT_EQ(data.numRows, 2);
    EXPECT_EQ(Open_options(), READ_RELATIVE);
    fake::answers().menuItemValue = 0;
    fake::chooseMenuItem(7, readItem(READ_RELATIVE));
    mnuFollow(1, MENUBAR_FILE_FOLLOW, nullptr, 7);
    EXPECT_EQ(data.numRows, 3);
    EXPECT_EQ(cell(0, 2), 5.0f);
}

TEST_F(DatasetTest, StatusLineSaysWhatWasReadOrWhyNot)
{
    std::string tooManyRows;
    for (int r = 0; r < 100002; r++)
        tooManyRows += "1 2\n";
    TempFile clean("1 2 3\n4 5 6\n"), rows(tooManyRows), items("1 2 3 4 5 6 7 8 9 10 11\n");
    struct Case {
        std::string path, status;
        int opened;
    };
    const std::vector<Case> cases = {
        {clean.path(), "2 rows x 3 columns", 1},
        {rows.path(), "100000 rows x 2 columns, the file has more: Ctrl+Shift+E reads them all, Ctrl+Shift+L shows the newest 100000", 1},
        {items.path(),
         "1 row x 10 columns; items after the tenth are left out: Read > Columns... picks the 10 read",
         1},
        {"/nonexistent/gone.dat", "Could not open gone.dat: no such file", 0},
        {"/tmp", "Could not open tmp: not a regular file", 0},
    };
    for (const Case &k : cases) {
        fake::forgetCalls();
        EXPECT_EQ(Open_file(k.path.c_str()), k.opened) << k.path;
        EXPECT_EQ(lastString("SetCtrlString"), k.status);
        if (!k.opened) {
            EXPECT_TRUE(fake::callsNamed({"SetPanelTitle"}).empty()) << k.path;
        }
    }
}

TEST_F(DatasetTest, TheDialogStartsWhereTheLastFileWasChosen)
{
    TempFile file("1\n");
    fake::answers().fileSelectResult = 1;
    fake::answers().fileSelectPath = file.path();
    mnuOpen(1, MENUBAR_FILE_OPEN, nullptr, 7);
    mnuOpen(1, MENUBAR_FILE_OPEN, nullptr, 7);
    const auto popups = fake::callsNamed({"FileSelectPopup"});
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(popups[0].strings[0], "");
    const std::string path = file.path();
    EXPECT_EQ(popups[1].strings[0], path.substr(0, path.rfind('/')));
}

TEST_F(DatasetTest, CopyPutsTheGraphOnTheClipboard)
{
    mnuCopy(1, MENUBAR_EDIT_COPY, nullptr, 7);
    const auto copies = fake::callsNamed({"CopyGraphToClipboard"});
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies[0].ints, (std::vector<long long>{7, PANEL_GRAPH}));
}

// ---- The Read menu ----

// Each Read item, in order: its key, and the option it turns on and off.
const struct {
    const char *key;
    int option;
} readMenu[] = {
    {"Ctrl+Shift+N", READ_NAMES},    {"Ctrl+Shift+C", READ_COMMENTS},
    {"Ctrl+Shift+D", READ_DECIMAL_COMMA}, {"Ctrl+Shift+S", READ_CSV},
    {"Ctrl+Shift+R", READ_RELATIVE}, {"Ctrl+Shift+L", READ_NEWEST},
    {"Ctrl+Shift+G", READ_GAPS},     {"Ctrl+Shift+T", READ_TIMES},
    {"Ctrl+Shift+X", READ_LABELS},   {"Ctrl+Shift+M", READ_MISSING},
    {"Ctrl+Shift+E", READ_ALL},
};

// Each item turns its own option on and off, leaves the others as they
// are, and reads the current file again as new data: the view fits again.
TEST_F(DatasetTest, EachReadItemTogglesItsOptionAndReadsTheFileAgainAsNewData)
{
    TempFile file("1 2\n3 4\n");
    ASSERT_EQ(Open_file(file.path()), 1);
    const int all = (1 << READ_OPTION_COUNT) - 1;
    const std::vector<int> items = readItems();
    ASSERT_EQ(items.size(), std::size(readMenu));
    for (size_t i = 0; i < items.size(); i++) {
        const int option = readMenu[i].option;
        EXPECT_EQ(fake::addedMenuItem(7, items[i])->key, readMenu[i].key);
        Open_set_options(all & ~option);
        fake::setMenuItemByUser(7, items[i], 0);
        for (const int on : {1, 0}) {
            fake::forgetCalls();
            fake::chooseMenuItem(7, items[i]);
            EXPECT_EQ(Open_options(), on ? all : all & ~option) << readMenu[i].key;
            const auto kinds = fake::callsNamed({"SetGraphRefreshKind"});
            ASSERT_EQ(kinds.size(), 1u) << readMenu[i].key;
            EXPECT_EQ(kinds[0].ints, (Ints{7, PANEL_GRAPH, UIR_REFRESH_NEW_DATA}));
            EXPECT_EQ(fake::callsNamed({"DeleteGraphPlot"}).size(), 1u);
            EXPECT_EQ(fake::callsNamed({"SetCtrlString"}).size(), 1u);
        }
    }
}

// Read > As suggested turns on at once every option the status line
// offers under its key, and those they lead to; the Read menu then checks
// them, and the status line says which were turned on.
TEST_F(DatasetTest, AsSuggestedTurnsOnWhatItsKeyOffers)
{
    mnuReadSuggested(MENUBAR, MENUBAR_READ_SUGGESTED, nullptr, 7);
    EXPECT_TRUE(fake::callsNamed({"SetCtrlString", "DeleteGraphPlot"}).empty())
        << "no file, nothing read";
    TempFile file("time,temp\n2026-12-18T10:00:00,21.5\n2026-12-18T10:00:01,21.6\n");
    ASSERT_EQ(Open_file(file.path()), 1);
    EXPECT_EQ(lastString("SetCtrlString"),
              "3 rows x 1 column, but the items seem to be separated by commas or semicolons: "
              "\"2026-12-18T10:00:00,21.5\" was read as 2026; Key39 reads it with names, CSV and "
              "times; point here for more");
    fake::forgetCalls();
    mnuReadSuggested(MENUBAR, MENUBAR_READ_SUGGESTED, nullptr, 7);
    EXPECT_EQ(Open_options(), READ_NAMES | READ_CSV | READ_TIMES);
    EXPECT_EQ(data.numColumns, 2);
    EXPECT_EQ(lastString("SetCtrlString"),
              "2 rows x 2 columns (read with names, CSV, times; turned on as suggested: names, CSV "
              "and times)");
    const auto kinds = fake::callsNamed({"SetGraphRefreshKind"});
    ASSERT_EQ(kinds.size(), 1u);
    EXPECT_EQ(kinds[0].ints, (Ints{7, PANEL_GRAPH, UIR_REFRESH_NEW_DATA}));
    for (const int option : {READ_NAMES, READ_CSV, READ_TIMES, READ_LABELS}) {
        int checked = -1;
        ASSERT_EQ(GetMenuItemVal(7, readItem(option), &checked), 0);
        EXPECT_EQ(checked, option != READ_LABELS) << option;
    }
    // A choice of one's own afterwards is the options' again.
    fake::setMenuItemByUser(7, readItem(READ_TIMES), 1);
    fake::chooseMenuItem(7, readItem(READ_TIMES));
    EXPECT_EQ(lastString("SetCtrlString"), "2 rows x 2 columns (read with names, CSV), but 2 items "
                                           "are dates or times, read as numbers, the first "
                                           "\"2026-12-18T10:00:00\" as 2026 on line 2: "
                                           "Ctrl+Shift+T reads them as times");
}

// Read > Columns... lists the file's columns by number, name and first
// value, those read checked, and reads the ones left checked, as new data.
TEST_F(DatasetTest, ColumnsListsTheFilesColumnsAndReadsThoseChecked)
{
    fake::forgetCalls();
    mnuReadColumns(MENUBAR, MENUBAR_READ_COLUMNS, nullptr, 7);
    EXPECT_EQ(fake::callsNamed({"MessagePopup"}).size(), 1u) << "no file: nothing to pick from";
    EXPECT_TRUE(fake::callsNamed({"ColumnsPopup"}).empty());

    std::string text;
    for (int row = -1; row < 2; row++)
        for (int c = 1; c <= 12; c++)
            text += (row < 0 ? "c" + std::to_string(c) : std::to_string(row * 100 + c)) +
                    (c < 12 ? " " : "\n");
    TempFile file(text);
    Open_set_options(READ_NAMES);
    ASSERT_EQ(Open_file(file.path()), 1);
    fake::answers().columnsPopupResult = 0;
    mnuReadColumns(MENUBAR, MENUBAR_READ_COLUMNS, nullptr, 7);
    const auto shown = fake::callsNamed({"ColumnsPopup"});
    ASSERT_EQ(shown.size(), 1u);
    ASSERT_EQ(shown[0].items.size(), 12u);
    EXPECT_EQ(shown[0].items[0], "1  c1  1");
    EXPECT_EQ(shown[0].items[11], "12  c12  12");
    EXPECT_EQ(shown[0].ints[2], 10) << "at most ten";
    EXPECT_EQ(shown[0].checked, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(Open_columns()->count, 0) << "Cancel changes nothing";

    fake::forgetCalls();
    fake::answers().columnsPopupResult = 1;
    fake::answers().columnsPopupChecked = {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    mnuReadColumns(MENUBAR, MENUBAR_READ_COLUMNS, nullptr, 7);
    ASSERT_EQ(Open_columns()->count, 2);
    EXPECT_EQ(data.numColumns, 2);
    EXPECT_EQ(Column_place(1), 12);
    EXPECT_EQ(std::string(Column_name(1)), "c12");
    EXPECT_FLOAT_EQ(cell(1, 1), 112.0f);
    EXPECT_EQ(lastString("SetCtrlString"), "2 rows x 2 columns (read with names, columns 2, 12)");
    // Checking the first ten again is the format's own read, not a list.
    fake::answers().columnsPopupChecked = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    mnuReadColumns(MENUBAR, MENUBAR_READ_COLUMNS, nullptr, 7);
    EXPECT_EQ(Open_columns()->count, 0);
    EXPECT_EQ(data.numColumns, 10);
}

// Nothing to read: the option is set for the next file, and nothing is
// drawn.  A check mark that already says what the option is reads nothing.
TEST_F(DatasetTest, AReadItemWithoutAFileOrWithoutAChangeReadsNothing)
{
    const int relative = readItem(READ_RELATIVE);
    fake::chooseMenuItem(7, relative);
    EXPECT_EQ(Open_options(), READ_RELATIVE);
    EXPECT_EQ(fake::callNames(), (std::vector<std::string>{"GetMenuItemVal"}));

    TempFile file("1 2\n");
    ASSERT_EQ(Open_file(file.path()), 1);
    fake::forgetCalls();
    fake::setMenuItemByUser(7, relative, 0);
    fake::chooseMenuItem(7, relative);
    EXPECT_EQ(fake::callNames(), (std::vector<std::string>{"GetMenuItemVal"}));
}

// Data that is no row of the option table, as another item's could be,
// changes no option.
TEST_F(DatasetTest, AReadItemWithDataOfNoOptionDoesNothing)
{
    int other = 0;
    fake::setMenuItemByUser(7, readItem(READ_NAMES), 1);
    mnuReadOption(MENUBAR, readItem(READ_NAMES), &other, 7);
    mnuReadOption(MENUBAR, readItem(READ_NAMES), nullptr, 7);
    EXPECT_EQ(Open_options(), 0);
}

// The options hold for the rest of the run: F5, Follow changes and the
// next file all read with them.
TEST_F(DatasetTest, ReadOptionsHoldForReloadFollowAndTheNextFile)
{
    TempFile first("time volts\n0 1.5\n1 2.5\n"), second("a b\n1 2\n");
    ASSERT_EQ(Open_file(first.path()), 1);
    EXPECT_EQ(data.numRows, 3);
    fake::chooseMenuItem(7, readItem(READ_NAMES));
    EXPECT_EQ(data.numRows, 2);
    mnuReload(MENUBAR, MENUBAR_FILE_RELOAD, nullptr, 7);
    EXPECT_EQ(data.numRows, 2);
    fake::setMenuItemByUser(7, MENUBAR_FILE_FOLLOW, 1);
    mnuFollow(MENUBAR, MENUBAR_FILE_FOLLOW, nullptr, 7);
    append(first.path(), "2 3.5\n");
    Panel_FileChanged(7, UIR_EVENT_FILE_CHANGED, nullptr, 0, 0);
    EXPECT_EQ(data.numRows, 3);
    ASSERT_EQ(Open_file(second.path()), 1);
    EXPECT_EQ(data.numRows, 1);
    EXPECT_EQ(Open_options(), READ_NAMES);
}

// The status line offers an option by the key the window really has for
// it, and the tooltip does too.
TEST_F(DatasetTest, TheStatusLineOffersTheReadItemsShortcuts)
{
    TempFile file("time volts\n0 1.5\n1 2.5\n");
    ASSERT_EQ(Open_file(file.path()), 1);
    std::vector<long long> asked;
    for (const auto &c : fake::callsNamed({"GetMenuItemShortcut"})) {
        EXPECT_EQ(c.ints[0], 7);
        asked.push_back(c.ints[1]);
    }
    // Each Read item's, and As suggested's, which offers them all at once.
    std::vector<long long> expected;
    for (const int item : readItems())
        expected.push_back(item);
    expected.push_back(MENUBAR_READ_SUGGESTED);
    EXPECT_EQ(asked, expected);
    // Asked before the words are put together.
    const auto names = fake::callNames();
    EXPECT_LT(std::find(names.begin(), names.end(), "GetMenuItemShortcut") - names.begin(),
              std::find(names.begin(), names.end(), "SetCtrlString") - names.begin());
    // A header: the offer names Read > Line 1 holds column names' key.
    EXPECT_NE(lastString("SetCtrlString").find("Ctrl+Shift+N"), std::string::npos)
        << lastString("SetCtrlString");
    EXPECT_NE(lastString("SetCtrlTooltip").find("Ctrl+Shift+N"), std::string::npos);

    TempFile commas("0,5 1,25\n1,5 2,75\n");
    ASSERT_EQ(Open_file(commas.path()), 1);
    EXPECT_NE(lastString("SetCtrlString").find("Ctrl+Shift+D"), std::string::npos)
        << lastString("SetCtrlString");
}

} // namespace
