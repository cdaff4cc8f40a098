// Graph refresh and the X-data box, against the recording run-time: the
// exact plot calls and the plot table they leave.
#include "support/dataset_fixture.h"

#include <string>
#include <vector>

namespace {

using Ints = std::vector<long long>;

class GraphRefresh : public DatasetTest,
                     public ::testing::WithParamInterface<std::tuple<int, int, int>> {};

TEST_P(GraphRefresh, DeletesAllThenPlotsEachColumnInItsColour)
{
    const int mode = std::get<0>(GetParam());
    const int columns = std::get<1>(GetParam());
    const int rows = std::get<2>(GetParam());
    status = mode;
    data.numColumns = columns;
    data.numRows = rows;
    for (int k = 0; k < 10; k++)
        data.plotHandle[k] = 50 + k; // stale handles from an earlier refresh

    Refresh_Graph_all();

    const auto calls = fake::callsNamed({"DeleteGraphPlot", "PlotY", "PlotXY"});
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].name, "DeleteGraphPlot");
    EXPECT_EQ(calls[0].ints, (Ints{7, 3, -1, 1}));

    const int first = mode ? 1 : 0;
    const int drawn = columns > first ? columns - first : 0;
    ASSERT_EQ(calls.size(), size_t(1 + drawn));
    int handle = 100;
    for (int k = 0; k < 10; k++) {
        const bool isDrawn = k >= first && k < columns;
        EXPECT_EQ(data.plotHandle[k], isDrawn ? handle : 0) << "column " << k;
        if (!isDrawn)
            continue;
        const fake::Call &c = calls[size_t(1 + k - first)];
        if (mode == 0) {
            EXPECT_EQ(c.name, "PlotY");
            EXPECT_EQ(c.ints, (Ints{7, 3, rows, 3, 1, 12, 0, 1, data.plotColor[k]}));
            EXPECT_EQ(c.ptrs, (std::vector<const void *>{data.column[k]}));
        } else {
            EXPECT_EQ(c.name, "PlotXY");
            EXPECT_EQ(c.ints, (Ints{7, 3, rows, 3, 3, 1, 12, 0, 1, data.plotColor[k]}));
            EXPECT_EQ(c.ptrs, (std::vector<const void *>{data.column[0], data.column[k]}));
        }
        handle++;
    }
}

INSTANTIATE_TEST_SUITE_P(ModesColumnsRows, GraphRefresh,
                         ::testing::Combine(::testing::Values(0, 1, -3),
                                            ::testing::Values(0, 1, 3, 10),
                                            ::testing::Values(0, 250)));

TEST_F(DatasetTest, LabelsFollowTheModeAndNamesCountFromOne)
{
    data.numColumns = 3;
    data.numRows = 2;
    for (int mode : {0, 1}) {
        fake::reset();
        status = mode;
        Refresh_Graph_all();
        const auto labels = fake::callsNamed({"SetGraphAxisLabel"});
        ASSERT_EQ(labels.size(), 1u);
        EXPECT_EQ(labels[0].ints, (Ints{7, 3, UIR_AXIS_X}));
        EXPECT_EQ(labels[0].strings[0], mode ? "Column 1" : "Row");
        std::vector<std::string> names;
        for (const auto &c : fake::callsNamed({"SetPlotName"}))
            names.push_back(c.strings[0]);
        const std::vector<std::string> expected =
            mode ? std::vector<std::string>{"Column 2", "Column 3"}
                 : std::vector<std::string>{"Column 1", "Column 2", "Column 3"};
        EXPECT_EQ(names, expected);
    }
}

TEST_F(DatasetTest, ReplacingOneColumnDeletesItsOldPlotFirst)
{
    data.numRows = 4;
    Refresh_Graph(2);
    ASSERT_EQ(data.plotHandle[2], 100);
    fake::answers().nextPlotHandle = 42;
    Refresh_Graph(2);
    const auto calls = fake::callsNamed({"DeleteGraphPlot", "PlotY", "PlotXY"});
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].ints, (Ints{7, 3, 100, 1}));
    EXPECT_EQ(calls[2].name, "PlotY");
    EXPECT_EQ(data.plotHandle[2], 42);
    EXPECT_EQ(fake::livePlots(7, 3), std::vector<int>{42});
}

TEST_F(DatasetTest, AFailedPlotLeavesItsErrorInTheTableAndNoName)
{
    data.numColumns = 1;
    fake::answers().plotResult = UIR_ERR_BAD_CONTROL;
    Refresh_Graph_all();
    EXPECT_EQ(data.plotHandle[0], UIR_ERR_BAD_CONTROL);
    EXPECT_TRUE(fake::callsNamed({"SetPlotName"}).empty());
}

TEST_F(DatasetTest, CheckBoxActsOnCommitOnlyAndReadsTheMainPanel)
{
    data.numColumns = 3;
    const int events[] = {0, UIR_EVENT_GOT_FOCUS, UIR_EVENT_LOST_FOCUS, UIR_EVENT_CLOSE, 2};
    for (int e : events) {
        fake::reset();
        fake::setByUser(7, 2, 1);
        EXPECT_EQ(chkXdata(99, 2, e, nullptr, 0, 0), 0);
        EXPECT_TRUE(fake::calls().empty()) << "event " << e;
        EXPECT_EQ(status, 0);
    }
    // Commit: the box is read from the global panel, whatever panel the
    // event names, and the graph is rebuilt in the new mode.
    EXPECT_EQ(chkXdata(99, 2, UIR_EVENT_COMMIT, nullptr, 0, 0), 0);
    ASSERT_FALSE(fake::calls().empty());
    EXPECT_EQ(fake::calls()[0].name, "GetCtrlVal");
    EXPECT_EQ(fake::calls()[0].ints, (Ints{7, 2}));
    EXPECT_EQ(status, 1);
    EXPECT_EQ(fake::callsNamed({"PlotXY"}).size(), 2u);
    EXPECT_EQ(fake::callsNamed({"PlotY"}).size(), 0u);
}

TEST_F(DatasetTest, TogglingTheBoxNeverKeepsAStalePlot)
{
    data.numColumns = 3;
    data.numRows = 5;
    for (int value : {1, 0, 1, 0}) {
        const size_t before = fake::calls().size();
        fake::setByUser(7, 2, value);
        chkXdata(7, 2, UIR_EVENT_COMMIT, nullptr, 0, 0);
        std::vector<fake::Call> calls;
        for (size_t i = before; i < fake::calls().size(); i++)
            if (fake::calls()[i].name == "DeleteGraphPlot" || fake::calls()[i].name == "PlotY" ||
                fake::calls()[i].name == "PlotXY")
                calls.push_back(fake::calls()[i]);
        ASSERT_EQ(calls[0].ints, (Ints{7, 3, -1, 1}));
        // No single-plot delete: everything went with the first call.
        for (size_t i = 1; i < calls.size(); i++)
            EXPECT_NE(calls[i].name, "DeleteGraphPlot");
        EXPECT_EQ(calls.size(), value ? 3u : 4u);
        // And the graph holds exactly the curves of this mode.
        EXPECT_EQ(fake::livePlots(7, 3).size(), value ? 2u : 3u);
    }
}

} // namespace
