/* uiruntime.h - the only door from the program to its window.
 *
 * The program's own code (app/, dataset/, graph/) is plain procedural code
 * that never sees a toolkit type.  Everything it needs from the window -
 * the panel built from the UI description, the event loop, the check box,
 * the popups and the graph plots - is reached through the functions below.
 *
 * Two implementations exist and are chosen at link time:
 *   - uiruntime_qt:   the real one, on Qt 6 Widgets, Qt UiTools and QCustomPlot;
 *   - uiruntime_fake: a recorder for tests of the program's logic.
 *
 * All functions must be called from the thread that called InitUIRuntime.
 * Handles are plain ints.  Errors are reported as negative results (see
 * UIR_ERR_*), never by exceptions, aborts or messages (InitUIRuntime has
 * one exception, described there).
 */
#ifndef COLVANTRIX_UIRUNTIME_H
#define COLVANTRIX_UIRUNTIME_H

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Event codes delivered to handlers ------------------------------- */
#define UIR_EVENT_COMMIT 1      /* the user changed a control's value */
#define UIR_EVENT_GOT_FOCUS 8   /* panel activated / control focused */
#define UIR_EVENT_LOST_FOCUS 9  /* panel deactivated / control unfocused */
#define UIR_EVENT_CLOSE 11      /* the user asked to close the panel */
#define UIR_EVENT_FILE_DROPPED 30 /* a file was dropped on the panel (see GetDroppedFile) */
#define UIR_EVENT_FILE_CHANGED 31 /* the watched file changed on disk (see WatchFile) */

/* ---- Data types of the arrays handed to PlotY / PlotXY ---------------- */
#define UIR_TYPE_FLOAT 3  /* 4-byte IEEE 754 single precision */
#define UIR_TYPE_DOUBLE 4 /* 8-byte IEEE 754 double precision */

/* ---- Plot, point and line styles ------------------------------------- */
#define UIR_PLOT_CONNECTED_POINTS 1 /* markers joined by straight lines */
#define UIR_POINT_SOLID_CIRCLE 12   /* a filled round marker */
#define UIR_LINE_SOLID 0            /* an unbroken line */

/* ---- Special arguments ------------------------------------------------ */
#define UIR_ALL_PLOTS (-1) /* DeleteGraphPlot: every plot of the graph */
#define UIR_AXIS_X 0       /* SetGraphAxisLabel */
#define UIR_AXIS_Y 1

/* Size the caller must give FileSelectPopup's path buffer, in bytes,
 * terminating NUL included (the platform's longest path). */
#define UIR_MAX_PATHNAME_LEN 4096

/* ---- Errors (all negative) -------------------------------------------- */
#define UIR_ERR_NOT_INITIALISED (-1) /* InitUIRuntime has not succeeded */
#define UIR_ERR_BAD_PANEL (-2)       /* no panel with that handle */
#define UIR_ERR_BAD_CONTROL (-3)     /* no such control, or of the wrong kind */
#define UIR_ERR_BAD_PLOT (-4)        /* no plot with that handle on the graph */
#define UIR_ERR_BAD_ARGUMENT (-5)    /* a null pointer, count or style out of range */
#define UIR_ERR_FILE (-6)            /* UI description missing or unreadable */
#define UIR_ERR_RESOURCE (-7)        /* the UI description lacks the panel asked for */
#define UIR_ERR_UNKNOWN_HANDLER (-8) /* it names a handler the program does not provide,
                                        or one on an item it gives no id (never bound) */

/* ---- Handler forms ---------------------------------------------------- */
typedef int (*UirPanelHandler)(int panel, int event, void *callbackData,
                               int eventData1, int eventData2);
typedef int (*UirCtrlHandler)(int panel, int control, int event, void *callbackData,
                              int eventData1, int eventData2);
typedef void (*UirMenuHandler)(int menuBar, int menuItem, void *callbackData, int panel);

/* The UI description names its handlers; the program makes them reachable
 * under those names through this table.  Exactly one of the three function
 * pointers is set in each entry, matching what the name is attached to.
 * The table ends with an entry whose name is NULL.
 *
 * The program defines the table (app/ for the viewer, a test for itself);
 * the run-time only reads it, during LoadPanel. */
typedef struct UirHandler {
    const char *name;
    UirPanelHandler panel;
    UirCtrlHandler control;
    UirMenuHandler menu;
} UirHandler;

