// fast_plot.h - the graph's plottable: one column of single-precision values
// against the row number or against another column, lines joining markers,
// drawn in time that follows the graph's pixels rather than the data.
//
// Its data and ranges live in fast_plot.cpp, the drawing straight into the
// picture's pixels in fast_plot_raster.cpp, and the drawing through painter
// calls (PDF, SVG, printer) in fast_plot_painter.cpp.
#ifndef COLVANTRIX_UIRUNTIME_QT_FAST_PLOT_H
#define COLVANTRIX_UIRUNTIME_QT_FAST_PLOT_H

#include <qcustomplot.h>

#include "curve_raster.h"
#include "plot_cells.h"
#include "plot_measure.h"
#include "time_text.h"

#include <cmath>
#include <map>
#include <memory>
#include <vector>

class MarkerPainter;

class FastPlot : public QCPAbstractPlottable {
    Q_OBJECT
public:
    FastPlot(QCPAxis *keyAxis, QCPAxis *valueAxis);

    // Takes the values over.  `xs` empty plots `ys` against the row number;
    // otherwise it holds as many values as `ys` (it is cut or padded with
    // NaN to that), and the curve follows the rows.  A point whose x or y is
    // not finite is not drawn and breaks the line.  At most INT_MAX rows.
    void setData(std::vector<float> xs, std::vector<float> ys);
    // The same with values that may be someone else's, read where they lie
    // for as long as the plot lives; `xs` empty or as long as `ys`.
    void setCells(PlotCells xs, PlotCells ys);

    // The marker: a filled disc of `diameter` pixels (0: none) in `color`
    // at every `every`-th point (below 1 counts as 1).  At a scale factor s
    // it is the same round disc of markerPixels(diameter, s) device pixels
    // whichever way it is drawn.
    void setMarker(const QColor &color, int diameter, int every);
    // Whether the markers are drawn (they are at first); off draws the
    // lines alone, in the legend too.
    void setMarkersShown(bool shown);
    // The rows at which the line starts anew, as after a blank line in the
    // file: no line joins row b - 1 to row b, whichever way the plot is
    // drawn; every point keeps its marker, and nearestPoint sees them all.
    // Ascending, each at least 1 (checked); those past the last row cut
    // nothing.  Shared, not copied: a graph hands all its plots one table.
    // Null, as at first, for none.
    void setRowBreaks(std::shared_ptr<const std::vector<int>> breaks);

    // Says that the values stand for xOffset + x and yOffset + y, in double
    // (both finite; xOffset 0 against the row number): ranges, rows in view,
    // keyAt, valueAt and nearestPoint then speak of those true values.  The
    // drawing folds the offsets into its mapping instead, so the big number
    // never meets the float values in float and their fine steps stay.
    // Lasts until called again; a plot starts with none.
    void setOffsets(double xOffset, double yOffset);
    // Against the row number, row i stands at x = firstRow + i (in double,
    // exact for any row a file has); plots against another column ignore
    // it.  0 at first.
    void setFirstRow(double firstRow);
    // What the true x (key) and y (value) are: numbers, or times the axes
    // and the readout write as times.  Only what the graph writes follows
    // it; the drawing and the values stay.  Numbers at first; lasts until
    // set again.
    void setKeyFormat(const TimeFormat &format) { m_keyFormat = format; }
    void setValueFormat(const TimeFormat &format) { m_valueFormat = format; }
    const TimeFormat &keyFormat() const { return m_keyFormat; }
    const TimeFormat &valueFormat() const { return m_valueFormat; }
    // The x offset, or against the row number the first row's x.
    double keyOffset() const { return m_keyOffset; }
    double valueOffset() const { return m_valueOffset; }
    // The values of row `i` as held, without the offsets
    // (0 <= i < pointCount(); keyCell only when not against the row).
    float keyCell(int i) const { return m_xs[size_t(i)]; }
    float valueCell(int i) const { return m_ys[size_t(i)]; }

    // For tests: false draws each plot on its own even where plots could
    // be drawn together.
    static void setDrawnTogetherAllowed(bool allowed);

    // What measuring the cells found, for a later plot whose cells begin
    // with these (a followed file grown).
    using Measured = PlotMeasure;
    const Measured &measured() const { return m_measured; }

    // As setCells, for cells of which the first kept.rows rows are, value
    // for value, those `kept` was measured on: only the rows after them
    // are looked at.  Takes no note of `kept` unless it fits these cells
    // (as long or shorter, x the same kind).
    void setCellsAfter(PlotCells xs, PlotCells ys, const Measured &kept);

