// graph_axes.cpp - an axis's scale, ticker and title for the graph control.
#include "graph_axes.h"

#include "axis_text.h"

#include <algorithm>
#include <cassert>

namespace {

// Where an axis keeps the parts of its title between layouts.
const char kTitle[] = "uirTitle";
const char kOffset[] = "uirTitleOffset";
const char kAside[] = "uirTitleAside";
const QString kBetween = QStringLiteral("   ");

// The title of `title` and `offset` that fits in `room` pixels of `font`.
QString titleText(const QString &title, const QString &offset, const QFont &font, double room)
{
    const QString whole = offset.isEmpty()  ? title
                          : title.isEmpty() ? offset
                                            : title + kBetween + offset;
    const QFontMetricsF metrics(font);
    if (!(room > 0) || metrics.horizontalAdvance(whole) <= room)
        return whole;
    if (offset.isEmpty())
        return metrics.elidedText(title, Qt::ElideRight, room);
    const double left = room - metrics.horizontalAdvance(kBetween + offset);
    const QString cut = left > 0 ? metrics.elidedText(title, Qt::ElideRight, left) : QString();
    // An ellipsis alone says nothing: then the offset stands alone.
    if (cut.isEmpty() || cut == QString(QChar(0x2026)))
        return offset;
    return cut + kBetween + offset;
}

} // namespace

namespace graph_axes {

void setTitle(QCPAxis *axis, const QString &title)
{
    assert(axis);
    if (auto t = axis->ticker().dynamicCast<OffsetTicker>())
        t->setTitle(title);
    else
        showTitle(axis, title, QString());
}

void showTitle(QCPAxis *axis, const QString &title, const QString &offset)
{
    assert(axis);
    axis->setProperty(kTitle, title);
    axis->setProperty(kOffset, offset);
    fitTitle(axis);
}

bool fitTitle(QCPAxis *axis)
{
    assert(axis);
    // A little short of the axis, so that the titles of plots one above
    // the other never meet.
    // An offset belongs to the tick labels it is added to: an axis without
    // them (the upper x axes of stacked plots) shows none.
    const QString offset = axis->tickLabels() ? axis->property(kOffset).toString() : QString();
    const QString text = axis->property(kAside).toBool()
                             ? QString()
                             : titleText(axis->property(kTitle).toString(), offset,
                                         axis->labelFont(), axisLength(axis) - 4);
    if (text == axis->label())
        return false;
    axis->setLabel(text);
    return true;
}

void setScale(QCPAxis *axis, bool logarithmic)
{
    assert(axis);
    if (logarithmic) {
        if (!axis->ticker().dynamicCast<QCPAxisTickerLog>()) {
            axis->setScaleType(QCPAxis::stLogarithmic);
            axis->setTicker(QSharedPointer<SpacedLogTicker>::create(axis));
        }
        return;
    }
    if (!axis->ticker().dynamicCast<OffsetTicker>()) {
        axis->setScaleType(QCPAxis::stLinear);
        axis->setTicker(QSharedPointer<OffsetTicker>::create(axis));
    }
}

void setTitleAside(QCPAxis *axis, bool aside)
{
    assert(axis);
    axis->setProperty(kAside, aside);
    fitTitle(axis);
}

QString asideText(const QCPAxis *axis, const QFont &font, double width)
{
    assert(axis);
    const QFontMetricsF metrics(font);
    const QString title =
        metrics.elidedText(axis->property(kTitle).toString(), Qt::ElideRight, std::max(0.0, width));
    const QString offset = axis->property(kOffset).toString();
    return offset.isEmpty() ? title : title + QLatin1Char('\n') + offset;
}

} // namespace graph_axes
