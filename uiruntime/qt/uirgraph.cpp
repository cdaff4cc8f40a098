// uirgraph.cpp - see uirgraph.h.
#include "uirgraph.h"

namespace {

const double kMarkerSize = 5.0;

// Room around the data so that markers on the extremes are not cut in half.
void padRange(QCPAxis *axis)
{
    const QCPRange r = axis->range();
    const double pad = r.size() * 0.03;
    axis->setRange(r.lower - pad, r.upper + pad);
}

// A marker drawn once and stamped at every point: painting each disc as a
// path costs about a minute for a million points, a stamp a fraction of a
// second, and the picture is the same.
QPixmap discPixmap(const QColor &color)
{
    const int size = int(kMarkerSize) + 1;
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(color, 1.0));
    p.setBrush(color);
    p.drawEllipse(QRectF(0.5, 0.5, kMarkerSize - 1.0, kMarkerSize - 1.0));
    return pm;
}

} // namespace

UirGraph::UirGraph(QWidget *parent) : QCustomPlot(parent)
{
    setBackground(Qt::white);
    xAxis->setRange(0, 10);
    yAxis->setRange(0, 1);
    legend->setVisible(false);
    legend->setBrush(QColor(255, 255, 255, 220));
    axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignRight);
}

int UirGraph::addPlot(const QVector<double> *xs, const QVector<double> &ys, const Style &style)
{
    QCPScatterStyle marker(discPixmap(style.color));
    QCPAbstractPlottable *plottable = nullptr;
    if (!xs) {
        // Against the row number: x rises with the row, which QCPGraph needs.
        QVector<double> rows(ys.size());
        for (int i = 0; i < rows.size(); ++i)
            rows[i] = i;
        auto *g = new QCPGraph(xAxis, yAxis);
        g->setData(rows, ys, true);
        g->setLineStyle(QCPGraph::lsLine);
        g->setScatterStyle(marker);
        g->setScatterSkip(style.markerEvery - 1);
        plottable = g;
    } else {
        // Against another column: x may go back and forth, so the curve must
        // follow the rows, not sort by x.
        auto *c = new QCPCurve(xAxis, yAxis);
        c->setData(*xs, ys);
        c->setLineStyle(QCPCurve::lsLine);
        c->setScatterStyle(marker);
        c->setScatterSkip(style.markerEvery - 1);
        plottable = c;
    }
    plottable->setPen(QPen(style.color, 1.0));
    plottable->setBrush(Qt::NoBrush);
    const int handle = m_nextHandle++;
    m_plots.insert(handle, plottable);
    return handle;
}

bool UirGraph::removePlot(int handle)
{
    QCPAbstractPlottable *p = m_plots.take(handle);
    if (!p)
        return false;
    removePlottable(p);
    return true;
}

void UirGraph::removeAllPlots()
{
    for (QCPAbstractPlottable *p : qAsConst(m_plots))
        removePlottable(p);
    m_plots.clear();
}

bool UirGraph::setPlotName(int handle, const QString &name)
{
    QCPAbstractPlottable *p = m_plots.value(handle);
    if (!p)
        return false;
    p->setName(name);
    return true;
}

void UirGraph::refresh()
{
    bool anyData = false;
    for (QCPAbstractPlottable *p : qAsConst(m_plots)) {
        bool found = false;
        p->getKeyRange(found);
        anyData = anyData || found;
    }
    if (anyData) {
        rescaleAxes(true);
        padRange(xAxis);
        padRange(yAxis);
    }
    legend->setVisible(!m_plots.isEmpty());
    replot();
}
