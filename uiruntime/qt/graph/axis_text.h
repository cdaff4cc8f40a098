// axis_text.h - numbers as the graph writes them: tick labels that always
// differ from their neighbours, and values with just the digits that tell
// one float from the next.
#ifndef COLVANTRIX_UIRUNTIME_QT_AXIS_TEXT_H
#define COLVANTRIX_UIRUNTIME_QT_AXIS_TEXT_H

#include <qcustomplot.h>

#include <QString>

// The shortest decimal text that reads back as exactly `value` ("0.1", not
// "0.100000001"); "nan", "inf" or "-inf" for those.
QString shortestFloatText(float value);

// The true value `offset` + `cell`, summed in double, as the readout shows
// it: shortestFloatText(cell) when `offset` is 0 (or the cell is not
// finite); otherwise fixed notation with as many decimals as the finer of
// the offset's shortest text and the cell's need, and never more digits
// than a double holds (1700000835.9 and 0.1f: "1700000836.0").  `offset`
// is finite.
QString trueValueText(double offset, float cell);

// A linear ticker that, when the axis spans a sliver of its values (Unix
// times, a large constant plus small changes), labels the ticks relative to
// a round common offset and shows that offset once, after the axis title.
class OffsetTicker : public QCPAxisTicker {
public:
    explicit OffsetTicker(QCPAxis *axis) : m_axis(axis) {}

    // The axis title without the offset.
    void setTitle(const QString &title);

    // The offset of the last ticks generated (0 for none), and its text
    // ("+1.7027e9"; "" for none).
    double offset() const { return m_offset; }
    QString offsetText() const;

    // The offset chosen for `range`: 0 unless its span is under a thousandth
    // of its values, else the range's lower end rounded down to a power of
    // ten at least ten times the span.
    static double offsetFor(const QCPRange &range, int *exponent = nullptr);

    void generate(const QCPRange &range, const QLocale &locale, QChar formatChar, int precision,
                  QVector<double> &ticks, QVector<double> *subTicks,
                  QVector<QString> *tickLabels) override;

private:
    void showTitle();
    QCPAxis *m_axis;
    QString m_title;
    double m_offset = 0;
    int m_exponent = 0; // the offset is a multiple of 10^m_exponent
};

#endif
