/* scan_float.cpp - converts a token as sscanf "%f" does, fast for the plain
 * decimals that make up most data files.
 *
 * Most tokens in a data file are plain decimals ("-1.25", "3e-05"), and for
 * those fast_float gives the correctly rounded float, which is what the C
 * library's scanf stores too.  Everything that could make the two disagree
 * goes to the platform's C-locale sscanf instead: hex floats, inf and nan, leading white
 * space, trailing garbage ("1.5abc", "1e+"), and results that over- or
 * underflow (where only the library's own rules say what is stored). */
#include "scan_float.h"

#include "byte_class.h"
#include "short_decimal.h"
#include "platform.h"

#include <fast_float/fast_float.h>

#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>

static char fallbackToken[SCAN_FLOAT_MAX_TOKEN + 1];

/* Exact powers of ten in single precision. */
static const float exactPowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f,
                                         1e6f, 1e7f, 1e8f, 1e9f, 1e10f};

/* Logger output is mostly short decimals such as "-47.99271" or
 * "4.222295e+00".  When the digits make an integer m <= 2^24 and the decimal
 * exponent e lies within +-10, both m and 10^|e| are exact floats, so one
 * IEEE multiplication or division rounds m * 10^e correctly: the same float
 * the library computes.  Returns 0 for anything else. */
static int Short_decimal(const char *p, const char *end, float *out)
{
    int negative, exponent;
    uint64_t mantissa;
    if (!Split_short_decimal(p, end, &negative, &mantissa, &exponent) || mantissa > (1u << 24) ||
        exponent < -10 || exponent > 10)
        return 0;
    float value = (float)mantissa;
    if (exponent > 0)
        value *= exactPowersOfTen[exponent];
    else if (exponent < 0)
        value /= exactPowersOfTen[-exponent];
    *out = negative ? -value : value;
    return 1;
}

static int Fast_scan(const char *p, const char *end, float *out)
{
    int negative = 0;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        p++;
    }
    if (p >= end)
        return 0;
    if (!(Is_digit(*p) || (*p == '.' && p + 1 < end && Is_digit(p[1]))))
        return 0;
    if (*p == '0' && p + 1 < end && (p[1] == 'x' || p[1] == 'X'))
        return 0;
    float value = 0.0f;
    const fast_float::from_chars_result r = fast_float::from_chars(p, end, value);
    if (r.ec != std::errc())
        return 0;
    for (const char *q = r.ptr; q < end; q++)
        if (!Is_line_end(*q))
            return 0;
    if (!std::isfinite(value))
        return 0;
    if (value == 0.0f) {
        /* Zero is only plain when every digit of the mantissa is zero. */
        for (const char *q = p; q < r.ptr && *q != 'e' && *q != 'E'; q++)
            if (*q >= '1' && *q <= '9')
                return 0;
    }
    *out = negative ? -value : value;
    return 1;
}

static int Library_scan(const char *begin, const char *end, float *out)
{
    const size_t length = (size_t)(end - begin);
    memcpy(fallbackToken, begin, length);
    fallbackToken[length] = '\0';
    return Platform_scan_float(fallbackToken, out);
}

int Scan_float_plain(const char *begin, const char *end, float *out)
{
    assert(begin <= end && (size_t)(end - begin) <= SCAN_FLOAT_MAX_TOKEN);
    return Short_decimal(begin, end, out) || Fast_scan(begin, end, out);
}

int Scan_float_how(const char *begin, const char *end, float *out)
{
    /* Longer tokens are condensed first (long_token.h).  A caller that
     * breaks this stops here in a debug build; in a release build it gets
     * the defined "nothing stored" (0, *out untouched) that the header
     * promises, rather than a copy past the end of fallbackToken. */
    assert(begin <= end && (size_t)(end - begin) <= SCAN_FLOAT_MAX_TOKEN);
    if ((size_t)(end - begin) > SCAN_FLOAT_MAX_TOKEN) /* end < begin wraps above it too */
        return 0;
    if (Scan_float_plain(begin, end, out))
        return SCAN_FLOAT_WHOLE;
    return Library_scan(begin, end, out) ? SCAN_FLOAT_LIBRARY : 0;
}

int Scan_float(const char *begin, const char *end, float *out)
{
    return Scan_float_how(begin, end, out) != 0;
}
