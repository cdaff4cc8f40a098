// The recording run-time keeps the promises of uiruntime.h the program
// relies on, so that a test of the program's logic fails when the program
// breaks its side of them.
#include "support/dataset_fixture.h"
#include "support/time_axis_cases.h"

#include <gtest/gtest-spi.h>

#include <string>
#include <vector>

namespace {

char arg0[] = "colvantrix";
char *testArgv[] = {arg0, nullptr};

// A user who does something, but nothing that quits.
void RunWithoutQuitting()
{
    fake::reset();
    fake::answers().onRun = [] { Panel_Proc(7, UIR_EVENT_GOT_FOCUS, nullptr, 0, 0); };
    Colvantrix_Main(1, testArgv);
}

void DeleteAPlotThatWasNeverMade()
{
    data.numRows = 3;
    data.plotHandle[2] = 42; // a handle the graph never gave
    Refresh_Graph(2);
}

TEST(FakeRunTime, ALoopNoHandlerQuitsFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(RunWithoutQuitting(), "no handler asked to quit");
}

TEST(FakeRunTime, AQuitBeforeTheLoopEndsItAtOnceWithoutEvents)
{
    fake::reset();
    int events = 0;
    fake::answers().onRun = [&events] { events++; };
    EXPECT_EQ(QuitUserInterface(3), 0);
    EXPECT_EQ(RunUserInterface(), 3);
    EXPECT_EQ(events, 0);
    // The request is used up: the next loop runs the user's events.
    fake::answers().onRun = [&events] {
        events++;
        QuitUserInterface(0);
    };
    EXPECT_EQ(RunUserInterface(), 0);
    EXPECT_EQ(events, 1);
}

TEST_F(DatasetTest, DeletingAPlotThatDoesNotExistIsRefusedAndFailsTheTest)
{
    EXPECT_NONFATAL_FAILURE(DeleteAPlotThatWasNeverMade(), "no plot 42");
    EXPECT_EQ(DeleteGraphPlot(7, 3, UIR_ALL_PLOTS, 1), 0);
    EXPECT_TRUE(fake::livePlots(7, 3).empty());
    // A plot lives from PlotY until it is deleted, once.
    const float ys[] = {1, 2};
    fake::answers().nextPlotHandle = 42;
    EXPECT_EQ(PlotY(7, 3, ys, 2, UIR_TYPE_FLOAT, 1, 12, 0, 1, 0), 42);
    EXPECT_EQ(fake::livePlots(7, 3), std::vector<int>{42});
    EXPECT_EQ(SetPlotName(7, 3, 42, "Column 1"), 0);
    EXPECT_EQ(DeleteGraphPlot(7, 3, 42, 1), 0);
    EXPECT_TRUE(fake::livePlots(7, 3).empty());
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(DeleteGraphPlot(7, 3, 42, 1), UIR_ERR_BAD_PLOT), "no plot 42");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(SetPlotName(7, 3, 42, "x"), UIR_ERR_BAD_PLOT), "no plot 42");
}

void AddAnItemWithAHandlerNobodyHas()
{
    EXPECT_EQ(AddMenuCheckItem(7, MENUBAR_READ, "x", "", 0, "mnuNobodys", nullptr),
              UIR_ERR_UNKNOWN_HANDLER);
}

void AddAnItemWithATakenKey()
{
    EXPECT_EQ(AddMenuCheckItem(7, MENUBAR_READ, "y", "Ctrl+Shift+Y", 0, "mnuExit", nullptr),
              UIR_ERR_BAD_ARGUMENT);
}

