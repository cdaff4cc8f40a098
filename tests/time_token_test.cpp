// Time_token and Time_text: date and time items read as seconds, and
// seconds written back as ISO 8601, the same on every platform.  Expected
// seconds were worked out apart from this code, from a calendar library.
#include "dataset/reader/time_token.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

const int dayFirst = TIME_ORDER_DAY_FIRST;
const int monthFirst = TIME_ORDER_MONTH_FIRST;

// 2026-12-18T00:00:00 and 0000-01-01T00:00:00, from 1970.
const double dec18 = 1797552000;
const double yearZero = -62167219200.0;

int read(const std::string &token, int order, TIME_TOKEN *out)
{
    // An allocation of the token's own size, so that a read past its end
    // is a memory error under the sanitizers, not a look at a NUL.
    std::vector<char> bytes(token.begin(), token.end());
    return Time_token(bytes.data(), bytes.data() + bytes.size(), order, out);
}

std::string text(double seconds, int kind, int digits, int zoned = 0)
{
    char out[TIME_TEXT_SIZE];
    const int n = Time_text(seconds, kind, digits, zoned, out, sizeof out);
    EXPECT_EQ(n, (int)std::strlen(out));
    return out;
}

uint64_t bits(double d)
{
    uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

struct ValidCase {
    const char *token;
    int order; // the order asked for
    double seconds;
    int kind, digits, zoned, fields;
};

const std::vector<ValidCase> &validCases()
{
    static const std::vector<ValidCase> cases = {
        // ISO dates and date-times, each separator, each precision.
        {"2026-12-18", dayFirst, dec18, TIME_DATE, TIME_DIGITS_DAYS, 0, TIME_ORDER_NONE},
        {"2026-12-18T10:00", dayFirst, dec18 + 36000, TIME_DATE_TIME, TIME_DIGITS_MINUTES, 0, 0},
        {"2026-12-18t10:00:00", dayFirst, dec18 + 36000, TIME_DATE_TIME, 0, 0, 0},
        {"2026-12-18 10:00:00.250", dayFirst, 1797588000.25, TIME_DATE_TIME, 3, 0, 0},
        {"2026-12-18T10:00:00.123456789", dayFirst, 1797588000.123456789, TIME_DATE_TIME, 9, 0, 0},
        {"2026-12-18T9:05", dayFirst, dec18 + 32700, TIME_DATE_TIME, TIME_DIGITS_MINUTES, 0, 0},
        {"2026-12-18T24:00", dayFirst, 1797638400, TIME_DATE_TIME, TIME_DIGITS_MINUTES, 0, 0},
        // Past 9 digits the fraction is rounded to 9.
        {"10:00:00.1234567894", dayFirst, 36000.123456789, TIME_OF_DAY, 9, 0, 0},
        {"10:00:00.1234567895", dayFirst, 36000.12345679, TIME_OF_DAY, 9, 0, 0},
        {"23:59:59.99999999951", dayFirst, 86400, TIME_OF_DAY, 9, 0, 0},
        // Times of day.
        {"10:00", dayFirst, 36000, TIME_OF_DAY, TIME_DIGITS_MINUTES, 0, 0},
        {"9:05", dayFirst, 32700, TIME_OF_DAY, TIME_DIGITS_MINUTES, 0, 0},
        {"00:00:00", dayFirst, 0, TIME_OF_DAY, 0, 0, 0},
        {"10:00:00.5", dayFirst, 36000.5, TIME_OF_DAY, 1, 0, 0},
        {"10:00:00.250", dayFirst, 36000.25, TIME_OF_DAY, 3, 0, 0},
        {"24:00", dayFirst, 86400, TIME_OF_DAY, TIME_DIGITS_MINUTES, 0, 0},
        {"24:00:00.000", dayFirst, 86400, TIME_OF_DAY, 3, 0, 0},
        {"23:59:60", dayFirst, 86400, TIME_OF_DAY, 0, 0, 0},
        {"23:59:60.5", dayFirst, 0.5, TIME_OF_DAY, 1, 0, 0},
        // Zones, each form; a time of day goes round the clock.
        {"10:00Z", dayFirst, 36000, TIME_OF_DAY, TIME_DIGITS_MINUTES, 1, 0},
        {"10:00:00+01:00", dayFirst, 32400, TIME_OF_DAY, 0, 1, 0},
        {"10:00:00.250-0530", dayFirst, 55800.25, TIME_OF_DAY, 3, 1, 0},
        {"10:00+05", dayFirst, 18000, TIME_OF_DAY, TIME_DIGITS_MINUTES, 1, 0},
        {"10:00-00:00", dayFirst, 36000, TIME_OF_DAY, TIME_DIGITS_MINUTES, 1, 0},
        {"00:30+01:00", dayFirst, 84600, TIME_OF_DAY, TIME_DIGITS_MINUTES, 1, 0},
        {"23:30:00.5-01:00", dayFirst, 1800.5, TIME_OF_DAY, 1, 1, 0},
        {"2026-12-18T10:00:00z", dayFirst, dec18 + 36000, TIME_DATE_TIME, 0, 1, 0},
        // Slash and dot dates, with and without a time.
        {"18/12/2026", monthFirst, dec18, TIME_DATE, TIME_DIGITS_DAYS, 0, TIME_ORDER_DAY_FIRST},
        {"12/18/2026", dayFirst, dec18, TIME_DATE, TIME_DIGITS_DAYS, 0, TIME_ORDER_MONTH_FIRST},
        {"2/27/2003 10:00", dayFirst, 1046340000, TIME_DATE_TIME, TIME_DIGITS_MINUTES, 0,
         TIME_ORDER_MONTH_FIRST},
        {"18.12.2026", dayFirst, dec18, TIME_DATE, TIME_DIGITS_DAYS, 0, TIME_ORDER_NONE},
        {"1.2.2020 10:00:00.5", monthFirst, 1580551200.5, TIME_DATE_TIME, 1, 0, TIME_ORDER_NONE},
        {"01/01/1970", dayFirst, 0, TIME_DATE, TIME_DIGITS_DAYS, 0, TIME_ORDER_EITHER},
        {"18/12/2026 9:00Z", dayFirst, 1797584400, TIME_DATE_TIME, TIME_DIGITS_MINUTES, 1,
         TIME_ORDER_DAY_FIRST},
        // Before 1970, and the ends of the years taken.
        {"1969-12-31", dayFirst, -86400, TIME_DATE, TIME_DIGITS_DAYS, 0, 0},
        {"1969-12-31T23:59:59.5", dayFirst, -0.5, TIME_DATE_TIME, 1, 0, 0},
        {"1969-07-20T20:17:40", dayFirst, -14182940, TIME_DATE_TIME, 0, 0, 0},
        {"0000-01-01", dayFirst, yearZero, TIME_DATE, TIME_DIGITS_DAYS, 0, 0},
        {"9999-12-31T23:59:59", dayFirst, 253402300799, TIME_DATE_TIME, 0, 0, 0},
        {"0000-01-01T00:30+00:30", dayFirst, yearZero, TIME_DATE_TIME, TIME_DIGITS_MINUTES, 1, 0},
    };
    return cases;
}

TEST(TimeToken, ReadsEachForm)
{
    for (const ValidCase &k : validCases()) {
        TIME_TOKEN t = {-1, -1, -1, -1, -1};
        ASSERT_EQ(read(k.token, k.order, &t), 1) << k.token;
        EXPECT_EQ(bits(t.seconds), bits(k.seconds)) << k.token << ": " << t.seconds;
        EXPECT_EQ(t.kind, k.kind) << k.token;
        EXPECT_EQ(t.digits, k.digits) << k.token;
        EXPECT_EQ(t.zoned, k.zoned) << k.token;
        EXPECT_EQ(t.order, k.fields) << k.token;
    }
}

TEST(TimeToken, RefusesWhatIsNoTimeAndLeavesTheOutputAlone)
{
    const char *const tokens[] = {
        // Numbers, refused before they are read far.
        "", "1.5", "21.5", "-3", "-5", "1e5", "2019", "100000.5", "0x1p3", "nan", "inf",
        "+10:00",
        // Something before, after or inside.
        "2026-12-18x", "10:00N", "48:50N", " 10:00", "10:00 ", "2026-12-18T10:00 ",
        "2026-12-18  10:00", "2026-12-18T", "2026-12-18 ", "2026-12-18Z", "10:00ZZ",
        "10:00\xe9", "2026-12-18T10:00:00.5.5", "10:00:00,5", "18/12/2026T10:00",
        // Fields of the wrong length.
        "10:0", "100:00", "0010:00", "0001/1/2020", "10:000", "2026-1-01", "2026-12-1", "12019-01-01", "1/1/202",
        "1/1/20201", "12.5.20", "1/2", "1/123/2020", "2026-12-18T10", "2026-12-18T10:00:",
        "10:00:00.", "10:00.5", "1:2:3", "2026/12/18", "18-12-2026", "18/12.2026",
        // Out of range.
        "2026-13-01", "2026-00-10", "2026-12-00", "2026-02-30", "25:00", "10:60", "10:00:61",
        "24:01", "24:00:01", "24:00:00.5", "24:00:00.0000000001", "13/13/2020", "31/2/2020",
        "0/1/2020", "1/0/2020", "32.1.2020",
        // Zones.
        "10:00+24:00", "10:00+01:60", "10:00+1", "10:00+01:", "10:00+0100x", "10:00+01:0",
        "10:00+", "10:00UTC",
        // Values the zone or the rounding takes outside years 0000 to 9999.
        "9999-12-31T24:00", "9999-12-31T23:30-01:00", "0000-01-01T00:30+01:00",
        "9999-12-31T23:59:59.99999", "9999-12-31T23:59:59.9999999999",
    };
    for (const char *token : tokens) {
        TIME_TOKEN t = {42, 42, 42, 42, 42};
        EXPECT_EQ(read(token, dayFirst, &t), 0) << token;
        EXPECT_EQ(t.seconds, 42) << token;
        EXPECT_EQ(t.kind, 42) << token;
        EXPECT_EQ(t.order, 42) << token;
    }
}

// A fraction is read as exactly as a double holds it: alone, it is the
// correctly rounded value of its digits, every 3-digit one and 9-digit ones.
TEST(TimeToken, ReadsTheFractionCorrectlyRounded)
{
    std::vector<std::string> fractions;
    for (int n = 0; n < 1000; n++)
        fractions.push_back(std::to_string(1000 + n).substr(1));
    std::mt19937 rng(20261220);
    for (int i = 0; i < 20000; i++)
        fractions.push_back(std::to_string(1000000000 + rng() % 1000000000).substr(1));
    for (const std::string &f : fractions) {
        const std::string decimal = "0." + f;
        double want = -1;
        ASSERT_EQ(std::from_chars(decimal.data(), decimal.data() + decimal.size(), want).ec,
                  std::errc());
        TIME_TOKEN t;
        ASSERT_EQ(read("00:00:00." + f, dayFirst, &t), 1) << f;
        ASSERT_EQ(bits(t.seconds), bits(want)) << f;
    }
}

// A slash date whose fields settle its order is read as they say, whatever
// order is asked for; one that could be either is read as asked.
TEST(TimeToken, SlashDateOrder)
{
    struct OrderCase {
        const char *token;
        int order;
        double seconds;
        int fields;
    } cases[] = {
        {"13/1/2020", dayFirst, 1578873600, TIME_ORDER_DAY_FIRST},
        {"13/1/2020", monthFirst, 1578873600, TIME_ORDER_DAY_FIRST},
        {"1/13/2020", dayFirst, 1578873600, TIME_ORDER_MONTH_FIRST},
        {"1/13/2020", monthFirst, 1578873600, TIME_ORDER_MONTH_FIRST},
        {"1/2/2020", dayFirst, 1580515200, TIME_ORDER_EITHER},
        {"1/2/2020", monthFirst, 1577923200, TIME_ORDER_EITHER},
        {"3/4/2020 00:00", dayFirst, 1585872000, TIME_ORDER_EITHER},
        {"3/4/2020 00:00", monthFirst, 1583280000, TIME_ORDER_EITHER},
        {"12/12/2020", monthFirst, 1607731200, TIME_ORDER_EITHER},
        // A dot date is day first, and no slash date.
        {"1.2.2020", monthFirst, 1580515200, TIME_ORDER_NONE},
    };
    for (const OrderCase &k : cases) {
        TIME_TOKEN t;
        ASSERT_EQ(read(k.token, k.order, &t), 1) << k.token << " order " << k.order;
        EXPECT_EQ(t.seconds, k.seconds) << k.token << " order " << k.order;
        EXPECT_EQ(t.order, k.fields) << k.token << " order " << k.order;
    }
    // Settled fields that make no date are not read the other way round.
    for (const char *token : {"31/2/2020", "2/31/2020", "13/13/2020"})
        for (int order : {dayFirst, monthFirst}) {
            TIME_TOKEN t;
            EXPECT_EQ(read(token, order, &t), 0) << token << " order " << order;
        }
}

// Taking the zone off crosses a day, a month, a year and a leap day as the
// calendar does.
TEST(TimeToken, ZoneOffsetCrossesDaysAndYears)
{
    const struct {
        const char *token, *utc;
    } cases[] = {
        {"2026-01-01T00:30:00+01:00", "2025-12-31T23:30:00Z"},
        {"2025-12-31T23:30:00-01:00", "2026-01-01T00:30:00Z"},
        {"2024-03-01T01:00+0200", "2024-02-29T23:00Z"},
        {"2023-03-01T01:00+02", "2023-02-28T23:00Z"},
        {"1970-01-01T00:00:00.5+00:01", "1969-12-31T23:59:00.5Z"},
        {"31/12/1999 23:00:00-05:00", "2000-01-01T04:00:00Z"},
    };
    for (const auto &k : cases) {
        TIME_TOKEN t, u;
        ASSERT_EQ(read(k.token, dayFirst, &t), 1) << k.token;
        ASSERT_EQ(read(k.utc, dayFirst, &u), 1) << k.utc;
        EXPECT_EQ(t.seconds, u.seconds) << k.token;
        EXPECT_EQ(text(t.seconds, t.kind, t.digits, t.zoned), k.utc) << k.token;
    }
    TIME_TOKEN t;
    ASSERT_EQ(read("2026-01-01T00:30:00+01:00", dayFirst, &t), 1);
    EXPECT_EQ(t.seconds, 1767223800);
}

TEST(TimeToken, LeapYears)
{
    const struct {
        const char *date;
        int valid;
    } cases[] = {
        {"2024-02-29", 1}, {"2000-02-29", 1}, {"1600-02-29", 1}, {"0000-02-29", 1},
        {"2023-02-29", 0}, {"1900-02-29", 0}, {"2100-02-29", 0}, {"29/2/2023", 0},
        {"29.2.2024", 1},  {"2/29/1900", 0},  {"2024-02-30", 0},
    };
    for (const auto &k : cases) {
        TIME_TOKEN t;
        EXPECT_EQ(read(k.date, dayFirst, &t), k.valid) << k.date;
    }
    TIME_TOKEN t;
    ASSERT_EQ(read("2024-02-29", dayFirst, &t), 1);
    EXPECT_EQ(t.seconds, 1709164800);
    ASSERT_EQ(read("1600-02-29", dayFirst, &t), 1);
    EXPECT_EQ(t.seconds, -11670998400.0);
    ASSERT_EQ(read("0000-02-29", dayFirst, &t), 1);
    EXPECT_EQ(t.seconds, yearZero + 59 * 86400.0);
}

// Every day of years 0000 to 9999, against a calendar walked one day at a
// time here: read, its seconds one day on from the day before, and
// written back as it was.
TEST(TimeToken, EveryDayOfTheCalendar)
{
    const int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    double expected = yearZero;
    int failures = 0;
    for (int year = 0; year <= 9999 && failures < 10; year++) {
        const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
        for (int month = 1; month <= 12; month++) {
            const int days = monthDays[month - 1] + (month == 2 && leap);
            for (int day = 1; day <= days; day++, expected += 86400) {
                // YYYY-MM-DD by hand: printf would take most of the time.
                char date[11] = {char('0' + year / 1000), char('0' + year / 100 % 10),
                                 char('0' + year / 10 % 10), char('0' + year % 10), '-',
                                 char('0' + month / 10), char('0' + month % 10), '-',
                                 char('0' + day / 10), char('0' + day % 10), '\0'};
                const int n = 10;
                char written[TIME_TEXT_SIZE];
                TIME_TOKEN t;
                Time_text(expected, TIME_DATE, TIME_DIGITS_DAYS, 0, written, sizeof written);
                const bool ok = Time_token(date, date + n, dayFirst, &t) == 1 &&
                                t.seconds == expected && std::strcmp(written, date) == 0;
                if (!ok) {
                    ADD_FAILURE() << date;
                    failures++;
                }
            }
        }
    }
    EXPECT_EQ(expected, 253402300800.0);
}

// An item read and written back is its ISO 8601 form.
TEST(TimeText, WritesWhatWasReadAsIso8601)
{
    const struct {
        const char *token;
        int order;
        const char *iso;
    } cases[] = {
        {"2/27/2003 10:00", dayFirst, "2003-02-27T10:00"},
        {"1/2/2020", dayFirst, "2020-02-01"},
        {"1/2/2020", monthFirst, "2020-01-02"},
        {"18.12.2026", dayFirst, "2026-12-18"},
        {"2026-12-18t10:00:00.250", dayFirst, "2026-12-18T10:00:00.250"},
        {"2026-12-18 10:00:00.5", dayFirst, "2026-12-18T10:00:00.5"},
        {"2026-12-18T10:00:00.000", dayFirst, "2026-12-18T10:00:00.000"},
        {"2026-12-18T9:05z", dayFirst, "2026-12-18T09:05Z"},
        {"2026-12-18T24:00", dayFirst, "2026-12-19T00:00"},
        {"2016-12-31T23:59:60Z", dayFirst, "2017-01-01T00:00:00Z"},
        {"1969-12-31T23:59:59.5", dayFirst, "1969-12-31T23:59:59.5"},
        {"0000-01-01", dayFirst, "0000-01-01"},
        {"9999-12-31T23:59:59.999", dayFirst, "9999-12-31T23:59:59.999"},
        {"9:05", dayFirst, "09:05"},
        {"10:00:00.5", dayFirst, "10:00:00.5"},
        {"24:00", dayFirst, "24:00"},
        {"00:30+01:00", dayFirst, "23:30Z"},
        {"10:00:00.1234567895", dayFirst, "10:00:00.123456790"},
        {"00:00:00.000000001", dayFirst, "00:00:00.000000001"},
    };
    for (const auto &k : cases) {
        TIME_TOKEN t;
        ASSERT_EQ(read(k.token, k.order, &t), 1) << k.token;
        EXPECT_EQ(text(t.seconds, t.kind, t.digits, t.zoned), k.iso) << k.token;
    }
}

// Rounding to the digits asked for is exact, half a unit going to the
// later time, before 1970 too.
TEST(TimeText, RoundsToItsDigits)
{
    const struct {
        double seconds;
        int kind, digits;
        const char *iso;
    } cases[] = {
        {1797588000.25, TIME_DATE_TIME, 9, "2026-12-18T10:00:00.250000000"},
        {1797588000.25, TIME_DATE_TIME, 3, "2026-12-18T10:00:00.250"},
        {1797588000.25, TIME_DATE_TIME, 1, "2026-12-18T10:00:00.3"},
        {1797588000.25, TIME_DATE_TIME, 0, "2026-12-18T10:00:00"},
        {1797588000.5, TIME_DATE_TIME, 0, "2026-12-18T10:00:01"},
        {1797588029.5, TIME_DATE_TIME, TIME_DIGITS_MINUTES, "2026-12-18T10:00"},
        {1797588030, TIME_DATE_TIME, TIME_DIGITS_MINUTES, "2026-12-18T10:01"},
        {1797588000.25, TIME_DATE_TIME, TIME_DIGITS_DAYS, "2026-12-18T10:00"},
        {dec18 + 43199.999, TIME_DATE, TIME_DIGITS_DAYS, "2026-12-18"},
        {dec18 + 43200, TIME_DATE, 3, "2026-12-19"},
        {36000.125, TIME_OF_DAY, 2, "10:00:00.13"},
        {0.1, TIME_OF_DAY, 9, "00:00:00.100000000"},
        {86399.9996, TIME_OF_DAY, 3, "24:00:00.000"},
        {5e-324, TIME_OF_DAY, 9, "00:00:00.000000000"},
        {-0.5, TIME_DATE_TIME, 0, "1970-01-01T00:00:00"},
        {-1.5, TIME_DATE_TIME, 0, "1969-12-31T23:59:59"},
        {-0.25, TIME_DATE_TIME, 1, "1969-12-31T23:59:59.8"},
        {-0.75, TIME_DATE_TIME, 1, "1969-12-31T23:59:59.3"},
        {-30, TIME_DATE_TIME, TIME_DIGITS_MINUTES, "1970-01-01T00:00"},
        {-43200, TIME_DATE, TIME_DIGITS_DAYS, "1970-01-01"},
        {-43200.5, TIME_DATE, TIME_DIGITS_DAYS, "1969-12-31"},
        {-5e-324, TIME_DATE_TIME, 9, "1970-01-01T00:00:00.000000000"},
    };
    for (const auto &k : cases)
        EXPECT_EQ(text(k.seconds, k.kind, k.digits), k.iso)
            << k.seconds << " at " << k.digits << " digits";
}

// Against the double's exact decimal expansion, rounded half up here as
// text, at every digit count: a time of day and a date-time of 2026.
TEST(TimeText, RoundsExactlyAtEveryDigitCount)
{
    std::mt19937_64 rng(20261218);
    std::uniform_real_distribution<double> within(1.0, 86000.0);
    int failures = 0;
    for (int i = 0; i < 3000 && failures < 10; i++) {
        const double secondOfDay = within(rng);
        const double base = i % 2 ? 0 : dec18;
        const double seconds = base + secondOfDay;
        // At least 1 second, so 60 places hold every binary digit.
        char exact[128];
        const std::to_chars_result r = std::to_chars(exact, exact + sizeof exact - 1, seconds,
                                                     std::chars_format::fixed, 60);
        ASSERT_EQ(r.ec, std::errc());
        *r.ptr = '\0';
        const char *point = std::strchr(exact, '.');
        ASSERT_NE(point, nullptr);
        for (int digits = 0; digits <= TIME_DIGITS_MAX; digits++) {
            // The exact digits up to `digits`, plus one if the next is 5 or more.
            std::string kept(exact, (size_t)(point - exact));
            kept += std::string(point + 1, point + 1 + digits);
            for (size_t at = kept.size(); point[1 + digits] >= '5';) {
                if (at == 0) {
                    kept.insert(kept.begin(), '1');
                    break;
                }
                if (kept[--at] != '9') {
                    kept[at]++;
                    break;
                }
                kept[at] = '0';
            }
            const long long units = std::stoll(kept);
            long long p = 1;
            for (int d = 0; d < digits; d++)
                p *= 10;
            const long long whole = units / p - (long long)base;
            const auto two = [](long long v) { return std::to_string(100 + v).substr(1); };
            std::string want = base ? "2026-12-18T" : "";
            want += two(whole / 3600) + ":" + two(whole / 60 % 60) + ":" + two(whole % 60);
            if (digits > 0)
                want += "." + std::to_string(p + units % p).substr(1);
            const std::string got =
                text(seconds, base ? TIME_DATE_TIME : TIME_OF_DAY, digits);
            if (got != want) {
                ADD_FAILURE() << exact << " at " << digits << ": " << got << ", not " << want;
                failures++;
            }
        }
    }
}

// What is no date or time of its kind is written as the shortest number
// that reads back to it.
TEST(TimeText, WritesOutOfRangeValuesAsNumbers)
{
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double seconds;
        int kind;
        const char *written;
    } cases[] = {
        {inf, TIME_DATE_TIME, "inf"},
        {-inf, TIME_DATE, "-inf"},
        {std::nan(""), TIME_OF_DAY, "nan"},
        {253402300800, TIME_DATE, "253402300800"},
        {253402300800, TIME_DATE_TIME, "253402300800"},
        {-62167219201, TIME_DATE_TIME, "-62167219201"},
        {-62167219200.5, TIME_DATE_TIME, "-62167219200.5"},
        {1e300, TIME_DATE_TIME, "1e+300"},
        {-1, TIME_OF_DAY, "-1"},
        {-0.001, TIME_OF_DAY, "-0.001"},
        {86400.5, TIME_OF_DAY, "86400.5"},
        {86400.0 + 1.0 / 3, TIME_OF_DAY, "86400.33333333333"},
        // In range, but rounded to its digits it would be year 10000.
        {253402300799.9996, TIME_DATE_TIME, "253402300799.9996"},
    };
    for (const auto &k : cases) {
        const std::string got = text(k.seconds, k.kind, 3);
        EXPECT_EQ(got, k.written) << k.seconds;
        if (std::isfinite(k.seconds)) {
            double back = 0;
            ASSERT_EQ(std::from_chars(got.data(), got.data() + got.size(), back).ec, std::errc());
            EXPECT_EQ(bits(back), bits(k.seconds)) << got;
        }
    }
    // The ends of the range are still times.
    EXPECT_EQ(text(yearZero, TIME_DATE_TIME, 0), "0000-01-01T00:00:00");
    EXPECT_EQ(text(253402300799, TIME_DATE_TIME, 0), "9999-12-31T23:59:59");
    EXPECT_EQ(text(0, TIME_OF_DAY, 0), "00:00:00");
    EXPECT_EQ(text(86400, TIME_OF_DAY, 0), "24:00:00");
}

