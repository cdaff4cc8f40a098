/* graph.cpp - draws the dataset on the panel's graph, one plot per column,
 * and the commands that redraw it (the X-data check box) or copy it. */
#include "graph.h"

#include "../app/app.h"
#include "../dataset/dataset.h"
#include "colvantrix_ids.h"
#include "uiruntime.h"

#include <cstdio>

int status;

static int refreshColumn;

void Refresh_Graph_all(void)
{
    DeleteGraphPlot(panelHandle, PANEL_GRAPH, UIR_ALL_PLOTS, 1);
    for (refreshColumn = 0; refreshColumn < DATA_MAX_COLUMNS; refreshColumn++)
        data.plotHandle[refreshColumn] = 0;
    SetGraphAxisLabel(panelHandle, PANEL_GRAPH, UIR_AXIS_X, status ? "Column 1" : "Row");
    /* Column 0 is the x axis in X-data mode, not a curve. */
    refreshColumn = status ? 1 : 0;
    while (refreshColumn < DATA_MAX_COLUMNS && refreshColumn < data.numColumns) {
        Refresh_Graph(refreshColumn);
        refreshColumn++;
    }
}

void Refresh_Graph(int index)
{
    char name[32];

    if (data.plotHandle[index] != 0) {
        DeleteGraphPlot(panelHandle, PANEL_GRAPH, data.plotHandle[index], 1);
        data.plotHandle[index] = 0;
    }
    if (status == 0)
        data.plotHandle[index] =
            PlotY(panelHandle, PANEL_GRAPH, data.column[index], data.numRows, UIR_TYPE_FLOAT,
                  UIR_PLOT_CONNECTED_POINTS, UIR_POINT_SOLID_CIRCLE, UIR_LINE_SOLID, 1,
                  data.plotColor[index]);
    else
        data.plotHandle[index] =
            PlotXY(panelHandle, PANEL_GRAPH, data.column[0], data.column[index], data.numRows,
                   UIR_TYPE_FLOAT, UIR_TYPE_FLOAT, UIR_PLOT_CONNECTED_POINTS,
                   UIR_POINT_SOLID_CIRCLE, UIR_LINE_SOLID, 1, data.plotColor[index]);
    /* Users number columns from 1. */
    snprintf(name, sizeof name, "Column %d", index + 1);
    if (data.plotHandle[index] > 0)
        SetPlotName(panelHandle, PANEL_GRAPH, data.plotHandle[index], name);
}

int chkXdata(int panel, int control, int event, void *callbackData, int eventData1,
             int eventData2)
{
    (void)panel;
    (void)control;
    (void)callbackData;
    (void)eventData1;
    (void)eventData2;
    if (event == UIR_EVENT_COMMIT) {
        GetCtrlVal(panelHandle, PANEL_CHK_XDATA, &status);
        /* x now means something else: the view fits again, but what the
         * user hid stays hidden. */
        SetGraphRefreshKind(panelHandle, PANEL_GRAPH, UIR_REFRESH_NEW_X);
        Refresh_Graph_all();
    }
    return 0;
}

void mnuCopy(int menuBar, int menuItem, void *callbackData, int panel)
{
    (void)menuBar;
    (void)menuItem;
    (void)callbackData;
    (void)panel;
    CopyGraphToClipboard(panelHandle, PANEL_GRAPH);
}
