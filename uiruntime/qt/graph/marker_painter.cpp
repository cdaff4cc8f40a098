// marker_painter.cpp - markers gathered by device pixel and painted in one
// go, as a bitmap on raster pictures and as paths of dots on vector ones.
#include "marker_painter.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>

namespace {

// Which device pixels already have a marker of the plot being drawn: one
// bit a pixel, so that the whole view stays in cache.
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

// Discs a path: a reader may stop at a path of 32767 elements (Qt's own
// SVG reader does), and its rasteriser slows down far more than in
// proportion on a path of many overlapping parts, while a path costs some
// fifty bytes of its own.
const int kDiscsAPath = 100;

// Where the markers of a raster picture are gathered before they are
// painted; kept transparent between uses.
QImage &layerImage()
{
    static QImage layer;
    return layer;
}

// Leaves `painter` drawing in device pixels; the caller saved its state.
void drawInDevicePixels(QPainter *painter)
{
    painter->resetTransform();
    // What is left is the device's own pixel ratio.
    const QTransform rest = painter->deviceTransform();
    if (!rest.isIdentity() && rest.isInvertible())
        painter->setWorldTransform(rest.inverted());
}

// `polygon` less what lies beyond `bound` along x (`alongY` false) or y, on
// the side `keepBelow` says; corners keep their order, and so the polygon
// its turning sense.
QPolygonF cutAt(const QPolygonF &polygon, bool alongY, double bound, bool keepBelow)
{
    QPolygonF out;
    const auto coord = [&](const QPointF &p) { return alongY ? p.y() : p.x(); };
    const auto inside = [&](const QPointF &p) { return keepBelow ? coord(p) <= bound : coord(p) >= bound; };
    for (int i = 0; i < polygon.size(); i++) {
        const QPointF a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        if (inside(a))
            out << a;
        if (inside(a) != inside(b))
            out << a + (b - a) * ((bound - coord(a)) / (coord(b) - coord(a)));
    }
    return out;
}

// The disc of radius `r` around `centre` cut to `box`, turning one way, so
// that a path of them filled by the winding rule holds their union.
QPolygonF discWithin(const QPointF &centre, double r, const QRectF &box)
{
    const int corners = 32;
    QPolygonF disc;
    for (int i = 0; i < corners; i++) {
        const double a = 2 * M_PI * i / corners;
        disc << centre + QPointF(r * std::cos(a), r * std::sin(a));
    }
    disc = cutAt(disc, false, box.left(), false);
    disc = cutAt(disc, false, box.right(), true);
    disc = cutAt(disc, true, box.top(), false);
    return cutAt(disc, true, box.bottom(), true);
}

} // namespace

