// uirgraph.cpp - see uirgraph.h.
#include "uirgraph.h"

#include "axis_text.h"
#include "fast_grid.h"
#include "fast_plot.h"

#include <QFileInfo>
#include <QMenu>
#include <QPainter>
#include <QShortcut>
#include <QSvgGenerator>
#include <QTemporaryFile>
#include <QToolTip>

#include <cmath>
#include <cstdio>

namespace {

const int kMarkerSize = 5; // diameter in pixels

// Room around the data so that markers on the extremes are not cut in half.
// A single value gets the room the axis had, centred on it.
QCPRange padded(const QCPRange &r, const QCPRange &current, bool logarithmic)
{
    if (logarithmic) {
        if (r.lower == r.upper)
            return QCPRange(r.lower / 2, r.upper * 2);
        const double f = std::pow(r.upper / r.lower, 0.03);
        return QCPRange(r.lower / f, r.upper * f);
    }
    if (r.lower == r.upper) {
        const double half = current.size() > 0 ? current.size() / 2 : 1;
        return QCPRange(r.lower - half, r.upper + half);
    }
    const double pad = r.size() * 0.03;
    return QCPRange(r.lower - pad, r.upper + pad);
}

QCPRange united(bool have, const QCPRange &a, const QCPRange &b)
{
    return have ? QCPRange(std::min(a.lower, b.lower), std::max(a.upper, b.upper)) : b;
}

void setTitle(QCPAxis *axis, const QString &title)
{
    if (auto t = axis->ticker().dynamicCast<OffsetTicker>())
        t->setTitle(title);
    else
        axis->setLabel(title);
}

// A linear axis gets tick labels relative to a common offset when it needs
// one; a log axis gets powers of ten.  The caller sets the title again.
void setScale(QCPAxis *axis, bool logarithmic)
{
    if (logarithmic) {
        if (!axis->ticker().dynamicCast<QCPAxisTickerLog>()) {
            axis->setScaleType(QCPAxis::stLogarithmic);
            axis->setTicker(QSharedPointer<QCPAxisTickerLog>::create());
        }
        return;
    }
    if (!axis->ticker().dynamicCast<OffsetTicker>()) {
        axis->setScaleType(QCPAxis::stLinear);
        axis->setTicker(QSharedPointer<OffsetTicker>::create(axis));
    }
}

// Ranges the graph sets itself are not the user's zoom.
struct ViewGuard {
    explicit ViewGuard(int &depth) : m_depth(depth) { ++m_depth; }
    ~ViewGuard() { --m_depth; }
    int &m_depth;
};

} // namespace

UirGraph::UirGraph(QWidget *parent) : QCustomPlot(parent)
{
    setBackground(Qt::white);
    setScale(xAxis, false);
    setScale(yAxis, false);
    {
        ViewGuard guard(m_settingView);
        xAxis->setRange(0, 10);
        yAxis->setRange(0, 1);
    }
    legend->setVisible(false);
    legend->setBrush(QColor(255, 255, 255, 220));
    axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignRight);
    m_margins = new QCPMarginGroup(this);
    m_grid = new FastGrid(this);
    for (QCPLayerable *child : layer(QLatin1String("grid"))->children())
        if (auto *grid = qobject_cast<QCPGrid *>(child))
            m_grid->adopt(grid);
    axisRect()->setMarginGroup(QCP::msLeft | QCP::msRight, m_margins);
    plotLayout()->setRowSpacing(4);

    setInteractions(QCP::iRangeDrag | QCP::iRangeZoom);
    axisRect()->setRangeDrag(Qt::Horizontal | Qt::Vertical);
    axisRect()->setRangeZoom(Qt::Horizontal | Qt::Vertical);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    connect(xAxis, qOverload<const QCPRange &>(&QCPAxis::rangeChanged), this,
            [this](const QCPRange &r) {
                setXRange(r);
                if (!m_settingView)
                    m_fitted = false;
            });
    connect(yAxis, qOverload<const QCPRange &>(&QCPAxis::rangeChanged), this, [this] {
        if (!m_settingView)
            m_fitted = false;
    });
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

    // The view keys work wherever the focus is in the window, not only
    // after a click on the graph.
    const QKeySequence keys[] = {QKeySequence(Qt::Key_Home),  QKeySequence(Qt::Key_Plus),
                                 QKeySequence(Qt::Key_Equal), QKeySequence(Qt::Key_Minus),
                                 QKeySequence(Qt::Key_Left),  QKeySequence(Qt::Key_Right),
                                 QKeySequence(Qt::Key_Up),    QKeySequence(Qt::Key_Down)};
    for (const QKeySequence &k : keys) {
        auto *shortcut = new QShortcut(k, this);
        shortcut->setContext(Qt::WindowShortcut);
        const int key = k[0].key();
        connect(shortcut, &QShortcut::activated, this, [this, key] {
            QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
            handleViewKey(&e);
        });
    }
}

