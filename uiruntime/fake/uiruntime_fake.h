// uiruntime_fake.h - a recording stand-in for the run-time, for tests of the
// program's own logic.  Link uiruntime_fake instead of uiruntime_qt.
//
// Every call of uiruntime.h is appended to fake::calls() with its arguments;
// results come from fake::answers, which a test sets before the call.
//
// Where the program relies on a promise of uiruntime.h, the fake keeps it as
// the real run-time does, so that a test of the program's logic fails when
// the program breaks its side:
//   - RunUserInterface delivers the user's events (Answers::onRun) and then
//     returns only if a handler asked to quit; events that run out with no
//     quit request are a misuse (the real loop would never return);
//   - a control holds its own value: SetCtrlVal then GetCtrlVal gives it
//     back, and setByUser() stands for the user's click;
//   - plots exist from PlotY/PlotXY until they are deleted: DeleteGraphPlot,
//     SetPlotName, SetPlotOffsets and SetPlotTimeAxis refuse a handle that
//     does not exist, with UIR_ERR_BAD_PLOT, and that is a misuse too;
//   - SetPlotTimeAxis refuses what the real one refuses, with its errors:
//     an unknown axis or kind, digits outside -2..9, x of a PlotY plot;
//   - ColumnsPopup answers OK only with what its dialog allows: one
//     checked item at least, no more than it was told (more, or none, is a
//     misuse of the answers), and writes checked[] only then;
//   - AddMenuCheckItem binds its item to a menu handler of uirHandlers and
//     refuses a key another item it added has; a name uirHandlers lacks
//     (UIR_ERR_UNKNOWN_HANDLER) and a key taken (UIR_ERR_BAD_ARGUMENT) are
//     misuses.  Its items answer GetMenuItemShortcut with their keys, and
//     chooseMenuItem() calls their handlers as a click would.
// A misuse is reported through the reporter set with setMisuseReporter.
//
// PictureFormatCount and PictureFormatExtension are not recorded: they read
// a fixed list, which the program may ask for whenever it names the formats.
#ifndef COLVANTRIX_UIRUNTIME_FAKE_H
#define COLVANTRIX_UIRUNTIME_FAKE_H

#include <functional>
#include <string>
#include <vector>

