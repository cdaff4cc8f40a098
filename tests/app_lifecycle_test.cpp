// The program's start, shutdown and stop requests, against the recording
// run-time.
#include "support/dataset_fixture.h"

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

char arg0[] = "colvantrix";
char *testArgv[] = {arg0, nullptr};

TEST(Lifecycle, NormalRunBringsUpInOrderAndTearsDownAfterTheLoop)
{
    fake::reset();
    status = 1; // whatever was there before, the box starts clear
    fake::answers().loadPanelResult = 4;
    fake::answers().onRun = [] {
        // The loop runs with the data allocated and the flag cleared.
        EXPECT_NE(data.column[0], nullptr);
        EXPECT_EQ(status, 0);
    };
    EXPECT_EQ(Colvantrix_Main(1, testArgv), 0);

    EXPECT_EQ(fake::callNames(), (Names{"InitUIRuntime", "LoadPanel", "DisplayPanel",
                                        "SetCtrlVal", "RunUserInterface", "DiscardPanel"}));
    const auto &c = fake::calls();
    EXPECT_EQ(c[0].ptrs[0], nullptr);
    EXPECT_EQ(c[0].ptrs[1], static_cast<const void *>(testArgv));
    EXPECT_EQ(c[1].strings, Names{"Colvantrix.uir"});
    EXPECT_EQ(c[1].ints, (std::vector<long long>{0, 1}));
    EXPECT_EQ(c[2].ints, std::vector<long long>{4});
    EXPECT_EQ(c[3].ints, (std::vector<long long>{4, 2, 0}));
    EXPECT_EQ(c[5].ints, std::vector<long long>{4});
    EXPECT_EQ(panelHandle, 4);
}

TEST(Lifecycle, FailingRunTimeOrPanelEndsWithMinusOneAndShowsNothing)
{
    struct Case {
        int init;
        int panel;
        Names calls;
    };
    const Case cases[] = {
        {0, 4, {"InitUIRuntime"}},
        {1, -1, {"InitUIRuntime", "LoadPanel"}},
        {1, -8, {"InitUIRuntime", "LoadPanel"}},
    };
    for (const Case &k : cases) {
        fake::reset();
        fake::answers().initResult = k.init;
        fake::answers().loadPanelResult = k.panel;
        EXPECT_EQ(Colvantrix_Main(1, testArgv), -1);
        EXPECT_EQ(fake::callNames(), k.calls);
    }
}

TEST(Lifecycle, OnlyACloseRequestEndsTheLoop)
{
    const int events[] = {0, UIR_EVENT_COMMIT, UIR_EVENT_GOT_FOCUS, UIR_EVENT_LOST_FOCUS, 10,
                          UIR_EVENT_CLOSE, 12};
    for (int e : events) {
        fake::reset();
        EXPECT_EQ(Panel_Proc(1, e, nullptr, 0, 0), 0);
        EXPECT_EQ(fake::callsNamed({"QuitUserInterface"}).size(), e == UIR_EVENT_CLOSE ? 1u : 0u)
            << "event " << e;
    }
}

TEST(Lifecycle, ExitAndCloseQuitTheSameWay)
{
    fake::reset();
    mnuExit(1, 3, nullptr, 7);
    Panel_Proc(7, UIR_EVENT_CLOSE, nullptr, 0, 0);
    const auto quits = fake::callsNamed({"QuitUserInterface"});
    ASSERT_EQ(quits.size(), 2u);
    EXPECT_EQ(quits[0].ints, quits[1].ints);
    EXPECT_EQ(quits[0].ints, std::vector<long long>{0});
    EXPECT_EQ(fake::calls().size(), 2u);
}

TEST_F(DatasetTest, StoreStartsEmptyWithTheColourTable)
{
    EXPECT_EQ(data.maxRows, 100000);
    EXPECT_EQ(data.numRows, 0);
    EXPECT_EQ(data.numColumns, 0);
    const int colors[] = {0xFF0000, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF00FF,
                          0xFFFF00, 0x800000, 0x000080, 0x008000, 0x008080};
    for (int k = 0; k < 10; k++) {
        EXPECT_EQ(data.plotColor[k], colors[k]);
        EXPECT_EQ(data.plotHandle[k], 0);
        ASSERT_NE(data.column[k], nullptr);
        for (int r = 0; r < data.maxRows; r++)
            ASSERT_EQ(data.column[k][r], 0.0f);
    }
    EXPECT_TRUE(fake::calls().empty());
}

} // namespace
