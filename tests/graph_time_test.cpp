// Times on the graph's axes and in its readout, offscreen: ticks at round
// times labelled as times of day or dates, what they share by the title,
// against x and stacked, numbers wherever an axis's curves are not all
// times of one kind, the readout's dates and times, and a picture's words.
#include "axis_text.h"
#include "fast_plot.h"
#include "registry.h"
#include "time_text.h"
#include "uirgraph.h"
#include "uiruntime.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <deque>

namespace {

// Control id that init() gives the graph and that the calls on it pass along with the panel.
const int kGraph = 1;

// Seconds from 1970 of an ISO date and time read in UTC.
double at(const char *iso)
{
    // The Z makes Qt read the text as UTC, so the time zone of the machine cannot shift the
    // expected values. Milliseconds survive the division because it is done in double. Text that
    // does not parse gives NaN rather than a plausible time.
    const QDateTime t = QDateTime::fromString(QString::fromLatin1(iso) + QLatin1Char('Z'), Qt::ISODateWithMs);
    return t.isValid() ? double(t.toMSecsSinceEpoch()) / 1000 : std::nan("");
}

const int kNumbers = UIR_VALUES_NUMBERS, kDates = UIR_VALUES_DATE_TIMES, kTimes = UIR_VALUES_TIMES_OF_DAY;

// The labels an axis shows, blank ones (past the plot's ends) left out.
QStringList shownLabels(const QCPAxis *axis)
{
    QStringList shown;
    for (const QString &label : axis->tickVectorLabels())
        if (!label.isEmpty())
            shown << label;
    return shown;
}

// Null when the axis has a ticker of another class; timesOn() reads that as showing no times.
QSharedPointer<OffsetTicker> tickerOf(const QCPAxis *axis) { return axis->ticker().dynamicCast<OffsetTicker>(); }

bool timesOn(const QCPAxis *axis)
{
    const auto t = tickerOf(axis);
    return t && t->timesShown();
}

} // namespace

// Each test plots a few points, says with SetPlotTimeAxis which axis of a plot holds times,
// replots, and then reads the axes or the readout. The replot has to come before the reading,
// since ticks, labels and the text by the title are worked out there. QtTest calls init() and
// cleanup() around each data row, so every row starts with a new graph.
class GraphTimeTest : public QObject {
    Q_OBJECT

private:
    // No panel until init() has made one.
    int panel = -1;
    // Belongs to the panel, so it is valid only from init() to the DiscardPanel in cleanup().
    UirGraph *g = nullptr;
    // The graph reads plotted floats where they lie: kept until the panel
    // goes.
    std::deque<std::vector<float>> cells; // growing leaves each where it is

    // A plot of `n` points against x, x and y counting up from 0 in steps
    // of `xStep` and `yStep` over the offsets given; its handle.
    int plot(double xOffset, double xStep, double yOffset = 0, double yStep = 1, int n = 3)
    {
        // xs is still used after the second emplace_back. Adding at the end of a deque leaves
        // references to its elements valid; in a vector, growth could leave xs dangling.
        cells.emplace_back();
        std::vector<float> &xs = cells.back();
        cells.emplace_back();
        std::vector<float> &ys = cells.back();
        // The cells hold only the small steps and the offset goes to the graph separately as a
        // double. Near 1.8e9, a date in 2026, neighbouring floats are 128 seconds apart, so whole
        // times stored as floats would lose the steps.
        for (int i = 0; i < n; i++) {
            xs.push_back(float(i * xStep));
            ys.push_back(float(i * yStep));
        }
        // The graph gets pointers into cells, not into anything local to this method.
        const int h = PlotXY(panel, kGraph, xs.data(), ys.data(), n, UIR_TYPE_FLOAT, UIR_TYPE_FLOAT, 1, 12, 0, 1,
                             0xFF0000);
        if (h > 0)
            SetPlotOffsets(panel, kGraph, h, xOffset, yOffset);
        // A result of 0 or less is handed back as it came, without offsets set for it.
        return h;
    }

private slots:
    void initTestCase() { QCOMPARE(InitUIRuntimeForPictures(), 1); }

