// graph_axes.cpp - an axis's scale, ticker and title for the graph control.
#include "graph_axes.h"

#include "axis_text.h"

#include <cassert>

namespace graph_axes {

void setTitle(QCPAxis *axis, const QString &title)
{
    assert(axis);
    if (auto t = axis->ticker().dynamicCast<OffsetTicker>())
        t->setTitle(title);
    else
        axis->setLabel(title);
}

void setScale(QCPAxis *axis, bool logarithmic)
{
    assert(axis);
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

} // namespace graph_axes