// An added item is bound to the program's handler by its name, answers to
// its key alone, and a click turns its mark over before the handler runs.
TEST(FakeRunTime, AddedMenuItemsAreBoundByNameAndKeepTheirKeys)
{
    fake::reset();
    fake::answers().nextMenuItemId = 40;
    EXPECT_EQ(AddMenuCheckItem(7, MENUBAR_READ, "&Quit", "Ctrl+Shift+Y", 1, "mnuExit", nullptr), 40);
    EXPECT_EQ(fake::addedMenuItems(7, MENUBAR_READ), std::vector<int>{40});
    EXPECT_NONFATAL_FAILURE(AddAnItemWithAHandlerNobodyHas(), "mnuNobodys");
    EXPECT_NONFATAL_FAILURE(AddAnItemWithATakenKey(), "answers to Ctrl+Shift+Y");
    EXPECT_EQ(fake::addedMenuItems(7, MENUBAR_READ), std::vector<int>{40});
    char key[32];
    EXPECT_EQ(GetMenuItemShortcut(7, 40, key, int(sizeof key)), 0);
    EXPECT_STREQ(key, "Ctrl+Shift+Y");
    EXPECT_EQ(fake::menuItemValue(7, 40), 0);
    fake::chooseMenuItem(7, 40);
    EXPECT_EQ(fake::menuItemValue(7, 40), 1);
    EXPECT_EQ(fake::callsNamed({"QuitUserInterface"}).size(), 1u);
}

// The program learns of a mistake in its call to SetPlotTimeAxis from the
// fake as it would from the real run-time, and the call is recorded.
TEST(FakeRunTime, TimeAxesAreRefusedAsTheRealRunTimeRefusesThem)
{
    for (const TimeAxisCase &k : timeAxisCases) {
        fake::reset();
        const float xs[] = {1, 2}, ys[] = {3, 4};
        const int h = k.againstRow
                          ? PlotY(7, 3, ys, 2, UIR_TYPE_FLOAT, 1, 12, 0, 1, 0)
                          : PlotXY(7, 3, xs, ys, 2, UIR_TYPE_FLOAT, UIR_TYPE_FLOAT, 1, 12, 0, 1, 0);
        const int handle = k.unknownPlot ? h + 1 : h;
        int got = 0;
        const auto call = [&] {
            got = SetPlotTimeAxis(7, 3, handle, k.axis, k.kind, k.digits, k.utc);
        };
        if (k.expected == UIR_ERR_BAD_PLOT)
            EXPECT_NONFATAL_FAILURE(call(), "no plot");
        else
            call();
        EXPECT_EQ(got, k.expected) << k.name;
        const auto calls = fake::callsNamed({"SetPlotTimeAxis"});
        ASSERT_EQ(calls.size(), 1u) << k.name;
        EXPECT_EQ(calls[0].ints, (std::vector<long long>{7, 3, handle, k.axis, k.kind, k.digits, k.utc}))
            << k.name;
    }
}

TEST_F(DatasetTest, TheCheckBoxHoldsItsOwnValue)
{
    int value = -1;
    EXPECT_EQ(GetCtrlVal(7, PANEL_CHK_XDATA, &value), 0);
    EXPECT_EQ(value, 0);
    struct Case {
        int set, read;
    } const cases[] = {{1, 1}, {0, 0}, {5, 1}, {-1, 1}, {0, 0}};
    for (const Case &k : cases) {
        EXPECT_EQ(SetCtrlVal(7, PANEL_CHK_XDATA, k.set), 0);
        EXPECT_EQ(GetCtrlVal(7, PANEL_CHK_XDATA, &value), 0);
        EXPECT_EQ(value, k.read) << "set " << k.set;
    }
    // What the user clicked is what the program reads, on that panel only.
    fake::setByUser(7, PANEL_CHK_XDATA, 1);
    EXPECT_EQ(GetCtrlVal(7, PANEL_CHK_XDATA, &value), 0);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(GetCtrlVal(8, PANEL_CHK_XDATA, &value), 0);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(GetCtrlVal(7, PANEL_CHK_XDATA, nullptr), UIR_ERR_BAD_ARGUMENT);
}

} // namespace

namespace {

const char *const kColumns[] = {"1  time", "2  temp", "3  wind"};

int PickColumns(std::vector<int> answer, int maxChecked, int *checked)
{
    fake::answers().columnsPopupResult = 1;
    fake::answers().columnsPopupChecked = std::move(answer);
    return ColumnsPopup(7, "Columns", kColumns, 3, maxChecked, checked);
}

void PickMoreThanAllowed()
{
    int checked[] = {1, 0, 0};
    EXPECT_EQ(PickColumns({1, 1, 1}, 2, checked), 0);
    EXPECT_EQ(checked[1], 0);
}

void PickNone()
{
    int checked[] = {1, 0, 0};
    EXPECT_EQ(PickColumns({0, 0}, 2, checked), 0);
}

} // namespace

