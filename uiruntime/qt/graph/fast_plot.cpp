// fast_plot.cpp - see fast_plot.h.
//
// Two ways to draw.  On the screen, in a copy and in a PNG the picture is
// 32-bit pixels in memory, and the curve is written straight into them by
// the kernel in raster/ (see curve_raster.h for its cost).  Anything else
// (a PDF, an SVG, a printer, an unusual pixel format) gets painter calls,
// below, which follow the same pixel rules.  Their cost, with n the rows in
// view and w the graph's width:
//   lines, x rising: every row in view is looked at once, but each pixel
//     column is drawn as at most four vertices (first, min, max, last), so
//     the painting is O(w) whatever n;
//   lines, x in any order: every row is looked at, and only points that
//     move to another pixel are drawn;
//   markers: every marked row in view is looked at once to find which
//     pixels it lands on (O(n), a few nanoseconds each); each distinct pixel
//     gets one disc written into a layer, and the layer is painted once, so
//     the painting is bounded by the graph's area.
#include "fast_plot.h"

#include "curve_raster.h"
#include "line_raster.h"
#include "two_cores.h"

#include <qpa/qplatformpixmap.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

struct FastPlot::Mapping {
    double keyLower, keyScale, keyOrigin;       // px = keyOrigin + (x - keyLower) * keyScale
    double valueLower, valueScale, valueOrigin; // py likewise
    QRectF clip;                                // the axis rect
    double px(double x) const { return keyOrigin + (x - keyLower) * keyScale; }
    double py(double y) const { return valueOrigin + (y - valueLower) * valueScale; }
};

namespace {

// Builds polylines from successive points, breaking where a point is
// missing and clipping segments to a box around the view so that the
// painter never sees coordinates far outside it.
class PolylineBuilder {
public:
    PolylineBuilder(QCPPainter *painter, const QRectF &view, std::vector<QPointF> &buffer)
        : m_painter(painter), m_box(view.adjusted(-64, -64, 64, 64)), m_points(buffer)
    {
        m_points.clear();
    }
    ~PolylineBuilder() { flush(); }

    // Draws what is pending; markers go over the finished lines.
    void finish() { flush(); }

    void add(double x, double y)
    {
        if (!m_havePrevious) {
            m_previous = QPointF(x, y);
            m_havePrevious = true;
            if (m_box.contains(m_previous))
                append(m_previous);
            return;
        }
        const QPointF from = m_previous, to(x, y);
        m_previous = to;
        const bool fromIn = m_box.contains(from), toIn = m_box.contains(to);
        if (fromIn && toIn) {
            append(to);
            return;
        }
        QPointF a = from, b = to;
        if (!clip(a, b)) {
            flush();
            return;
        }
        if (!fromIn) {
            flush();
            append(a);
        }
        append(b);
        if (!toIn)
            flush();
    }

    // A missing point: the line stops here.
    void gap()
    {
        flush();
        m_havePrevious = false;
    }

private:
    void append(const QPointF &p)
    {
        if (m_points.empty() || m_points.back() != p)
            m_points.push_back(p);
    }

    void flush()
    {
        if (m_points.size() >= 2)
            m_painter->drawPolyline(m_points.data(), int(m_points.size()));
        m_points.clear();
    }

    // Cuts [a, b] to the box; false when nothing is left.
    bool clip(QPointF &a, QPointF &b) const
    {
        double x1 = a.x(), y1 = a.y(), x2 = b.x(), y2 = b.y();
        if (!Clip_segment(x1, y1, x2, y2, m_box.left(), m_box.top(), m_box.right(), m_box.bottom(), nullptr,
                          nullptr))
            return false;
        a = QPointF(x1, y1);
        b = QPointF(x2, y2);
        return true;
    }

