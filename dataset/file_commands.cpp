/* file_commands.cpp - the current file: opening it from the menu, the
 * command line or a drop, reading it again on F5 or when it changes, and
 * telling the user what was read in the title and the status line. */
#include "dataset.h"
#include "long_read.h"
#include "read_ahead.h"
#include "read_menu.h"

#include "../app/app.h"
#include "../graph/graph.h"
#include "colvantrix_ids.h"
#include "uiruntime.h"

#include <cassert>
#include <cstdio>
#include <cstring>

#define SHOWN_NAME_SIZE 64

/* What File > Open offers first: the files people keep columns in. */
#define DATA_FILES "Data files (*.dat *.csv *.tsv *.txt)"

/* The file the window shows and what the commands on it remember: the
 * handlers have no state of their own to be handed. */
typedef struct CURRENT_FILE {
    char path[UIR_MAX_PATHNAME_LEN];          /* "" before the first successful open */
    char lastDirectory[UIR_MAX_PATHNAME_LEN]; /* of the last file the dialog chose */
    int following;                            /* File > Follow changes is on */
    /* The columns of the last read that had rows, by count and name: a
     * followed file written anew with the same ones (a logger started
     * again) shows the same curves, and those the user hid stay hidden. */
    int shownColumns;
    char shownNames[DATA_MAX_COLUMNS][SHOWN_NAME_SIZE];
    /* The options Read > As suggested turned on for this file, which the
     * status line names until the options change again. */
    int suggestedOn;
    /* What As suggested would turn on and off, worked out after each whole
     * read and kept while a followed file only grows. */
    int togetherOn, togetherOff;
    int togetherKnown;
    /* A read of every row is under way, waited for with the window
     * painted; the followed file changed meanwhile, and is read after it. */
    int reading;
    int changedWhileReading;
} CURRENT_FILE;

static CURRENT_FILE current;

/* The status line's sentence and the details under it. */
#define STATUS_SIZE (UIR_MAX_PATHNAME_LEN + 128)
#define DETAILS_SIZE (UIR_MAX_PATHNAME_LEN + 2048)

const char *Shown_file_name(const char *path)
{
    const char *slash = strrchr(path, '/');
    return slash ? slash + 1 : path;
}

static void Copy_path(char *to, const char *from)
{
    snprintf(to, UIR_MAX_PATHNAME_LEN, "%s", from);
}

const char *Open_failure_words(int failure)
{
    switch (failure) {
    case OPEN_FAILED_MISSING:
        return "no such file";
    case OPEN_FAILED_NOT_REGULAR:
        return "not a regular file";
    case OPEN_FAILED_NO_PERMISSION:
        return "no permission to read it";
    case OPEN_FAILED_NAME_TOO_LONG:
        return "the name is longer than the system allows";
    case OPEN_FAILED_MEMORY:
        return "its rows do not fit in memory";
    case OPEN_FAILED_STOPPED:
        return "reading it was stopped";
    }
    return "it cannot be read";
}

/* What a followed file that shows nothing is waited for. */
enum { AWAITING_NOTHING, AWAITING_FILE, AWAITING_ROWS };

/* The empty graph says what the followed file `path` is waited for. */
static void Show_awaited(int awaiting, const char *path)
{
    char text[UIR_MAX_PATHNAME_LEN + 64];
    if (awaiting == AWAITING_FILE)
        snprintf(text, sizeof text, "Waiting for %s to appear", Shown_file_name(path));
    else if (awaiting == AWAITING_ROWS)
        snprintf(text, sizeof text, "Waiting for rows in %s", Shown_file_name(path));
    Graph_waiting_for(awaiting == AWAITING_NOTHING ? NULL : text);
}

/* The status line and its details for a file that could not be opened. */
static void Show_failure(const char *path)
{
    char statusText[STATUS_SIZE], detailText[DETAILS_SIZE];
    const char *why = Open_failure_words(Open_failure());
    /* The followed file itself, gone: the user named it, and it is awaited.
     * One too long for memory, or whose read the user stopped, is there. */
    const int awaited = current.following && strcmp(path, current.path) == 0 &&
                        Open_failure() != OPEN_FAILED_MEMORY && Open_failure() != OPEN_FAILED_STOPPED;
    if (awaited)
        Show_awaited(Open_failure() == OPEN_FAILED_MISSING ? AWAITING_FILE : AWAITING_NOTHING,
                     path);
    if (Open_failure() == OPEN_FAILED_STOPPED)
        snprintf(statusText, sizeof statusText, "Stopped reading %s", Shown_file_name(path));
    else
        snprintf(statusText, sizeof statusText, "Could not open %s: %s", Shown_file_name(path), why);
    SetCtrlString(panelHandle, PANEL_STATUS, statusText);
    /* A followed file is often only gone for a moment, between a logger
     * moving it away and writing it anew. */
    snprintf(detailText, sizeof detailText, "Could not open %s: %s.\n%s", path, why,
             awaited ? "It is followed by its name, and read again as soon as it is back."
                     : "The graph still shows what was read before.");
    SetCtrlTooltip(panelHandle, PANEL_STATUS, detailText);
}