// ColumnsPopup records what it was shown and answers as its dialog could:
// OK with one column checked at least and no more than allowed, written to
// checked[] only then.
TEST(FakeRunTime, ColumnsPopupAnswersOnlyAsItsDialogCan)
{
    fake::reset();
    int checked[] = {1, 0, 9};
    EXPECT_EQ(PickColumns({0, 5}, 2, checked), 1);
    EXPECT_EQ(std::vector<int>(checked, checked + 3), (std::vector<int>{0, 1, 0}));
    const auto calls = fake::callsNamed({"ColumnsPopup"});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].strings, std::vector<std::string>{"Columns"});
    EXPECT_EQ(calls[0].items, (std::vector<std::string>{"1  time", "2  temp", "3  wind"}));
    EXPECT_EQ(calls[0].checked, (std::vector<int>{1, 0, 9}));
    EXPECT_EQ(calls[0].ints, (std::vector<long long>{7, 3, 2}));

    fake::answers().columnsPopupResult = 0;
    EXPECT_EQ(ColumnsPopup(7, "Columns", kColumns, 3, 2, checked), 0);
    EXPECT_EQ(std::vector<int>(checked, checked + 3), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(ColumnsPopup(7, "Columns", kColumns, 0, 2, checked), UIR_ERR_BAD_ARGUMENT);
    EXPECT_EQ(ColumnsPopup(7, "Columns", kColumns, 3, 0, checked), UIR_ERR_BAD_ARGUMENT);
    EXPECT_EQ(ColumnsPopup(7, "Columns", kColumns, 3, 2, nullptr), UIR_ERR_BAD_ARGUMENT);
    EXPECT_NONFATAL_FAILURE(PickMoreThanAllowed(), "OK with 3 of 3 items checked");
    EXPECT_NONFATAL_FAILURE(PickNone(), "OK with 0 of 3 items checked");
}

// The breaks and the words of the rows are copied as given, and refused
// as the real run-time refuses them.
TEST(FakeRunTime, RowBreaksAndLabelsAreCopiedAndChecked)
{
    fake::reset();
    const int breaks[] = {3, 3, 9};
    EXPECT_EQ(SetGraphRowBreaks(7, 3, breaks, 3), 0);
    EXPECT_EQ(fake::calls().back().rowBreaks, (std::vector<int>{3, 3, 9}));
    const int back[] = {4, 2}, zero[] = {0};
    EXPECT_EQ(SetGraphRowBreaks(7, 3, back, 2), UIR_ERR_BAD_ARGUMENT);
    EXPECT_EQ(SetGraphRowBreaks(7, 3, zero, 1), UIR_ERR_BAD_ARGUMENT);
    EXPECT_EQ(SetGraphRowBreaks(7, 3, nullptr, 2), UIR_ERR_BAD_ARGUMENT);
    EXPECT_EQ(SetGraphRowBreaks(7, 3, breaks, -1), UIR_ERR_BAD_ARGUMENT);
    EXPECT_EQ(SetGraphRowBreaks(7, 3, nullptr, 0), 0);

    const char words[] = "Paris\0\0\0Oslo\0\0\0\0Reykjavik";
    EXPECT_EQ(SetGraphRowLabels(7, 3, words, 8, 3), 0);
    EXPECT_EQ(fake::calls().back().rowLabels, (std::vector<std::string>{"Paris", "Oslo", "Reykjavi"}));
    EXPECT_EQ(SetGraphRowLabels(7, 3, words, 0, 3), UIR_ERR_BAD_ARGUMENT);
    EXPECT_EQ(SetGraphRowLabels(7, 3, words, 8, -1), UIR_ERR_BAD_ARGUMENT);
    EXPECT_EQ(SetGraphRowLabels(7, 3, nullptr, 0, 0), 0);
}
