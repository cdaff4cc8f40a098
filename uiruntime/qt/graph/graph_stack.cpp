// graph_stack.cpp - the graph control's layout: every curve on one plot, or
// stacked, one plot per shown curve sharing x, with the axes titled to match.
#include "uirgraph.h"

#include "fast_grid.h"
#include "fast_plot.h"
#include "graph_axes.h"

#include <cassert>

using graph_axes::ViewGuard;

QList<QCPAxis *> UirGraph::valueAxes() const
{
    QList<QCPAxis *> axes{yAxis};
    for (QCPAxisRect *r : m_extraRects)
        axes.append(r->axis(QCPAxis::atLeft));
    return axes;
}

void UirGraph::setAxisLabel(bool xAxisLabel, const QString &label)
{
    (xAxisLabel ? m_xLabel : m_yLabel) = label;
    layoutPlots();
    replot(QCustomPlot::rpQueuedReplot);
}

void UirGraph::layoutPlots()
{
    const QList<FastPlot *> shown = plotsOnSharedAxes();
    setStackedRectCount(m_stacked ? std::max(0, int(shown.size()) - 1) : 0);
    graph_axes::setScale(yAxis, m_logY);
    for (QCPAxisRect *r : qAsConst(m_extraRects))
        graph_axes::setScale(r->axis(QCPAxis::atLeft), m_logY);

    m_lastShown = shown;
    const bool stackedNow = !m_extraRects.isEmpty();
    assert(!stackedNow || m_extraRects.size() == shown.size() - 1);
    for (int i = 1; i < shown.size() && stackedNow; i++) {
        QCPAxisRect *r = m_extraRects[i - 1];
        shown[i]->setKeyAxis(r->axis(QCPAxis::atBottom));
        shown[i]->setValueAxis(r->axis(QCPAxis::atLeft));
    }
    titleAxes(shown);
}

QList<FastPlot *> UirGraph::plotsOnSharedAxes()
{
    QList<FastPlot *> shown;
    for (FastPlot *p : qAsConst(m_plots)) {
        if (p->keyAxis() != xAxis || p->valueAxis() != yAxis) {
            p->setKeyAxis(xAxis);
            p->setValueAxis(yAxis);
        }
        if (p->visible())
            shown.append(p);
    }
    return shown;
}

void UirGraph::setStackedRectCount(int count)
{
    assert(count >= 0);
    // Rects are reused as they are: only their number changes.
    while (m_extraRects.size() > count) {
        QCPAxisRect *r = m_extraRects.takeLast();
        plotLayout()->remove(r);
    }
    plotLayout()->simplify();
    while (m_extraRects.size() < count)
        m_extraRects.append(addStackedRect());
}

QCPAxisRect *UirGraph::addStackedRect()
{
    auto *r = new QCPAxisRect(this, false);
    QCPAxis *bottom = r->addAxis(QCPAxis::atBottom);
    QCPAxis *left = r->addAxis(QCPAxis::atLeft);
    assert(bottom && left);
    m_grid->adopt(bottom->grid());
    m_grid->adopt(left->grid());
    bottom->grid()->setVisible(true);
    left->grid()->setVisible(true);
    graph_axes::setScale(bottom, false);
    graph_axes::setScale(left, m_logY);
    r->setMarginGroup(QCP::msLeft | QCP::msRight, m_margins);
    r->setRangeDrag(Qt::Horizontal | Qt::Vertical);
    r->setRangeZoom(Qt::Horizontal | Qt::Vertical);
    r->setRangeDragAxes(bottom, left);
    r->setRangeZoomAxes(bottom, left);
    plotLayout()->addElement(m_extraRects.size() + 1, 0, r);
    {
        ViewGuard guard(m_settingView);
        bottom->setRange(xAxis->range());
    }
    watchRanges(bottom, left);
    return r;
}

void UirGraph::titleAxes(const QList<FastPlot *> &shown)
{
    // Each stacked plot is titled with its curve's name; only the lowest
    // carries the x tick labels and title.
    const bool stackedNow = !m_extraRects.isEmpty();
    QCPAxis *lowestX = stackedNow ? m_extraRects.last()->axis(QCPAxis::atBottom) : xAxis;
    graph_axes::setTitle(yAxis, m_stacked && !shown.isEmpty() ? shown.first()->name() : m_yLabel);
    for (int i = 1; i < shown.size() && stackedNow; i++)
        graph_axes::setTitle(m_extraRects[i - 1]->axis(QCPAxis::atLeft), shown[i]->name());
    QList<QCPAxis *> xs{xAxis};
    for (QCPAxisRect *r : qAsConst(m_extraRects))
        xs.append(r->axis(QCPAxis::atBottom));
    for (QCPAxis *x : qAsConst(xs)) {
        x->setTickLabels(x == lowestX);
        graph_axes::setTitle(x, x == lowestX ? m_xLabel : QString());
    }
}
