// uirgraph.h - the graph control: QCustomPlot with numbered plots, a view
// that survives the data being drawn again, a log y axis, one plot per
// curve stacked, and the user's ways to explore it.
//
// Its jobs live in files of their own: the plots and what is drawn over
// the picture (uirgraph.cpp), the view kept across refreshes and fitted
// (graph_view_policy.cpp), the stacked layout (graph_stack.cpp), the
// legend (graph_legend.cpp), mouse, keys and the readout (graph_input.cpp),
// axes that show times (graph_time_axes.cpp) and pictures
// (graph_export.cpp).
#ifndef COLVANTRIX_UIRUNTIME_QT_UIRGRAPH_H
#define COLVANTRIX_UIRUNTIME_QT_UIRGRAPH_H

class FastGrid;
class FastPlot;
struct TimeFormat;
namespace graph_keys {
enum class Step : int;
}

#include <qcustomplot.h>

#include "plot_cells.h"
#include "plot_measure.h"
#include "row_labels.h"

#include <QMap>
#include <QSet>

#include <memory>
#include <vector>

class QMenu;

class UirGraph : public QCustomPlot {
    Q_OBJECT
    // Drawn in the middle of the graph while it holds no plot, to say how to
    // get one; the UI description sets it.  "" draws nothing.
    Q_PROPERTY(QString emptyText READ emptyText WRITE setEmptyText)
public:
    explicit UirGraph(QWidget *parent = nullptr);

    QString emptyText() const { return m_emptyText; }
    void setEmptyText(const QString &text);
    // Words the program shows instead of emptyText, where and when that
    // would be shown ("" for none), until dropHint brings emptyText back.
    void setHint(const QString &text);
    void dropHint();

    // How one plot is drawn.
    struct Style {
        QColor color;
        int markerEvery = 1; // a marker at every n-th point
    };

    // Adds a plot of ys against their row index (xs empty) or against xs in
    // row order (xs as long as ys).  Non-finite values are skipped and break
    // the line.  The graph owns the plot; the values are moved into it.
    // Returns the new handle (> 0); handles are never reused.
    int addPlot(std::vector<float> xs, std::vector<float> ys, const Style &style);
    // The same with values that may be someone else's, who keeps them
    // there and unchanged until the plot is removed.
    int addPlot(PlotCells xs, PlotCells ys, const Style &style);

    // Removes one plot; false when the handle is unknown.
    bool removePlot(int handle);
    // Removes every plot.  This starts a refresh: what the view does while
    // the plots come back is what setNextRefreshKind said before.
    void removeAllPlots();
    bool hasPlot(int handle) const { return m_plots.contains(handle); }
    int plotCount() const { return m_plots.size(); }
    QList<int> plotHandles() const { return m_plots.keys(); }
    // The plot of `handle`, owned by the graph; null for an unknown handle.
    FastPlot *plot(int handle) const { return m_plots.value(handle); }

    // Names a plot; a curve hidden before a refresh that keeps hidden curves
    // is hidden again when its name comes back.  False, changing nothing,
    // for an unknown handle.
    bool setPlotName(int handle, const QString &name);

    // Says that the values of plot `handle` stand for xOffset + x and
    // yOffset + y (FastPlot::setOffsets: finite, xOffset 0 against the row
    // number), and lays the view out again as refresh does.  False, changing
    // nothing, for an unknown handle.
    bool setPlotOffsets(int handle, double xOffset, double yOffset);

    // Says that the true values of plot `handle` on x (`onX`) or y are of
    // `format` (FastPlot::setKeyFormat; x of a plot against the row number
    // stays numbers), and shows the axes as their curves now ask.  False,
    // changing nothing, for an unknown handle.
    bool setPlotTimeFormat(int handle, bool onX, const TimeFormat &format);

    // The line of the file (from 1) each row came from, for the readout:
    // row i is lines[i] while i < count, line i + 1 after that (so an empty
    // table means every row is its line).  Read where they lie until set
    // again: the caller keeps them there, unchanged, until then.
    void setRowLines(const int *lines, int count);
    // The line of the file that row `row` (0 the first row plotted) came
    // from: from the table, else firstRow() + row + 1.
    qint64 lineOfRow(int row) const;