int UirGraph::addPlot(std::vector<float> xs, std::vector<float> ys, const Style &style)
{
    auto *plot = new FastPlot(xAxis, yAxis);
    plot->setPen(QPen(style.color, 1.0));
    plot->setMarker(style.color, kMarkerSize, style.markerEvery);
    plot->setData(std::move(xs), std::move(ys));
    const int handle = m_nextHandle++;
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
    // What the user made of the view, for the plots that come next.
    Before b;
    b.kind = m_nextKind;
    m_nextKind = NewData;
    b.fitted = m_fitted;
    b.x = xAxis->range();
    b.hadLast = lastKey(&b.lastKey);
    for (FastPlot *p : qAsConst(m_plots)) {
        if (b.kind != NewData && !p->visible())
            b.hidden.insert(p->name());
        if (m_stacked && p->visible())
            b.y.insert(p->name(), p->valueAxis()->range());
    }
    if (!m_stacked)
        b.y.insert(QString(), yAxis->range());
    m_before = b;

    m_lastShown.clear();
    for (FastPlot *p : qAsConst(m_plots))
        removePlottable(p);
    m_plots.clear();
}

bool UirGraph::setNextRefreshKind(int kind)
{
    if (kind != NewData && kind != SameSource && kind != NewX)
        return false;
    m_nextKind = kind;
    return true;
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

void UirGraph::toggleShown(FastPlot *plot)
{
    plot->setVisible(!plot->visible());
    shownChanged();
}

void UirGraph::showOnly(FastPlot *plot)
{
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

void UirGraph::shownChanged()
{
    for (FastPlot *p : qAsConst(m_plots))
        if (QCPPlottableLegendItem *entry = legend->itemWithPlottable(p))
            entry->setTextColor(p->visible() ? Qt::black : Qt::gray);
    if (m_stacked) {
        // A curve that comes back gets a plot of its own, fitted in y; the
        // others keep the y range the user gave them.
        QHash<FastPlot *, QCPRange> kept;
        for (FastPlot *p : qAsConst(m_lastShown))
            kept.insert(p, p->valueAxis()->range());
        layoutPlots();
        ViewGuard guard(m_settingView);
        const QCPRange x = xAxis->range();
        const bool wasFitted = m_fitted;
        fitView();
        setXRange(x);
        if (!wasFitted)
            for (auto it = kept.cbegin(); it != kept.cend(); ++it)
                if (it.key()->visible())
                    it.key()->valueAxis()->setRange(it.value());
        m_fitted = wasFitted;
    }
    updateNote();
    replot(QCustomPlot::rpQueuedReplot);
}

void UirGraph::setLogY(bool on)
{
    if (on == m_logY)
        return;
    m_logY = on;
    relayoutKeepingX();
}

void UirGraph::setStacked(bool on)
{
    if (on == m_stacked)
        return;
    m_stacked = on;
    relayoutKeepingX();
}

void UirGraph::relayoutKeepingX()
{
    layoutPlots();
    // A y range may mean nothing in the new scale or layout (a linear range
    // may hold nothing a log axis can show, and the other way round): y fits
    // again, x stays as the user left it.
    const QCPRange x = xAxis->range();
    const bool wasFitted = m_fitted;
    fitView();
    {
        ViewGuard guard(m_settingView);
        setXRange(x);
    }
    m_fitted = wasFitted;
    updateNote();
    replot(QCustomPlot::rpQueuedReplot);
}

void UirGraph::setAxisLabel(bool xAxisLabel, const QString &label)
{
    (xAxisLabel ? m_xLabel : m_yLabel) = label;
    layoutPlots();
    replot(QCustomPlot::rpQueuedReplot);
}

QList<QCPAxis *> UirGraph::valueAxes() const
{
    QList<QCPAxis *> axes{yAxis};
    for (QCPAxisRect *r : m_extraRects)
        axes.append(r->axis(QCPAxis::atLeft));
    return axes;
}

void UirGraph::layoutPlots()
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
    const int wanted = m_stacked ? std::max(0, int(shown.size()) - 1) : 0;
    // Rects are reused as they are: only their number changes.
    while (m_extraRects.size() > wanted) {
        QCPAxisRect *r = m_extraRects.takeLast();
        plotLayout()->remove(r);
    }
    plotLayout()->simplify();
    while (m_extraRects.size() < wanted) {
        auto *r = new QCPAxisRect(this, false);
        QCPAxis *bottom = r->addAxis(QCPAxis::atBottom);
        QCPAxis *left = r->addAxis(QCPAxis::atLeft);
        m_grid->adopt(bottom->grid());
        m_grid->adopt(left->grid());
        bottom->grid()->setVisible(true);
        left->grid()->setVisible(true);
        setScale(bottom, false);
        setScale(left, m_logY);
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
        connect(bottom, qOverload<const QCPRange &>(&QCPAxis::rangeChanged), this,
                [this](const QCPRange &range) {
                    if (!m_settingView)
                        m_fitted = false;
                    setXRange(range);
                });
        connect(left, qOverload<const QCPRange &>(&QCPAxis::rangeChanged), this, [this] {
            if (!m_settingView)
                m_fitted = false;
        });
        m_extraRects.append(r);
    }
    setScale(yAxis, m_logY);
    for (QCPAxisRect *r : qAsConst(m_extraRects))
        setScale(r->axis(QCPAxis::atLeft), m_logY);

    m_lastShown = shown;
    const bool stackedNow = !m_extraRects.isEmpty();
    for (int i = 1; i < shown.size() && stackedNow; i++) {
        QCPAxisRect *r = m_extraRects[i - 1];
        shown[i]->setKeyAxis(r->axis(QCPAxis::atBottom));
        shown[i]->setValueAxis(r->axis(QCPAxis::atLeft));
    }
    // Each stacked plot is titled with its curve's name; only the lowest
    // carries the x tick labels and title.
    QCPAxis *lowestX = stackedNow ? m_extraRects.last()->axis(QCPAxis::atBottom) : xAxis;
    setTitle(yAxis, m_stacked && !shown.isEmpty() ? shown.first()->name() : m_yLabel);
    for (int i = 1; i < shown.size() && stackedNow; i++)
        setTitle(m_extraRects[i - 1]->axis(QCPAxis::atLeft), shown[i]->name());
    QList<QCPAxis *> xs{xAxis};
    for (QCPAxisRect *r : qAsConst(m_extraRects))
        xs.append(r->axis(QCPAxis::atBottom));
    for (QCPAxis *x : qAsConst(xs)) {
        x->setTickLabels(x == lowestX);
        setTitle(x, x == lowestX ? m_xLabel : QString());
    }
}

void UirGraph::setXRange(const QCPRange &range)
{
    xAxis->setRange(range);
    for (QCPAxisRect *r : qAsConst(m_extraRects))
        r->axis(QCPAxis::atBottom)->setRange(range);
}

bool UirGraph::lastKey(double *key) const
{
    bool have = false;
    for (FastPlot *p : qAsConst(m_plots)) {
        if (!p->rising())
            return false;
        bool found = false;
        const QCPRange r = p->getKeyRange(found);
        if (!found)
            continue;
        *key = have ? std::max(*key, r.upper) : r.upper;
        have = true;
    }
    return have;
}

void UirGraph::fitView()
{
    ViewGuard guard(m_settingView);
    bool haveX = false;
    QCPRange x;
    QMap<QCPAxis *, QCPRange> ys;
    for (FastPlot *p : qAsConst(m_plots)) {
        if (!p->visible())
            continue;
        bool found = false;
        const QCPRange k = p->getKeyRange(found);
        if (!found)
            continue;
        x = united(haveX, x, k);
        haveX = true;
        bool foundValue = false;
        const QCPRange v = p->getValueRange(foundValue, m_logY ? QCP::sdPositive : QCP::sdBoth);
        if (foundValue)
            ys.insert(p->valueAxis(), united(ys.contains(p->valueAxis()), ys.value(p->valueAxis()), v));
    }
    if (haveX)
        setXRange(padded(x, xAxis->range(), false));
    for (auto it = ys.cbegin(); it != ys.cend(); ++it)
        it.key()->setRange(padded(it.value(), it.key()->range(), m_logY));
    m_fitted = true;
}

void UirGraph::keepView()
{
    ViewGuard guard(m_settingView);
    QCPRange x = m_before.x;
    double last = 0;
    // A view that showed the newest point follows the new ones, as a strip
    // chart does.
    if (m_before.hadLast && lastKey(&last) && last > m_before.lastKey &&
        m_before.x.lower <= m_before.lastKey && m_before.lastKey <= m_before.x.upper)
        x = QCPRange(x.lower + (last - m_before.lastKey), x.upper + (last - m_before.lastKey));
    setXRange(x);
    if (!m_stacked) {
        if (m_before.y.contains(QString()))
            yAxis->setRange(m_before.y.value(QString()));
    } else {
        bool anyNew = false;
        for (FastPlot *p : qAsConst(m_plots)) {
            if (!p->visible())
                continue;
            if (m_before.y.contains(p->name()))
                p->valueAxis()->setRange(m_before.y.value(p->name()));
            else
                anyNew = true;
        }
        if (anyNew) {
            // A curve the view did not have yet gets its own fitted range.
            for (FastPlot *p : qAsConst(m_plots)) {
                if (!p->visible() || m_before.y.contains(p->name()))
                    continue;
                bool found = false;
                const QCPRange v = p->getValueRange(found, m_logY ? QCP::sdPositive : QCP::sdBoth);
                if (found)
                    p->valueAxis()->setRange(padded(v, p->valueAxis()->range(), m_logY));
            }
        }
    }
    m_fitted = false;
}

void UirGraph::restoreView()
{
    fitView();
    replot(QCustomPlot::rpQueuedReplot);
}

void UirGraph::refresh()
{
    legend->setVisible(!m_plots.isEmpty());
    layoutPlots();
    if (m_before.kind == SameSource && !m_before.fitted)
        keepView();
    else
        fitView();
    updateNote();
    // The redraw is queued: a refresh of ten columns draws once, when the
    // handler that made the changes returns, not ten times.
    replot(QCustomPlot::rpQueuedReplot);
}

void UirGraph::updateNote()
{
    long long left = 0;
    if (m_logY)
        for (FastPlot *p : qAsConst(m_plots))
            if (p->visible())
                left += p->nonPositiveCount();
    const QString note =
        left == 0 ? QString()
                  : QStringLiteral("Log scale: %1 %2 at or below 0 not drawn")
                        .arg(left)
                        .arg(left == 1 ? QStringLiteral("value") : QStringLiteral("values"));
    if (note != m_note) {
        m_note = note;
        emit noteChanged(m_note);
    }
}

QString UirGraph::describePointAt(const QPointF &pos) const
{
    const double reach = 8.0; // pixels
    FastPlot *best = nullptr;
    int bestRow = -1;
    double bestDistance = reach * reach;
    for (FastPlot *p : qAsConst(m_plots)) {
        if (!p->visible() || !p->keyAxis()->axisRect()->rect().contains(pos.toPoint()))
            continue;
        const int row = p->nearestPoint(pos, reach);
        if (row < 0)
            continue;
        const double dx = p->keyAxis()->coordToPixel(p->keyAt(row)) - pos.x();
        const double dy = p->valueAxis()->coordToPixel(p->valueAt(row)) - pos.y();
        if (dx * dx + dy * dy <= bestDistance) {
            bestDistance = dx * dx + dy * dy;
            best = p;
            bestRow = row;
        }
    }
    if (!best)
        return QString();
    // Every digit a float needs to be told from its neighbours, and no more;
    // the file's lines are its rows, in order, from line 1.
    return QStringLiteral("%1, row %2 (line %3 of the file)\nx = %4\ny = %5")
        .arg(best->name().isEmpty() ? QStringLiteral("Curve") : best->name())
        .arg(bestRow)
        .arg(qint64(bestRow) + 1)
        .arg(best->againstRow() ? QString::number(bestRow)
                                : shortestFloatText(float(best->keyAt(bestRow))))
        .arg(shortestFloatText(float(best->valueAt(bestRow))));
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
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const QString name = plot->name().isEmpty() ? QStringLiteral("this curve") : plot->name();
    QPointer<FastPlot> target(plot);
    menu->addAction(QStringLiteral("Show only %1").arg(name), this, [this, target] {
        if (target)
            showOnly(target);
    });
    menu->addAction(QStringLiteral("Show all columns"), this, [this] { showAll(); });
    return menu;
}

bool UirGraph::handleViewKey(QKeyEvent *event)
{
    if (event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier))
        return false;
    const QList<QCPAxis *> ys = valueAxes();
    auto zoom = [&](double factor) {
        const QCPRange x = xAxis->range();
        setXRange(QCPRange(x.center() - x.size() / 2 * factor, x.center() + x.size() / 2 * factor));
        for (QCPAxis *y : ys)
            y->scaleRange(factor, y->range().center());
    };
    auto pan = [](QCPAxis *axis, double fraction) {
        const QCPRange r = axis->range();
        if (axis->scaleType() == QCPAxis::stLogarithmic) {
            const double f = std::pow(r.upper / r.lower, fraction);
            axis->setRange(r.lower * f, r.upper * f);
        } else {
            axis->setRange(r.lower + r.size() * fraction, r.upper + r.size() * fraction);
        }
    };
    switch (event->key()) {
    case Qt::Key_Home:
        restoreView();
        return true;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        zoom(1 / 1.25);
        break;
    case Qt::Key_Minus:
        zoom(1.25);
        break;
    case Qt::Key_Left:
        pan(xAxis, -0.1);
        break;
    case Qt::Key_Right:
        pan(xAxis, 0.1);
        break;
    case Qt::Key_Up:
        for (QCPAxis *y : ys)
            pan(y, 0.1);
        break;
    case Qt::Key_Down:
        for (QCPAxis *y : ys)
            pan(y, -0.1);
        break;
    default:
        return false;
    }
    replot(QCustomPlot::rpQueuedReplot);
    return true;
}