extern const UirHandler uirHandlers[];

/* ---- Lifecycle ---------------------------------------------------------- */

/* Prepares the run-time.  `module` and `reserved` must be 0; `argv` is the
 * NULL-terminated argument vector of main, which the run-time may read for
 * its own options; it takes those out, and leaves the other arguments in
 * UTF-8 (on Windows it replaces them with UTF-8 copies it owns).  Returns 1
 * on success, 0 when the run-time cannot come up (for instance no display
 * can be reached, or the window system named for it is missing or cannot
 * start); GetUIRuntimeErrorText then says why.
 * Every failure that can be foreseen before the window system is started
 * gives 0.  One cannot: a window system that can only be tried by starting
 * it (a frame buffer, a GPU, a remote screen, rather than an X display or a
 * Wayland compositor, which are asked first) and fails while starting.
 * Then the process ends inside this call with status 255, after writing
 * one line, "colvantrix: " and the text GetUIRuntimeErrorText would have
 * given, to standard error; no exit handlers run.  Calling it again after
 * success returns 1 and does nothing. */
int InitUIRuntime(void *module, char **argv, int reserved);

/* Why the last failed InitUIRuntime, LoadPanel or AddMenuCheckItem failed,
 * as one line of plain words (UTF-8, no newline): what could not be reached
 * and how to do without it, or where the UI description was looked for, or
 * what in it or in the item is wrong.  "" when nothing has failed.  The
 * text belongs to the run-time and stays valid until the next call of any
 * of them. */
const char *GetUIRuntimeErrorText(void);

/* Builds panel `panelId` from the UI description `file` as a top-level
 * window, hidden.  A file name without a directory is looked up beside the
 * executable, then in share/colvantrix under the install prefix.  Every
 * handler the file names must be in uirHandlers, with the right form.
 * `parent` must be 0.  Returns a panel handle (>= 0), or a negative
 * UIR_ERR_* and no window at all. */
int LoadPanel(int parent, const char *file, int panelId);

/* Shows the panel and brings it to the front.  Returns 0 or a negative error. */
int DisplayPanel(int panel);

/* Destroys the panel and everything on it; the handle is dead afterwards.
 * Returns 0 or a negative error. */
int DiscardPanel(int panel);

/* Delivers events to the handlers, one at a time on this thread, until a
 * handler calls QuitUserInterface.  Closing the last window does not end
 * it.  Returns the code given to QuitUserInterface, or a negative error. */
int RunUserInterface(void);

/* Makes RunUserInterface return `code` once the current handler returns.
 * Called while no loop runs, it makes the next RunUserInterface return at
 * once.  Returns 0. */
int QuitUserInterface(int code);

/* ---- Controls ------------------------------------------------------------ */

/* Reads a check box: 1 when checked, 0 when clear, into *value.
 * Returns 0 or a negative error (and leaves *value alone). */
int GetCtrlVal(int panel, int control, int *value);

/* Sets a check box: clear for 0, checked otherwise.  Sends no event.
 * Returns 0 or a negative error. */
int SetCtrlVal(int panel, int control, int value);

/* ---- Popups ---------------------------------------------------------------- */

/* Modal dialog to choose a file.  `defaultDirectory` "" means the current
 * directory; `defaultFileSpec` preselects a pattern; `fileTypeList` lists
 * ';'-separated patterns offered besides "all files"; `buttonLabel` 3 makes
 * the accept button read "Load".  `restrictDirectory`, `restrictExtension`
 * and `allowMakeDirectory` are honoured as far as the dialog allows;
 * `allowCancel` 0 keeps asking until a file is chosen.
 * `pathName` must hold UIR_MAX_PATHNAME_LEN bytes.
 * Returns 1 when an existing file was chosen and its full path (UTF-8, NUL-
 * terminated) written to pathName; 0 when nothing was chosen or the path
 * would not fit, pathName then holding "".  Negative on a bad argument. */
int FileSelectPopup(const char *defaultDirectory, const char *defaultFileSpec,
                    const char *fileTypeList, const char *title, int buttonLabel,
                    int restrictDirectory, int restrictExtension, int allowCancel,
                    int allowMakeDirectory, char *pathName);
#define UIR_BUTTON_LOAD 3

