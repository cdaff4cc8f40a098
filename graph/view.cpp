/* view.cpp - the View menu and File > Save graph as...: how the graph shows
 * the columns, and writing its picture to a file the user names. */
#include "graph.h"

#include "../app/app.h"
#include "../dataset/dataset.h"
#include "colvantrix_ids.h"
#include "uiruntime.h"

#include <cstdio>
#include <cstring>

/* The folder of the last picture saved, for the next one. */
static char saveDirectory[UIR_MAX_PATHNAME_LEN];

/* A check item's new state to the graph attribute it stands for. */
static void Follow_check_item(int menuItem, int attribute)
{
    int checked = 0;
    if (GetMenuItemVal(panelHandle, menuItem, &checked) < 0)
        return;
    SetGraphAttribute(panelHandle, PANEL_GRAPH, attribute, checked);
}

void mnuLogY(int menuBar, int menuItem, void *callbackData, int panel)
{
    (void)menuBar;
    (void)callbackData;
    (void)panel;
    Follow_check_item(menuItem, UIR_GRAPH_LOG_Y);
}

void mnuStacked(int menuBar, int menuItem, void *callbackData, int panel)
{
    (void)menuBar;
    (void)callbackData;
    (void)panel;
    Follow_check_item(menuItem, UIR_GRAPH_STACKED);
}

void mnuMarkers(int menuBar, int menuItem, void *callbackData, int panel)
{
    (void)menuBar;
    (void)callbackData;
    (void)panel;
    Follow_check_item(menuItem, UIR_GRAPH_MARKERS);
}

void mnuShowAll(int menuBar, int menuItem, void *callbackData, int panel)
{
    (void)menuBar;
    (void)menuItem;
    (void)callbackData;
    (void)panel;
    ShowAllGraphPlots(panelHandle, PANEL_GRAPH);
}

void mnuFit(int menuBar, int menuItem, void *callbackData, int panel)
{
    (void)menuBar;
    (void)menuItem;
    (void)callbackData;
    (void)panel;
    FitGraphView(panelHandle, PANEL_GRAPH);
}

/* The legend's items and the places they stand for, in menu order. */
static const struct {
    int item, place;
} legendItems[] = {
    {MENUBAR_VIEW_LEGEND_INSIDE, UIR_LEGEND_INSIDE},
    {MENUBAR_VIEW_LEGEND_OUTSIDE, UIR_LEGEND_OUTSIDE},
    {MENUBAR_VIEW_LEGEND_HIDDEN, UIR_LEGEND_HIDDEN},
};

void mnuLegend(int menuBar, int menuItem, void *callbackData, int panel)
{
    (void)menuBar;
    (void)callbackData;
    (void)panel;
    const int count = (int)(sizeof legendItems / sizeof legendItems[0]);
    int place = -1;
    for (int i = 0; i < count; i++)
        if (legendItems[i].item == menuItem)
            place = legendItems[i].place;
    if (place < 0)
        return;
    /* One of the three is checked, whatever the menu itself does. */
    for (int i = 0; i < count; i++)
        SetMenuItemVal(panelHandle, legendItems[i].item, legendItems[i].item == menuItem);
    SetGraphAttribute(panelHandle, PANEL_GRAPH, UIR_GRAPH_LEGEND, place);
}

/* The Last rows items and the counts they stand for, in menu order; the
 * last asks for its count. */
#define ROWS_TYPED (-1)
static const struct {
    int item, rows;
} lastRowsItems[] = {
    {MENUBAR_VIEW_ROWS_ALL, 0},         {MENUBAR_VIEW_ROWS_1000, 1000},
    {MENUBAR_VIEW_ROWS_10000, 10000},   {MENUBAR_VIEW_ROWS_100000, 100000},
    {MENUBAR_VIEW_ROWS_TYPED, ROWS_TYPED},
};
#define LAST_ROWS_ITEMS ((int)(sizeof lastRowsItems / sizeof lastRowsItems[0]))

/* Checks the item that stands for `rows` (Last N rows... for a count no
 * other item has) and clears the rest. */
