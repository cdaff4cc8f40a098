// fast_grid.cpp - every axis's grid drawn in one layer, its lines copied
// from a strip drawn once where the picture allows it.
#include "fast_grid.h"

#include <QPaintEngine>

#include <cassert>

namespace {

// The grid's own drawing and antialiasing choices are protected; a pointer
// to the member taken in a class derived from it calls them on any grid.
struct GridAccess : QCPGrid {
    static void drawGrid(QCPGrid *grid, QCPPainter *painter) { (grid->*(&GridAccess::draw))(painter); }
    static void defaultHint(QCPGrid *grid, QCPPainter *painter)
    {
        (grid->*(&GridAccess::applyDefaultAntialiasingHint))(painter);
    }
    static void hint(QCPGrid *grid, QCPPainter *painter, bool local, QCP::AntialiasedElement element)
    {
        (grid->*(&GridAccess::applyAntialiasingHint))(painter, local, element);
    }
};

bool plainPixels(const QCPPainter *painter)
{
    const QPaintEngine *engine = painter->paintEngine();
    return engine && engine->type() == QPaintEngine::Raster && painter->deviceTransform().isIdentity() &&
           painter->opacity() == 1.0 && painter->compositionMode() == QPainter::CompositionMode_SourceOver &&
           !painter->modes().testFlag(QCPPainter::pmVectorized) &&
           !painter->modes().testFlag(QCPPainter::pmNonCosmetic);
}

// A pen whose line copied from a strip is the line drawn: one device pixel
// wide and opaque, so that copying blends as drawing does.
bool copyablePen(const QPen &pen)
{
    return pen.style() != Qt::NoPen && pen.isCosmetic() && pen.widthF() <= 1.0 && pen.brush().style() == Qt::SolidPattern &&
           pen.color().alpha() == 255;
}

} // namespace

FastGrid::FastGrid(QCustomPlot *plot) : QCPLayerable(plot)
{
    setLayer(QLatin1String("grid"));
    const QString hidden = QLatin1String("grids drawn elsewhere");
    if (!plot->layer(hidden))
        plot->addLayer(hidden, plot->layer(QLatin1String("grid")), QCustomPlot::limBelow);
    m_hidden = plot->layer(hidden);
    m_hidden->setVisible(false);
}

void FastGrid::adopt(QCPGrid *grid)
{
    if (!grid || m_grids.contains(grid))
        return;
    grid->setLayer(m_hidden);
    m_grids.append(grid);
}

void FastGrid::draw(QCPPainter *painter)
{
    m_grids.removeAll(nullptr);
    for (QCPGrid *grid : qAsConst(m_grids)) {
        // Drawn when the grid would be, were it on a layer that is drawn.
        auto *axis = qobject_cast<QCPAxis *>(grid->parentLayerable());
        if (!grid->visible() || !axis || !axis->realVisibility())
            continue;
        painter->save();
        GridAccess::defaultHint(grid, painter);
        if (!drawFromStrips(grid, axis, painter))
            GridAccess::drawGrid(grid, painter);
        painter->restore();
    }
}

bool FastGrid::drawFromStrips(QCPGrid *grid, QCPAxis *axis, QCPPainter *painter)
{
    assert(grid && axis && painter);
    // The grid's own antialiasing choice is set on the painter already; an
    // antialiased line is no copy of an aliased one.
    if (!m_stripsAllowed || !plainPixels(painter) || painter->antialiasing() || !copyablePen(grid->pen()) ||
        (axis->subTicks() && grid->subGridVisible()))
        return false;
    const bool vertical = axis->orientation() == Qt::Horizontal;
    const QRect rect = axis->axisRect()->rect();
    auto lineAt = [&](double t) {
        return vertical ? QLineF(t, rect.bottom(), t, rect.top()) : QLineF(rect.left(), t, rect.right(), t);
    };
    const QVector<double> ticks = axis->tickVector();
    // Where the painter puts each line: it rounds the ends when it does not
    // antialias.
    QVector<QLine> lines(ticks.size());
    for (int i = 0; i < ticks.size(); i++)
        lines[i] = lineAt(axis->coordToPixel(ticks[i])).toLine();
    // Lines the clip would cut are left to the grid, whose pattern then
    // starts where the painter says.
    const QRect room = painter->hasClipping() ? painter->clipBoundingRect().toAlignedRect() : QRect();
    for (const QLine &line : qAsConst(lines))
        if (!room.isNull() && !room.contains(QRect(line.p1(), line.p2()).normalized().adjusted(-2, -2, 2, 2)))
            return false;
    // The zero line as the grid draws it, solid over no dotted line.
    int zeroLine = -1;
    const QCPRange range = axis->range();
    if (grid->zeroLinePen().style() != Qt::NoPen && range.lower < 0 && range.upper > 0) {
        const double epsilon = range.size() * 1e-6;
        for (int i = 0; i < ticks.size(); i++) {
            if (qAbs(ticks[i]) < epsilon) {
                zeroLine = i;
                GridAccess::hint(grid, painter, grid->antialiasedZeroLine(), QCP::aeZeroLine);
                painter->setPen(grid->zeroLinePen());
                painter->drawLine(lineAt(axis->coordToPixel(ticks[i])));
                break;
            }
        }
    }
    for (int i = 0; i < lines.size(); i++) {
        if (i == zeroLine)
            continue;
        QPoint origin;
        const QImage &image = strip(grid->pen(), lines[i].p2() - lines[i].p1(), &origin);
        painter->drawImage(lines[i].p1() - origin, image);
    }
    return true;
}

const QImage &FastGrid::strip(const QPen &pen, QPoint delta, QPoint *origin)
{
    assert(origin);
    // Grids come in a pen or two and a few lengths; many means the plot
    // changed size or look many times, and the old ones are no use.
    int p = 0;
    while (p < m_strips.size() && m_strips[p].pen != pen)
        p++;
    if (p == m_strips.size()) {
        if (m_strips.size() >= 4)
            m_strips.clear(), p = 0;
        m_strips.append(PenStrips{pen, {}});
    }
    QHash<qint64, Strip> &strips = m_strips[p].byDelta;
    const qint64 key = (qint64(delta.x()) << 32) ^ qint64(quint32(delta.y()));
    auto it = strips.find(key);
    if (it == strips.end()) {
        if (strips.size() > 256)
            strips.clear();
        Strip s;
        s.origin = QPoint(2 + qMax(0, -delta.x()), 2 + qMax(0, -delta.y()));
        s.image = QImage(qAbs(delta.x()) + 5, qAbs(delta.y()) + 5, QImage::Format_ARGB32_Premultiplied);
        s.image.fill(Qt::transparent);
        QPainter painter(&s.image);
        painter.setPen(pen);
        painter.drawLine(s.origin, s.origin + delta);
        painter.end();
        it = strips.insert(key, s);
    }
    *origin = it->origin;
    return it->image;
}
