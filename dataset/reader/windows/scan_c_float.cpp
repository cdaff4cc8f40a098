/* scan_c_float.cpp - reads a number as glibc's sscanf "%f" does, without
 * scanf or a locale, for the Windows build.
 *
 * Two stages, as in glibc: first scanf's own matching, which takes
 * characters while they can still be part of a number (so "1e+" and
 * "0x1.8p" are taken whole, "0x" alone is a failure, and after "nan" or
 * "inf" nothing more is looked at except the rest of "infinity"); then the
 * conversion of what was taken, which uses its longest valid prefix ("1e+"
 * is 1, "0x." is 0).  Decimal conversion is fast_float's, which is
 * correctly rounded like glibc's; hexadecimal is exact integer arithmetic
 * rounded to nearest, ties to even. */
#include "scan_c_float.h"

#include "../byte_class.h"

#include <fast_float/fast_float.h>

#include <cmath>
#include <cstdint>
#include <limits>

/* The white space scanf skips before a number. */
static int Is_space(char c) { return Is_token_separator(c) || Is_line_end(c); }

static char Lower(char c) { return c >= 'A' && c <= 'Z' ? (char)(c - 'A' + 'a') : c; }

static int Hex_value(char c)
{
    if (!Is_hex_digit(c))
        return -1;
    return Is_digit(c) ? c - '0' : Lower(c) - 'a' + 10;
}

/* Whether `word` (lower case) follows at p, in any case. */
static int Follows(const char *p, const char *word)
{
    for (; *word; p++, word++)
        if (Lower(*p) != *word)
            return 0;
    return 1;
}

/* Exponents beyond this already overflow or underflow any float, so larger
 * ones are held here rather than risk an int overflow. */
#define EXPONENT_CAP 100000000L

/* A hexadecimal number as read so far: mantissa x 2^exponent, and whether
 * any digit that did not fit the mantissa was not zero. */
typedef struct HEX_NUMBER {
    uint64_t mantissa;
    long exponent;
    int sticky;
    int digits;
} HEX_NUMBER;

/* Takes the digits of [p, end) up to the exponent: 60 bits of them, the
 * rest into the sticky bit.  Returns where they end. */
static const char *Read_hex_digits(const char *p, const char *end, HEX_NUMBER *h)
{
    int d;
    for (; p < end && (d = Hex_value(*p)) >= 0; p++, h->digits++) {
        if (h->mantissa >> 60 == 0)
            h->mantissa = h->mantissa * 16 + (uint64_t)d;
        else {
            h->exponent += 4;
            h->sticky |= d != 0;
        }
    }
    if (p < end && *p == '.') {
        for (p++; p < end && (d = Hex_value(*p)) >= 0; p++, h->digits++) {
            if (h->mantissa >> 60 == 0) {
                h->mantissa = h->mantissa * 16 + (uint64_t)d;
                h->exponent -= 4;
            } else
                h->sticky |= d != 0;
        }
    }
    return p;
}

/* Adds the binary exponent "p[+-]digits" at p, when one is there. */
static void Read_binary_exponent(const char *p, const char *end, HEX_NUMBER *h)
{
    if (!(p + 1 < end && Lower(*p) == 'p'))
        return;
    const char *q = p + 1;
    int negative = 0;
    if (*q == '+' || *q == '-') {
        negative = *q == '-';
        q++;
    }
    if (q < end && Is_digit(*q)) {
        long written = 0;
        for (; q < end && Is_digit(*q); q++)
            if (written < EXPONENT_CAP)
                written = written * 10 + (*q - '0');
        h->exponent += negative ? -written : written;
    }
}

