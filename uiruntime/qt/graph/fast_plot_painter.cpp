// fast_plot_painter.cpp - the plot drawn through painter calls, for what is
// not 32-bit pixels in memory: a PDF, an SVG, a printer, an unusual pixel
// format.  It follows the pixel rules of the kernel in raster/.  Its cost,
// with n the rows in view and w the graph's width:
//   lines, x rising: every row in view is looked at once, but each pixel
//     column is drawn as at most four vertices (first, min, max, last), so
//     the painting is O(w) whatever n;
//   lines, x in any order: every row is looked at, and only points that
//     move to another pixel are drawn;
//   breaks: each in view ends one polyline and starts another;
//   markers: every marked row in view is looked at once to find which
//     device pixel it lands on (O(n), a few nanoseconds each); each distinct
//     pixel gets one disc, and the discs are painted in one go (see
//     marker_painter.h), so the painting is bounded by the graph's area.
// A vector picture gets its lines cut to the plot here, since it may not
// know the painter's clip (an SVG does not).
#include "fast_plot.h"

#include "line_raster.h"
#include "marker_painter.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace {

// Builds polylines from successive points, breaking where a point is
// missing and clipping segments to `box`, so that the painter never sees
// coordinates far outside the view.
class PolylineBuilder {
public:
    PolylineBuilder(QCPPainter *painter, const QRectF &box, std::vector<QPointF> &buffer)
        : m_painter(painter), m_box(box), m_points(buffer)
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
    // A device pixel wide, as the kernel draws them, unless the lines are
    // to grow with the picture (a page, a picture at a larger scale): a
    // printer's pixel is far finer than a screen's.
    QPen pen = mPen;
    pen.setCosmetic(!painter->modes().testFlag(QCPPainter::pmNonCosmetic));
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    const QRectF clip = painter->hasClipping() ? painter->clipBoundingRect() : QRectF(m.clip);
    // Pixels are cut by the painter: a margin keeps the ends of cut lines
    // out of sight.  A vector picture is cut exactly where the window is.
    const QRectF lineBox = MarkerPainter::drawsShapes(painter) ? clip : clip.adjusted(-64, -64, 64, 64);
    const QTransform t = painter->deviceTransform();
    const int pixels = markerPixels(m_markerDiameter, std::sqrt(std::abs(t.determinant())));
    MarkerPainter markers(painter, clip, pixels, discAt(pixels), m_markerFill);
    if (m_rising) {
        int first = 0, last = -1;
        visibleRows(&first, &last);
        if (first <= last) {
            if (logY)
                drawRising<true>(painter, m, first, last, lineBox, markers);
            else
                drawRising<false>(painter, m, first, last, lineBox, markers);
        }
    } else if (logY) {
        drawAnyOrder<true>(painter, m, lineBox, markers);
    } else {
        drawAnyOrder<false>(painter, m, lineBox, markers);
    }
    markers.paint();
}

template <bool LogY>
void FastPlot::drawRising(QCPPainter *painter, const Mapping &m, int first, int last, const QRectF &lineBox,
                          MarkerPainter &markers)
{
    assert(first >= 0 && last < pointCount() && first <= last);
    PolylineBuilder line(painter, lineBox, polylineBuffer());
    ColumnReducer columns(line);
    // Each stretch between two breaks is a line of its own, as the kernel
    // draws it.
    Unbroken_runs(breakRows(), breakCount(), first, last, [&](int from, int to) {
        int untilMarker = (m_markerEvery - (from % m_markerEvery)) % m_markerEvery;
        for (int i = from; i <= to; i++) {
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
        line.gap();
    });
    line.finish();
}

template <bool LogY>
void FastPlot::drawAnyOrder(QCPPainter *painter, const Mapping &m, const QRectF &lineBox, MarkerPainter &markers)
{
    assert(m_xs.size() == m_ys.size());
    const int n = pointCount();
    if (n == 0)
        return;
    PolylineBuilder line(painter, lineBox, polylineBuffer());
    Unbroken_runs(breakRows(), breakCount(), 0, n - 1, [&](int from, int to) {
        bool have = false;
        double lastX = 0, lastY = 0;
        for (int i = from; i <= to; i++) {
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
            if (have && pixelFloor(px) == pixelFloor(lastX) && pixelFloor(py) == pixelFloor(lastY) && i != to)
                continue;
            line.add(px, py);
            have = true;
            lastX = px;
            lastY = py;
        }
        line.gap();
    });
    line.finish();
}
