// time_text.cpp - times as the graph writes them, on Qt's calendar in days
// counted from 1970-01-01, with no zone anywhere.
#include "time_text.h"

#include <QDate>

#include <cassert>
#include <cmath>

namespace {

const qint64 kDaySeconds = 86400;
// Times of day that many days either way are a log's, not a mistake's.
const qint64 kMostDaysOfDay = 100000;
// Past this no value can be rounded in whole seconds within a qint64, and
// it lies far outside years 1 to 9999 anyway.
const double kMostSeconds = 1e15;

const QDate &epoch()
{
    static const QDate day(1970, 1, 1);
    return day;
}

// The days the graph writes as dates: years 1 to 9999, which every label
// writes in four digits.
bool inCalendar(qint64 day)
{
    static const qint64 first = epoch().daysTo(QDate(1, 1, 1));
    static const qint64 last = epoch().daysTo(QDate(9999, 12, 31));
    return day >= first && day <= last;
}

QDate dateOf(qint64 day)
{
    assert(inCalendar(day));
    return epoch().addDays(day);
}

// English and fixed: the program's words are English, and a label must not
// change with the desktop's language.
const char *const kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

qint64 floorDiv(qint64 a, qint64 b)
{
    assert(b > 0);
    const qint64 q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

qint64 powerOfTen(int digits)
{
    assert(digits >= 0 && digits <= 9);
    qint64 p = 1;
    for (int i = 0; i < digits; i++)
        p *= 10;
    return p;
}

} // namespace

bool splitTime(double seconds, TimeFormat::Values values, int digits, DayTime *out)
{
    assert(out && values != TimeFormat::Numbers);
    assert(digits >= TimeFormat::kDays && digits <= 9);
    if (!std::isfinite(seconds) || std::abs(seconds) > kMostSeconds)
        return false;
    qint64 whole = 0, fraction = 0;
    if (digits == TimeFormat::kDays) {
        whole = std::llround(seconds / double(kDaySeconds)) * kDaySeconds;
    } else if (digits == TimeFormat::kMinutes) {
        whole = std::llround(seconds / 60) * 60;
    } else {
        // The part below the second is exact in double, whatever the value:
        // rounding it alone keeps every digit asked for.
        const double below = std::floor(seconds);
        const qint64 units = powerOfTen(digits);
        whole = qint64(below);
        fraction = std::llround((seconds - below) * double(units));
        if (fraction >= units) {
            whole++;
            fraction -= units;
        }
    }
    const qint64 day = floorDiv(whole, kDaySeconds);
    const bool written = values == TimeFormat::DateTimes ? inCalendar(day)
                                                         : std::abs(day) <= kMostDaysOfDay;
    if (!written)
        return false;
    out->day = day;
    out->second = int(whole - day * kDaySeconds);
    out->fraction = fraction;
    out->digits = digits;
    return true;
}

QString timeOfDayText(const DayTime &t)
{
    assert(t.digits > TimeFormat::kDays && t.second >= 0 && t.second < kDaySeconds);
    const int h = t.second / 3600, m = t.second / 60 % 60, s = t.second % 60;
    if (t.digits == TimeFormat::kMinutes)
        return QString::asprintf("%02d:%02d", h, m);
    if (t.digits == 0)
        return QString::asprintf("%02d:%02d:%02d", h, m, s);
    return QString::asprintf("%02d:%02d:%02d.%0*lld", h, m, s, t.digits, static_cast<long long>(t.fraction));
}

QString dateText(qint64 day)
{
    const QDate d = dateOf(day);
    return QString::asprintf("%04d-%02d-%02d", d.year(), d.month(), d.day());
}

QString shortDateText(qint64 day)
{
    const QDate d = dateOf(day);
    return QString::asprintf("%s %d", kMonths[d.month() - 1], d.day());
}

QString monthText(int year, int month, bool withYear)
{
    assert(month >= 1 && month <= 12);
    return withYear ? QString::asprintf("%s %04d", kMonths[month - 1], year)
                    : QString::fromLatin1(kMonths[month - 1]);
}

QString yearText(int year) { return QString::asprintf("%04d", year); }

QString dayCountText(qint64 day)
{
    if (day == 0)
        return QStringLiteral("0d");
    return QString::asprintf("%+lldd", static_cast<long long>(day));
}

QString withZone(const QString &text, bool utc)
{
    if (!utc)
        return text;
    return text.isEmpty() ? QStringLiteral("UTC") : text + QStringLiteral(" UTC");
}

bool timeValueText(double seconds, const TimeFormat &format, QString *text)
{
    assert(text);
    DayTime t;
    if (!format.isTime() || !splitTime(seconds, format.values, format.digits, &t))
        return false;
    const bool dates = format.values == TimeFormat::DateTimes;
    const QChar space(QLatin1Char(' '));
    QString out;
    if (format.digits == TimeFormat::kDays)
        out = dates ? dateText(t.day) : dayCountText(t.day);
    else if (dates)
        out = dateText(t.day) + space + timeOfDayText(t);
    else
        out = t.day == 0 ? timeOfDayText(t) : dayCountText(t.day) + space + timeOfDayText(t);
    *text = withZone(out, format.utc);
    return true;
}