    QCPPainter *m_painter;
    QRectF m_box;
    std::vector<QPointF> &m_points;
    QPointF m_previous;
    bool m_havePrevious = false;
};

std::vector<QPointF> &polylineBuffer()
{
    static std::vector<QPointF> buffer;
    return buffer;
}

// Which pixels of the view already have a marker of the plot being drawn:
// one bit a pixel, so that the whole view stays in cache.
class StampedPixels {
public:
    void reset(int width, int height)
    {
        m_width = width;
        m_bits.assign((size_t(width) * size_t(height) + 63) / 64, 0);
    }
    // True the first time a pixel is asked for since reset.
    bool claim(int x, int y)
    {
        const size_t index = size_t(y) * size_t(m_width) + size_t(x);
        uint64_t &word = m_bits[index >> 6];
        const uint64_t bit = uint64_t(1) << (index & 63);
        if (word & bit)
            return false;
        word |= bit;
        return true;
    }

private:
    std::vector<uint64_t> m_bits;
    int m_width = 0;
};

StampedPixels &stampedPixels()
{
    static StampedPixels pixels;
    return pixels;
}

// Where one plot's markers are gathered before they are painted; kept
// transparent between uses.
QImage &markerLayerImage()
{
    static QImage layer;
    return layer;
}

// Gathers one plot's markers: a disc written into a layer at each distinct
// pixel a marked point lands on, then the layer painted in one go.  A
// painter call per marker would cost far more than the pixels it sets.
class MarkerLayer {
public:
    using Span = FastPlot::MarkerSpan;

    MarkerLayer(const QRectF &view, int size, const std::vector<Span> &spans, QRgb colour)
        : m_size(size), m_half(size / 2), m_spans(spans), m_colour(colour)
    {
        // Markers whose centre lies within `half` of the view can show in it.
        m_area = view.toAlignedRect().adjusted(-m_half, -m_half, m_half, m_half);
        m_width = m_area.width();
        m_height = m_area.height();
        m_left = m_area.left();
        m_top = m_area.top();
        stampedPixels().reset(m_width, m_height);
        QImage &layer = markerLayerImage();
        if (layer.width() < m_width || layer.height() < m_height) {
            layer = QImage(m_area.size().expandedTo(layer.size()), QImage::Format_ARGB32_Premultiplied);
            layer.fill(Qt::transparent);
        }
        m_stride = int(layer.bytesPerLine() / 4);
        m_bits = reinterpret_cast<QRgb *>(layer.bits());
        m_touchedTop = m_height;
        m_touchedLeft = m_width;
    }

    void add(double px, double py)
    {
        if (m_spans.empty())
            return;
        const double dx = px - m_left, dy = py - m_top;
        if (!(dx >= 0 && dy >= 0 && dx < m_width && dy < m_height))
            return;
        const int cx = int(dx), cy = int(dy);
        if (cx == m_lastX && cy == m_lastY)
            return;
        m_lastX = cx;
        m_lastY = cy;
        if (!stampedPixels().claim(cx, cy))
            return;
        const int x0 = cx - m_half, y0 = cy - m_half;
        if (x0 >= 0 && y0 >= 0 && x0 + m_size <= m_width && y0 + m_size <= m_height) {
            QRgb *corner = m_bits + y0 * m_stride + x0;
            for (const Span &span : m_spans)
                std::fill_n(corner + span.row * m_stride + span.left, span.width, m_colour);
        } else {
            for (const Span &span : m_spans) {
                const int ly = y0 + span.row;
                const int lx = std::max(0, x0 + span.left);
                const int end = std::min(m_width, x0 + span.left + span.width);
                if (ly >= 0 && ly < m_height && lx < end)
                    std::fill_n(m_bits + ly * m_stride + lx, end - lx, m_colour);
            }
        }
        m_touchedTop = std::min(m_touchedTop, y0);
        m_touchedBottom = std::max(m_touchedBottom, y0 + m_size - 1);
        m_touchedLeft = std::min(m_touchedLeft, x0);
        m_touchedRight = std::max(m_touchedRight, x0 + m_size - 1);
    }

    // Paints what was gathered and leaves the layer transparent again.
    void paint(QCPPainter *painter)
    {
        if (m_touchedBottom < 0)
            return;
        const QRect touched = QRect(QPoint(m_touchedLeft, m_touchedTop),
                                    QPoint(m_touchedRight, m_touchedBottom))
                                  .intersected(QRect(0, 0, m_width, m_height));
        painter->drawImage(m_area.topLeft() + touched.topLeft(), markerLayerImage(), touched);
        for (int row = touched.top(); row <= touched.bottom(); row++)
            std::fill_n(m_bits + row * m_stride + touched.left(), touched.width(), QRgb(0));
    }

private:
    QRect m_area;
    int m_size, m_half;
    const std::vector<Span> &m_spans;
    QRgb m_colour;
    int m_width = 0, m_height = 0, m_left = 0, m_top = 0, m_stride = 0;
    QRgb *m_bits = nullptr;
    int m_lastX = -1, m_lastY = -1;
    int m_touchedTop, m_touchedBottom = -1, m_touchedLeft, m_touchedRight = -1;
};

bool finite(float v) { return std::isfinite(v); }

// floor() for pixel coordinates, without a library call per point.
double pixelFloor(double v)
{
    v = std::clamp(v, -1e15, 1e15);
    const double t = double((long long)v);
    return t > v ? t - 1 : t;
}

} // namespace

