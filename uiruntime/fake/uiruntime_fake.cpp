// uiruntime_fake.cpp - records every run-time call, answers from what the
// test set and reports a misuse where the real run-time would fail, so that
// the program's logic is tested without Qt or a screen.
#include "uiruntime_fake.h"

#include "uiruntime.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>
#include <utility>

namespace fake {

namespace {

// Calls in the order they were made. record() appends here, reset() and forgetCalls() empty it,
// and the calls that get refused stay in the list too, since recording comes before the checks.
std::vector<Call> recorded;
// The answers the calls give. Tests change them in place through answers(), and the counters for
// the next plot handle and menu item id live here too, so reset() restarts those as well.
Answers current;

using ControlKey = std::pair<int, int>; // panel, control
// A control that was never set has no entry and reads as 0 in ctrlValue().
std::map<ControlKey, int> controlValues;
// An item with no entry reads as -1 in menuItemValue(), which is how GetMenuItemVal tells an item
// with no value of its own from one that is unchecked.
std::map<ControlKey, int> menuValues; // panel, menu item
// The plots on each graph, by handle: whether each is against the row
// number (PlotY) rather than against x.
std::map<ControlKey, std::map<int, bool>> plots;
// Filled by AddMenuCheckItem alone. Pointers into it stay good while further items are added,
// because a std::map does not move its entries.
std::map<ControlKey, MenuItem> addedItems; // panel, menu item

bool looping = false;     // inside RunUserInterface
bool quitAsked = false;   // a handler asked the running loop to quit
bool quitPending = false; // asked while no loop ran: the next one ends at once
// The code of the latest QuitUserInterface, whether the quit was asked inside a loop or before
// one.
int quitCode = 0;

// When null, misuse() prints and aborts. reset() leaves it as it is, so a reporter stays in force
// until setMisuseReporter() is called again.
MisuseReporter reporter = nullptr;

// With a reporter set this returns to its caller, so the code after each call to it must still
// leave with a sensible result and not go on as if the check had passed.
void misuse(const std::string &what)
{
    if (reporter) {
        reporter(what);
        return;
    }
    std::fprintf(stderr, "uiruntime fake: %s\n", what.c_str());
    std::abort();
}

// A std::string must not be built from a null pointer. The price is that null and "" look the same
// in a recorded call, so a caller that must tell them apart needs another mark.
std::string str(const char *s) { return s ? s : ""; }

// The menu handler uirHandlers has under `name`, or nullptr.
UirMenuHandler menuHandlerNamed(const char *name)
{
    // The table ends at the entry whose name is null. The first entry with the name decides, and
    // an entry without a menu handler gives nullptr just as an unknown name does.
    for (const UirHandler *h = uirHandlers; h->name; ++h)
        if (std::strcmp(h->name, name) == 0)
            return h->menu;
    return nullptr;
}

// The reference points into the vector, and the next recorded call may move its elements. Fill the
// call in before running anything that can record again, such as a handler or a poll.
Call &record(const char *name)
{
    recorded.push_back(Call());
    recorded.back().name = name;
    return recorded.back();
}

} // namespace

// To be called between cases that must not see each other's state. Plots, menu items and control
// values go along with the calls and answers; the misuse reporter stays.
void reset()
{
    recorded.clear();
    current = Answers();
    controlValues.clear();
    menuValues.clear();
    plots.clear();
    addedItems.clear();
    looping = quitAsked = quitPending = false;
    quitCode = 0;
}

// Drops the calls but keeps answers, check marks, control values and plots, for a test that goes
// on from the state it has built up.
void forgetCalls() { recorded.clear(); }

// The ids come out in ascending order, because the map is sorted by panel and then by item.
std::vector<int> addedMenuItems(int panel, int menu)
{
    std::vector<int> out;
    for (const auto &entry : addedItems)
        if (entry.first.first == panel && entry.second.menu == menu)
            out.push_back(entry.first.second);
    return out;
}

// The pointer is good until reset() empties the map.
const MenuItem *addedMenuItem(int panel, int item)
{
    auto it = addedItems.find({panel, item});
    return it == addedItems.end() ? nullptr : &it->second;
}

void chooseMenuItem(int panel, int item)
{
    const MenuItem *added = addedMenuItem(panel, item);
    if (!added) {
        misuse("chooseMenuItem: panel " + std::to_string(panel) + " has no added item " +
               std::to_string(item));
        return;
    }
    // The mark is flipped before the handler runs, so a handler that reads its item with
    // GetMenuItemVal sees the new state. A newly added item holds 0, so the first choice makes it
    // 1.
    menuValues[{panel, item}] = !menuValues[{panel, item}];
    // The lookup finds a handler here because AddMenuCheckItem takes no item whose handler name is
    // missing from uirHandlers.
    menuHandlerNamed(added->handlerName.c_str())(current.menuBarId, item, added->callbackData,
                                                 panel);
}

void setByUser(int panel, int control, int value)
{
    // Any value but 0 is kept as 1. SetCtrlVal passes through here, so after SetCtrlVal with 5 the
    // recorded call holds 5 while GetCtrlVal gives 1.
    controlValues[{panel, control}] = value != 0;
}

int ctrlValue(int panel, int control)
{
    auto it = controlValues.find({panel, control});
    return it == controlValues.end() ? 0 : it->second;
}

void setMenuItemByUser(int panel, int item, int value)
{
    // Sets the mark without recording a call, so a test can act as the menu itself does and then
    // look only at what the program did.
    menuValues[{panel, item}] = value != 0;
}

int menuItemValue(int panel, int item)
{
    auto it = menuValues.find({panel, item});
    return it == menuValues.end() ? -1 : it->second;
}

std::vector<int> livePlots(int panel, int control)
{
    // find() is used rather than [], so that asking about a graph does not add an entry for it.
    // The handles come out ascending, which is the order of plotting while the handle counter only
    // goes up.
    auto it = plots.find({panel, control});
    if (it == plots.end())
        return {};
    std::vector<int> handles;
    for (const auto &entry : it->second)
        handles.push_back(entry.first);
    return handles;
}

void setMisuseReporter(MisuseReporter report) { reporter = report; }

Answers &answers() { return current; }
const std::vector<Call> &calls() { return recorded; }

// The result keeps the order of the calls, not the order of `names`, so a test can check which of
// several calls came first. It holds copies, which outlive a later reset().
std::vector<Call> callsNamed(const std::vector<std::string> &names)
{
    std::vector<Call> out;
    for (const Call &c : recorded)
        if (std::find(names.begin(), names.end(), c.name) != names.end())
            out.push_back(c);
    return out;
}

std::vector<std::string> callNames()
{
    std::vector<std::string> out;
    for (const Call &c : recorded)
        out.push_back(c.name);
    return out;
}

} // namespace fake

