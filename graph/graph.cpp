/* graph.cpp - draws the dataset on the panel's graph, one plot per column,
 * and the commands that redraw it (the X-data check box) or copy it. */
#include "graph.h"

#include "../app/app.h"
#include "../dataset/dataset.h"
#include "../dataset/reader/time_token.h"
#include "colvantrix_ids.h"
#include "uiruntime.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int status;

/* What the viewer waits for, said in the empty graph; "" for nothing. */
static char waitingFor[UIR_MAX_PATHNAME_LEN + 64];

/* Which of the store's rows the graph shows (View > Last rows): the newest
 * `last` of them, or every one when `last` is 0. */
typedef struct SHOWN_ROWS {
    int last;
} SHOWN_ROWS;

static SHOWN_ROWS shownRows;

/* The first row of the store the graph shows. */
static int First_shown_row(void)
{
    return shownRows.last > 0 && data.numRows > shownRows.last ? data.numRows - shownRows.last : 0;
}

void Show_last_rows(int count)
{
    assert(count >= 0);
    shownRows.last = count;
}

int Last_rows_shown(void) { return shownRows.last; }

/* The blank lines that break the curves, as rows of what the graph is
 * given when it starts at store row `from`: those at or before it cut
 * nothing there.  Without memory for the shifted table the curves are
 * drawn unbroken, which loses no point. */
static void Show_breaks(int from)
{
    const int *breaks = NULL;
    const unsigned char *newSets = NULL;
    const int count = Row_breaks(&breaks, &newSets);
    if (from == 0 || count == 0) {
        SetGraphRowBreaks(panelHandle, PANEL_GRAPH, breaks, count);
        return;
    }
    int *shifted = (int *)malloc((size_t)count * sizeof *shifted);
    int n = 0;
    for (int i = 0; shifted && i < count; i++)
        if (breaks[i] > from)
            shifted[n++] = breaks[i] - from;
    SetGraphRowBreaks(panelHandle, PANEL_GRAPH, shifted, n);
    free(shifted);
}

/* Room for a name line 1 gave, and what tells two alike apart. */
#define PLOT_NAME_SIZE 256

/* What the user calls column `index`: the name line 1 gave it, else
 * "Column N", N its place in the file's lines (users number columns from
 * 1, and a picked column is still "Column 12"). */
static void Column_title(int index, char *out, size_t size)
{
    const char *name = Column_name(index);
    if (name && name[0])
        snprintf(out, size, "%s", name);
    else
        snprintf(out, size, "Column %d", Column_place(index));
}

/* The curve's name: its column's title, told apart from any other
 * column's that reads the same, since the graph knows a curve across
 * refreshes by its name. */
static void Plot_name(int index, char *out, size_t size)
{
    char other[PLOT_NAME_SIZE];
    Column_title(index, out, size);
    for (int k = 0; k < data.numColumns && k < DATA_MAX_COLUMNS; k++) {
        if (k == index)
            continue;
        Column_title(k, other, sizeof other);
        if (strcmp(out, other) == 0) {
            const size_t n = strlen(out);
            snprintf(out + n, size - n, " (column %d)", Column_place(index));
            return;
        }
    }
}

/* The words in the middle of the graph while it draws no curve: why X
 * data draws none, what the viewer waits for, or the form's own hint to
 * open a file. */
static void Show_graph_hint(void)
{
    if (status && data.numColumns == 1)
        SetGraphEmptyText(panelHandle, PANEL_GRAPH,
                          "X data needs a second column: this file has only one");
    else
        SetGraphEmptyText(panelHandle, PANEL_GRAPH, waitingFor[0] ? waitingFor : NULL);
}

void Graph_waiting_for(const char *what)
{
    snprintf(waitingFor, sizeof waitingFor, "%s", what ? what : "");
    Show_graph_hint();
}

/* Column `index` holds dates or times: plot `plot`'s `axis` shows them as
 * such. */
static void Show_times(int plot, int axis, int index)
{
    int digits = 0, zoned = 0;
    const int kind = Column_time(index, &digits, &zoned);
    if (kind == TIME_DATE || kind == TIME_DATE_TIME)
        SetPlotTimeAxis(panelHandle, PANEL_GRAPH, plot, axis, UIR_VALUES_DATE_TIMES, digits, zoned);
    else if (kind == TIME_OF_DAY)
        SetPlotTimeAxis(panelHandle, PANEL_GRAPH, plot, axis, UIR_VALUES_TIMES_OF_DAY, digits,
                        zoned);
}

