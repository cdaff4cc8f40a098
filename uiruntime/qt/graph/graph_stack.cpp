// graph_stack.cpp - the graph control's layout: every curve on one plot, or
// stacked, one plot per shown curve sharing x, with the axes titled to match,
// and each plot given the room its labels need.
#include "uirgraph.h"

#include "fast_grid.h"
#include "fast_plot.h"
#include "graph_axes.h"

#include <cassert>
#include <cmath>

using graph_axes::ViewGuard;

namespace {

// A plot's name, written across beside it when plots are stacked.  A text
// element holds its row to its text's height; this one leaves the row to
// the plot.
class PlotName : public QCPTextElement {
public:
    using QCPTextElement::QCPTextElement;
    QSize maximumOuterSizeHint() const override { return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX); }
};

QCPTextElement *newPlotName(QCustomPlot *plot)
{
    auto *name = new PlotName(plot);
    name->setTextFlags(Qt::AlignRight | Qt::AlignVCenter);
    name->setAutoMargins(QCP::msNone);
    name->setMargins(QMargins());
    return name;
}

} // namespace

void UirGraph::setUpStack()
{
    // One row a plot: its name (written only when stacked) and the plot.
    QCPAxisRect *first = axisRect();
    plotLayout()->take(first);
    m_stack = new QCPLayoutGrid;
    plotLayout()->addElement(0, 0, m_stack);
    m_names.append(newPlotName(this));
    m_stack->addElement(0, 0, m_names.first());
    m_stack->addElement(0, 1, first);
    // Stacked plots keep apart by their margins alone.
    m_stack->setRowSpacing(0);
    m_stack->setColumnSpacing(0);
    m_stack->setColumnStretchFactors({1e-4, 1});
}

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
    updateRowTicks();
    updateTimeAxes();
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
        m_stack->remove(m_extraRects.takeLast());
        m_stack->remove(m_names.takeLast());
    }
    m_stack->simplify();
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
    m_names.append(newPlotName(this));
    m_stack->addElement(m_extraRects.size() + 1, 0, m_names.last());
    m_stack->addElement(m_extraRects.size() + 1, 1, r);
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
    // Stacked plots are short: their names are written across, beside them.
    for (QCPAxis *y : valueAxes())
        graph_axes::setTitleAside(y, stackedNow);
}

int UirGraph::minimumPlotHeight() const
{
    return 3 * QFontMetrics(yAxis->tickLabelFont()).height();
}

QList<QRect> UirGraph::plotRects() const
{
    QList<QRect> rects{axisRect()->rect()};
    for (QCPAxisRect *r : m_extraRects)
        rects.append(r->rect());
    return rects;
}

void UirGraph::updateLayout()
{
    // Ticks and titles are made in a layout's first phase for the axis
    // lengths of the layout before, and the plots' least sizes follow their
    // labels: a layout that changes either is done again.
    for (int pass = 0; pass < 3; pass++) {
        const QList<QRect> before = plotRects();
        QCustomPlot::updateLayout();
        const bool refitted = fitPlotsToLabels();
        if (!refitted && plotRects() == before)
            break;
    }
    // Pictures of other sizes are laid out too, but only the widget's own
    // layout says what height it needs.
    if (viewport() == rect())
        askForNeededHeight();
}

bool UirGraph::fitPlotsToLabels()
{
    const bool stackedNow = !m_extraRects.isEmpty();
    QList<QCPAxisRect *> rects{axisRect()};
    rects += m_extraRects;
    assert(m_names.size() == rects.size());
    bool changed = false;
    for (int i = 0; i < rects.size(); i++) {
        QCPAxisRect *r = rects[i];
        QCPAxis *y = r->axis(QCPAxis::atLeft);
        QMargins margins = m_plainMargins;
        QSize least = m_plainMinimum;
        if (stackedNow) {
            // Half a label above and below, so that the labels of ticks at
            // a plot's ends stay clear of the next plot's.
            const int half = int(std::ceil(QFontMetricsF(y->tickLabelFont()).height() / 2)) + 1;
            margins.setTop(half);
            margins.setBottom(half);
            least.setHeight(minimumPlotHeight());
        }
        if (r->minimumMargins() != margins || r->minimumSize() != least) {
            r->setMinimumMargins(margins);
            r->setMinimumSize(least);
            changed = true;
        }
        for (QCPAxis *axis : r->axes())
            graph_axes::fitTitle(axis);
        changed |= fitPlotName(i);
    }
    return changed;
}

bool UirGraph::fitPlotName(int row)
{
    assert(row >= 0 && row < m_names.size());
    const bool stackedNow = !m_extraRects.isEmpty();
    QCPTextElement *name = m_names[row];
    QCPAxisRect *r = row == 0 ? axisRect() : m_extraRects[row - 1];
    QCPAxis *y = r->axis(QCPAxis::atLeft);
    // No name takes more than a fifth of the width.
    const QString text =
        stackedNow ? graph_axes::asideText(y, y->labelFont(), viewport().width() / 5.0) : QString();
    name->setFont(y->labelFont());
    // Level with its plot, a little apart from the tick labels.
    name->setMargins(stackedNow ? QMargins(4, r->margins().top(), 8, r->margins().bottom())
                                : QMargins());
    if (name->text() == text)
        return false;
    // The names' column is as wide as the widest: another layout.
    name->setText(text);
    return true;
}

void UirGraph::askForNeededHeight()
{
    if (m_formMinHeight < 0)
        m_formMinHeight = minimumHeight();
    const auto needed = [this] {
        return std::max(m_formMinHeight, plotLayout()->minimumOuterSizeHint().height());
    };
    if (m_heightAsked || needed() == minimumHeight())
        return;
    // Not during a replot: a new height lays the graph out again.
    m_heightAsked = true;
    QMetaObject::invokeMethod(
        this,
        [this, needed] {
            m_heightAsked = false;
            setMinimumHeight(needed());
        },
        Qt::QueuedConnection);
}