FastPlot::FastPlot(QCPAxis *keyAxis, QCPAxis *valueAxis) : QCPAbstractPlottable(keyAxis, valueAxis)
{
    setAntialiased(false);
    setAntialiasedScatters(false);
    setBrush(Qt::NoBrush);
}

void FastPlot::setData(std::vector<float> xs, std::vector<float> ys)
{
    m_xs = std::move(xs);
    m_ys = std::move(ys);
    if (!m_xs.empty() && m_xs.size() != m_ys.size())
        m_xs.resize(m_ys.size(), std::numeric_limits<float>::quiet_NaN());

    m_rising = true;
    for (size_t i = 0; i < m_xs.size(); i++) {
        if (!finite(m_xs[i]) || (i > 0 && m_xs[i] < m_xs[i - 1])) {
            m_rising = false;
            break;
        }
    }
    m_haveRange = false;
    m_havePositive = false;
    m_nonPositive = 0;
    m_logReady = false;
    m_logYs.clear();
    m_logYs.shrink_to_fit();
    double kLo = 0, kHi = 0, vLo = 0, vHi = 0, pLo = 0, pHi = 0;
    for (size_t i = 0; i < m_ys.size(); i++) {
        const float y = m_ys[i];
        const double x = keyAt(int(i));
        if (!finite(y) || !std::isfinite(x))
            continue;
        if (y > 0) {
            pLo = m_havePositive ? std::min(pLo, double(y)) : double(y);
            pHi = m_havePositive ? std::max(pHi, double(y)) : double(y);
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
        vLo = std::min(vLo, double(y));
        vHi = std::max(vHi, double(y));
    }
    m_keyRange = QCPRange(kLo, kHi);
    m_valueRange = QCPRange(vLo, vHi);
    m_positiveRange = QCPRange(pLo, pHi);
}

void FastPlot::setMarker(const QColor &color, int diameter, int every)
{
    m_markerEvery = std::max(1, every);
    m_markerDiameter = diameter;
    m_markerFill = color;
    m_discs.clear();
    m_marker = QPixmap(diameter, diameter);
    m_marker.fill(Qt::transparent);
    QPainter p(&m_marker);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QRectF(0, 0, diameter, diameter));
    p.end();
    const QImage disc = m_marker.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    m_markerSpans.clear();
    for (int y = 0; y < disc.height(); y++) {
        int x = 0;
        while (x < disc.width()) {
            if (qAlpha(disc.pixel(x, y)) != 255) {
                x++;
                continue;
            }
            const int start = x;
            while (x < disc.width() && qAlpha(disc.pixel(x, y)) == 255)
                x++;
            m_markerSpans.push_back(MarkerSpan{y, start, x - start});
        }
    }
    m_markerColour = color.rgba() | 0xFF000000u;
}

QCPRange FastPlot::getKeyRange(bool &foundRange, QCP::SignDomain) const
{
    foundRange = m_haveRange;
    return m_keyRange;
}

QCPRange FastPlot::getValueRange(bool &foundRange, QCP::SignDomain inSignDomain,
                                 const QCPRange &) const
{
    if (inSignDomain == QCP::sdPositive) {
        foundRange = m_havePositive;
        return m_positiveRange;
    }
    foundRange = m_haveRange;
    return m_valueRange;
}

double FastPlot::selectTest(const QPointF &, bool, QVariant *) const { return -1; }

void FastPlot::rowsWithin(double lo, double hi, int *first, int *last) const
{
    const int n = pointCount();
    if (m_xs.empty()) {
        // Clamped in double: a view panned or zoomed far away holds keys no
        // int can.
        *first = int(std::clamp(std::ceil(lo), 0.0, double(n)));
        *last = int(std::clamp(std::floor(hi), -1.0, double(n - 1)));
        return;
    }
    // Compared as doubles, for the same reason.
    const auto below = [](float x, double key) { return double(x) < key; };
    const auto above = [](double key, float x) { return key < double(x); };
    *first = int(std::lower_bound(m_xs.begin(), m_xs.end(), lo, below) - m_xs.begin());
    *last = int(std::upper_bound(m_xs.begin(), m_xs.end(), hi, above) - m_xs.begin()) - 1;
}

