// axis_text.cpp - numbers as the graph writes them: the readout's shortest
// float text, and tick labels relative to a common offset, spaced so that
// they never overprint.
#include "axis_text.h"

#include "graph_axes.h"
#include "time_ticks.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>

namespace {

// How many significant digits the shortest text that reads back as `value`
// has (finite, not 0): std::to_chars finds it in one go.
int shortestDigits(float value)
{
    char text[32];
    const std::to_chars_result r =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    assert(r.ec == std::errc());
    int digits = 0;
    for (const char *p = text; p < r.ptr && *p != 'e'; p++)
        digits += *p >= '0' && *p <= '9';
    return digits;
}

// How many decimals the shortest text that reads back as `value` (finite)
// has in fixed notation: 0.25 has 2, 1e-7 has 7, 1700000835.9 has 1.
template <typename T>
int shortestDecimals(T value)
{
    if (value == 0)
        return 0;
    char text[40];
    const std::to_chars_result r =
        std::to_chars(text, text + sizeof text - 1, value, std::chars_format::scientific);
    assert(r.ec == std::errc());
    *r.ptr = '\0';
    int digits = 0;
    const char *p = text;
    for (; *p && *p != 'e'; p++)
        digits += *p >= '0' && *p <= '9';
    assert(*p == 'e');
    const int exponent = std::atoi(p + 1);
    return std::max(0, digits - 1 - exponent);
}

// "d.ddde+XX" in plain notation where people write numbers that way, from
// 1e-4 up to 1e16 (as most languages print numbers), the same digits padded
// with zeros: 1e+05 is 100000, 1.5e-04 is 0.00015.  Outside that range, or
// for a text of another form, the text as it is.
QString plainNotation(const QString &scientific)
{
    const int e = scientific.indexOf(QLatin1Char('e'));
    if (e < 0)
        return scientific;
    const int exponent = scientific.mid(e + 1).toInt();
    if (exponent < -4 || exponent >= 16)
        return scientific;
    const bool negative = scientific.startsWith(QLatin1Char('-'));
    QString digits;
    for (int i = 0; i < e; i++)
        if (scientific[i].isDigit())
            digits += scientific[i];
    const int point = exponent + 1;
    if (point <= 0)
        digits = QStringLiteral("0.") + QString(-point, QLatin1Char('0')) + digits;
    else if (digits.size() <= point)
        digits += QString(point - digits.size(), QLatin1Char('0'));
    else
        digits.insert(point, QLatin1Char('.'));
    return negative ? QLatin1Char('-') + digits : digits;
}

} // namespace

QString trueValueText(double offset, float cell)
{
    assert(std::isfinite(offset));
    if (offset == 0 || !std::isfinite(cell))
        return shortestFloatText(cell);
    const double sum = offset + double(cell);
    int decimals = std::max(shortestDecimals(offset), shortestDecimals(cell));
    // Digits past the seventeenth significant one are below what the sum
    // itself can tell apart.
    if (sum != 0) {
        const int leading = int(std::floor(std::log10(std::abs(sum))));
        decimals = std::min(decimals, std::max(0, std::numeric_limits<double>::max_digits10 - 1 - leading));
    }
    // The fewest decimals from which the reader, with this offset, gets this
    // very cell back: the true value says no more than the file did, not
    // the float's noise (1700000836, not 1700000836.0000000).  Rounded from
    // the sum's exact binary value.
    char text[800];
    for (int d = 0;; d++) {
        const std::to_chars_result r =
            std::to_chars(text, text + sizeof text, sum, std::chars_format::fixed, d);
        assert(r.ec == std::errc());
        double back = 0;
        if (d == decimals ||
            (std::from_chars(text, r.ptr, back).ec == std::errc() && float(back - offset) == cell))
            return QString::fromLatin1(text, int(r.ptr - text));
    }
}

