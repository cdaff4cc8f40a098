// graph_legend.cpp - the graph control's legend: opaque, standing inside the
// plot where it can be dragged, outside right of the plots where it covers
// no data, or hidden.
#include "uirgraph.h"

#include <cassert>

namespace {

// A stretch so small that a row or column gets no more than its least size.
const double kNoStretch = 1e-4;

} // namespace

void UirGraph::setUpLegend()
{
    legend->setVisible(false);
    // Opaque: a curve behind the legend is hidden, not mixed into its text.
    legend->setBrush(Qt::white);
    // The plots have a grid of their own (setUpStack), so that the legend
    // outside heads a column of its own height right of them, whatever the
    // plots' heights.
    assert(m_stack && plotLayout()->elementCount() == 1);
    m_legendColumn = new QCPLayoutGrid;
    plotLayout()->addElement(0, 1, m_legendColumn);
    plotLayout()->setColumnSpacing(0);
    plotLayout()->setColumnStretchFactors({1, kNoStretch});
    m_legendColumn->expandTo(2, 1);
    m_legendColumn->setRowStretchFactors({kNoStretch, 1});
    placeLegend();
}

bool UirGraph::setLegendPlacement(int placement)
{
    if (placement != LegendInside && placement != LegendOutside && placement != LegendHidden)
        return false;
    if (placement != m_legendPlacement) {
        m_legendPlacement = placement;
        placeLegend();
        replot(QCustomPlot::rpQueuedReplot);
    }
    return true;
}

void UirGraph::placeLegend()
{
    QCPLayoutInset *inset = axisRect()->insetLayout();
    // Not shown (hidden, or nothing to list), it waits inside the plot,
    // where it takes no room.
    const bool shown = !m_plots.isEmpty() && m_legendPlacement != LegendHidden;
    const bool outside = shown && m_legendPlacement == LegendOutside;
    if (outside && legend->layout() != m_legendColumn) {
        // Where it was dragged to is kept for its coming back.
        assert(inset->elementCount() == 1 && inset->elementAt(0) == legend);
        m_legendFree = inset->insetPlacement(0) == QCPLayoutInset::ipFree;
        m_legendRect = inset->insetRect(0);
        inset->take(legend);
        m_legendColumn->addElement(0, 0, legend);
        // The plots' own right margin is the gap before it.
        m_legendColumn->setMargins(QMargins(0, 8, 8, 8));
    } else if (!outside && legend->layout() != inset) {
        m_legendColumn->take(legend);
        m_legendColumn->setMargins(QMargins());
        inset->addElement(legend, Qt::AlignTop | Qt::AlignRight);
        if (m_legendFree) {
            inset->setInsetPlacement(0, QCPLayoutInset::ipFree);
            inset->setInsetRect(0, m_legendRect);
        }
    }
    legend->setVisible(shown);
}
