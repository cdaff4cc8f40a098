// graph_axes.h - how the graph control sets up an axis: its scale and ticker,
// its title, and the guard that marks ranges the graph sets itself.
#ifndef COLVANTRIX_UIRUNTIME_QT_GRAPH_AXES_H
#define COLVANTRIX_UIRUNTIME_QT_GRAPH_AXES_H

#include <qcustomplot.h>

#include <QString>

namespace graph_axes {

// Gives `axis` (not null) a linear scale whose tick labels are relative to a
// common offset when it needs one, or a log scale labelled in powers of ten.
// Does nothing when the axis has that scale already; the caller sets the
// title again afterwards, since a new ticker drops the offset it showed.
void setScale(QCPAxis *axis, bool logarithmic);

// Titles `axis` (not null); an offset ticker adds its offset after `title`.
void setTitle(QCPAxis *axis, const QString &title);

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