void FastPlot::visibleRows(int *first, int *last) const
{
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
    m.keyLower = kr.lower;
    m.keyOrigin = kx->coordToPixel(kr.lower);
    m.keyScale = (kx->coordToPixel(kr.upper) - m.keyOrigin) / kr.size();
    logY = vy->scaleType() == QCPAxis::stLogarithmic;
    if (logY && !(vr.lower > 0 && vr.upper > vr.lower))
        return false;
    m.valueLower = logY ? std::log(vr.lower) : vr.lower;
    m.valueOrigin = vy->coordToPixel(vr.lower);
    m.valueScale = (vy->coordToPixel(vr.upper) - m.valueOrigin) /
                   (logY ? std::log(vr.upper) - std::log(vr.lower) : vr.size());
    m.clip = clipRect();
    return std::isfinite(m.keyScale) && std::isfinite(m.valueScale);
}

void FastPlot::draw(QCPPainter *painter)
{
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
    painter->setAntialiasing(false);
    QPen pen = mPen;
    pen.setCosmetic(true);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    if (m_rising) {
        int first = 0, last = -1;
        visibleRows(&first, &last);
        if (first <= last) {
            if (logY)
                drawRising<true>(painter, m, first, last);
            else
                drawRising<false>(painter, m, first, last);
        }
    } else if (logY) {
        drawAnyOrder<true>(painter, m);
    } else {
        drawAnyOrder<false>(painter, m);
    }
}

template <bool LogY>
void FastPlot::drawRising(QCPPainter *painter, const Mapping &m, int first, int last)
{
    MarkerLayer markers(m.clip, m_marker.width(), m_markerSpans, m_markerColour);
    int untilMarker = (m_markerEvery - (first % m_markerEvery)) % m_markerEvery;
    PolylineBuilder line(painter, m.clip, polylineBuffer());
    // The rows falling in one pixel column, reduced to the four points that
    // decide what that column shows.
    bool open = false;
    long long column = 0;
    double firstX = 0, firstY = 0, minX = 0, minY = 0, maxX = 0, maxY = 0, lastX = 0, lastY = 0;
    int minRow = 0, maxRow = 0;
    auto flushColumn = [&] {
        if (!open)
            return;
        line.add(firstX, firstY);
        if (minRow < maxRow) {
            line.add(minX, minY);
            line.add(maxX, maxY);
        } else {
            line.add(maxX, maxY);
            line.add(minX, minY);
        }
        line.add(lastX, lastY);
        open = false;
    };
    for (int i = first; i <= last; i++) {
        const bool marked = untilMarker == 0;
        untilMarker = marked ? m_markerEvery - 1 : untilMarker - 1;
        const float y = m_ys[size_t(i)];
        if (!finite(y) || (LogY && !(y > 0))) {
            flushColumn();
            line.gap();
            continue;
        }
        const double px = m.px(keyAt(i)), py = m.py(LogY ? std::log(double(y)) : double(y));
        if (marked)
            markers.add(px, py);
        const long long col = (long long)pixelFloor(px);
        if (!open || col != column) {
            flushColumn();
            open = true;
            column = col;
            firstX = minX = maxX = lastX = px;
            firstY = minY = maxY = lastY = py;
            minRow = maxRow = i;
            continue;
        }
        lastX = px;
        lastY = py;
        if (py < minY) {
            minY = py;
            minX = px;
            minRow = i;
        }
        if (py > maxY) {
            maxY = py;
            maxX = px;
            maxRow = i;
        }
    }
    flushColumn();
    line.finish();
    markers.paint(painter);
}

template <bool LogY>
void FastPlot::drawAnyOrder(QCPPainter *painter, const Mapping &m)
{
    MarkerLayer markers(m.clip, m_marker.width(), m_markerSpans, m_markerColour);
    PolylineBuilder line(painter, m.clip, polylineBuffer());
    bool have = false;
    double lastX = 0, lastY = 0;
    const int n = pointCount();
    for (int i = 0; i < n; i++) {
        const float y = m_ys[size_t(i)];
        const float x = m_xs[size_t(i)];
        if (!finite(y) || !finite(x) || (LogY && !(y > 0))) {
            line.gap();
            have = false;
            continue;
        }
        const double px = m.px(x), py = m.py(LogY ? std::log(double(y)) : double(y));
        if (i % m_markerEvery == 0)
            markers.add(px, py);
        // Consecutive points on one pixel draw nothing new.
        if (have && pixelFloor(px) == pixelFloor(lastX) && pixelFloor(py) == pixelFloor(lastY) && i != n - 1)
            continue;
        line.add(px, py);
        have = true;
        lastX = px;
        lastY = py;
    }
    line.finish();
    markers.paint(painter);
}

