/* time_token.cpp - dates and times of day as seconds, and back.
 *
 * The calendar is counted in whole days and whole seconds as integers,
 * and a fraction of a second as an integer over a power of ten: the
 * double is made once at the end, so "10:00:00.250" is 36000.25 exactly
 * and a date-time's fraction suffers only the one rounding its double
 * needs.  Writing rounds the double exactly, from its binary digits, so
 * that text read, written and read again gives the same double. */
#include "time_token.h"

#include "byte_class.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#define SECONDS_PER_DAY 86400
/* 0000-01-01T00:00:00 and 10000-01-01T00:00:00 in seconds from 1970:
 * the values a date may take, first and one past the last. */
#define FIRST_SECOND (-62167219200LL)
#define END_SECOND 253402300800LL

static const uint32_t powersOfTen[TIME_DIGITS_MAX + 1] = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};

/* Where in the token reading has got to. */
typedef struct TIME_CURSOR {
    const char *p;
    const char *end;
} TIME_CURSOR;

/* A time of day as read: seconds from midnight with the zone's offset
 * taken off (so possibly outside the day), and a fraction of a second. */
typedef struct CLOCK_READ {
    long long seconds;
    uint32_t fraction;  /* over 10^fractionDigits */
    int fractionDigits; /* 0..TIME_DIGITS_MAX */
    int digits;         /* TIME_DIGITS_MINUTES or 0..TIME_DIGITS_MAX */
    int zoned;
} CLOCK_READ;

/* Takes up to `most` digits; returns how many, their value in *value. */
static int Take_digits(TIME_CURSOR *c, int most, int *value)
{
    int n = 0, v = 0;
    while (n < most && c->p < c->end && Is_digit(*c->p)) {
        v = v * 10 + (*c->p++ - '0');
        n++;
    }
    *value = v;
    return n;
}

/* Two digits.  A third after them is left for the caller to refuse, as
 * every form wants a separator or the end there. */
static int Take_two_digits(TIME_CURSOR *c, int *value)
{
    if (c->end - c->p < 2 || !Is_digit(c->p[0]) || !Is_digit(c->p[1]))
        return 0;
    *value = (c->p[0] - '0') * 10 + (c->p[1] - '0');
    c->p += 2;
    return 1;
}

static int Take_byte(TIME_CURSOR *c, char b)
{
    if (c->p < c->end && *c->p == b) {
        c->p++;
        return 1;
    }
    return 0;
}

static int Leap_year(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

static int Valid_date(int year, int month, int day)
{
    static const int monthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1)
        return 0;
    return day <= monthDays[month - 1] + (month == 2 && Leap_year(year));
}

/* Rounds toward minus infinity, where C's division rounds toward zero. */
static long long Floor_div(long long a, long long b)
{
    assert(b > 0);
    const long long q = a / b;
    return q - (a % b < 0);
}

/* Days from 1970-01-01 to a valid date of years 0 to 9999.  The year is
 * counted from March, so that the leap day ends it, and in 400-year eras
 * of 146097 days each, which repeat exactly. */
static long long Days_from_civil(int year, int month, int day)
{
    const long long y = year - (month <= 2);
    const long long era = Floor_div(y, 400);
    const long long yearOfEra = y - era * 400;
    const long long dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    /* 719468: the days from 0000-03-01 to 1970-01-01. */
    return era * 146097 + dayOfEra - 719468;
}

/* Days_from_civil undone. */
static void Civil_from_days(long long days, int *year, int *month, int *day)
{
    const long long z = days + 719468;
    const long long era = Floor_div(z, 146097);
    const long long dayOfEra = z - era * 146097;
    const long long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long fromMarch = (5 * dayOfYear + 2) / 153;
    *day = (int)(dayOfYear - (153 * fromMarch + 2) / 5 + 1);
    *month = (int)(fromMarch < 10 ? fromMarch + 3 : fromMarch - 9);
    *year = (int)(yearOfEra + era * 400 + (*month <= 2));
}

/* After the point: one digit or more, TIME_DIGITS_MAX of them kept and
 * the next one rounding them (half up; a carry goes into the seconds).
 * Sets *nonzero when any digit is not 0. */
static int Read_fraction(TIME_CURSOR *c, CLOCK_READ *clock, int *nonzero)
{
    const char *first = c->p;
    uint32_t kept = 0;
    int any = 0;
    for (; c->p < c->end && Is_digit(*c->p); c->p++) {
        const int digit = *c->p - '0';
        const long long at = c->p - first;
        if (at < TIME_DIGITS_MAX)
            kept = kept * 10 + (uint32_t)digit;
        else if (at == TIME_DIGITS_MAX && digit >= 5)
            kept++;
        any |= digit;
    }
    const long long count = c->p - first;
    if (count == 0)
        return 0;
    clock->fractionDigits = count < TIME_DIGITS_MAX ? (int)count : TIME_DIGITS_MAX;
    if (kept == powersOfTen[TIME_DIGITS_MAX]) {
        kept = 0;
        clock->seconds++;
    }
    clock->fraction = kept;
    clock->digits = clock->fractionDigits;
    *nonzero = any != 0;
    return 1;
}

