/* short_decimal.h - the common shape of a number in logger output: a plain
 * decimal such as "-47.99271" or "4.222295e+00", split into its digits and
 * its decimal exponent.  Shared by the float and the double scanners, each
 * of which then decides whether the pair is small enough to convert exactly
 * with one IEEE operation.  It recognises that one shape only, for speed,
 * and refuses the rest to the full conversion: the number grammar itself
 * (signs, hex, inf, nan, where a number ends) is long_token.cpp's walk. */
#ifndef COLVANTRIX_SHORT_DECIMAL_H
#define COLVANTRIX_SHORT_DECIMAL_H

#include "byte_class.h"

#include <stdint.h>

/* Splits [p, end) when it is an optional sign, digits with an optional
 * point (at least one digit, at most 19 in all, so that they fit a
 * uint64_t), an optional exponent of at most 4 digits, and then only the
 * line's end: *negative, *mantissa (the digits as one integer) and
 * *exponent (value = mantissa x 10^exponent).  Returns 1 then, 0 (the
 * outputs undefined) for anything else.
 * The digit tests are Is_digit written out: GCC then shares the
 * subtraction with the digit's value, which it does not through the inline
 * function, and this is the hottest loop of a file's read (some 9% more
 * instructions in Scan_float_how otherwise). */
static inline int Split_short_decimal(const char *p, const char *end, int *negative,
                                      uint64_t *mantissa, int *exponent)
{
    *negative = 0;
    if (p < end && (*p == '+' || *p == '-')) {
        *negative = *p == '-';
        p++;
    }
    uint64_t m = 0;
    const char *digits = p;
    while (p < end && (unsigned char)(*p - '0') < 10)
        m = m * 10 + (uint64_t)(*p++ - '0');
    int count = (int)(p - digits);
    int e = 0;
    if (p < end && *p == '.') {
        const char *fraction = ++p;
        while (p < end && (unsigned char)(*p - '0') < 10)
            m = m * 10 + (uint64_t)(*p++ - '0');
        e = -(int)(p - fraction);
        count += (int)(p - fraction);
    }
    if (count == 0 || count > 19)
        return 0;
    if (p < end && (*p == 'e' || *p == 'E')) {
        p++;
        int expNegative = 0;
        if (p < end && (*p == '+' || *p == '-')) {
            expNegative = *p == '-';
            p++;
        }
        const char *expDigits = p;
        int written = 0;
        while (p < end && (unsigned char)(*p - '0') < 10 && p - expDigits < 4)
            written = written * 10 + (*p++ - '0');
        if (p == expDigits || (p < end && (unsigned char)(*p - '0') < 10))
            return 0;
        e += expNegative ? -written : written;
    }
    /* A token's white space can only be the line's end: it never holds
     * space or tab. */
    while (p < end && Is_line_end(*p))
        p++;
    if (p != end)
        return 0;
    *mantissa = m;
    *exponent = e;
    return 1;
}

#endif