/* Modal message box with one OK button; returns 0 once dismissed. */
int MessagePopup(const char *title, const char *message);

/* Shows the panel's "Keys and mouse" window, which lists every key and
 * gesture the panel answers to, read from the panel as it is: each menu
 * item with a shortcut (by its menu path), each control's mnemonic, and the
 * graph's own keys and gestures.  Not modal; Escape closes it; asked again
 * while open, it comes to the front.  It belongs to the panel and goes with
 * it.  Returns 0 or a negative error. */
int ShowKeysAndMouse(int panel);

/* Modal dialog `title` over the panel listing the `count` lines `items`
 * (UTF-8, one a column: "12  temp  21.5") in a scrolling list, each with a
 * check box, checked at first where checked[i] is non-zero (past maxChecked
 * of those, the rest start clear).  At most `maxChecked` can be checked at
 * once: while that many are, the others cannot be, and the dialog says how
 * many of how many are checked.  OK is possible once one is checked.  Space
 * checks or clears the current line, Enter is OK, Escape cancels.  Returns 1
 * when the user chose OK, checked[] then holding 1 for each item checked
 * and 0 for the others; 0 on cancel, checked[] as it was; UIR_ERR_BAD_ARGUMENT
 * for a null pointer (among the items too), count < 1 or maxChecked < 1, or
 * another negative error, checked[] untouched. */
int ColumnsPopup(int panel, const char *title, const char *const *items, int count, int maxChecked,
                 int *checked);

/* Modal dialog `title` over the panel asking for a whole number between
 * `minimum` and `maximum` (1 <= minimum <= maximum), with `label` (UTF-8,
 * plain text) above a field that holds `value` at first (brought within
 * the bounds) and takes digits only, within the bounds.  Enter is OK,
 * Escape cancels.  Returns 1 when the user chose OK, the number then in
 * *number; 0 on cancel, *number untouched; UIR_ERR_BAD_ARGUMENT for a null
 * pointer or bounds out of order, or another negative error. */
int NumberPopup(int panel, const char *title, const char *label, int value, int minimum,
                int maximum, int *number);

/* What WaitWhileBusy calls: `stopAsked` is 1 once the user has pressed
 * Escape.  Returns non-zero when the work is done. */
typedef int (*UIR_BUSY_POLL)(void *context, int stopAsked);

/* Waits on the calling thread, the event loop's, for work done on another
 * one, keeping the panel painted: it calls poll(context, stopAsked) at once
 * and then every `intervalMs` ms (at least 10) until poll returns non-zero.
 * Meanwhile the window repaints, resizes and shows what the program sets
 * (the status line, say), and its menus open, every command in them off
 * (as they were after); it takes no other input: clicks, keys, the wheel,
 * drops and closing are dropped, not kept for later, but for Escape, which
 * asks to stop (with a menu open it closes the menu).  Returns 0 once poll said done;
 * UIR_ERR_BAD_ARGUMENT for a null poll, or another negative error (a bad
 * panel), poll then never called. */
int WaitWhileBusy(int panel, int intervalMs, UIR_BUSY_POLL poll, void *context);

/* Modal box "About `program`" over the panel: `text` (UTF-8, plain text;
 * the program's name, version and licence), followed by the versions of Qt
 * and QCustomPlot the run-time runs on.  Returns 0 once dismissed, or a
 * negative error (UIR_ERR_BAD_ARGUMENT for a null string). */
int AboutPopup(int panel, const char *program, const char *text);

/* ---- Panel extras ---------------------------------------------------------- */

/* Sets the panel's window title (UTF-8).  Returns 0 or a negative error. */
int SetPanelTitle(int panel, const char *title);

/* Sets the text of a text control, such as a status line (UTF-8).
 * Returns 0 or a negative error. */
int SetCtrlString(int panel, int control, const char *text);

/* Reads whether a checkable menu item is checked (1) or not (0).
 * Returns 0 or a negative error (and leaves *value alone). */
int GetMenuItemVal(int panel, int menuItem, int *value);

/* Checks (non-zero) or clears (0) a checkable menu item.  Sends no event.
 * Returns 0 or a negative error. */
int SetMenuItemVal(int panel, int menuItem, int value);

