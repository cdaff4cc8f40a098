// fast_plot.cpp - the plot's data, its ranges and rows in view, the
// mapping from data to pixels, and which way it is drawn: straight into the
// picture's pixels (fast_plot_raster.cpp) or through painter calls
// (fast_plot_painter.cpp).
#include "fast_plot.h"

#include "marker_painter.h"
#include "two_cores.h"
#include "value_range.h"

#include <QPainter>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <vector>

FastPlot::FastPlot(QCPAxis *keyAxis, QCPAxis *valueAxis) : QCPAbstractPlottable(keyAxis, valueAxis)
{
    setAntialiased(false);
    setAntialiasedScatters(false);
    setBrush(Qt::NoBrush);
}

void FastPlot::setData(std::vector<float> xs, std::vector<float> ys)
{
    if (!xs.empty() && xs.size() != ys.size())
        xs.resize(ys.size(), std::numeric_limits<float>::quiet_NaN());
    setCells(PlotCells(std::move(xs)), PlotCells(std::move(ys)));
}

void FastPlot::setCells(PlotCells xs, PlotCells ys)
{
    takeCells(std::move(xs), std::move(ys), nullptr);
}

void FastPlot::setCellsAfter(PlotCells xs, PlotCells ys, const Measured &kept)
{
    const bool fits = kept.rows <= ys.size() && kept.againstRow == xs.empty();
    takeCells(std::move(xs), std::move(ys), fits ? &kept : nullptr);
}

void FastPlot::takeCells(PlotCells xs, PlotCells ys, const Measured *kept)
{
    assert(xs.empty() || xs.size() == ys.size());
    m_xs = std::move(xs);
    m_ys = std::move(ys);
    assert(m_ys.size() <= size_t(std::numeric_limits<int>::max()));

    // Against the row number x is the first row on; against another column
    // it is the offset its values were given, not the first row, which
    // may have been set before there were values to tell.
    m_keyOffset = m_xs.empty() ? m_firstRow : m_xOffset;
    // The kept rows' xs were looked at; the first new one is looked at
    // against the last of them.
    const size_t from = kept ? kept->rows : 0;
    m_rising = kept ? kept->rising : true;
    for (size_t i = from; m_rising && i < m_xs.size(); i++)
        if (!finite(m_xs[i]) || (i > 0 && m_xs[i] < m_xs[i - 1]))
            m_rising = false;
    m_logReady = false;
    m_logYs.clear();
    m_logYs.shrink_to_fit();
    measureRanges(kept);
}

void FastPlot::setRowBreaks(std::shared_ptr<const std::vector<int>> breaks)
{
    assert(!breaks || std::is_sorted(breaks->begin(), breaks->end()));
    assert(!breaks || breaks->empty() || breaks->front() >= 1);
    assert(!breaks || breaks->size() <= size_t(std::numeric_limits<int>::max()));
    m_breaks = std::move(breaks);
}

void FastPlot::setOffsets(double xOffset, double yOffset)
{
    assert(std::isfinite(xOffset) && std::isfinite(yOffset));
    assert(xOffset == 0 || !m_xs.empty());
    m_xOffset = xOffset;
    const double keyOffset = m_xs.empty() ? m_firstRow : xOffset;
    // Every refresh sets them, mostly to what they were: the ranges and
    // logarithms kept for them still hold then.
    if (keyOffset == m_keyOffset && yOffset == m_valueOffset)
        return;
    m_keyOffset = keyOffset;
    m_valueOffset = yOffset;
    m_logBase = yOffset > 0 ? std::log(yOffset) : 0;
    m_logReady = false;
    m_logYs.clear();
    m_logYs.shrink_to_fit();
    measureRanges();
}

void FastPlot::setFirstRow(double firstRow)
{
    assert(std::isfinite(firstRow));
    m_firstRow = firstRow;
    if (!m_xs.empty() || m_keyOffset == firstRow)
        return;
    m_keyOffset = firstRow;
    measureRanges();
}

