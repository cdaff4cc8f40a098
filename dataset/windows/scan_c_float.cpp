/* scan_c_float.cpp - Scan_c_float.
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

#include <fast_float/fast_float.h>

#include <cmath>
#include <cstdint>
#include <limits>

static int Is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

static char Lower(char c) { return c >= 'A' && c <= 'Z' ? (char)(c - 'A' + 'a') : c; }

static int Is_digit(char c) { return c >= '0' && c <= '9'; }

static int Hex_value(char c)
{
    if (Is_digit(c))
        return c - '0';
    c = Lower(c);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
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

/* The hexadecimal digits in [p, end), after "0x", as strtof reads them. */
static float Hex_value_of(const char *p, const char *end)
{
    uint64_t mantissa = 0;
    long exponent = 0; /* value = mantissa * 2^exponent, plus sticky */
    int sticky = 0;
    int digits = 0;
    int d;
    for (; p < end && (d = Hex_value(*p)) >= 0; p++, digits++) {
        if (mantissa >> 60 == 0)
            mantissa = mantissa * 16 + (uint64_t)d;
        else {
            exponent += 4;
            sticky |= d != 0;
        }
    }
    if (p < end && *p == '.') {
        for (p++; p < end && (d = Hex_value(*p)) >= 0; p++, digits++) {
            if (mantissa >> 60 == 0) {
                mantissa = mantissa * 16 + (uint64_t)d;
                exponent -= 4;
            } else
                sticky |= d != 0;
        }
    }
    if (digits == 0)
        return 0.0f; /* "0x." reads as the "0" before the x */
    if (p + 1 < end && Lower(*p) == 'p') {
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
            exponent += negative ? -written : written;
        }
    }
    if (mantissa == 0)
        return 0.0f;
    int bits = 64;
    while ((mantissa >> (bits - 1)) == 0)
        bits--;
    const long top = exponent + bits - 1; /* the value lies in [2^top, 2^(top+1)) */
    if (top > 127)
        return std::numeric_limits<float>::infinity();
    /* Keep 24 significant bits, or fewer below the normal range, where the
     * last bit kept is worth 2^-149. */
    long shift = top >= -126 ? bits - 24 : -149 - exponent;
    if (shift <= 0)
        return std::ldexp((float)mantissa, (int)exponent);
    uint64_t kept = shift >= 64 ? 0 : mantissa >> shift;
    const int half = shift - 1 < 64 ? (int)((mantissa >> (shift - 1)) & 1) : 0;
    const int below = sticky || (shift - 1 > 0 && (shift - 1 >= 64
                                                       ? mantissa != 0
                                                       : (mantissa & ((UINT64_C(1) << (shift - 1)) - 1)) != 0));
    if (half && (below || (kept & 1)))
        kept++;
    /* kept is at most 2^24, so both the conversion and the scaling are exact
     * (or overflow to infinity, as rounding to nearest does). */
    return std::ldexp((float)kept, (int)(exponent + shift));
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
    if (Lower(*p) == 'n') {
        if (!Follows(p, "nan"))
            return 0;
        /* Whatever follows, "(chars)" too, is left unread. */
        value = std::numeric_limits<float>::quiet_NaN();
    } else if (Lower(*p) == 'i') {
        if (!Follows(p, "inf"))
            return 0;
        /* Once past "inf", an "i" commits to "infinity". */
        if (Lower(p[3]) == 'i' && !Follows(p + 3, "inity"))
            return 0;
        value = std::numeric_limits<float>::infinity();
    } else {
        const char *start = p;
        int hex = 0;
        int gotDigit = 0;
        if (*p == '0' && Lower(p[1]) == 'x') {
            hex = 1;
            p += 2;
        }
        const char exponentChar = hex ? 'p' : 'e';
        int gotDot = 0, gotExponent = 0;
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
        if (p == start || (hex && p == start + 2))
            return 0;
        if (hex) {
            value = Hex_value_of(start + 2, p);
        } else {
            const fast_float::from_chars_result r = fast_float::from_chars(start, p, value);
            if (r.ec != std::errc() || r.ptr == start)
                return 0;
        }
    }
    *out = negative ? -value : value;
    return 1;
}
