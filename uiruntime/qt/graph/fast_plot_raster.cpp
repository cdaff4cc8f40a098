// fast_plot_raster.cpp - the bridge from the plot to the kernel in raster/:
// on the screen, in a copy and in a PNG the picture is 32-bit pixels in
// memory, and the curve is written straight into them (see curve_raster.h
// for its cost), alone or with the plots the layer draws after it.
#include "fast_plot.h"

#include "curve_raster.h"
#include "two_cores.h"

#include <qpa/qplatformpixmap.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>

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

const std::vector<ShapeRun> &FastPlot::discAt(int pixels)
{
    auto found = m_discs.find(pixels);
    if (found != m_discs.end())
        return found->second;
    return m_discs.emplace(pixels, discRuns(pixels)).first->second;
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
            m_logYs[i] = float(logCell(m_ys[i]));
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
    assert(painter);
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
    if (!curveRows(logY, job.data))
        return Nothing;
    job.mapping = curveMapping(m, t);
    // Sizes follow the picture's pixel ratio, so that the curve keeps its
    // size on the screen and stays sharp.
    curveLook(t.m11(), job.look);
    job.canvas = curveCanvas(*image, clip);
    return Job;
}

bool FastPlot::curveRows(bool logY, CurveData &data)
{
    data.xs = m_xs.empty() ? nullptr : m_xs.data();
    data.ys = logY ? logValues().data() : m_ys.data();
    data.rising = m_rising;
    data.markerEvery = m_markerEvery;
    data.breaks = breakRows();
    data.breakCount = breakCount();
    if (m_rising) {
        visibleRows(&data.first, &data.last);
    } else {
        data.first = 0;
        data.last = pointCount() - 1;
    }
    assert(data.first >= 0 && data.last < pointCount());
    return data.first <= data.last;
}

CurveMapping FastPlot::curveMapping(const Mapping &m, const QTransform &t)
{
    CurveMapping map;
    map.xLower = m.keyLower;
    map.xScale = m.keyScale * t.m11();
    map.xOrigin = m.keyOrigin * t.m11() + t.dx();
    map.yLower = m.valueLower;
    map.yScale = m.valueScale * t.m22();
    map.yOrigin = m.valueOrigin * t.m22() + t.dy();
    return map;
}

void FastPlot::curveLook(double scale, CurveLook &look)
{
    assert(scale > 0);
    const bool lines = mPen.style() != Qt::NoPen;
    look.lineWidth = lines ? std::max(1, int(std::lround(std::max(1.0, mPen.widthF()) * scale))) : 0;
    look.lineColour = mPen.color().rgba() | 0xFF000000u;
    look.markerColour = m_markerFill.rgba() | 0xFF000000u;
    look.marker.clear();
    if (m_markerDiameter > 0)
        look.marker = discAt(markerPixels(m_markerDiameter, scale));
}

CurveCanvas FastPlot::curveCanvas(const QImage &image, const QRect &clip)
{
    assert(image.rect().contains(clip));
    CurveCanvas canvas;
    // Written through the pointer the painter itself writes through, so as
    // not to detach the picture from it.
    canvas.pixels = reinterpret_cast<uint32_t *>(const_cast<uchar *>(image.constBits()));
    canvas.stride = long(image.bytesPerLine() / 4);
    canvas.clipLeft = clip.left();
    canvas.clipTop = clip.top();
    canvas.clipRight = clip.right() + 1;
    canvas.clipBottom = clip.bottom() + 1;
    return canvas;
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