    void init()
    {
        // A new graph for each row keeps hidden curves, a log scale or a changed size from
        // reaching the next one. The two titles set below are what the tests expect before any
        // shared text.
        panel = NewPictureGraph(kGraph, 800, 500);
        QVERIFY(panel >= 0);
        g = qobject_cast<UirGraph *>(uir::panel(panel)->controls.value(kGraph));
        QVERIFY(g);
        QCOMPARE(SetGraphAxisLabel(panel, kGraph, UIR_AXIS_X, "Time"), 0);
        QCOMPARE(SetGraphAxisLabel(panel, kGraph, UIR_AXIS_Y, "Value"), 0);
    }
    void cleanup()
    {
        // The panel goes first: the graph reads the floats in place, so clearing the cells before
        // it would leave it with dangling pointers.
        QCOMPARE(DiscardPanel(panel), 0);
        cells.clear();
    }

    // ---- Ticks -------------------------------------------------------------

    void ticksAreRoundTimes_data()
    {
        // labels lists all the non-blank labels in order, and shared is the part they have in
        // common, which is shown once by the title. The ranges mostly start and end a little off a
        // round time, so the first tick shows that ticks follow the clock and not the start of the
        // range.
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<bool>("utc");
        QTest::addColumn<bool>("onY");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("shared");
        // Half-second steps need one decimal, and whole seconds keep it as well, so the labels are
        // all of one form. The first tick is 0.2 s after the start of the range.
        QTest::newRow("2 s, halves of a second")
            << kDates << at("2026-12-18T09:59:59.8") << at("2026-12-18T10:00:02.2") << false << false
            << QStringList{"10:00:00.0", "10:00:00.5", "10:00:01.0", "10:00:01.5", "10:00:02.0"} << "2026-12-18";
        // Steps of 0.01 s take two decimals. The range starts at 10:00:00.995, so the first tick
        // lies 5 ms in.
        QTest::newRow("50 ms, hundredths")
            << kDates << at("2026-12-18T10:00:00.995") << at("2026-12-18T10:00:01.045") << false << false
            << QStringList{"10:00:01.00", "10:00:01.01", "10:00:01.02", "10:00:01.03", "10:00:01.04"}
            << "2026-12-18";
        QTest::newRow("10 min") << kDates << at("2026-12-18T09:59:00") << at("2026-12-18T10:11:00") << false
                                << false << QStringList{"10:00", "10:02", "10:04", "10:06", "10:08", "10:10"}
                                << "2026-12-18";
        QTest::newRow("6 h") << kDates << at("2026-12-18T05:50:00") << at("2026-12-18T12:10:00") << false << false
                             << QStringList{"06:00", "07:00", "08:00", "09:00", "10:00", "11:00", "12:00"}
                             << "2026-12-18";
        QTest::newRow("6 h on y") << kDates << at("2026-12-18T05:50:00") << at("2026-12-18T12:10:00") << false
                                  << true
                                  << QStringList{"06:00", "07:00", "08:00", "09:00", "10:00", "11:00", "12:00"}
                                  << "2026-12-18";
        // Steps are 12 hours. A label at midnight gives the day in place of 00:00, and with
        // several days on the axis only the year is left to share.
        QTest::newRow("3 days: midnight names the day")
            << kDates << at("2026-12-17T20:00:00") << at("2026-12-21T04:00:00") << false << false
            << QStringList{"Dec 18", "12:00", "Dec 19", "12:00", "Dec 20", "12:00", "Dec 21"} << "2026";
        // Steps are 14 days, held to Mondays and not to the first of a month. October 12 falls
        // before the range and December 21 after it, which leaves four ticks.
        QTest::newRow("2 months: every other Monday")
            << kDates << at("2026-10-20T00:00:00") << at("2026-12-18T00:00:00") << false << false
            << QStringList{"Oct 26", "Nov 9", "Nov 23", "Dec 7"} << "2026";
        // Every other month counted from January; January 1 itself lies before the range, so March
        // comes first.
        QTest::newRow("a year's months") << kDates << at("2026-01-20T00:00:00") << at("2026-12-10T00:00:00")
                                         << false << false << QStringList{"Mar", "May", "Jul", "Sep", "Nov"}
                                         << "2026";
        // With two years on the axis there is no year to share, so each label carries its own and
        // the title gets nothing added.
        QTest::newRow("months across a new year: quarters")
            << kDates << at("2026-06-10T00:00:00") << at("2027-06-20T00:00:00") << false << false
            << QStringList{"Jul 2026", "Oct 2026", "Jan 2027", "Apr 2027"} << "";
        // Two-day steps run on through the turn of the month: December 31 is followed by January
        // 2. As the year changes, the labels are whole dates.
        QTest::newRow("days across a new year")
            << kDates << at("2026-12-25T12:00:00") << at("2027-01-08T12:00:00") << false << false
            << QStringList{"2026-12-27", "2026-12-29", "2026-12-31", "2027-01-02", "2027-01-04", "2027-01-06",
                           "2027-01-08"}
            << "";
        QTest::newRow("5 years") << kDates << at("2021-11-01T00:00:00") << at("2026-02-01T00:00:00") << false
                                 << false << QStringList{"2022", "2023", "2024", "2025", "2026"} << "";
        // Ticks are 100 years apart, and years below 1000 are padded to four digits.
        QTest::newRow("centuries from year 1") << kDates << at("0001-06-01T00:00:00") << at("0450-01-01T00:00:00")
                                               << false << false << QStringList{"0100", "0200", "0300", "0400"}
                                               << "";
        // Times of day are seconds from midnight and may pass 24 hours: 26 h reads +1d 02:00. This
        // range touches two days, so the day mark stands in the labels.
        QTest::newRow("times of day across midnight")
            << kTimes << 21.8 * 3600 << 26.2 * 3600 << false << false
            << QStringList{"22:00", "23:00", "+1d 00:00", "+1d 01:00", "+1d 02:00"} << "";
        // From 24.9 h to 26.1 h lies wholly in the next day, so +1d is shared and moves to the
        // title; 25 h is then just 01:00.
        QTest::newRow("times of day, the day after")
            << kTimes << 24.9 * 3600 << 26.1 * 3600 << false << false
            << QStringList{"01:00", "01:15", "01:30", "01:45", "02:00"} << "+1d";
        // Below 0 the count goes back into the day before: -3 h is 21:00, and -1d is shared.
        QTest::newRow("times of day, the day before")
            << kTimes << -3.2 * 3600 << -0.9 * 3600 << false << false
            << QStringList{"21:00", "21:30", "22:00", "22:30", "23:00"} << "-1d";
        // UTC goes into the shared text behind the date, not into each label. Where no date is
        // shared, as in the next row, it stands alone.
        QTest::newRow("UTC") << kDates << at("2026-12-18T09:59:00") << at("2026-12-18T10:11:00") << true << false
                             << QStringList{"10:00", "10:02", "10:04", "10:06", "10:08", "10:10"}
                             << "2026-12-18 UTC";
        QTest::newRow("UTC over years") << kDates << at("2021-11-01T00:00:00") << at("2026-02-01T00:00:00") << true
                                        << false << QStringList{"2022", "2023", "2024", "2025", "2026"} << "UTC";
    }
    void ticksAreRoundTimes()
    {
        QFETCH(int, kind);
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(bool, utc);
        QFETCH(bool, onY);
        QFETCH(QStringList, labels);
        QFETCH(QString, shared);
        // Three points, at the start, middle and end, with the same values on x and y. Only the
        // axis named by onY is then marked as times, so the other one shows that the mark stays
        // with its axis.
        const int h = plot(from, (to - from) / 2, from, (to - from) / 2);
        QCOMPARE(SetPlotTimeAxis(panel, kGraph, h, onY ? UIR_AXIS_Y : UIR_AXIS_X, kind, 3, utc), 0);
        QCPAxis *axis = onY ? g->yAxis : g->xAxis;
        // The range is set by hand because the expected labels depend on its exact ends.
        axis->setRange(from, to);
        g->replot();
        QCOMPARE(shownLabels(axis).join(" | "), labels.join(" | "));
        QVERIFY(timesOn(axis));
        QCOMPARE(tickerOf(axis)->sharedText(), shared);
        const QString title = onY ? "Value" : "Time";
        // Three spaces part the title from the shared text; without shared text the title stands
        // unchanged.
        QCOMPARE(axis->label(), shared.isEmpty() ? title : title + "   " + shared);
        // The other axis is numbers still.
        QVERIFY(!timesOn(onY ? g->xAxis : g->yAxis));
    }