/* Adds a check item, clear, at the end of menu `menu` of the panel (a menu
 * the UI description gives an id), after a separator when
 * `separatorBefore` is non-zero.  `label` (UTF-8, not "") is its text,
 * '&' before its mnemonic letter ("&&" for an '&'); `key` is its shortcut
 * as the UI description writes one ("Ctrl+Shift+N", "F5"): one key, with
 * any of the modifiers Ctrl, Alt, Shift and Meta, each followed by '+'; ""
 * or NULL for none.  Choosing the item turns its check mark over, then
 * calls the menu handler uirHandlers has under the name `handler` with the
 * menu bar's id, the item's id, `callbackData` (handed on as given, never
 * read; it must outlive the panel) and the panel.  From then on the item is
 * one of the panel's like those of the UI description: GetMenuItemVal,
 * SetMenuItemVal and GetMenuItemShortcut take its id, ShowKeysAndMouse
 * lists it, and it goes with the panel.
 * Returns the item's id (above 0), one no other menu or menu item of the
 * panel has; or a negative error, with nothing added and
 * GetUIRuntimeErrorText saying why: UIR_ERR_BAD_CONTROL when the panel has
 * no menu `menu`; UIR_ERR_BAD_ARGUMENT for a null or empty label, a null
 * handler name, or a key that cannot be read or that an item of the panel
 * answers to already (neither would answer to it then);
 * UIR_ERR_UNKNOWN_HANDLER when uirHandlers has no menu handler of that
 * name. */
int AddMenuCheckItem(int panel, int menu, const char *label, const char *key,
                     int separatorBefore, const char *handler, void *callbackData);

/* Writes the shortcut of a menu item as the user reads it on this platform
 * ("Ctrl+Shift+N"), NUL-terminated and cut to fit in `size` bytes, or ""
 * when it has none.  Returns 0 or a negative error (UIR_ERR_BAD_ARGUMENT
 * for a null `text` or a `size` below 1). */
int GetMenuItemShortcut(int panel, int menuItem, char *text, int size);

/* While a UIR_EVENT_FILE_DROPPED event is being delivered: writes the
 * dropped file's path (NUL-terminated, at most UIR_MAX_PATHNAME_LEN bytes
 * with the NUL) to pathName and returns 1.  Returns 0, pathName "", at any
 * other time or when the path would not fit. */
int GetDroppedFile(char *pathName);

/* Follows the file named `path` (by its name, not the file that has it
 * now) and sends UIR_EVENT_FILE_CHANGED to the panel's watch handler, on the
 * event loop's thread, whenever what the name leads to is seen to change:
 * whether it exists, which file it is (renamed away and another created,
 * replaced by a rename over it, deleted and made again), its size or its
 * time of last change.  A change elsewhere in its folder is not reported.
 * The first change after a quiet spell is reported on the next turn of the
 * event loop, later ones at most once a frame of the panel's screen and
 * spaced so that the process takes at most a fortieth of a core while a file
 * is written on without a pause (at most a seventh, where a fortieth would
 * space them more than a tenth of a second); the last change is always
 * reported.  Where the system tells of no changes,
 * a look about once a second finds them.  NULL or "" stops watching.  One
 * file a panel: a new call ends the watch before it.  Returns 0 or a
 * negative error. */
int WatchFile(int panel, const char *path);

/* Sets the text shown when the pointer rests on a control (UTF-8, plain
 * text; '\n' starts a new line, and a line wider than about 80 characters
 * wraps at its spaces, never inside a word).  "" removes it.  When the control's text is
 * showing, it shows the new one at once (or goes, for "").  Returns 0 or a
 * negative error. */
int SetCtrlTooltip(int panel, int control, const char *text);

/* Copies the graph's picture to the clipboard.  Returns 0 or a negative
 * error. */
int CopyGraphToClipboard(int panel, int control);

/* Asks with the system's print dialog where and how to print, then prints
 * what graph `control` shows on one page, as vectors, as large as the page
 * allows with its shape kept.  Returns 1 when printed, 0 when the dialog
 * was cancelled (nothing printed), UIR_ERR_WRITE when the printer (or the
 * file chosen to print to) did not take the page, or another negative
 * error. */
int PrintGraph(int panel, int control);

/* ---- Graph ------------------------------------------------------------------- */

