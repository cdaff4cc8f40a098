/* view.cpp - the View menu and File > Save graph as...: how the graph shows
 * the columns, and writing its picture to a file the user names. */
#include "graph.h"

#include "../app/app.h"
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
    /* The run-time names the cause: the folder is not looked at again here,
     * where a missing one would look like one without permission. */
    const char *why = "it could not be written";
    if (result == UIR_ERR_BAD_ARGUMENT)
        why = "the name must end in .png, .svg or .pdf";
    else if (result == UIR_ERR_NO_FOLDER)
        why = "that folder does not exist";
    else if (result == UIR_ERR_NO_PERMISSION)
        why = "no permission to write there";
    else if (result == UIR_ERR_NO_ROOM)
        why = "the disk is full";
    snprintf(message, sizeof message, "The graph was not saved as %s: %s.", name, why);
    MessagePopup("Save Graph", message);
}
