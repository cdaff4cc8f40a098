/* report_rounding.cpp - the read report's check on rounding.
 *
 * A float keeps 24 bits: near 1.7e9 its step is 128, so times written to a
 * tenth of a second collapse onto a few values and smooth curves become
 * stairs, and nothing in the cells says so.  The unit the file wrote is
 * taken from the first row's text; a column whose step is above it, and
 * large enough to see against the column's spread, is reported.  Doubles
 * printed with 15 digits, whose spread dwarfs the step, are not. */
#include "report_rounding.h"

#include "report_record.h"

#include "byte_class.h"
#include "reader_types.h"

#include <cassert>
#include <cmath>

/* A step is seen when it is above this share of the column's spread. */
#define VISIBLE_SHARE 1e-4

/* Samples taken of a column before the full look: enough to find its size
 * in any column worth the look, few enough to cost nothing. */
#define SIZE_SAMPLES 256

/* Decimal exponents beyond these make no difference to the check. */
#define UNIT_EXPONENT_LIMIT 400

static const char *Digits(const char *p, const char *end, long long *count)
{
    const char *start = p;
    while (p < end && Is_digit(*p))
        p++;
    *count = p - start;
    return p;
}

/* The decimal exponent of the last digit of the plain decimal [p, end):
 * returns 0 when it is no plain decimal. */
static int Last_digit_exponent(const char *p, const char *end, long long *exponent)
{
    while (p < end && (Is_line_end(*p) || Is_token_separator(*p)))
        p++;
    if (p < end && (*p == '+' || *p == '-'))
        p++;
    long long whole = 0, fraction = 0, written = 0;
    p = Digits(p, end, &whole);
    if (p < end && *p == '.')
        p = Digits(p + 1, end, &fraction);
    if (whole + fraction == 0)
        return 0;
    if (p < end && (*p | 0x20) == 'e') {
        p++;
        const int negative = p < end && *p == '-';
        if (p < end && (*p == '+' || *p == '-'))
            p++;
        const char *digits = p;
        for (; p < end && Is_digit(*p); p++)
            if (written < UNIT_EXPONENT_LIMIT * 10)
                written = written * 10 + (*p - '0');
        if (p == digits)
            return 0;
        written = negative ? -written : written;
    }
    while (p < end && Is_line_end(*p))
        p++;
    if (p != end)
        return 0;
    *exponent = written - fraction;
    return 1;
}

void Rounding_first_row_token(READER *r, int column, const char *begin, const char *end, int how)
{
    assert(column >= 0 && column < DATA_MAX_COLUMNS && begin <= end);
    REPORT_STATE *k = &r->at.report;
    long long exponent = 0;
    k->unitKnown[column] = how != 0 && Last_digit_exponent(begin, end, &exponent);
    if (exponent < -UNIT_EXPONENT_LIMIT)
        exponent = -UNIT_EXPONENT_LIMIT;
    if (exponent > UNIT_EXPONENT_LIMIT)
        exponent = UNIT_EXPONENT_LIMIT;
    k->unitExponent[column] = (int)exponent;
}

/* The step between floats at magnitude `size`. */
static double Float_step(double size)
{
    if (!(size > 0.0))
        return std::ldexp(1.0, -149);
    int exponent = 0;
    std::frexp(size, &exponent); /* size in [2^(exponent-1), 2^exponent) */
    const int stepExponent = exponent - 24;
    return std::ldexp(1.0, stepExponent < -149 ? -149 : stepExponent);
}

/* The largest magnitude among a few of the column's finite values. */
static double Sampled_size(const float *v, int rows)
{
    const int stride = rows / SIZE_SAMPLES + 1;
    double size = 0.0;
    for (int r = 0; r < rows; r += stride)
        if (std::isfinite(v[r]) && std::fabs((double)v[r]) > size)
            size = std::fabs((double)v[r]);
    if (std::isfinite(v[rows - 1]) && std::fabs((double)v[rows - 1]) > size)
        size = std::fabs((double)v[rows - 1]);
    return size;
}

/* Checks one column; returns 1, with its step and size, when it is
 * rounded beyond `unit`. */
static int Column_rounded(const float *v, int rows, double unit, double *step, double *size)
{
    if (!(Float_step(Sampled_size(v, rows)) > unit))
        return 0;
    double low = INFINITY, high = -INFINITY;
    for (int r = 0; r < rows; r++) {
        const double x = v[r];
        if (std::isfinite(x)) {
            low = x < low ? x : low;
            high = x > high ? x : high;
        }
    }
    if (low > high)
        return 0;
    *size = std::fabs(low) > std::fabs(high) ? std::fabs(low) : std::fabs(high);
    *step = Float_step(*size);
    const double spread = high - low;
    return *step > unit && (spread == 0.0 || *step > spread * VISIBLE_SHARE);
}

/* The unit of the last digit a time column's times were written to. */
static double Time_unit(int digits)
{
    if (digits == TIME_DIGITS_DAYS)
        return 86400.0;
    if (digits == TIME_DIGITS_MINUTES)
        return 60.0;
    return std::pow(10.0, -digits);
}

/* READ_TIMES: times kept less the column's first keep the file's digits
 * only while they stay near it; a day from it, a float steps by 8 ms. */
static void Check_times(READER *r, int rows, int columns)
{
    READ_REPORT *report = &r->at.report.facts;
    for (int c = 0; c < columns; c++) {
        const COLUMN_TIMES *times = &r->at.times[c];
        if (times->kind == 0)
            continue;
        const double unit = Time_unit(times->digits);
        const double step = Float_step(Sampled_size(r->store->column[c], rows));
        if (!(step > unit) || report->timeRoundedColumn != 0)
            continue;
        report->timeRoundedColumn = Record_place(r, c);
        report->timeRoundedStep = step;
        report->timeWrittenUnit = unit;
    }
}

void Rounding_check(READER *r, int rows, int columns)
{
    assert(rows >= 0 && rows <= DATA_ALL_MAX_ROWS && columns >= 0 && columns <= DATA_MAX_COLUMNS);
    if (rows == 0)
        return;
    const REPORT_STATE *k = &r->at.report;
    READ_REPORT *report = &r->at.report.facts;
    for (int c = 0; c < columns; c++) {
        if (!k->unitKnown[c] || r->at.offsets[c] != 0.0)
            continue;
        const double unit = std::pow(10.0, k->unitExponent[c]);
        double step = 0.0, size = 0.0;
        if (!Column_rounded(r->store->column[c], rows, unit, &step, &size))
            continue;
        if (report->roundedColumns++ == 0) {
            report->roundedColumn = Record_place(r, c);
            report->roundedStep = step;
            report->roundedNear = size;
            report->writtenStep = unit;
        }
    }
    if (r->ways.options & READ_TIMES)
        Check_times(r, rows, columns);
}