// Near a large offset the logarithms of the true values agree in all but
// their last digits, which a float cannot keep: they are held less the
// offset's logarithm, worked out through log1p, which keeps those digits.
// Far below the offset log1p would lose them instead, so there the plain
// difference is taken.
double FastPlot::logCell(float y) const
{
    if (!finite(y) || !positive(y))
        return std::numeric_limits<double>::quiet_NaN();
    if (m_valueOffset > 0 && double(y) > -0.5 * m_valueOffset)
        return std::log1p(double(y) / m_valueOffset);
    return std::log(m_valueOffset + double(y)) - m_logBase;
}

double FastPlot::logOfTrue(double v) const
{
    assert(v > 0);
    const double held = v - m_valueOffset;
    if (m_valueOffset > 0 && held > -0.5 * m_valueOffset)
        return std::log1p(held / m_valueOffset);
    return std::log(v) - m_logBase;
}

// A long column is looked at on both cores, in pieces whose ranges join:
// the first picture of a file of every row waits for this.
static ValueRange Range_in_pieces(const float *ys, size_t n)
{
    const size_t piece = size_t(1) << 20;
    if (n < 2 * piece)
        return Value_range(ys, n);
    std::vector<ValueRange> parts((n + piece - 1) / piece);
    Run_in_pieces(int(parts.size()), [&](int k, int) {
        const size_t from = size_t(k) * piece;
        parts[size_t(k)] = Value_range(ys + from, std::min(piece, n - from));
    });
    ValueRange r = parts[0];
    for (size_t k = 1; k < parts.size(); k++)
        r = Value_range_union(r, parts[k]);
    return r;
}

// Against the row number and with no value offset, every key is finite and
// they rise, so only the cells need a look, and in float: a followed file
// asks for this at every refresh, on every column.
bool FastPlot::measureRowRanges(const Measured *kept)
{
    if (!m_xs.empty() || m_valueOffset != 0)
        return false;
    const size_t n = m_ys.size();
    // Kept rows were measured; those after them are looked at alone.
    const bool after = kept && kept->byRow;
    size_t first = after ? kept->rows : 0, last = n;
    while (first < n && !finite(m_ys[first]))
        first++;
    while (last > first && !finite(m_ys[last - 1]))
        last--;
    ValueRange r = Range_in_pieces(m_ys.data() + first, last - first);
    if (after && kept->ys.any) {
        r = Value_range_union(kept->ys, r);
        last = last > first ? last : kept->last;
        first = kept->first;
    }
    m_measured.byRow = true;
    m_measured.first = first;
    m_measured.last = last;
    m_measured.ys = r;
    m_haveRange = r.any;
    m_havePositive = r.anyPositive;
    m_nonPositive = r.nonPositive;
    m_keyRange = m_haveRange ? QCPRange(m_keyOffset + double(first), m_keyOffset + double(last - 1))
                             : QCPRange(0, 0);
    m_valueRange = m_haveRange ? QCPRange(r.lo, r.hi) : QCPRange(0, 0);
    m_positiveRange = m_havePositive ? QCPRange(r.positiveLo, r.positiveHi) : QCPRange(0, 0);
    return true;
}

void FastPlot::measureRanges(const Measured *kept)
{
    m_window.valid = false;
    m_measured.rows = m_ys.size();
    m_measured.againstRow = m_xs.empty();
    m_measured.rising = m_rising;
    m_measured.byRow = false;
    if (measureRowRanges(kept))
        return;
    m_haveRange = false;
    m_havePositive = false;
    m_nonPositive = 0;
    double kLo = 0, kHi = 0, vLo = 0, vHi = 0, pLo = 0, pHi = 0;
    for (size_t i = 0; i < m_ys.size(); i++) {
        const double x = keyAt(int(i)), y = valueAt(int(i));
        if (!finite(m_ys[i]) || !std::isfinite(x))
            continue;
        if (y > 0) {
            pLo = m_havePositive ? std::min(pLo, y) : y;
            pHi = m_havePositive ? std::max(pHi, y) : y;
            m_havePositive = true;
        } else {
            m_nonPositive++;
        }
        if (!m_haveRange) {
            kLo = kHi = x;
            vLo = vHi = y;
            m_haveRange = true;
            continue;
        }
        kLo = std::min(kLo, x);
        kHi = std::max(kHi, x);
        vLo = std::min(vLo, y);
        vHi = std::max(vHi, y);
    }
    m_keyRange = QCPRange(kLo, kHi);
    m_valueRange = QCPRange(vLo, vHi);
    m_positiveRange = QCPRange(pLo, pHi);
}