    int pointCount() const { return int(m_ys.size()); }
    // x never goes back (always so against the row number).
    bool rising() const { return m_rising; }
    // The drawable points whose y is at or below 0: what a log axis leaves out.
    long long nonPositiveCount() const { return m_nonPositive; }
    bool againstRow() const { return m_xs.empty(); }
    // The true x and y of row `i`, 0 <= i < pointCount().
    double keyAt(int i) const { return m_keyOffset + heldKey(i); }
    double valueAt(int i) const { return m_valueOffset + double(m_ys[size_t(i)]); }

    // The drawn point nearest to `pixel`, no further than `maxDistance`
    // pixels, or -1.  With x rising it looks at the rows near the pointer
    // only; otherwise at every row (it runs on a hover, not on a redraw).
    int nearestPoint(const QPointF &pixel, double maxDistance) const;

    double selectTest(const QPointF &pos, bool onlySelectable,
                      QVariant *details = nullptr) const override;
    QCPRange getKeyRange(bool &foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth) const override;
    // The values of the rows whose x lies in `inKeyRange`, or of every row
    // for QCPRange() (0 to 0), as QCustomPlot's own plottables take it.
    // The last answer for a key range is kept until the data changes: a
    // refresh asks for the same one once for each plot it adds.
    QCPRange getValueRange(bool &foundRange, QCP::SignDomain inSignDomain = QCP::sdBoth,
                           const QCPRange &inKeyRange = QCPRange()) const override;

protected:
    void draw(QCPPainter *painter) override;
    void drawLegendIcon(QCPPainter *painter, const QRectF &rect) const override;

private:
    // Whether a value can be drawn: shared by the data, the ranges and both
    // ways of drawing, so that they agree on which points exist.
    static bool finite(float v) { return std::isfinite(v); }
    // x of row `i` as held: what the mapping takes.
    double heldKey(int i) const { return m_xs.empty() ? double(i) : double(m_xs[size_t(i)]); }
    // Whether a value's true value is above 0, as a log axis needs; and its
    // logarithm less m_logBase, in the units a log mapping takes.
    bool positive(float y) const { return m_valueOffset + double(y) > 0; }
    double logCell(float y) const;
    // The logarithm of a true value `v` above 0, less m_logBase.
    double logOfTrue(double v) const;

    // Data to pixel, for the current axis ranges, in the painter's units.
    // x and y are the values as held: the lower ends are the axes' less the
    // offsets (on a log axis, the logarithm less m_logBase), in double.
    struct Mapping {
        double keyLower, keyScale, keyOrigin;       // px = keyOrigin + (x - keyLower) * keyScale
        double valueLower, valueScale, valueOrigin; // py likewise
        QRectF clip;                                // the axis rect
        double px(double x) const { return keyOrigin + (x - keyLower) * keyScale; }
        double py(double y) const { return valueOrigin + (y - valueLower) * valueScale; }
    };

    // The key, value and positive-value ranges and the count of values at
    // or below 0, from the data as it is now.
    // `kept`, when not null, covers the first rows (see setCellsAfter).
    void measureRanges(const Measured *kept = nullptr);
    // measureRanges' common case; false when it is not that.
    bool measureRowRanges(const Measured *kept);
    void takeCells(PlotCells xs, PlotCells ys, const Measured *kept);
    // The range of the drawable values (above 0 only, with `positiveOnly`)
    // of the rows whose x lies in `keys`; `found` false when there are none.
    QCPRange valueRangeWithin(const QCPRange &keys, bool positiveOnly, bool &found) const;