/* Adds a plot of `numPoints` values of `yArray` against their indices 0..n-1
 * (from the first row SetGraphFirstRow gives) to graph `control`.
 * Single-precision values (UIR_TYPE_FLOAT) are not copied: the graph reads
 * them where they lie, to draw, fit, hover and make pictures, for as long as
 * the plot lives (until DeleteGraphPlot or DiscardPanel).  The caller keeps
 * its first `numPoints` values there that long, and changes them only where
 * nothing can draw (before it returns to the event loop or opens a dialog),
 * deleting or replacing the plot before then.  Values past `numPoints` are
 * never read.  Doubles are copied, as single precision; the caller keeps
 * its array.  NaN and infinite values are not drawn and break the line.
 * `color` is 0xRRGGBB.  Returns a plot handle (> 0), or a negative error.
 * Hovering a point names it as row i and line i + 1: the caller's rows are
 * the lines of its file, in order, from the first.
 * After every change of the plots, once the handler that made it returns,
 * the readout of a pointer resting on the graph names the point of the new
 * data nearest the pointer: one that was showing stays, on that point
 * wherever in view it is now (rows arriving move the curves under a still
 * pointer); one that was not shows when a point came under the pointer.
 * It goes when no point is in view. */
int PlotY(int panel, int control, const void *yArray, int numPoints, int yDataType,
          int plotStyle, int pointStyle, int lineStyle, int pointFrequency, int color);

/* As PlotY, with the x of each point taken from `xArray` in row order (the
 * curve follows the rows, x may go back and forth).  A single-precision
 * `xArray` is read in place as `yArray` is, for as long. */
int PlotXY(int panel, int control, const void *xArray, const void *yArray, int numPoints,
           int xDataType, int yDataType, int plotStyle, int pointStyle, int lineStyle,
           int pointFrequency, int color);

/* Removes the plot `plotHandle`, or every plot for UIR_ALL_PLOTS.  With
 * `refresh` non-zero the graph is redrawn at once.  Returns 0 or a negative
 * error. */
int DeleteGraphPlot(int panel, int control, int plotHandle, int refresh);

/* Names the axis in the user's terms (UTF-8).  Returns 0 or a negative error. */
int SetGraphAxisLabel(int panel, int control, int axis, const char *label);

/* Sets the words shown in the middle of graph `control` while it holds no
 * plot (UTF-8, plain text; '\n' starts a new line), in place of those the
 * UI description gives it: what the graph waits for, or why it has nothing
 * to draw.  "" shows none; NULL goes back to the UI description's.  They
 * are shown where and when the UI description's would be (not over a
 * source emptied by a refresh, see UIR_REFRESH_SAME_SOURCE), at once, on
 * the window only, never in a picture of the graph.  Lasts until the next
 * call.  Returns 0 or a negative error. */
int SetGraphEmptyText(int panel, int control, const char *text);

/* Names a plot in the graph's legend (UTF-8).  Returns 0 or a negative error. */
int SetPlotName(int panel, int control, int plotHandle, const char *name);

/* Says that the values of plot `plotHandle` stand for xOffset + x and
 * yOffset + y (in double precision; the plot's own values are small and
 * keep their fine steps): the axes, their ticks and hovering show those
 * true values.  Against the row number, xOffset must be 0.  Lasts until
 * the plot is deleted.  Returns 0 or a negative error (UIR_ERR_BAD_ARGUMENT
 * for an offset that is not finite, or an x offset other than 0 on a plot
 * against the row number; the plot is then left as it was). */
int SetPlotOffsets(int panel, int control, int plotHandle, double xOffset, double yOffset);

/* What the true values on one axis of a plot are (SetPlotTimeAxis). */
#define UIR_VALUES_NUMBERS 0      /* numbers (as at first) */
#define UIR_VALUES_DATE_TIMES 1   /* seconds from 1970-01-01 00:00:00 */
#define UIR_VALUES_TIMES_OF_DAY 2 /* seconds from midnight */
/* How finely they were written: UIR_TIME_DAYS for dates alone, UIR_TIME_MINUTES
 * to the minute, 0 to the second, 1 to 9 that many digits of a second. */
#define UIR_TIME_DAYS (-2)
#define UIR_TIME_MINUTES (-1)