namespace {

// The pixels of the picture a painter draws on, when they are 32-bit
// pixels in memory the curve can write itself; else null.
QImage *rasterTarget(QPainter *painter)
{
    QPaintDevice *device = painter->device();
    QImage *image = nullptr;
    if (device && device->devType() == QInternal::Image) {
        image = static_cast<QImage *>(device);
    } else if (device && device->devType() == QInternal::Pixmap) {
        QPlatformPixmap *data = static_cast<QPixmap *>(device)->handle();
        if (data && data->classId() == QPlatformPixmap::RasterClass)
            image = data->buffer();
    }
    if (!image || image->isNull())
        return nullptr;
    switch (image->format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return image;
    default:
        return nullptr;
    }
}

} // namespace

const std::vector<ShapeRun> &FastPlot::discAt(int diameter)
{
    auto found = m_discs.find(diameter);
    if (found != m_discs.end())
        return found->second;
    // Filled as the painter fills the disc at that size, so that a marker
    // looks the same whichever way it is drawn.
    QImage disc(diameter, diameter, QImage::Format_ARGB32_Premultiplied);
    disc.fill(Qt::transparent);
    {
        QPainter p(&disc);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawEllipse(QRectF(0, 0, diameter, diameter));
    }
    std::vector<ShapeRun> runs;
    const int half = diameter / 2;
    for (int y = 0; y < diameter; y++) {
        int x = 0;
        while (x < diameter) {
            if (qAlpha(disc.pixel(x, y)) != 255) {
                x++;
                continue;
            }
            const int start = x;
            while (x < diameter && qAlpha(disc.pixel(x, y)) == 255)
                x++;
            runs.push_back(ShapeRun{y - half, start - half, x - start});
        }
    }
    return m_discs.emplace(diameter, std::move(runs)).first->second;
}

const std::vector<float> &FastPlot::logValues()
{
    if (m_logReady)
        return m_logYs;
    m_logYs.resize(m_ys.size());
    const size_t n = m_ys.size();
    const int pieces = 16;
    Run_in_pieces(pieces, [&](int piece, int) {
        const size_t from = n * size_t(piece) / pieces, to = n * size_t(piece + 1) / pieces;
        for (size_t i = from; i < to; i++) {
            const float y = m_ys[i];
            m_logYs[i] = y > 0 && std::isfinite(y) ? float(std::log(double(y)))
                                                   : std::numeric_limits<float>::quiet_NaN();
        }
    });
    m_logReady = true;
    return m_logYs;
}

bool FastPlot::drawIntoPixels(QCPPainter *painter, const Mapping &m, bool logY)
{
    const QRectF clip = painter->hasClipping() ? painter->clipBoundingRect() : QRectF(m.clip);
    CurveJob job;
    switch (curveJob(painter, m, logY, clip, job)) {
    case NotPixels:
        return false;
    case Nothing:
        return true;
    case Job:
        Draw_curve(job.data, job.mapping, job.look, job.canvas);
        return true;
    }
    return false;
}

