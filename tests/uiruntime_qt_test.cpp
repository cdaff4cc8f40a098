// The real run-time, offscreen: the shipped UI description, event delivery,
// the popups and the graph operations' contracts.
#include "support/panel_fixture.h"
#include "support/time_axis_cases.h"
#include "colvantrix_ids.h"
#include "help_windows.h"
#include "registry.h"
#include "fast_plot.h"
#include "file_watch.h"
#include "uirgraph.h"
#include "uiruntime.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QStatusBar>
#include <QClipboard>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

#include <functional>
#include <iterator>
#include <limits>
#include <vector>

#include <cstdio>

namespace {

// Drives the real run-time with clicks, menu choices, drops, timers and file writes, and compares
// what reaches the program's handlers and what the graph then holds. The handlers listed in
// uirHandlers append to events and addedCalls; a test acts, then reads those lists. init() empties
// them and opens a fresh panel before a test or data row, and cleanup() discards the panel unless
// the test did. Tests with many cases are pairs: a _data function fills rows and the function
// without that ending runs once per row.
struct Event {
    const char *handler;
    // idOrControl is 0 for panel events, the control's id for the check box, and menuBar * 100 +
    // item for menu items, so item 3 of menu bar 1 reads 103. code is 0 for menu items, whose
    // handlers are given no event code.
    int panel, idOrControl, code;
};
// Kept in the order the handlers were called, so a test can check sequence as well as number. The
// handler names are string literals, so the pointers stay valid after the handler returns.
std::vector<Event> events;
// Off by default, because a quit asked for outside the loop is held and ends the next
// RunUserInterface() at once. A test that merely triggers Exit would otherwise leave such a
// request behind for a later test.
bool quitFromHandler = false;

// Records and does nothing more. The window therefore stays open when the user closes it: the
// close reaches the program as an event, and acting on it is the program's part.
int panelProc(int panel, int event, void *, int, int)
{
    events.push_back({"Panel_Proc", panel, 0, event});
    return 0;
}
// Takes down whatever code arrives, not just commits, so a test that counts clicks has to pick out
// UIR_EVENT_COMMIT itself.
int checkBoxProc(int panel, int control, int event, void *, int, int)
{
    events.push_back({"chkXdata", panel, control, event});
    return 0;
}
void menuOpen(int menuBar, int item, void *, int panel)
{
    events.push_back({"mnuOpen", panel, menuBar * 100 + item, 0});
}
// The call is recorded before the quit is asked for, so that after RunUserInterface() returns the
// last entry of events shows what ended the loop.
void menuExit(int menuBar, int item, void *, int panel)
{
    events.push_back({"mnuExit", panel, menuBar * 100 + item, 0});
    if (quitFromHandler)
        QuitUserInterface(0);
}

// Filled inside the drop handler and read by the test once the drop is over. init() does not clear
// it, so it means something only after a drop in the same test.
char droppedPath[UIR_MAX_PATHNAME_LEN];

int dropProc(int panel, int event, void *, int, int)
{
    events.push_back({"Panel_Drop", panel, 0, event});
    // The path has to be fetched here, while the drop is being delivered: afterwards
    // GetDroppedFile() returns 0.
    GetDroppedFile(droppedPath);
    return 0;
}
int watchProc(int panel, int event, void *, int, int)
{
    events.push_back({"Panel_FileChanged", panel, 0, event});
    return 0;
}
// How many changes the watch handler was told of.
int changeReports()
{
    int n = 0;
    // The conversion to std::string makes this a comparison of characters. Two const char pointers
    // compared with == would be compared by address, and equal literals need not share one.
    for (const Event &e : events)
        n += e.handler == std::string("Panel_FileChanged") && e.code == UIR_EVENT_FILE_CHANGED;
    return n;
}
// What the other menu items do besides being recorded; nothing unless a
// test says.
std::function<void(int panel)> onOtherMenu;

// One handler serves many items, all recorded as "menu"; idOrControl tells them apart. The entry
// is made before onOtherMenu runs, since that function may discard the very panel the call came
// from.
void menuOther(int menuBar, int item, void *, int panel)
{
    events.push_back({"menu", panel, menuBar * 100 + item, 0});
    if (onOtherMenu)
        onOtherMenu(panel);
}

// The items the program adds at run time: their calls, with the data each
// was added with.
struct AddedCall {
    int menuBar, item, panel;
    // The pointer given to AddMenuCheckItem(), expected back unchanged. It is compared by address
    // and not read through.
    void *data;
    bool checked; // its check mark as the handler reads it
};
// Separate from events because these calls also carry a data pointer and the state of the mark,
// which Event has no room for.
std::vector<AddedCall> addedCalls;

// Asks for the item's mark from inside the handler, which is the one moment that shows whether the
// mark turned over before the call or after it.
void menuAdded(int menuBar, int item, void *data, int panel)
{
    // Starts at -1 so that a failed read is not mistaken for a mark: checked becomes true only if
    // GetMenuItemVal() really wrote a 1.
    int checked = -1;
    GetMenuItemVal(panel, item, &checked);
    addedCalls.push_back({menuBar, item, panel, data, checked == 1});
}

} // namespace

// The run-time looks up here the handler names a form or AddMenuCheckItem() gives. The three
// pointers are the panel, control and menu forms; a row fills one, and a name used where another
// form is needed is refused like an unknown one. The row of nulls ends the table. extern gives the
// const array external linkage, which C++ would otherwise deny it. A handler newly named in the
// shipped form needs a row here, or LoadPanel() refuses the form and the tests fail at init().
extern "C" const UirHandler uirHandlers[] = {
    {"Panel_Proc", panelProc, nullptr, nullptr},
    {"chkXdata", nullptr, checkBoxProc, nullptr},
    {"mnuOpen", nullptr, nullptr, menuOpen},
    {"mnuExit", nullptr, nullptr, menuExit},
    {"mnuReload", nullptr, nullptr, menuOther},
    {"mnuFollow", nullptr, nullptr, menuOther},
    {"mnuCopy", nullptr, nullptr, menuOther},
    {"Panel_Drop", dropProc, nullptr, nullptr},
    {"Panel_FileChanged", watchProc, nullptr, nullptr},
    {"mnuLogY", nullptr, nullptr, menuOther},
    {"mnuStacked", nullptr, nullptr, menuOther},
    {"mnuMarkers", nullptr, nullptr, menuOther},
    {"mnuShowAll", nullptr, nullptr, menuOther},
    {"mnuSaveGraph", nullptr, nullptr, menuOther},
    {"mnuKeys", nullptr, nullptr, menuOther},
    {"mnuAbout", nullptr, nullptr, menuOther},
    {"mnuPrint", nullptr, nullptr, menuOther},
    {"mnuFit", nullptr, nullptr, menuOther},
    {"mnuLegend", nullptr, nullptr, menuOther},
    {"mnuLastRows", nullptr, nullptr, menuOther},
    {"mnuReadSuggested", nullptr, nullptr, menuOther},
    {"mnuReadColumns", nullptr, nullptr, menuOther},
    {"mnuAdded", nullptr, nullptr, menuAdded},
    {nullptr, nullptr, nullptr, nullptr},
};

namespace {

// Somewhere for the calls in the tables below to write. Their lambdas must capture nothing in
// order to become plain function pointers, so they cannot use a local variable; the value itself
// is not looked at.
int valueBuffer;

// Which handle a case gives.
enum HandleKind { NegativeHandle, NeverGiven, DiscardedPanel, LoadedPanel };

// Every call that takes a panel handle, with everything else right.
const struct {
    const char *name;
    // A plain function pointer, so that calls with different arguments fit in one table. The other
    // arguments are valid ones, which leaves the panel handle as the sole reason for an error.
    int (*call)(int panel);
} panelCalls[] = {
    {"DisplayPanel", [](int p) { return DisplayPanel(p); }},
    {"DiscardPanel", [](int p) { return DiscardPanel(p); }},
    {"SetPanelTitle", [](int p) { return SetPanelTitle(p, "t"); }},
    {"GetMenuItemVal", [](int p) { return GetMenuItemVal(p, MENUBAR_FILE_FOLLOW, &valueBuffer); }},
    {"WatchFile", [](int p) { return WatchFile(p, "/tmp"); }},
    {"GetCtrlVal", [](int p) { return GetCtrlVal(p, PANEL_CHK_XDATA, &valueBuffer); }},
    {"SetCtrlVal", [](int p) { return SetCtrlVal(p, PANEL_CHK_XDATA, 1); }},
    {"SetCtrlString", [](int p) { return SetCtrlString(p, PANEL_STATUS, "s"); }},
    {"SetCtrlTooltip", [](int p) { return SetCtrlTooltip(p, PANEL_STATUS, "s"); }},
    {"CopyGraphToClipboard", [](int p) { return CopyGraphToClipboard(p, PANEL_GRAPH); }},
    {"ShowKeysAndMouse", [](int p) { return ShowKeysAndMouse(p); }},
    {"AboutPopup", [](int p) { return AboutPopup(p, "Colvantrix", "text"); }},
    {"PrintGraph", [](int p) { return PrintGraph(p, PANEL_GRAPH); }},
    {"ColumnsPopup", [](int p) {
         // The arrays are locals of the lambda and live until ColumnsPopup() has returned. With a
         // bad panel no dialog may open, as nobody would be there to close it.
         const char *const items[] = {"1  a"};
         int checked[] = {1};
         return ColumnsPopup(p, "Columns", items, 1, 1, checked);
     }},
};

// Every call that takes a control id, and a control it does not take.
const struct {
    const char *name;
    int (*call)(int panel, int control);
    // An id that exists on the panel but belongs to something the call cannot work on. It must
    // give the same UIR_ERR_BAD_CONTROL as an id that does not exist. For GetMenuItemVal it is the
    // Open item, which has no check mark to read.
    int otherKind;
} controlCalls[] = {
    {"GetCtrlVal", [](int p, int c) { return GetCtrlVal(p, c, &valueBuffer); }, PANEL_GRAPH},
    {"SetCtrlVal", [](int p, int c) { return SetCtrlVal(p, c, 1); }, PANEL_STATUS},
    {"SetCtrlString", [](int p, int c) { return SetCtrlString(p, c, "s"); }, PANEL_CHK_XDATA},
    {"CopyGraphToClipboard", [](int p, int c) { return CopyGraphToClipboard(p, c); }, PANEL_STATUS},
    {"GetMenuItemVal", [](int p, int c) { return GetMenuItemVal(p, c, &valueBuffer); },
     MENUBAR_FILE_OPEN},
    {"PrintGraph", [](int p, int c) { return PrintGraph(p, c); }, PANEL_CHK_XDATA},
    {"SetPlotOffsets", [](int p, int c) { return SetPlotOffsets(p, c, 1, 0, 1); }, PANEL_STATUS},
    {"SetPlotTimeAxis", [](int p, int c) { return SetPlotTimeAxis(p, c, 1, UIR_AXIS_X, UIR_VALUES_DATE_TIMES, 0, 0); },
     PANEL_CHK_XDATA},
    {"SetGraphRowLines", [](int p, int c) { return SetGraphRowLines(p, c, nullptr, 0); }, PANEL_CHK_XDATA},
    {"FitGraphView", [](int p, int c) { return FitGraphView(p, c); }, PANEL_STATUS},
    {"SetGraphFirstRow", [](int p, int c) { return SetGraphFirstRow(p, c, 5); }, PANEL_CHK_XDATA},
    {"SetGraphRowBreaks", [](int p, int c) { return SetGraphRowBreaks(p, c, nullptr, 0); }, PANEL_STATUS},
    {"SetGraphRowLabels", [](int p, int c) { return SetGraphRowLabels(p, c, nullptr, 1, 0); }, PANEL_CHK_XDATA},
    {"SetGraphEmptyText", [](int p, int c) { return SetGraphEmptyText(p, c, "x"); }, PANEL_STATUS},
};

} // namespace