/* Says that the true values (SetPlotOffsets' offset + the cells) on `axis`
 * (UIR_AXIS_X or UIR_AXIS_Y) of plot `plotHandle` are times of `kind`
 * (UIR_VALUES_*), written to `digits`, in UTC when `utc` is non-zero (shown
 * with "UTC") and otherwise as written (no zone, no daylight-saving
 * arithmetic: the calendar as is).
 * An axis whose shown plots are all times of one kind, UTC or not alike,
 * ticks at round times (seconds and their fractions, minutes, hours, days,
 * months or years, whichever spacing suits its range and length) labelled
 * as times of day or dates, the part all its labels share (the date under
 * ticks within one day) written once beside the axis title instead of an
 * offset.
 * Times of day past 24 hours or below 0 read as "+1d 02:00" or "-1d 23:00".
 * An axis with plots of different kinds, or numbers and times, a log y
 * axis, and times before year 1 or after year 9999 show numbers, as before.
 * The readout writes such a value as a date and time
 * ("2026-12-18 10:00:00.250", "10:00:00.5", "2026-12-18") to `digits`,
 * whatever its axis shows.  Lasts until the plot is deleted.  Returns 0 or
 * a negative error: UIR_ERR_BAD_ARGUMENT for an unknown axis or kind,
 * digits outside -2..9, or x on a plot against the row number (the plot is
 * then left as it was). */
int SetPlotTimeAxis(int panel, int control, int plotHandle, int axis, int kind, int digits, int utc);

/* Which line of its file each row of the plots of graph `control` came
 * from: `lines[i]` (from 1) for row i, i < numRows, read where they lie, as
 * SetGraphRowLabels reads its words.  NULL, or no call, means row i is
 * line i + 1; so do rows from numRows on.  Hovering
 * names these lines.  Lasts until the next call.  Returns 0 or a negative
 * error: UIR_ERR_BAD_ARGUMENT for numRows < 0 or a line below 1, and then
 * no table holds (row i is line i + 1). */
int SetGraphRowLines(int panel, int control, const int *lines, int numRows);

/* The rows of the plots of graph `control` at which their curves start
 * anew, as after a blank line in their file: no line joins row
 * breaks[i] - 1 to row breaks[i], against the row number and against x
 * alike; every point is still drawn, its marker too, and hovering still
 * names it.  `breaks` ascending (a row given twice counts once), each at
 * least 1 (rows past a plot's last are ignored), `count` of them, copied;
 * NULL or 0 for none.  Holds for the plots there are and those added later,
 * until the next call; make it within a refresh, as SetGraphRowLines.
 * Returns 0 or a negative error: UIR_ERR_BAD_ARGUMENT for count < 0, a null
 * array with count > 0, or breaks not ascending or below 1; no breaks then
 * hold. */
int SetGraphRowBreaks(int panel, int control, const int *breaks, int count);

/* The words hovering names each row of the plots of graph `control` by,
 * beside its values (its labels in the file: "Paris"): row i's are the
 * NUL-terminated UTF-8 text at labels + i * stride (stride bytes at most,
 * its NUL included; a text that fills its stride with no NUL ends there;
 * "" for none), i < numRows, read where they lie, as PlotY reads its
 * cells: the caller keeps them there, unchanged, until the next call (or
 * DiscardPanel).  NULL, or no call, for none; rows from numRows on have
 * none.  Lasts until the next call.  Returns 0 or a
 * negative error (UIR_ERR_BAD_ARGUMENT for numRows < 0, or stride < 1 with
 * labels given; no labels then hold). */
int SetGraphRowLabels(int panel, int control, const char *labels, int stride, int numRows);

/* Plots against the row number draw row i at x = firstRow + i, and hovering
 * names row firstRow + i and, without a SetGraphRowLines table, line
 * firstRow + i + 1: the rows are the file's from firstRow on.  0 at start;
 * lasts until the next call.  Call it within a refresh, after
 * DeleteGraphPlot(..., UIR_ALL_PLOTS, ...): the view kept through the
 * refresh then knows where the rows stood before and where they stand now
 * (plots already there take the new first row too).  Returns 0 or a
 * negative error (UIR_ERR_BAD_ARGUMENT for firstRow < 0). */
int SetGraphFirstRow(int panel, int control, long long firstRow);

