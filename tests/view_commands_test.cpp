// The View menu, Save graph as and the kind of each refresh, against the
// recording run-time: the graph is told what a refresh is before it starts.
#include "support/dataset_fixture.h"

#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// The kind the graph was told last before the first DeleteGraphPlot of the
// last refresh, or -1 when it was told nothing.
int kindBeforeLastRefresh()
{
    int kind = -1, seen = -1;
    for (const fake::Call &c : fake::calls()) {
        if (c.name == "SetGraphRefreshKind")
            seen = int(c.ints[2]);
        if (c.name == "DeleteGraphPlot" && c.ints[2] == UIR_ALL_PLOTS)
            kind = seen;
    }
    return kind;
}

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
        fake::answers().menuItemValue = c.checked;
        c.handler(1, c.item, nullptr, 7);
        const auto set = fake::callsNamed({"SetGraphAttribute"});
        ASSERT_EQ(set.size(), 1u);
        EXPECT_EQ(set[0].ints, (std::vector<long long>{7, PANEL_GRAPH, c.attribute, c.checked}));
    }
    fake::reset();
    mnuShowAll(1, MENUBAR_VIEW_SHOW_ALL, nullptr, 7);
    EXPECT_EQ(fake::callNames(), (std::vector<std::string>{"ShowAllGraphPlots"}));
    fake::reset();
    mnuFit(1, MENUBAR_VIEW_FIT, nullptr, 7);
    EXPECT_EQ(fake::callNames(), (std::vector<std::string>{"FitGraphView"}));
}

TEST_F(DatasetTest, LegendItemsPutTheLegendThereAndCheckOnlyThemselves)
{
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
    for (const auto &c : cases) {
        fake::reset();
        fake::answers().graphSavePopupResult = c.popup;
        fake::answers().graphSavePath = c.path;
        fake::answers().saveGraphResult = c.result;
        mnuSaveGraph(1, MENUBAR_FILE_SAVE_GRAPH, nullptr, 7);
        const auto saves = fake::callsNamed({"SaveGraphToFile"});
        ASSERT_EQ(saves.size(), c.popup ? 1u : 0u) << c.what;
        if (c.popup) {
            EXPECT_EQ(saves[0].strings[0], c.path) << c.what;
        }
        const auto messages = fake::callsNamed({"MessagePopup"});
        if (*c.message) {
            ASSERT_EQ(messages.size(), 1u) << c.what;
            EXPECT_EQ(messages[0].strings[1], c.message) << c.what;
        } else {
            EXPECT_TRUE(messages.empty()) << c.what;
        }
    }
    // The next dialog starts in the folder of the last picture.
    fake::reset();
    mnuSaveGraph(1, MENUBAR_FILE_SAVE_GRAPH, nullptr, 7);
    EXPECT_EQ(fake::callsNamed({"GraphSavePopup"})[0].strings[0], "/nonexistent/colvantrix");
}

} // namespace