QString shortestFloatText(float value)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("inf") : QStringLiteral("-inf");
    if (value == 0)
        return std::signbit(value) ? QStringLiteral("-0") : QStringLiteral("0");
    // The digits are written by Qt, as the readout always wrote them: where
    // two texts of that length read back, Qt rounds the tie up and to_chars
    // to even, and Qt's reading refuses a few texts to_chars gives (FLT_MAX
    // as 3.4028235e+38).  Nine significant digits always read back.  Both
    // directions go through Qt's C-locale conversions, whatever the desktop.
    QString text;
    for (int digits = shortestDigits(value); digits <= 9; digits++) {
        text = QString::number(double(value), 'e', digits - 1);
        bool ok = false;
        if (text.toFloat(&ok) == value && ok)
            break;
    }
    return plainNotation(text);
}

namespace {

// The smallest step of the form m * 10^k, m from the usual 1, 2, 2.5 and 5
// or, when `fine`, also from 3, 4, 6 and 8, that is at least `least` (> 0).
double roundStepAtLeast(double least, bool fine)
{
    assert(least > 0 && std::isfinite(least));
    static const double usual[] = {1, 2, 2.5, 5};
    static const double finer[] = {1, 2, 2.5, 3, 4, 5, 6, 8};
    const double magnitude = std::pow(10.0, std::floor(std::log10(least)));
    const double *m = fine ? finer : usual;
    const int count = fine ? int(std::size(finer)) : int(std::size(usual));
    for (int i = 0; i < count; i++)
        if (m[i] * magnitude >= least * (1 - 1e-9))
            return m[i] * magnitude;
    return 10 * magnitude;
}

// How many multiples of `step` (> 0) lie in `range`.
int ticksIn(const QCPRange &range, double step)
{
    return int(std::floor(range.upper / step + 1e-9) - std::ceil(range.lower / step - 1e-9)) + 1;
}

bool vertical(const QCPAxis *axis) { return axis->orientation() == Qt::Vertical; }

} // namespace

double axisLength(const QCPAxis *axis)
{
    assert(axis);
    const QRect r = axis->axisRect()->rect();
    return std::max(0, vertical(axis) ? r.height() : r.width());
}

double tickLabelRoom(const QCPAxis *axis, double widest)
{
    assert(axis && widest >= 0);
    const QFontMetricsF metrics(axis->tickLabelFont());
    if (vertical(axis))
        return metrics.height() + 1;
    return widest + metrics.height();
}

double OffsetTicker::offsetFor(const QCPRange &range, int *exponent)
{
    const double span = range.size();
    const double magnitude = std::max(std::abs(range.lower), std::abs(range.upper));
    if (!(span > 0) || !std::isfinite(magnitude) || !(span < magnitude * 1e-3))
        return 0;
    const int e = int(std::ceil(std::log10(span))) + 1;
    const double bound = std::pow(10.0, e);
    // From the roundest multiple of a power of ten down to multiples of the
    // bound itself: the first that keeps every label under the bound.
    for (int k = int(std::floor(std::log10(magnitude))); k >= e; k--) {
        const double unit = std::pow(10.0, k);
        const double below = std::floor(range.lower / unit) * unit;
        const double inside = std::ceil(range.lower / unit) * unit;
        double chosen = std::nan("");
        if (range.upper - below < bound)
            chosen = below;
        else if (inside <= range.upper && inside - range.lower < bound &&
                 range.upper - inside < bound)
            chosen = inside;
        if (!std::isnan(chosen)) {
            if (exponent)
                *exponent = k;
            return chosen;
        }
    }
    if (exponent)
        *exponent = e;
    return std::floor(range.lower / bound) * bound;
}

void OffsetTicker::setTitle(const QString &title)
{
    m_title = title;
    showTitle();
}

QString OffsetTicker::offsetText() const
{
    if (m_offset == 0)
        return QString();
    // The offset is a multiple of 10^m_exponent: print all its digits down
    // to that one, and no more.
    const double a = std::abs(m_offset);
    const int top = int(std::floor(std::log10(a)));
    const QString sign = m_offset < 0 ? QStringLiteral("-") : QStringLiteral("+");
    // Small offsets read best as they are.
    if (top < 5 && top > -5)
        return sign + QString::number(a, 'f', std::max(0, -m_exponent));
    const int decimals = std::max(0, top - m_exponent);
    QString mantissa = QString::number(a / std::pow(10.0, top), 'f', decimals);
    if (mantissa.contains('.')) {
        while (mantissa.endsWith('0'))
            mantissa.chop(1);
        if (mantissa.endsWith('.'))
            mantissa.chop(1);
    }
    return sign + mantissa + QStringLiteral("e") + QString::number(top);
}

