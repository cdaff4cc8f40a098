// axis_text.cpp - numbers as the graph writes them: the readout's shortest
// float text, and tick labels relative to a common offset.
#include "axis_text.h"

#include <cassert>
#include <charconv>
#include <cmath>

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

} // namespace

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
        text = QString::number(double(value), 'g', digits);
        bool ok = false;
        if (text.toFloat(&ok) == value && ok)
            break;
    }
    return text;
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
    if (!m_axis)
        return;
    const QString offset = offsetText();
    if (offset.isEmpty())
        m_axis->setLabel(m_title);
    else if (m_title.isEmpty())
        m_axis->setLabel(offset);
    else
        m_axis->setLabel(m_title + QStringLiteral("   ") + offset);
}

void OffsetTicker::generate(const QCPRange &range, const QLocale &locale, QChar formatChar,
                            int precision, QVector<double> &ticks, QVector<double> *subTicks,
                            QVector<QString> *tickLabels)
{
    const double before = m_offset;
    m_offset = offsetFor(range, &m_exponent);
    // Ticks and labels are made on the range less the offset, so the labels
    // only carry the digits that change; the ticks go back where they lie.
    QCPAxisTicker::generate(QCPRange(range.lower - m_offset, range.upper - m_offset), locale,
                            formatChar, precision, ticks, subTicks, tickLabels);
    if (m_offset != 0) {
        for (double &t : ticks)
            t += m_offset;
        if (subTicks)
            for (double &t : *subTicks)
                t += m_offset;
    }
    if (m_offset != before)
        showTitle();
}