using fake::menuHandlerNamed;
using fake::misuse;
using fake::record;
using fake::str;

int InitUIRuntime(void *module, char **argv, int reserved)
{
    fake::Call &c = record("InitUIRuntime");
    c.ptrs = {module, argv};
    c.ints = {reserved};
    std::string &givenBack = fake::current.fileGivenBack;
    // argv[0] is looked at before argv[1] because an argument list ends at its first null entry;
    // with an empty list there is no argv[1] to read. An argument is replaced, not added, so
    // nothing happens when the program was given none.
    if (!givenBack.empty() && argv && argv[0] && argv[1])
        argv[1] = &givenBack[0];
    // argv[1] now points into the answers' own string, so it is good only until that string is
    // changed or reset() is called.
    return fake::current.initResult;
}

int LoadPanel(int parent, const char *file, int panelId)
{
    fake::Call &c = record("LoadPanel");
    c.ints = {parent, panelId};
    c.strings = {str(file)};
    return fake::current.loadPanelResult;
}

int DisplayPanel(int panel)
{
    record("DisplayPanel").ints = {panel};
    return 0;
}

int DiscardPanel(int panel)
{
    record("DiscardPanel").ints = {panel};
    return 0;
}

// Stands for the whole event loop: onRun plays the user's events in one go, calling handlers
// directly, and the loop counts as ended when onRun returns.
int RunUserInterface(void)
{
    record("RunUserInterface");
    // A quit asked before the loop ends it at once, without onRun. The flag is cleared so that it
    // uses up one run only, and a later run plays its events.
    if (fake::quitPending) {
        fake::quitPending = false;
        return fake::quitCode;
    }
    fake::looping = true;
    // Forgets the quit of an earlier loop; otherwise a second loop in which no handler quits would
    // pass unnoticed.
    fake::quitAsked = false;
    if (fake::current.onRun)
        fake::current.onRun();
    fake::looping = false;
    // Checked after onRun has finished, since QuitUserInterface only sets a flag and does not cut
    // the remaining events short.
    if (!fake::quitAsked)
        misuse("RunUserInterface: the user's events ran out and no handler asked to quit, "
               "so the real event loop would never have returned");
    return fake::quitCode;
}