int UirGraph::saveTo(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("png") && suffix != QLatin1String("svg") &&
        suffix != QLatin1String("pdf"))
        return -1;
    // Written beside the target under a name of its own, then moved over
    // it: a failed write leaves neither a half file nor a spoilt old one.
    QTemporaryFile part(QFileInfo(path).absolutePath() +
                        QStringLiteral("/.colvantrix-XXXXXX.") + suffix);
    if (!part.open())
        return -2;
    part.close();
    const int w = std::max(1, width()), h = std::max(1, height());
    bool ok = false;
    if (suffix == QLatin1String("png")) {
        ok = savePng(part.fileName(), w, h);
    } else if (suffix == QLatin1String("pdf")) {
        ok = savePdf(part.fileName(), w, h);
    } else {
        QSvgGenerator svg;
        svg.setFileName(part.fileName());
        svg.setSize(QSize(w, h));
        svg.setViewBox(QRect(0, 0, w, h));
        svg.setTitle(QStringLiteral("Colvantrix graph"));
        QCPPainter painter;
        ok = painter.begin(&svg);
        if (ok) {
            toPainter(&painter, w, h);
            ok = painter.end();
        }
    }
    if (!ok || QFileInfo(part.fileName()).size() == 0)
        return -2;
    QFile::setPermissions(part.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ReadGroup | QFileDevice::ReadOther);
    if (std::rename(QFile::encodeName(part.fileName()).constData(),
                    QFile::encodeName(path).constData()) != 0)
        return -2;
    part.setAutoRemove(false);
    return 0;
}