void FastPlot::setMarker(const QColor &color, int diameter, int every)
{
    assert(diameter >= 0);
    m_markerEvery = std::max(1, every);
    m_markerSize = diameter;
    m_markerDiameter = m_markersShown ? diameter : 0;
    m_markerFill = color;
}

void FastPlot::setMarkersShown(bool shown)
{
    m_markersShown = shown;
    m_markerDiameter = shown ? m_markerSize : 0;
}

int FastPlot::markerPixels(int diameter, double scale)
{
    assert(scale > 0);
    if (diameter <= 0)
        return 0;
    return 2 * int(std::floor(std::min(diameter * scale, 1e6) / 2)) + 1;
}

std::vector<ShapeRun> FastPlot::discRuns(int pixels)
{
    assert(pixels == 0 || pixels % 2 == 1);
    // A radius of half an odd number squared is never a whole number, so no
    // pixel's middle lies on the rim, and the shape does not hang on
    // rounding.
    std::vector<ShapeRun> runs;
    const int half = pixels / 2;
    const double r2 = pixels * pixels / 4.0;
    for (int dy = -half; dy <= half && pixels > 0; dy++) {
        const int reach = int(std::floor(std::sqrt(r2 - double(dy) * dy)));
        runs.push_back(ShapeRun{dy, -reach, 2 * reach + 1});
    }
    return runs;
}

QCPRange FastPlot::getKeyRange(bool &foundRange, QCP::SignDomain) const
{
    foundRange = m_haveRange;
    return m_keyRange;
}

QCPRange FastPlot::getValueRange(bool &foundRange, QCP::SignDomain inSignDomain,
                                 const QCPRange &inKeyRange) const
{
    const bool positiveOnly = inSignDomain == QCP::sdPositive;
    if (inKeyRange != QCPRange()) {
        if (!m_window.valid || m_window.keys != inKeyRange || m_window.positiveOnly != positiveOnly) {
            m_window.values = valueRangeWithin(inKeyRange, positiveOnly, m_window.found);
            m_window.keys = inKeyRange;
            m_window.positiveOnly = positiveOnly;
            m_window.valid = true;
        }
        foundRange = m_window.found;
        return m_window.values;
    }
    if (positiveOnly) {
        foundRange = m_havePositive;
        return m_positiveRange;
    }
    foundRange = m_haveRange;
    return m_valueRange;
}

QCPRange FastPlot::valueRangeWithin(const QCPRange &keys, bool positiveOnly, bool &found) const
{
    // With x rising the rows in range are one run; otherwise each row's x
    // is looked at (one that is not finite lies in no range).
    int first = 0, last = pointCount() - 1;
    if (m_rising)
        rowsWithin(keys.lower, keys.upper, &first, &last);
    found = false;
    double lo = 0, hi = 0;
    for (int i = first; i <= last; i++) {
        const float y = m_ys[size_t(i)];
        if (!finite(y) || (positiveOnly && !positive(y)) || (!m_rising && !keys.contains(keyAt(i))))
            continue;
        const double v = valueAt(i);
        lo = found ? std::min(lo, v) : v;
        hi = found ? std::max(hi, v) : v;
        found = true;
    }
    return QCPRange(lo, hi);
}

double FastPlot::selectTest(const QPointF &, bool, QVariant *) const { return -1; }

void FastPlot::rowsWithin(double lo, double hi, int *first, int *last) const
{
    assert(first && last);
    const int n = pointCount();
    if (m_xs.empty()) {
        // Clamped in double: a view panned or zoomed far away holds keys no
        // int can.
        *first = int(std::clamp(std::ceil(lo - m_keyOffset), 0.0, double(n)));
        *last = int(std::clamp(std::floor(hi - m_keyOffset), -1.0, double(n - 1)));
        return;
    }
    // Compared as doubles, for the same reason, and as the true values.
    const double offset = m_keyOffset;
    const auto below = [offset](float x, double key) { return offset + double(x) < key; };
    const auto above = [offset](double key, float x) { return key < offset + double(x); };
    *first = int(std::lower_bound(m_xs.begin(), m_xs.end(), lo, below) - m_xs.begin());
    *last = int(std::upper_bound(m_xs.begin(), m_xs.end(), hi, above) - m_xs.begin()) - 1;
}