/* ---- Keeping the user's view across refreshes (graph) ----------------------
 *
 * A refresh is a DeleteGraphPlot(..., UIR_ALL_PLOTS, ...) followed by the
 * PlotY/PlotXY and SetPlotName calls that draw the data again.  The graph
 * cannot tell by itself what the new data is to the user, so the caller says
 * it first.  Curves are known across a refresh by the name SetPlotName gives
 * them. */
#define UIR_REFRESH_NEW_DATA 0    /* other data: fit the view, show every curve */
#define UIR_REFRESH_SAME_SOURCE 1 /* the same source read again: keep the zoom and
                                     the hidden curves; a view that showed the
                                     last point moves on with new points (as a
                                     strip chart) and fits each y to the points
                                     it then shows, unless the user zoomed that
                                     y (a pan does not count); a fitted view
                                     fits again;
                                     with no points now (the source was
                                     emptied) the axes stay as they were and
                                     no hint to open a file is shown */
#define UIR_REFRESH_SAME_CURVES 2 /* the same curves with other points (x means
                                     something else, or the source was written
                                     anew with the same columns): fit the view,
                                     hidden curves stay hidden, also across a
                                     refresh with no plots in between (the
                                     source emptied on its way to new rows) */

/* Says what the next refresh of graph `control` is.  It holds from the next
 * UIR_ALL_PLOTS deletion until the one after, which falls back to
 * UIR_REFRESH_NEW_DATA unless this is called again before it.  Returns 0, or
 * a negative error (UIR_ERR_BAD_ARGUMENT for an unknown kind). */
int SetGraphRefreshKind(int panel, int control, int kind);

/* Says that the plots the next refresh of graph `control` adds begin with
 * `rows` rows that are, value for value, those of the plots before it, the
 * n-th added then as the n-th added before (ys, and xs against another
 * column): a followed file that grew.  The graph keeps what it measured of
 * them, and looks only at the rows after them, for a plot as long as
 * `rows` before and at least as long now; any other plot it looks at
 * whole.  Holds from the next UIR_ALL_PLOTS deletion until the one after;
 * 0 (the default) for none.  Returns 0, or a negative error
 * (UIR_ERR_BAD_ARGUMENT for rows < 0). */
int SetGraphRowsKept(int panel, int control, int rows);

/* How the graph shows its plots; each is off (0) or on (non-zero), the
 * legend one of the UIR_LEGEND_* places, and lasts across refreshes. */
#define UIR_GRAPH_LOG_Y 1   /* logarithmic y axis: values at or below 0 are not
                               drawn, and the panel's status bar says how many */
#define UIR_GRAPH_STACKED 2 /* one plot per shown curve, stacked, sharing x;
                               each with its own y range and its name */
#define UIR_GRAPH_MARKERS 3 /* a marker at each point (on at start); off draws
                               the lines only */
#define UIR_GRAPH_LEGEND 4  /* where the legend stands: */
#define UIR_LEGEND_INSIDE 0  /* inside the plot, where it can be dragged */
#define UIR_LEGEND_OUTSIDE 1 /* right of the plots, covering no data (at start) */
#define UIR_LEGEND_HIDDEN 2  /* nowhere */

/* Sets one of the UIR_GRAPH_* attributes and redraws.  Returns 0, or a
 * negative error (UIR_ERR_BAD_ARGUMENT for an unknown attribute or legend
 * place, which changes nothing). */
int SetGraphAttribute(int panel, int control, int attribute, int value);

/* Shows every curve of the graph again (undoes legend clicks and "show only
 * this one").  Returns 0 or a negative error. */
int ShowAllGraphPlots(int panel, int control);

/* Fits the view of graph `control` to the curves it shows, as a double-click
 * on the graph does, and redraws; the view then keeps fitting as curves are
 * hidden or shown, until the user zooms or pans.  Returns 0 or a negative
 * error. */
int FitGraphView(int panel, int control);

/* The picture formats SaveGraphToFile and SaveGraphPicture write and
 * GraphSavePopup offers, each known by its file name extension.  The two
 * read a fixed list: they need no InitUIRuntime, no display and no panel,
 * and may be called at any time, from any thread. */

/* How many picture formats there are: at least 1. */
int PictureFormatCount(void);

/* The extension of picture format `i` (0 <= i < PictureFormatCount()), in
 * lower case and without its dot ("png"); a file name that ends in a dot
 * and it, in any case, is written in that format.  The formats come in the
 * order GraphSavePopup offers them, the first its default.  The text is
 * static and never changes; NULL for an `i` out of range. */
