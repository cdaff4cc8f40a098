// marker_painter.h - a plot's markers drawn through painter calls, for what
// the kernel in raster/ does not write itself.  Each distinct device pixel a
// marked point lands on gets one disc, centred on that pixel as the kernel
// centres it, and the discs are painted in one go: into the pixels of a
// raster picture as one bitmap, or into a vector picture (SVG, PDF, a
// printer) as a few paths of round shapes.  A painter call per marker would
// cost far more than the marker, and an SVG of a dense curve would grow with
// its rows instead of its pixels.
#ifndef COLVANTRIX_UIRUNTIME_QT_MARKER_PAINTER_H
#define COLVANTRIX_UIRUNTIME_QT_MARKER_PAINTER_H

#include "bit_plane.h"

#include <QColor>
#include <QRect>
#include <QTransform>

#include <vector>

class QPainter;

class MarkerPainter {
public:
    // Markers `pixels` device pixels across (odd; 0 draws none) covering the
    // pixels `disc` names around their centre pixel, in `colour` (opaque),
    // drawn by `painter` (active) where they meet `clip` (painter units).
    // The painter and the disc are the caller's and must outlive paint().
    MarkerPainter(QPainter *painter, const QRectF &clip, int pixels, const std::vector<ShapeRun> &disc,
                  const QColor &colour);

    // A marker on the point (x, y), in painter units.  A point on a device
    // pixel that has its disc already adds nothing: the disc would be the
    // same one, so the picture loses nothing, at any resolution.
    void add(double x, double y);

    // Draws what was gathered, leaving the painter's state as it found it.
    // Call once, after the last add.
    void paint();

    // Whether `painter` (active) makes a vector picture, where markers go as
    // shapes rather than pixels.
    static bool drawsShapes(const QPainter *painter);

private:
    // Pixels: the disc around (cx, cy) of the area written into the layer.
    void stamp(int cx, int cy);
    // Shapes: the discs gathered, drawn.
    void paintShapes();

    QPainter *m_painter;
    QTransform m_toDevice;
    QRectF m_clip; // in device pixels
    QRect m_area;  // the device pixels a centre may lie on and show
    int m_pixels, m_half;
    const std::vector<ShapeRun> &m_disc;
    QColor m_colour;
    bool m_shapes;
    int m_lastX = -1, m_lastY = -1; // in m_area, from its top left
    // Pixels: the shared layer the discs are written into, and the part of
    // it written to (relative to m_area).
    quint32 *m_bits = nullptr;
    int m_stride = 0;
    QRect m_touched;
    // Shapes: the centres claimed, in the order they came.
    std::vector<QPoint> m_centres;
};

#endif
