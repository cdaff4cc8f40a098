// The program's start, shutdown and stop requests, against the recording
// run-time.
#include "support/dataset_fixture.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

char arg0[] = "colvantrix";
char *testArgv[] = {arg0, nullptr};

// The NULL-terminated argv an InitUIRuntime call was given (it lives on).
Names runtimeArguments(const fake::Call &init)
{
    Names out;
    for (char *const *a = static_cast<char *const *>(init.ptrs[1]); a && *a; a++)
        out.push_back(*a);
    return out;
}

std::vector<char *> argvOf(std::vector<std::string> &args)
{
    std::vector<char *> argv = {arg0};
    for (std::string &a : args)
        argv.push_back(&a[0]);
    argv.push_back(nullptr);
    return argv;
}

// Where the first call named `name` is among the calls; calls().size()
// when there is none.
size_t firstCall(const std::string &name)
{
    const Names names = fake::callNames();
    return size_t(std::find(names.begin(), names.end(), name) - names.begin());
}

// Where the last call named `name` is among the calls; calls().size() when
// there is none.
size_t lastCall(const std::string &name)
{
    const Names names = fake::callNames();
    const auto last = std::find(names.rbegin(), names.rend(), name);
    return last == names.rend() ? names.size() : size_t(names.rend() - last - 1);
}

size_t countCalls(const std::string &name) { return fake::callsNamed({name}).size(); }

// The Read menu's check items of panel `panel`, one a reading option, in
// the order of the options.
std::vector<int> readItems(int panel)
{
    return fake::addedMenuItems(panel, MENUBAR_READ);
}

// The check marks of the Read items of panel `panel`, as options.
int readMarks(int panel)
{
    int options = 0;
    const std::vector<int> items = readItems(panel);
    for (size_t i = 0; i < items.size(); i++)
        options |= fake::menuItemValue(panel, items[i]) == 1 ? 1 << i : 0;
    return options;
}

// What a start without arguments does, whichever way the user then ends
// the program (closing the panel or choosing Exit): the panel loaded from
// the UI file, its Read menu filled, is shown before the loop; the loop
// runs with the data there, the X-data box and flag clear and no Read item
// checked; once it has returned the data is freed and the panel discarded.
TEST(Lifecycle, ANormalRunShowsThePanelRunsTheLoopAndTearsDownAfterIt)
{
    for (const bool close : {true, false}) {
        fake::reset();
        status = 1; // whatever was there before, the box starts clear
        fake::answers().loadPanelResult = 4;
        fake::setByUser(4, PANEL_CHK_XDATA, 1); // as if the form stored it checked
        bool ran = false;
        fake::answers().onRun = [close, &ran] {
            ran = true;
            EXPECT_EQ(countCalls("DisplayPanel"), 1u);
            EXPECT_NE(data.column[0], nullptr);
            EXPECT_NE(data.column[DATA_MAX_COLUMNS - 1], nullptr);
            EXPECT_EQ(status, 0);
            EXPECT_EQ(fake::ctrlValue(4, PANEL_CHK_XDATA), 0);
            EXPECT_EQ(readItems(4).size(), size_t(READ_OPTION_COUNT));
            EXPECT_EQ(readMarks(4), 0);
            EXPECT_EQ(countCalls("DiscardPanel"), 0u);
            if (close)
                Panel_Proc(4, UIR_EVENT_CLOSE, nullptr, 0, 0);
            else
                mnuExit(MENUBAR, MENUBAR_FILE_EXIT, nullptr, 4);
        };
        EXPECT_EQ(Colvantrix_Main(1, testArgv), 0);
        EXPECT_TRUE(ran);
        EXPECT_EQ(panelHandle, 4);

        const auto inits = fake::callsNamed({"InitUIRuntime"});
        ASSERT_EQ(inits.size(), 1u);
        EXPECT_EQ(inits[0].ptrs[0], nullptr);
        EXPECT_EQ(runtimeArguments(inits[0]), Names{"colvantrix"});
        const auto loads = fake::callsNamed({"LoadPanel"});
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_EQ(loads[0].strings, Names{"Colvantrix.uir"});
        EXPECT_EQ(loads[0].ints, (std::vector<long long>{0, PANEL}));
        ASSERT_EQ(countCalls("DisplayPanel"), 1u);
        EXPECT_EQ(fake::callsNamed({"DisplayPanel"})[0].ints, std::vector<long long>{4});
        EXPECT_LT(firstCall("InitUIRuntime"), firstCall("LoadPanel"));
        EXPECT_LT(firstCall("LoadPanel"), firstCall("AddMenuCheckItem"));
        EXPECT_LT(lastCall("AddMenuCheckItem"), firstCall("DisplayPanel"));
        EXPECT_EQ(countCalls("RunUserInterface"), 1u);

        // Torn down once the loop has returned, and nothing after.
        EXPECT_EQ(data.column[0], nullptr);
        ASSERT_EQ(countCalls("QuitUserInterface"), 1u);
        EXPECT_EQ(fake::callsNamed({"QuitUserInterface"})[0].ints, std::vector<long long>{0});
        ASSERT_EQ(countCalls("DiscardPanel"), 1u);
        EXPECT_EQ(fake::calls().back().name, "DiscardPanel");
        EXPECT_EQ(fake::calls().back().ints, std::vector<long long>{4});
    }
}