const char *PictureFormatExtension(int i);

/* Modal dialog to name a file to write the graph's picture to, offering
 * every picture format.  `defaultDirectory` "" means the current directory.
 * A name without an extension gets the one of the chosen type.  `pathName`
 * must hold UIR_MAX_PATHNAME_LEN bytes.  Returns 1 with the full path
 * (UTF-8, NUL-terminated) in pathName when a name was given (the user has
 * agreed to replace an existing file); 0, pathName "", on cancel or when
 * the path would not fit.  Writes nothing.  Negative on a bad argument. */
int GraphSavePopup(const char *defaultDirectory, const char *title, char *pathName);

/* Writes what graph `control` shows to `path`, in the picture format its
 * extension names (PictureFormatExtension, any case).  The picture is
 * written beside the target first and then put in its place in one step,
 * so a failed write leaves no file and an existing one as it was.  Returns 0;
 * UIR_ERR_BAD_ARGUMENT for a null path or another extension; when the file
 * cannot be written, the cause: UIR_ERR_NO_FOLDER, UIR_ERR_NOT_A_FOLDER,
 * UIR_ERR_IS_FOLDER, UIR_ERR_NAME_TOO_LONG, UIR_ERR_NO_PERMISSION,
 * UIR_ERR_NO_ROOM, or UIR_ERR_WRITE for any other. */
int SaveGraphToFile(int panel, int control, const char *path);
#define UIR_ERR_WRITE (-9)          /* the file could not be written */
#define UIR_ERR_NO_FOLDER (-10)     /* the folder to write in does not exist */
#define UIR_ERR_NO_PERMISSION (-11) /* that folder cannot be reached or written in,
                                       or the file is read-only */
#define UIR_ERR_NO_ROOM (-12)       /* the disk holding that folder is full */
#define UIR_ERR_NAME_TOO_LONG (-13) /* the name, or the path, is longer than the system allows */
#define UIR_ERR_IS_FOLDER (-14)     /* the name is that of a folder */
#define UIR_ERR_NOT_A_FOLDER (-15)  /* a part of the path that must be a folder is a file */

/* ---- Pictures without a window ---------------------------------------------
 *
 * For drawing a graph straight into a file, as the command line does: the
 * run-time comes up without a display and without the UI description, and
 * a panel holds nothing but a hidden graph.  No window is ever shown. */

/* Brings the run-time up on Qt's "offscreen" platform, whatever DISPLAY,
 * WAYLAND_DISPLAY or QT_QPA_PLATFORM say, so that it needs no display;
 * nothing on the command line reaches the window system.  Returns 1, or 0
 * when it cannot come up (GetUIRuntimeErrorText then says why).  When the
 * run-time is up already (InitUIRuntime, or a host's application), it is
 * used as it is and the result is 1.  The other calls work as after
 * InitUIRuntime. */
int InitUIRuntimeForPictures(void);

/* The largest picture, in pixels a side, that NewPictureGraph and
 * SaveGraphPicture take: 16384 x 16384 of 4 bytes a pixel is 1 GiB. */
#define UIR_MAX_PICTURE_SIDE 16384

/* Makes a panel that holds only a graph control `control` (>= 0) of `width`
 * x `height` pixels, 1 to UIR_MAX_PICTURE_SIDE each, hidden, with no UI
 * description, handlers or menus.  The graph draws as the window's does:
 * every graph call takes it.  Returns the panel handle (>= 0), or a
 * negative error (UIR_ERR_BAD_ARGUMENT for a size or id out of range).
 * DiscardPanel destroys it. */
int NewPictureGraph(int control, int width, int height);

/* As SaveGraphToFile, at the graph's size times `scale` (finite, above 0):
 * a PNG has that many pixels, drawn as the window is at that many device
 * pixels a pixel; an SVG or a PDF is the same picture at the same size, in
 * its own units.  Returns as SaveGraphToFile, and UIR_ERR_BAD_ARGUMENT too
 * for a scale that makes a side below 1 or above UIR_MAX_PICTURE_SIDE
 * pixels (nothing is written then). */
int SaveGraphPicture(int panel, int control, const char *path, double scale);

#ifdef __cplusplus
}
#endif

#endif /* COLVANTRIX_UIRUNTIME_H */
