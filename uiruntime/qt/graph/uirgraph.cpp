// uirgraph.cpp - the graph control's plots: setting it up, adding, naming and
// removing plots, hiding and showing curves, and what is drawn over the
// picture (the hint of an empty graph, the focus frame).
#include "uirgraph.h"

#include "fast_grid.h"
#include "fast_plot.h"
#include "graph_axes.h"

#include <QPainter>

#include <algorithm>
#include <cassert>

using graph_axes::ViewGuard;

namespace {

const int kMarkerSize = 5; // diameter in pixels

} // namespace

UirGraph::UirGraph(QWidget *parent) : QCustomPlot(parent)
{
    setBackground(Qt::white);
    setUpAxesAndGrid();
    watchRanges(xAxis, yAxis);
    setUpInput();
    connect(this, &QCustomPlot::afterReplot, this, [this] {
        if (m_readoutDue)
            updateReadout();
    });
}

void UirGraph::setUpAxesAndGrid()
{
    graph_axes::setScale(xAxis, false);
    graph_axes::setScale(yAxis, false);
    {
        ViewGuard guard(m_settingView);
        xAxis->setRange(0, 10);
        yAxis->setRange(0, 1);
    }
    m_plainMargins = axisRect()->minimumMargins();
    m_plainMinimum = axisRect()->minimumSize();
    setUpStack();
    setUpLegend();
    m_margins = new QCPMarginGroup(this);
    m_grid = new FastGrid(this);
    for (QCPLayerable *child : layer(QLatin1String("grid"))->children())
        if (auto *grid = qobject_cast<QCPGrid *>(child))
            m_grid->adopt(grid);
    axisRect()->setMarginGroup(QCP::msLeft | QCP::msRight, m_margins);
}

int UirGraph::addPlot(std::vector<float> xs, std::vector<float> ys, const Style &style)
{
    return addPlot(PlotCells(std::move(xs)), PlotCells(std::move(ys)), style);
}

int UirGraph::addPlot(PlotCells xs, PlotCells ys, const Style &style)
{
    assert(xs.empty() || xs.size() == ys.size());
    assert(style.markerEvery >= 1);
    auto *plot = new FastPlot(xAxis, yAxis);
    plot->setPen(QPen(style.color, 1.0));
    plot->setMarker(style.color, kMarkerSize, style.markerEvery);
    plot->setMarkersShown(m_markersShown);
    plot->setFirstRow(double(m_firstRow));
    plot->setRowBreaks(m_rowBreaks);
    const size_t index = m_plotsAdded++;
    if (index < m_keptMeasures.size() && m_keptMeasures[index].rows == size_t(m_rowsKept))
        plot->setCellsAfter(std::move(xs), std::move(ys), m_keptMeasures[index]);
    else
        plot->setCells(std::move(xs), std::move(ys));
    const int handle = m_nextHandle++;
    assert(handle > 0 && !m_plots.contains(handle));
    m_plots.insert(handle, plot);
    return handle;
}

bool UirGraph::removePlot(int handle)
{
    FastPlot *p = m_plots.take(handle);
    if (!p)
        return false;
    m_lastShown.removeAll(p);
    removePlottable(p);
    return true;
}

void UirGraph::removeAllPlots()
{
    m_before = viewBeforeRefresh();
    m_emptiedSource = m_nextKind == SameSource && (!m_plots.isEmpty() || m_emptiedSource);
    m_nextKind = NewData;
    m_readoutDue = true;
    m_lastShown.clear();
    m_rowsKept = m_nextRowsKept;
    m_nextRowsKept = 0;
    m_keptMeasures.clear();
    m_plotsAdded = 0;
    for (FastPlot *p : qAsConst(m_plots)) {
        if (m_rowsKept > 0)
            m_keptMeasures.push_back(p->measured());
        removePlottable(p);
    }
    m_plots.clear();
}