/* The rest of the token, after a time: nothing, or a zone.  *offset is
 * the zone's offset east of UTC in seconds. */
static int Read_zone(TIME_CURSOR *c, int *zoned, long long *offset)
{
    *zoned = 0;
    *offset = 0;
    if (c->p == c->end)
        return 1;
    const char sign = *c->p++;
    if (sign == 'Z' || sign == 'z') {
        *zoned = 1;
        return c->p == c->end;
    }
    if (sign != '+' && sign != '-')
        return 0;
    int hours, minutes = 0;
    if (!Take_two_digits(c, &hours) || hours > 23)
        return 0;
    if (c->p < c->end) {
        Take_byte(c, ':');
        if (!Take_two_digits(c, &minutes) || minutes > 59 || c->p != c->end)
            return 0;
    }
    *zoned = 1;
    *offset = (sign == '-' ? -1 : 1) * (hours * 3600LL + minutes * 60LL);
    return 1;
}

/* A time of day from its ':' on, its hour already taken, to the token's
 * end: :MM, then optionally :SS and .f, then optionally a zone. */
static int Read_clock_after_hour(TIME_CURSOR *c, int hour, CLOCK_READ *clock)
{
    int minute, second = 0, nonzero = 0;
    if (!Take_byte(c, ':') || !Take_two_digits(c, &minute) || minute > 59)
        return 0;
    clock->fraction = 0;
    clock->fractionDigits = 0;
    clock->digits = TIME_DIGITS_MINUTES;
    clock->seconds = 0;
    if (Take_byte(c, ':')) {
        if (!Take_two_digits(c, &second) || second > 60)
            return 0;
        clock->digits = 0;
        if (Take_byte(c, '.') && !Read_fraction(c, clock, &nonzero))
            return 0;
    }
    /* 24:00 is the day's end, not a time within it. */
    if (hour > 24 || (hour == 24 && (minute != 0 || second != 0 || nonzero)))
        return 0;
    long long offset;
    if (!Read_zone(c, &clock->zoned, &offset))
        return 0;
    clock->seconds += hour * 3600LL + minute * 60LL + second - offset;
    return 1;
}

/* A time of day of one or two hour digits, to the token's end. */
static int Read_clock(TIME_CURSOR *c, CLOCK_READ *clock)
{
    int hour;
    const int n = Take_digits(c, 2, &hour);
    return n >= 1 && Read_clock_after_hour(c, hour, clock);
}

/* One division, exactly rounded; none for the many times without a
 * fraction. */
static double Clock_fraction(const CLOCK_READ *clock)
{
    if (clock->fractionDigits == 0)
        return 0;
    return (double)clock->fraction / (double)powersOfTen[clock->fractionDigits];
}

/* The date of `days` from 1970, and after one separator a time, or
 * nothing: the whole item, into *out, when its value lies within years
 * 0000 to 9999. */
static int Finish_date(TIME_CURSOR *c, long long days, int separated, int order, TIME_TOKEN *out)
{
    CLOCK_READ clock = {0, 0, 0, TIME_DIGITS_DAYS, 0};
    if (separated && !Read_clock(c, &clock))
        return 0;
    if (c->p != c->end)
        return 0;
    const long long whole = days * SECONDS_PER_DAY + clock.seconds;
    /* The double too: 9999-12-31T23:59:59.99999 rounds to year 10000. */
    const double seconds = (double)whole + Clock_fraction(&clock);
    if (whole < FIRST_SECOND || seconds >= (double)END_SECOND)
        return 0;
    out->seconds = seconds;
    out->kind = separated ? TIME_DATE_TIME : TIME_DATE;
    out->digits = clock.digits;
    out->zoned = clock.zoned;
    out->order = order;
    return 1;
}

/* YYYY-MM-DD from its first '-', the year taken; then 'T', 't' or one
 * space and a time, or the end. */
static int Read_iso_date(TIME_CURSOR *c, int year, TIME_TOKEN *out)
{
    int month, day;
    if (!Take_byte(c, '-') || !Take_two_digits(c, &month) || !Take_byte(c, '-') ||
        !Take_two_digits(c, &day) || !Valid_date(year, month, day))
        return 0;
    const int separated = Take_byte(c, 'T') || Take_byte(c, 't') || Take_byte(c, ' ');
    return Finish_date(c, Days_from_civil(year, month, day), separated, TIME_ORDER_NONE, out);
}