void OffsetTicker::showTitle()
{
    if (m_axis)
        graph_axes::showTitle(m_axis, m_title, sharedText());
}

double OffsetTicker::getTickStep(const QCPRange &range)
{
    double step = spacedStep(range);
    // No tick between two rows; 2.5 rows a step is no whole number either.
    if (m_wholeNow)
        step = std::max(1.0, step < 10 ? std::ceil(step) : step);
    return step;
}

double OffsetTicker::spacedStep(const QCPRange &range)
{
    const double usual = QCPAxisTicker::getTickStep(range);
    const double length = m_axis ? axisLength(m_axis) : 0;
    if (!(m_room > 0) || !(length > 0) || !(range.size() > 0))
        return usual;
    const double perPixel = range.size() / length;
    double step = std::max(usual, roundStepAtLeast(m_room * perPixel, false));
    // A short value axis: rather than one label alone, a finer choice of
    // steps, down to labels just clear of each other.
    if (vertical(m_axis) && ticksIn(range, step) < 2) {
        const double closer = roundStepAtLeast(tickLabelRoom(m_axis) * perPixel, true);
        if (closer < step && ticksIn(range, closer) >= 2)
            step = closer;
    }
    return step;
}

bool OffsetTicker::wholeRange(const QCPRange &range) const
{
    // Two rows at least, so that two ticks can be had, and numbers short
    // enough to be read whole; past that the offset is the easier read.
    const double longest = 1e8;
    return m_whole && range.size() >= 2 && std::abs(range.lower) < longest &&
           std::abs(range.upper) < longest;
}

void OffsetTicker::generate(const QCPRange &range, const QLocale &locale, QChar formatChar,
                            int precision, QVector<double> &ticks, QVector<double> *subTicks,
                            QVector<QString> *tickLabels)
{
    // The title changes with what the labels share, which seldom changes:
    // it is told only then.
    const bool timesBefore = m_timesNow;
    const double offsetBefore = m_offset;
    const QString sharedBefore = m_timeShared;
    const auto sharedChanged = [&] {
        return m_timesNow != timesBefore ||
               (m_timesNow ? m_timeShared != sharedBefore : m_offset != offsetBefore);
    };
    if (m_time.isTime() && m_axis && generateTimes(range, ticks, subTicks, tickLabels)) {
        if (sharedChanged())
            showTitle();
        return;
    }
    m_timesNow = false;
    m_wholeNow = wholeRange(range);
    m_offset = m_wholeNow ? 0 : offsetFor(range, &m_exponent);
    // Ticks and labels are made on the range less the offset, so the labels
    // only carry the digits that change; the ticks go back where they lie.
    const QCPRange shifted(range.lower - m_offset, range.upper - m_offset);
    const bool upright = m_axis && vertical(m_axis);
    m_room = upright ? kPreferredLines * QFontMetricsF(m_axis->tickLabelFont()).height() : 0;
    QCPAxisTicker::generate(shifted, locale, formatChar, precision, ticks, subTicks, tickLabels);
    // Labels written along the axis need their own width apart: measured
    // on the first choice, which is widened once when they would touch.
    if (m_axis && !upright && tickLabels && ticks.size() >= 2 && axisLength(m_axis) > 0) {
        const QFontMetricsF metrics(m_axis->tickLabelFont());
        double widest = 0;
        for (const QString &label : qAsConst(*tickLabels))
            widest = std::max(widest, metrics.horizontalAdvance(label));
        const double apart = (ticks[1] - ticks[0]) * axisLength(m_axis) / shifted.size();
        if (apart < tickLabelRoom(m_axis, widest)) {
            m_room = tickLabelRoom(m_axis, widest);
            QCPAxisTicker::generate(shifted, locale, formatChar, precision, ticks, subTicks,
                                    tickLabels);
        }
    }
    if (m_offset != 0) {
        for (double &t : ticks)
            t += m_offset;
        if (subTicks)
            for (double &t : *subTicks)
                t += m_offset;
    }
    if (m_axis && !upright && tickLabels)
        blankLabelsPastTheEnds(ticks, tickLabels);
    if (sharedChanged())
        showTitle();
}

