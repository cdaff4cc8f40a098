// graph_time_axes.cpp - which of the graph control's axes show times: each
// axis whose shown curves all have times of one kind.
#include "uirgraph.h"

#include "axis_text.h"
#include "fast_plot.h"
#include "time_text.h"

#include <cassert>

namespace {

// What an axis shows for curves whose values there are of `formats`: their
// times when all are times of one kind, numbers otherwise (and for none).
TimeFormat common(const QList<TimeFormat> &formats)
{
    if (formats.isEmpty())
        return TimeFormat();
    for (const TimeFormat &f : formats)
        if (!f.sameKind(formats.first()))
            return TimeFormat();
    return formats.first();
}

void showTimes(QCPAxis *axis, const TimeFormat &format)
{
    assert(axis);
    // A log axis keeps its own ticker, and so its numbers.
    if (auto t = axis->ticker().dynamicCast<OffsetTicker>())
        t->setTimeFormat(format);
}

} // namespace

bool UirGraph::setPlotTimeFormat(int handle, bool onX, const TimeFormat &format)
{
    FastPlot *p = m_plots.value(handle);
    if (!p)
        return false;
    assert(!onX || !p->againstRow());
    if (onX)
        p->setKeyFormat(format);
    else
        p->setValueFormat(format);
    updateTimeAxes();
    // A readout showing names the point in its new terms.
    m_readoutDue = true;
    replot(QCustomPlot::rpQueuedReplot);
    return true;
}

void UirGraph::updateTimeAxes()
{
    if (m_plots.isEmpty())
        return;
    QList<TimeFormat> keys;
    QMap<QCPAxis *, QList<TimeFormat>> values;
    for (FastPlot *p : qAsConst(m_plots)) {
        if (!p->visible())
            continue;
        keys.append(p->keyFormat());
        values[p->valueAxis()].append(p->valueFormat());
    }
    const TimeFormat x = common(keys);
    showTimes(xAxis, x);
    for (QCPAxisRect *r : qAsConst(m_extraRects))
        showTimes(r->axis(QCPAxis::atBottom), x);
    for (QCPAxis *y : valueAxes())
        showTimes(y, common(values.value(y)));
}
