// uirgraph.h - the graph control: QCustomPlot with numbered plots that
// rescale to their data after every change.
#ifndef COLVANTRIX_UIRUNTIME_QT_UIRGRAPH_H
#define COLVANTRIX_UIRUNTIME_QT_UIRGRAPH_H

#include <qcustomplot.h>

#include <QMap>
#include <QVector>

class UirGraph : public QCustomPlot {
    Q_OBJECT
public:
    explicit UirGraph(QWidget *parent = nullptr);

    // How one plot is drawn.
    struct Style {
        QColor color;
        int markerEvery = 1; // a marker at every n-th point
    };

    // Adds a plot of ys against their row index (xs null) or against *xs in
    // row order (*xs the same length as ys).  Non-finite values must already
    // be NaN: they are skipped and break the line.  Returns the new handle
    // (> 0).
    int addPlot(const QVector<double> *xs, const QVector<double> &ys, const Style &style);

    // Removes one plot; false when the handle is unknown.
    bool removePlot(int handle);
    void removeAllPlots();
    bool hasPlot(int handle) const { return m_plots.contains(handle); }
    int plotCount() const { return m_plots.size(); }
    QList<int> plotHandles() const { return m_plots.keys(); }
    QCPAbstractPlottable *plot(int handle) const { return m_plots.value(handle); }

    bool setPlotName(int handle, const QString &name);

    // Fits both axes to the finite data of every plot and redraws.
    void refresh();

private:
    QMap<int, QCPAbstractPlottable *> m_plots;
    int m_nextHandle = 1;
};

#endif