    // Beyond the years a label writes, or a day of a time of day no log
    // reaches, an axis shows numbers, and their offset.
    void timesOutsideTheCalendarShowNumbers_data()
    {
        // The offset is written short, as 3e11 becomes +3e11, and takes the place by the title
        // that a shared date would have.
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<QString>("offset");
        QTest::newRow("after year 9999") << kDates << 3e11 << 3e11 + 100 << "+3e11";
        QTest::newRow("before year 1") << kDates << -7e10 << -7e10 + 100 << "-7e10";
        QTest::newRow("times of day 3 million years on") << kTimes << 1e14 << 1e14 + 1e6 << "+1e14";
    }
    void timesOutsideTheCalendarShowNumbers()
    {
        QFETCH(int, kind);
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(QString, offset);
        const int h = plot(from, (to - from) / 2);
        // The kind is accepted with 0 even for these values. That the axis shows numbers is seen
        // only after the replot.
        QCOMPARE(SetPlotTimeAxis(panel, kGraph, h, UIR_AXIS_X, kind, 0, 0), 0);
        g->xAxis->setRange(from, to);
        g->replot();
        QVERIFY(!timesOn(g->xAxis));
        QCOMPARE(tickerOf(g->xAxis)->sharedText(), offset);
        QVERIFY(shownLabels(g->xAxis).size() >= 2);
    }