    // The rows at which every plot's line starts anew, as after a blank
    // line in the file (FastPlot::setRowBreaks: ascending, each at least
    // 1): handed to the plots there are and to those added later, and
    // drawn.  Kept until set again; empty for none.
    void setRowBreaks(std::vector<int> breaks);
    // The breaks the plots are drawn with: empty for none.
    std::vector<int> rowBreaks() const { return m_rowBreaks ? *m_rowBreaks : std::vector<int>(); }

    // The words the readout names each row by, beside its values (the
    // file's labels of it: "Paris"); a row past the table, or one whose
    // words are "", has none.  Kept until set again.
    void setRowLabels(RowLabels labels);
    // The words of row `row` (0 the first row plotted; "" for none).
    QString rowLabel(int row) const { return m_rowLabels.at(row); }

    // The rows plotted are the file's from `firstRow` (>= 0) on: against the
    // row number, row i stands at x = firstRow + i, and the readout names
    // row firstRow + i.  Kept until set again, for the plots there are and
    // those to come; a change lays the view out again as refresh does.
    void setFirstRow(long long firstRow);
    long long firstRow() const { return m_firstRow; }

    // What the next refresh is (the UIR_REFRESH_* values); false for an
    // unknown kind.
    enum RefreshKind { NewData = 0, SameSource = 1, SameCurves = 2 };
    bool setNextRefreshKind(int kind);
    // The plots of the next refresh begin with `rows` rows that are those
    // of the plots before it, added in the same order: what was measured
    // of them is kept (see SetGraphRowsKept).  Holds for the next refresh.
    void setNextRowsKept(int rows) { m_nextRowsKept = rows > 0 ? rows : 0; }

    // Each of the next three fits a fitted view to the curves then shown,
    // and leaves a zoomed or panned one as it was (stacked, a curve that
    // comes back gets its own y fitted).
    // Hides or shows a curve, as a click on its legend entry does.  `plot`
    // is one of this graph's plots (not null).
    void toggleShown(FastPlot *plot);
    // Shows only `plot` (double-click on its legend entry; not null), or
    // every curve.
    void showOnly(FastPlot *plot);
    void showAll();

    // Where the legend stands (the UIR_LEGEND_* values): inside the plot,
    // where it can be dragged; outside, right of the plots, where it never
    // covers data (where it starts); or nowhere.  The pictures of the graph
    // show it where the window does.  False, changing nothing, for another
    // value.
    enum LegendPlacement { LegendInside = 0, LegendOutside = 1, LegendHidden = 2 };
    bool setLegendPlacement(int placement);
    int legendPlacement() const { return m_legendPlacement; }

    // A log or linear y scale, and every curve on one plot or one plot per
    // shown curve.  A change fits y again and keeps x as the user left it;
    // setting what is already set does nothing.
    void setLogY(bool on);
    bool logY() const { return m_logY; }
    void setStacked(bool on);
    bool stacked() const { return m_stacked; }
    // A marker at the points of every plot, or the lines alone, now and for
    // the plots added later; redraws.
    void setMarkersShown(bool on);
    bool markersShown() const { return m_markersShown; }

    // The height below which no stacked plot is laid out on the screen:
    // three lines of its tick labels.  The graph asks for the height its
    // plots need (minimumHeight), so that in a scroll area it scrolls rather
    // than squeezing them; a picture of a given size squeezes them instead.
    int minimumPlotHeight() const;

    // The axis titles in the user's terms; a common offset of the tick
    // labels is shown after them when there is one.
    void setAxisLabel(bool xAxisLabel, const QString &label);

    // Lays the view out after plots came or went: fits it, or keeps the
    // user's, as the refresh under way asks; redraws once the handler that
    // made the changes returns.
    void refresh();

    // Back to the view that fits the shown curves (double-click, Home).
    void restoreView();

    // Whether the view is the fitted one (nothing zoomed or panned since).
    bool viewIsFitted() const { return m_fitted; }

