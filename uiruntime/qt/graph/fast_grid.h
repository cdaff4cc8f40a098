// fast_grid.h - the graph's grid lines, drawn as the grids themselves would
// draw them but from strips the painter drew once.
//
// A dotted line is the slowest thing the toolkit's painter draws: every pixel
// of it walks the dash pattern.  With one plot per column the grids of ten
// plots cost more than the rest of a frame but the curves.  A dotted line
// from an integer point looks the same wherever it starts, so each length and
// direction is drawn once into a strip and copied from then on.  The grids
// stay the axes' own: their pens, visibility and zero lines decide what is
// drawn; only the drawing moves here.
#ifndef COLVANTRIX_UIRUNTIME_QT_FAST_GRID_H
#define COLVANTRIX_UIRUNTIME_QT_FAST_GRID_H

#include <qcustomplot.h>

#include <QHash>
#include <QImage>
#include <QPointer>
#include <QVector>

class FastGrid : public QCPLayerable {
    Q_OBJECT
public:
    // Sits on the plot's "grid" layer and draws nothing until grids are
    // adopted.
    explicit FastGrid(QCustomPlot *plot);

    // Draws `grid` from now on, in the order adopted; the grid itself moves
    // to a layer that is not drawn.  A grid deleted with its axis is dropped.
    void adopt(QCPGrid *grid);

    // For tests: false draws every grid the grids' own way.
    void setStripsAllowed(bool allowed) { m_stripsAllowed = allowed; }

protected:
    void applyDefaultAntialiasingHint(QCPPainter *) const override {}
    void draw(QCPPainter *painter) override;

private:
    // True when it drew the grid's lines; false leaves all to the grid.
    bool drawFromStrips(QCPGrid *grid, QCPAxis *axis, QCPPainter *painter);
    const QImage &strip(const QPen &pen, QPoint delta, QPoint *origin);

    QCPLayer *m_hidden = nullptr;
    QVector<QPointer<QCPGrid>> m_grids;
    struct Strip {
        QImage image;
        QPoint origin; // where the line starts in it
    };
    struct PenStrips {
        QPen pen;
        QHash<qint64, Strip> byDelta; // the line's end less its start
    };
    QVector<PenStrips> m_strips;
    bool m_stripsAllowed = true;
};

#endif