static void Check_last_rows_item(int rows)
{
    int checked = MENUBAR_VIEW_ROWS_TYPED;
    for (int i = 0; i < LAST_ROWS_ITEMS; i++)
        if (lastRowsItems[i].rows == rows)
            checked = lastRowsItems[i].item;
    for (int i = 0; i < LAST_ROWS_ITEMS; i++)
        SetMenuItemVal(panelHandle, lastRowsItems[i].item, lastRowsItems[i].item == checked);
}

void mnuLastRows(int menuBar, int menuItem, void *callbackData, int panel)
{
    (void)menuBar;
    (void)callbackData;
    (void)panel;
    int rows = -2;
    for (int i = 0; i < LAST_ROWS_ITEMS; i++)
        if (lastRowsItems[i].item == menuItem)
            rows = lastRowsItems[i].rows;
    if (rows == -2)
        return;
    const int before = Last_rows_shown();
    if (rows == ROWS_TYPED) {
        const int start = before > 0 ? before : 1000;
        /* As many as a store that grows to every row can hold. */
        if (NumberPopup(panelHandle, "Last rows", "Show the newest rows, how many:", start, 1,
                        DATA_ALL_MAX_ROWS, &rows) != 1) {
            /* The menu checked the item on its own: the one in force again. */
            Check_last_rows_item(before);
            return;
        }
    }
    Check_last_rows_item(rows);
    if (rows == before)
        return;
    Show_last_rows(rows);
    /* The same curves over other rows: fitted to them, hidden ones kept. */
    SetGraphRefreshKind(panelHandle, PANEL_GRAPH, UIR_REFRESH_SAME_CURVES);
    Refresh_Graph_all();
}

void mnuSaveGraph(int menuBar, int menuItem, void *callbackData, int panel)
{
    (void)menuBar;
    (void)menuItem;
    (void)callbackData;
    (void)panel;
    char path[UIR_MAX_PATHNAME_LEN];
    char folder[UIR_MAX_PATHNAME_LEN];
    char message[2 * UIR_MAX_PATHNAME_LEN];

    if (GraphSavePopup(saveDirectory, "Save Graph", path) != 1)
        return;
    snprintf(folder, sizeof folder, "%s", path);
    char *slash = strrchr(folder, '/');
    if (slash)
        *(slash == folder ? slash + 1 : slash) = '\0';
    else
        snprintf(folder, sizeof folder, ".");
    snprintf(saveDirectory, sizeof saveDirectory, "%s", folder);

    const int result = SaveGraphToFile(panelHandle, PANEL_GRAPH, path);
    if (result == 0)
        return;
    const char *name = strrchr(path, '/') ? strrchr(path, '/') + 1 : path;
    snprintf(message, sizeof message, "The graph was not saved as %s: %s.", name,
             Save_failure_words(result));
    MessagePopup("Save Graph", message);
}

const char *Save_failure_words(int result)
{
    static char badName[200];
    /* The run-time names the cause: the folder is not looked at again here,
     * where a missing one would look like one without permission. */
    switch (result) {
    case UIR_ERR_BAD_ARGUMENT:
        snprintf(badName, sizeof badName, "the name must end in %s", Picture_extensions_text());
        return badName;
    case UIR_ERR_NO_FOLDER:
        return "that folder does not exist";
    case UIR_ERR_NO_PERMISSION:
        return "no permission to write there";
    case UIR_ERR_NO_ROOM:
        return "the disk is full";
    case UIR_ERR_NAME_TOO_LONG:
        return "the name is longer than the system allows";
    case UIR_ERR_IS_FOLDER:
        return "that is a folder";
    case UIR_ERR_NOT_A_FOLDER:
        return "a part of that path is a file, not a folder";
    }
    return "it could not be written";
}

const char *Picture_extensions_text(void)
{
    /* Made again at each call rather than once: the list is the run-time's,
     * and a test's recording run-time may give another. */
    static char text[160];
    const int count = PictureFormatCount();
    text[0] = '\0';
    for (int i = 0; i < count; i++) {
        const char *joint = i == 0 ? "" : i == count - 1 ? " or " : ", ";
        const size_t used = strlen(text);
        snprintf(text + used, sizeof text - used, "%s.%s", joint, PictureFormatExtension(i));
    }
    return text;
}
