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

private:
    void showTitle();
    QCPAxis *m_axis;
    QString m_title;
    double m_offset = 0;
    int m_exponent = 0; // the offset is a multiple of 10^m_exponent
};

#endif