void Refresh_Graph_all(void)
{
    char xTitle[PLOT_NAME_SIZE];

    DeleteGraphPlot(panelHandle, PANEL_GRAPH, UIR_ALL_PLOTS, 1);
    for (int k = 0; k < DATA_MAX_COLUMNS; k++)
        data.plotHandle[k] = 0;
    Store_shown();
    /* The graph is given the rows it shows (View > Last rows), from the
     * store's row `from` on, in place. */
    const int from = First_shown_row();
    const int rows = data.numRows - from;
    /* Hovering names a row's line in the file, which options that leave
     * lines out make other than row + 1. */
    const int *lines = Row_lines();
    SetGraphRowLines(panelHandle, PANEL_GRAPH, lines ? lines + from : NULL, rows);
    /* The newest rows of a long file are numbered as in the file. */
    SetGraphFirstRow(panelHandle, PANEL_GRAPH, Row_first() + from);
    /* Blank lines between rows break the curves; words name the rows. */
    Show_breaks(from);
    const char *labels = Row_labels();
    SetGraphRowLabels(panelHandle, PANEL_GRAPH,
                      labels ? labels + (size_t)from * READ_LABEL_BYTES : NULL, READ_LABEL_BYTES, rows);
    if (status)
        Column_title(0, xTitle, sizeof xTitle);
    SetGraphAxisLabel(panelHandle, PANEL_GRAPH, UIR_AXIS_X, status ? xTitle : "Row");
    Show_graph_hint();
    /* Column 0 is the x axis in X-data mode, not a curve. */
    for (int k = status ? 1 : 0; k < DATA_MAX_COLUMNS && k < data.numColumns; k++)
        Refresh_Graph(k);
}

void Refresh_Graph_grown(int keptRows)
{
    /* The plots of the last refresh began with row 0 too, or they were
     * not as long as the rows kept, and the graph will not take them. */
    if (keptRows > 0 && First_shown_row() == 0)
        SetGraphRowsKept(panelHandle, PANEL_GRAPH, keptRows);
    Refresh_Graph_all();
}

void Refresh_Graph(int index)
{
    char name[PLOT_NAME_SIZE + 16];

    if (data.plotHandle[index] != 0) {
        DeleteGraphPlot(panelHandle, PANEL_GRAPH, data.plotHandle[index], 1);
        data.plotHandle[index] = 0;
    }
    const int from = First_shown_row();
    const int rows = data.numRows - from;
    if (status == 0)
        data.plotHandle[index] =
            PlotY(panelHandle, PANEL_GRAPH, data.column[index] + from, rows, UIR_TYPE_FLOAT,
                  UIR_PLOT_CONNECTED_POINTS, UIR_POINT_SOLID_CIRCLE, UIR_LINE_SOLID, 1,
                  data.plotColor[index]);
    else
        data.plotHandle[index] =
            PlotXY(panelHandle, PANEL_GRAPH, data.column[0] + from, data.column[index] + from, rows,
                   UIR_TYPE_FLOAT, UIR_TYPE_FLOAT, UIR_PLOT_CONNECTED_POINTS,
                   UIR_POINT_SOLID_CIRCLE, UIR_LINE_SOLID, 1, data.plotColor[index]);
    if (data.plotHandle[index] <= 0)
        return;
    Plot_name(index, name, sizeof name);
    SetPlotName(panelHandle, PANEL_GRAPH, data.plotHandle[index], name);
    /* Columns kept less their first value: the graph shows the true ones. */
    const double xOffset = status ? Column_offset(0) : 0.0;
    const double yOffset = Column_offset(index);
    if (xOffset != 0.0 || yOffset != 0.0)
        SetPlotOffsets(panelHandle, PANEL_GRAPH, data.plotHandle[index], xOffset, yOffset);
    if (status)
        Show_times(data.plotHandle[index], UIR_AXIS_X, 0);
    Show_times(data.plotHandle[index], UIR_AXIS_Y, index);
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
        SetGraphRefreshKind(panelHandle, PANEL_GRAPH, UIR_REFRESH_SAME_CURVES);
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
