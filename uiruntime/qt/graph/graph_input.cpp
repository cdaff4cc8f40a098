// graph_input.cpp - exploring the graph control with mouse and keys: zoom,
// pan, the rectangle zoom, legend clicks, drags and menus, and the readout
// of the point under the pointer.
#include "uirgraph.h"

#include "axis_text.h"
#include "fast_plot.h"
#include "graph_keys.h"
#include "time_text.h"

#include <QGuiApplication>
#include <QMenu>
#include <QShortcut>
#include <QToolTip>

#include <cassert>
#include <cmath>

void UirGraph::setUpInput()
{
    setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    axisRect()->setRangeDrag(Qt::Horizontal | Qt::Vertical);
    axisRect()->setRangeZoom(Qt::Horizontal | Qt::Vertical);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    drawOverlayWithTheRest();
    connect(this, &QCustomPlot::legendClick, this,
            [this](QCPLegend *, QCPAbstractLegendItem *item, QMouseEvent *) {
                if (m_ignoreLegendClick) {
                    m_ignoreLegendClick = false;
                    return;
                }
                if (auto *entry = qobject_cast<QCPPlottableLegendItem *>(item))
                    if (auto *plot = qobject_cast<FastPlot *>(entry->plottable()))
                        toggleShown(plot);
            });
    installViewKeys();
}

// A buffer of its own is a whole picture's worth of memory, filled and
// drawn over the others at every paint; nothing but the zoom rectangle is
// ever on the overlay, so the first picture goes without it.
void UirGraph::drawOverlayWithTheRest()
{
    if (QCPLayer *overlay = layer(QStringLiteral("overlay")))
        overlay->setMode(QCPLayer::lmLogical);
}

// Its buffer is made at the next replot, which the rectangle's first move
// asks for; each later move then redraws the overlay alone.
void UirGraph::bufferOverlay()
{
    QCPLayer *overlay = layer(QStringLiteral("overlay"));
    if (overlay && overlay->mode() != QCPLayer::lmBuffered)
        overlay->setMode(QCPLayer::lmBuffered);
}

void UirGraph::installViewKeys()
{
    // The view keys work wherever the focus is in the window, not only
    // after a click on the graph.
    for (const graph_keys::Key &k : graph_keys::keys()) {
        // The entries skipped here reach the graph through keyPressEvent, and so need its focus.
        if (!k.windowWide)
            continue;
        auto *shortcut = new QShortcut(QKeySequence(k.key), this);
        shortcut->setContext(Qt::WindowShortcut);
        const graph_keys::Step step = k.step;
        connect(shortcut, &QShortcut::activated, this, [this, step] { takeViewStep(step); });
    }
}

namespace {

// The true value `offset` + `cell` of a plot as the readout writes it: as
// a date and time when the plot's values there are times, else with the
// digits that tell it from its neighbours (trueValueText).
QString valueText(const TimeFormat &format, double offset, float cell)
{
    QString text;
    if (format.isTime() && timeValueText(offset + double(cell), format, &text))
        return text;
    return trueValueText(offset, cell);
}

} // namespace

QString UirGraph::describePointAt(const QPointF &pos, double reach) const
{
    assert(reach > 0);
    FastPlot *best = nullptr;
    int bestRow = -1;
    double bestDistance = reach * reach;
    for (FastPlot *p : qAsConst(m_plots)) {
        const QRect plotRect = p->keyAxis()->axisRect()->rect();
        if (!p->visible() || !plotRect.contains(pos.toPoint()))
            continue;
        const int row = p->nearestPoint(pos, reach);
        if (row < 0)
            continue;
        assert(row < p->pointCount());
        const QPointF at(p->keyAxis()->coordToPixel(p->keyAt(row)), p->valueAxis()->coordToPixel(p->valueAt(row)));
        // In view, or as near it as a point pointed at may be.
        if (!QRectF(plotRect).adjusted(-kHoverReach, -kHoverReach, kHoverReach, kHoverReach).contains(at))
            continue;
        const double dx = at.x() - pos.x(), dy = at.y() - pos.y();
        if (dx * dx + dy * dy <= bestDistance) {
            bestDistance = dx * dx + dy * dy;
            best = p;
            bestRow = row;
        }
    }
    if (!best)
        return QString();
    // Every digit a value needs to be told from its neighbours, and no more.
    const qint64 row = m_firstRow + bestRow;
    const QString heading = QStringLiteral("%1, row %2 (line %3 of the file)\n")
                                .arg(best->name().isEmpty() ? QStringLiteral("Curve") : best->name())
                                .arg(row)
                                .arg(lineOfRow(bestRow));
    // The row's words on a line of their own, after the first: a label
    // that looks like a tag there cannot make the tip read as rich text,
    // which would run its lines together.
    const QString label = rowLabel(bestRow);
    return heading + (label.isEmpty() ? QString() : label + QLatin1Char('\n')) +
           QStringLiteral("x = %1\ny = %2")
               .arg(best->againstRow()
                        ? QString::number(row)
                        : valueText(best->keyFormat(), best->keyOffset(), best->keyCell(bestRow)))
               .arg(valueText(best->valueFormat(), best->valueOffset(), best->valueCell(bestRow)));
}

