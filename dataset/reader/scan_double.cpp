/* scan_double.cpp - a token's number in double precision, for the columns
 * read relative to their first value.
 *
 * A Unix time such as 1700000835.9 keeps its tenths only in double, so the
 * reader subtracts in double before it stores a float.  The double must
 * be the one strtod gives on every platform: plain decimals take Clinger's
 * exact path (a mantissa of at most 2^53 times an exact power of ten, one
 * IEEE operation), other decimals fast_float's correctly rounded
 * conversion, hexadecimals exact integer arithmetic rounded to nearest,
 * ties to even.  Nothing here asks the C library, whose strtod is not
 * correctly rounded everywhere. */
#include "scan_float.h"

#include "byte_class.h"
#include "short_decimal.h"

#include <fast_float/fast_float.h>

#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>

/* Exact powers of ten in double precision. */
static const double exactDoublePowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                           1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

/* Exponents beyond this already overflow or underflow any double; larger
 * ones are held here rather than risk an overflow. */
#define EXPONENT_CAP 100000000LL

/* The common case, taken whole: a plain decimal whose digits make an
 * integer m <= 2^53 and whose decimal exponent lies within +-22.  Every
 * token it takes, Scan_float_how takes whole too (its value lies well
 * inside the float range and is zero only when every digit is).  Returns 0
 * for anything else. */
static int Short_decimal_double(const char *p, const char *end, double *out)
{
    int negative, exponent;
    uint64_t mantissa;
    if (!Split_short_decimal(p, end, &negative, &mantissa, &exponent) ||
        mantissa > (UINT64_C(1) << 53) || exponent < -22 || exponent > 22)
        return 0;
    double value = (double)mantissa;
    if (exponent > 0)
        value *= exactDoublePowers[exponent];
    else if (exponent < 0)
        value /= exactDoublePowers[-exponent];
    *out = negative ? -value : value;
    return 1;
}

static int Hex_digit_value(char c)
{
    return Is_digit(c) ? c - '0' : (c | 0x20) - 'a' + 10;
}

/* A hexadecimal number: mantissa x 2^exponent, and whether a digit that
 * did not fit the mantissa was not zero. */
typedef struct HEX_DOUBLE {
    uint64_t mantissa;
    long long exponent;
    int sticky;
    int digits;
} HEX_DOUBLE;

/* The digits of [p, end) up to the exponent: 60 bits of them, the rest
 * into the sticky bit.  Returns where they end. */
static const char *Hex_digits(const char *p, const char *end, HEX_DOUBLE *h)
{
    int fraction = 0;
    for (; p < end; p++) {
        if (*p == '.' && !fraction) {
            fraction = 1;
            continue;
        }
        if (!Is_hex_digit(*p))
            break;
        const int d = Hex_digit_value(*p);
        h->digits++;
        if (h->mantissa >> 60 == 0) {
            h->mantissa = h->mantissa * 16 + (uint64_t)d;
            if (fraction)
                h->exponent -= 4;
        } else {
            h->sticky |= d != 0;
            if (!fraction)
                h->exponent += 4;
        }
    }
    return p;
}

/* Adds "p[+-]digits" at p, when it is there in full. */
static void Hex_exponent(const char *p, const char *end, HEX_DOUBLE *h)
{
    if (!(p + 1 < end && (*p | 0x20) == 'p'))
        return;
    const char *q = p + 1;
    int negative = 0;
    if (q < end && (*q == '+' || *q == '-')) {
        negative = *q == '-';
        q++;
    }
    if (!(q < end && Is_digit(*q)))
        return;
    long long written = 0;
    for (; q < end && Is_digit(*q); q++)
        if (written < EXPONENT_CAP)
            written = written * 10 + (*q - '0');
    h->exponent += negative ? -written : written;
}

/* The nearest double to a non-zero hexadecimal number, ties to even. */
static double Round_hex_double(const HEX_DOUBLE *h)
{
    const uint64_t mantissa = h->mantissa;
    int bits = 64;
    while ((mantissa >> (bits - 1)) == 0)
        bits--;
    const long long top = h->exponent + bits - 1; /* the value lies in [2^top, 2^(top+1)) */
    if (top > 1023)
        return std::numeric_limits<double>::infinity();
    /* 53 significant bits, or fewer below the normal range, where the last
     * bit kept is worth 2^-1074. */
    const long long shift = top >= -1022 ? bits - 53 : -1074 - h->exponent;
    if (shift <= 0)
        return std::ldexp((double)mantissa, (int)h->exponent);
    const uint64_t kept0 = shift >= 64 ? 0 : mantissa >> shift;
    const int half = shift - 1 < 64 ? (int)((mantissa >> (shift - 1)) & 1) : 0;
    const int below =
        h->sticky ||
        (shift - 1 > 0 && (shift - 1 >= 64 ? mantissa != 0
                                           : (mantissa & ((UINT64_C(1) << (shift - 1)) - 1)) != 0));
    const uint64_t kept = kept0 + (half && (below || (kept0 & 1)));
    /* kept is at most 2^53: the conversion is exact, and so is the scaling
     * (or it overflows to infinity, as rounding to nearest does). */
    return std::ldexp((double)kept, (int)(h->exponent + shift));
}

/* The hexadecimal number after "0x" at p.  "0x." and "0x" with no digit
 * read as the 0 before the x. */
static double Hex_double(const char *p, const char *end)
{
    HEX_DOUBLE h = {0, 0, 0, 0};
    p = Hex_digits(p, end, &h);
    if (h.digits == 0)
        return 0.0;
    Hex_exponent(p, end, &h);
    if (h.mantissa == 0)
        return 0.0;
    return Round_hex_double(&h);
}

/* The double of a token the library converted (Scan_float_how gave
 * `single`), read as strtod reads it. */
static double Library_double(const char *p, const char *end, float single)
{
    while (p < end && (Is_token_separator(*p) || Is_line_end(*p)))
        p++;
    int negative = 0;
    if (p < end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        p++;
    }
    assert(p < end); /* the library found a number */
    if ((*p | 0x20) == 'i' || (*p | 0x20) == 'n')
        return (double)single; /* inf, nan: the float holds them exactly, sign and all */
    double value = 0.0;
    if (*p == '0' && p + 1 < end && (p[1] | 0x20) == 'x')
        value = Hex_double(p + 2, end);
    else
        fast_float::from_chars(p, end, value); /* the longest decimal at p, as strtod */
    return negative ? -value : value;
}

int Scan_double_how(const char *begin, const char *end, double *out)
{
    assert(begin <= end && (size_t)(end - begin) <= SCAN_FLOAT_MAX_TOKEN);
    if ((size_t)(end - begin) > SCAN_FLOAT_MAX_TOKEN)
        return 0;
    if (Short_decimal_double(begin, end, out))
        return SCAN_FLOAT_WHOLE;
    float single = 0.0f;
    const int how = Scan_float_how(begin, end, &single);
    if (how)
        *out = Library_double(begin, end, single);
    return how;
}