bool OffsetTicker::generateTimes(const QCPRange &range, QVector<double> &ticks,
                                 QVector<double> *subTicks, QVector<QString> *tickLabels)
{
    assert(m_axis);
    TimeTicks made;
    if (!makeTimeTicks(range, m_time, m_axis, tickCount(), &made))
        return false;
    m_timesNow = true;
    m_wholeNow = false;
    m_offset = 0;
    m_timeShared = made.shared;
    ticks = made.ticks;
    if (subTicks)
        *subTicks = made.subTicks;
    if (tickLabels) {
        *tickLabels = made.labels;
        if (!vertical(m_axis))
            blankLabelsPastTheEnds(ticks, tickLabels);
    }
    return true;
}

QString OffsetTicker::getTickLabel(double tick, const QLocale &locale, QChar formatChar,
                                  int precision)
{
    if (m_wholeNow && tick == std::floor(tick))
        return QString::number(qint64(tick));
    return QCPAxisTicker::getTickLabel(tick, locale, formatChar, precision);
}

bool labelWithinEnds(const QCPAxis *axis, double tick, double width)
{
    assert(axis && !vertical(axis));
    const QCPAxisRect *rect = axis->axisRect();
    if (rect->rect().width() <= 0)
        return true;
    // Left, the value axis's labels end a little before the plot; right,
    // the margin is the plot's own.
    double left = rect->rect().left();
    if (const QCPAxis *y = rect->axis(QCPAxis::atLeft))
        left -= y->tickLabelPadding() + std::max(0, y->tickLengthOut());
    const double right = rect->rect().right() + rect->margins().right();
    const double x = axis->coordToPixel(tick);
    return x - width / 2 >= left && x + width / 2 <= right;
}

void OffsetTicker::blankLabelsPastTheEnds(const QVector<double> &ticks,
                                          QVector<QString> *labels) const
{
    assert(labels && labels->size() == ticks.size());
    const QFontMetricsF metrics(m_axis->tickLabelFont());
    for (int i = 0; i < ticks.size(); i++)
        if (!labelWithinEnds(m_axis, ticks[i], metrics.horizontalAdvance((*labels)[i])))
            (*labels)[i].clear();
}

QVector<double> SpacedLogTicker::createTickVector(double tickStep, const QCPRange &range)
{
    const QVector<double> ticks = QCPAxisTickerLog::createTickVector(tickStep, range);
    const double length = m_axis ? axisLength(m_axis) : 0;
    if (ticks.size() < 2 || !(length > 0) || !(range.lower > 0) || !(range.upper > range.lower) ||
        !(ticks[0] > 0) || !(ticks[1] > ticks[0]))
        return ticks;
    // Ticks are the powers of one ratio, evenly apart on the axis.
    const double ratio = ticks[1] / ticks[0];
    const double apart = length * std::log(ratio) / std::log(range.upper / range.lower);
    const double height = QFontMetricsF(m_axis->tickLabelFont()).height();
    const int most = std::max(1, int(std::ceil(kPreferredLines * height / apart)));
    const int least = std::min(most, std::max(1, int(std::ceil(tickLabelRoom(m_axis) / apart))));
    QVector<double> kept;
    for (int every = most; every >= least; every--) {
        kept.clear();
        int inRange = 0;
        for (double t : ticks) {
            const long n = std::lround(std::log(t) / std::log(ratio));
            if (((n % every) + every) % every != 0)
                continue;
            kept.append(t);
            inRange += range.contains(t);
        }
        // Two labels where the room allows; else as many as fit.
        if (inRange >= 2)
            break;
    }
    return kept;
}