void FastPlot::visibleRows(int *first, int *last) const
{
    assert(first && last && keyAxis());
    const QCPRange view = keyAxis()->range();
    rowsWithin(view.lower, view.upper, first, last);
    // One row on either side, so the lines run out of the view.
    *first = std::max(0, *first - 1);
    *last = std::min(pointCount() - 1, *last + 1);
}

bool FastPlot::mapping(Mapping &m, bool &logY) const
{
    QCPAxis *kx = keyAxis(), *vy = valueAxis();
    if (!kx || !vy || m_ys.empty())
        return false;
    const QCPRange kr = kx->range(), vr = vy->range();
    m.keyLower = kr.lower - m_keyOffset;
    m.keyOrigin = kx->coordToPixel(kr.lower);
    m.keyScale = (kx->coordToPixel(kr.upper) - m.keyOrigin) / kr.size();
    logY = vy->scaleType() == QCPAxis::stLogarithmic;
    if (logY && !(vr.lower > 0 && vr.upper > vr.lower))
        return false;
    m.valueLower = logY ? logOfTrue(vr.lower) : vr.lower - m_valueOffset;
    m.valueOrigin = vy->coordToPixel(vr.lower);
    m.valueScale = (vy->coordToPixel(vr.upper) - m.valueOrigin) /
                   (logY ? logOfTrue(vr.upper) - logOfTrue(vr.lower) : vr.size());
    m.clip = clipRect();
    return std::isfinite(m.keyScale) && std::isfinite(m.valueScale);
}

void FastPlot::draw(QCPPainter *painter)
{
    assert(painter);
    // Drawn already by the plot before it, with this painter.
    if (m_drawnWith) {
        const bool same = m_drawnWith == painter;
        m_drawnWith = nullptr;
        if (same)
            return;
    }
    // The plots after it too, where that can be done; it works out each
    // plot's mapping itself.
    if (drawWithOthers(painter))
        return;
    Mapping m;
    bool logY = false;
    if (!mapping(m, logY))
        return;
    if (drawIntoPixels(painter, m, logY))
        return;
    drawWithPainter(painter, m, logY);
}

int FastPlot::nearestPoint(const QPointF &pixel, double maxDistance) const
{
    QCPAxis *kx = keyAxis(), *vy = valueAxis();
    if (!kx || !vy)
        return -1;
    const bool logY = vy->scaleType() == QCPAxis::stLogarithmic;
    int best = -1;
    double bestDistance = maxDistance * maxDistance;
    int first = 0, last = pointCount() - 1;
    if (m_rising) {
        // Only the rows whose x lies within reach of the pointer.
        double a = kx->pixelToCoord(pixel.x() - maxDistance);
        double b = kx->pixelToCoord(pixel.x() + maxDistance);
        if (a > b)
            std::swap(a, b);
        rowsWithin(a, b, &first, &last);
    }
    for (int i = first; i <= last; i++) {
        const float y = m_ys[size_t(i)];
        const double x = keyAt(i);
        if (!finite(y) || !std::isfinite(x) || (logY && !positive(y)))
            continue;
        const double dx = kx->coordToPixel(x) - pixel.x();
        if (std::abs(dx) > maxDistance)
            continue;
        const double dy = vy->coordToPixel(valueAt(i)) - pixel.y();
        const double d = dx * dx + dy * dy;
        if (d <= bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

void FastPlot::drawLegendIcon(QCPPainter *painter, const QRectF &rect) const
{
    painter->setAntialiasing(false);
    painter->setPen(mPen);
    const double y = rect.center().y();
    painter->drawLine(QLineF(rect.left(), y, rect.right(), y));
    if (m_markerDiameter <= 0)
        return;
    // The disc the plot's own markers are, at the picture's pixel ratio:
    // round on a screen at scale factor 2, not a pixel-doubled one.
    const QTransform t = painter->deviceTransform();
    const int pixels = markerPixels(m_markerDiameter, std::sqrt(std::abs(t.determinant())));
    const std::vector<ShapeRun> disc = discRuns(pixels);
    MarkerPainter marker(painter, rect, pixels, disc, m_markerFill);
    marker.add(rect.center().x(), y);
    marker.paint();
}