bool UirGraph::setPlotName(int handle, const QString &name)
{
    FastPlot *p = m_plots.value(handle);
    if (!p)
        return false;
    p->setName(name);
    const bool hide = m_before.hidden.contains(name) && p->visible();
    if (hide) {
        p->setVisible(false);
        shownChanged();
    } else if (m_stacked) {
        layoutPlots();
    }
    // The curve is known by its name only now: the view kept through the
    // refresh gets its range back.
    if (m_before.kind == SameSource && !m_before.fitted)
        keepView();
    else if (hide)
        fitView();
    return true;
}

bool UirGraph::setPlotOffsets(int handle, double xOffset, double yOffset)
{
    FastPlot *p = m_plots.value(handle);
    if (!p)
        return false;
    p->setOffsets(xOffset, yOffset);
    // The plot's ranges moved: the view is laid out again for them, as it
    // was when the plot came.
    refresh();
    return true;
}

void UirGraph::setRowLines(const int *lines, int count)
{
    assert(count >= 0 && (lines || count == 0));
    m_rowLines = count > 0 ? lines : nullptr;
    m_rowLineCount = m_rowLines ? size_t(count) : 0;
}

void UirGraph::setRowBreaks(std::vector<int> breaks)
{
    // One table for every plot: ten columns of a file share its blank lines.
    m_rowBreaks = breaks.empty() ? nullptr : std::make_shared<const std::vector<int>>(std::move(breaks));
    for (FastPlot *p : qAsConst(m_plots))
        p->setRowBreaks(m_rowBreaks);
    replot(QCustomPlot::rpQueuedReplot);
}

void UirGraph::setRowLabels(RowLabels labels) { m_rowLabels = std::move(labels); }

qint64 UirGraph::lineOfRow(int row) const
{
    assert(row >= 0);
    return size_t(row) < m_rowLineCount ? qint64(m_rowLines[size_t(row)])
                                        : m_firstRow + qint64(row) + 1;
}

void UirGraph::setFirstRow(long long firstRow)
{
    assert(firstRow >= 0);
    if (firstRow == m_firstRow)
        return;
    m_firstRow = firstRow;
    for (FastPlot *p : qAsConst(m_plots))
        p->setFirstRow(double(firstRow));
    if (!m_plots.isEmpty())
        refresh();
}

void UirGraph::toggleShown(FastPlot *plot)
{
    assert(plot && m_plots.key(plot, 0) > 0);
    plot->setVisible(!plot->visible());
    shownChanged();
}

void UirGraph::showOnly(FastPlot *plot)
{
    assert(plot);
    for (FastPlot *p : qAsConst(m_plots))
        p->setVisible(p == plot);
    shownChanged();
}

void UirGraph::showAll()
{
    for (FastPlot *p : qAsConst(m_plots))
        p->setVisible(true);
    shownChanged();
}

void UirGraph::setMarkersShown(bool on)
{
    m_markersShown = on;
    for (FastPlot *p : qAsConst(m_plots))
        p->setMarkersShown(on);
    replot(QCustomPlot::rpQueuedReplot);
}

void UirGraph::setEmptyText(const QString &text)
{
    m_emptyText = text;
    update();
}

void UirGraph::setHint(const QString &text)
{
    // Said again at every refresh of a followed file: only a change is
    // drawn.
    if (m_hinted && m_hint == text)
        return;
    m_hinted = true;
    m_hint = text;
    update();
}

void UirGraph::dropHint()
{
    if (!m_hinted)
        return;
    m_hinted = false;
    m_hint.clear();
    update();
}

void UirGraph::paintEvent(QPaintEvent *event)
{
    QCustomPlot::paintEvent(event);
    // Both are drawn over the picture, not in it, so a copy or a saved file
    // of the graph never shows them.
    const QString &text = m_hinted ? m_hint : m_emptyText;
    const bool hint = m_plots.isEmpty() && !text.isEmpty() && !m_emptiedSource;
    if (!hint && !hasFocus())
        return;
    QPainter painter(this);
    if (hint) {
        QFont f = font();
        f.setPointSizeF(f.pointSizeF() * 1.25);
        painter.setFont(f);
        painter.setPen(QColor(110, 110, 110));
        painter.drawText(axisRect()->rect(), Qt::AlignCenter | Qt::TextWordWrap, text);
    }
    if (hasFocus()) {
        // A frame in the highlight colour: the keys act on this graph.
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}