    // What hovering shows for the point nearest `pos` (widget pixels), or ""
    // when no point lies within `reach` pixels of it (near enough to be the
    // one pointed at, by default) and in view: its curve, row and line of
    // the file, the row's words on a line of their own when it has some,
    // then its x and y.
    static constexpr double kHoverReach = 8.0;
    QString describePointAt(const QPointF &pos, double reach = kHoverReach) const;

    // What the status bar should say about the graph ("" for nothing): the
    // values a log axis leaves out.
    QString note() const { return m_note; }

    // The menu a right-click on the legend entry of `plot` (not null) opens,
    // not yet shown.  The graph is its parent and it deletes itself when
    // closed.
    QMenu *legendMenu(FastPlot *plot);

    // The plots' value axes in stacking order (one axis unless stacked).
    QList<QCPAxis *> valueAxes() const;

    // The picture at `width` x `height` (0: the widget's size) times
    // `scale`, as QCustomPlot::toPixmap draws it, except that at the pixel
    // ratio the screen is drawn at (bufferDevicePixelRatio) it is drawn
    // exactly as the screen is: a pixmap of that ratio, tick labels from the
    // label cache, the same pixels several times faster.  `width` and
    // `height` are not negative, `scale` above 0; a null pixmap when it
    // cannot be drawn.
    QPixmap toPixmap(int width = 0, int height = 0, double scale = 1.0);

    // The resolution, in dots per inch, that text is measured at while the
    // graph is laid out: the screen's logical one (96 under AA_Use96Dpi).
    // A picture or a page that sizes text in points must size it at this
    // resolution too, or the text takes other room than the layout gave it.
    static int screenResolution();

    // A picture format saveTo writes: one row of pictureFormats.
    struct PictureFormat {
        const char *extension;   // a file name's suffix, lower case, no dot ("png")
        const char *description; // what the save dialog calls it ("PNG image")
        // Draws the graph, laid out at `size` and drawn at `scale`, to `out`
        // (open for writing); false when the picture cannot be drawn there.
        bool (UirGraph::*write)(const QSize &size, double scale, QIODevice *out);
    };
    // The one list of the picture formats: every one the run-time writes,
    // offers in the save dialog and names to the program, in the order the
    // dialog offers them, the first its default.
    static const PictureFormat pictureFormats[];
    static const int pictureFormatCount;

    // Why a picture was or was not saved.
    enum class SaveResult {
        Saved,
        OtherSuffix,  // a suffix no picture format has
        NoFolder,     // the folder to write in does not exist
        NoPermission, // the folder exists but cannot be reached or written in,
                      // or the file is there and read-only
        NoRoom,       // the disk holding the folder has no room for it
        NameTooLong,  // the name or the path is longer than the system allows
        IsFolder,     // the name is that of a folder
        NotAFolder,   // a part of the path that must be a folder is a file
        NotWritten,   // any other failure
    };

    // Writes the picture at the widget's size times `scale` (above 0) to
    // `path` in the picture format its suffix names (any case): a PNG of
    // that many pixels, an SVG or PDF of the same picture at that size in
    // its own units.  The file appears whole or not at all: an existing file is
    // replaced in one step, and is left as it was when the picture cannot
    // be written.  Nothing else is left behind.
    SaveResult saveTo(const QString &path, double scale = 1.0);

    // The keys that explore the view (`event` not null), as the table in
    // graph_keys.h says: Home fits, + and - zoom around the centre, the
    // arrows pan, wherever the focus is in the window; Escape drops a
    // rectangle zoom on the graph.  True when `event` was one of them and
    // did its step.  Home reaches the graph only where no menu item of its
    // window has it (the viewer's View > Fit does).
    bool handleViewKey(QKeyEvent *event);

signals:
    void noteChanged(const QString &note);

protected:
    // Mouse and keys, for exploring: the wheel zooms around the pointer
    // (Ctrl: x only, Shift: y only), a drag pans, a Ctrl+drag zooms to the
    // rectangle (Escape cancels it), double-click or Home restores the
    // fitted view, hovering names the nearest point, clicking a legend entry
    // hides or shows that curve, double-clicking it shows only that curve,
    // and the legend itself can be dragged away from the data.
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    // Lays the plots out as QCustomPlot does, then again while that changed
    // an axis's length, so that ticks and titles fit the lengths they are
    // drawn at (graph_stack.cpp).
    void updateLayout() override;

private:
    // The view before a refresh, to keep it through one.
    struct Before {
        int kind = NewData;
        bool fitted = true;
        QCPRange x;
        QMap<QString, QCPRange> y; // by curve name; "" for the shared axis
        bool hadLast = false;
        double lastKey = 0; // the largest x of the data, when x rose
        QSet<QString> hidden;
    };