/* The nearest float to a non-zero number, ties to even. */
static float Round_hex(const HEX_NUMBER *h)
{
    const uint64_t mantissa = h->mantissa;
    int bits = 64;
    while ((mantissa >> (bits - 1)) == 0)
        bits--;
    const long top = h->exponent + bits - 1; /* the value lies in [2^top, 2^(top+1)) */
    if (top > 127)
        return std::numeric_limits<float>::infinity();
    /* Keep 24 significant bits, or fewer below the normal range, where the
     * last bit kept is worth 2^-149. */
    long shift = top >= -126 ? bits - 24 : -149 - h->exponent;
    if (shift <= 0)
        return std::ldexp((float)mantissa, (int)h->exponent);
    uint64_t kept = shift >= 64 ? 0 : mantissa >> shift;
    const int half = shift - 1 < 64 ? (int)((mantissa >> (shift - 1)) & 1) : 0;
    const int below = h->sticky || (shift - 1 > 0 && (shift - 1 >= 64
                                                          ? mantissa != 0
                                                          : (mantissa & ((UINT64_C(1) << (shift - 1)) - 1)) != 0));
    if (half && (below || (kept & 1)))
        kept++;
    /* kept is at most 2^24, so both the conversion and the scaling are exact
     * (or overflow to infinity, as rounding to nearest does). */
    return std::ldexp((float)kept, (int)(h->exponent + shift));
}

/* The hexadecimal digits in [p, end), after "0x", as strtof reads them. */
static float Hex_value_of(const char *p, const char *end)
{
    HEX_NUMBER h = {0, 0, 0, 0};
    p = Read_hex_digits(p, end, &h);
    if (h.digits == 0)
        return 0.0f; /* "0x." reads as the "0" before the x */
    Read_binary_exponent(p, end, &h);
    if (h.mantissa == 0)
        return 0.0f;
    return Round_hex(&h);
}

/* inf, infinity or nan at p, after the sign.  Returns 0 when scanf would
 * fail there. */
static int Scan_word(const char *p, float *value)
{
    if (Lower(*p) == 'n') {
        if (!Follows(p, "nan"))
            return 0;
        /* Whatever follows, "(chars)" too, is left unread. */
        *value = std::numeric_limits<float>::quiet_NaN();
        return 1;
    }
    if (!Follows(p, "inf"))
        return 0;
    /* Once past "inf", an "i" commits to "infinity". */
    if (Lower(p[3]) == 'i' && !Follows(p + 3, "inity"))
        return 0;
    *value = std::numeric_limits<float>::infinity();
    return 1;
}

/* scanf's matching: the characters from `start` on that can still be part
 * of a number, with a point and an exponent at most once each.  Returns
 * where they end. */
static const char *Match_number(const char *start, int hex)
{
    const char *p = hex ? start + 2 : start;
    const char exponentChar = hex ? 'p' : 'e';
    int gotDigit = 0, gotDot = 0, gotExponent = 0;
    for (;; p++) {
        const char c = *p;
        if (Is_digit(c) || (hex && !gotExponent && Hex_value(c) >= 0))
            gotDigit = 1;
        else if (gotExponent && Lower(p[-1]) == exponentChar && (c == '+' || c == '-'))
            ;
        else if (gotDigit && !gotExponent && Lower(c) == exponentChar)
            gotExponent = gotDot = 1;
        else if (!gotDot && c == '.')
            gotDot = 1;
        else
            break;
    }
    return p;
}

int Scan_c_float(const char *p, float *out)
{
    while (Is_space(*p))
        p++;
    if (*p == '\0')
        return 0;
    int negative = 0;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        p++;
    }
    float value;
    if (Lower(*p) == 'n' || Lower(*p) == 'i') {
        if (!Scan_word(p, &value))
            return 0;
    } else {
        const int hex = *p == '0' && Lower(p[1]) == 'x';
        const char *end = Match_number(p, hex);
        if (end == p || (hex && end == p + 2))
            return 0;
        if (hex) {
            value = Hex_value_of(p + 2, end);
        } else {
            const fast_float::from_chars_result r = fast_float::from_chars(p, end, value);
            if (r.ec != std::errc() || r.ptr == p)
                return 0;
        }
    }
    *out = negative ? -value : value;
    return 1;
}