MarkerPainter::MarkerPainter(QPainter *painter, const QRectF &clip, int pixels, const std::vector<ShapeRun> &disc,
                             const QColor &colour)
    : m_painter(painter), m_toDevice(painter->deviceTransform()), m_pixels(std::max(0, pixels)),
      m_half(m_pixels / 2), m_disc(disc), m_colour(colour), m_shapes(drawsShapes(painter))
{
    assert(painter && painter->isActive());
    assert(m_pixels == 0 || m_pixels % 2 == 1);
    m_clip = m_toDevice.mapRect(clip);
    // Markers whose centre lies within `half` of the clip can show in it.
    m_area = m_clip.toAlignedRect().adjusted(-m_half, -m_half, m_half, m_half);
    if (m_pixels == 0 || m_area.isEmpty()) {
        m_pixels = 0;
        return;
    }
    // Room for a page printed finely; a larger area (a transform gone
    // wild) keeps its top left corner, and the bits stay within 32 MB.
    m_area.setWidth(std::min(m_area.width(), 1 << 14));
    m_area.setHeight(std::min(m_area.height(), 1 << 14));
    stampedPixels().reset(m_area.width(), m_area.height());
    if (m_shapes)
        return;
    QImage &layer = layerImage();
    if (layer.width() < m_area.width() || layer.height() < m_area.height()) {
        layer = QImage(m_area.size().expandedTo(layer.size()), QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
    }
    m_stride = int(layer.bytesPerLine() / 4);
    m_bits = reinterpret_cast<quint32 *>(layer.bits());
}

bool MarkerPainter::drawsShapes(const QPainter *painter)
{
    const QPaintEngine *engine = painter->paintEngine();
    return !engine || engine->type() != QPaintEngine::Raster;
}

void MarkerPainter::add(double x, double y)
{
    if (m_pixels == 0)
        return;
    double dx, dy;
    m_toDevice.map(x, y, &dx, &dy);
    dx -= m_area.left();
    dy -= m_area.top();
    if (!(dx >= 0 && dy >= 0 && dx < m_area.width() && dy < m_area.height()))
        return;
    const int cx = int(dx), cy = int(dy);
    if (cx == m_lastX && cy == m_lastY)
        return;
    m_lastX = cx;
    m_lastY = cy;
    if (!stampedPixels().claim(cx, cy))
        return;
    if (m_shapes)
        m_centres.push_back(QPoint(cx, cy));
    else
        stamp(cx, cy);
}

void MarkerPainter::stamp(int cx, int cy)
{
    const quint32 colour = m_colour.rgba() | 0xFF000000u;
    for (const ShapeRun &run : m_disc) {
        const int y = cy + run.dy;
        const int from = std::max(0, cx + run.dx), to = std::min(m_area.width(), cx + run.dx + run.width);
        if (y >= 0 && y < m_area.height() && from < to)
            std::fill_n(m_bits + y * m_stride + from, to - from, colour);
    }
    m_touched |= QRect(cx - m_half, cy - m_half, m_pixels, m_pixels);
}

void MarkerPainter::paintShapes()
{
    // Each disc on the middle of its pixel, as the kernel puts it: the same
    // picture at the picture's resolution, and any size larger.  A disc is
    // a dot: a path a sixteenth of a pixel long stroked with round ends as
    // wide as the disc, which a reader draws as the disc and which takes a
    // sixth of the room the outline of one would.  One cut by the clip is
    // filled as what is left of it: a vector picture need not know the
    // painter's clip (an SVG does not), and would show all of it.
    const double r = m_pixels / 2.0;
    const QPen dot(m_colour, m_pixels, Qt::SolidLine, Qt::RoundCap);
    QPainterPath dots, cuts;
    cuts.setFillRule(Qt::WindingFill);
    int dotCount = 0, cutCount = 0;
    for (size_t i = 0; i < m_centres.size(); i++) {
        const QPointF centre(m_area.left() + m_centres[i].x() + 0.5, m_area.top() + m_centres[i].y() + 0.5);
        const QRectF box(centre - QPointF(r, r), QSizeF(2 * r, 2 * r));
        if (m_clip.contains(box)) {
            dots.moveTo(centre - QPointF(1.0 / 32, 0));
            dots.lineTo(centre + QPointF(1.0 / 32, 0));
            dotCount++;
        } else if (m_clip.intersects(box)) {
            const QPolygonF cut = discWithin(centre, r, m_clip);
            if (cut.size() >= 3) {
                cuts.addPolygon(cut);
                cuts.closeSubpath();
                cutCount++;
            }
        }
        const bool last = i + 1 == m_centres.size();
        if (dotCount > 0 && (last || dotCount == kDiscsAPath)) {
            m_painter->strokePath(dots, dot);
            dots.clear();
            dotCount = 0;
        }
        if (cutCount > 0 && (last || cutCount == kDiscsAPath)) {
            m_painter->fillPath(cuts, m_colour);
            cuts.clear();
            cutCount = 0;
        }
    }
}

void MarkerPainter::paint()
{
    if (m_pixels == 0)
        return;
    const QRect touched = m_touched.intersected(QRect(QPoint(0, 0), m_area.size()));
    if (m_shapes ? m_centres.empty() : touched.isEmpty())
        return;
    m_painter->save();
    drawInDevicePixels(m_painter);
    if (m_shapes) {
        paintShapes();
    } else {
        m_painter->drawImage(m_area.topLeft() + touched.topLeft(), layerImage(), touched);
        for (int row = touched.top(); row <= touched.bottom(); row++)
            std::fill_n(m_bits + row * m_stride + touched.left(), touched.width(), quint32(0));
    }
    m_painter->restore();
}
