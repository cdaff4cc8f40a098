// time_text.h - times as the graph writes them: what the values on an axis
// of a plot are, the readout's date and time of one, and the pieces the
// labels of a time axis are made of.
//
// The calendar is the proleptic Gregorian one, days of 86400 seconds: a
// time "as written" and one in UTC take the same arithmetic, and neither
// ever meets the machine's own zone.
#ifndef COLVANTRIX_UIRUNTIME_QT_TIME_TEXT_H
#define COLVANTRIX_UIRUNTIME_QT_TIME_TEXT_H

#include <QString>

// What the true values on one axis of a plot are, and how finely the file
// wrote them.
struct TimeFormat {
    enum Values { Numbers = 0, DateTimes = 1, TimesOfDay = 2 };
    static constexpr int kDays = -2;    // digits: dates alone
    static constexpr int kMinutes = -1; // digits: to the minute
    Values values = Numbers;
    int digits = 0; // kDays, kMinutes, or 0 to 9 digits of a second
    bool utc = false;

    bool isTime() const { return values != Numbers; }
    // Whether an axis can show both as one: the same values, UTC or not
    // alike (how finely each was written does not matter to the ticks).
    bool sameKind(const TimeFormat &other) const
    {
        return values == other.values && (values == Numbers || utc == other.utc);
    }
};

// A time split into its day and its time within the day, rounded.
struct DayTime {
    qint64 day = 0;       // days from 1970-01-01 (from midnight's day for times of day)
    int second = 0;       // of that day, 0 to 86399
    qint64 fraction = 0;  // of that second, in units of 10^-digits
    int digits = 0;       // as TimeFormat::digits
};

// `seconds` (of `values`, a time) rounded to `digits` (-2 to 9) and split;
// false, leaving `out` as it was, when it is not finite or lies outside the
// days the graph writes: years 1 to 9999 for date-times, 100000 days
// either way for times of day.
bool splitTime(double seconds, TimeFormat::Values values, int digits, DayTime *out);

// The time of day of `t`: "10:00" to the minute, "10:00:30" to the second,
// "10:00:30.25" with t.digits digits of a second (t.digits above -2).
QString timeOfDayText(const DayTime &t);

// The date of `day` (days from 1970-01-01, within years 1 to 9999):
// "2026-12-18".  shortDateText leaves the year out ("Dec 18"), monthText
// writes the month ("Dec", or with the year "Dec 2026"), yearText the year.
QString dateText(qint64 day);
QString shortDateText(qint64 day);
QString monthText(int year, int month, bool withYear);
QString yearText(int year);

// How many days from the first a time of day lies: "+1d", "-1d", "0d".
QString dayCountText(qint64 day);

// `text` with " UTC" after it for a time in UTC ("UTC" alone for "").
QString withZone(const QString &text, bool utc);

// The true value `seconds` as the readout writes it, to format.digits:
// "2026-12-18 10:00:00.250", "2026-12-18", "10:00:00.5", "+1d 02:00", with
// " UTC" after it in UTC.  False, leaving `text` as it was, for numbers and
// for a value splitTime refuses.
bool timeValueText(double seconds, const TimeFormat &format, QString *text);

#endif