int QuitUserInterface(int code)
{
    record("QuitUserInterface").ints = {code};
    // A later quit replaces the code of an earlier one, and RunUserInterface returns the last.
    fake::quitCode = code;
    if (fake::looping)
        fake::quitAsked = true;
    else
        fake::quitPending = true;
    return 0;
}

int GetCtrlVal(int panel, int control, int *value)
{
    fake::Call &c = record("GetCtrlVal");
    c.ints = {panel, control};
    c.ptrs = {value};
    if (!value)
        return UIR_ERR_BAD_ARGUMENT;
    *value = fake::ctrlValue(panel, control);
    return 0;
}

int SetCtrlVal(int panel, int control, int value)
{
    record("SetCtrlVal").ints = {panel, control, value};
    fake::setByUser(panel, control, value);
    return 0;
}

const char *GetUIRuntimeErrorText(void)
{
    record("GetUIRuntimeErrorText");
    // Points into the answers, so the text lasts until the test changes errorText or calls
    // reset().
    return fake::current.errorText.c_str();
}

// Result 1 in the answers means a file was chosen; other results are handed back as they are, with
// an empty path. The caller's buffer must have room for UIR_MAX_PATHNAME_LEN characters.
int FileSelectPopup(const char *defaultDirectory, const char *defaultFileSpec,
                    const char *fileTypeList, const char *title, int buttonLabel,
                    int restrictDirectory, int restrictExtension, int allowCancel,
                    int allowMakeDirectory, char *pathName)
{
    fake::Call &c = record("FileSelectPopup");
    c.strings = {str(defaultDirectory), str(defaultFileSpec), str(fileTypeList), str(title)};
    c.ints = {buttonLabel, restrictDirectory, restrictExtension, allowCancel, allowMakeDirectory};
    c.ptrs = {pathName};
    if (!pathName)
        return UIR_ERR_BAD_ARGUMENT;
    const std::string &path = fake::current.fileSelectPath;
    // The 1 added is for the closing nul: a path of UIR_MAX_PATHNAME_LEN - 1 characters still
    // fits, one character more does not.
    if (fake::current.fileSelectResult == 1 && path.size() + 1 <= UIR_MAX_PATHNAME_LEN) {
        std::memcpy(pathName, path.c_str(), path.size() + 1);
        return 1;
    }
    pathName[0] = '\0';
    // A result of 1 gets this far only when the path was too long. It is turned into 0 so that the
    // caller never takes the empty path for a chosen file.
    return fake::current.fileSelectResult == 1 ? 0 : fake::current.fileSelectResult;
}

// `checked` goes both ways: it brings the marks the dialog starts with and, on OK alone, takes
// back the ones chosen. On any other outcome the caller's marks are untouched.
int ColumnsPopup(int panel, const char *title, const char *const *items, int count, int maxChecked,
                 int *checked)
{
    fake::Call &c = record("ColumnsPopup");
    c.ints = {panel, count, maxChecked};
    c.strings = {str(title)};
    c.ptrs = {items, checked};
    // The order matters: the items are walked only once the pointer is known not to be null and
    // the count to be at least 1.
    if (!title || !items || !checked || count < 1 || maxChecked < 1 ||
        std::any_of(items, items + count, [](const char *item) { return !item; }))
        return UIR_ERR_BAD_ARGUMENT;
    c.items.assign(items, items + count);
    // Copied now because OK overwrites the same array below; the recorded call keeps the marks the
    // dialog was opened with.
    c.checked.assign(checked, checked + count);
    const int result = fake::current.columnsPopupResult;
    if (result != 1)
        return result;
    const std::vector<int> &chosen = fake::current.columnsPopupChecked;
    int n = 0;
    // An answer shorter than the list leaves the rest unchecked, and one that is longer is cut at
    // `count`. With {1, 0, 1} for five items n is 2, which is a misuse when maxChecked is 1.
    for (int i = 0; i < count; i++)
        n += size_t(i) < chosen.size() && chosen[size_t(i)] != 0;
    if (n < 1 || n > maxChecked) {
        misuse("ColumnsPopup: OK with " + std::to_string(n) + " of " + std::to_string(count) +
               " items checked, where the dialog allows 1 to " + std::to_string(maxChecked));
        return 0;
    }
    for (int i = 0; i < count; i++)
        checked[i] = size_t(i) < chosen.size() && chosen[size_t(i)] != 0;
    return 1;
}