TEST(Lifecycle, FailingRunTimeOrPanelEndsWithMinusOneAndOneLineSayingWhy)
{
    struct Case {
        int init;
        int panel;
        int readItem; // what AddMenuCheckItem gives, when negative
        std::string why;
        std::string line;
    };
    const Case cases[] = {
        {0, 4, 0, "cannot reach the X display \":99\"",
         "colvantrix: cannot reach the X display \":99\"\n"},
        {1, -1, 0, "no Colvantrix.uir in /opt/bin or /opt/share/colvantrix",
         "colvantrix: no Colvantrix.uir in /opt/bin or /opt/share/colvantrix\n"},
        {1, -8, 0, "", "colvantrix: the window could not be brought up\n"},
        // A Read item refused: the panel loaded goes again, never shown.
        {1, 4, UIR_ERR_BAD_ARGUMENT, "the key Ctrl+Shift+N is taken",
         "colvantrix: the key Ctrl+Shift+N is taken\n"},
    };
    for (const Case &k : cases) {
        fake::reset();
        fake::answers().initResult = k.init;
        fake::answers().loadPanelResult = k.panel;
        fake::answers().menuItemResult = k.readItem;
        fake::answers().errorText = k.why;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(Colvantrix_Main(1, testArgv), -1);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), k.line);
        // No window shown, no loop run, and a panel that was loaded
        // discarded.
        EXPECT_EQ(countCalls("LoadPanel"), k.init ? 1u : 0u);
        EXPECT_EQ(countCalls("DisplayPanel") + countCalls("RunUserInterface"), 0u);
        const auto discards = fake::callsNamed({"DiscardPanel"});
        EXPECT_EQ(discards.size(), k.init && k.panel >= 0 ? 1u : 0u);
        for (const auto &d : discards)
            EXPECT_EQ(d.ints, std::vector<long long>{k.panel});
    }
}

// A start that fails with a file named: the failure reads as it does
// without one, with no window and nothing of the file shown.
TEST(Lifecycle, AFailedStartWithAFileArgumentEndsAsWithout)
{
    TempFile file("1 2\n3 4\n");
    std::string path = file.path();
    char *argv[] = {arg0, &path[0], nullptr};
    for (const int init : {0, 1}) {
        fake::reset();
        fake::answers().initResult = init;
        fake::answers().loadPanelResult = -1;
        fake::answers().errorText = "cannot reach the X display \":99\"";
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(Colvantrix_Main(2, argv), -1);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "colvantrix: cannot reach the X display \":99\"\n");
        EXPECT_TRUE(fake::callsNamed({"DisplayPanel", "SetCtrlString"}).empty());
    }
}

// The file named at start is read while the run-time starts; when the
// run-time gives its name back otherwise (in UTF-8 on Windows), the window
// shows the file under the name it gave, and nothing of the other.
TEST(Lifecycle, AStartShowsTheFileUnderTheNameTheRunTimeGivesBack)
{
    TempFile named("1 2\n"), givenBack("3 4 5\n6 7 8\n");
    std::string path = named.path();
    char *argv[] = {arg0, &path[0], nullptr};
    for (const bool renamed : {false, true}) {
        fake::reset();
        if (renamed)
            fake::answers().fileGivenBack = givenBack.path();
        int rows = -1, columns = -1;
        fake::answers().onRun = [&rows, &columns] {
            rows = data.numRows;
            columns = data.numColumns;
            mnuExit(MENUBAR, MENUBAR_FILE_EXIT, nullptr, 7);
        };
        EXPECT_EQ(Colvantrix_Main(2, argv), 0);
        EXPECT_EQ(rows, renamed ? 2 : 1) << renamed;
        EXPECT_EQ(columns, renamed ? 3 : 2) << renamed;
    }
}

// A file named at start and read with every row is waited for with the
// window painted and Escape to stop it; any other read is simply joined.
TEST(Lifecycle, AStartReadingEveryRowWaitsWithTheWindowPainted)
{
    TempFile named("1 2\n3 4\n");
    for (const bool all : {false, true}) {
        fake::reset();
        std::vector<std::string> args = {all ? "--all" : "--names", named.path()};
        std::vector<char *> argv = argvOf(args);
        int rows = -1;
        fake::answers().onRun = [&rows] {
            rows = data.numRows;
            mnuExit(MENUBAR, MENUBAR_FILE_EXIT, nullptr, 7);
        };
        EXPECT_EQ(Colvantrix_Main(int(argv.size()) - 1, argv.data()), 0);
        EXPECT_EQ(countCalls("WaitWhileBusy"), all ? 1u : 0u) << all;
        EXPECT_EQ(rows, all ? 2 : 1) << all;
        EXPECT_LT(firstCall("DisplayPanel"), firstCall("WaitWhileBusy")) << all;
    }
    Open_set_options(0);
}

