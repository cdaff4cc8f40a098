// graph_axes.h - how the graph control sets up an axis: its scale and ticker,
// its title cut to the axis's length, and the guard that marks ranges the
// graph sets itself.
#ifndef COLVANTRIX_UIRUNTIME_QT_GRAPH_AXES_H
#define COLVANTRIX_UIRUNTIME_QT_GRAPH_AXES_H

#include <qcustomplot.h>

#include <QString>

namespace graph_axes {

// Gives `axis` (not null) a linear scale whose tick labels are relative to a
// common offset when it needs one, or a log scale labelled in powers of ten;
// either keeps its labels apart however short the axis (axis_text.h).
// Does nothing when the axis has that scale already; the caller sets the
// title again afterwards, since a new ticker drops the offset it showed.
void setScale(QCPAxis *axis, bool logarithmic);

// Titles `axis` (not null); an offset ticker adds its offset after `title`.
void setTitle(QCPAxis *axis, const QString &title);

// Shows `title` on `axis` (not null) with `offset` ("" for none) after it,
// as one text cut short with an ellipsis to the axis's length as last laid
// out: the title is cut first, the offset is kept whole.  The parts stay
// with the axis, so that fitTitle can cut them again for another length.
void showTitle(QCPAxis *axis, const QString &title, const QString &offset);

// Cuts the title of `axis` (not null) again, to the axis's length as now
// laid out; true when the text shown changed.
bool fitTitle(QCPAxis *axis);

// Whether `axis` (not null) leaves its title, offset and all, to be written
// beside its plot (asideText) rather than along itself, where it then shows
// none.  Off at first.
void setTitleAside(QCPAxis *axis, bool aside);

// The title of `axis` (not null) and its offset, if any, on a line each,
// each cut short with an ellipsis to `width` pixels of `font`.
QString asideText(const QCPAxis *axis, const QFont &font, double width);

// While one lives, the ranges the graph sets are its own, not the user's
// zoom: it raises `depth` (owned by the graph, which must outlive the
// guard) and lowers it again when it goes.
class ViewGuard {
public:
    explicit ViewGuard(int &depth) : m_depth(depth) { ++m_depth; }
    ~ViewGuard() { --m_depth; }
    ViewGuard(const ViewGuard &) = delete;
    ViewGuard &operator=(const ViewGuard &) = delete;

private:
    int &m_depth;
};

} // namespace graph_axes

#endif