// `number` is written only on OK, so a caller's variable keeps its old value after a cancel or a
// refusal.
int NumberPopup(int panel, const char *title, const char *label, int value, int minimum,
                int maximum, int *number)
{
    fake::Call &c = record("NumberPopup");
    c.ints = {panel, value, minimum, maximum};
    c.strings = {str(title), str(label)};
    if (!title || !label || !number || minimum < 1 || maximum < minimum)
        return UIR_ERR_BAD_ARGUMENT;
    const int result = fake::current.numberPopupResult;
    if (result != 1)
        return result;
    const int n = fake::current.numberPopupNumber;
    // A number the dialog would not let the user enter is a mistake in the test's answers. It is
    // reported, and then counts as a cancel if the reporter returns.
    if (n < minimum || n > maximum) {
        misuse("NumberPopup: OK with " + std::to_string(n) + ", where the dialog allows " +
               std::to_string(minimum) + " to " + std::to_string(maximum));
        return 0;
    }
    *number = n;
    return 1;
}

// The poll runs on the calling thread until it returns nonzero. `intervalMs` is only recorded; the
// pause between polls is 1 ms whatever it says.
int WaitWhileBusy(int panel, int intervalMs, UIR_BUSY_POLL poll, void *context)
{
    fake::Call &c = record("WaitWhileBusy");
    c.ints = {panel, intervalMs};
    if (!poll)
        return UIR_ERR_BAD_ARGUMENT;
    if (fake::current.onBusy) {
        // Taken out first: what it does may wait again.
        const std::function<void()> during = std::move(fake::current.onBusy);
        // A std::function that was moved from is not sure to be empty, so it is cleared by hand.
        // Otherwise a wait started inside `during` might run the hook again.
        fake::current.onBusy = nullptr;
        during();
    }
    // The user's Escape comes after the polls the answers say; the work is
    // given the time it takes in between, as it would be.
    for (int polls = 0;; polls++) {
        // A negative count means Escape is never pressed. With 2, the polls numbered 0 and 1 get
        // stop 0, and the one numbered 2 and those after it get 1; with 0 the first poll is
        // already told to stop.
        const int stop = fake::current.busyStopAfterPolls >= 0 &&
                         polls >= fake::current.busyStopAfterPolls;
        // Stop is a request: the wait goes on until the poll itself says that the work is over.
        if (poll(context, stop))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return 0;
}

int MessagePopup(const char *title, const char *message)
{
    record("MessagePopup").strings = {str(title), str(message)};
    return 0;
}

// Common to PlotY and PlotXY. `ints` must begin with panel and control, which are read back below
// to find the graph. The arrays are recorded by address and not copied, so a test can see which
// cells were plotted, but must read them while they still exist.
static int plot(const char *name, std::vector<long long> ints, std::vector<const void *> ptrs,
                bool againstRow)
{
    fake::Call &c = record(name);
    c.ints = std::move(ints);
    c.ptrs = std::move(ptrs);
    // A failed plot is recorded, but takes no handle and adds nothing to the graph.
    if (fake::current.plotResult < 0)
        return fake::current.plotResult;
    const int handle = fake::current.nextPlotHandle++;
    // Panel and control are read from the recorded call because `ints` has been moved from.
    fake::plots[{int(c.ints[0]), int(c.ints[1])}][handle] = againstRow;
    return handle;
}

// Whether `handle` is a plot now on the graph; when not, that is a misuse
// by `caller`.
static bool plotExists(const char *caller, int panel, int control, int handle)
{
    // A handle is known only on the graph it was plotted on; the same number on another control or
    // panel does not count.
    if (fake::plots[{panel, control}].count(handle))
        return true;
    misuse(std::string(caller) + ": there is no plot " + std::to_string(handle) + " on graph " +
           std::to_string(control) + " of panel " + std::to_string(panel));
    return false;
}

int PlotY(int panel, int control, const void *yArray, int numPoints, int yDataType,
          int plotStyle, int pointStyle, int lineStyle, int pointFrequency, int color)
{
    return plot("PlotY",
                {panel, control, numPoints, yDataType, plotStyle, pointStyle, lineStyle,
                 pointFrequency, color},
                {yArray}, true);
}

// As in PlotY, the number of points is ints[2] and the y array is the last pointer, so a test can
// read both calls the same way: ptrs.back() is y, and ptrs[0] is x here.
int PlotXY(int panel, int control, const void *xArray, const void *yArray, int numPoints,
           int xDataType, int yDataType, int plotStyle, int pointStyle, int lineStyle,
           int pointFrequency, int color)
{
    return plot("PlotXY",
                {panel, control, numPoints, xDataType, yDataType, plotStyle, pointStyle,
                 lineStyle, pointFrequency, color},
                {xArray, yArray}, false);
}

int DeleteGraphPlot(int panel, int control, int plotHandle, int refresh)
{
    record("DeleteGraphPlot").ints = {panel, control, plotHandle, refresh};
    // Clearing a graph that has no plots is allowed; only a single handle that is not there is a
    // misuse.
    if (plotHandle == UIR_ALL_PLOTS) {
        fake::plots[{panel, control}].clear();
        return 0;
    }
    if (!plotExists("DeleteGraphPlot", panel, control, plotHandle))
        return UIR_ERR_BAD_PLOT;
    // Once erased, the handle fails in later calls, so a program that holds on to an old handle is
    // caught rather than naming some other plot.
    fake::plots[{panel, control}].erase(plotHandle);
    return 0;
}

int SetGraphAxisLabel(int panel, int control, int axis, const char *label)
{
    fake::Call &c = record("SetGraphAxisLabel");
    c.ints = {panel, control, axis};
    c.strings = {str(label)};
    return 0;
}

int SetPlotName(int panel, int control, int plotHandle, const char *name)
{
    fake::Call &c = record("SetPlotName");
    c.ints = {panel, control, plotHandle};
    c.strings = {str(name)};
    return plotExists("SetPlotName", panel, control, plotHandle) ? 0 : UIR_ERR_BAD_PLOT;
}

int SetPanelTitle(int panel, const char *title)
{
    fake::Call &c = record("SetPanelTitle");
    c.ints = {panel};
    c.strings = {str(title)};
    return 0;
}

int SetCtrlString(int panel, int control, const char *text)
{
    fake::Call &c = record("SetCtrlString");
    c.ints = {panel, control};
    c.strings = {str(text)};
    return 0;
}

int GetMenuItemVal(int panel, int menuItem, int *value)
{
    record("GetMenuItemVal").ints = {panel, menuItem};
    if (!value)
        return UIR_ERR_BAD_ARGUMENT;
    // The item's own mark wins over the general answer. After SetMenuItemVal with 0, `own` is 0
    // and that is given, even when the answers' menuItemValue is 1; the general answer serves
    // items that were neither set nor added.
    const int own = fake::menuItemValue(panel, menuItem);
    *value = own >= 0 ? own : fake::current.menuItemValue;
    return 0;
}

int SetMenuItemVal(int panel, int menuItem, int value)
{
    record("SetMenuItemVal").ints = {panel, menuItem, value};
    fake::setMenuItemByUser(panel, menuItem, value);
    return 0;
}

int GetMenuItemShortcut(int panel, int menuItem, char *text, int size)
{
    record("GetMenuItemShortcut").ints = {panel, menuItem};
    // At least one character is needed for the closing nul. Longer text is cut to fit: with size
    // 4, "Key123" becomes "Key".
    if (!text || size < 1)
        return UIR_ERR_BAD_ARGUMENT;
    // An added item has the key it was given; any other a shortcut of its
    // own, so tests can see which one is named.
    if (const fake::MenuItem *added = fake::addedMenuItem(panel, menuItem))
        std::snprintf(text, size_t(size), "%s", added->key.c_str());
    else
        std::snprintf(text, size_t(size), "Key%d", menuItem);
    return 0;
}

// The item already added to `panel` that has `key`, or 0.
static int itemWithKey(int panel, const std::string &key)
{
    // Items without a key do not clash, so a panel may have many of them. The same key on another
    // panel is no clash either.
    for (const auto &entry : fake::addedItems)
        if (entry.first.first == panel && !key.empty() && entry.second.key == key)
            return entry.first.second;
    return 0;
}

// An empty label or a missing handler name just gets an error code, while an unknown handler or a
// key already taken is also reported as a misuse. In each of these cases no id is used up and no
// item is added.
int AddMenuCheckItem(int panel, int menu, const char *label, const char *key,
                     int separatorBefore, const char *handler, void *callbackData)
{
    fake::Call &c = record("AddMenuCheckItem");
    c.ints = {panel, menu, separatorBefore};
    c.strings = {str(label), str(key), str(handler)};
    c.ptrs = {callbackData};
    // Lets a test make the adding fail; the call has been recorded by then, but the menu stays as
    // it was.
    if (fake::current.menuItemResult < 0)
        return fake::current.menuItemResult;
    if (!label || !*label || !handler)
        return UIR_ERR_BAD_ARGUMENT;
    if (!menuHandlerNamed(handler)) {
        misuse(std::string("AddMenuCheckItem: uirHandlers has no menu handler ") + handler);
        return UIR_ERR_UNKNOWN_HANDLER;
    }
    if (const int other = itemWithKey(panel, str(key))) {
        misuse("AddMenuCheckItem: item " + std::to_string(other) + " answers to " + str(key) +
               " already");
        return UIR_ERR_BAD_ARGUMENT;
    }
    const int id = fake::current.nextMenuItemId++;
    // The handler is kept by name and looked up when the item is chosen. `callbackData` is kept as
    // a bare pointer, so what it points to must last as long as the item can be chosen.
    fake::addedItems[{panel, id}] = {menu, str(label), str(key), separatorBefore, handler,
                                     callbackData};
    // Gives the item a mark of its own from the start, so GetMenuItemVal reports it unchecked and
    // does not fall back on the general answer.
    fake::menuValues[{panel, id}] = 0;
    return id;
}

int SetPlotOffsets(int panel, int control, int plotHandle, double xOffset, double yOffset)
{
    fake::Call &c = record("SetPlotOffsets");
    c.ints = {panel, control, plotHandle};
    c.doubles = {xOffset, yOffset};
    return plotExists("SetPlotOffsets", panel, control, plotHandle) ? 0 : UIR_ERR_BAD_PLOT;
}

int SetPlotTimeAxis(int panel, int control, int plotHandle, int axis, int kind, int digits, int utc)
{
    record("SetPlotTimeAxis").ints = {panel, control, plotHandle, axis, kind, digits, utc};
    // Checked in the real run-time's order: the arguments, the plot, then
    // x of a plot against the row number.
    if ((axis != UIR_AXIS_X && axis != UIR_AXIS_Y) || kind < UIR_VALUES_NUMBERS ||
        kind > UIR_VALUES_TIMES_OF_DAY || digits < UIR_TIME_DAYS || digits > 9)
        return UIR_ERR_BAD_ARGUMENT;
    // Has to come before the lookup below: [] with an unknown handle would add it to the map, and
    // it would then pass for a live plot.
    if (!plotExists("SetPlotTimeAxis", panel, control, plotHandle))
        return UIR_ERR_BAD_PLOT;
    const bool againstRow = fake::plots[{panel, control}][plotHandle];
    // A plot made by PlotY has no x values of its own, so a time axis for x is refused there,
    // while y is accepted. A plot made by PlotXY takes both.
    return axis == UIR_AXIS_X && againstRow ? UIR_ERR_BAD_ARGUMENT : 0;
}

int SetGraphRowLines(int panel, int control, const int *lines, int numRows)
{
    // The line numbers are copied, so the test can look at them after the caller has changed its
    // table. Null lines leave rowLines empty, and a negative count is taken as 0 for the copy
    // before the error is returned.
    fake::Call &c = record("SetGraphRowLines");
    c.ints = {panel, control, numRows};
    c.ptrs = {lines};
    if (lines)
        c.rowLines.assign(lines, lines + (numRows > 0 ? numRows : 0));
    return numRows < 0 ? UIR_ERR_BAD_ARGUMENT : 0;
}

int SetGraphRowBreaks(int panel, int control, const int *breaks, int count)
{
    fake::Call &c = record("SetGraphRowBreaks");
    c.ints = {panel, control, count};
    c.ptrs = {breaks};
    // Null with a count of 0 is accepted and means no breaks.
    if (count < 0 || (!breaks && count > 0))
        return UIR_ERR_BAD_ARGUMENT;
    // Copied before the order is checked, so a refused table can still be looked at.
    if (breaks)
        c.rowBreaks.assign(breaks, breaks + count);
    // In ascending order the first break is the smallest, so testing it alone covers the rest. {5}
    // and {3, 3} pass; {0, 3} fails for its first value and {4, 2} for its order.
    if (!c.rowBreaks.empty() && (c.rowBreaks[0] < 1 || !std::is_sorted(c.rowBreaks.begin(), c.rowBreaks.end())))
        return UIR_ERR_BAD_ARGUMENT;
    return 0;
}

// The labels are one block of cells, `stride` bytes each, with row i starting at i * stride: with
// a stride of 16, row 3 starts at byte 48. Null labels with a count of 0 or more succeed and
// record no words.
int SetGraphRowLabels(int panel, int control, const char *labels, int stride, int numRows)
{
    fake::Call &c = record("SetGraphRowLabels");
    c.ints = {panel, control, stride, numRows};
    c.ptrs = {labels};
    if (numRows < 0 || (labels && stride < 1))
        return UIR_ERR_BAD_ARGUMENT;
    for (int i = 0; labels && i < numRows; i++) {
        // Multiplied as size_t because the offset into a long table can be more than an int holds.
        const char *text = labels + size_t(i) * size_t(stride);
        // The search stops at the end of the cell, since a label that fills its cell has no nul;
        // all `stride` bytes are then taken as its text.
        const void *nul = std::memchr(text, '\0', size_t(stride));
        c.rowLabels.emplace_back(text, nul ? size_t(static_cast<const char *>(nul) - text) : size_t(stride));
    }
    return 0;
}

int SetGraphEmptyText(int panel, int control, const char *text)
{
    // A null text (the UI description's words back) is told from "" by
    // the third int.
    fake::Call &c = record("SetGraphEmptyText");
    c.ints = {panel, control, text ? 1 : 0};
    c.strings = {str(text)};
    return 0;
}

int SetGraphFirstRow(int panel, int control, long long firstRow)
{
    record("SetGraphFirstRow").ints = {panel, control, firstRow};
    return firstRow < 0 ? UIR_ERR_BAD_ARGUMENT : 0;
}

int GetDroppedFile(char *pathName)
{
    record("GetDroppedFile");
    const std::string &path = fake::current.droppedPath;
    if (!pathName)
        return 0;
    // A path too long for the buffer is treated like no drop at all: the caller gets an empty
    // string and 0, not a shortened path.
    if (path.empty() || path.size() + 1 > UIR_MAX_PATHNAME_LEN) {
        pathName[0] = '\0';
        return 0;
    }
    std::memcpy(pathName, path.c_str(), path.size() + 1);
    return 1;
}

int WatchFile(int panel, const char *path)
{
    fake::Call &c = record("WatchFile");
    c.ints = {panel};
    c.strings = {str(path)};
    return 0;
}

int CopyGraphToClipboard(int panel, int control)
{
    record("CopyGraphToClipboard").ints = {panel, control};
    return 0;
}

// ---- Help and printing ----

int ShowKeysAndMouse(int panel)
{
    record("ShowKeysAndMouse").ints = {panel};
    return 0;
}

int AboutPopup(int panel, const char *program, const char *text)
{
    fake::Call &c = record("AboutPopup");
    c.ints = {panel};
    c.strings = {str(program), str(text)};
    // Null strings are recorded as "", so the result is what tells a null argument from an empty
    // one.
    return program && text ? 0 : UIR_ERR_BAD_ARGUMENT;
}

int PrintGraph(int panel, int control)
{
    record("PrintGraph").ints = {panel, control};
    return fake::current.printGraphResult;
}

// ---- Tooltips ----

int SetCtrlTooltip(int panel, int control, const char *text)
{
    fake::Call &c = record("SetCtrlTooltip");
    c.ints = {panel, control};
    c.strings = {str(text)};
    return text ? 0 : UIR_ERR_BAD_ARGUMENT;
}

/* ---- Keeping the view, View menu and saving the picture ---- */

int SetGraphRefreshKind(int panel, int control, int kind)
{
    // Only recorded. A test learns whether the kind was told in time from its place among the
    // calls, before the DeleteGraphPlot that begins the new drawing.
    record("SetGraphRefreshKind").ints = {panel, control, kind};
    return 0;
}

int SetGraphRowsKept(int panel, int control, int rows)
{
    record("SetGraphRowsKept").ints = {panel, control, rows};
    if (rows < 0)
        return UIR_ERR_BAD_ARGUMENT;
    return 0;
}

int SetGraphAttribute(int panel, int control, int attribute, int value)
{
    record("SetGraphAttribute").ints = {panel, control, attribute, value};
    // The answers can change the result for the markers attribute alone; the others succeed.
    return attribute == UIR_GRAPH_MARKERS ? fake::current.markersResult : 0;
}

int ShowAllGraphPlots(int panel, int control)
{
    record("ShowAllGraphPlots").ints = {panel, control};
    return 0;
}

int FitGraphView(int panel, int control)
{
    record("FitGraphView").ints = {panel, control};
    return 0;
}

// Unlike FileSelectPopup, this passes no other result on: whatever is not 1 with a path that fits
// comes back as 0 and an empty path.
int GraphSavePopup(const char *defaultDirectory, const char *title, char *pathName)
{
    fake::Call &c = record("GraphSavePopup");
    c.strings = {str(defaultDirectory), str(title)};
    c.ptrs = {pathName};
    if (!pathName)
        return UIR_ERR_BAD_ARGUMENT;
    const std::string &path = fake::current.graphSavePath;
    if (fake::current.graphSavePopupResult == 1 && path.size() + 1 <= UIR_MAX_PATHNAME_LEN) {
        std::memcpy(pathName, path.c_str(), path.size() + 1);
        return 1;
    }
    pathName[0] = '\0';
    return 0;
}

int SaveGraphToFile(int panel, int control, const char *path)
{
    fake::Call &c = record("SaveGraphToFile");
    c.ints = {panel, control};
    c.strings = {str(path)};
    // No file is written. SaveGraphPicture gives the same answer, so one setting makes both ways
    // of saving fail.
    return fake::current.saveGraphResult;
}

int PictureFormatCount(void)
{
    // Neither this nor PictureFormatExtension is recorded, so asking for the formats does not show
    // up in a test's list of calls.
    return int(fake::current.pictureExtensions.size());
}

const char *PictureFormatExtension(int i)
{
    if (i < 0 || i >= PictureFormatCount())
        return nullptr;
    // Points into the answers' list, so it is good until that list is changed or reset() is
    // called.
    return fake::current.pictureExtensions[size_t(i)].c_str();
}

/* ---- Pictures without a window ---- */

int InitUIRuntimeForPictures(void)
{
    record("InitUIRuntimeForPictures");
    // Shares its answer with InitUIRuntime, so a test that makes one start fail makes the other
    // fail as well.
    return fake::current.initResult;
}

int NewPictureGraph(int control, int width, int height)
{
    record("NewPictureGraph").ints = {control, width, height};
    return fake::current.pictureGraphResult;
}

int SaveGraphPicture(int panel, int control, const char *path, double scale)
{
    fake::Call &c = record("SaveGraphPicture");
    c.ints = {panel, control};
    c.strings = {str(path)};
    c.doubles = {scale};
    return fake::current.saveGraphResult;
}