FastPlot *UirGraph::legendPlotAt(const QPoint &pos) const
{
    if (!legend->visible())
        return nullptr;
    for (int i = 0; i < legend->itemCount(); i++) {
        auto *entry = qobject_cast<QCPPlottableLegendItem *>(legend->item(i));
        if (entry && entry->rect().contains(pos))
            return qobject_cast<FastPlot *>(entry->plottable());
    }
    return nullptr;
}

QMenu *UirGraph::legendMenu(FastPlot *plot)
{
    assert(plot);
    auto *menu = new QMenu(this);
    // popup() returns at once and leaves nobody to delete the menu, so it deletes itself on
    // closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QString name = plot->name().isEmpty() ? QStringLiteral("this curve") : plot->name();
    // The curve can be removed while the menu is open; the QPointer then turns null and the action
    // does nothing.
    QPointer<FastPlot> target(plot);
    menu->addAction(QStringLiteral("Show only %1").arg(name), this, [this, target] {
        if (target)
            showOnly(target);
    });
    menu->addAction(QStringLiteral("Show all columns"), this, [this] { showAll(); });
    return menu;
}

namespace {

// Moves `axis` by `fraction` of its span (of its decades on a log axis).
void panAxis(QCPAxis *axis, double fraction)
{
    const QCPRange r = axis->range();
    if (axis->scaleType() == QCPAxis::stLogarithmic) {
        // Multiplying both ends by one factor keeps the number of decades: 1 to 1000 moved by 0.1
        // gives a factor of about 1.995, so about 2 to 1995.
        const double f = std::pow(r.upper / r.lower, fraction);
        axis->setRange(r.lower * f, r.upper * f);
    } else {
        axis->setRange(r.lower + r.size() * fraction, r.upper + r.size() * fraction);
    }
}

} // namespace

// True means the key was used up; false leaves it to the base class. Shift and the keypad flag are
// let through, since + may need Shift and keypad keys carry their own flag.
bool UirGraph::handleViewKey(QKeyEvent *event)
{
    assert(event);
    const graph_keys::Key *k = graph_keys::find(event->key());
    if (!k)
        return false;
    // Ctrl is still held from the drag when a rectangle is dropped.
    if (k->step != graph_keys::Step::CancelRectangle &&
        (event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)))
        return false;
    return takeViewStep(k->step);
}

bool UirGraph::takeViewStep(graph_keys::Step step)
{
    using graph_keys::Step;
    const QList<QCPAxis *> ys = valueAxes();
    // A factor below 1 narrows the view. On a linear axis 0 to 100 becomes 10 to 90 with 1 / 1.25,
    // and 1.25 brings it back.
    auto zoom = [&](double factor) {
        const QCPRange x = xAxis->range();
        setXRange(QCPRange(x.center() - x.size() / 2 * factor, x.center() + x.size() / 2 * factor));
        for (QCPAxis *y : ys)
            y->scaleRange(factor, y->range().center());
    };
    switch (step) {
    case Step::Fit:
        restoreView();
        return true;
    case Step::CancelRectangle:
        // With no rectangle under way the key is not used up, so Escape keeps its meaning
        // elsewhere in the window.
        if (!selectionRect() || !selectionRect()->isActive())
            return false;
        selectionRect()->cancel();
        break;
    case Step::ZoomIn:
        zoom(1 / 1.25);
        break;
    case Step::ZoomOut:
        zoom(1.25);
        break;
    case Step::PanLeft:
        panAxis(xAxis, -0.1);
        break;
    case Step::PanRight:
        panAxis(xAxis, 0.1);
        break;
    case Step::PanUp:
        for (QCPAxis *y : ys)
            panAxis(y, 0.1);
        break;
    case Step::PanDown:
        for (QCPAxis *y : ys)
            panAxis(y, -0.1);
        break;
    }
    // Queued, so that several steps taken before the event loop runs again share one drawing.
    replot(QCustomPlot::rpQueuedReplot);
    return true;
}

void UirGraph::wheelEvent(QWheelEvent *event)
{
    Qt::Orientations zoom = Qt::Horizontal | Qt::Vertical;
    // Ctrl is tested first, so with Ctrl and Shift both held x alone is zoomed.
    if (event->modifiers() & graph_keys::kZoomXOnly)
        zoom = Qt::Horizontal;
    else if (event->modifiers() & graph_keys::kZoomYOnly)
        zoom = Qt::Vertical;
    // Set anew at each wheel event, before the base class zooms, so the restriction ends once the
    // modifier is released.
    for (QCPAxisRect *r : axisRects())
        r->setRangeZoom(zoom);
    QCustomPlot::wheelEvent(event);
}