    // Data to pixel for the axes as they are now; false when nothing can
    // be drawn (no data, no axes, a log axis over values at or below 0).
    bool mapping(Mapping &m, bool &logY) const;
    // Writes the curve straight into the pixels of a raster picture; false,
    // having drawn nothing, when the painter's target is not one (a PDF, an
    // SVG, an unusual pixel format) or its transform turns or shears.
    bool drawIntoPixels(QCPPainter *painter, const Mapping &m, bool logY);
    enum JobKind { NotPixels, Nothing, Job };
    // What drawIntoPixels would write, clipped to `clip` (in the painter's
    // units); NotPixels where it would return false, Nothing where it
    // would draw nothing.
    JobKind curveJob(QCPPainter *painter, const Mapping &m, bool logY, const QRectF &clip, CurveJob &job);
    // The parts of that job: the rows to draw (false when none), data to
    // device pixels under the painter's transform `t`, the look at `scale`
    // device pixels a unit, and the picture's pixels within `clip` (which
    // lies inside `image`; the canvas points into the image, which must
    // outlive it).
    bool curveRows(bool logY, CurveData &data);
    static CurveMapping curveMapping(const Mapping &m, const QTransform &t);
    void curveLook(double scale, CurveLook &look);
    static CurveCanvas curveCanvas(const QImage &image, const QRect &clip);
    // The layer draws the plots one after the other: the first draws
    // itself and the ones that follow it together (see Draw_curves), and
    // they then skip their turn.  False, having drawn nothing, where that
    // cannot be done.
    bool drawWithOthers(QCPPainter *painter);
    // How many device pixels across a marker of `diameter` pixels is at
    // `scale` device pixels a pixel: the odd number nearest their product
    // (0 for a diameter of 0 or less), so that the disc has a middle pixel
    // to sit on, as its point has.
    static int markerPixels(int diameter, double scale);
    // The marker disc `pixels` device pixels across (odd, or 0 for none),
    // around its centre pixel: every pixel whose middle lies within
    // pixels / 2 of that pixel's middle.  Round and symmetric at every size,
    // and the one shape behind the markers of every way of drawing.
    static std::vector<ShapeRun> discRuns(int pixels);
    // discRuns, kept for the sizes drawn.
    const std::vector<ShapeRun> &discAt(int pixels);
    // logCell of the values, computed on the first draw on a log axis and
    // kept until the data or offsets change: NaN where a true value is at or
    // below 0.
    const std::vector<float> &logValues();

    // Draws through painter calls (lines, then markers over them), for a
    // target drawIntoPixels cannot write.
    void drawWithPainter(QCPPainter *painter, const Mapping &m, bool logY);
    // LogY: y maps through its logarithm and values at or below 0 break
    // the line like missing ones; the row breaks cut it too.  drawRising
    // draws rows first..last, a non-empty range of rows, x rising;
    // drawAnyOrder every row.  Lines are cut to `lineBox` (painter units)
    // and drawn; markers are handed to `markers`, for the caller to paint.
    template <bool LogY>
    void drawRising(QCPPainter *painter, const Mapping &m, int first, int last, const QRectF &lineBox,
                    MarkerPainter &markers);
    template <bool LogY>
    void drawAnyOrder(QCPPainter *painter, const Mapping &m, const QRectF &lineBox, MarkerPainter &markers);
    // The rows whose x lies in [lo, hi] (x rising), as first..last; empty
    // when last < first.
    void rowsWithin(double lo, double hi, int *first, int *last) const;
    // The rows in view and one more on either side.
    void visibleRows(int *first, int *last) const;

    // The breaks as the kernel takes them: their first, and how many.
    const int *breakRows() const { return m_breaks ? m_breaks->data() : nullptr; }
    int breakCount() const { return m_breaks ? int(m_breaks->size()) : 0; }

    PlotCells m_xs, m_ys;
    std::shared_ptr<const std::vector<int>> m_breaks; // see setRowBreaks
    double m_keyOffset = 0, m_valueOffset = 0; // against the row number, m_keyOffset is m_firstRow
    double m_firstRow = 0;
    double m_xOffset = 0; // what setOffsets gave x (0 at first); the key offset against another column
    TimeFormat m_keyFormat, m_valueFormat;
    double m_logBase = 0; // log of the y offset when it is above 0, else 0
    bool m_rising = true; // x never goes back, so the view is a run of rows
    Measured m_measured;
    bool m_haveRange = false;
    QCPRange m_keyRange, m_valueRange;
    bool m_havePositive = false;
    QCPRange m_positiveRange; // of the values above 0
    long long m_nonPositive = 0;
    // The last answer of getValueRange for a key range; valid until the
    // data, offsets or first row change.
    struct WindowRange {
        bool valid = false;
        QCPRange keys;
        bool positiveOnly = false;
        bool found = false;
        QCPRange values;
    };
    mutable WindowRange m_window;
    int m_markerEvery = 1;
    int m_markerSize = 0;     // as set
    int m_markerDiameter = 0; // as drawn: 0 while the markers are not shown
    bool m_markersShown = true;
    QColor m_markerFill;
    std::map<int, std::vector<ShapeRun>> m_discs; // by device pixels across
    std::vector<float> m_logYs;
    bool m_logReady = false;
    // The painter the plot before it drew this one with, in this pass of
    // the layer; null when it did not.
    const QCPPainter *m_drawnWith = nullptr;
};

#endif
