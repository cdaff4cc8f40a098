// uirgraph.cpp - see uirgraph.h.
#include "uirgraph.h"

#include "fast_plot.h"

#include <QPainter>
#include <QToolTip>

namespace {

const int kMarkerSize = 5; // diameter in pixels

// Room around the data so that markers on the extremes are not cut in half.
void padRange(QCPAxis *axis)
{
    // Each end moves out by 3 percent of the current length, so 0 to 10 becomes -0.3 to 10.3. A
    // second call would widen it again, which is why restoreView rescales first.
    const QCPRange r = axis->range();
    const double pad = r.size() * 0.03;
    axis->setRange(r.lower - pad, r.upper + pad);
}

} // namespace

UirGraph::UirGraph(QWidget *parent) : QCustomPlot(parent)
{
    setBackground(Qt::white);
    xAxis->setRange(0, 10);
    yAxis->setRange(0, 1);
    legend->setVisible(false);
    legend->setBrush(QColor(255, 255, 255, 220));
    axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignRight);

    setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    axisRect()->setRangeDrag(Qt::Horizontal | Qt::Vertical);
    axisRect()->setRangeZoom(Qt::Horizontal | Qt::Vertical);
    // Without tracking, Qt sends moves only while a button is held, and mouseMoveEvent shows its
    // tooltip only when none is.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QCustomPlot::legendClick, this,
            [this](QCPLegend *, QCPAbstractLegendItem *item, QMouseEvent *) {
                // A click on the legend beside its entries comes with a null item; the cast then
                // gives null and nothing is toggled.
                if (auto *entry = qobject_cast<QCPPlottableLegendItem *>(item))
                    if (auto *plot = qobject_cast<FastPlot *>(entry->plottable()))
                        toggleShown(plot);
            });
}

int UirGraph::addPlot(std::vector<float> xs, std::vector<float> ys, const Style &style)
{
    // Made on these axes, the plot belongs to QCustomPlot, which deletes it; m_plots holds plain
    // pointers. Nothing is fitted or redrawn here, so a caller follows up with refresh.
    auto *plot = new FastPlot(xAxis, yAxis);
    plot->setPen(QPen(style.color, 1.0));
    plot->setMarker(style.color, kMarkerSize, style.markerEvery);
    plot->setData(std::move(xs), std::move(ys));
    // Removing plots does not set the counter back, so the handle of a removed plot is not given
    // to a later one.
    const int handle = m_nextHandle++;
    m_plots.insert(handle, plot);
    return handle;
}

bool UirGraph::removePlot(int handle)
{
    FastPlot *p = m_plots.take(handle);
    if (!p)
        return false;
    // This deletes the plot and its legend entry; take has already dropped the pointer from the
    // map.
    removePlottable(p);
    return true;
}

void UirGraph::removeAllPlots()
{
    // The map holds dangling pointers from here until clear, so nothing in between may look a plot
    // up.
    for (FastPlot *p : qAsConst(m_plots))
        removePlottable(p);
    m_plots.clear();
}

bool UirGraph::setPlotName(int handle, const QString &name)
{
    FastPlot *p = m_plots.value(handle);
    if (!p)
        return false;
    p->setName(name);
    return true;
}

void UirGraph::toggleShown(FastPlot *plot)
{
    plot->setVisible(!plot->visible());
    // The entry stays in the legend, grayed, so that another click can bring the curve back. The
    // axes keep their ranges.
    if (QCPPlottableLegendItem *entry = legend->itemWithPlottable(plot))
        entry->setTextColor(plot->visible() ? Qt::black : Qt::gray);
    replot(QCustomPlot::rpQueuedReplot);
}

void UirGraph::restoreView()
{
    bool anyData = false;
    for (FastPlot *p : qAsConst(m_plots)) {
        bool found = false;
        p->getKeyRange(found);
        // Hidden curves do not count. With every curve hidden or without points, the axes stay
        // where they are and only the redraw is queued.
        anyData = anyData || (found && p->visible());
    }
    if (anyData) {
        // The argument limits the fit to visible plots, matching the test above.
        rescaleAxes(true);
        padRange(xAxis);
        padRange(yAxis);
    }
    replot(QCustomPlot::rpQueuedReplot);
}