/* The status line, its details and the title after `path` was read.
 * `emptied`: a followed file that had rows is empty now. */
static void Show_read(const char *path, int emptied)
{
    char statusText[STATUS_SIZE], detailText[DETAILS_SIZE];
    /* The keys the window really has, so that the offer can be taken. */
    REPORT_HINTS hints = Read_menu_hints();
    hints.suggestedOn = current.suggestedOn;
    if (!current.togetherKnown) {
        Suggested_options(path, &hints, &current.togetherOn, &current.togetherOff);
        current.togetherKnown = 1;
    }
    hints.togetherOn = current.togetherOn;
    hints.togetherOff = current.togetherOff;
    /* Its writer started it again: what was shown stays until rows come. */
    if (emptied)
        Report_sentence_emptied(Read_report(), data.numRows, data.numColumns, &hints, statusText,
                                sizeof statusText);
    else
        Report_sentence(Read_report(), data.numRows, data.numColumns, &hints, statusText,
                        sizeof statusText);
    SetCtrlString(panelHandle, PANEL_STATUS, statusText);
    Show_awaited(current.following && data.numRows == 0 ? AWAITING_ROWS : AWAITING_NOTHING, path);
    const int named = snprintf(detailText, sizeof detailText, "%s\n", path);
    if (named > 0 && (size_t)named < sizeof detailText)
        Report_details(Read_report(), data.numRows, data.numColumns, &hints, detailText + named,
                       sizeof detailText - (size_t)named);
    SetCtrlTooltip(panelHandle, PANEL_STATUS, detailText);
    snprintf(statusText, sizeof statusText, "Colvantrix - %s", Shown_file_name(path));
    SetPanelTitle(panelHandle, statusText);
}

/* Notes the columns just read, when there are rows to show them. */
static void Note_columns(void)
{
    if (data.numRows == 0)
        return;
    current.shownColumns = data.numColumns;
    for (int k = 0; k < DATA_MAX_COLUMNS; k++)
        snprintf(current.shownNames[k], SHOWN_NAME_SIZE, "%s", Column_name(k));
}

/* Whether the columns just read are those of the last read with rows. */
static int Same_columns(void)
{
    if (data.numColumns != current.shownColumns)
        return 0;
    for (int k = 0; k < data.numColumns; k++)
        if (strncmp(current.shownNames[k], Column_name(k), SHOWN_NAME_SIZE - 1) != 0)
            return 0;
    return 1;
}

/* The one way the commands show what they read from `path`: the graph
 * redrawn, told first what the new rows are to the view (`refreshKind`)
 * and how many of them it had before (`keptRows`, as Rows_kept says),
 * then the status line, its details and the title.  `emptied`: a followed
 * file that had rows is empty now. */
static void Show_data(const char *path, int refreshKind, int emptied, int keptRows = 0)
{
    SetGraphRefreshKind(panelHandle, PANEL_GRAPH, refreshKind);
    Refresh_Graph_grown(keptRows);
    Note_columns();
    Show_read(path, emptied);
}

/* Shows what a read of `path` that gave `opened` left: the data, or why
 * there is none.  Returns `opened`. */
static int Show_current(const char *path, int opened, int refreshKind)
{
    current.togetherKnown = 0;
    if (opened)
        Show_data(path, refreshKind, 0);
    else
        Show_failure(path);
    return opened;
}

static void Follow_current(int anew);

/* Read_data_file_waiting (long_read.h), with nothing else read meanwhile:
 * a change of the followed file that comes during the wait is read after
 * it.  `completeOnly`: a half-written last line is left out, as following
 * reads. */
static int Read_waiting_as(const char *path, int completeOnly)
{
    current.reading = 1;
    current.changedWhileReading = 0;
    Open_set_complete_lines_only(completeOnly);
    const int opened = Read_data_file_waiting(path);
    Open_set_complete_lines_only(0);
    current.reading = 0;
    return opened;
}

static int Read_waiting(const char *path) { return Read_waiting_as(path, 0); }

/* What changed in the followed file while a long read was waited for. */
static void Follow_what_changed_meanwhile(void)
{
    if (current.changedWhileReading && current.following && current.path[0]) {
        current.changedWhileReading = 0;
        Follow_current(0);
    }
}

