/* file_commands.cpp - the current file: opening it from the menu, the
 * command line or a drop, reading it again on F5 or when it changes, and
 * telling the user what was read in the title and the status line. */
#include "dataset.h"
#include "read_menu.h"
#include "read_report.h"

#include "../app/app.h"
#include "colvantrix_ids.h"
#include "uiruntime.h"

#include <cstdio>
#include <cstring>

/* The file the data came from; "" before the first successful open. */
static char currentPath[UIR_MAX_PATHNAME_LEN];
/* The directory of the last file chosen in the dialog, for the next one. */
static char lastDirectory[UIR_MAX_PATHNAME_LEN];
static int followChanges;
static char statusText[UIR_MAX_PATHNAME_LEN + 128];
static char detailText[UIR_MAX_PATHNAME_LEN + 2048];

static const char *Base_name(const char *path)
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
    }
    return "it cannot be read";
}

static void Show_result(const char *path, int opened)
{
    if (!opened) {
        const char *why = Open_failure_words(Open_failure());
        snprintf(statusText, sizeof statusText, "Could not open %s: %s", Base_name(path), why);
        SetCtrlString(panelHandle, PANEL_STATUS, statusText);
        snprintf(detailText, sizeof detailText, "Could not open %s: %s.\nThe graph still shows "
                 "what was read before.", path, why);
        SetCtrlTooltip(panelHandle, PANEL_STATUS, detailText);
        return;
    }
    /* The keys the window really has, so that the offer can be taken. */
    const REPORT_HINTS hints = Read_menu_hints();
    Report_sentence(Read_report(), data.numRows, data.numColumns, &hints, statusText,
                    sizeof statusText);
    SetCtrlString(panelHandle, PANEL_STATUS, statusText);
    const int named = snprintf(detailText, sizeof detailText, "%s\n", path);
    if (named > 0 && (size_t)named < sizeof detailText)
        Report_details(Read_report(), data.numRows, data.numColumns, &hints, detailText + named,
                       sizeof detailText - (size_t)named);
    SetCtrlTooltip(panelHandle, PANEL_STATUS, detailText);
    snprintf(statusText, sizeof statusText, "Colvantrix - %s", Base_name(path));
    SetPanelTitle(panelHandle, statusText);
}

/* `refreshKind` tells the graph whether this is the file it shows read
 * again (keep the user's view) or another one (fit the view). */
static int Read_current(const char *path, int completeLinesOnly, int refreshKind)
{
    SetGraphRefreshKind(panelHandle, PANEL_GRAPH, refreshKind);
    Open_set_complete_lines_only(completeLinesOnly);
    const int opened = Open(path);
    Open_set_complete_lines_only(0);
    Show_result(path, opened);
    return opened;
}

int Open_file(const char *path)
{
    if (path == NULL || path[0] == '\0')
        return 0;
    const int same = currentPath[0] && strcmp(path, currentPath) == 0;
    const int opened =
        Read_current(path, 0, same ? UIR_REFRESH_SAME_SOURCE : UIR_REFRESH_NEW_DATA);
    if (opened && path != currentPath) {
        Copy_path(currentPath, path);
        if (followChanges)
            WatchFile(panelHandle, currentPath);
    }
    return opened;
}

int Read_current_file_anew(void)
{
    if (!currentPath[0])
        return 0;
    return Read_current(currentPath, 0, UIR_REFRESH_NEW_DATA);
}

void Forget_current_file(void)
{
    currentPath[0] = '\0';
    lastDirectory[0] = '\0';
    followChanges = 0;
}

void mnuOpen(int menuBar, int menuItem, void *callbackData, int panel)
{
    (void)menuBar;
    (void)menuItem;
    (void)callbackData;
    (void)panel;
    char path[UIR_MAX_PATHNAME_LEN];

    if (FileSelectPopup(lastDirectory, "*.dat", "*.dat", "Open Data File", UIR_BUTTON_LOAD, 0, 0,
                        1, 0, path) != 1)
        return;
    Copy_path(lastDirectory, path);
    char *slash = strrchr(lastDirectory, '/');
    if (slash)
        *(slash == lastDirectory ? slash + 1 : slash) = '\0';
    Open_file(path);
}

void mnuReload(int menuBar, int menuItem, void *callbackData, int panel)
{
    (void)menuBar;
    (void)menuItem;
    (void)callbackData;
    (void)panel;
    if (currentPath[0])
        Open_file(currentPath);
}

/* Follow changes on or off, the current file watched by name while on. */
static void Set_following(int on)
{
    followChanges = on;
    WatchFile(panelHandle, followChanges && currentPath[0] ? currentPath : NULL);
    /* Catch up with what changed while nobody was looking. */
    if (followChanges && currentPath[0])
        Read_current(currentPath, 1, UIR_REFRESH_SAME_SOURCE);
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
    if (!currentPath[0])
        Copy_path(currentPath, path);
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
    if (!followChanges || !currentPath[0])
        return 0;
    if (event == UIR_EVENT_FILE_CHANGED)
        Read_current(currentPath, 1, UIR_REFRESH_SAME_SOURCE);
    /* A last line without newline was left out because it might still be
     * being written; the file has stopped changing, so it is complete. */
    else if (event == UIR_EVENT_FILE_SETTLED && (Open_left_out() & OPEN_LEFT_UNFINISHED))
        Read_current(currentPath, 0, UIR_REFRESH_SAME_SOURCE);
    return 0;
}