namespace fake {

// One call: its name and its arguments by kind, each in call order.
struct Call {
    std::string name;
    std::vector<long long> ints;      // int arguments
    std::vector<const void *> ptrs;   // data pointers (arrays, value pointers)
    std::vector<std::string> strings; // string arguments ("" for null)
    std::vector<double> doubles;      // double arguments
    std::vector<int> rowLines;        // SetGraphRowLines: the lines, copied
    std::vector<int> rowBreaks;       // SetGraphRowBreaks: the breaks, copied
    std::vector<std::string> rowLabels; // SetGraphRowLabels: each row's words, copied
    std::vector<std::string> items;   // ColumnsPopup: the items it was shown
    std::vector<int> checked;         // ColumnsPopup: checked[] as it was given
};

struct Answers {
    int initResult = 1;                  // InitUIRuntime's and InitUIRuntimeForPictures'
    // When not empty, InitUIRuntime gives argv[1] back as this, as the real
    // one does on Windows (the name in UTF-8); the text lives in the answers.
    std::string fileGivenBack;
    int loadPanelResult = 7;             // the panel handle LoadPanel gives
    std::string errorText;               // what GetUIRuntimeErrorText gives
    int fileSelectResult = 0;            // FileSelectPopup's result
    std::string fileSelectPath;          // and the path it writes
    // ColumnsPopup's result: 1 for OK, 0 for cancel, or a negative error.
    int columnsPopupResult = 0;
    // With OK, which items the user left checked (non-zero), item i's at
    // [i]; items past its end are left clear.  It must check at least one
    // and no more than the call allowed, as the dialog does.
    std::vector<int> columnsPopupChecked;
    // NumberPopup's result (1 for OK, 0 for cancel, or a negative error)
    // and, with OK, the number typed; it must lie within the bounds given,
    // as the dialog keeps it.
    int numberPopupResult = 0;
    int numberPopupNumber = 1;
    // WaitWhileBusy: the polls after which the user presses Escape; -1 for
    // never.
    int busyStopAfterPolls = -1;
    // What the user's world does while WaitWhileBusy waits (a followed
    // file changing, say): called once, at its first poll.
    std::function<void()> onBusy;
    int nextPlotHandle = 100;            // PlotY/PlotXY count up from here
    int plotResult = 0;                  // when negative, PlotY/PlotXY fail with it
    int menuItemValue = 0;               // what GetMenuItemVal reads of an item
                                         // nothing has set (see setMenuItemByUser)
    std::string droppedPath;             // what GetDroppedFile gives ("" for none)
    int graphSavePopupResult = 0;        // GraphSavePopup's result
    std::string graphSavePath;           // and the path it writes
    int saveGraphResult = 0;             // SaveGraphToFile's and SaveGraphPicture's result
    int printGraphResult = 0;            // PrintGraph's result
    int pictureGraphResult = 9;          // the panel handle NewPictureGraph gives
    int markersResult = 0;               // SetGraphAttribute's result for UIR_GRAPH_MARKERS
    // The picture formats' extensions, as PictureFormatExtension gives
    // them: the real run-time's by default.
    std::vector<std::string> pictureExtensions = {"png", "svg", "pdf"};
    int nextMenuItemId = 100;            // AddMenuCheckItem's ids count up from here
    int menuItemResult = 0;              // when negative, AddMenuCheckItem fails with it
    int menuBarId = 1;                   // the menu bar the handlers of its items are told of
    // The user's events while RunUserInterface runs, in order.  The last of
    // them must be one whose handler asks to quit.
    std::function<void()> onRun;
};

// Forgets all calls, control values, added menu items and plots, any
// pending quit request, and restores the default answers.  The misuse
// reporter stays.
void reset();

// Forgets the calls recorded so far, and nothing else.
void forgetCalls();

Answers &answers();
const std::vector<Call> &calls();

// The calls whose name is one of `names`, in order.
std::vector<Call> callsNamed(const std::vector<std::string> &names);

// The names of all calls, in order.
std::vector<std::string> callNames();

// The user sets control `control` of panel `panel` to `value` (0 clear,
// anything else checked), as a click would.  No event is delivered: the test
// calls the handler, as the run-time would after a click.
void setByUser(int panel, int control, int value);

// What the control holds now: 0 before anything set it.
int ctrlValue(int panel, int control);

// The user checks (non-zero) or clears (0) menu item `item`, as a click on
// a check item does before its handler runs.  From then on GetMenuItemVal
// reads the item's own value, as after SetMenuItemVal, instead of
// Answers::menuItemValue.  No event is delivered.
void setMenuItemByUser(int panel, int item, int value);

// The check mark of menu item `item`: -1 when nothing has set it.
int menuItemValue(int panel, int item);

// A check item AddMenuCheckItem added, as it was asked for.
struct MenuItem {
    int menu;
    std::string label, key;
    int separatorBefore;
    std::string handlerName;
    void *callbackData;
};

// The ids of the items AddMenuCheckItem added to menu `menu` of panel
// `panel`, in the order they were added (ids count up).
std::vector<int> addedMenuItems(int panel, int menu);

// Added item `item` of panel `panel`, or nullptr when AddMenuCheckItem
// added none of that id.
const MenuItem *addedMenuItem(int panel, int item);

// The user chooses added item `item` of panel `panel`, as a click does: its
// check mark turns over, then its handler runs with Answers::menuBarId, the
// item, its callback data and the panel.  An item that was not added is a
// misuse.
void chooseMenuItem(int panel, int item);

// The handles of the plots now on graph `control` of panel `panel`, in
// increasing order.
std::vector<int> livePlots(int panel, int control);

// Receives each misuse, described in one line.  A plain function pointer,
// so that a reporter set during static initialisation is never lost.  With
// none set, the description goes to stderr and the process aborts: no caller
// of the fake can miss a misuse.
using MisuseReporter = void (*)(const std::string &what);
void setMisuseReporter(MisuseReporter report);

} // namespace fake

#endif