// QtTest runs the private slots as tests: initTestCase() once at the start, init() and cleanup()
// around each test, and around each data row of it. Functions above that section are helpers and
// are not run by themselves. The panel, window(), graph(), item(), control() and the helpers for
// modal dialogs come from the fixture.
class UiRuntimeTest : public PanelTest {
    Q_OBJECT

private:
    // How many grey pixels of the hint to open a file the middle of the
    // graph's plot shows.
    static int hintPixels(UirGraph *g)
    {
        // Draws the widget as the user would see it, empty text included, which is why this uses
        // grab() and not toPixmap(): the picture for copying leaves the hint out.
        const QImage image = g->grab().toImage();
        const QRect r = g->axisRect()->rect();
        // Cuts a tenth off the left and right and a third off the top and bottom. For an area 500
        // by 300 that leaves roughly the middle 400 by 100, away from the axes at its edges.
        const QRect middle = r.adjusted(r.width() / 10, r.height() / 3, -r.width() / 10, -r.height() / 3);
        int n = 0;
        for (int y = middle.top(); y <= middle.bottom(); y++)
            for (int x = middle.left(); x <= middle.right(); x++) {
                const QColor c = image.pixelColor(x, y);
                // Equal red, green and blue below 160 counts as the hint's grey. White and light
                // greys are too bright to count, and a coloured plot line has unequal channels, so
                // neither is taken for text.
                n += c.red() == c.green() && c.green() == c.blue() && c.red() < 160;
            }
        return n;
    }

    // Makes a changed copy of the shipped form, named form.uir, in dir and returns its path, or an
    // empty string if reading, finding or writing fails. Two empty strings leave the text as it
    // is, for cases where the form is right and the panel id is not.
    QString writeForm(const QTemporaryDir &dir, const QString &from, const QString &to)
    {
        QFile in(QCoreApplication::applicationDirPath() + "/" UIR_FILE_NAME);
        if (!in.open(QIODevice::ReadOnly))
            return {};
        QByteArray text = in.readAll();
        // A change that does not apply would test the shipped form instead.
        if (!from.isEmpty() && !text.contains(from.toUtf8()))
            return {};
        // Replaces all occurrences, not just the first, so `from` has to be long enough to name
        // one place. An id such as <number>2</number> by itself would change several widgets at
        // once.
        text.replace(from.toUtf8(), to.toUtf8());
        const QString path = dir.filePath("form.uir");
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly))
            return {};
        // The file is closed, and its buffer written out, when `out` goes out of scope on return,
        // so LoadPanel() finds the whole text.
        out.write(text);
        return path;
    }