void UirGraph::wheelEvent(QWheelEvent *event)
{
    Qt::Orientations zoom = Qt::Horizontal | Qt::Vertical;
    if (event->modifiers() & Qt::ControlModifier)
        zoom = Qt::Horizontal;
    else if (event->modifiers() & Qt::ShiftModifier)
        zoom = Qt::Vertical;
    for (QCPAxisRect *r : axisRects())
        r->setRangeZoom(zoom);
    QCustomPlot::wheelEvent(event);
}

void UirGraph::mousePressEvent(QMouseEvent *event)
{
    m_ignoreLegendClick = false;
    setSelectionRectMode((event->modifiers() & Qt::ControlModifier) ? QCP::srmZoom : QCP::srmNone);
    QToolTip::hideText();
    m_draggingLegend = event->button() == Qt::LeftButton && legend->visible() &&
                       !(event->modifiers() & Qt::ControlModifier) &&
                       legend->outerRect().contains(event->position().toPoint());
    if (m_draggingLegend) {
        m_legendGrab = event->position().toPoint();
        m_legendStart = legend->outerRect();
    }
    QCustomPlot::mousePressEvent(event);
}

void UirGraph::mouseMoveEvent(QMouseEvent *event)
{
    if (m_draggingLegend && (event->buttons() & Qt::LeftButton)) {
        const QPoint moved = event->position().toPoint() - m_legendGrab;
        if (moved.manhattanLength() > 3) {
            m_ignoreLegendClick = true; // a move, not a click on the entry
            // The legend is moved by hand: it stays where it is put, in
            // proportion to the plot area.
            QCPLayoutInset *inset = axisRect()->insetLayout();
            const QRectF area = inset->rect();
            const QRectF to = m_legendStart.translated(moved);
            inset->setInsetPlacement(0, QCPLayoutInset::ipFree);
            inset->setInsetRect(0, QRectF((to.left() - area.left()) / area.width(),
                                          (to.top() - area.top()) / area.height(),
                                          to.width() / area.width(), to.height() / area.height()));
            replot(QCustomPlot::rpQueuedReplot);
        }
        return;
    }
    QCustomPlot::mouseMoveEvent(event);
    if (event->buttons() != Qt::NoButton)
        return;
    const QString text = describePointAt(event->position());
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPosition().toPoint(), text, this);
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
        m_ignoreLegendClick = true;
        return;
    }
    if (!legend->visible() || !legend->outerRect().contains(at))
        restoreView();
}

