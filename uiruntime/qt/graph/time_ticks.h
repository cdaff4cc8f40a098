// time_ticks.h - the ticks of a time axis: at round times (fractions of a
// second, seconds, minutes, hours, days, weeks, months or years), as far
// apart as their labels need on the axis, labelled as times of day or
// dates, with the part every label shares taken out for the title.
#ifndef COLVANTRIX_UIRUNTIME_QT_TIME_TICKS_H
#define COLVANTRIX_UIRUNTIME_QT_TIME_TICKS_H

#include "time_text.h"

#include <qcustomplot.h>

#include <QString>
#include <QVector>

struct TimeTicks {
    QVector<double> ticks;    // true values in seconds, rising, inside the range
    QVector<double> subTicks; // between them, at a finer round step
    QVector<QString> labels;  // one a tick
    // What every label leaves out, for the title to write once ("" for
    // nothing): the date under ticks within one day, the year under ticks
    // within one year, "+1d" under times of the day after, and "UTC".
    QString shared;
};

// Ticks for `range` (true values, seconds) of `format` (a time) on `axis`
// (not null), into `out`.  The step is the round one nearest a
// `tickCount`-th of the range that keeps the labels as far apart as
// tickLabelRoom asks (a line and a half on a vertical axis, which takes
// down to a line to keep two labels); on an axis not laid out yet, the one
// nearest a `tickCount`-th.  Ticks within a day read "10:00", "10:00:30" or
// "10:00:00.25" as the step needs; where dates change, the tick at midnight
// reads its date ("Dec 19").  Ticks a day or more apart read "Dec 18"
// (the year shared) or "2026-12-18"; months "Dec" or "Dec 2026"; years
// "2026".  Times of day outside the first day read "+1d 02:00".
// False, with `out` left as it was, where the range cannot be written as
// times (empty, not finite, dates outside years 1 to 9999, times of day
// beyond 100000 days), for the caller to show numbers instead.
bool makeTimeTicks(const QCPRange &range, const TimeFormat &format, const QCPAxis *axis,
                   int tickCount, TimeTicks *out);

#endif
