// graph_print.h - the graph on paper: what File > Print draws on the page
// once the print dialog has been accepted.
#ifndef COLVANTRIX_UIRUNTIME_QT_GRAPH_PRINT_H
#define COLVANTRIX_UIRUNTIME_QT_GRAPH_PRINT_H

#include <QPrinter>
#include <QRectF>
#include <QSizeF>

class UirGraph;

namespace graph_print {

// The printer File > Print draws on: the printer's own resolution for the
// page and its lines, but text sized at the resolution the graph measured
// it at while laying itself out (UirGraph::screenResolution).  At the
// printer's resolution a font in points would be drawn many times the
// size the layout gave it room for, and then scaled up again with the
// rest of the picture.
class Printer : public QPrinter {
public:
    Printer() : QPrinter(QPrinter::HighResolution) {}

protected:
    int metric(PaintDeviceMetric metric) const override;
};

// Where a picture of `picture` (width and height above 0) goes in `page`
// (not empty): as large as fits, its shape kept, in the middle.
QRectF placeOnPage(const QSizeF &picture, const QRectF &page);

// Draws what graph `graph` shows, at its size on the screen, on one page
// of `printer` as vectors, scaled to fit the page's printable area with
// its shape kept; lines and text keep their widths relative to the graph.
// Both are not null; the printer is set up and not yet printing.  Returns
// false when the printer (or the file it prints to) does not take the page.
bool printGraph(UirGraph *graph, Printer *printer);

} // namespace graph_print

#endif
