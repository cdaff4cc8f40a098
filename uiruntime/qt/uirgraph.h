// uirgraph.h - the graph control: QCustomPlot with numbered plots that
// rescale to their data after every change.

class FastPlot;
#ifndef COLVANTRIX_UIRUNTIME_QT_UIRGRAPH_H
#define COLVANTRIX_UIRUNTIME_QT_UIRGRAPH_H

#include <qcustomplot.h>

#include <QMap>

#include <vector>

class UirGraph : public QCustomPlot {
    Q_OBJECT
    // Drawn in the middle of the graph while it holds no plot, to say how to
    // get one; the UI description sets it.  "" draws nothing.
    Q_PROPERTY(QString emptyText READ emptyText WRITE setEmptyText)
public:
    explicit UirGraph(QWidget *parent = nullptr);

    QString emptyText() const { return m_emptyText; }
    void setEmptyText(const QString &text);

    // How one plot is drawn.
    struct Style {
        QColor color;
        int markerEvery = 1; // a marker at every n-th point
    };

    // Adds a plot of ys against their row index (xs empty) or against xs in
    // row order (xs as long as ys).  Non-finite values are skipped and break
    // the line.  Returns the new handle (> 0).
    int addPlot(std::vector<float> xs, std::vector<float> ys, const Style &style);

    // Removes one plot; false when the handle is unknown.
    bool removePlot(int handle);
    void removeAllPlots();
    bool hasPlot(int handle) const { return m_plots.contains(handle); }
    int plotCount() const { return m_plots.size(); }
    QList<int> plotHandles() const { return m_plots.keys(); }
    FastPlot *plot(int handle) const { return m_plots.value(handle); }

    bool setPlotName(int handle, const QString &name);

    // Hides or shows a curve, as a click on its legend entry does.
    void toggleShown(FastPlot *plot);

    // Fits both axes to the finite data of every plot and redraws.
    void refresh();

    // Back to the view that fits the shown curves (double-click, Home).
    void restoreView();

    // What hovering shows for the point nearest `pos` (widget pixels), or ""
    // when no point is near.
    QString describePointAt(const QPointF &pos) const;

protected:
    // Mouse and keys, for exploring: the wheel zooms around the pointer
    // (Ctrl: x only, Shift: y only), a drag pans, a Ctrl+drag zooms to the
    // rectangle, double-click or Home restores the fitted view, hovering
    // names the nearest point, and clicking a legend entry hides or shows
    // that curve.
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_emptyText;
    QMap<int, FastPlot *> m_plots;
    int m_nextHandle = 1;
};

#endif
