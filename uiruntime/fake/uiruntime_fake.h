// uiruntime_fake.h - a recording stand-in for the run-time, for tests of the
// program's own logic.  Link uiruntime_fake instead of uiruntime_qt.
//
// Every call of uiruntime.h is appended to fake::calls() with its arguments;
// results come from fake::answers, which a test sets before the call.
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
};

struct Answers {
    int initResult = 1;
    int loadPanelResult = 7;             // the panel handle LoadPanel gives
    int ctrlValue = 0;                   // what GetCtrlVal reads
    int fileSelectResult = 0;            // FileSelectPopup's result
    std::string fileSelectPath;          // and the path it writes
    int nextPlotHandle = 100;            // PlotY/PlotXY count up from here
    int plotResult = 0;                  // when negative, PlotY/PlotXY fail with it
    int menuItemValue = 0;               // what GetMenuItemVal reads
    std::string droppedPath;             // what GetDroppedFile gives ("" for none)
    int graphSavePopupResult = 0;        // GraphSavePopup's result
    std::string graphSavePath;           // and the path it writes
    int saveGraphResult = 0;             // SaveGraphToFile's result
    // Runs inside RunUserInterface, standing in for the user's events.
    std::function<void()> onRun;
};

// Forgets all calls and restores the default answers.
void reset();

Answers &answers();
const std::vector<Call> &calls();

// The calls whose name is one of `names`, in order.
std::vector<Call> callsNamed(const std::vector<std::string> &names);

// The names of all calls, in order.
std::vector<std::string> callNames();

} // namespace fake

#endif