    // Construction (uirgraph.cpp, graph_input.cpp).
    void setUpAxesAndGrid();
    void setUpInput();
    // The overlay layer (where QCustomPlot draws the zoom rectangle) is
    // drawn with the layers below until the first Ctrl+drag, then gets a
    // paint buffer of its own, so that the rectangle follows the pointer
    // without the curves being drawn again (graph_input.cpp).
    void drawOverlayWithTheRest();
    void bufferOverlay();
    void installViewKeys();
    // Does what a view key does; false when it has nothing to act on (no
    // rectangle to drop).
    bool takeViewStep(graph_keys::Step step);
    // Marks the view as the user's when `key` or `value` (not null) change
    // other than through the graph, and keeps every x axis on one range.
    // A change of a value axis's span is the user's zoom of that y.
    void watchRanges(QCPAxis *key, QCPAxis *value);
    // Which y a curve's is, for what is kept of it through a refresh: its
    // name when stacked, "" for the one axis all share otherwise.  yKeyOf
    // gives that of the shown curve on `value` ("" when none is).
    QString yKey(const FastPlot *plot) const;
    QString yKeyOf(const QCPAxis *value) const;

    // The readout after the data changed (graph_input.cpp): one that was
    // shown names the point of the new data nearest a pointer resting on
    // the graph, wherever in view it is; otherwise a point that came under
    // the pointer is named.  It goes when there is none.
    void updateReadout();

    // The view (graph_view_policy.cpp).
    // What the user made of the view, before a refresh takes the plots.
    Before viewBeforeRefresh() const;
    // Lays the plots out again after a change of scale or layout.
    void relayoutKeepingX();
    void fitView();
    // Fits each value axis to the shown curves on it whose y the user has
    // not zoomed, taking only the rows whose x lies in `keys` (every row
    // for QCPRange()); called while the graph sets the view itself.
    void fitValueAxes(const QCPRange &keys);
    void keepView();
    // The y ranges kept through a refresh of stacked plots; a curve the
    // view did not have yet gets its own fitted range.
    void keepStackedYRanges();
    // The x range of every plot, shared and stacked alike.
    void setXRange(const QCPRange &range);
    // The largest x of the data when every plot's x rises; false otherwise.
    bool lastKey(double *key) const;
    void shownChanged();
    void updateNote();
    // Ticks at whole rows while every plot is against the row number.
    void updateRowTicks();
    // Times on the axes (graph_time_axes.cpp): an axis ticks at round times
    // while every curve shown on it (on x, every curve shown) has times of
    // one kind, and at numbers otherwise.  With no plots the axes stay as
    // they were.
    void updateTimeAxes();

    // The stacked layout (graph_stack.cpp): one plot per shown curve when
    // stacked, else all on the first.
    void setUpStack();
    void layoutPlots();
    // Puts every plot back on the first plot's axes; returns the shown ones.
    QList<FastPlot *> plotsOnSharedAxes();
    // Adds or removes plots below the first until there are `count`.
    void setStackedRectCount(int count);
    QCPAxisRect *addStackedRect();
    // Titles the axes: each stacked plot by its curve, x only on the lowest.
    void titleAxes(const QList<FastPlot *> &shown);
    // The plots' rects as laid out, top to bottom.
    QList<QRect> plotRects() const;
    // Gives each plot the room its labels need: margins for the tick labels
    // of stacked plots, their least height, titles cut to fit and names
    // beside them; true when a plot's least size or a name changed, which
    // takes another layout.
    bool fitPlotsToLabels();
    // Writes the name of the plot in `row` (0 the first) beside it when
    // plots are stacked, or nothing; true when the text changed.
    bool fitPlotName(int row);
    // Asks, once the current event is over, for the widget height the
    // layout needs (at least the one the form gave).
    void askForNeededHeight();

