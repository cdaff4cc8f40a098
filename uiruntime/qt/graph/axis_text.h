// axis_text.h - numbers as the graph writes them: tick labels that always
// differ from their neighbours and never overprint one another, and values
// with just the digits that tell one float from the next.
#ifndef COLVANTRIX_UIRUNTIME_QT_AXIS_TEXT_H
#define COLVANTRIX_UIRUNTIME_QT_AXIS_TEXT_H

#include "time_text.h"

#include <qcustomplot.h>

#include <QString>

// The shortest digits that read back as exactly `value` ("0.1", not
// "0.100000001"), in plain notation from 1e-4 up to 1e16 ("100000",
// "0.0001", "1702700000") and with an exponent outside it ("1e-05");
// "nan", "inf" or "-inf" for those.
QString shortestFloatText(float value);

// The true value `offset` + `cell`, summed in double, as the readout shows
// it: shortestFloatText(cell) when `offset` is 0 (or the cell is not
// finite); otherwise fixed notation with the fewest decimals from which
// the reader, given the same offset, gets the very cell back, never more
// than the finer of the offset's shortest text and the cell's need, nor
// more digits than a double holds.  `offset` is finite.
QString trueValueText(double offset, float cell);
// Labels written one above the other read best a half line apart: their
// centres this many lines of the label font apart.
constexpr double kPreferredLines = 1.5;

// How far apart, in pixels along `axis` (not null), the centres of two of
// its tick labels must be at the least for the labels not to touch: a line
// of the label font and a pixel on a vertical axis; on a horizontal one,
// `widest` (the widest label's width) and a gap.
double tickLabelRoom(const QCPAxis *axis, double widest = 0);

// Whether a tick label `width` pixels wide centred on `tick` along the
// horizontal `axis` (not null) stays between the plot's ends: short of the
// value axis's labels on the left, within the plot's margin on the right.
// True while the axis has not been laid out.
bool labelWithinEnds(const QCPAxis *axis, double tick, double width);

// The axis's length in pixels as last laid out: its rect's height for a
// vertical axis, its width for a horizontal one; 0 before any layout.
double axisLength(const QCPAxis *axis);

// A linear ticker that, when the axis spans a sliver of its values (Unix
// times, a large constant plus small changes), labels the ticks relative to
// a round common offset and shows that offset once, after the axis title.
// Its ticks are never closer than their labels need (tickLabelRoom), however
// short the axis: fewer ticks, never overprinted labels; a vertical axis
// keeps two labels where a finer step lets them fit.  On a horizontal axis
// a label that would reach past the plot's ends (into the vertical axis's
// labels, or past the right margin) is left blank, its tick still drawn.
// Told that the values are times, it ticks at round times instead, and
// shows the part its labels share where the offset would be
// (time_ticks.h).
class OffsetTicker : public QCPAxisTicker {
public:
    explicit OffsetTicker(QCPAxis *axis) : m_axis(axis) {}

    // The axis title without the offset.
    void setTitle(const QString &title);

    // Row numbers: over a range of two rows or more, of numbers under 1e8,
    // ticks at whole numbers only, labelled with every digit ("250000",
    // never an offset).  Off at first.
    void setWholeNumbers(bool on) { m_whole = on; }
    bool wholeNumbers() const { return m_whole; }

    // Times of `format` (a copy is kept): ticks at round times and labels
    // that read as times, wherever the range can be written as times
    // (makeTimeTicks), numbers elsewhere.  Numbers at first; a format of
    // TimeFormat::Numbers goes back to them.
    void setTimeFormat(const TimeFormat &format) { m_time = format; }
    const TimeFormat &timeFormat() const { return m_time; }
    // Whether the last ticks generated were times.
    bool timesShown() const { return m_timesNow; }

    // The offset of the last ticks generated (0 for none), and its text
    // ("+1.7027e9"; "" for none).
    double offset() const { return m_offset; }
    QString offsetText() const;
    // What the title shows after it: the offset's text, or what the last
    // time labels share ("2026-12-18 UTC").
    QString sharedText() const { return m_timesNow ? m_timeShared : offsetText(); }

    // The offset chosen for `range`: 0 unless its span is under a thousandth
    // of its values.  Else the roundest number (the fewest significant
    // digits) that leaves every label under a power of ten at least ten
    // times the span: one inside the range, where the labels then run from
    // a little below 0 up, or else one below it.  So a range from just under
    // 1.7e9 to 2000 above it reads "+1.7e9" with ticks 0 to 2000.
    // `exponent`, when not null, receives the power of ten the offset is a
    // multiple of.
    static double offsetFor(const QCPRange &range, int *exponent = nullptr);

    void generate(const QCPRange &range, const QLocale &locale, QChar formatChar, int precision,
                  QVector<double> &ticks, QVector<double> *subTicks,
                  QVector<QString> *tickLabels) override;

protected:
    QString getTickLabel(double tick, const QLocale &locale, QChar formatChar,
                         int precision) override;
    // The step QCustomPlot would take, widened to keep the labels apart on
    // the axis's length.
    double getTickStep(const QCPRange &range) override;

private:
    // The step the labels' room asks for, before whole numbers are.
    double spacedStep(const QCPRange &range);
    // Whether `range` is labelled as whole numbers.
    bool wholeRange(const QCPRange &range) const;
    void showTitle();
    // The ticks and labels of a time range, as generate gives them; false,
    // changing nothing, where the range cannot be written as times.
    bool generateTimes(const QCPRange &range, QVector<double> &ticks, QVector<double> *subTicks,
                       QVector<QString> *tickLabels);
    // Blanks the labels of `ticks` (true values) that would reach past the
    // plot's ends; horizontal axes only.
    void blankLabelsPastTheEnds(const QVector<double> &ticks, QVector<QString> *labels) const;
    QCPAxis *m_axis;
    QString m_title;
    double m_offset = 0;
    int m_exponent = 0; // the offset is a multiple of 10^m_exponent
    double m_room = 0;  // pixels between label centres, for getTickStep
    bool m_whole = false;
    bool m_wholeNow = false; // the last ticks were whole numbers
    TimeFormat m_time;
    bool m_timesNow = false; // the last ticks were times
    QString m_timeShared;    // and what their labels share
};

// A log ticker whose labels never overprint: on an axis too short for a
// label at every power it keeps every second, third, ... power, regularly.
class SpacedLogTicker : public QCPAxisTickerLog {
public:
    explicit SpacedLogTicker(const QCPAxis *axis) : m_axis(axis) {}

protected:
    QVector<double> createTickVector(double tickStep, const QCPRange &range) override;

private:
    const QCPAxis *m_axis;
};

#endif
