// Graph refresh and the X-data box, against the recording run-time: the
// exact plot calls and the plot table they leave.
#include "support/dataset_fixture.h"

#include <string>
#include <vector>

namespace {

using Ints = std::vector<long long>;

// The tuple holds the mode, the column count and the row count, read by position in the test body
// and listed in the same order in Combine below, so a change to one of the three places needs the
// other two.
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
    // Every entry starts non-zero, so one that the refresh fails to rewrite shows up below, where
    // undrawn columns must hold 0.
    for (int k = 0; k < 10; k++)
        data.plotHandle[k] = 50 + k; // stale handles from an earlier refresh

    Refresh_Graph_all();

    const auto calls = fake::callsNamed({"DeleteGraphPlot", "PlotY", "PlotXY"});
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0].name, "DeleteGraphPlot");
    // The third number picks the plot: -1 takes them all, where a one-column refresh passes that
    // column's own handle.
    EXPECT_EQ(calls[0].ints, (Ints{7, 3, -1, 1}));
    // The rows' lines are told once, after the old plots went and before
    // any new one: with no option, none (row r is line r + 1).
    const auto lines = fake::callsNamed({"DeleteGraphPlot", "SetGraphRowLines", "PlotY", "PlotXY"});
    // Guards lines[1]. With no column drawn the log holds just the delete and the row lines, which
    // is exactly 2.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[1].name, "SetGraphRowLines");
    EXPECT_EQ(lines[1].ints, (Ints{7, 3, rows}));
    EXPECT_EQ(lines[1].ptrs[0], nullptr);
    EXPECT_EQ(fake::callsNamed({"SetGraphRowLines"}).size(), 1u);
    // Nothing is kept less an offset.
    EXPECT_TRUE(fake::callsNamed({"SetPlotOffsets"}).empty());

    // In any non-zero mode column 0 supplies x and gets no curve. With 3 columns that leaves 2
    // drawn; with 0 or 1 columns the test expects 0, not a negative count.
    const int first = mode ? 1 : 0;
    const int drawn = columns > first ? columns - first : 0;
    // The extra 1 is the delete. This must be an ASSERT, as the loop below indexes `calls` by
    // column. It holds for 0 rows too: an empty column is still plotted.
    ASSERT_EQ(calls.size(), size_t(1 + drawn));
    // The recording run-time numbers plots from 100 upwards, one for each plot call.
    int handle = 100;
    for (int k = 0; k < 10; k++) {
        const bool isDrawn = k >= first && k < columns;
        EXPECT_EQ(data.plotHandle[k], isDrawn ? handle : 0) << "column " << k;
        if (!isDrawn)
            continue;
        // Skips the delete and any undrawn column 0: in X-data mode column 2 is calls[1 + 2 - 1],
        // the second curve.
        const fake::Call &c = calls[size_t(1 + k - first)];
        if (mode == 0) {
            EXPECT_EQ(c.name, "PlotY");
            EXPECT_EQ(c.ints, (Ints{7, 3, rows, 3, 1, 12, 0, 1, data.plotColor[k]}));
            // Compares addresses, so the plot call must be given the column's own array and not a
            // copy of it.
            EXPECT_EQ(c.ptrs, (std::vector<const void *>{data.column[k]}));
        } else {
            EXPECT_EQ(c.name, "PlotXY");
            EXPECT_EQ(c.ints, (Ints{7, 3, rows, 3, 3, 1, 12, 0, 1, data.plotColor[k]}));
            // The x array comes first and is column 0 for every curve.
            EXPECT_EQ(c.ptrs, (std::vector<const void *>{data.column[0], data.column[k]}));
        }
        // Reached for drawn columns only, because of the `continue` above; an undrawn column uses
        // up no handle.
        handle++;
    }
}

// 3 x 4 x 2 = 24 cases. Mode -3 shows that any non-zero value means X data, not just 1, and 10
// columns fill the whole plot table.
INSTANTIATE_TEST_SUITE_P(ModesColumnsRows, GraphRefresh,
                         ::testing::Combine(::testing::Values(0, 1, -3),
                                            ::testing::Values(0, 1, 3, 10),
                                            ::testing::Values(0, 250)));