/* D/M/YYYY, M/D/YYYY or D.M.YYYY from its first separator, the first
 * field taken; then one space and a time, or the end. */
static int Read_field_date(TIME_CURSOR *c, int first, int order, TIME_TOKEN *out)
{
    const char separator = *c->p++;
    int second, year;
    if (Take_digits(c, 2, &second) == 0 || !Take_byte(c, separator) ||
        Take_digits(c, 4, &year) != 4)
        return 0;
    int fields = TIME_ORDER_NONE, dayFirst = 1;
    if (separator == '/') {
        fields = first > 12    ? TIME_ORDER_DAY_FIRST
                 : second > 12 ? TIME_ORDER_MONTH_FIRST
                               : TIME_ORDER_EITHER;
        dayFirst = fields == TIME_ORDER_EITHER ? order != TIME_ORDER_MONTH_FIRST
                                               : fields == TIME_ORDER_DAY_FIRST;
    }
    const int day = dayFirst ? first : second, month = dayFirst ? second : first;
    if (!Valid_date(year, month, day))
        return 0;
    const int separated = Take_byte(c, ' ');
    return Finish_date(c, Days_from_civil(year, month, day), separated, fields, out);
}

/* A time of day alone, its hour taken.  Moved by its zone past either
 * midnight, it goes round the clock; so does a leap second's fraction
 * past 24:00 (23:59:60.5 is 00:00:00.5, as a date-time's would be). */
static int Read_time_of_day(TIME_CURSOR *c, int hour, TIME_TOKEN *out)
{
    CLOCK_READ clock;
    if (!Read_clock_after_hour(c, hour, &clock))
        return 0;
    if (clock.seconds < 0)
        clock.seconds += SECONDS_PER_DAY;
    else if (clock.seconds > SECONDS_PER_DAY ||
             (clock.seconds == SECONDS_PER_DAY && clock.fraction != 0))
        clock.seconds -= SECONDS_PER_DAY;
    assert(clock.seconds >= 0 && clock.seconds <= SECONDS_PER_DAY);
    out->seconds = (double)clock.seconds + Clock_fraction(&clock);
    out->kind = TIME_OF_DAY;
    out->digits = clock.digits;
    out->zoned = clock.zoned;
    out->order = TIME_ORDER_NONE;
    return 1;
}

int Time_token(const char *begin, const char *end, int order, TIME_TOKEN *out)
{
    assert(begin <= end && out);
    assert(order == TIME_ORDER_DAY_FIRST || order == TIME_ORDER_MONTH_FIRST);
    if (end < begin)
        return 0;
    /* The first digits and the byte after them tell the form: a plain
     * number goes no further. */
    TIME_CURSOR c = {begin, end};
    int first;
    const int n = Take_digits(&c, 4, &first);
    if (c.p == c.end)
        return 0;
    switch (*c.p) {
    case '-':
        return n == 4 && Read_iso_date(&c, first, out);
    case ':':
        return (n == 1 || n == 2) && Read_time_of_day(&c, first, out);
    case '/':
    case '.':
        return (n == 1 || n == 2) && Read_field_date(&c, first, order, out);
    default:
        return 0;
    }
}

/* Writes `value` as `width` digits, with leading zeros. */
static char *Put_digits(char *at, unsigned value, int width)
{
    for (int i = width - 1; i >= 0; i--) {
        at[i] = (char)('0' + value % 10);
        value /= 10;
    }
    return at + width;
}

/* `seconds` rounded to `digits` decimals, half up, exactly: whole seconds
 * (toward minus infinity) and a fraction over 10^digits.  The double is an
 * integer mantissa over a power of two, so mantissa x 10^digits (below
 * 2^83) over that power is the exact value scaled, and its remainder says
 * which way to round. */
static void Round_to_digits(double seconds, int digits, long long *whole, uint32_t *fraction)
{
    assert(std::fabs(seconds) < 0x1p40 && digits >= 0 && digits <= TIME_DIGITS_MAX);
    const int negative = seconds < 0;
    int exponent;
    const double normal = std::frexp(negative ? -seconds : seconds, &exponent);
    const uint64_t mantissa = (uint64_t)std::ldexp(normal, 53);
    const int shift = 53 - exponent; /* bits after the binary point */
    assert(shift > 0);
    const unsigned __int128 scaled = (unsigned __int128)mantissa * powersOfTen[digits];
    unsigned __int128 units = 0;
    /* Past 90 bits the scaled value is far below half a unit. */
    if (shift < 90) {
        units = scaled >> shift;
        const unsigned __int128 rest = scaled - (units << shift);
        const unsigned __int128 half = (unsigned __int128)1 << (shift - 1);
        /* Half up toward the later time: away from zero above it, toward
         * zero below it. */
        units += negative ? rest > half : rest >= half;
    }
    long long w = (long long)(units / powersOfTen[digits]);
    uint32_t f = (uint32_t)(units % powersOfTen[digits]);
    if (negative) {
        w = -w;
        if (f != 0) {
            w--;
            f = powersOfTen[digits] - f;
        }
    }
    *whole = w;
    *fraction = f;
}