    // The legend (graph_legend.cpp): its column right of the plots, and
    // putting it where m_legendPlacement says, shown while there are plots.
    void setUpLegend();
    void placeLegend();

    // Input (graph_input.cpp).
    // The plot whose legend entry is under `pos`, or null.
    FastPlot *legendPlotAt(const QPoint &pos) const;
    void dragLegendTo(const QPoint &pos);

    // Pictures (graph_export.cpp).
    // The bytes of the picture at the widget's size times `scale` (above
    // 0), in `format` and as QCustomPlot's own export draws it, in `bytes`
    // (not null); false, with nothing usable in `bytes`, when it cannot be
    // drawn.
    bool renderPicture(const PictureFormat &format, double scale, QByteArray *bytes);
    // The writers of pictureFormats, one a format.
    bool renderPng(const QSize &size, double scale, QIODevice *out);
    bool renderSvg(const QSize &size, double scale, QIODevice *out);
    bool renderPdf(const QSize &size, double scale, QIODevice *out);

    QString m_emptyText;
    bool m_hinted = false; // m_hint stands in for m_emptyText
    QString m_hint;

    QMap<int, FastPlot *> m_plots;
    int m_nextHandle = 1;
    int m_nextKind = NewData;
    int m_nextRowsKept = 0;
    // This refresh's: the rows kept, what was measured of the plots before
    // it, in the order they were added, and how many plots it has added.
    int m_rowsKept = 0;
    std::vector<PlotMeasure> m_keptMeasures;
    size_t m_plotsAdded = 0;
    Before m_before;
    bool m_fitted = true;
    // The ys (yKey) whose span the user changed since the view was last
    // fitted: a view that moves on with new rows leaves them as they are.
    QSet<QString> m_yZoomed;
    int m_settingView = 0; // ranges set by the graph itself, not the user
    bool m_logY = false;
    bool m_stacked = false;
    QCPLayoutGrid *m_stack = nullptr;        // the plots, one above the other
    QList<QCPTextElement *> m_names;          // left of each: its name when stacked
    QCPLayoutGrid *m_legendColumn = nullptr; // right of them: the legend outside
    bool m_markersShown = true;
    QList<QCPAxisRect *> m_extraRects; // the stacked plots below the first
    QMargins m_plainMargins;           // a lone plot's least margins
    QSize m_plainMinimum;              // and its least size
    int m_formMinHeight = -1;          // the least height the form gave; -1: not read yet
    bool m_heightAsked = false;
    int m_legendPlacement = LegendOutside;
    bool m_legendFree = false; // dragged inside, to m_legendRect (in parts of the plot)
    QRectF m_legendRect;
    QList<FastPlot *> m_lastShown;     // the curves of the last layout
    QCPMarginGroup *m_margins = nullptr;
    FastGrid *m_grid = nullptr; // draws every axis's grid
    QString m_xLabel, m_yLabel;
    const int *m_rowLines = nullptr; // see setRowLines
    size_t m_rowLineCount = 0;
    std::shared_ptr<const std::vector<int>> m_rowBreaks; // see setRowBreaks; null for none
    RowLabels m_rowLabels;       // see setRowLabels
    long long m_firstRow = 0;    // see setFirstRow
    // Emptied by a refresh of the same source after it had data: the axes
    // stay and no hint to open a file is drawn.
    bool m_emptiedSource = false;
    bool m_hovering = false;    // the pointer rests on the graph, at m_hoverAt
    QPointF m_hoverAt;
    QPoint m_hoverGlobal;
    bool m_readoutDue = false;  // the data changed: the readout follows the next drawing
    QString m_readout;          // what the readout shows ("" when it is not shown)
    QString m_note;
    bool m_draggingLegend = false;
    QPoint m_legendGrab;
    QRectF m_legendStart;
    bool m_ignoreLegendClick = false;
};

#endif