    // However short or long the axis, ticks stay at round times and their
    // labels never touch.
    void labelsKeepApartAtEveryLength_data()
    {
        QTest::addColumn<double>("span"); // seconds, from 2026-12-18 10:00
        QTest::addColumn<bool>("onY");
        // Seven spans on two axes make 14 rows. They reach from 3 ms to five years, so steps from
        // fractions of a second up to years come into play.
        for (double span : {0.003, 2.0, 600.0, 6 * 3600.0, 3 * 86400.0, 60 * 86400.0, 5 * 365 * 86400.0})
            for (bool onY : {false, true})
                QTest::addRow("%g s on %s", span, onY ? "y" : "x") << span << onY;
    }
    void labelsKeepApartAtEveryLength()
    {
        QFETCH(double, span);
        QFETCH(bool, onY);
        const double from = at("2026-12-18T10:00:00");
        // Both axes hold the same times, so one plot serves whichever axis is tested.
        const int h = plot(from, span / 2, from, span / 2);
        QCOMPARE(SetPlotTimeAxis(panel, kGraph, h, onY ? UIR_AXIS_Y : UIR_AXIS_X, kDates, 3, 0), 0);
        QCPAxis *axis = onY ? g->yAxis : g->xAxis;
        // One graph is made shorter step by step, so ticks kept from a longer axis would show as
        // labels too close together.
        for (int length : {1600, 800, 400, 250, 160}) {
            // A hidden graph hears of its new size only when told.
            const QSize before = g->size();
            g->resize(onY ? 800 : length, onY ? length : 500);
            // sendEvent delivers at once, so the new size is in place before the range is set and
            // the graph replotted.
            QResizeEvent resized(g->size(), before);
            QCoreApplication::sendEvent(g, &resized);
            axis->setRange(from, from + span);
            g->replot();
            QVERIFY(timesOn(axis));
            // Margins and labels take some of the widget's side, so the axis has to be shorter
            // than it. After the step from 1600 to 800, a layout still at the old size would fail
            // here.
            QVERIFY2(axisLength(axis) < length, qPrintable(QString::number(axisLength(axis))));
            const QVector<double> ticks = axis->tickVector();
            const QVector<QString> texts = axis->tickVectorLabels();
            const QFontMetricsF metrics(axis->tickLabelFont());
            for (int i = 1; i < ticks.size(); i++) {
                const double apart = std::abs(axis->coordToPixel(ticks[i]) - axis->coordToPixel(ticks[i - 1]));
                // Labels on x are centred on their ticks, so neighbours touch when the ticks are
                // half the two widths apart: labels 40 and 60 pixels wide need 50. On y they stand
                // one above the other and need a line's height.
                const double need = onY ? metrics.height()
                                        : (metrics.horizontalAdvance(texts[i]) + metrics.horizontalAdvance(texts[i - 1])) / 2;
                QVERIFY2(apart >= need, qPrintable(QString("%1 and %2 at %3 px").arg(texts[i - 1], texts[i]).arg(length)));
                // Two neighbours reading the same would mean the labels are too coarse for the
                // step. Blank ones, past the ends, may repeat.
                QVERIFY2(texts[i] != texts[i - 1] || texts[i].isEmpty(), qPrintable(texts[i]));
            }
            // Two labels at the least where four of the longest would fit.
            const double room = onY ? 4 * metrics.height() : 4 * metrics.horizontalAdvance("2026-12-18 10:00:00.000");
            // On an axis shorter than this a single label, or none, is accepted; keeping labels
            // apart comes first.
            if (axisLength(axis) >= room)
                QVERIFY2(shownLabels(axis).size() >= 2, qPrintable(QString("%1 at %2 px").arg(texts.join(' ')).arg(length)));
        }
    }