TEST_F(DatasetTest, LabelsFollowTheModeAndNamesCountFromOne)
{
    data.numColumns = 3;
    data.numRows = 2;
    for (int mode : {0, 1}) {
        // Cleared for each mode, so that the single label and the names counted below come from
        // this pass alone.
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

// The empty graph says why X data draws nothing for a file of one column,
// before what the viewer waits for; otherwise that, or the form's hint to
// open a file (NULL, told by a 0 after the graph's ids).
TEST_F(DatasetTest, TheEmptyGraphSaysWhyItIsEmpty)
{
    const std::string one = "X data needs a second column: this file has only one";
    const std::string awaited = "Waiting for a.dat to appear";
    struct Case {
        int mode, columns;
        const char *waitingFor;
        std::string hint; // "" for the form's
    };
    const Case cases[] = {
        {1, 1, nullptr, one},        {0, 1, nullptr, ""},      {1, 2, nullptr, ""},
        {1, 0, nullptr, ""},         {1, 1, awaited.c_str(), one},
        {0, 1, awaited.c_str(), awaited}, {1, 0, awaited.c_str(), awaited},
    };
    for (const Case &k : cases) {
        fake::reset();
        status = k.mode;
        data.numColumns = k.columns;
        data.numRows = 3;
        Graph_waiting_for(k.waitingFor);
        Refresh_Graph_all();
        const auto hints = fake::callsNamed({"SetGraphEmptyText"});
        ASSERT_FALSE(hints.empty());
        EXPECT_EQ(hints.back().ints, (Ints{7, 3, k.hint.empty() ? 0 : 1})) << k.mode << k.columns;
        EXPECT_EQ(hints.back().strings[0], k.hint) << k.mode << k.columns;
    }
    Graph_waiting_for(nullptr);
}

TEST_F(DatasetTest, ReplacingOneColumnDeletesItsOldPlotFirst)
{
    data.numRows = 4;
    Refresh_Graph(2);
    ASSERT_EQ(data.plotHandle[2], 100);
    // Neither the old handle nor the next in sequence, so the table can hold 42 only if the
    // refresh stored what the plot call returned.
    fake::answers().nextPlotHandle = 42;
    Refresh_Graph(2);
    const auto calls = fake::callsNamed({"DeleteGraphPlot", "PlotY", "PlotXY"});
    // One plot from the first refresh, then a delete and a plot from the second: the first had
    // nothing to delete.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].ints, (Ints{7, 3, 100, 1}));
    EXPECT_EQ(calls[2].name, "PlotY");
    EXPECT_EQ(data.plotHandle[2], 42);
    // The run-time's own account of the graph must agree with the table: 100 is gone and 42 is the
    // one curve left.
    EXPECT_EQ(fake::livePlots(7, 3), std::vector<int>{42});
}

TEST_F(DatasetTest, AFailedPlotLeavesItsErrorInTheTableAndNoName)
{
    data.numColumns = 1;
    fake::answers().plotResult = UIR_ERR_BAD_CONTROL;
    Refresh_Graph_all();
    // The plot call's result is stored as it comes, handle or error, so an entry is not proof that
    // a plot exists. Naming is skipped because there is no plot to name.
    EXPECT_EQ(data.plotHandle[0], UIR_ERR_BAD_CONTROL);
    EXPECT_TRUE(fake::callsNamed({"SetPlotName"}).empty());
}

TEST_F(DatasetTest, CheckBoxActsOnCommitOnlyAndReadsTheMainPanel)
{
    data.numColumns = 3;
    const int events[] = {0, UIR_EVENT_GOT_FOCUS, UIR_EVENT_LOST_FOCUS, UIR_EVENT_CLOSE, 2};
    for (int e : events) {
        fake::reset();
        // The box is ticked, so a handler that wrongly acted on the event would turn `status` to
        // 1. The last pass leaves it ticked for the commit below.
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
        // The log is not cleared between passes, so each starts with the previous mode's plots
        // still in the graph; `before` marks where this pass's calls begin.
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
        // The delete plus two curves with column 1 as x, or plus three against the row.
        EXPECT_EQ(calls.size(), value ? 3u : 4u);
        // And the graph holds exactly the curves of this mode.
        EXPECT_EQ(fake::livePlots(7, 3).size(), value ? 2u : 3u);
    }
}

// ---- Names, offsets and lines from the reading options ----

struct WiringCase {
    // Printed with each failed check, since all cases run in one loop inside a single test.
    const char *name;
    std::string content;
    int options;
    // Copied to `status` before the file is opened; 1 makes column 1 the x axis.
    int xData;
    std::string xTitle;
    std::vector<std::string> plotNames; // in column order
    std::vector<std::vector<double>> offsets; // each plot's x and y offsets; {} for no call
    std::vector<int> rowLines; // {} for none (NULL)
};

const std::vector<WiringCase> &wiringCases()
{
    static const std::vector<WiringCase> cases = {
        {"plain", "1 2\n3 4\n", 0, 0, "Row", {"Column 1", "Column 2"}, {{}, {}}, {}},
        {"names against the row", "time temp\n0 20\n1 21\n", READ_NAMES, 0, "Row",
         {"time", "temp"}, {{}, {}}, {2, 3}},
        {"names against column 1", "time temp flow\n0 20 5\n1 21 6\n", READ_NAMES, 1, "time",
         {"temp", "flow"}, {{}, {}}, {2, 3}},
        // One name for two columns: which it belongs to cannot be told.
        {"fewer names than columns name nothing", "time\n0 20\n1 21\n", READ_NAMES, 1,
         "Column 1", {"Column 2"}, {{}}, {2, 3}},
        {"names alike are told apart", "a a b\n1 2 3\n", READ_NAMES, 0, "Row",
         {"a (column 1)", "a (column 2)", "b"}, {{}, {}, {}}, {2}},
        {"relative against the row", "1700000000 5 0\n1700000001 6 1\n", READ_RELATIVE, 0, "Row",
         {"Column 1", "Column 2", "Column 3"}, {{0, 1700000000}, {0, 5}, {}}, {}},
        {"relative against column 1", "1700000000 5 0\n1700000001 6 1\n", READ_RELATIVE, 1,
         "Column 1", {"Column 2", "Column 3"}, {{1700000000, 5}, {1700000000, 0}}, {}},
        {"comment lines leave lines out", "# start\n1\n# pause\n2\n3\n", READ_COMMENTS, 0,
         "Row", {"Column 1"}, {{}}, {2, 4, 5}},
        {"a name line is no row", "v\n1\n2\n", READ_NAMES, 0, "Row", {"v"}, {{}}, {2, 3}},
    };
    return cases;
}

// Legend, stacked titles and readout all take the plot's name, so one
// name is all the graph needs; x is named after column 1 in X-data mode.
TEST_F(DatasetTest, TheGraphTakesNamesOffsetsAndLinesFromTheRead)
{
    for (const WiringCase &k : wiringCases()) {
        TempFile file(k.content);
        // Must come before Open, which reads the file by these options and also refreshes the
        // graph: no refresh is called here.
        Open_set_options(k.options);
        status = k.xData;
        fake::reset();
        ASSERT_EQ(Open(file.path()), 1) << k.name;

        const auto labels = fake::callsNamed({"SetGraphAxisLabel"});
        ASSERT_EQ(labels.size(), 1u) << k.name;
        EXPECT_EQ(labels[0].strings[0], k.xTitle) << k.name;

        std::vector<std::string> names;
        std::vector<std::vector<double>> offsets;
        // Walks the calls in order: each plot opens an empty entry, and an offsets call fills the
        // latest one. This relies on a plot's offsets being set before the next plot is made.
        for (const auto &c : fake::callsNamed({"PlotY", "PlotXY", "SetPlotName", "SetPlotOffsets"})) {
            if (c.name == "PlotY" || c.name == "PlotXY")
                offsets.emplace_back();
            else if (c.name == "SetPlotName")
                names.push_back(c.strings[0]);
            else
                offsets.back() = c.doubles;
        }
        EXPECT_EQ(names, k.plotNames) << k.name;
        EXPECT_EQ(offsets, k.offsets) << k.name;

        const auto lines = fake::callsNamed({"SetGraphRowLines"});
        ASSERT_EQ(lines.size(), 1u) << k.name;
        EXPECT_EQ(lines[0].rowLines, k.rowLines) << k.name;
        // Without line numbers the pointer itself must be null; an empty array would not do.
        EXPECT_EQ(lines[0].ptrs[0] == nullptr, k.rowLines.empty()) << k.name;
        EXPECT_EQ(lines[0].ints[2], data.numRows) << k.name;
    }
}

} // namespace

namespace {

// What a reading option found beyond the cells reaches the graph in the
// same refresh: the rows after the gaps, each row's words, the columns'
// places in the file for their names, and which axes hold times.
TEST_F(DatasetTest, TheGraphIsToldOfGapsLabelsPlacesAndTimes)
{
    TempFile file("t,city,v\n2026-12-18T10:00:00.5,Paris,1\n\n2026-12-18T10:00:01,Lyon,2\n");
    Open_set_options(READ_NAMES | READ_CSV | READ_GAPS | READ_TIMES | READ_LABELS);
    status = 1;
    fake::reset();
    ASSERT_EQ(Open(file.path()), 1);

    const auto breaks = fake::callsNamed({"SetGraphRowBreaks"});
    ASSERT_EQ(breaks.size(), 1u);
    EXPECT_EQ(breaks[0].rowBreaks, (std::vector<int>{1}));
    const auto labels = fake::callsNamed({"SetGraphRowLabels"});
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].rowLabels, (std::vector<std::string>{"Paris", "Lyon"}));

    // v is the file's column 3, against t, which holds date-times to the
    // tenth of a second, on x.
    const auto names = fake::callsNamed({"SetPlotName"});
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].strings[0], "v");
    const auto times = fake::callsNamed({"SetPlotTimeAxis"});
    ASSERT_EQ(times.size(), 1u);
    EXPECT_EQ(std::vector<long long>(times[0].ints.begin() + 3, times[0].ints.end()),
              (std::vector<long long>{UIR_AXIS_X, UIR_VALUES_DATE_TIMES, 1, 0}));

    // Without names, a picked column is called by its number in the file.
    Open_set_options(READ_CSV);
    const READ_COLUMN_LIST third = {1, {3}};
    Open_set_columns(&third);
    status = 0;
    fake::reset();
    ASSERT_EQ(Open(file.path()), 1);
    const auto picked = fake::callsNamed({"SetPlotName"});
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0].strings[0], "Column 3");
    const READ_COLUMN_LIST none = {};
    Open_set_columns(&none);
    Open_set_options(0);
    status = 0;
}

} // namespace
