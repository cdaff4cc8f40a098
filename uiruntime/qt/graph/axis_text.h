// axis_text.h - numbers as the graph writes them: tick labels that always
// differ from their neighbours and never overprint one another, and values
// with just the digits that tell one float from the next.
#ifndef COLVANTRIX_UIRUNTIME_QT_AXIS_TEXT_H
#define COLVANTRIX_UIRUNTIME_QT_AXIS_TEXT_H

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
// How far apart, in pixels along `axis` (not null), the centres of two of
// its tick labels must be at the least for the labels not to touch: a line
// of the label font and a pixel on a vertical axis; on a horizontal one,
// `widest` (the widest label's width) and a gap.
double tickLabelRoom(const QCPAxis *axis, double widest = 0);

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

    // The offset of the last ticks generated (0 for none), and its text
    // ("+1.7027e9"; "" for none).
    double offset() const { return m_offset; }
    QString offsetText() const;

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
