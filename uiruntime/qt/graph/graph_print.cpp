// graph_print.cpp - PrintGraph: Qt's print dialog, then the graph drawn on
// the page the user chose.
#include "graph_print.h"

#include "registry.h"
#include "uirgraph.h"

#include "uiruntime.h"

#include <QPrintDialog>

#include <algorithm>
#include <cassert>

namespace graph_print {

int Printer::metric(PaintDeviceMetric metric) const
{
    // Only the resolution fonts are resolved at: the page's size in device
    // pixels, and so everything placed on it, stays the printer's.
    if (metric == PdmDpiX || metric == PdmDpiY)
        return UirGraph::screenResolution();
    return QPrinter::metric(metric);
}

QRectF placeOnPage(const QSizeF &picture, const QRectF &page)
{
    assert(picture.width() > 0 && picture.height() > 0 && !page.isEmpty());
    const double scale =
        std::min(page.width() / picture.width(), page.height() / picture.height());
    QRectF placed(QPointF(), picture * scale);
    placed.moveCenter(page.center());
    return placed;
}

bool printGraph(UirGraph *graph, Printer *printer)
{
    assert(graph && printer);
    const QSize size(std::max(1, graph->width()), std::max(1, graph->height()));
    QCPPainter painter;
    if (!painter.begin(printer))
        return false;
    // The painter's origin is the corner of the printable area.
    const QRectF area = printer->pageRect(QPrinter::DevicePixel);
    const QRectF placed = placeOnPage(size, QRectF(QPointF(), area.size()));
    // Vectors, no cached label pictures, and no hairlines: a printer's dot
    // is far smaller than a screen's pixel, so lines are scaled with the
    // rest of the picture.
    painter.setMode(QCPPainter::pmVectorized);
    painter.setMode(QCPPainter::pmNoCaching);
    painter.setMode(QCPPainter::pmNonCosmetic);
    painter.translate(placed.topLeft());
    painter.scale(placed.width() / size.width(), placed.height() / size.height());
    graph->toPainter(&painter, size.width(), size.height());
    return painter.end();
}

} // namespace graph_print

int PrintGraph(int panel, int control)
{
    int err = 0;
    UirGraph *g = uir::graph(panel, control, &err);
    if (!g)
        return err;
    graph_print::Printer printer;
    printer.setDocName(QStringLiteral("Colvantrix graph"));
    printer.setPageOrientation(g->width() > g->height() ? QPageLayout::Landscape
                                                        : QPageLayout::Portrait);
    QPrintDialog dialog(&printer, g->window());
    dialog.setWindowTitle(QStringLiteral("Print Graph"));
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    return graph_print::printGraph(g, &printer) ? 1 : UIR_ERR_WRITE;
}
