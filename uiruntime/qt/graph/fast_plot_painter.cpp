// fast_plot_painter.cpp - the plot drawn through painter calls, for what is
// not 32-bit pixels in memory: a PDF, an SVG, a printer, an unusual pixel
// format.  It follows the pixel rules of the kernel in raster/.  Its cost,
// with n the rows in view and w the graph's width:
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

#include "line_raster.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>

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

// floor() for pixel coordinates, without a library call per point.
double pixelFloor(double v)
{
    v = std::clamp(v, -1e15, 1e15);
    const double t = double((long long)v);
    return t > v ? t - 1 : t;
}

// The rows falling in one pixel column, reduced to the four points that
// decide what that column shows: where the line enters and leaves it, and
// its lowest and highest points in the order they come.
class ColumnReducer {
public:
    explicit ColumnReducer(PolylineBuilder &line) : m_line(line) {}

    void add(int row, double px, double py)
    {
        const long long col = (long long)pixelFloor(px);
        if (!m_open || col != m_column) {
            flush();
            m_open = true;
            m_column = col;
            m_firstX = m_minX = m_maxX = m_lastX = px;
            m_firstY = m_minY = m_maxY = m_lastY = py;
            m_minRow = m_maxRow = row;
            return;
        }
        m_lastX = px;
        m_lastY = py;
        if (py < m_minY) {
            m_minY = py;
            m_minX = px;
            m_minRow = row;
        }
        if (py > m_maxY) {
            m_maxY = py;
            m_maxX = px;
            m_maxRow = row;
        }
    }

    // Sends the open column to the line.
    void flush()
    {
        if (!m_open)
            return;
        m_line.add(m_firstX, m_firstY);
        if (m_minRow < m_maxRow) {
            m_line.add(m_minX, m_minY);
            m_line.add(m_maxX, m_maxY);
        } else {
            m_line.add(m_maxX, m_maxY);
            m_line.add(m_minX, m_minY);
        }
        m_line.add(m_lastX, m_lastY);
        m_open = false;
    }

private:
    PolylineBuilder &m_line;
    bool m_open = false;
    long long m_column = 0;
    double m_firstX = 0, m_firstY = 0, m_minX = 0, m_minY = 0, m_maxX = 0, m_maxY = 0, m_lastX = 0,
           m_lastY = 0;
    int m_minRow = 0, m_maxRow = 0;
};

} // namespace

void FastPlot::drawWithPainter(QCPPainter *painter, const Mapping &m, bool logY)
{
    assert(painter);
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
    assert(first >= 0 && last < pointCount() && first <= last);
    MarkerLayer markers(m.clip, m_markerDiameter, m_markerSpans, m_markerColour);
    int untilMarker = (m_markerEvery - (first % m_markerEvery)) % m_markerEvery;
    PolylineBuilder line(painter, m.clip, polylineBuffer());
    ColumnReducer columns(line);
    for (int i = first; i <= last; i++) {
        const bool marked = untilMarker == 0;
        untilMarker = marked ? m_markerEvery - 1 : untilMarker - 1;
        const float y = m_ys[size_t(i)];
        const double held = LogY ? logCell(y) : double(y);
        if (!std::isfinite(held)) {
            columns.flush();
            line.gap();
            continue;
        }
        const double px = m.px(heldKey(i)), py = m.py(held);
        if (marked)
            markers.add(px, py);
        columns.add(i, px, py);
    }
    columns.flush();
    line.finish();
    markers.paint(painter);
}

template <bool LogY>
void FastPlot::drawAnyOrder(QCPPainter *painter, const Mapping &m)
{
    assert(m_xs.size() == m_ys.size());
    MarkerLayer markers(m.clip, m_markerDiameter, m_markerSpans, m_markerColour);
    PolylineBuilder line(painter, m.clip, polylineBuffer());
    bool have = false;
    double lastX = 0, lastY = 0;
    const int n = pointCount();
    for (int i = 0; i < n; i++) {
        const float y = m_ys[size_t(i)];
        const float x = m_xs[size_t(i)];
        const double held = LogY ? logCell(y) : double(y);
        if (!std::isfinite(held) || !finite(x)) {
            line.gap();
            have = false;
            continue;
        }
        const double px = m.px(x), py = m.py(held);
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