void UirGraph::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && selectionRect() && selectionRect()->isActive()) {
        selectionRect()->cancel();
        replot(QCustomPlot::rpQueuedReplot);
        return;
    }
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


void UirGraph::setEmptyText(const QString &text)
{
    m_emptyText = text;
    update();
}

QPixmap UirGraph::toPixmap(int width, int height, double scale)
{
    const int w = width > 0 ? width : this->width(), h = height > 0 ? height : this->height();
    QPixmap result(qRound(scale * w), qRound(scale * h));
    // At the screen's own pixel ratio the picture is drawn as the screen's
    // is, cached labels and all.
    const bool asOnScreen = qFuzzyCompare(scale, bufferDevicePixelRatio());
    if (asOnScreen)
        result.setDevicePixelRatio(scale);
    const bool solid = mBackgroundBrush.style() == Qt::SolidPattern;
    result.fill(solid ? mBackgroundBrush.color() : QColor(Qt::transparent));
    QCPPainter painter;
    if (!painter.begin(&result))
        return QPixmap();
    const QRect oldViewport = viewport();
    setViewport(QRect(0, 0, w, h));
    if (!asOnScreen) {
        painter.setMode(QCPPainter::pmNoCaching);
        if (scale > 1.0)
            painter.setMode(QCPPainter::pmNonCosmetic);
        painter.scale(scale, scale);
    }
    if (!solid && mBackgroundBrush.style() != Qt::NoBrush)
        painter.fillRect(mViewport, mBackgroundBrush);
    draw(&painter);
    setViewport(oldViewport);
    painter.end();
    return result;
}

void UirGraph::paintEvent(QPaintEvent *event)
{
    QCustomPlot::paintEvent(event);
    // Both are drawn over the picture, not in it, so a copy or a saved file
    // of the graph never shows them.
    const bool hint = m_plots.isEmpty() && !m_emptyText.isEmpty();
    if (!hint && !hasFocus())
        return;
    QPainter painter(this);
    if (hint) {
        QFont f = font();
        f.setPointSizeF(f.pointSizeF() * 1.25);
        painter.setFont(f);
        painter.setPen(QColor(110, 110, 110));
        painter.drawText(axisRect()->rect(), Qt::AlignCenter | Qt::TextWordWrap, m_emptyText);
    }
    if (hasFocus()) {
        // A frame in the highlight colour: the keys act on this graph.
        painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}
