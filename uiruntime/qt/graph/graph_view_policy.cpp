// graph_view_policy.cpp - what the graph control's view does: kept as the
// user left it across a refresh, fitted to the shown curves, followed when
// new points arrive at its edge, and what a log axis leaves out.
#include "uirgraph.h"

#include "axis_text.h"
#include "fast_plot.h"
#include "graph_axes.h"

#include <cassert>
#include <cmath>

using graph_axes::ViewGuard;

namespace {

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

// Whether going from `before` to `after` changed how much of the axis shows
// (its decades on a log axis): a zoom, not a pan.  A pan's rounding, far
// below any zoom step, does not count.
bool resized(const QCPRange &before, const QCPRange &after, bool logarithmic)
{
    const double a = logarithmic ? std::log(before.upper / before.lower) : before.size();
    const double b = logarithmic ? std::log(after.upper / after.lower) : after.size();
    const double magnitude = logarithmic ? 0 : std::max(std::abs(after.lower), std::abs(after.upper));
    return std::abs(a - b) > 1e-6 * std::max(std::abs(a), std::abs(b)) + 1e-12 * magnitude;
}

} // namespace

void UirGraph::watchRanges(QCPAxis *key, QCPAxis *value)
{
    assert(key && value);
    connect(key, qOverload<const QCPRange &>(&QCPAxis::rangeChanged), this,
            [this](const QCPRange &range) {
                if (!m_settingView)
                    m_fitted = false;
                setXRange(range);
            });
    connect(value, qOverload<const QCPRange &, const QCPRange &>(&QCPAxis::rangeChanged), this,
            [this, value](const QCPRange &now, const QCPRange &old) {
                if (m_settingView)
                    return;
                m_fitted = false;
                if (resized(old, now, value->scaleType() == QCPAxis::stLogarithmic))
                    m_yZoomed.insert(yKeyOf(value));
            });
}

QString UirGraph::yKey(const FastPlot *plot) const
{
    assert(plot);
    return m_stacked ? plot->name() : QString();
}

QString UirGraph::yKeyOf(const QCPAxis *value) const
{
    for (FastPlot *p : qAsConst(m_plots))
        if (p->visible() && p->valueAxis() == value)
            return yKey(p);
    return QString();
}

UirGraph::Before UirGraph::viewBeforeRefresh() const
{
    Before b;
    b.kind = m_nextKind;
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
    // An emptied source shows no curves, but the user's choice of them
    // stays for when its rows come back.
    if (b.kind != NewData && m_plots.isEmpty())
        b.hidden = m_before.hidden;
    return b;
}

bool UirGraph::setNextRefreshKind(int kind)
{
    if (kind != NewData && kind != SameSource && kind != SameCurves)
        return false;
    m_nextKind = kind;
    return true;
}

void UirGraph::shownChanged()
{
    for (FastPlot *p : qAsConst(m_plots))
        if (QCPPlottableLegendItem *entry = legend->itemWithPlottable(p))
            entry->setTextColor(p->visible() ? Qt::black : Qt::gray);
    if (m_fitted) {
        // A fitted view fits what is shown now: a curve shown alone fills
        // its plot rather than lying flat along the others' range.
        if (m_stacked)
            layoutPlots();
        fitView();
    } else if (m_stacked) {
        // A curve that comes back gets a plot of its own, fitted in y; the
        // others keep the y range the user gave them, zoomed or not, and x
        // stays.
        QHash<FastPlot *, QCPRange> kept;
        for (FastPlot *p : qAsConst(m_lastShown))
            kept.insert(p, p->valueAxis()->range());
        const QSet<QString> zoomed = m_yZoomed;
        layoutPlots();
        ViewGuard guard(m_settingView);
        const QCPRange x = xAxis->range();
        fitView();
        setXRange(x);
        for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
            if (!it.key()->visible())
                continue;
            it.key()->valueAxis()->setRange(it.value());
            if (zoomed.contains(yKey(it.key())))
                m_yZoomed.insert(yKey(it.key()));
        }
        m_fitted = false;
    }
    // What an axis shows follows the curves shown on it.
    updateTimeAxes();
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