QString UirGraph::describePointAt(const QPointF &pos) const
{
    const double reach = 8.0; // pixels
    if (!axisRect()->rect().contains(pos.toPoint()))
        return QString();
    FastPlot *best = nullptr;
    int bestRow = -1;
    // Distances are compared squared, in pixels: a point 3 across and 4 down gives 25, within the
    // limit of 64.
    double bestDistance = reach * reach;
    for (FastPlot *p : qAsConst(m_plots)) {
        if (!p->visible())
            continue;
        const int row = p->nearestPoint(pos, reach);
        if (row < 0)
            continue;
        const double dx = xAxis->coordToPixel(p->keyAt(row)) - pos.x();
        const double dy = yAxis->coordToPixel(p->valueAt(row)) - pos.y();
        // On a tie the later plot wins, as the map runs in order of rising handles.
        if (dx * dx + dy * dy <= bestDistance) {
            bestDistance = dx * dx + dy * dy;
            best = p;
            bestRow = row;
        }
    }
    if (!best)
        return QString();
    return QStringLiteral("%1, row %2\nx = %3\ny = %4")
        .arg(best->name().isEmpty() ? QStringLiteral("Curve") : best->name())
        .arg(bestRow)
        .arg(best->keyAt(bestRow), 0, 'g', 7)
        .arg(best->valueAt(bestRow), 0, 'g', 7);
}

void UirGraph::wheelEvent(QWheelEvent *event)
{
    Qt::Orientations zoom = Qt::Horizontal | Qt::Vertical;
    // Ctrl wins when both keys are down. The directions are set anew at each wheel event, before
    // the base class reads them, so no earlier restriction lingers.
    if (event->modifiers() & Qt::ControlModifier)
        zoom = Qt::Horizontal;
    else if (event->modifiers() & Qt::ShiftModifier)
        zoom = Qt::Vertical;
    axisRect()->setRangeZoom(zoom);
    QCustomPlot::wheelEvent(event);
}

void UirGraph::mousePressEvent(QMouseEvent *event)
{
    // Chosen at each press, before the base class decides between starting a rectangle and
    // starting a pan.
    setSelectionRectMode((event->modifiers() & Qt::ControlModifier) ? QCP::srmZoom : QCP::srmNone);
    QToolTip::hideText();
    QCustomPlot::mousePressEvent(event);
}

void UirGraph::mouseMoveEvent(QMouseEvent *event)
{
    QCustomPlot::mouseMoveEvent(event);
    if (event->buttons() != Qt::NoButton)
        return;
    const QString text = describePointAt(event->position());
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPosition().toPoint(), text, this);
}

void UirGraph::mouseDoubleClickEvent(QMouseEvent *event)
{
    QCustomPlot::mouseDoubleClickEvent(event);
    // A double-click on the legend is two clicks on an entry, not a reset.
    if (!legend->visible() || !legend->outerRect().contains(event->position().toPoint()))
        restoreView();
}

void UirGraph::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Home && event->modifiers() == Qt::NoModifier) {
        restoreView();
        return;
    }
    QCustomPlot::keyPressEvent(event);
}

void UirGraph::refresh()
{
    legend->setVisible(!m_plots.isEmpty());
    // The redraw is queued: a refresh of ten columns draws once, when the
    // handler that made the changes returns, not ten times.
    restoreView();
}

void UirGraph::setEmptyText(const QString &text)
{
    m_emptyText = text;
    // A repaint is enough, without a replot, because paintEvent draws the text over the finished
    // picture.
    update();
}

void UirGraph::paintEvent(QPaintEvent *event)
{
    QCustomPlot::paintEvent(event);
    // Over the picture, not in it, so a copy of the graph never shows it.
    if (!m_plots.isEmpty() || m_emptyText.isEmpty())
        return;
    QPainter painter(this);
    QFont f = font();
    f.setPointSizeF(f.pointSizeF() * 1.25);
    painter.setFont(f);
    painter.setPen(QColor(110, 110, 110));
    painter.drawText(axisRect()->rect(), Qt::AlignCenter | Qt::TextWordWrap, m_emptyText);
}