/* Reads `path` whole, as the format says (a last line without newline is
 * a row).  `refreshKind` tells the graph whether this is the file it shows
 * read again (keep the user's view) or another one (fit the view). */
static int Read_current(const char *path, int refreshKind)
{
    const int opened = Show_current(path, Read_waiting(path), refreshKind);
    /* The followed file is still the one shown unless another was read. */
    if (!opened || strcmp(path, current.path) == 0)
        Follow_what_changed_meanwhile();
    else
        current.changedWhileReading = 0;
    return opened;
}

/* Follow_file, but that a followed file read whole with every row is read
 * apart and waited for, as any read of every row is. */
static int Follow_read_shown(void)
{
    if (!(Open_options() & READ_ALL))
        return Follow_file(current.path);
    int plan = FOLLOW_PLAN_NONE;
    const int got = Follow_file_on(current.path, &plan);
    if (plan != FOLLOW_PLAN_NEW && plan != FOLLOW_PLAN_WHOLE)
        return got;
    if (!Read_waiting_as(current.path, 1))
        return FOLLOW_FAILED;
    return plan == FOLLOW_PLAN_NEW ? FOLLOW_NEW_FILE : FOLLOW_GREW;
}

/* Follow_current, once: what changed during a wait is not looked at. */
static void Follow_once(int anew)
{
    const int rowsBefore = data.numRows;
    const int got = Follow_read_shown();
    if (got == FOLLOW_UNCHANGED)
        return;
    if (got == FOLLOW_FAILED) {
        Show_failure(current.path);
        return;
    }
    /* Rows added to the same file leave what As suggested would do as it
     * was: the sample of its start is the same. */
    if (got == FOLLOW_NEW_FILE || anew || rowsBefore == 0)
        current.togetherKnown = 0;
    const int fit = anew || (data.numRows > 0 && (got == FOLLOW_NEW_FILE || rowsBefore == 0));
    int kind = UIR_REFRESH_SAME_SOURCE;
    if (fit)
        kind = !anew && Same_columns() ? UIR_REFRESH_SAME_CURVES : UIR_REFRESH_NEW_DATA;
    Show_data(current.path, kind, data.numRows == 0 && rowsBefore > 0,
              kind == UIR_REFRESH_SAME_SOURCE ? Rows_kept() : 0);
}

/* The followed file changed, or following begins: reads what is new in
 * it, complete lines only, and redraws only when something was read.  A
 * file that is another one now, or the first rows after none, fit the
 * view, keeping the curves the user hid when its columns are the ones
 * shown last; an emptied one keeps its axes.  With `anew`, the rows mean
 * something else (the reading options changed) and the view fits.  What
 * changed during one follow's wait is followed next, in turn, for as long
 * as the file keeps changing while it is read. */
static void Follow_current(int anew)
{
    Follow_once(anew);
    while (current.changedWhileReading && current.following && current.path[0]) {
        current.changedWhileReading = 0;
        Follow_once(0);
    }
}

/* Open_file, with the read already made when `ahead` is not NULL. */
static int Open_current(const char *path, const READ_AHEAD *ahead)
{
    if (path == NULL || path[0] == '\0')
        return 0;
    const int same = current.path[0] && strcmp(path, current.path) == 0;
    if (!same)
        current.suggestedOn = 0;
    const int kind = same ? UIR_REFRESH_SAME_SOURCE : UIR_REFRESH_NEW_DATA;
    const int opened = ahead ? Show_current(path, ahead->opened, kind) : Read_current(path, kind);
    if (opened && path != current.path) {
        Copy_path(current.path, path);
        if (current.following)
            WatchFile(panelHandle, current.path);
    }
    return opened;
}

int Open_file(const char *path) { return Open_current(path, NULL); }

int Open_file_read_ahead(READ_AHEAD *ahead, const char *path)
{
    assert(ahead);
    Read_ahead_wait_shown(ahead);
    /* A name the run-time gave back otherwise (in UTF-8 on Windows) is
     * read again under the name it gave. */
    const int same = ahead->started && ahead->allocated && path && strcmp(ahead->path, path) == 0;
    /* What was read under the other name is not this file's: gone before
     * the read, so that a failure does not leave it to be drawn. */
    if (!same && ahead->started && ahead->allocated) {
        Forget_last_read();
        data.numRows = data.numColumns = 0;
    }
    return Open_current(path, same ? ahead : NULL);
}

