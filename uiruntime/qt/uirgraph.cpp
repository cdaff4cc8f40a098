// uirgraph.cpp - see uirgraph.h.
#include "uirgraph.h"

#include "fast_plot.h"

namespace {

const int kMarkerSize = 5; // diameter in pixels

// Room around the data so that markers on the extremes are not cut in half.
void padRange(QCPAxis *axis)
{
    const QCPRange r = axis->range();
    const double pad = r.size() * 0.03;
    axis->setRange(r.lower - pad, r.upper + pad);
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

int UirGraph::addPlot(std::vector<float> xs, std::vector<float> ys, const Style &style)
{
    auto *plot = new FastPlot(xAxis, yAxis);
    plot->setPen(QPen(style.color, 1.0));
    plot->setMarker(style.color, kMarkerSize, style.markerEvery);
    plot->setData(std::move(xs), std::move(ys));
    const int handle = m_nextHandle++;
    m_plots.insert(handle, plot);
    return handle;
}

bool UirGraph::removePlot(int handle)
{
    FastPlot *p = m_plots.take(handle);
    if (!p)
        return false;
    removePlottable(p);
    return true;
}

void UirGraph::removeAllPlots()
{
    for (FastPlot *p : qAsConst(m_plots))
        removePlottable(p);
    m_plots.clear();
}

bool UirGraph::setPlotName(int handle, const QString &name)
{
    FastPlot *p = m_plots.value(handle);
    if (!p)
        return false;
    p->setName(name);
    return true;
}

void UirGraph::refresh()
{
    bool anyData = false;
    for (FastPlot *p : qAsConst(m_plots)) {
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
    // Once, when the handler that made the changes returns: a refresh of ten
    // columns is one redraw, not ten.
    replot(QCustomPlot::rpQueuedReplot);
}