/* HH:MM, then :SS and `digits` decimals when digits >= 0. */
static char *Put_clock(char *at, long long secondOfDay, uint32_t fraction, int digits)
{
    assert(secondOfDay >= 0 && secondOfDay <= SECONDS_PER_DAY);
    at = Put_digits(at, (unsigned)(secondOfDay / 3600), 2);
    *at++ = ':';
    at = Put_digits(at, (unsigned)(secondOfDay / 60 % 60), 2);
    if (digits >= 0) {
        *at++ = ':';
        at = Put_digits(at, (unsigned)(secondOfDay % 60), 2);
    }
    if (digits > 0) {
        *at++ = '.';
        at = Put_digits(at, fraction, digits);
    }
    return at;
}

/* The time as ISO 8601 into `text` (TIME_TEXT_SIZE bytes), without NUL;
 * returns its length, or -1 when the value is no time of that kind. */
static int Put_time(double seconds, int kind, int digits, int zoned, char *text)
{
    if (!std::isfinite(seconds))
        return -1;
    if (kind == TIME_OF_DAY ? seconds < 0 || seconds > SECONDS_PER_DAY
                            : seconds < (double)FIRST_SECOND || seconds >= (double)END_SECOND)
        return -1;
    long long whole;
    uint32_t fraction = 0;
    /* floor is exact, and a whole number of seconds rounds to the
     * minute or the day as the value itself does. */
    const long long floored = (long long)std::floor(seconds);
    if (kind == TIME_DATE)
        whole = Floor_div(floored + SECONDS_PER_DAY / 2, SECONDS_PER_DAY) * SECONDS_PER_DAY;
    else if (digits < 0)
        whole = Floor_div(floored + 30, 60) * 60;
    else
        Round_to_digits(seconds, digits, &whole, &fraction);
    if (kind != TIME_OF_DAY && whole >= END_SECOND)
        return -1;
    char *at = text;
    if (kind == TIME_OF_DAY) {
        at = Put_clock(at, whole, fraction, digits);
    } else {
        const long long days = Floor_div(whole, SECONDS_PER_DAY);
        int year, month, day;
        Civil_from_days(days, &year, &month, &day);
        at = Put_digits(at, (unsigned)year, 4);
        *at++ = '-';
        at = Put_digits(at, (unsigned)month, 2);
        *at++ = '-';
        at = Put_digits(at, (unsigned)day, 2);
        if (kind == TIME_DATE_TIME) {
            *at++ = 'T';
            at = Put_clock(at, whole - days * SECONDS_PER_DAY, fraction, digits);
        }
    }
    if (zoned && kind != TIME_DATE)
        *at++ = 'Z';
    assert(at - text < TIME_TEXT_SIZE);
    return (int)(at - text);
}

/* The shortest text that reads back to `seconds`: std::to_chars, which
 * neither the locale nor the C library changes. */
static int Put_number(double seconds, char *text)
{
    if (std::isnan(seconds)) {
        memcpy(text, "nan", 3);
        return 3;
    }
    const std::to_chars_result r = std::to_chars(text, text + TIME_TEXT_SIZE - 1, seconds);
    assert(r.ec == std::errc());
    return (int)(r.ptr - text);
}

int Time_text(double seconds, int kind, int digits, int zoned, char *out, size_t size)
{
    assert(out && size >= 1);
    assert(kind == TIME_DATE || kind == TIME_DATE_TIME || kind == TIME_OF_DAY);
    assert(digits >= TIME_DIGITS_DAYS && digits <= TIME_DIGITS_MAX);
    if (digits > TIME_DIGITS_MAX)
        digits = TIME_DIGITS_MAX;
    char text[TIME_TEXT_SIZE];
    int n = -1;
    if (kind == TIME_DATE || kind == TIME_DATE_TIME || kind == TIME_OF_DAY)
        n = Put_time(seconds, kind, digits, zoned, text);
    if (n < 0)
        n = Put_number(seconds, text);
    if ((size_t)n > size - 1)
        n = (int)(size - 1);
    memcpy(out, text, (size_t)n);
    out[n] = '\0';
    return n;
}