void UirGraph::setXRange(const QCPRange &range)
{
    xAxis->setRange(range);
    for (QCPAxisRect *r : qAsConst(m_extraRects))
        r->axis(QCPAxis::atBottom)->setRange(range);
}

bool UirGraph::lastKey(double *key) const
{
    assert(key);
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
    for (FastPlot *p : qAsConst(m_plots)) {
        if (!p->visible())
            continue;
        bool found = false;
        const QCPRange k = p->getKeyRange(found);
        if (!found)
            continue;
        x = united(haveX, x, k);
        haveX = true;
    }
    if (haveX)
        setXRange(padded(x, xAxis->range(), false));
    m_yZoomed.clear();
    fitValueAxes(QCPRange());
    m_fitted = true;
}

void UirGraph::fitValueAxes(const QCPRange &keys)
{
    assert(m_settingView > 0);
    QMap<QCPAxis *, QCPRange> ys;
    for (FastPlot *p : qAsConst(m_plots)) {
        if (!p->visible() || m_yZoomed.contains(yKey(p)))
            continue;
        bool found = false;
        const QCPRange v = p->getValueRange(found, m_logY ? QCP::sdPositive : QCP::sdBoth, keys);
        if (found)
            ys.insert(p->valueAxis(), united(ys.contains(p->valueAxis()), ys.value(p->valueAxis()), v));
    }
    for (auto it = ys.cbegin(); it != ys.cend(); ++it)
        it.key()->setRange(padded(it.value(), it.key()->range(), m_logY));
}

void UirGraph::keepView()
{
    ViewGuard guard(m_settingView);
    QCPRange x = m_before.x;
    double last = 0;
    // A view that showed the newest point follows the new ones, as a strip
    // chart does.
    const bool follows = m_before.hadLast && lastKey(&last) && last > m_before.lastKey &&
                         m_before.x.lower <= m_before.lastKey && m_before.lastKey <= m_before.x.upper;
    if (follows)
        x = QCPRange(x.lower + (last - m_before.lastKey), x.upper + (last - m_before.lastKey));
    setXRange(x);
    if (!m_stacked) {
        if (m_before.y.contains(QString()))
            yAxis->setRange(m_before.y.value(QString()));
    } else {
        keepStackedYRanges();
    }
    // Moving on, it shows other rows: each y fits them, as the user would
    // have to otherwise to see values that rise or fall out of it, unless
    // the user chose that y's span.
    if (follows)
        fitValueAxes(x);
    m_fitted = false;
}

void UirGraph::keepStackedYRanges()
{
    bool anyNew = false;
    for (FastPlot *p : qAsConst(m_plots)) {
        if (!p->visible())
            continue;
        if (m_before.y.contains(p->name()))
            p->valueAxis()->setRange(m_before.y.value(p->name()));
        else
            anyNew = true;
    }
    if (!anyNew)
        return;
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

void UirGraph::restoreView()
{
    fitView();
    replot(QCustomPlot::rpQueuedReplot);
}

void UirGraph::refresh()
{
    m_readoutDue = true;
    placeLegend();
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

void UirGraph::updateRowTicks()
{
    // With no plots the axes stay as they were, and so do their ticks.
    if (m_plots.isEmpty())
        return;
    bool rows = true;
    for (FastPlot *p : qAsConst(m_plots))
        rows = rows && p->againstRow();
    QList<QCPAxis *> xs{xAxis};
    for (QCPAxisRect *r : qAsConst(m_extraRects))
        xs.append(r->axis(QCPAxis::atBottom));
    for (QCPAxis *x : qAsConst(xs))
        if (auto t = x->ticker().dynamicCast<OffsetTicker>())
            t->setWholeNumbers(rows);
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
