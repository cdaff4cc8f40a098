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

// What the labels of one step over one range look like: which part of a
// time each writes, and which part all of them share.
struct LabelPlan {
    bool dates;      // date-times, not times of day
    bool withinDays; // the step is below a day: the labels are times of day
    bool oneDay;     // every tick falls on one day
    bool oneYear;    // every tick falls in one year (date-times only)
    Spacing::Unit unit;
};

// The label of the tick at `t`.
QString labelOf(const DayTime &t, const LabelPlan &plan)
{
    const QString space = QStringLiteral(" ");
    if (plan.withinDays && plan.oneDay)
        return timeOfDayText(t);
    if (plan.withinDays && plan.dates) {
        // Where the date changes, midnight names the new one.
        const bool midnight = t.second == 0 && t.fraction == 0;
        return !midnight ? timeOfDayText(t) : plan.oneYear ? shortDateText(t.day) : dateText(t.day);
    }
    if (plan.withinDays)
        return t.day == 0 ? timeOfDayText(t) : dayCountText(t.day) + space + timeOfDayText(t);
    if (!plan.dates)
        return dayCountText(t.day);
    if (plan.unit == Spacing::Seconds)
        return plan.oneYear ? shortDateText(t.day) : dateText(t.day);
    const QDate d = epoch().addDays(t.day);
    return plan.unit == Spacing::Years ? yearText(d.year()) : monthText(d.year(), d.month(), !plan.oneYear);
}

// What every label of `plan` leaves out, `first` the first tick's time.
QString sharedOf(const DayTime &first, const LabelPlan &plan)
{
    if (plan.withinDays && plan.oneDay)
        return plan.dates ? dateText(first.day) : first.day != 0 ? dayCountText(first.day) : QString();
    if (plan.oneYear && plan.unit != Spacing::Years)
        return yearText(epoch().addDays(first.day).year());
    return QString();
}

// The labels of out->ticks, at `step`, and what they share.
void labelTicks(const Step &step, const TimeFormat &format, const QCPRange &range, TimeTicks *out)
{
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
    LabelPlan plan;
    plan.dates = format.values == TimeFormat::DateTimes;
    plan.withinDays = step.major.unit == Spacing::Seconds && step.major.seconds() < kDay;
    plan.oneDay = first.day == last.day;
    plan.oneYear = plan.dates && epoch().addDays(first.day).year() == epoch().addDays(last.day).year();
    plan.unit = step.major.unit;
    out->labels.clear();
    for (const DayTime &t : split)
        out->labels.append(labelOf(t, plan));
    out->shared = withZone(sharedOf(first, plan), format.utc);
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
// `finest`; -1 for none.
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

// The steps of one range tried on one axis.
struct StepTrial {
    const std::vector<Step> &steps;
    QCPRange range;
    TimeFormat format;
    const QCPAxis *axis;
    QFontMetricsF metrics;
    bool vertical;
    double perPixel; // seconds a pixel; 0 before the axis is laid out
    double line;     // the label font's height

    StepTrial(const std::vector<Step> &s, const QCPRange &r, const TimeFormat &f, const QCPAxis *a)
        : steps(s), range(r), format(f), axis(a), metrics(a->tickLabelFont()),
          vertical(a->orientation() == Qt::Vertical),
          perPixel(axisLength(a) > 0 ? r.size() / axisLength(a) : 0), line(metrics.height())
    {
    }

    // The ticks and labels of step `i` into `t`; false when it would make
    // too many.
    bool make(int i, TimeTicks *t) const
    {
        t->ticks.clear();
        if (!ticksOf(steps[size_t(i)].major, range.lower, range.upper, &t->ticks))
            return false;
        labelTicks(steps[size_t(i)], format, range, t);
        return true;
    }

    // make, when step `i`'s labels stand as far apart as tickLabelRoom
    // asks or, `tight`, just clear of each other: a line apart one above
    // the other, a quarter of a line between them side by side.  Too close
    // by its least span alone, it is not made at all.
    bool apart(int i, bool tight, TimeTicks *t) const
    {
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
    }

    // How many of the labels of `t` show: side by side, those that stay
    // within the plot's ends (OffsetTicker blanks the others).
    int shown(const TimeTicks &t) const
    {
        if (vertical)
            return int(t.ticks.size());
        int n = 0;
        for (int i = 0; i < t.ticks.size(); i++)
            n += labelWithinEnds(axis, t.ticks[i], metrics.horizontalAdvance(t.labels[i]));
        return n;
    }

    // From step `from` on, the first whose labels stand apart, or the
    // coarsest of all, into `t`; its index, or -1 when none can be made.
    int spaced(int from, TimeTicks *t) const
    {
        int i = from;
        bool fits = apart(i, false, t);
        while (!fits && i + 1 < int(steps.size()))
            fits = apart(++i, false, t);
        return fits || make(i, t) ? i : -1;
    }

    // Below step `from`, the coarsest whose labels keep just clear and of
    // which two show, into `t`; its index, or -1 when none does.
    int closer(int from, double finest, TimeTicks *t) const
    {
        for (int i = from - 1; i >= 0 && steps[size_t(i)].major.least() >= finest; i--) {
            if (!apart(i, true, t))
                return -1;
            if (shown(*t) >= 2)
                return i;
        }
        return -1;
    }
};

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
    const int nearest = nearestStep(steps, range.size() / std::max(1, tickCount), finest);
    if (nearest < 0)
        return false;
    const StepTrial trial(steps, range, format, axis);
    TimeTicks made;
    int chosen = trial.spaced(nearest, &made);
    if (chosen < 0)
        return false;
    // A short axis: rather than one label alone, a finer step that keeps
    // two just clear of each other.
    TimeTicks finer;
    if (trial.perPixel > 0 && trial.shown(made) < 2) {
        const int i = trial.closer(chosen, finest, &finer);
        if (i >= 0) {
            made = finer;
            chosen = i;
        }
    }
    made.subTicks = subTicksOf(steps[size_t(chosen)], made.ticks, range.lower, range.upper);
    *out = made;
    return true;
}