TEST(Lifecycle, HelpAndVersionAreAnsweredWithoutAnyWindow)
{
    struct Case {
        std::vector<std::string> args;
        std::string output; // how standard output starts
    };
    const std::string version = std::string("colvantrix ") + COLVANTRIX_VERSION + "\n";
    const std::string usage = "Usage: colvantrix [OPTIONS] [FILE]\n";
    const Case cases[] = {
        {{"--help"}, usage},
        {{"-h"}, usage},
        {{"--version"}, version},
        {{"-v"}, version},
        {{"-platform", "xcb", "--version"}, version},
        {{"data.dat", "--help"}, usage},
        {{"--names", "--check", "a", "b", "-h"}, usage},
    };
    for (const Case &k : cases) {
        fake::reset();
        std::vector<std::string> args = k.args;
        std::vector<char *> argv = argvOf(args);
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(Colvantrix_Main(int(argv.size()) - 1, argv.data()), 0);
        const std::string out = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(out.substr(0, k.output.size()), k.output) << k.args.back();
        // Not even the run-time was asked for.
        EXPECT_TRUE(fake::calls().empty()) << k.args.back();
    }
}

// The window gets the reading options and Qt's own options; the file comes
// right after the program's name, where Qt's taking out its options cannot
// move it.
TEST(Lifecycle, TheWindowStartsWithTheOptionsGiven)
{
    struct Case {
        std::vector<std::string> args;
        Names runtime;   // what InitUIRuntime is given
        int options;     // the reading options while the window runs
        std::string opened; // the file read at start ("" for none)
    };
    const Case cases[] = {
        {{"--relative", "-platform", "offscreen", "a.dat", "--names", "-reverse"},
         {"colvantrix", "a.dat", "-platform", "offscreen", "-reverse"},
         READ_NAMES | READ_RELATIVE, "a.dat"},
        {{"--csv", "--decimal-comma", "--comments"}, {"colvantrix"},
         READ_CSV | READ_DECIMAL_COMMA | READ_COMMENTS, ""},
        // A file whose name starts with a dash goes where Qt cannot take it.
        {{"-style", "fusion", "--", "-x.dat"}, {"colvantrix", "./-x.dat", "-style", "fusion"}, 0,
         "./-x.dat"},
    };
    for (const Case &k : cases) {
        fake::reset();
        std::vector<std::string> args = k.args;
        std::vector<char *> argv = argvOf(args);
        int optionsDuringRun = -1;
        fake::answers().onRun = [&] {
            optionsDuringRun = Open_options();
            mnuExit(MENUBAR, MENUBAR_FILE_EXIT, nullptr, 7);
        };
        EXPECT_EQ(Colvantrix_Main(int(argv.size()) - 1, argv.data()), 0);
        const auto inits = fake::callsNamed({"InitUIRuntime"});
        ASSERT_EQ(inits.size(), 1u);
        EXPECT_EQ(runtimeArguments(inits[0]), k.runtime);
        EXPECT_EQ(optionsDuringRun, k.options);
        // Each Read item shows its option, before the file is read.
        EXPECT_EQ(readMarks(7), k.options);
        const auto names = fake::callNames();
        const auto lastCheck = std::find(names.rbegin(), names.rend(), "SetMenuItemVal");
        const auto firstStatus = std::find(names.begin(), names.end(), "SetCtrlString");
        EXPECT_EQ(firstStatus == names.end(), k.opened.empty());
        if (firstStatus != names.end()) {
            EXPECT_LT(names.rend() - lastCheck - 1, firstStatus - names.begin());
            EXPECT_EQ(fake::callsNamed({"SetCtrlString"})[0].strings[0],
                      "Could not open " + k.opened.substr(k.opened.rfind('/') + 1) +
                          ": no such file");
        }
        Open_set_options(0);
    }
}

// --follow starts the window following its file, even one that is not
// there yet: a logger about to start writes it.
TEST(Lifecycle, FollowStartsTheWindowFollowingItsFile)
{
    for (const bool withFollow : {false, true}) {
        fake::reset();
        std::vector<std::string> args = {"not-there-yet.dat"};
        if (withFollow)
            args.insert(args.begin(), "--follow");
        std::vector<char *> argv = argvOf(args);
        fake::answers().onRun = [] { mnuExit(MENUBAR, MENUBAR_FILE_EXIT, nullptr, 7); };
        EXPECT_EQ(Colvantrix_Main(int(argv.size()) - 1, argv.data()), 0);
        EXPECT_EQ(fake::menuItemValue(7, MENUBAR_FILE_FOLLOW) == 1, withFollow);
        const auto watches = fake::callsNamed({"WatchFile"});
        ASSERT_EQ(watches.size(), withFollow ? 1u : 0u);
        if (withFollow) {
            EXPECT_EQ(watches[0].strings, Names{"not-there-yet.dat"});
        }
        Forget_current_file();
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