void UirGraph::mousePressEvent(QMouseEvent *event)
{
    m_ignoreLegendClick = false;
    const bool rectangle = event->modifiers() & graph_keys::kZoomToRectangle;
    setSelectionRectMode(rectangle ? QCP::srmZoom : QCP::srmNone);
    if (rectangle)
        bufferOverlay();
    QToolTip::hideText();
    m_draggingLegend = event->button() == Qt::LeftButton && legend->visible() &&
                       m_legendPlacement == LegendInside && !rectangle &&
                       legend->outerRect().contains(event->position().toPoint());
    if (m_draggingLegend) {
        m_legendGrab = event->position().toPoint();
        m_legendStart = legend->outerRect();
    }
    QCustomPlot::mousePressEvent(event);
}

void UirGraph::dragLegendTo(const QPoint &pos)
{
    const QPoint moved = pos - m_legendGrab;
    // Small jitter remains a click: (2, 1) adds up to 3 and is ignored, (2, 2) to 4 and moves the
    // legend.
    if (moved.manhattanLength() <= 3)
        return;
    m_ignoreLegendClick = true; // a move, not a click on the entry
    // The legend is moved by hand: it stays where it is put, in proportion
    // to the plot area.
    QCPLayoutInset *inset = axisRect()->insetLayout();
    const QRectF area = inset->rect();
    const QRectF to = m_legendStart.translated(moved);
    // QCustomPlot heeds the inset rectangle only under free placement. The rectangle is in
    // fractions of the area: a left edge 100 pixels into a width of 400 is stored as 0.25.
    inset->setInsetPlacement(0, QCPLayoutInset::ipFree);
    inset->setInsetRect(0, QRectF((to.left() - area.left()) / area.width(),
                                  (to.top() - area.top()) / area.height(),
                                  to.width() / area.width(), to.height() / area.height()));
    replot(QCustomPlot::rpQueuedReplot);
}

void UirGraph::mouseMoveEvent(QMouseEvent *event)
{
    // The base class is not told of this move, so the view stays put; it also takes the release
    // for a plain click, which is why dragLegendTo sets m_ignoreLegendClick.
    if (m_draggingLegend && (event->buttons() & Qt::LeftButton)) {
        dragLegendTo(event->position().toPoint());
        return;
    }
    QCustomPlot::mouseMoveEvent(event);
    m_hovering = event->buttons() == Qt::NoButton;
    m_hoverAt = event->position();
    m_hoverGlobal = event->globalPosition().toPoint();
    if (!m_hovering)
        return;
    m_readout = describePointAt(event->position());
    if (m_readout.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(m_hoverGlobal, m_readout, this);
}

void UirGraph::leaveEvent(QEvent *event)
{
    // Otherwise a later redraw would bring up a readout for a pointer that has left.
    m_hovering = false;
    QCustomPlot::leaveEvent(event);
}

void UirGraph::updateReadout()
{
    m_readoutDue = false;
    // Only after a drawing are the axes laid out for the new data, so the
    // point is looked for where the picture now has it.  A readout of rows
    // that are gone never stays.  One that was shown stays on the point
    // nearest the pointer wherever it moved in the plot: rows arriving
    // move the curves under a pointer the user has not moved.
    const bool shown = !m_readout.isEmpty() && QToolTip::isVisible() && QToolTip::text() == m_readout;
    const double diagonal = std::hypot(double(width()), double(height()));
    const double reach = shown ? std::max(kHoverReach, diagonal) : kHoverReach;
    const QString text = m_hovering && QGuiApplication::mouseButtons() == Qt::NoButton
                             ? describePointAt(m_hoverAt, reach)
                             : QString();
    if (!text.isEmpty())
        QToolTip::showText(m_hoverGlobal, text, this);
    else if (shown)
        QToolTip::hideText();
    m_readout = text;
}

void UirGraph::mouseReleaseEvent(QMouseEvent *event)
{
    m_draggingLegend = false;
    QCustomPlot::mouseReleaseEvent(event);
}

void UirGraph::mouseDoubleClickEvent(QMouseEvent *event)
{
    QCustomPlot::mouseDoubleClickEvent(event);
    const QPoint at = event->position().toPoint();
    if (FastPlot *plot = legendPlotAt(at)) {
        // The clicks before this one toggled it; the double-click decides.
        showOnly(plot);
        // The release that ends the double-click is reported as one more legendClick, which would
        // toggle the curve again.
        m_ignoreLegendClick = true;
        return;
    }
    // A double-click on the legend beside its entries does nothing.
    if (!legend->visible() || !legend->outerRect().contains(at))
        restoreView();
}

void UirGraph::keyPressEvent(QKeyEvent *event)
{
    if (handleViewKey(event))
        return;
    QCustomPlot::keyPressEvent(event);
}

void UirGraph::contextMenuEvent(QContextMenuEvent *event)
{
    if (FastPlot *plot = legendPlotAt(event->pos())) {
        legendMenu(plot)->popup(event->globalPos());
        return;
    }
    QCustomPlot::contextMenuEvent(event);
}

void UirGraph::focusInEvent(QFocusEvent *event)
{
    QCustomPlot::focusInEvent(event);
    update();
}

void UirGraph::focusOutEvent(QFocusEvent *event)
{
    QCustomPlot::focusOutEvent(event);
    update();
}