FastPlot::JobKind FastPlot::curveJob(QCPPainter *painter, const Mapping &m, bool logY, const QRectF &logicalClip,
                                     CurveJob &job)
{
    QImage *image = rasterTarget(painter);
    if (!image || painter->opacity() < 1.0 ||
        painter->compositionMode() != QPainter::CompositionMode_SourceOver)
        return NotPixels;
    const QTransform t = painter->deviceTransform();
    if (t.type() > QTransform::TxScale || t.m11() <= 0 || t.m22() <= 0)
        return NotPixels;
    const bool lines = mPen.style() != Qt::NoPen;
    if ((lines && (mPen.style() != Qt::SolidLine || mPen.color().alpha() != 255)) ||
        (m_markerDiameter > 0 && m_markerFill.alpha() != 255))
        return NotPixels;

    // The clip, in the picture's pixels.
    const QRect clip = t.mapRect(logicalClip).toAlignedRect().intersected(image->rect());
    if (clip.isEmpty())
        return Nothing;

    CurveData &data = job.data;
    data.xs = m_xs.empty() ? nullptr : m_xs.data();
    data.ys = logY ? logValues().data() : m_ys.data();
    data.rising = m_rising;
    data.markerEvery = m_markerEvery;
    if (m_rising) {
        visibleRows(&data.first, &data.last);
    } else {
        data.first = 0;
        data.last = pointCount() - 1;
    }
    if (data.first > data.last)
        return Nothing;

    CurveMapping &map = job.mapping;
    map.xLower = m.keyLower;
    map.xScale = m.keyScale * t.m11();
    map.xOrigin = m.keyOrigin * t.m11() + t.dx();
    map.yLower = m.valueLower;
    map.yScale = m.valueScale * t.m22();
    map.yOrigin = m.valueOrigin * t.m22() + t.dy();

    // Sizes follow the picture's pixel ratio, so that the curve keeps its
    // size on the screen and stays sharp.
    const double scale = t.m11();
    CurveLook &look = job.look;
    look.lineWidth = lines ? std::max(1, int(std::lround(std::max(1.0, mPen.widthF()) * scale))) : 0;
    look.lineColour = mPen.color().rgba() | 0xFF000000u;
    look.markerColour = m_markerFill.rgba() | 0xFF000000u;
    look.marker.clear();
    if (m_markerDiameter > 0)
        look.marker = discAt(std::max(1, int(std::lround(m_markerDiameter * scale))));

    CurveCanvas &canvas = job.canvas;
    // Written through the pointer the painter itself writes through, so as
    // not to detach the picture from it.
    canvas.pixels = reinterpret_cast<uint32_t *>(const_cast<uchar *>(image->constBits()));
    canvas.stride = long(image->bytesPerLine() / 4);
    canvas.clipLeft = clip.left();
    canvas.clipTop = clip.top();
    canvas.clipRight = clip.right() + 1;
    canvas.clipBottom = clip.bottom() + 1;
    return Job;
}

namespace {
bool g_drawnTogetherAllowed = true;
}

void FastPlot::setDrawnTogetherAllowed(bool allowed) { g_drawnTogetherAllowed = allowed; }

bool FastPlot::drawWithOthers(QCPPainter *painter)
{
    // The plots the layer draws next, up to anything else it draws, with
    // the clip the layer gives each: its clip rect moved as this one's was.
    QCPLayer *own = layer();
    if (!g_drawnTogetherAllowed || !own || !painter->hasClipping() || !realVisibility())
        return false;
    const QList<QCPLayerable *> children = own->children();
    const QRectF clip = painter->clipBoundingRect();
    const QRectF ownClip = clipRect();
    if (clip.size() != ownClip.size())
        return false;
    const QPointF moved = clip.topLeft() - ownClip.topLeft();
    std::vector<FastPlot *> plots;
    for (qsizetype i = children.indexOf(this); i >= 0 && i < children.size(); i++) {
        if (!children[i]->realVisibility())
            continue;
        auto *plot = qobject_cast<FastPlot *>(children[i]);
        if (!plot)
            break;
        plots.push_back(plot);
    }
    if (plots.size() < 2)
        return false;
    std::vector<CurveJob> jobs;
    for (FastPlot *plot : plots) {
        Mapping m;
        bool logY = false;
        if (!plot->mapping(m, logY))
            continue;
        CurveJob job;
        const JobKind kind = plot->curveJob(painter, m, logY, QRectF(plot->clipRect()).translated(moved), job);
        if (kind == NotPixels)
            return false;
        if (kind == Job)
            jobs.push_back(std::move(job));
    }
    Draw_curves(jobs.data(), int(jobs.size()));
    for (size_t i = 1; i < plots.size(); i++)
        plots[i]->m_drawnWith = painter;
    return true;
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
        if (!finite(y) || !std::isfinite(x) || (logY && !(y > 0)))
            continue;
        const double dx = kx->coordToPixel(x) - pixel.x();
        if (std::abs(dx) > maxDistance)
            continue;
        const double dy = vy->coordToPixel(y) - pixel.y();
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
    if (m_markerDiameter > 0) {
        // Filled by the painter at the picture's own pixel ratio, so that on
        // a screen at scale factor 2 it is a round disc, not a pixel-doubled
        // one.
        const double d = m_markerDiameter;
        painter->setPen(Qt::NoPen);
        painter->setBrush(m_markerFill);
        painter->drawEllipse(QRectF(int(rect.center().x()) - int(d) / 2, int(y) - int(d) / 2, d, d));
    }
}