    // ---- The readout -------------------------------------------------------

    void readoutWritesTimes_data()
    {
        // The time read out is offset plus cell, one a double and the other a float, as a plot
        // holds them. digits is either a number of decimals of a second or one of the UIR_TIME
        // constants for minutes or days.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("digits");
        QTest::addColumn<bool>("utc");
        QTest::addColumn<double>("offset");
        QTest::addColumn<float>("cell");
        QTest::addColumn<QString>("text");
        const double morning = at("2026-12-18T10:00:00");
        QTest::newRow("milliseconds") << kDates << 3 << false << morning << 0.25f << "2026-12-18 10:00:00.250";
        QTest::newRow("seconds, UTC") << kDates << 0 << true << morning << 30.0f << "2026-12-18 10:00:30 UTC";
        QTest::newRow("minutes") << kDates << int(UIR_TIME_MINUTES) << false << morning << 60.0f
                                 << "2026-12-18 10:01";
        QTest::newRow("dates") << kDates << int(UIR_TIME_DAYS) << false << at("2026-12-18T00:00:00") << 0.0f
                               << "2026-12-18";
        // To three digits 0.9996 becomes 1.000, which has to carry into the seconds and not be
        // written as a fourth digit.
        QTest::newRow("a thousandth rounds up into the next second")
            << kDates << 3 << false << morning << 0.9996f << "2026-12-18 10:00:01.000";
        // Rounding to the minute takes 23:59:40 to midnight, so the date has to change as well.
        QTest::newRow("to the minute, into the next day")
            << kDates << int(UIR_TIME_MINUTES) << false << at("2026-12-18T23:59:40") << 0.0f << "2026-12-19 00:00";
        // 0.125 is exact in a float, so the nine digits hold no rounding noise.
        QTest::newRow("nine digits") << kDates << 9 << false << 0.0 << 0.125f << "1970-01-01 00:00:00.125000000";
        QTest::newRow("before 1970") << kDates << 0 << false << at("1969-12-31T23:00:00") << 0.0f
                                     << "1969-12-31 23:00:00";
        QTest::newRow("time of day, a tenth") << kTimes << 1 << false << 36000.0 << 0.5f << "10:00:00.5";
        // 93600 s is 24 hours and 7200 s more, hence one day on at 02:00.
        QTest::newRow("time of day past 24 h") << kTimes << 0 << false << 0.0 << 93600.0f << "+1d 02:00:00";
        // One hour below 0 counts as 23:00 of the day before, not as a negative hour.
        QTest::newRow("time of day below 0") << kTimes << 0 << false << 0.0 << -3600.0f << "-1d 23:00:00";
        // 90000 s is 25 hours; with days alone, the odd hour is dropped.
        QTest::newRow("time of day, days alone") << kTimes << int(UIR_TIME_DAYS) << false << 0.0 << 90000.0f
                                                 << "+1d";
        QTest::newRow("time of day, UTC") << kTimes << int(UIR_TIME_MINUTES) << true << 0.0 << 36000.0f
                                          << "10:00 UTC";
        // Outside the calendar the labels write, a number as before.
        QTest::newRow("after year 9999") << kDates << 0 << false << 3e11 << 0.0f << "300000000000";
        // The offset of the morning rows written as a plain number: 1797588000 plus 0.25.
        QTest::newRow("numbers") << kNumbers << 0 << false << morning << 0.25f << "1797588000.25";
    }
    void readoutWritesTimes()
    {
        QFETCH(int, kind);
        QFETCH(int, digits);
        QFETCH(bool, utc);
        QFETCH(double, offset);
        QFETCH(float, cell);
        QFETCH(QString, text);
        // One point on x and the same on y, as a time on x only.
        const float xs[] = {cell}, ys[] = {cell};
        const int h = PlotXY(panel, kGraph, xs, ys, 1, UIR_TYPE_FLOAT, UIR_TYPE_FLOAT, 1, 12, 0, 1, 0);
        QVERIFY(h > 0);
        // The same offset on both axes makes x and y one value, so the two lines of the readout
        // differ only by kind.
        QCOMPARE(SetPlotOffsets(panel, kGraph, h, offset, offset), 0);
        QCOMPARE(SetPlotTimeAxis(panel, kGraph, h, UIR_AXIS_X, kind, digits, utc), 0);
        g->replot();
        const FastPlot *p = g->plot(h);
        // The pixel comes from the axes' ranges, so it can be worked out only after the replot.
        const QPointF point(g->xAxis->coordToPixel(p->keyAt(0)), g->yAxis->coordToPixel(p->valueAt(0)));
        const QStringList lines = g->describePointAt(point).split('\n');
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[1], "x = " + text);
        QCOMPARE(lines[2], "y = " + trueValueText(offset, cell));
        // y as the time and x as numbers: the readout follows each.
        QCOMPARE(SetPlotTimeAxis(panel, kGraph, h, UIR_AXIS_X, kNumbers, 0, 0), 0);
        // No replot follows the swap: the point keeps its pixel, and the readout has to go by the
        // kinds as they now stand. value() gives an empty string for a missing line, so the
        // comparison fails instead of the index.
        QCOMPARE(SetPlotTimeAxis(panel, kGraph, h, UIR_AXIS_Y, kind, digits, utc), 0);
        const QStringList swapped = g->describePointAt(point).split('\n');
        QCOMPARE(swapped.value(1), "x = " + trueValueText(offset, cell));
        QCOMPARE(swapped.value(2), "y = " + text);
    }

    // ---- Which axes show times ---------------------------------------------

    // Two curves on one plot, x the same times: each axis shows times only
    // while every curve shown on it has times of one kind.
    void anAxisShowsTimesOnlyWhenAllItsCurvesAgree_data()
    {
        QTest::addColumn<int>("firstKind");
        QTest::addColumn<bool>("firstUtc");
        QTest::addColumn<int>("secondKind");
        QTest::addColumn<bool>("secondUtc");
        QTest::addColumn<int>("change"); // what happens before looking: see below
        QTest::addColumn<bool>("yTimes");
        QTest::addColumn<bool>("xTimes");
        // The change travels through the table as an int, so this list and the one in the test
        // function must keep the same order.
        enum { Nothing, HideSecond, LogY, DeleteSecond, DeleteAll };
        QTest::newRow("both date-times") << kDates << false << kDates << false << int(Nothing) << true << true;
        QTest::newRow("date-times and numbers") << kDates << false << kNumbers << false << int(Nothing) << false
                                                << true;
        QTest::newRow("numbers hidden") << kDates << false << kNumbers << false << int(HideSecond) << true << true;
        QTest::newRow("numbers deleted") << kDates << false << kNumbers << false << int(DeleteSecond) << true
                                         << true;
        QTest::newRow("date-times and times of day") << kDates << false << kTimes << false << int(Nothing) << false
                                                     << true;
        // The same kind is not enough: one curve in UTC and one as written do not agree, and the
        // axis falls back to numbers.
        QTest::newRow("UTC and as written") << kDates << true << kDates << false << int(Nothing) << false << true;
        QTest::newRow("both UTC") << kDates << true << kDates << true << int(Nothing) << true << true;
        // A log scale on y turns only that axis to numbers; x keeps its times.
        QTest::newRow("log y: numbers") << kDates << false << kDates << false << int(LogY) << false << true;
        // Kinds go with the plots. The one drawn afterwards has not been given any, so both axes
        // show numbers.
        QTest::newRow("every plot deleted and drawn again: numbers")
            << kDates << false << kDates << false << int(DeleteAll) << false << false;
    }
    void anAxisShowsTimesOnlyWhenAllItsCurvesAgree()
    {
        QFETCH(int, firstKind);
        QFETCH(bool, firstUtc);
        QFETCH(int, secondKind);
        QFETCH(bool, secondUtc);
        QFETCH(int, change);
        QFETCH(bool, yTimes);
        QFETCH(bool, xTimes);
        enum { Nothing, HideSecond, LogY, DeleteSecond, DeleteAll };
        const double t0 = at("2026-12-18T10:00:00");
        // y starts a day before t0, at 1797501600, which is why an axis of numbers is expected to
        // show an offset beginning +1.79.
        const int first = plot(t0, 600, t0 - 86400, 3600);
        const int second = plot(t0, 600, t0 - 86400, 3600);
        for (int h : {first, second})
            QCOMPARE(SetPlotTimeAxis(panel, kGraph, h, UIR_AXIS_X, kDates, 0, 0), 0);
        QCOMPARE(SetPlotTimeAxis(panel, kGraph, first, UIR_AXIS_Y, firstKind, 0, firstUtc), 0);
        // The second curve has three digits and the first none. The rows with two curves of one
        // kind still expect times, so differing digits do not count as disagreement.
        QCOMPARE(SetPlotTimeAxis(panel, kGraph, second, UIR_AXIS_Y, secondKind, 3, secondUtc), 0);
        if (change == HideSecond)
            g->toggleShown(g->plot(second));
        else if (change == LogY)
            QCOMPARE(SetGraphAttribute(panel, kGraph, UIR_GRAPH_LOG_Y, 1), 0);
        else if (change == DeleteSecond)
            QCOMPARE(DeleteGraphPlot(panel, kGraph, second, 1), 0);
        if (change == DeleteAll) {
            // The new plot gets no SetPlotTimeAxis call, and that is the case under test.
            QCOMPARE(DeleteGraphPlot(panel, kGraph, UIR_ALL_PLOTS, 0), 0);
            plot(t0, 600, t0 - 86400, 3600);
        }
        g->replot();
        QCOMPARE(timesOn(g->yAxis), yTimes);
        QCOMPARE(timesOn(g->xAxis), xTimes);
        // Numbers show their common offset instead, as before.
        if (!yTimes && change != LogY)
            QVERIFY2(g->yAxis->label().startsWith("Value   +1.79"), qPrintable(g->yAxis->label()));
    }

    // Against x and stacked, every plot's own y shows its own kind of
    // values, and the one x labelled, at the foot, shows the times.
    void stackedPlotsShowEachTheirOwnTimes()
    {
        // The y values are 5 to 7, then November 1, 11 and 21, then 08:00, 08:30 and 09:00, over
        // the same three hours of x.
        const double t0 = at("2026-12-18T10:00:00");
        const int numbers = plot(t0, 3600, 5, 1);
        const int dates = plot(t0, 3600, at("2026-11-01T00:00:00"), 86400 * 10);
        const int times = plot(t0, 3600, 8 * 3600, 1800);
        QCOMPARE(SetPlotName(panel, kGraph, numbers, "Level"), 0);
        QCOMPARE(SetPlotName(panel, kGraph, dates, "Due"), 0);
        QCOMPARE(SetPlotName(panel, kGraph, times, "Shift"), 0);
        // All three curves mark x alike, in UTC, so x agrees both on the shared plot and when
        // stacked.
        for (int h : {numbers, dates, times})
            QCOMPARE(SetPlotTimeAxis(panel, kGraph, h, UIR_AXIS_X, kDates, 0, 1), 0);
        // The first curve's y is left unmarked and so stays numbers.
        QCOMPARE(SetPlotTimeAxis(panel, kGraph, dates, UIR_AXIS_Y, kDates, UIR_TIME_DAYS, 0), 0);
        QCOMPARE(SetPlotTimeAxis(panel, kGraph, times, UIR_AXIS_Y, kTimes, UIR_TIME_MINUTES, 0), 0);
        g->replot();
        // One plot: the y axis holds three kinds, and shows numbers.
        QVERIFY(timesOn(g->xAxis));
        QVERIFY(!timesOn(g->yAxis));
        QCOMPARE(shownLabels(g->xAxis).first(), QString("10:00"));
        QCOMPARE(g->xAxis->label(), QString("Time   2026-12-18 UTC"));

        QCOMPARE(SetGraphAttribute(panel, kGraph, UIR_GRAPH_STACKED, 1), 0);
        g->replot();
        const QList<QCPAxis *> ys = g->valueAxes();
        // Three value axes, in the order the curves were plotted; the count is checked before they
        // are indexed.
        QCOMPARE(ys.size(), 3);
        QVERIFY(!timesOn(ys[0]));
        QVERIFY(timesOn(ys[1]));
        QVERIFY(timesOn(ys[2]));
        QCOMPARE(tickerOf(ys[1])->sharedText(), QString("2026"));
        // November 9 is a Monday between the first and last of this curve's dates, so a weekly
        // step names it.
        QVERIFY2(shownLabels(ys[1]).contains("Nov 9"), qPrintable(shownLabels(ys[1]).join(' ')));
        QVERIFY2(shownLabels(ys[2]).contains("09:00"), qPrintable(shownLabels(ys[2]).join(' ')));
        // Each x ticks at the same times; the lowest alone is labelled,
        // with the date by its title.
        QCPAxis *lowest = g->axisRects().last()->axis(QCPAxis::atBottom);
        for (QCPAxisRect *r : g->axisRects()) {
            QCPAxis *x = r->axis(QCPAxis::atBottom);
            QVERIFY(timesOn(x));
            // The tick positions are compared exactly, so each plot's x must have the same range
            // and step as the lowest.
            QCOMPARE(x->tickVector(), lowest->tickVector());
            QCOMPARE(x->tickLabels(), x == lowest);
        }
        QCOMPARE(lowest->label(), QString("Time   2026-12-18 UTC"));
        QCOMPARE(shownLabels(lowest).first(), QString("10:00"));
    }

    // A picture is drawn from the same axes: its words are the times.
    void aPictureShowsTheTimes()
    {
        const double t0 = at("2026-12-18T06:00:00");
        // Three points three hours apart put x from 06:00 to 12:00, so the hours looked for lie
        // well inside the axis.
        const int h = plot(t0, 3 * 3600);
        QCOMPARE(SetPlotTimeAxis(panel, kGraph, h, UIR_AXIS_X, kDates, 0, 0), 0);
        QTemporaryDir dir;
        const QString path = dir.filePath("g.svg");
        QCOMPARE(SaveGraphPicture(panel, kGraph, path.toUtf8().constData(), 1.0), 0);
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString svg = QString::fromUtf8(f.readAll());
        // The angle brackets make each time the whole content of a text element, which also shows
        // that words are saved as text and not as outlines. The date has none, as it follows the
        // title in one label.
        for (const char *word : {">07:00<", ">09:00<", ">11:00<", "2026-12-18"})
            QVERIFY2(svg.contains(QLatin1String(word)), word);
    }
};

QTEST_MAIN(GraphTimeTest)
#include "graph_time_test.moc"
