// The View menu, Save graph as and the kind of each refresh, against the
// recording run-time: the graph is told what a refresh is before it starts.
#include "support/dataset_fixture.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <functional>
#include <string>
#include <vector>

namespace {

// The kind the graph was told last before the first DeleteGraphPlot of the
// last refresh, or -1 when it was told nothing.
int kindBeforeLastRefresh()
{
    // Both start at -1. seen follows the latest kind told and kind copies it at each delete of all
    // plots, so a kind told after the last such delete does not count: kind A, delete all, kind B
    // gives A.
    int kind = -1, seen = -1;
    for (const fake::Call &c : fake::calls()) {
        if (c.name == "SetGraphRefreshKind")
            seen = int(c.ints[2]);
        // For this call ints[2] is the plot handle, so deleting a single plot does not count as a
        // refresh.
        if (c.name == "DeleteGraphPlot" && c.ints[2] == UIR_ALL_PLOTS)
            kind = seen;
    }
    return kind;
}

// act gets both paths as arguments, so the lambdas in the table need no captures.
struct RefreshCase {
    const char *what;
    std::function<void(const char *first, const char *second)> act;
    int expected;
};

TEST_F(DatasetTest, EveryRefreshSaysWhatItIs)
{
    TempFile first("1 2 3\n4 5 6\n"), second("7 8\n");
    const RefreshCase cases[] = {
        {"F5 on the file shown", [](const char *, const char *) { mnuReload(1, MENUBAR_FILE_RELOAD, nullptr, 7); },
         UIR_REFRESH_SAME_SOURCE},
        {"the file shown, opened again", [](const char *f, const char *) { Open_file(f); },
         UIR_REFRESH_SAME_SOURCE},
        {"another file", [](const char *, const char *s) { Open_file(s); }, UIR_REFRESH_NEW_DATA},
        {"the file shown changed while followed",
         [](const char *f, const char *) {
             fake::answers().menuItemValue = 1;
             mnuFollow(1, MENUBAR_FILE_FOLLOW, nullptr, 7);
             std::ofstream(f, std::ios::app) << "9 9 9\n";
             fake::reset();
             Panel_FileChanged(7, UIR_EVENT_FILE_CHANGED, nullptr, 0, 0);
         },
         UIR_REFRESH_SAME_SOURCE},
        {"X data toggled",
         [](const char *, const char *) {
             fake::setByUser(7, PANEL_CHK_XDATA, 1);
             chkXdata(7, PANEL_CHK_XDATA, UIR_EVENT_COMMIT, nullptr, 0, 0);
         },
         UIR_REFRESH_SAME_CURVES},
    };
    for (const RefreshCase &c : cases) {
        ASSERT_EQ(Open_file(first.path()), 1);
        fake::reset();
        c.act(first.path(), second.path());
        EXPECT_EQ(kindBeforeLastRefresh(), c.expected) << c.what;
        fake::answers().menuItemValue = 0;
        mnuFollow(1, MENUBAR_FILE_FOLLOW, nullptr, 7);
    }
}

TEST_F(DatasetTest, ViewItemsSetTheGraphAttributeTheyStandFor)
{
    // Each handler runs with both 0 and 1, so one that always set the same value would fail one of
    // its two rows.
    struct {
        void (*handler)(int, int, void *, int);
        int item, checked, attribute;
    } const cases[] = {
        {mnuLogY, MENUBAR_VIEW_LOG_Y, 1, UIR_GRAPH_LOG_Y},
        {mnuLogY, MENUBAR_VIEW_LOG_Y, 0, UIR_GRAPH_LOG_Y},
        {mnuStacked, MENUBAR_VIEW_STACKED, 1, UIR_GRAPH_STACKED},
        {mnuStacked, MENUBAR_VIEW_STACKED, 0, UIR_GRAPH_STACKED},
        {mnuMarkers, MENUBAR_VIEW_MARKERS, 0, UIR_GRAPH_MARKERS},
        {mnuMarkers, MENUBAR_VIEW_MARKERS, 1, UIR_GRAPH_MARKERS},
    };
    for (const auto &c : cases) {
        fake::reset();
        // Must come after the reset, which replaces the answers. The reset also empties the fake's
        // own menu values, and only then does GetMenuItemVal give this answer.
        fake::answers().menuItemValue = c.checked;
        c.handler(1, c.item, nullptr, 7);
        const auto set = fake::callsNamed({"SetGraphAttribute"});
        // Fatal on a mismatch, because set[0] is read next.
        ASSERT_EQ(set.size(), 1u);
        EXPECT_EQ(set[0].ints, (std::vector<long long>{7, PANEL_GRAPH, c.attribute, c.checked}));
    }
    fake::reset();
    mnuShowAll(1, MENUBAR_VIEW_SHOW_ALL, nullptr, 7);
    // Compares the names of all calls, so the handler may make this one call and no other, not
    // even a read.
    EXPECT_EQ(fake::callNames(), (std::vector<std::string>{"ShowAllGraphPlots"}));
    fake::reset();
    mnuFit(1, MENUBAR_VIEW_FIT, nullptr, 7);
    EXPECT_EQ(fake::callNames(), (std::vector<std::string>{"FitGraphView"}));
}

TEST_F(DatasetTest, LegendItemsPutTheLegendThereAndCheckOnlyThemselves)
{
    // items and places run in parallel: the item at index i must put the legend at places[i].
    const int items[] = {MENUBAR_VIEW_LEGEND_INSIDE, MENUBAR_VIEW_LEGEND_OUTSIDE,
                         MENUBAR_VIEW_LEGEND_HIDDEN};
    const int places[] = {UIR_LEGEND_INSIDE, UIR_LEGEND_OUTSIDE, UIR_LEGEND_HIDDEN};
    for (int i = 0; i < 3; i++) {
        fake::reset();
        mnuLegend(1, items[i], nullptr, 7);
        const auto set = fake::callsNamed({"SetGraphAttribute"});
        ASSERT_EQ(set.size(), 1u) << i;
        EXPECT_EQ(set[0].ints, (std::vector<long long>{7, PANEL_GRAPH, UIR_GRAPH_LEGEND, places[i]}));
        std::vector<std::vector<long long>> checks;
        for (const fake::Call &c : fake::callsNamed({"SetMenuItemVal"}))
            checks.push_back(c.ints);
        // One check mark call is expected for each item, in the order of items. For i = 1 the last
        // values are 0, 1, 0.
        std::vector<std::vector<long long>> expected;
        for (int j = 0; j < 3; j++)
            expected.push_back({7, items[j], j == i});
        EXPECT_EQ(checks, expected) << i;
    }
    // Any other item changes nothing.
    fake::reset();
    mnuLegend(1, MENUBAR_VIEW_FIT, nullptr, 7);
    EXPECT_TRUE(fake::calls().empty());
}

// The rows a refresh gives the graph: how many, the first one's place in
// the store and in the file, and the line and break tables as given.
struct GivenRows {
    long long count = -1, storeRow = -1, storeRowX = -1, firstRow = -1;
    std::vector<int> lines, breaks;
    std::vector<std::string> labels;
};

GivenRows givenRows()
{
    GivenRows g;
    for (const fake::Call &c : fake::callsNamed({"PlotY", "PlotXY", "SetGraphFirstRow",
                                                 "SetGraphRowLines", "SetGraphRowBreaks",
                                                 "SetGraphRowLabels"})) {
        if (c.name == "PlotY" || c.name == "PlotXY") {
            // The first curve's cells in place: which row of the store they
            // start at, and its x's.
            g.count = c.ints[2];
            const float *cells = static_cast<const float *>(c.ptrs.back());
            g.storeRow = cells - data.column[status ? 1 : 0];
            if (c.name == "PlotXY")
                g.storeRowX = static_cast<const float *>(c.ptrs[0]) - data.column[0];
            break;
        }
        if (c.name == "SetGraphRowLabels")
            g.labels = c.rowLabels;
        if (c.name == "SetGraphFirstRow")
            g.firstRow = c.ints[2];
        if (c.name == "SetGraphRowLines")
            g.lines = c.rowLines;
        if (c.name == "SetGraphRowBreaks")
            g.breaks = c.rowBreaks;
    }
    return g;
}

// View > Last rows gives the graph the newest rows, in place, numbered as
// in the file, with the lines and the blank lines that break them, in
// either mode; a count the store does not reach gives every row.
TEST_F(DatasetTest, LastRowsGiveTheGraphTheNewestRowsAsTheyStandInTheFile)
{
    std::string text = "# rows and a blank line\n";
    for (int r = 0; r < 30; r++)
        text += std::to_string(r) + " " + std::to_string(r * 2) + (r == 24 ? "\n\n" : "\n");
    TempFile file(text.c_str());
    Open_set_options(READ_COMMENTS | READ_GAPS);
    struct {
        int rows, xData;
        long long count, storeRow;
        std::vector<int> firstLines, breaks;
    } const cases[] = {
        // 30 rows from line 2; a blank line after row 24 (line 26).
        {0, 0, 30, 0, {2, 3}, {25}},
        {10, 0, 10, 20, {22, 23}, {5}},
        {10, 1, 10, 20, {22, 23}, {5}},
        {4, 0, 4, 26, {29, 30}, {}},
        {1000, 0, 30, 0, {2, 3}, {25}},
    };
    for (const auto &c : cases) {
        status = c.xData;
        Show_last_rows(c.rows);
        ASSERT_EQ(Open_file(file.path()), 1);
        const GivenRows g = givenRows();
        EXPECT_EQ(g.count, c.count) << c.rows;
        EXPECT_EQ(g.storeRow, c.storeRow) << c.rows;
        EXPECT_EQ(g.firstRow, c.storeRow) << c.rows;
        ASSERT_EQ(g.lines.size(), size_t(c.count)) << c.rows;
        EXPECT_EQ(std::vector<int>(g.lines.begin(), g.lines.begin() + 2), c.firstLines) << c.rows;
        EXPECT_EQ(g.breaks, c.breaks) << c.rows;
        EXPECT_EQ(g.storeRowX, c.xData ? c.storeRow : -1) << c.rows;
        fake::forgetCalls();
    }
    status = 0;

    // Each row's words go with it.
    std::string named;
    for (int r = 0; r < 30; r++)
        named += "row" + std::to_string(r) + " " + std::to_string(r) + "\n";
    TempFile labelled(named.c_str());
    Open_set_options(READ_LABELS);
    Show_last_rows(3);
    ASSERT_EQ(Open_file(labelled.path()), 1);
    const GivenRows g = givenRows();
    EXPECT_EQ(g.labels, (std::vector<std::string>{"row27", "row28", "row29"}));
}

// The items: each count checks its item alone and refits the same curves;
// Last N rows... asks, starting from the count shown, and a cancel leaves
// the count and the check marks as they were; a count an item has checks
// that item.
TEST_F(DatasetTest, LastRowsItemsShowTheirCountAndCheckOnlyThemselves)
{
    TempFile file("1 2\n3 4\n5 6\n");
    ASSERT_EQ(Open_file(file.path()), 1);
    const int items[] = {MENUBAR_VIEW_ROWS_ALL, MENUBAR_VIEW_ROWS_1000, MENUBAR_VIEW_ROWS_10000,
                         MENUBAR_VIEW_ROWS_100000, MENUBAR_VIEW_ROWS_TYPED};
    auto checkedItem = [&items] {
        int checked = 0, count = 0;
        for (int item : items)
            if (fake::menuItemValue(7, item) == 1) {
                checked = item;
                count++;
            }
        return count == 1 ? checked : -count;
    };
    struct {
        int item, popup, typed;
        int rows, checked;
        bool refreshed;
    } const steps[] = {
        {MENUBAR_VIEW_ROWS_1000, 0, 0, 1000, MENUBAR_VIEW_ROWS_1000, true},
        {MENUBAR_VIEW_ROWS_1000, 0, 0, 1000, MENUBAR_VIEW_ROWS_1000, false},
        {MENUBAR_VIEW_ROWS_TYPED, 0, 0, 1000, MENUBAR_VIEW_ROWS_1000, false},
        {MENUBAR_VIEW_ROWS_TYPED, 1, 2, 2, MENUBAR_VIEW_ROWS_TYPED, true},
        {MENUBAR_VIEW_ROWS_TYPED, 0, 0, 2, MENUBAR_VIEW_ROWS_TYPED, false},
        {MENUBAR_VIEW_ROWS_TYPED, 1, 10000, 10000, MENUBAR_VIEW_ROWS_10000, true},
        {MENUBAR_VIEW_ROWS_ALL, 0, 0, 0, MENUBAR_VIEW_ROWS_ALL, true},
        {MENUBAR_VIEW_FIT, 0, 0, 0, MENUBAR_VIEW_ROWS_ALL, false},
    };
    int before = 0;
    for (const auto &s : steps) {
        fake::forgetCalls();
        fake::answers().numberPopupResult = s.popup;
        fake::answers().numberPopupNumber = s.typed;
        // The menu checks the item chosen among them and clears the others
        // itself.
        if (std::find(std::begin(items), std::end(items), s.item) != std::end(items))
            for (int item : items)
                fake::setMenuItemByUser(7, item, item == s.item);
        mnuLastRows(1, s.item, nullptr, 7);
        EXPECT_EQ(Last_rows_shown(), s.rows) << s.item;
        EXPECT_EQ(checkedItem(), s.checked) << s.item;
        const auto asked = fake::callsNamed({"NumberPopup"});
        EXPECT_EQ(asked.size(), s.item == MENUBAR_VIEW_ROWS_TYPED ? 1u : 0u);
        if (!asked.empty()) {
            EXPECT_EQ(asked[0].ints, (std::vector<long long>{7, before > 0 ? before : 1000, 1, DATA_ALL_MAX_ROWS}));
        }
        EXPECT_EQ(!fake::callsNamed({"PlotY"}).empty(), s.refreshed) << s.item;
        if (s.refreshed) {
            EXPECT_EQ(kindBeforeLastRefresh(), UIR_REFRESH_SAME_CURVES) << s.item;
        }
        before = s.rows;
    }
}

TEST_F(DatasetTest, SaveGraphWritesOnlyANamedFileAndSaysWhyNot)
{
    struct {
        const char *what;
        int popup;
        const char *path;
        int result;
        const char *message; // "" for none
    } const cases[] = {
        {"cancel", 0, "", 0, ""},
        {"saved", 1, "/tmp/graph.png", 0, ""},
        {"other extension", 1, "/tmp/graph.gif", UIR_ERR_BAD_ARGUMENT,
         "The graph was not saved as graph.gif: the name must end in .png, .svg or .pdf."},
        {"folder not writable", 1, "/tmp/graph.svg", UIR_ERR_NO_PERMISSION,
         "The graph was not saved as graph.svg: no permission to write there."},
        {"disk full", 1, "/tmp/graph.pdf", UIR_ERR_NO_ROOM,
         "The graph was not saved as graph.pdf: the disk is full."},
        {"other failure", 1, "/tmp/graph.png", UIR_ERR_WRITE,
         "The graph was not saved as graph.png: it could not be written."},
        // Last: the folder the next dialog starts in is checked below.
        {"folder not there", 1, "/nonexistent/colvantrix/graph.svg", UIR_ERR_NO_FOLDER,
         "The graph was not saved as graph.svg: that folder does not exist."},
    };
    // The fake writes no file. The row's result alone decides how the save seems to end, so a full
    // disk needs no real one.
    for (const auto &c : cases) {
        fake::reset();
        fake::answers().graphSavePopupResult = c.popup;
        fake::answers().graphSavePath = c.path;
        fake::answers().saveGraphResult = c.result;
        mnuSaveGraph(1, MENUBAR_FILE_SAVE_GRAPH, nullptr, 7);
        const auto saves = fake::callsNamed({"SaveGraphToFile"});
        // A cancelled dialog must not lead to any save, while a failing save must still have been
        // tried once.
        ASSERT_EQ(saves.size(), c.popup ? 1u : 0u) << c.what;
        if (c.popup) {
            EXPECT_EQ(saves[0].strings[0], c.path) << c.what;
        }
        const auto messages = fake::callsNamed({"MessagePopup"});
        // An empty message in the row means that no message box may appear.
        if (*c.message) {
            ASSERT_EQ(messages.size(), 1u) << c.what;
            EXPECT_EQ(messages[0].strings[1], c.message) << c.what;
        } else {
            EXPECT_TRUE(messages.empty()) << c.what;
        }
    }
    // The next dialog starts in the folder of the last picture.
    fake::reset();
    // The reset clears the fake but not what the program remembers, so the folder can still be
    // seen here. It comes from the last row, whose save failed, so a failed save must also set the
    // folder.
    mnuSaveGraph(1, MENUBAR_FILE_SAVE_GRAPH, nullptr, 7);
    EXPECT_EQ(fake::callsNamed({"GraphSavePopup"})[0].strings[0], "/nonexistent/colvantrix");
}

} // namespace