int Read_current_file_anew(void)
{
    current.suggestedOn = 0;
    if (!current.path[0])
        return 0;
    /* While following, a half-written last line stays out whatever the
     * options. */
    if (current.following) {
        Follow_current(1);
        return Open_failure() == 0;
    }
    return Read_current(current.path, UIR_REFRESH_NEW_DATA);
}

/* Read_as_suggested's way to read a followed file: complete lines only. */
static int Follow_read(const char *path)
{
    if (Open_options() & READ_ALL)
        return Read_waiting_as(path, 1);
    return Follow_file(path) != FOLLOW_FAILED;
}

int Read_current_file_suggested(void)
{
    if (!current.path[0])
        return 0;
    const REPORT_HINTS keys = Read_menu_hints();
    int turnedOn = 0, stored = 0;
    const int opened = Read_as_suggested(
        current.path, &keys, current.following ? Follow_read : Read_waiting, &turnedOn, &stored);
    current.suggestedOn = turnedOn;
    current.togetherKnown = 0;
    Show_read_options();
    /* A round after the first that could not open the file leaves the
     * rows an earlier round read: the graph, which reads them where they
     * lie, is given them before the failure is told. */
    if (stored)
        Show_data(current.path, UIR_REFRESH_NEW_DATA, 0);
    if (!opened)
        Show_failure(current.path);
    Follow_what_changed_meanwhile();
    return opened;
}

void Forget_current_file(void)
{
    memset(&current, 0, sizeof current);
}

void mnuOpen(int menuBar, int menuItem, void *callbackData, int panel)
{
    (void)menuBar;
    (void)menuItem;
    (void)callbackData;
    (void)panel;
    char path[UIR_MAX_PATHNAME_LEN];

    if (FileSelectPopup(current.lastDirectory, DATA_FILES, DATA_FILES ";*.dat;*.csv;*.tsv;*.txt",
                        "Open Data File", UIR_BUTTON_LOAD, 0, 0, 1, 0, path) != 1)
        return;
    Copy_path(current.lastDirectory, path);
    char *slash = strrchr(current.lastDirectory, '/');
    if (slash)
        *(slash == current.lastDirectory ? slash + 1 : slash) = '\0';
    Open_file(path);
}

void mnuReload(int menuBar, int menuItem, void *callbackData, int panel)
{
    (void)menuBar;
    (void)menuItem;
    (void)callbackData;
    (void)panel;
    if (current.path[0])
        Open_file(current.path);
}

/* Follow changes on or off, the current file watched by name while on. */
static void Set_following(int on)
{
    current.following = on;
    WatchFile(panelHandle, current.following && current.path[0] ? current.path : NULL);
    if (!current.following)
        Show_awaited(AWAITING_NOTHING, current.path);
    if (!current.path[0])
        return;
    /* Catch up with what changed while nobody was looking. */
    if (current.following)
        Follow_current(0);
    /* No longer written as we look: a last line left out waiting for its
     * newline is read as the format says. */
    else if (Open_left_out() & OPEN_LEFT_UNFINISHED)
        Read_current(current.path, UIR_REFRESH_SAME_SOURCE);
}

void mnuFollow(int menuBar, int menuItem, void *callbackData, int panel)
{
    (void)menuBar;
    (void)callbackData;
    (void)panel;
    int checked = 0;
    if (GetMenuItemVal(panelHandle, menuItem, &checked) < 0)
        return;
    Set_following(checked);
}

void Follow_from_start(const char *path)
{
    if (path == NULL || path[0] == '\0')
        return;
    /* A file that is not there yet is followed all the same: it is read
     * once it appears, as a logger about to start would want. */
    if (!current.path[0])
        Copy_path(current.path, path);
    SetMenuItemVal(panelHandle, MENUBAR_FILE_FOLLOW, 1);
    Set_following(1);
}

int Panel_Drop(int panel, int event, void *callbackData, int eventData1, int eventData2)
{
    (void)panel;
    (void)callbackData;
    (void)eventData1;
    (void)eventData2;
    char path[UIR_MAX_PATHNAME_LEN];
    if (event == UIR_EVENT_FILE_DROPPED && GetDroppedFile(path) == 1)
        Open_file(path);
    return 0;
}

int Panel_FileChanged(int panel, int event, void *callbackData, int eventData1, int eventData2)
{
    (void)panel;
    (void)callbackData;
    (void)eventData1;
    (void)eventData2;
    if (event != UIR_EVENT_FILE_CHANGED || !current.following || !current.path[0])
        return 0;
    /* The wait for a long read lets the watch's timer run: the reader is
     * busy, and the change is read once it is done. */
    if (current.reading)
        current.changedWhileReading = 1;
    else
        Follow_current(0);
    return 0;
}