TEST(TimeText, CutsToTheBufferAndEndsInNul)
{
    const struct {
        double seconds;
        int kind;
        size_t size;
        const char *written;
    } cases[] = {
        {1797588000.25, TIME_DATE_TIME, 1, ""},
        {1797588000.25, TIME_DATE_TIME, 5, "2026"},
        {1797588000.25, TIME_DATE_TIME, 24, "2026-12-18T10:00:00.250"},
        {1797588000.25, TIME_DATE_TIME, 25, "2026-12-18T10:00:00.250Z"},
        {253402300800, TIME_DATE, 4, "253"},
    };
    for (const auto &k : cases) {
        char out[TIME_TEXT_SIZE + 1];
        std::memset(out, 'x', sizeof out);
        const int n = Time_text(k.seconds, k.kind, 3, 1, out, k.size);
        EXPECT_STREQ(out, k.written) << k.size;
        EXPECT_EQ(n, (int)std::strlen(k.written)) << k.size;
        EXPECT_EQ(out[k.size], 'x') << k.size; // nothing past the buffer
    }
}

// Short tokens of the bytes times are made of, and times with one byte
// changed: Time_token refuses each or takes it as a time whose text reads
// back to the same double.
TEST(TimeToken, AnyShortTokenIsRefusedOrReadsBack)
{
    std::mt19937 rng(20261219);
    const std::string alphabet = "0123456789012345678901234567890123456789::--//..TtZz+ ";
    std::vector<std::string> seeds;
    for (const ValidCase &k : validCases())
        seeds.push_back(k.token);
    int taken = 0;
    const int rounds = 200000;
    for (int i = 0; i < rounds; i++) {
        std::string token;
        if (i % 2) {
            const size_t length = rng() % 24;
            for (size_t j = 0; j < length; j++)
                token += rng() % 16 ? alphabet[rng() % alphabet.size()] : (char)(rng() % 256);
        } else {
            token = seeds[rng() % seeds.size()];
            const size_t at = rng() % (token.size() + 1);
            const char b = rng() % 4 ? alphabet[rng() % alphabet.size()] : (char)(rng() % 256);
            switch (rng() % 3) {
            case 0:
                token.insert(at, 1, b);
                break;
            case 1:
                if (at < token.size())
                    token[at] = b;
                break;
            default:
                if (at < token.size())
                    token.erase(at, 1);
            }
        }
        const int order = i % 4 ? dayFirst : monthFirst;
        TIME_TOKEN t = {42, 42, 42, 42, 42};
        const int r = read(token, order, &t);
        if (r == 0) {
            ASSERT_EQ(t.kind, 42) << token;
            continue;
        }
        ASSERT_EQ(r, 1) << token;
        taken++;
        ASSERT_TRUE(t.kind == TIME_DATE || t.kind == TIME_DATE_TIME || t.kind == TIME_OF_DAY)
            << token;
        ASSERT_EQ(t.kind == TIME_DATE, t.digits == TIME_DIGITS_DAYS) << token;
        ASSERT_TRUE(t.digits >= TIME_DIGITS_DAYS && t.digits <= TIME_DIGITS_MAX) << token;
        ASSERT_TRUE(t.zoned == 0 || (t.zoned == 1 && t.kind != TIME_DATE)) << token;
        ASSERT_TRUE(t.order == TIME_ORDER_NONE || t.kind != TIME_OF_DAY) << token;
        if (t.kind == TIME_OF_DAY) {
            ASSERT_TRUE(t.seconds >= 0 && t.seconds <= 86400) << token;
        }
        const std::string iso = text(t.seconds, t.kind, t.digits, t.zoned);
        TIME_TOKEN back;
        ASSERT_EQ(read(iso, monthFirst + dayFirst - order, &back), 1) << token << " -> " << iso;
        ASSERT_EQ(bits(back.seconds), bits(t.seconds)) << token << " -> " << iso;
        ASSERT_EQ(back.kind, t.kind) << token;
        ASSERT_EQ(back.digits, t.digits) << token;
        ASSERT_EQ(back.zoned, t.zoned) << token;
    }
    // Enough of them were times for the read-back to mean something.
    EXPECT_GT(taken, rounds / 20);
}

} // namespace
