// graph_ops.cpp - PlotY, PlotXY, DeleteGraphPlot, the graph's labels, and
// what the plotted values and their rows stand for: their offsets, whether
// they are times, their file's lines, the blank lines between them, their
// words and the row they start at.
#include "fast_plot.h"
#include "registry.h"
#include "time_text.h"
#include "uirgraph.h"

#include "uiruntime.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

namespace {

// `count` values of type `type` as the plot's cells: single-precision ones
// read where they lie (PlotY's contract), doubles copied as floats (they
// are drawn at single precision).  False for an unknown type.
bool cellsOf(const void *src, int type, int count, PlotCells &out)
{
    assert(count >= 0 && (src || count == 0));
    if (type == UIR_TYPE_FLOAT) {
        out = PlotCells(static_cast<const float *>(src), size_t(count));
        return true;
    }
    if (type == UIR_TYPE_DOUBLE) {
        const double *d = static_cast<const double *>(src);
        out = PlotCells(std::vector<float>(d, d + count));
        return true;
    }
    return false;
}

// Accepts the one supported combination of plot, point and line style, and fills in *style only on
// success.
int checkStyle(int plotStyle, int pointStyle, int lineStyle, int pointFrequency, int color,
               UirGraph::Style *style)
{
    assert(style);
    if (plotStyle != UIR_PLOT_CONNECTED_POINTS || pointStyle != UIR_POINT_SOLID_CIRCLE ||
        lineStyle != UIR_LINE_SOLID || pointFrequency < 1 || color < 0 || color > 0xFFFFFF)
        return UIR_ERR_BAD_ARGUMENT;
    // The colour is packed as 0xRRGGBB: 0xFF8000 gives red 255, green 128, blue 0.
    style->color = QColor((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
    style->markerEvery = pointFrequency;
    return 0;
}

int addPlot(int panel, int control, const void *xArray, int xType, const void *yArray,
            int yType, int numPoints, int plotStyle, int pointStyle, int lineStyle,
            int pointFrequency, int color, bool againstX)
{
    int err = 0;
    UirGraph *g = uir::graph(panel, control, &err);
    if (!g)
        return err;
    UirGraph::Style style;
    if (checkStyle(plotStyle, pointStyle, lineStyle, pointFrequency, color, &style) < 0)
        return UIR_ERR_BAD_ARGUMENT;
    if (numPoints < 0 || (numPoints > 0 && (!yArray || (againstX && !xArray))))
        return UIR_ERR_BAD_ARGUMENT;
    PlotCells xs, ys;
    if (!cellsOf(yArray, yType, numPoints, ys))
        return UIR_ERR_BAD_ARGUMENT;
    if (againstX && !cellsOf(xArray, xType, numPoints, xs))
        return UIR_ERR_BAD_ARGUMENT;
    const int handle = g->addPlot(std::move(xs), std::move(ys), style);
    g->refresh();
    return handle;
}

} // namespace

int PlotY(int panel, int control, const void *yArray, int numPoints, int yDataType,
          int plotStyle, int pointStyle, int lineStyle, int pointFrequency, int color)
{
    // The null x array and type 0 are not looked at, because againstX is false.
    return addPlot(panel, control, nullptr, 0, yArray, yDataType, numPoints, plotStyle,
                   pointStyle, lineStyle, pointFrequency, color, false);
}

int PlotXY(int panel, int control, const void *xArray, const void *yArray, int numPoints,
           int xDataType, int yDataType, int plotStyle, int pointStyle, int lineStyle,
           int pointFrequency, int color)
{
    return addPlot(panel, control, xArray, xDataType, yArray, yDataType, numPoints, plotStyle,
                   pointStyle, lineStyle, pointFrequency, color, true);
}

int DeleteGraphPlot(int panel, int control, int plotHandle, int refresh)
{
    int err = 0;
    UirGraph *g = uir::graph(panel, control, &err);
    if (!g)
        return err;
    // Removing all plots succeeds even when there are none, while an unknown single handle is an
    // error.
    if (plotHandle == UIR_ALL_PLOTS)
        g->removeAllPlots();
    else if (!g->removePlot(plotHandle))
        return UIR_ERR_BAD_PLOT;
    // A caller deleting several plots can pass 0 until the last one and pay for one refresh.
    if (refresh)
        g->refresh();
    return 0;
}

int SetGraphAxisLabel(int panel, int control, int axis, const char *label)
{
    int err = 0;
    UirGraph *g = uir::graph(panel, control, &err);
    if (!g)
        return err;
    if (!label || (axis != UIR_AXIS_X && axis != UIR_AXIS_Y))
        return UIR_ERR_BAD_ARGUMENT;
    g->setAxisLabel(axis == UIR_AXIS_X, QString::fromUtf8(label));
    return 0;
}

int SetGraphEmptyText(int panel, int control, const char *text)
{
    int err = 0;
    UirGraph *g = uir::graph(panel, control, &err);
    if (!g)
        return err;
    if (text)
        g->setHint(QString::fromUtf8(text));
    else
        g->dropHint();
    return 0;
}

int SetPlotName(int panel, int control, int plotHandle, const char *name)
{
    int err = 0;
    UirGraph *g = uir::graph(panel, control, &err);
    if (!g)
        return err;
    if (!name)
        return UIR_ERR_BAD_ARGUMENT;
    if (!g->setPlotName(plotHandle, QString::fromUtf8(name)))
        return UIR_ERR_BAD_PLOT;
    g->replot(QCustomPlot::rpQueuedReplot);
    return 0;
}

int SetPlotOffsets(int panel, int control, int plotHandle, double xOffset, double yOffset)
{
    int err = 0;
    UirGraph *g = uir::graph(panel, control, &err);
    if (!g)
        return err;
    // A NaN or infinite offset would spoil the values in the readout, which are made from the
    // offset and the plotted value.
    if (!std::isfinite(xOffset) || !std::isfinite(yOffset))
        return UIR_ERR_BAD_ARGUMENT;
    const FastPlot *p = g->plot(plotHandle);
    if (!p)
        return UIR_ERR_BAD_PLOT;
    // Against the row number x is the row itself: nothing stands for it.
    if (p->againstRow() && xOffset != 0)
        return UIR_ERR_BAD_ARGUMENT;
    g->setPlotOffsets(plotHandle, xOffset, yOffset);
    return 0;
}

static_assert(TimeFormat::Numbers == UIR_VALUES_NUMBERS && TimeFormat::DateTimes == UIR_VALUES_DATE_TIMES &&
                  TimeFormat::TimesOfDay == UIR_VALUES_TIMES_OF_DAY,
              "the graph's kinds of values are the run-time's");
static_assert(TimeFormat::kDays == UIR_TIME_DAYS && TimeFormat::kMinutes == UIR_TIME_MINUTES,
              "the graph's digits of a time are the run-time's");

int SetPlotTimeAxis(int panel, int control, int plotHandle, int axis, int kind, int digits, int utc)
{
    int err = 0;
    UirGraph *g = uir::graph(panel, control, &err);
    if (!g)
        return err;
    if ((axis != UIR_AXIS_X && axis != UIR_AXIS_Y) || kind < UIR_VALUES_NUMBERS ||
        kind > UIR_VALUES_TIMES_OF_DAY || digits < UIR_TIME_DAYS || digits > 9)
        return UIR_ERR_BAD_ARGUMENT;
    const FastPlot *p = g->plot(plotHandle);
    if (!p)
        return UIR_ERR_BAD_PLOT;
    // Against the row number x is the row itself, never a time.
    if (axis == UIR_AXIS_X && p->againstRow())
        return UIR_ERR_BAD_ARGUMENT;
    TimeFormat format;
    format.values = TimeFormat::Values(kind);
    format.digits = digits;
    format.utc = utc != 0;
    g->setPlotTimeFormat(plotHandle, axis == UIR_AXIS_X, format);
    return 0;
}

int SetGraphRowLines(int panel, int control, const int *lines, int numRows)
{
    int err = 0;
    UirGraph *g = uir::graph(panel, control, &err);
    if (!g)
        return err;
    // A bad table is refused whole, and the one before goes too: the call
    // says the rows are others now, and the readout counts rows rather than
    // name lines from a table it cannot trust or one left from other data.
    const bool bad = numRows < 0 ||
                     (lines && std::any_of(lines, lines + numRows, [](int line) { return line < 1; }));
    if (bad || !lines) {
        g->setRowLines(nullptr, 0);
        return bad ? UIR_ERR_BAD_ARGUMENT : 0;
    }
    g->setRowLines(lines, numRows);
    return 0;
}

int SetGraphRowBreaks(int panel, int control, const int *breaks, int count)
{
    int err = 0;
    UirGraph *g = uir::graph(panel, control, &err);
    if (!g)
        return err;
    // Refused whole, and the table before goes too, as with the lines: the
    // call says the rows are others now.  A row given twice is one break.
    const bool bad = count < 0 || (!breaks && count > 0) ||
                     (breaks && count > 0 && (breaks[0] < 1 || !std::is_sorted(breaks, breaks + count)));
    if (bad || !breaks || count == 0) {
        g->setRowBreaks({});
        return bad ? UIR_ERR_BAD_ARGUMENT : 0;
    }
    g->setRowBreaks(std::vector<int>(breaks, breaks + count));
    return 0;
}

int SetGraphRowLabels(int panel, int control, const char *labels, int stride, int numRows)
{
    int err = 0;
    UirGraph *g = uir::graph(panel, control, &err);
    if (!g)
        return err;
    const bool bad = numRows < 0 || (labels && stride < 1);
    if (bad || !labels) {
        g->setRowLabels(RowLabels());
        return bad ? UIR_ERR_BAD_ARGUMENT : 0;
    }
    g->setRowLabels(RowLabels(labels, stride, numRows));
    return 0;
}

int SetGraphFirstRow(int panel, int control, long long firstRow)
{
    int err = 0;
    UirGraph *g = uir::graph(panel, control, &err);
    if (!g)
        return err;
    // Zero is a valid first row; the readout adds the point's index to it, so with 200 the first
    // point is row 200.
    if (firstRow < 0)
        return UIR_ERR_BAD_ARGUMENT;
    g->setFirstRow(firstRow);
    return 0;
}
