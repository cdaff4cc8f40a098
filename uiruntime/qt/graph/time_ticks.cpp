// time_ticks.cpp - round times for the ticks of a time axis, and their
// labels: the steps, the ticks of one, the labels and what they share, and
// the choice of the step for the axis's range and length.
#include "time_ticks.h"

#include "axis_text.h"

#include <QDate>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <vector>

namespace {

const double kDay = 86400;
// A step finer than this part of the values cannot be told apart in
// double any more: its ticks would be rounded onto each other.
const double kFinestPart = 1e-14;
// No step is ever asked for more ticks than these (sub ticks included).
const double kMostTicks = 10000;

// How ticks are spaced: by a number of seconds (exact fractions of them
// below one) from an origin, or by whole months or years of the calendar,
// on the 1st of months, on Jan 1.
struct Spacing {
    enum Unit { None, Seconds, Months, Years };
    Unit unit = None;
    // Seconds: the step is numerator / denominator seconds (a decimal
    // fraction below one second, written so that ticks are exact decimals),
    // counted from `origin`.  Months, Years: `numerator` of them.
    double numerator = 0;
    double denominator = 1;
    double origin = 0;

    double seconds() const { return numerator / denominator; }
    // The shortest span of one step, in seconds.
    double least() const
    {
        static const double leastMonths[] = {0, 28, 59, 89, 120, 150, 181};
        if (unit == Months) {
            assert(numerator >= 1 && numerator <= 6);
            return leastMonths[int(numerator)] * kDay;
        }
        return unit == Years ? numerator * 365 * kDay : seconds();
    }
    // About how long one step is, in seconds.
    double nominal() const
    {
        if (unit == Months)
            return numerator * 30.44 * kDay;
        return unit == Years ? numerator * 365.25 * kDay : seconds();
    }
};

// A step for the ticks, the finer one of the sub ticks between them, and
// how its labels are written.
struct Step {
    Spacing major, minor;
    int digits; // of the labels' times: TimeFormat::kDays for dates
};

Spacing seconds(double numerator, double denominator = 1, double origin = 0)
{
    return Spacing{Spacing::Seconds, numerator, denominator, origin};
}

Spacing calendar(Spacing::Unit unit, int count) { return Spacing{unit, double(count), 1, 0}; }

// Steps of whole seconds up to half a day, each with its sub step, in
// seconds.
const double kSecondSteps[][2] = {
    {1, 0.2},       {2, 0.5},       {5, 1},         {10, 2},        {15, 5},      {30, 10},
    {60, 10},       {120, 30},      {300, 60},      {600, 120},     {900, 300},   {1800, 600},
    {3600, 900},    {7200, 1800},   {10800, 3600},  {21600, 3600},  {43200, 10800}};

// Fractions of a second, 1, 2 and 5 times a power of ten, from a
// nanosecond up, then the steps of whole seconds.
void addSecondSteps(std::vector<Step> *steps)
{
    for (int decimals = 9; decimals >= 1; decimals--) {
        const double unit = std::pow(10.0, decimals);
        steps->push_back({seconds(1, unit), seconds(2, unit * 10), decimals});
        steps->push_back({seconds(2, unit), seconds(5, unit * 10), decimals});
        steps->push_back({seconds(5, unit), seconds(1, unit), decimals});
    }
    for (const auto &s : kSecondSteps) {
        // Sub ticks of a fifth of a second are exact in tenths.
        const Spacing minor = s[1] < 1 ? seconds(s[1] * 10, 10) : seconds(s[1]);
        const int digits = std::fmod(s[0], 60) == 0 ? TimeFormat::kMinutes : 0;
        steps->push_back({seconds(s[0]), minor, digits});
    }
}

// Date-times: days and weeks (from a Monday), months, years.
std::vector<Step> dateTimeSteps()
{
    std::vector<Step> steps;
    addSecondSteps(&steps);
    const double monday = 4 * kDay; // 1970-01-05
    const int days = TimeFormat::kDays;
    steps.push_back({seconds(kDay), seconds(kDay / 4), days});
    steps.push_back({seconds(2 * kDay), seconds(kDay / 2), days});
    steps.push_back({seconds(7 * kDay, 1, monday), seconds(kDay), days});
    steps.push_back({seconds(14 * kDay, 1, monday), seconds(7 * kDay, 1, monday), days});
    steps.push_back({calendar(Spacing::Months, 1), Spacing(), days});
    for (int n : {2, 3, 6})
        steps.push_back({calendar(Spacing::Months, n), calendar(Spacing::Months, 1), days});
    steps.push_back({calendar(Spacing::Years, 1), calendar(Spacing::Months, 3), days});
    for (int power = 1; power <= 1000; power *= 10) {
        steps.push_back({calendar(Spacing::Years, 2 * power), calendar(Spacing::Years, power), days});
        steps.push_back({calendar(Spacing::Years, 5 * power), calendar(Spacing::Years, power), days});
        if (power < 1000)
            steps.push_back(
                {calendar(Spacing::Years, 10 * power), calendar(Spacing::Years, 2 * power), days});
    }
    return steps;
}

// Times of day: past half a day, whole days counted as round numbers.
std::vector<Step> timeOfDaySteps()
{
    std::vector<Step> steps;
    addSecondSteps(&steps);
    const int days = TimeFormat::kDays;
    steps.push_back({seconds(kDay), seconds(kDay / 4), days});
    steps.push_back({seconds(2 * kDay), seconds(kDay / 2), days});
    steps.push_back({seconds(5 * kDay), seconds(kDay), days});
    for (double power = 10; power <= 100000; power *= 10) {
        steps.push_back({seconds(power * kDay), seconds(power / 5 * kDay), days});
        steps.push_back({seconds(2 * power * kDay), seconds(power / 2 * kDay), days});
        steps.push_back({seconds(5 * power * kDay), seconds(power * kDay), days});
    }
    return steps;
}

const std::vector<Step> &stepsFor(TimeFormat::Values values)
{
    assert(values != TimeFormat::Numbers);
    static const std::vector<Step> dates = dateTimeSteps();
    static const std::vector<Step> times = timeOfDaySteps();
    return values == TimeFormat::DateTimes ? dates : times;
}

const QDate &epoch()
{
    static const QDate day(1970, 1, 1);
    return day;
}

double secondsOf(const QDate &date) { return double(epoch().daysTo(date)) * kDay; }

// The ticks of `s` inside [lo, hi], appended to `out`; false when there
// would be more than kMostTicks.
bool ticksOf(const Spacing &s, double lo, double hi, QVector<double> *out)
{
    assert(s.unit != Spacing::None && lo <= hi);
    if ((hi - lo) / s.least() > kMostTicks)
        return false;
    if (s.unit == Spacing::Seconds) {
        const double step = s.seconds();
        const double first = std::ceil((lo - s.origin) / step), last = std::floor((hi - s.origin) / step);
        for (double k = first; k <= last; k++) {
            // k times the numerator is a whole number, exact in double for
            // every tick a value can have: one division rounds it once.
            const double t = s.origin + k * s.numerator / s.denominator;
            if (t >= lo && t <= hi)
                out->append(t);
        }
        return true;
    }
    const QDate from = epoch().addDays(qint64(std::floor(lo / kDay)));
    const int n = int(s.numerator);
    QDate d;
    if (s.unit == Spacing::Months) {
        d = QDate(from.year(), from.month() - (from.month() - 1) % n, 1);
    } else {
        // Year 0 is no year of the calendar: a step from it starts at the
        // next multiple.
        const int year = from.year() / n * n;
        d = QDate(year < 1 ? n : year, 1, 1);
    }
    for (; d.isValid() && d.year() <= 9999; d = s.unit == Spacing::Months ? d.addMonths(n) : d.addYears(n)) {
        const double t = secondsOf(d);
        if (t > hi)
            break;
        if (t >= lo)
            out->append(t);
    }
    return true;
}

// The sub ticks of `step` inside [lo, hi] that are not ticks.
QVector<double> subTicksOf(const Step &step, const QVector<double> &ticks, double lo, double hi)
{
    QVector<double> all, out;
    if (step.minor.unit == Spacing::None || !ticksOf(step.minor, lo, hi, &all))
        return out;
    const double near = step.minor.least() * 1e-6;
    int t = 0;
    for (double s : qAsConst(all)) {
        while (t < ticks.size() && ticks[t] < s - near)
            t++;
        if (t < ticks.size() && std::abs(ticks[t] - s) <= near)
            continue;
        out.append(s);
    }
    return out;
}

// The labels of `ticks`, at `step`, and what they share.
void labelTicks(const Step &step, const TimeFormat &format, const QCPRange &range, TimeTicks *out)
{
    const bool dates = format.values == TimeFormat::DateTimes;
    const bool withinDays = step.major.unit == Spacing::Seconds && step.major.seconds() < kDay;
    std::vector<DayTime> split(size_t(out->ticks.size()));
    for (int i = 0; i < out->ticks.size(); i++) {
        const bool ok = splitTime(out->ticks[i], format.values, step.digits, &split[size_t(i)]);
        assert(ok);
        (void)ok;
    }
    // The first and last day the labels speak of: of the ticks, or without
    // any, of the range's ends.
    DayTime first, last;
    if (!split.empty()) {
        first = split.front();
        last = split.back();
    } else {
        splitTime(range.lower, format.values, TimeFormat::kMinutes, &first);
        splitTime(range.upper, format.values, TimeFormat::kMinutes, &last);
    }
    const bool oneDay = first.day == last.day;
    const int firstYear = dates ? epoch().addDays(first.day).year() : 0;
    const bool oneYear = dates && firstYear == epoch().addDays(last.day).year();
    const QString space = QStringLiteral(" ");
    QString shared;
    out->labels.clear();
    for (const DayTime &t : split) {
        QString label;
        if (withinDays && oneDay) {
            label = timeOfDayText(t);
        } else if (withinDays && dates) {
            // Where the date changes, midnight names the new one.
            const bool midnight = t.second == 0 && t.fraction == 0;
            label = !midnight ? timeOfDayText(t) : oneYear ? shortDateText(t.day) : dateText(t.day);
        } else if (withinDays) {
            label = t.day == 0 ? timeOfDayText(t) : dayCountText(t.day) + space + timeOfDayText(t);
        } else if (!dates) {
            label = dayCountText(t.day);
        } else if (step.major.unit == Spacing::Seconds) {
            label = oneYear ? shortDateText(t.day) : dateText(t.day);
        } else {
            const QDate d = epoch().addDays(t.day);
            label = step.major.unit == Spacing::Years ? yearText(d.year())
                                                       : monthText(d.year(), d.month(), !oneYear);
        }
        out->labels.append(label);
    }
    if (withinDays && oneDay)
        shared = dates ? dateText(first.day) : first.day != 0 ? dayCountText(first.day) : QString();
    else if (oneYear && step.major.unit != Spacing::Years)
        shared = yearText(firstYear);
    out->shared = withZone(shared, format.utc);
}

// The least distance between two neighbouring ticks, in seconds; infinite
// for fewer than two.
double leastGap(const QVector<double> &ticks)
{
    double gap = std::numeric_limits<double>::infinity();
    for (int i = 1; i < ticks.size(); i++)
        gap = std::min(gap, ticks[i] - ticks[i - 1]);
    return gap;
}

double widestLabel(const QVector<QString> &labels, const QFontMetricsF &metrics)
{
    double widest = 0;
    for (const QString &label : labels)
        widest = std::max(widest, metrics.horizontalAdvance(label));
    return widest;
}

// Whether the range can be written as times at all, with a day to spare
// either side: every tick inside it then has its date, however rounded.
bool writable(const QCPRange &range, const TimeFormat &format)
{
    DayTime t;
    return range.upper > range.lower && splitTime(range.lower - kDay, format.values, 0, &t) &&
           splitTime(range.upper + kDay, format.values, 0, &t);
}

// The index in `steps` of the step nearest `exact` seconds, no finer than
// `finest`.
int nearestStep(const std::vector<Step> &steps, double exact, double finest)
{
    int best = -1;
    double bestDistance = 0;
    for (int i = 0; i < int(steps.size()); i++) {
        if (steps[size_t(i)].major.least() < finest)
            continue;
        const double distance = std::abs(std::log(steps[size_t(i)].major.nominal() / exact));
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

bool makeTimeTicks(const QCPRange &range, const TimeFormat &format, const QCPAxis *axis,
                   int tickCount, TimeTicks *out)
{
    assert(axis && out && format.isTime());
    if (!writable(range, format))
        return false;
    const std::vector<Step> &steps = stepsFor(format.values);
    const double magnitude = std::max(std::abs(range.lower), std::abs(range.upper));
    const double finest = std::max(1e-9, magnitude * kFinestPart);
    int chosen = nearestStep(steps, range.size() / std::max(1, tickCount), finest);
    if (chosen < 0)
        return false;
    const QFontMetricsF metrics(axis->tickLabelFont());
    const bool vertical = axis->orientation() == Qt::Vertical;
    const double length = axisLength(axis);
    const double perPixel = length > 0 ? range.size() / length : 0;
    const double line = metrics.height();
    TimeTicks made;
    // Ticks and labels of step `i`; false when it would make too many.
    const auto make = [&](int i, TimeTicks *t) {
        t->ticks.clear();
        if (!ticksOf(steps[size_t(i)].major, range.lower, range.upper, &t->ticks))
            return false;
        labelTicks(steps[size_t(i)], format, range, t);
        return true;
    };
    // Whether step `i`'s labels stand as far apart as tickLabelRoom asks,
    // or, `tight`, just clear of each other: a line apart one above the
    // other, a quarter of a line between them side by side.  Too close by its
    // least span alone, it is not made at all.
    const auto apart = [&](int i, bool tight, TimeTicks *t) {
        const double room = vertical ? (tight ? tickLabelRoom(axis) : kPreferredLines * line) : line;
        if (perPixel > 0 && steps[size_t(i)].major.least() / perPixel < room)
            return false;
        if (!make(i, t))
            return false;
        if (perPixel <= 0)
            return true;
        const double widest = widestLabel(t->labels, metrics);
        const double need = vertical ? room : tight ? widest + line / 4 : tickLabelRoom(axis, widest);
        return leastGap(t->ticks) / perPixel >= need;
    };
    // How many of the labels of `t` show: side by side, those that stay
    // within the plot's ends (OffsetTicker blanks the others).
    const auto shown = [&](const TimeTicks &t) {
        if (vertical)
            return int(t.ticks.size());
        int n = 0;
        for (int i = 0; i < t.ticks.size(); i++)
            n += labelWithinEnds(axis, t.ticks[i], metrics.horizontalAdvance(t.labels[i]));
        return n;
    };
    bool fits = apart(chosen, false, &made);
    while (!fits && chosen + 1 < int(steps.size()))
        fits = apart(++chosen, false, &made);
    // The coarsest step of all, whether or not its labels fit.
    if (!fits && !make(chosen, &made))
        return false;
    // A short axis: rather than one label alone, a finer step that keeps
    // two just clear of each other.
    if (perPixel > 0 && shown(made) < 2) {
        TimeTicks closer;
        for (int i = chosen - 1; i >= 0 && steps[size_t(i)].major.least() >= finest; i--) {
            if (!apart(i, true, &closer))
                break;
            if (shown(closer) >= 2) {
                made = closer;
                chosen = i;
                break;
            }
        }
    }
    made.subTicks = subTicksOf(steps[size_t(chosen)], made.ticks, range.lower, range.upper);
    *out = made;
    return true;
}