private slots:
    void initTestCase()
    {
        // Static, so the strings outlast this function: a Qt application goes on using the argv it
        // was given.
        static char name[] = "uiruntime_qt_test";
        static char *argv[] = {name, nullptr};
        // QTest's own application is already up; a second init is a no-op.
        QCOMPARE(InitUIRuntime(nullptr, argv, 0), 1);
        QCOMPARE(InitUIRuntime(nullptr, argv, 0), 1);
    }

    void init()
    {
        // The lists are emptied before the panel is shown, so an event delivered while the window
        // comes up stays in them. A test that must not see one clears events again itself.
        events.clear();
        addedCalls.clear();
        quitFromHandler = false;
        onOtherMenu = nullptr;
        QVERIFY(showPanel());
    }

    // Tests that discard the panel themselves leave uir::panel() null. Without the check the
    // second DiscardPanel() would return UIR_ERR_BAD_PANEL and fail a test that had passed.
    void cleanup()
    {
        if (uir::panel(panel))
            QCOMPARE(DiscardPanel(panel), 0);
    }

    void shippedFormHasEveryIdTheProgramUses()
    {
        uir::Panel *p = uir::panel(panel);
        // An id the form lacks gives a null pointer, and so does the cast of a widget of another
        // class, so one check covers both a missing control and one of the wrong kind.
        QVERIFY(qobject_cast<QCheckBox *>(p->controls.value(PANEL_CHK_XDATA)));
        QVERIFY(qobject_cast<UirGraph *>(p->controls.value(PANEL_GRAPH)));
        QCOMPARE(p->menuBarId, MENUBAR);
        QVERIFY(p->menuItems.value(MENUBAR_FILE_OPEN));
        QVERIFY(p->menuItems.value(MENUBAR_FILE_EXIT));
        QVERIFY(p->menus.value(MENUBAR_READ));
        QCOMPARE(p->menus.value(MENUBAR_READ)->title(), QString("&Read"));
        QVERIFY(window()->windowTitle().startsWith("Colvantrix"));
        // Mnemonics: Alt+F for the menu, O and X in it, Alt+X for the box.
        QCOMPARE(window()->findChild<QMenuBar *>()->actions().first()->text(), QString("&File"));
        QCOMPARE(p->menuItems.value(MENUBAR_FILE_OPEN)->text(), QString("&Open..."));
        QCOMPARE(p->menuItems.value(MENUBAR_FILE_EXIT)->text(), QString("E&xit"));
        QVERIFY(qobject_cast<QCheckBox *>(p->controls.value(PANEL_CHK_XDATA))->text().startsWith("&X"));
    }

    void emptyGraphSaysHowToGetAFile()
    {
        auto *g = graph();
        QAction *open = item(MENUBAR_FILE_OPEN);
        // The words name the shortcut the Open item really has.
        const QString hint = QStringLiteral("File > Open (%1) or drop a file here")
                                 .arg(open->shortcut().toString());
        QCOMPARE(g->property("emptyText").toString(), hint);
        // The comparison above would also hold if the item had no shortcut and both sides read
        // "Open ()". This one fixes the words themselves.
        QCOMPARE(hint, QString("File > Open (Ctrl+O) or drop a file here"));

        // Grey text in the middle of the plot area while there is no plot.
        auto hintPixels = [g] { return UiRuntimeTest::hintPixels(g); };
        QVERIFY2(hintPixels() > 50, qPrintable(QString::number(hintPixels())));
        const float ys[] = {1, 2, 3};
        // The colour's channels are unequal, so the drawn line adds nothing to the grey count and
        // the 0 expected below is about the hint alone.
        const int h = PlotY(panel, PANEL_GRAPH, ys, 3, UIR_TYPE_FLOAT, 1, 12, 0, 1, 0xFF0000);
        QVERIFY(h > 0);
        QCOMPARE(hintPixels(), 0);
        QCOMPARE(DeleteGraphPlot(panel, PANEL_GRAPH, UIR_ALL_PLOTS, 1), 0);
        QVERIFY(hintPixels() > 50);
        // The program's words stand in for the form's until NULL brings
        // those back; "" shows none.
        const QImage formHint = g->grab().toImage();
        QCOMPARE(SetGraphEmptyText(panel, PANEL_GRAPH, "Waiting for a.dat to appear"), 0);
        QVERIFY(hintPixels() > 50);
        QVERIFY(g->grab().toImage() != formHint);
        QCOMPARE(SetGraphEmptyText(panel, PANEL_GRAPH, ""), 0);
        QCOMPARE(hintPixels(), 0);
        QCOMPARE(SetGraphEmptyText(panel, PANEL_GRAPH, nullptr), 0);
        QCOMPARE(g->grab().toImage(), formHint);
        // Never part of the picture that is copied.
        const QImage copy = g->toPixmap().toImage();
        // Takes the words off the graph and copies again. Had the first copy contained them, the
        // two images would differ.
        g->setEmptyText(QString());
        QCOMPARE(g->toPixmap().toImage(), copy);
    }

    // Designer plugins are for forms that use widgets from elsewhere; ours
    // uses none, and one of the system's pulls in Qt Quick at every start.
    void loadingAFormLoadsNoDesignerPlugin()
    {
        // Remembered so that the last line can show the plugin search path is the same after a
        // load as before it, whatever loading a form does to it meanwhile.
        const QStringList paths = QCoreApplication::libraryPaths();
        const int second = LoadPanel(0, UIR_FILE_NAME, PANEL);
        QVERIFY(second >= 0);
        QCOMPARE(DiscardPanel(second), 0);
        // Linux lists here the files mapped into the process, shared libraries among them, so a
        // designer plugin that was loaded shows up by its folder name. The panel opened by init()
        // counts as well, for as long as its libraries stay mapped.
        QFile maps(QStringLiteral("/proc/self/maps"));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        QByteArrayList designer;
        for (const QByteArray &line : maps.readAll().split('\n'))
            if (line.contains("/designer/"))
                designer << line;
        QVERIFY2(designer.isEmpty(), designer.join('\n').constData());
        // Qt's own plugins are still found afterwards.
        QCOMPARE(QCoreApplication::libraryPaths(), paths);
    }

    // The viewer opens a file named at start between showing the window and
    // running the loop; its first frame must cost one drawing, not two.
    void dataPlottedBeforeTheLoopIsDrawnOnce()
    {
        auto *g = graph();
        int drawings = 0;
        // afterReplot comes at the end of each drawing of the graph, so the counter tells how many
        // times the plot was really drawn, not how many times a drawing was asked for.
        connect(g, &QCustomPlot::afterReplot, g, [&drawings] { drawings++; });
        std::vector<float> ys(1000);
        for (size_t i = 0; i < ys.size(); i++)
            ys[i] = float(i % 7);
        QVERIFY(PlotY(panel, PANEL_GRAPH, ys.data(), int(ys.size()), UIR_TYPE_FLOAT, 1, 12, 0, 1,
                      0xFF0000) > 0);
        QVERIFY(PlotY(panel, PANEL_GRAPH, ys.data(), int(ys.size()), UIR_TYPE_FLOAT, 1, 12, 0, 1,
                      0x0000FF) > 0);
        // No event has been handled since the plots were added, so a drawing counted here would
        // have been made inside PlotY(). The wait below lets the event loop run, and the drawing
        // both plots asked for is then made once.
        QCOMPARE(drawings, 0);
        QTest::qWait(50);
        QCOMPARE(drawings, 1);
    }

    // In a row, `from` is the text of the shipped form that is replaced by `to`, panelId is what
    // LoadPanel() is asked for and expected is its answer. The longer texts repeat the form's line
    // breaks and indentation exactly; if the form's layout changes, the row fails because the text
    // is not found, instead of testing an unchanged form.
    void badFormsAreRefusedWhole_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("panelId");
        QTest::addColumn<int>("expected");
        QTest::newRow("unknown handler") << "<string>mnuExit</string>"
                                         << "<string>mnuQuit</string>" << PANEL
                                         << UIR_ERR_UNKNOWN_HANDLER;
        // mnuOpen is in uirHandlers, but only as a menu handler. A check box needs the control
        // form, so the name is refused as if it were not there.
        QTest::newRow("handler of the wrong form") << "<string>chkXdata</string>"
                                                   << "<string>mnuOpen</string>" << PANEL
                                                   << UIR_ERR_UNKNOWN_HANDLER;
        // A handler named where it can never be called is refused too, so a
        // control that would silently do nothing cannot ship.
        const QString idOfBox = "<property name=\"uirId\" stdset=\"0\">\n       <number>2</number>\n      </property>\n      <property name=\"uirCallback\"";
        QTest::newRow("control with a handler and no id")
            << idOfBox << "<property name=\"uirCallback\"" << PANEL << UIR_ERR_UNKNOWN_HANDLER;
        // Ends in the handler's name so that it matches the Open item alone. The replacement keeps
        // the handler and drops the uirId property in front of it.
        const QString idOfOpen = "<property name=\"uirId\" stdset=\"0\">\n    <number>2</number>\n   </property>\n   <property name=\"uirCallback\" stdset=\"0\">\n    <string>mnuOpen";
        QTest::newRow("menu item with a handler and no id")
            << idOfOpen << "<property name=\"uirCallback\" stdset=\"0\">\n    <string>mnuOpen"
            << PANEL << UIR_ERR_UNKNOWN_HANDLER;
        QTest::newRow("handler on the menu bar")
            << "<widget class=\"QMenuBar\" name=\"menubar\">"
            << "<widget class=\"QMenuBar\" name=\"menubar\"><property name=\"uirCallback\" stdset=\"0\"><string>mnuOpen</string></property>"
            << PANEL << UIR_ERR_UNKNOWN_HANDLER;
        QTest::newRow("drop handler on a control")
            << "<widget class=\"UirGraph\" name=\"graph\" native=\"true\">"
            << "<widget class=\"UirGraph\" name=\"graph\" native=\"true\"><property name=\"uirDropCallback\" stdset=\"0\"><string>Panel_Drop</string></property>"
            << PANEL << UIR_ERR_UNKNOWN_HANDLER;
        QTest::newRow("unknown drop handler") << "<string>Panel_Drop</string>"
                                              << "<string>Panel_Dropped</string>" << PANEL
                                              << UIR_ERR_UNKNOWN_HANDLER;
        QTest::newRow("watch handler of the wrong form") << "<string>Panel_FileChanged</string>"
                                                         << "<string>mnuOpen</string>" << PANEL
                                                         << UIR_ERR_UNKNOWN_HANDLER;
        QTest::newRow("panel handler of the wrong form") << "<string>Panel_Proc</string>"
                                                         << "<string>chkXdata</string>" << PANEL
                                                         << UIR_ERR_UNKNOWN_HANDLER;
        // The status bar given the graph's id, the Exit item the Open item's.
        const QString statusId = "<widget class=\"QStatusBar\" name=\"statusbar\">\n   <property name=\"uirId\" stdset=\"0\">\n    <number>";
        QTest::newRow("two controls with one id")
            << statusId + "4</number>" << statusId + "3</number>" << PANEL << UIR_ERR_RESOURCE;
        // Begins at the Exit item's shortcut, as the id property by itself looks the same on many
        // items. Changing its 3 to 2 gives Exit the id that Open already has.
        const QString exitId = "<string>Ctrl+Q</string>\n   </property>\n   <property name=\"uirId\" stdset=\"0\">\n    <number>";
        QTest::newRow("two menu items with one id")
            << exitId + "3</number>" << exitId + "2</number>" << PANEL << UIR_ERR_RESOURCE;
        QTest::newRow("two menus with one id")
            << "<widget class=\"QMenu\" name=\"menuEdit\">"
            << "<widget class=\"QMenu\" name=\"menuEdit\"><property name=\"uirId\" stdset=\"0\"><number>" +
                   QString::number(MENUBAR_READ) + "</number></property>"
            << PANEL << UIR_ERR_RESOURCE;
        // The form is left as it is; what is wrong is the id asked for, 2, which no panel in it
        // has. The file can be read, so the error is UIR_ERR_RESOURCE and not UIR_ERR_FILE.
        QTest::newRow("no panel 1") << "" << "" << 2 << UIR_ERR_RESOURCE;
        // Breaking the root element means the text cannot be read as a form at all, which is
        // reported as an error of the file.
        QTest::newRow("not a form") << "<ui version" << "<garbage" << PANEL << UIR_ERR_FILE;
    }

    void badFormsAreRefusedWhole()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, panelId);
        QFETCH(int, expected);
        QTemporaryDir dir;
        const QString path = writeForm(dir, from, to);
        QVERIFY(!path.isEmpty());
        // A form refused halfway must not leave its half-built window behind. No event loop runs
        // between the two counts, so a window merely marked for later deletion would be noticed
        // too.
        const int before = QApplication::topLevelWidgets().size();
        QCOMPARE(LoadPanel(0, path.toUtf8().constData(), panelId), expected);
        QCOMPARE(QApplication::topLevelWidgets().size(), before);
        // Refused with one line that names the file.
        const QString why = QString::fromUtf8(GetUIRuntimeErrorText());
        QVERIFY2(why.contains(path) && !why.contains('\n'), qPrintable(why));
    }

    void missingFileGivesANegativeHandleAndSaysWhereItLooked()
    {
        QCOMPARE(LoadPanel(0, "NoSuchForm.uir", PANEL), UIR_ERR_FILE);
        const QString why = QString::fromUtf8(GetUIRuntimeErrorText());
        const QDir bin(QCoreApplication::applicationDirPath());
        // A bare name is looked for beside the program and then in ../share/colvantrix. With the
        // program in /usr/bin the second place is /usr/share/colvantrix; cleanPath() takes the
        // ".." out so that the text matches the message.
        QVERIFY2(why.contains(bin.filePath("NoSuchForm.uir")), qPrintable(why));
        QVERIFY2(why.contains(QDir::cleanPath(bin.filePath("../share/colvantrix/NoSuchForm.uir"))),
                 qPrintable(why));
        QCOMPARE(LoadPanel(0, "/nonexistent/Colvantrix.uir", PANEL), UIR_ERR_FILE);
        QVERIFY(QString::fromUtf8(GetUIRuntimeErrorText()).contains("/nonexistent/Colvantrix.uir"));
        QCOMPARE(LoadPanel(0, nullptr, PANEL), UIR_ERR_BAD_ARGUMENT);
        // A success leaves no reason behind.
        const int p = LoadPanel(0, UIR_FILE_NAME, PANEL);
        QVERIFY(p >= 0);
        QCOMPARE(GetUIRuntimeErrorText(), "");
        QCOMPARE(DiscardPanel(p), 0);
    }

    void userClickCommitsButSetCtrlValDoesNot()
    {
        auto *box = qobject_cast<QCheckBox *>(control(PANEL_CHK_XDATA));
        QCOMPARE(SetCtrlVal(panel, PANEL_CHK_XDATA, 1), 0);
        int value = -1;
        QCOMPARE(GetCtrlVal(panel, PANEL_CHK_XDATA, &value), 0);
        QCOMPARE(value, 1);
        events.clear();
        // Clicks 8 pixels from the left at half height, on the box's square. A check box answers
        // only over its square and label, so the centre of one stretched wider than its text could
        // miss.
        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().topLeft() + QPoint(8, box->height() / 2));
        QCOMPARE(GetCtrlVal(panel, PANEL_CHK_XDATA, &value), 0);
        QCOMPARE(value, 0);
        std::vector<Event> commits;
        // A click may bring other events to the same handler, so the commits are picked out before
        // they are counted.
        for (const Event &e : events)
            if (e.code == UIR_EVENT_COMMIT)
                commits.push_back(e);
        QCOMPARE(commits.size(), size_t(1));
        QCOMPARE(commits[0].handler, "chkXdata");
        QCOMPARE(commits[0].panel, panel);
        QCOMPARE(commits[0].idOrControl, PANEL_CHK_XDATA);
    }

    void menuItemsCallTheirHandlers()
    {
        // trigger() does what choosing the item does, without a menu having to be opened, and has
        // called the handler by the time it returns.
        item(MENUBAR_FILE_OPEN)->trigger();
        item(MENUBAR_FILE_EXIT)->trigger();
        QCOMPARE(events.size(), size_t(2));
        QCOMPARE(events[0].handler, "mnuOpen");
        QCOMPARE(events[0].idOrControl, MENUBAR * 100 + MENUBAR_FILE_OPEN);
        QCOMPARE(events[0].panel, panel);
        QCOMPARE(events[1].handler, "mnuExit");
        QCOMPARE(events[1].idOrControl, MENUBAR * 100 + MENUBAR_FILE_EXIT);
    }

    void closeAndFocusGoToThePanelHandler()
    {
        events.clear();
        // close() returns false when the window declines to close. The run-time passes the wish on
        // as UIR_EVENT_CLOSE and leaves the window up.
        QVERIFY(!window()->close());
        QVERIFY(window()->isVisible());
        // Sent straight to the window, so the result does not depend on whether the platform
        // really gives it the focus. sendEvent() returns after delivery, and the codes can be read
        // at once.
        QEvent activate(QEvent::WindowActivate), deactivate(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(window(), &activate);
        QCoreApplication::sendEvent(window(), &deactivate);
        std::vector<int> codes;
        for (const Event &e : events)
            if (e.handler == std::string("Panel_Proc"))
                codes.push_back(e.code);
        QCOMPARE(codes, (std::vector<int>{UIR_EVENT_CLOSE, UIR_EVENT_GOT_FOCUS, UIR_EVENT_LOST_FOCUS}));
    }

    void runReturnsAfterQuitNotWhenWindowsClose()
    {
        quitFromHandler = true;
        // The close comes first, inside the running loop, and Exit 20 ms later. A loop that ended
        // with the close would return before Exit was triggered, and the last event would not be
        // mnuExit.
        QTimer::singleShot(0, [this] { window()->close(); });
        QTimer::singleShot(20, [this] {
            item(MENUBAR_FILE_EXIT)->trigger();
        });
        QCOMPARE(RunUserInterface(), 0);
        QVERIFY(window()->isVisible());
        QCOMPARE(events.back().handler, "mnuExit");
        // A quit asked for outside the loop ends the next one at once.
        QuitUserInterface(0);
        QCOMPARE(RunUserInterface(), 0);
    }

    void discardedPanelIsGone()
    {
        // QPointer becomes null when the widget is deleted. Outside a handler the window is
        // deleted before DiscardPanel() returns, unlike in the next test, where the deletion has
        // to wait.
        QPointer<QWidget> w = window();
        QCOMPARE(DiscardPanel(panel), 0);
        QVERIFY(w.isNull());
        QCOMPARE(DiscardPanel(panel), UIR_ERR_BAD_PANEL);
        QCOMPARE(DisplayPanel(panel), UIR_ERR_BAD_PANEL);
        int v;
        QCOMPARE(GetCtrlVal(panel, PANEL_CHK_XDATA, &v), UIR_ERR_BAD_PANEL);
    }

    // A handler may discard its own panel: the handle dies at once, the
    // window only once the handler has returned, since Qt is still
    // delivering the event that called it.
    void aPanelDiscardedFromItsOwnHandlerOutlivesTheHandler()
    {
        QPointer<QWidget> w = window();
        bool aliveInHandler = false;
        // Stays -1 if the handler is not called or a check in it fails, since QCOMPARE in a lambda
        // returns from the lambda alone. The checks after trigger() then fail the test.
        int second = -1;
        onOtherMenu = [&](int p) {
            QCOMPARE(DiscardPanel(p), 0);
            aliveInHandler = !w.isNull();
            QCOMPARE(DisplayPanel(p), UIR_ERR_BAD_PANEL);
            // Handles are never given twice, not even one just freed.
            second = LoadPanel(0, UIR_FILE_NAME, PANEL);
        };
        item(MENUBAR_FILE_RELOAD)->trigger();
        QVERIFY(aliveInHandler);
        QVERIFY(second >= 0 && second != panel);
        // A deletion put off with deleteLater() waits for the event loop, and none is running
        // here. Delivering those events by hand stands in for the loop's next turn.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.isNull());
        QVERIFY(!uir::panel(panel));
        QCOMPARE(DiscardPanel(second), 0);
    }

    // Handles and ids come from the program: a wrong one is an error it is
    // told about, never a stop of the process.
    void badHandlesAndIdsGiveErrors_data()
    {
        QTest::addColumn<int>("call");
        QTest::addColumn<int>("handle"); // a HandleKind
        QTest::addColumn<int>("control");
        QTest::addColumn<int>("expected");
        // For these rows control is 0, which tells the test to take the call from panelCalls. No
        // row gives them the loaded panel, so the DiscardPanel entry cannot close the one the test
        // goes on to check.
        for (int call = 0; call < int(std::size(panelCalls)); call++) {
            const char *name = panelCalls[call].name;
            QTest::addRow("%s, negative handle", name)
                << call << int(NegativeHandle) << 0 << UIR_ERR_BAD_PANEL;
            QTest::addRow("%s, handle never given", name)
                << call << int(NeverGiven) << 0 << UIR_ERR_BAD_PANEL;
            QTest::addRow("%s, discarded panel", name)
                << call << int(DiscardedPanel) << 0 << UIR_ERR_BAD_PANEL;
        }
        for (int call = 0; call < int(std::size(controlCalls)); call++) {
            const char *name = controlCalls[call].name;
            // The panel is checked before the control: some of these calls do not take PANEL_GRAPH
            // either, yet the error must be the one about the panel.
            QTest::addRow("%s, bad panel", name)
                << call << int(NegativeHandle) << PANEL_GRAPH << UIR_ERR_BAD_PANEL;
            QTest::addRow("%s, no such control", name)
                << call << int(LoadedPanel) << 999 << UIR_ERR_BAD_CONTROL;
            QTest::addRow("%s, control of another kind", name)
                << call << int(LoadedPanel) << controlCalls[call].otherKind << UIR_ERR_BAD_CONTROL;
        }
    }

    void badHandlesAndIdsGiveErrors()
    {
        QFETCH(int, call);
        QFETCH(int, handle);
        QFETCH(int, control);
        QFETCH(int, expected);
        // This is the value for NegativeHandle; the branches below replace it for the other kinds.
        int h = -5;
        if (handle == NeverGiven) {
            h = panel + 1000;
        } else if (handle == DiscardedPanel) {
            // A handle that was good once and is not now, so a check that merely asks whether a
            // number was ever handed out would let it through.
            h = LoadPanel(0, UIR_FILE_NAME, PANEL);
            QVERIFY(h >= 0);
            QCOMPARE(DiscardPanel(h), 0);
        } else if (handle == LoadedPanel) {
            h = panel;
        }
        // `call` is an index into one of two tables. Ids in the second set of rows are nonzero, so
        // 0 is free to mean a call that takes no control.
        const int got = control ? controlCalls[call].call(h, control) : panelCalls[call].call(h);
        QCOMPARE(got, expected);
        // The panel that was right is still whole.
        QVERIFY(uir::panel(panel));
        QCOMPARE(DisplayPanel(panel), 0);
    }

    void graphOperationsCheckTheirArguments()
    {
        const float ys[] = {1, 2, 3};
        const int h = PlotY(panel, PANEL_GRAPH, ys, 3, UIR_TYPE_FLOAT, 1, 12, 0, 1, 0xFF0000);
        QVERIFY(h > 0);
        const int h2 = PlotXY(panel, PANEL_GRAPH, ys, ys, 3, UIR_TYPE_FLOAT, UIR_TYPE_FLOAT, 1, 12, 0, 1, 0x00FF00);
        QVERIFY(h2 > 0 && h2 != h);
        // From here each refused call differs from a good one in one argument: the panel, the kind
        // of control, the control's id, the count, the data or the value type.
        QCOMPARE(PlotY(panel + 100, PANEL_GRAPH, ys, 3, UIR_TYPE_FLOAT, 1, 12, 0, 1, 0), UIR_ERR_BAD_PANEL);
        QCOMPARE(PlotY(panel, PANEL_CHK_XDATA, ys, 3, UIR_TYPE_FLOAT, 1, 12, 0, 1, 0), UIR_ERR_BAD_CONTROL);
        QCOMPARE(PlotY(panel, 99, ys, 3, UIR_TYPE_FLOAT, 1, 12, 0, 1, 0), UIR_ERR_BAD_CONTROL);
        QCOMPARE(PlotY(panel, PANEL_GRAPH, ys, -1, UIR_TYPE_FLOAT, 1, 12, 0, 1, 0), UIR_ERR_BAD_ARGUMENT);
        QCOMPARE(PlotY(panel, PANEL_GRAPH, nullptr, 3, UIR_TYPE_FLOAT, 1, 12, 0, 1, 0), UIR_ERR_BAD_ARGUMENT);
        QCOMPARE(PlotY(panel, PANEL_GRAPH, ys, 3, 77, 1, 12, 0, 1, 0), UIR_ERR_BAD_ARGUMENT);
        // No data is fine when the count is 0: the result is an empty plot with a handle of its
        // own. It is the third plot in the count below.
        QVERIFY(PlotY(panel, PANEL_GRAPH, nullptr, 0, UIR_TYPE_FLOAT, 1, 12, 0, 1, 0) > 0);
        // The missing pointer is reported before the wrong kind of control. Two lines on, with a
        // pointer given, the same control gives UIR_ERR_BAD_CONTROL.
        QCOMPARE(GetCtrlVal(panel, PANEL_GRAPH, nullptr), UIR_ERR_BAD_ARGUMENT);
        int v;
        QCOMPARE(GetCtrlVal(panel, PANEL_GRAPH, &v), UIR_ERR_BAD_CONTROL);

        auto *g = graph();
        // The first plot, the second and the empty one. The refused calls must not have added any.
        QCOMPARE(g->plotCount(), 3);
        QCOMPARE(DeleteGraphPlot(panel, PANEL_GRAPH, h, 1), 0);
        QCOMPARE(DeleteGraphPlot(panel, PANEL_GRAPH, h, 1), UIR_ERR_BAD_PLOT);
        QCOMPARE(SetPlotName(panel, PANEL_GRAPH, h, "x"), UIR_ERR_BAD_PLOT);
        QCOMPARE(SetPlotName(panel, PANEL_GRAPH, h2, "Column 2"), 0);
        QCOMPARE(g->plot(h2)->name(), QString("Column 2"));
        QCOMPARE(DeleteGraphPlot(panel, PANEL_GRAPH, UIR_ALL_PLOTS, 1), 0);
        QCOMPARE(g->plotCount(), 0);
        // Counts what QCustomPlot itself still holds, so a plot struck from the graph's own list
        // but left in the drawing would be found.
        QCOMPARE(g->plottableCount(), 0);
    }

    // Offsets and the table of lines come from the reader: what is wrong
    // with them is refused with an error and leaves the graph sound.
    void offsetsAndRowLinesCheckTheirArguments_data()
    {
        // The start of the text picks the function, and the endings "unknown plot" and "null" pick
        // the special argument. Columns the chosen function does not use are filled with neutral
        // values.
        QTest::addColumn<QString>("call");
        QTest::addColumn<bool>("againstX"); // SetPlotOffsets: on a PlotXY plot
        QTest::addColumn<double>("xOffset");
        QTest::addColumn<double>("yOffset");
        QTest::addColumn<QList<int>>("lines"); // SetGraphRowLines
        QTest::addColumn<int>("numRows");      // -1 with lines: lines.size()
        QTest::addColumn<int>("expected");
        // 8 is row 1 of the earlier table {7, 8, 9}, which the offset calls do not touch. 9 comes
        // from the new table {4, 9}, and 2 is what row 1 gives without a table, its own number
        // plus one.
        QTest::addColumn<qint64>("lineOfRow1"); // what the readout then names (8 before)
        const double nan = std::nan(""), inf = INFINITY;
        QTest::newRow("offsets, y only") << "offsets" << false << 0.0 << 1.7e9 << QList<int>() << 0 << 0 << qint64(8);
        QTest::newRow("offsets, both against x") << "offsets" << true << -3.5 << 1.7e9 << QList<int>() << 0 << 0
                                                 << qint64(8);
        // A PlotY plot has no x values of its own to shift, so an x offset other than 0 is
        // refused; the y-only row above passes 0.
        QTest::newRow("offsets, x against the row") << "offsets" << false << 1.0 << 0.0 << QList<int>() << 0
                                                    << UIR_ERR_BAD_ARGUMENT << qint64(8);
        QTest::newRow("offsets, x not a number") << "offsets" << true << nan << 0.0 << QList<int>() << 0
                                                 << UIR_ERR_BAD_ARGUMENT << qint64(8);
        QTest::newRow("offsets, y infinite") << "offsets" << true << 0.0 << -inf << QList<int>() << 0
                                             << UIR_ERR_BAD_ARGUMENT << qint64(8);
        QTest::newRow("offsets, unknown plot") << "offsets, unknown plot" << true << 0.0 << 1.0 << QList<int>() << 0
                                               << UIR_ERR_BAD_PLOT << qint64(8);
        QTest::newRow("lines, a table") << "lines" << false << 0.0 << 0.0 << QList<int>{4, 9} << -1 << 0 << qint64(9);
        // The table covers row 0 alone. Row 1 lies past its end and falls back to 1 + 1 = 2, which
        // is not an error.
        QTest::newRow("lines, shorter than the rows") << "lines" << false << 0.0 << 0.0 << QList<int>{4} << -1 << 0
                                                      << qint64(2);
        QTest::newRow("lines, none") << "lines" << false << 0.0 << 0.0 << QList<int>() << 0 << 0 << qint64(2);
        QTest::newRow("lines, null with rows") << "lines, null" << false << 0.0 << 0.0 << QList<int>() << 5 << 0
                                               << qint64(2);
        // Lines are counted from 1, so 0 is no line. The bad table is not taken, and the earlier
        // one is dropped as well: row 1 reads 2, not 8.
        QTest::newRow("lines, a line 0") << "lines" << false << 0.0 << 0.0 << QList<int>{4, 0} << -1
                                         << UIR_ERR_BAD_ARGUMENT << qint64(2);
        QTest::newRow("lines, a negative line") << "lines" << false << 0.0 << 0.0 << QList<int>{-7, 9} << -1
                                                << UIR_ERR_BAD_ARGUMENT << qint64(2);
        // -2, because -1 in this column means the size of the list.
        QTest::newRow("lines, negative count") << "lines" << false << 0.0 << 0.0 << QList<int>{4, 9} << -2
                                               << UIR_ERR_BAD_ARGUMENT << qint64(2);
    }
    void offsetsAndRowLinesCheckTheirArguments()
    {
        QFETCH(QString, call);
        QFETCH(bool, againstX);
        QFETCH(double, xOffset);
        QFETCH(double, yOffset);
        QFETCH(QList<int>, lines);
        QFETCH(int, numRows);
        QFETCH(int, expected);
        QFETCH(qint64, lineOfRow1);
        auto *g = graph();
        QVERIFY(g);
        const float ys[] = {1, 2, 3};
        const int h = againstX ? PlotXY(panel, PANEL_GRAPH, ys, ys, 3, UIR_TYPE_FLOAT, UIR_TYPE_FLOAT, 1, 12, 0, 1, 0)
                               : PlotY(panel, PANEL_GRAPH, ys, 3, UIR_TYPE_FLOAT, 1, 12, 0, 1, 0);
        QVERIFY(h > 0);
        // A table from before, which a bad one must not leave standing.
        const int before[] = {7, 8, 9};
        QCOMPARE(SetGraphRowLines(panel, PANEL_GRAPH, before, 3), 0);
        QCOMPARE(g->lineOfRow(1), qint64(8));
        // The view as fitted to the values 1 to 3, before any offset, to compare with afterwards.
        const QCPRange fitted = g->yAxis->range();
        int got = 0;
        if (call.startsWith("offsets")) {
            // h is the last handle given, so h + 1 belongs to no plot.
            got = SetPlotOffsets(panel, PANEL_GRAPH, call.endsWith("unknown plot") ? h + 1 : h, xOffset, yOffset);
            // Refused, the plot keeps what it had; taken, the view fits the
            // true values.
            const FastPlot *p = g->plot(h);
            QCOMPARE(p->keyOffset(), got == 0 ? xOffset : 0.0);
            QCOMPARE(p->valueOffset(), got == 0 ? yOffset : 0.0);
            // An offset moves the values without stretching them, so the centre moves by exactly
            // that much: 2 becomes 1.7e9 + 2. After a refusal it must not have moved.
            QCOMPARE(g->yAxis->range().center(), got == 0 ? fitted.center() + yOffset : fitted.center());
        } else {
            got = SetGraphRowLines(panel, PANEL_GRAPH, call.endsWith("null") ? nullptr : lines.constData(),
                                   numRows == -1 ? int(lines.size()) : numRows);
        }
        QCOMPARE(got, expected);
        QCOMPARE(g->lineOfRow(1), lineOfRow1);
        // Far past the tables used here, so the answer is the row plus one whichever table is in
        // force.
        QCOMPARE(g->lineOfRow(100000), qint64(100001));
        QCOMPARE(DeleteGraphPlot(panel, PANEL_GRAPH, UIR_ALL_PLOTS, 1), 0);
    }

    // The blank lines and the words of the rows come from the reader too:
    // a bad table is refused, and the one before does not stay.
    void rowBreaksAndLabelsCheckTheirArguments_data()
    {
        QTest::addColumn<QString>("call");
        QTest::addColumn<QList<int>>("breaks"); // SetGraphRowBreaks
        QTest::addColumn<int>("count");         // -1: breaks.size()
        QTest::addColumn<int>("stride");        // SetGraphRowLabels, of "ab", "cd", "ef"
        QTest::addColumn<int>("numRows");
        QTest::addColumn<int>("expected");
        // After a refused table of breaks the list is empty: neither the new breaks nor the
        // earlier {3, 8} remain. The rows about labels expect {3, 8}, as setting labels leaves the
        // breaks alone.
        QTest::addColumn<QList<int>>("breaksAfter");
        QTest::addColumn<QString>("row1After"); // row 1's words ("b" before)
        const QList<int> none;
        QTest::newRow("breaks, a table") << "breaks" << QList<int>{2, 5, 9} << -1 << 0 << 0 << 0
                                         << QList<int>{2, 5, 9} << "b";
        // Equal neighbours are allowed, while a smaller row after a larger one is refused, so the
        // order required is "not falling" and not "rising".
        QTest::newRow("breaks, a row twice") << "breaks" << QList<int>{1, 5, 5} << -1 << 0 << 0 << 0
                                             << QList<int>{1, 5, 5} << "b";
        QTest::newRow("breaks, past the rows") << "breaks" << QList<int>{2, 1000000} << -1 << 0 << 0 << 0
                                               << QList<int>{2, 1000000} << "b";
        QTest::newRow("breaks, none") << "breaks" << none << 0 << 0 << 0 << 0 << none << "b";
        QTest::newRow("breaks, null") << "breaks, null" << none << 0 << 0 << 0 << 0 << none << "b";
        // A count that promises breaks with no array to read them from is an error. Null is
        // accepted with a count of 0, to take the breaks away.
        QTest::newRow("breaks, null with a count") << "breaks, null" << none << 3 << 0 << 0
                                                   << UIR_ERR_BAD_ARGUMENT << none << "b";
        QTest::newRow("breaks, at row 0") << "breaks" << QList<int>{0, 4} << -1 << 0 << 0 << UIR_ERR_BAD_ARGUMENT
                                          << none << "b";
        QTest::newRow("breaks, negative") << "breaks" << QList<int>{-3} << -1 << 0 << 0 << UIR_ERR_BAD_ARGUMENT
                                          << none << "b";
        QTest::newRow("breaks, going back") << "breaks" << QList<int>{5, 9, 2} << -1 << 0 << 0
                                            << UIR_ERR_BAD_ARGUMENT << none << "b";
        QTest::newRow("breaks, negative count") << "breaks" << QList<int>{2} << -2 << 0 << 0 << UIR_ERR_BAD_ARGUMENT
                                                << none << "b";
        // Row i begins at byte stride * i. With a stride of 4, row 1 begins at byte 4 of
        // "ab\0\0cd\0\0ef\0" and reads "cd".
        QTest::newRow("labels, a table") << "labels" << none << 0 << 4 << 3 << 0 << QList<int>{3, 8} << "cd";
        QTest::newRow("labels, fewer rows") << "labels" << none << 0 << 4 << 1 << 0 << QList<int>{3, 8} << "";
        // One byte for a row: row 0 is "a" and row 1 is "b", the second letter of "ab". A label
        // that fills its stride has no zero at its end, so the reader has to stop at the stride.
        QTest::newRow("labels, a stride that cuts them") << "labels" << none << 0 << 1 << 3 << 0 << QList<int>{3, 8}
                                                         << "b";
        QTest::newRow("labels, null") << "labels, null" << none << 0 << 0 << 3 << 0 << QList<int>{3, 8} << "";
        QTest::newRow("labels, stride 0") << "labels" << none << 0 << 0 << 3 << UIR_ERR_BAD_ARGUMENT
                                          << QList<int>{3, 8} << "";
        QTest::newRow("labels, negative rows") << "labels" << none << 0 << 4 << -1 << UIR_ERR_BAD_ARGUMENT
                                               << QList<int>{3, 8} << "";
    }
    void rowBreaksAndLabelsCheckTheirArguments()
    {
        QFETCH(QString, call);
        QFETCH(QList<int>, breaks);
        QFETCH(int, count);
        QFETCH(int, stride);
        QFETCH(int, numRows);
        QFETCH(int, expected);
        QFETCH(QList<int>, breaksAfter);
        QFETCH(QString, row1After);
        auto *g = graph();
        QVERIFY(g);
        const float ys[] = {1, 2, 3};
        QVERIFY(PlotY(panel, PANEL_GRAPH, ys, 3, UIR_TYPE_FLOAT, 1, 12, 0, 1, 0) > 0);
        // Tables from before, which a bad one must not leave standing.
        const int before[] = {3, 8};
        // Three labels of 4 bytes each, 12 in all: 11 are written out and the literal's own
        // closing zero is the last. The same holds for the table below.
        const char words[] = "a\0\0\0b\0\0\0c\0\0";
        QCOMPARE(SetGraphRowBreaks(panel, PANEL_GRAPH, before, 2), 0);
        QCOMPARE(SetGraphRowLabels(panel, PANEL_GRAPH, words, 4, 3), 0);
        QCOMPARE(g->rowLabel(1), QString("b"));
        int got = 0;
        // Read where it lies, so it lasts as long as the graph may read it.
        const char table[] = "ab\0\0cd\0\0ef\0";
        if (call.startsWith("breaks")) {
            got = SetGraphRowBreaks(panel, PANEL_GRAPH, call.endsWith("null") ? nullptr : breaks.constData(),
                                    count == -1 ? int(breaks.size()) : count);
        } else {
            got = SetGraphRowLabels(panel, PANEL_GRAPH, call.endsWith("null") ? nullptr : table, stride, numRows);
        }
        QCOMPARE(got, expected);
        // Taken once, so that begin() and end() belong to the same vector even if rowBreaks()
        // returns a fresh one each time.
        const std::vector<int> held = g->rowBreaks();
        QCOMPARE(QList<int>(held.begin(), held.end()), breaksAfter);
        QCOMPARE(g->rowLabel(1), row1After);
        QCOMPARE(g->rowLabel(100000), QString());
        QCOMPARE(DeleteGraphPlot(panel, PANEL_GRAPH, UIR_ALL_PLOTS, 1), 0);
        QCOMPARE(SetGraphRowBreaks(panel, PANEL_GRAPH, nullptr, 0), 0);
        // The graph reads the labels from the arrays above, which end with this function. They are
        // taken away first, so that no later drawing reads memory that is gone.
        QCOMPARE(SetGraphRowLabels(panel, PANEL_GRAPH, nullptr, 0, 0), 0);
    }

    // What SetPlotTimeAxis refuses leaves the plot as it was; what it takes
    // the plot keeps for that axis alone.
    void timeAxesCheckTheirArguments_data()
    {
        // An index into timeAxisCases, the table the recording run-time's test goes through as
        // well. A case added there holds both run-times to the same answer.
        QTest::addColumn<int>("row"); // of timeAxisCases
        for (int i = 0; i < int(std::size(timeAxisCases)); i++)
            QTest::newRow(timeAxisCases[i].name) << i;
    }
    void timeAxesCheckTheirArguments()
    {
        QFETCH(int, row);
        const TimeAxisCase &k = timeAxisCases[row];
        auto *g = graph();
        const float ys[] = {1, 2, 3};
        const int h = k.againstRow ? PlotY(panel, PANEL_GRAPH, ys, 3, UIR_TYPE_FLOAT, 1, 12, 0, 1, 0)
                                   : PlotXY(panel, PANEL_GRAPH, ys, ys, 3, UIR_TYPE_FLOAT, UIR_TYPE_FLOAT, 1, 12, 0, 1, 0);
        QVERIFY(h > 0);
        // What the plot had before, which a refused call must leave.
        QCOMPARE(SetPlotTimeAxis(panel, PANEL_GRAPH, h, UIR_AXIS_Y, UIR_VALUES_TIMES_OF_DAY, 1, 0), 0);
        // An unknown plot is made by adding 1 to the newest handle. The plot h itself is examined
        // below either way.
        QCOMPARE(SetPlotTimeAxis(panel, PANEL_GRAPH, k.unknownPlot ? h + 1 : h, k.axis, k.kind, k.digits, k.utc),
                 k.expected);
        const FastPlot *p = g->plot(h);
        const TimeFormat &y = p->valueFormat();
        const TimeFormat &x = p->keyFormat();
        if (k.expected == 0) {
            const TimeFormat &set = k.axis == UIR_AXIS_X ? x : y;
            QCOMPARE(int(set.values), k.kind);
            QCOMPARE(set.digits, k.digits);
            QCOMPARE(set.utc, k.utc != 0);
            // The axis the call did not name keeps what it had: times of day on y, set above, or
            // plain numbers on x, which nothing has set.
            QCOMPARE(int((k.axis == UIR_AXIS_X ? y : x).values),
                     k.axis == UIR_AXIS_X ? UIR_VALUES_TIMES_OF_DAY : UIR_VALUES_NUMBERS);
        } else {
            QCOMPARE(int(x.values), int(UIR_VALUES_NUMBERS));
            QCOMPARE(int(y.values), int(UIR_VALUES_TIMES_OF_DAY));
            QCOMPARE(y.digits, 1);
        }
        QCOMPARE(DeleteGraphPlot(panel, PANEL_GRAPH, UIR_ALL_PLOTS, 1), 0);
    }

    // A panel that is only a graph, for pictures: sized as asked, hidden,
    // and refusing what it cannot draw before writing anything.
    void pictureGraphsCheckTheirArguments()
    {
        // The application up already is the one pictures are drawn on.
        QCOMPARE(InitUIRuntimeForPictures(), 1);
        QCOMPARE(NewPictureGraph(PANEL_GRAPH, 0, 700), UIR_ERR_BAD_ARGUMENT);
        QCOMPARE(NewPictureGraph(PANEL_GRAPH, 1000, UIR_MAX_PICTURE_SIDE + 1), UIR_ERR_BAD_ARGUMENT);
        QCOMPARE(NewPictureGraph(-1, 1000, 700), UIR_ERR_BAD_ARGUMENT);
        // Not square, so that width and height swapped anywhere would show in the sizes checked
        // below.
        const int picture = NewPictureGraph(PANEL_GRAPH, 300, 200);
        QVERIFY(picture >= 0 && picture != panel);
        auto *g = qobject_cast<UirGraph *>(uir::panel(picture)->controls.value(PANEL_GRAPH));
        QVERIFY(g);
        QCOMPARE(g->size(), QSize(300, 200));
        QVERIFY(!g->isVisible());
        QTemporaryDir dir;
        const QByteArray path = dir.filePath("g.png").toUtf8();
        const double nan = std::numeric_limits<double>::quiet_NaN();
        // NaN is listed because comparisons with it are false, so a test for "too small" or "too
        // large" would let it pass. 0.001 makes 300 by 200 less than one pixel either way. The
        // last value makes the height 200 pixels more than UIR_MAX_PICTURE_SIDE.
        for (double scale : {0.0, -1.0, nan, 0.001, UIR_MAX_PICTURE_SIDE / 200.0 + 1})
            QCOMPARE(SaveGraphPicture(picture, PANEL_GRAPH, path.constData(), scale), UIR_ERR_BAD_ARGUMENT);
        QCOMPARE(SaveGraphPicture(picture, PANEL_CHK_XDATA, path.constData(), 1.0), UIR_ERR_BAD_CONTROL);
        // The folder is still empty, so the refused calls did not leave an empty or partial file
        // behind.
        QCOMPARE(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
        QCOMPARE(SaveGraphPicture(picture, PANEL_GRAPH, path.constData(), 0.5), 0);
        // Half of 300 by 200.
        QCOMPARE(QImage(QString::fromUtf8(path)).size(), QSize(150, 100));
        QCOMPARE(DiscardPanel(picture), 0);
        QVERIFY(!uir::panel(picture));
    }

    // Every format the run-time names to the program is one it writes, by
    // its extension in any case.
    void everyPictureFormatNamedIsWritten()
    {
        QStringList named;
        for (int i = 0; i < PictureFormatCount(); i++)
            named << QString::fromUtf8(PictureFormatExtension(i));
        // The list is fixed here, order included. A format added to the run-time has to be added
        // to this line as well, and the loop below then tries to write it.
        QCOMPARE(named, QStringList({"png", "svg", "pdf"}));
        QVERIFY(!PictureFormatExtension(-1));
        QVERIFY(!PictureFormatExtension(PictureFormatCount()));
        const int picture = NewPictureGraph(PANEL_GRAPH, 300, 200);
        QVERIFY(picture >= 0);
        QTemporaryDir dir;
        for (const QString &extension : named) {
            // Asks for g.PNG and so on, to check that the capital letters are recognised too.
            const QString path = dir.filePath("g." + extension.toUpper());
            QCOMPARE(SaveGraphPicture(picture, PANEL_GRAPH, path.toUtf8().constData(), 1.0), 0);
            QVERIFY2(QFileInfo(path).size() > 0, qPrintable(path));
        }
        QCOMPARE(DiscardPanel(picture), 0);
    }

    void fileDialogReturnsTheChosenFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("with space é.dat");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QString title, accept;
        QStringList filters;
        // Set up before the popup is opened, since FileSelectPopup() does not return until its
        // dialog is closed; the function runs while the dialog is up.
        whenModal([&](QWidget *w) {
            auto *d = qobject_cast<QFileDialog *>(w);
            QVERIFY(d);
            title = d->windowTitle();
            accept = d->labelText(QFileDialog::Accept);
            filters = d->nameFilters();
            // Typed, as a user may: selectFile() leaves the name field alone
            // while it has the focus and the folder is still being listed,
            // and the dialog then stays open.
            auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            QVERIFY(name);
            name->setText(QFileInfo(path).fileName());
            // QFileDialog hides accept() as protected, while in QDialog it is public. The call is
            // virtual, so it still runs the file dialog's own version, which checks the name
            // typed.
            static_cast<QDialog *>(d)->accept();
        });
        char chosen[UIR_MAX_PATHNAME_LEN];
        const QByteArray startDir = QFile::encodeName(dir.path());
        QCOMPARE(FileSelectPopup(startDir.constData(), "*.dat", "*.dat", "Open Data File",
                                 UIR_BUTTON_LOAD, 0, 0, 1, 0, chosen), 1);
        // The path goes in and comes out in the file system's encoding, so the space and the é in
        // the name show that nothing is lost on the way.
        QCOMPARE(QFile::decodeName(chosen), path);
        QCOMPARE(title, QString("Open Data File"));
        QCOMPARE(accept, QString("Load"));
        QVERIFY(filters.contains("*.dat"));
        QVERIFY(filters.contains("All files (*)"));

        whenModal([](QWidget *w) { qobject_cast<QDialog *>(w)->reject(); });
        QCOMPARE(FileSelectPopup("", "*.dat", "*.dat", "Open Data File", UIR_BUTTON_LOAD, 0, 0, 1, 0, chosen), 0);
        // Cancelling empties the buffer, which still held the path from the first dialog.
        QCOMPARE(chosen[0], '\0');
    }

    void droppedFileReachesTheDropHandler()
    {
        events.clear();
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile("/tmp/dropped file é.dat")});
        // A window has to accept the drag as it enters before a drop may follow. The events are
        // made by hand, as no other program is there to drag from.
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window(), &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window(), &drop);
        QCOMPARE(events.size(), size_t(1));
        QCOMPARE(events[0].handler, "Panel_Drop");
        QCOMPARE(events[0].code, UIR_EVENT_FILE_DROPPED);
        // The URL carries the space and the é percent-encoded; the handler must be given the plain
        // path. The file need not exist, since the run-time only passes its name on.
        QCOMPARE(QFile::decodeName(droppedPath), QString("/tmp/dropped file é.dat"));
        // Outside a drop there is no dropped file.
        char path[UIR_MAX_PATHNAME_LEN];
        QCOMPARE(GetDroppedFile(path), 0);
    }

    // Reports of a file written on without a pause are spaced by what the
    // process did since the last: a cheap one keeps to a fortieth of a core,
    // one that would then wait more than a tenth of a second comes at a
    // tenth while that stays within a seventh of a core, and a costly one
    // keeps to that seventh; never more often than a frame.
    void watchReportsAreSpacedByTheirCost_data()
    {
        QTest::addColumn<qint64>("busy"); // microseconds of processor time
        QTest::addColumn<int>("frame");
        QTest::addColumn<qint64>("spacing");
        QTest::newRow("idle: a frame") << qint64(0) << 17 << qint64(17);
        // 1000 microseconds is 1 ms of work, and 40 times that is 40 ms, more than the frame of
        // 17.
        QTest::newRow("cheap: a fortieth") << qint64(1000) << 17 << qint64(40);
        QTest::newRow("a fraction of a millisecond counts") << qint64(1500) << 17 << qint64(60);
        QTest::newRow("at the tenth") << qint64(2000) << 17 << qint64(80);
        // Forty times 6 ms would be 240 ms, so the wait is cut to 100.
        QTest::newRow("dearer: a tenth") << qint64(6000) << 17 << qint64(100);
        QTest::newRow("dearer still: a tenth") << qint64(15000) << 17 << qint64(100);
        // 60 ms of work every 400 ms is 15 in 100, the same share as 15 ms every 100 in the row
        // above. From there on the spacing grows with the cost.
        QTest::newRow("costly: a seventh") << qint64(60000) << 17 << qint64(400);
        // Forty times 1 ms is 40 ms, less than this screen's frame, so the frame decides.
        QTest::newRow("a slow screen's frame") << qint64(1000) << 50 << qint64(50);
    }
    void watchReportsAreSpacedByTheirCost()
    {
        QFETCH(qint64, busy);
        QFETCH(int, frame);
        QFETCH(qint64, spacing);
        QCOMPARE(uir::reportSpacingMs(busy, frame), spacing);
    }

    // The followed file is known by its name: whatever ways a writer or a
    // log rotation replace, empty or recreate it, the change is reported,
    // and so is the next write to the file the name then leads to.  Changes
    // elsewhere in its folder are not.
    void watchFollowsTheFileByName_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("reported");
        QTest::newRow("append") << "append" << true;
        QTest::newRow("truncate") << "truncate" << true;
        QTest::newRow("copy and truncate") << "copy-truncate" << true;
        QTest::newRow("rotate") << "rotate" << true;
        QTest::newRow("rename over") << "rename-over" << true;
        QTest::newRow("delete and recreate") << "recreate" << true;
        QTest::newRow("delete") << "delete" << true;
        QTest::newRow("another file in the folder") << "other" << false;
        QTest::newRow("no change") << "none" << false;
    }
    void watchFollowsTheFileByName()
    {
        QFETCH(QString, change);
        QFETCH(bool, reported);
        QTemporaryDir dir;
        const QString path = dir.filePath("live.dat");
        // True only if the file opened and took all the bytes. The file is closed when the lambda
        // returns, so the bytes have left the program's buffer before the test looks for a report.
        auto write = [](const QString &to, QIODevice::OpenMode mode, const QByteArray &bytes) {
            QFile f(to);
            return f.open(mode) && f.write(bytes) == bytes.size();
        };
        QVERIFY(write(path, QIODevice::WriteOnly, "1\n2\n"));
        QCOMPARE(WatchFile(panel, QFile::encodeName(path).constData()), 0);
        // Lets anything still on its way from creating the file arrive before the list is emptied,
        // so that it is not counted as the change under test.
        QTest::qWait(50);
        events.clear();
        if (change == "append") {
            QVERIFY(write(path, QIODevice::Append, "3\n"));
        } else if (change == "truncate") {
            QVERIFY(QFile::resize(path, 0));
        } else if (change == "copy-truncate") {
            QVERIFY(QFile::copy(path, path + ".1"));
            QVERIFY(QFile::resize(path, 0));
        } else if (change == "rotate") {
            // The old file lives on under another name and a new one takes its place. A watch tied
            // to the file and not to its name would go on watching live.dat.1.
            QVERIFY(QFile::rename(path, path + ".1"));
            QVERIFY(write(path, QIODevice::WriteOnly, "5\n"));
        } else if (change == "rename-over") {
            QVERIFY(write(path + ".new", QIODevice::WriteOnly, "6\n7\n"));
            // The C function replaces an existing target in one step. QFile::rename() refuses when
            // the target exists, so it cannot make this case.
            QVERIFY(::rename(QFile::encodeName(path + ".new"), QFile::encodeName(path)) == 0);
        } else if (change == "recreate" || change == "delete") {
            QVERIFY(QFile::remove(path));
            if (change == "recreate")
                QVERIFY(write(path, QIODevice::WriteOnly, "8\n"));
        } else if (change == "other") {
            QVERIFY(write(dir.filePath("other.dat"), QIODevice::WriteOnly, "9\n"));
            QVERIFY(write(dir.filePath("other.dat"), QIODevice::Append, "9\n"));
        }
        if (!reported) {
            // Longer than the slow look, which must not report it either.
            QTest::qWait(1500);
            QCOMPARE(changeReports(), 0);
            QCOMPARE(WatchFile(panel, nullptr), 0);
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(changeReports() > 0, 5000);
        // The name comes back or is written on: still followed.
        events.clear();
        // After the "delete" case there is no file, and opening it to append creates it, so this
        // also covers a name that comes back later.
        QVERIFY(write(path, QIODevice::Append, "10\n"));
        QTRY_VERIFY_WITH_TIMEOUT(changeReports() > 0, 5000);
        // Not followed once the watch stops.
        QCOMPARE(WatchFile(panel, nullptr), 0);
        events.clear();
        QVERIFY(write(path, QIODevice::Append, "11\n"));
        // As long as the wait for unreported changes above, so a slow look that was still running
        // after the watch stopped would have had its turn.
        QTest::qWait(1500);
        QCOMPARE(changeReports(), 0);
    }

    // Many writes at once are one report; a write just after a report is
    // never lost, however soon it comes.
    void writesInOneFrameGiveOneReportAndTheLastIsNeverLost()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("burst.dat");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("0\n");
        f.flush();
        QCOMPARE(WatchFile(panel, QFile::encodeName(path).constData()), 0);
        events.clear();
        for (int i = 0; i < 50; i++) {
            f.write("1\n");
            // Without the flush the writes would gather in QFile's buffer and reach the file
            // together, and there would be one change to report instead of fifty.
            f.flush();
        }
        // No events are handled during the loop of writes, so the news of all fifty is waiting
        // when this line starts the event loop.
        QTRY_COMPARE_WITH_TIMEOUT(changeReports(), 1, 5000);
        // Straight after the report, inside the frame it opened.
        f.write("2\n");
        f.flush();
        QTRY_COMPARE_WITH_TIMEOUT(changeReports(), 2, 5000);
        QTest::qWait(1500);
        // Still 2 after a further second and a half: a change already told must not be reported
        // again by the slow look.
        QCOMPARE(changeReports(), 2);
        QCOMPARE(WatchFile(panel, nullptr), 0);
    }

    void statusTooltipIsPlainText()
    {
        QStatusBar *bar = window()->findChild<QStatusBar *>();
        QCOMPARE(SetCtrlTooltip(panel, PANEL_STATUS, "/data/a.dat\n1 item is <b>x</b> & more"), 0);
        // The tooltip is stored as rich text. Turning it back into plain text shows that the tags
        // and the ampersand were escaped: unescaped, the <b> would disappear and make the x bold.
        QTextDocument doc;
        doc.setHtml(bar->toolTip());
        QCOMPARE(doc.toPlainText(), QString("/data/a.dat\n1 item is <b>x</b> & more"));
        QCOMPARE(SetCtrlTooltip(panel, PANEL_STATUS, ""), 0);
        QCOMPARE(bar->toolTip(), QString());
        QCOMPARE(SetCtrlTooltip(panel, PANEL_STATUS, nullptr), UIR_ERR_BAD_ARGUMENT);
        QCOMPARE(SetCtrlTooltip(panel, 999, "x"), UIR_ERR_BAD_CONTROL);
        QCOMPARE(SetCtrlTooltip(-5, PANEL_STATUS, "x"), UIR_ERR_BAD_PANEL);
    }

    // The status line's tooltip wraps its lines at spaces only, where they
    // are wider than about 80 characters: never inside a word (a path), and
    // not so far as to make a narrow box of short lines.
    void statusTooltipWrapsAtSpacesOnly_data()
    {
        // Grows from 4 characters by 26 at a time to 108, and the ending makes it 120. That is one
        // word without a space, wider than the usual 80 characters, and must still stay on one
        // line.
        QString path = "/tmp";
        while (path.size() < 100)
            path += "/measurement_campaign_2024";
        path += "/rot/log.dat";
        // Sixty words, 410 characters with their spaces, so wrapping at about 80 has to make
        // several lines of it.
        QString sentence;
        for (int i = 0; i < 60; i++)
            sentence += QStringLiteral("word%1 ").arg(i);
        QTest::addColumn<QString>("text");
        QTest::newRow("a long path, short lines") << path + "\nRead to the end of the file: lines 1 to 3.";
        QTest::newRow("a long sentence") << "Short.\n" + sentence;
    }
    void statusTooltipWrapsAtSpacesOnly()
    {
        QFETCH(QString, text);
        QStatusBar *bar = window()->findChild<QStatusBar *>();
        QCOMPARE(SetCtrlTooltip(panel, PANEL_STATUS, text.toUtf8().constData()), 0);
        // As hovering shows it.
        QToolTip::showText(bar->mapToGlobal(bar->rect().center()), bar->toolTip(), bar);
        QTRY_VERIFY(QToolTip::isVisible());
        QLabel *tip = nullptr;
        // Qt shows a tooltip in a top-level label of its own with this object name. It has no
        // public access to that label, so it is searched for among the windows.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == "qtooltip_label" && w->isVisible())
                tip = qobject_cast<QLabel *>(w);
        QVERIFY(tip);
        const QFontMetrics fm(tip->font());
        int widestWord = 0;
        // Split where a line may break, at spaces and line ends, so the widest piece is the least
        // width that needs no break inside a word.
        for (const QString &word : text.split(QRegularExpression("[ \n]")))
            widestWord = std::max(widestWord, fm.horizontalAdvance(word));
        const int width = tip->contentsRect().width();
        const QString sizes = QStringLiteral("%1 pixels wide for a widest word of %2").arg(width).arg(widestWord);
        QVERIFY2(width >= widestWord, qPrintable(sizes));
        // The limit is 80 average characters, or the widest word where that is more, with 20
        // pixels to spare for margins.
        QVERIFY2(width <= std::max(widestWord, 80 * fm.averageCharWidth()) + 20, qPrintable(sizes));
        QToolTip::hideText();
    }

    // Details read while the file changes: the open tooltip of the status
    // line shows the new text at once, or goes with it.
    void anOpenTooltipShowsItsNewText()
    {
        QStatusBar *bar = window()->findChild<QStatusBar *>();
        QCOMPARE(SetCtrlTooltip(panel, PANEL_STATUS, "three"), 0);
        QToolTip::showText(bar->mapToGlobal(bar->rect().center()), bar->toolTip(), bar);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(SetCtrlTooltip(panel, PANEL_STATUS, "four"), 0);
        QVERIFY(QToolTip::isVisible());
        // Checked without waiting, since the open tooltip has to change within the call itself.
        // Its disappearance, below, is given time.
        QCOMPARE(QToolTip::text(), bar->toolTip());
        QVERIFY(QToolTip::text().contains("four"));
        QCOMPARE(SetCtrlTooltip(panel, PANEL_STATUS, ""), 0);
        QTRY_VERIFY(!QToolTip::isVisible());
        // Another control's tooltip is left as it is.
        QToolTip::showText(bar->mapToGlobal(bar->rect().center()), "the graph's", window());
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(SetCtrlTooltip(panel, PANEL_STATUS, "five"), 0);
        QCOMPARE(QToolTip::text(), QString("the graph's"));
        QToolTip::hideText();
    }

    // After each refresh the readout of a resting pointer names the nearest
    // point of the new data, however far it moved, never a row that is
    // gone, or goes when there is none.
    void readoutFollowsTheDataUnderARestingPointer()
    {
        UirGraph *g = graph();
        const float before[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        QVERIFY(PlotY(panel, PANEL_GRAPH, before, 10, UIR_TYPE_FLOAT, 1, 12, 0, 1, 0xFF0000) > 0);
        g->xAxis->setRange(-0.5, 6.5);
        g->yAxis->setRange(-1, 10);
        g->replot();
        // Row 4 has the value 4, so this is the pixel of a data point. The pointer stays here for
        // the rest of the test while the data change beneath it.
        const QPoint on(int(g->xAxis->coordToPixel(4)), int(g->yAxis->coordToPixel(4)));
        QTest::mouseMove(g, on);
        QTRY_VERIFY(QToolTip::isVisible());
        QVERIFY2(QToolTip::text().contains("row 4 (line 5"), qPrintable(QToolTip::text()));

        // Read again, the zoom kept: the point there now is told.
        const float after[] = {0, 1, 4.02f, 3, 4.05f, 5, 6, 7, 8, 9, 10};
        // The kind is set before the old plots are deleted and the new one added: that is how the
        // graph knows to keep the zoom and the readout instead of starting afresh.
        QCOMPARE(SetGraphRefreshKind(panel, PANEL_GRAPH, UIR_REFRESH_SAME_SOURCE), 0);
        QCOMPARE(DeleteGraphPlot(panel, PANEL_GRAPH, UIR_ALL_PLOTS, 1), 0);
        QVERIFY(PlotY(panel, PANEL_GRAPH, after, 11, UIR_TYPE_FLOAT, 1, 12, 0, 1, 0xFF0000) > 0);
        QTRY_VERIFY2(QToolTip::text().contains("y = 4.05"), qPrintable(QToolTip::text()));
        // The rows are the file's from row 2 on: the one under the pointer
        // is the file's row 4 still, another value.
        QCOMPARE(SetGraphFirstRow(panel, PANEL_GRAPH, 2), 0);
        QTRY_VERIFY2(QToolTip::text().contains("row 4 (line 5") && QToolTip::text().contains("y = 4.02"),
                     qPrintable(QToolTip::text()));
        // The new data lies far from the pointer now, as rising rows leave
        // it: the readout stays, on the point nearest it.
        const float away[] = {7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
        QCOMPARE(SetGraphRefreshKind(panel, PANEL_GRAPH, UIR_REFRESH_SAME_SOURCE), 0);
        QCOMPARE(DeleteGraphPlot(panel, PANEL_GRAPH, UIR_ALL_PLOTS, 1), 0);
        QVERIFY(PlotY(panel, PANEL_GRAPH, away, 11, UIR_TYPE_FLOAT, 1, 12, 0, 1, 0xFF0000) > 0);
        // Pixels count downwards, so the lower value has the larger coordinate. The line is more
        // than 20 pixels above the pointer, too far for the pointer to be on it.
        QVERIFY(g->yAxis->coordToPixel(4) - g->yAxis->coordToPixel(7) > 20);
        QTRY_VERIFY2(QToolTip::text().contains("row 4 (line 5") && QToolTip::text().contains("y = 7"),
                     qPrintable(QToolTip::text()));
        // Hovering afresh there names nothing: the point is not under it.
        QCOMPARE(g->describePointAt(on), QString());
        // Points out of view, if only just, are not named.
        const float y = float(g->yAxis->range().upper + g->yAxis->range().size() / 5);
        const float above[] = {y, y, y, y, y, y, y, y, y, y, y};
        QCOMPARE(SetGraphRefreshKind(panel, PANEL_GRAPH, UIR_REFRESH_SAME_SOURCE), 0);
        QCOMPARE(DeleteGraphPlot(panel, PANEL_GRAPH, UIR_ALL_PLOTS, 1), 0);
        QVERIFY(PlotY(panel, PANEL_GRAPH, above, 11, UIR_TYPE_FLOAT, 1, 12, 0, 1, 0xFF0000) > 0);
        QTRY_VERIFY(!QToolTip::isVisible());

        // Nothing under the pointer any more: no readout.
        QCOMPARE(SetGraphRefreshKind(panel, PANEL_GRAPH, UIR_REFRESH_SAME_SOURCE), 0);
        QCOMPARE(DeleteGraphPlot(panel, PANEL_GRAPH, UIR_ALL_PLOTS, 1), 0);
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    // A followed file that was emptied keeps its axes and does not ask for
    // a file; a graph that never had data, or other data with nothing, does.
    void anEmptiedSourceKeepsItsAxesAndAsksForNoFile_data()
    {
        QTest::addColumn<bool>("hadData");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("hint");
        QTest::newRow("same source emptied") << true << UIR_REFRESH_SAME_SOURCE << false;
        QTest::newRow("other data, empty") << true << UIR_REFRESH_NEW_DATA << true;
        QTest::newRow("never had data") << false << UIR_REFRESH_SAME_SOURCE << true;
    }
    void anEmptiedSourceKeepsItsAxesAndAsksForNoFile()
    {
        QFETCH(bool, hadData);
        QFETCH(int, kind);
        QFETCH(bool, hint);
        UirGraph *g = graph();
        const float ys[] = {10, 20, 30};
        if (hadData)
            QVERIFY(PlotY(panel, PANEL_GRAPH, ys, 3, UIR_TYPE_FLOAT, 1, 12, 0, 1, 0xFF0000) > 0);
        // Taken after the plot, if there was one, so these are either the fitted ranges or those
        // of a graph that has had no data.
        const QCPRange x = g->xAxis->range(), y = g->yAxis->range();
        // A file may stay empty through several refreshes. The second round shows that the first
        // did not use up what the graph remembers.
        for (int twice = 0; twice < 2; twice++) {
            QCOMPARE(SetGraphRefreshKind(panel, PANEL_GRAPH, kind), 0);
            QCOMPARE(DeleteGraphPlot(panel, PANEL_GRAPH, UIR_ALL_PLOTS, 1), 0);
            QCOMPARE(hintPixels(g) > 50, hint);
            QCOMPARE(g->xAxis->range(), x);
            QCOMPARE(g->yAxis->range(), y);
        }
        // Data coming back fits a fitted view again.
        QCOMPARE(SetGraphRefreshKind(panel, PANEL_GRAPH, UIR_REFRESH_SAME_SOURCE), 0);
        QVERIFY(PlotY(panel, PANEL_GRAPH, ys, 2, UIR_TYPE_FLOAT, 1, 12, 0, 1, 0xFF0000) > 0);
        // Only 10 and 20 come back. A view fitted to them ends below 25, while one left over from
        // the first plot would still reach 30.
        QVERIFY(g->yAxis->range().upper < 25);
        QCOMPARE(hintPixels(g), 0);
    }

    // Rows from the middle of a long file stand at their own numbers: on the
    // axis (plain, exact whole numbers), in the readout, and through
    // refreshes, where a view at the newest row moves on with it and a view
    // elsewhere stays at the same rows.
    void rowsFromAFirstRowOnStandAtTheirNumbers()
    {
        UirGraph *g = graph();
        QCOMPARE(SetGraphFirstRow(panel, PANEL_GRAPH, -1), UIR_ERR_BAD_ARGUMENT);
        std::vector<float> ys(100);
        for (size_t i = 0; i < ys.size(); i++)
            ys[i] = float(i % 10);
        // The order matters: what kind of refresh it is, then the old plots away, then the number
        // of the first row, then the new data, so that the plot is fitted or slid by its final row
        // numbers.
        auto plotFrom = [&](long long first, int kind) {
            QCOMPARE(SetGraphRefreshKind(panel, PANEL_GRAPH, kind), 0);
            QCOMPARE(DeleteGraphPlot(panel, PANEL_GRAPH, UIR_ALL_PLOTS, 1), 0);
            QCOMPARE(SetGraphFirstRow(panel, PANEL_GRAPH, first), 0);
            QVERIFY(PlotY(panel, PANEL_GRAPH, ys.data(), 100, UIR_TYPE_FLOAT, 1, 12, 0, 1, 0xFF0000) > 0);
        };
        plotFrom(250000, UIR_REFRESH_NEW_DATA);
        // The hundred rows are 250000 to 250099, and the fitted view may add a margin of less than
        // ten rows before them and about ten after.
        QVERIFY(g->xAxis->range().lower < 250000 && g->xAxis->range().lower > 249990);
        QVERIFY(g->xAxis->range().upper > 250099 && g->xAxis->range().upper < 250110);
        // Lets the postponed drawing take place, so that the pixel positions asked for next belong
        // to the view just fitted.
        QTest::qWait(50);
        // The readout: row, line and x of the file.
        const QPointF at(g->xAxis->coordToPixel(250037), g->yAxis->coordToPixel(7));
        const QString text = g->describePointAt(at);
        QVERIFY2(text.contains("row 250037 (line 250038 of the file)") && text.contains("x = 250037"),
                 qPrintable(text));

        // Zoomed to a few rows, the ticks still read as the rows' numbers.
        for (const QCPRange &r : {QCPRange(250031.5, 250039.5), QCPRange(250000, 250099)}) {
            g->xAxis->setRange(r);
            g->replot();
            QVector<double> ticks;
            QVector<QString> labels;
            g->xAxis->ticker()->generate(r, QLocale::c(), 'g', 6, ticks, nullptr, &labels);
            QVERIFY(ticks.size() >= 2);
            for (int i = 0; i < ticks.size(); i++) {
                // A row has a whole number, so a tick at 250031.5 would mark nothing. A tick may
                // go without a label, but a label has to give the full number.
                QCOMPARE(ticks[i], std::floor(ticks[i]));
                QVERIFY(labels[i].isEmpty() || labels[i] == QString::number(qint64(ticks[i])));
            }
            QVERIFY2(!g->xAxis->label().contains('+'), qPrintable(g->xAxis->label()));
        }

        // The newest row in view: the view slides on with the rows.
        g->xAxis->setRange(250080, 250100);
        plotFrom(250010, UIR_REFRESH_SAME_SOURCE);
        // The last row was 250099, inside the view, and is now 250109. The view moves by the same
        // 10 rows, from 250080-250100 to 250090-250110.
        QCOMPARE(g->xAxis->range(), QCPRange(250090, 250110));
        // A view elsewhere stays at the same rows of the file.
        g->xAxis->setRange(250020, 250030);
        plotFrom(250015, UIR_REFRESH_SAME_SOURCE);
        // The newest row, 250109, was out of view, so the range stays although the data now begin
        // and end five rows later.
        QCOMPARE(g->xAxis->range(), QCPRange(250020, 250030));
        // A fitted view fits the new rows.
        g->restoreView();
        plotFrom(300000, UIR_REFRESH_SAME_SOURCE);
        QVERIFY(g->xAxis->range().contains(300000) && g->xAxis->range().contains(300099));
        // Ten rows before the first one. Seeing it would mean the view had kept some of the old
        // range or been given too wide a margin.
        QVERIFY(!g->xAxis->range().contains(299990));
    }

    void panelExtrasSetTitleStatusAndReadCheckItems()
    {
        QCOMPARE(SetPanelTitle(panel, "Colvantrix - a.dat"), 0);
        QCOMPARE(window()->windowTitle(), QString("Colvantrix - a.dat"));
        QCOMPARE(SetCtrlString(panel, PANEL_STATUS, "3 rows x 2 columns"), 0);
        QCOMPARE(window()->findChild<QStatusBar *>()->currentMessage(), QString("3 rows x 2 columns"));
        QCOMPARE(SetCtrlString(panel, PANEL_GRAPH, "x"), UIR_ERR_BAD_CONTROL);
        int v = -1;
        QCOMPARE(GetMenuItemVal(panel, MENUBAR_FILE_FOLLOW, &v), 0);
        QCOMPARE(v, 0);
        item(MENUBAR_FILE_FOLLOW)->trigger();
        QCOMPARE(GetMenuItemVal(panel, MENUBAR_FILE_FOLLOW, &v), 0);
        QCOMPARE(v, 1);
        // Open is a plain item with no mark, so there is no value to read. Follow, above, went
        // from 0 to 1 with a single trigger.
        QCOMPARE(GetMenuItemVal(panel, MENUBAR_FILE_OPEN, &v), UIR_ERR_BAD_CONTROL);
        QCOMPARE(item(MENUBAR_FILE_OPEN)->shortcut(), QKeySequence("Ctrl+O"));
        QCOMPARE(item(MENUBAR_FILE_EXIT)->shortcut(), QKeySequence("Ctrl+Q"));
        QCOMPARE(item(MENUBAR_FILE_RELOAD)->shortcut(), QKeySequence("F5"));
        QCOMPARE(item(MENUBAR_EDIT_COPY)->shortcut(), QKeySequence("Ctrl+C"));
        QCOMPARE(CopyGraphToClipboard(panel, PANEL_GRAPH), 0);
        QVERIFY(!QGuiApplication::clipboard()->image().isNull());
    }

    // An item the program adds is one of the window's like those of the
    // form: it checks, calls its handler with its data, answers its key
    // wherever the focus is, and is listed under Help.
    void anAddedCheckItemIsLikeTheFormsItems()
    {
        uir::Panel *p = uir::panel(panel);
        QMenu *read = p->menus.value(MENUBAR_READ);
        QVERIFY(read);
        const int before = int(read->actions().size());
        // Items, menus and the menu bar draw their ids from the same numbers, so a new id has to
        // differ from all of them.
        const QList<int> taken = p->menuItems.keys() + p->menus.keys() + QList<int>{p->menuBarId};
        int data = 0;
        const int id = AddMenuCheckItem(panel, MENUBAR_READ, "&Tenth && last", "Ctrl+Shift+Y", 1,
                                        "mnuAdded", &data);
        QVERIFY(id > 0);
        QVERIFY(!taken.contains(id));
        QAction *item = p->menuItems.value(id);
        QVERIFY(item);
        const QList<QAction *> actions = read->actions();
        // Two more actions, as the 1 passed after the key asks for a separator in front of the
        // item. It is 0 for the second item below, which is added without one.
        QCOMPARE(int(actions.size()), before + 2);
        QVERIFY(actions[before]->isSeparator());
        QCOMPARE(actions.last(), item);
        // In a menu text "&T" underlines the T and "&&" stands for a single ampersand, which is
        // why the help further down lists "Tenth & last".
        QCOMPARE(item->text(), QString("&Tenth && last"));
        QVERIFY(item->isCheckable() && !item->isChecked());

        char key[64];
        QCOMPARE(GetMenuItemShortcut(panel, id, key, int(sizeof key)), 0);
        QCOMPARE(QString::fromUtf8(key), QKeySequence("Ctrl+Shift+Y").toString(QKeySequence::NativeText));
        QCOMPARE(SetMenuItemVal(panel, id, 1), 0);
        // Setting the mark from the program does not call the handler; otherwise a program that
        // sets marks would be answered as if the user had clicked.
        QVERIFY(addedCalls.empty());
        int value = -1;
        QCOMPARE(GetMenuItemVal(panel, id, &value), 0);
        QCOMPARE(value, 1);

        // The key, with the focus on the box: the mark turns over first.
        addedCalls.clear();
        window()->activateWindow();
        // Shortcuts work only in the active window, so the key is not sent until the window is
        // one.
        QVERIFY(QTest::qWaitForWindowActive(window()));
        QWidget *box = p->controls.value(PANEL_CHK_XDATA);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Y, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(addedCalls.size(), size_t(1));
        QCOMPARE(addedCalls[0].menuBar, MENUBAR);
        QCOMPARE(addedCalls[0].item, id);
        QCOMPARE(addedCalls[0].panel, panel);
        QCOMPARE(addedCalls[0].data, static_cast<void *>(&data));
        // The mark was set to 1 above and the key turned it to 0. Had the handler run first, it
        // would have read 1.
        QVERIFY(!addedCalls[0].checked);

        bool listed = false;
        for (const uir::HelpSection &s : uir::keysAndMouse(window()))
            for (const uir::HelpLine &l : s.lines)
                listed |= l.keys == key && l.what == "Read > Tenth & last";
        QVERIFY(listed);

        // Another gets an id of its own; with no key, it answers to none.
        const int second = AddMenuCheckItem(panel, MENUBAR_READ, "Eleventh", "", 0, "mnuAdded", nullptr);
        QVERIFY(second > 0 && second != id && !taken.contains(second));
        QCOMPARE(read->actions().last(), p->menuItems.value(second));
        QVERIFY(p->menuItems.value(second)->shortcut().isEmpty());
    }

    void addedCheckItemsAreRefusedWhenWrong_data()
    {
        QTest::addColumn<int>("menu");
        // A row cannot tell a null pointer from an empty string in a QByteArray column plainly, so
        // the text "<null>" stands for the pointer.
        QTest::addColumn<QByteArray>("label"); // "<null>" for a null pointer
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("handler");
        QTest::addColumn<int>("expected");
        QTest::newRow("no such menu") << 999 << QByteArray("x") << QByteArray("") << QByteArray("mnuAdded")
                                      << UIR_ERR_BAD_CONTROL;
        QTest::newRow("a menu item's id") << MENUBAR_FILE_OPEN << QByteArray("x") << QByteArray("")
                                          << QByteArray("mnuAdded") << UIR_ERR_BAD_CONTROL;
        QTest::newRow("no label") << MENUBAR_READ << QByteArray("<null>") << QByteArray("")
                                  << QByteArray("mnuAdded") << UIR_ERR_BAD_ARGUMENT;
        QTest::newRow("empty label") << MENUBAR_READ << QByteArray("") << QByteArray("")
                                     << QByteArray("mnuAdded") << UIR_ERR_BAD_ARGUMENT;
        QTest::newRow("no handler") << MENUBAR_READ << QByteArray("x") << QByteArray("")
                                    << QByteArray("<null>") << UIR_ERR_BAD_ARGUMENT;
        QTest::newRow("unknown handler") << MENUBAR_READ << QByteArray("x") << QByteArray("")
                                         << QByteArray("mnuAddd") << UIR_ERR_UNKNOWN_HANDLER;
        QTest::newRow("handler of another form") << MENUBAR_READ << QByteArray("x") << QByteArray("")
                                                 << QByteArray("Panel_Proc") << UIR_ERR_UNKNOWN_HANDLER;
        QTest::newRow("a key that is none") << MENUBAR_READ << QByteArray("x") << QByteArray("Ctrl+Nothing")
                                            << QByteArray("mnuAdded") << UIR_ERR_BAD_ARGUMENT;
        // Qt reads this as a sequence of two keys pressed one after the other. An item may have a
        // single key.
        QTest::newRow("two keys") << MENUBAR_READ << QByteArray("x") << QByteArray("Ctrl+J, Ctrl+K")
                                  << QByteArray("mnuAdded") << UIR_ERR_BAD_ARGUMENT;
        // Two items with one key would make it ambiguous, and Qt then triggers neither, so a key
        // already in use is refused.
        QTest::newRow("File > Open's key") << MENUBAR_READ << QByteArray("x") << QByteArray("Ctrl+O")
                                           << QByteArray("mnuAdded") << UIR_ERR_BAD_ARGUMENT;
    }

    void addedCheckItemsAreRefusedWhenWrong()
    {
        QFETCH(int, menu);
        QFETCH(QByteArray, label);
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, handler);
        QFETCH(int, expected);
        // Returns a pointer into the array it is given, not a copy. The fetched arrays live to the
        // end of the test, so the pointers hold for the call.
        auto given = [](const QByteArray &s) { return s == "<null>" ? nullptr : s.constData(); };
        uir::Panel *p = uir::panel(panel);
        // Counts the ids the panel knows and all actions in the window. A separator is asked for
        // too, so one added before the refusal would show in the second count.
        const int items = int(p->menuItems.size()), actions = int(window()->findChildren<QAction *>().size());
        QCOMPARE(AddMenuCheckItem(panel, menu, given(label), given(key), 1, given(handler), nullptr), expected);
        QCOMPARE(int(p->menuItems.size()), items);
        QCOMPARE(int(window()->findChildren<QAction *>().size()), actions);
        // Read before the next call, which fails for another reason and may leave a text of its
        // own.
        const QString why = QString::fromUtf8(GetUIRuntimeErrorText());
        QVERIFY2(!why.isEmpty() && !why.contains('\n'), qPrintable(why));
        QCOMPARE(AddMenuCheckItem(panel + 100, MENUBAR_READ, "x", "", 0, "mnuAdded", nullptr),
                 UIR_ERR_BAD_PANEL);
    }

    void messageBoxShowsTitleAndText()
    {
        // Starts at a value MessagePopup() is not expected to return, so the 0 below proves the
        // call came back. The popup blocks until its box is closed, which is why the call is
        // handed to messageBoxOf() as a function.
        int result = -1;
        const auto words = messageBoxOf(
            [&] { result = MessagePopup("Memory Allocation Error", "Memory not allocated!\nProgram will exit"); });
        QCOMPARE(result, 0);
        QCOMPARE(words.first, QString("Memory Allocation Error"));
        QCOMPARE(words.second, QString("Memory not allocated!\nProgram will exit"));
    }
};

// Makes the QApplication the tests run in and then goes through the slots. The .moc file is
// included below because the class with Q_OBJECT is in a source file, not in a header.
QTEST_MAIN(UiRuntimeTest)
#include "uiruntime_qt_test.moc"
