/* cell_text.cpp - cells as text that reads back to what they are, the same
 * on every platform: std::to_chars, not printf, whose rounding and names
 * for the special values differ between C libraries. */
#include "cell_text.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

/* The significant decimal digits a double holds. */
#define DOUBLE_DIGITS 17

/* Digits after the decimal point in [first, last). */
static int Decimals(const char *first, const char *last)
{
    const char *dot = (const char *)memchr(first, '.', (size_t)(last - first));
    return dot ? (int)(last - dot - 1) : 0;
}

/* The power of ten of v's leading digit (2 for 123.4, -1 for 0.5); 0 for 0. */
static int Decimal_exponent(double v)
{
    char text[CELL_TEXT_SIZE];
    const std::to_chars_result r =
        std::to_chars(text, text + sizeof text - 1, v, std::chars_format::scientific);
    assert(r.ec == std::errc());
    *r.ptr = '\0';
    const char *e = strchr(text, 'e');
    return e ? (int)strtol(e + 1, NULL, 10) : 0;
}

static size_t Put(char *out, size_t size, const char *text)
{
    const size_t n = strlen(text);
    assert(n < size);
    (void)size; /* only the assert reads it */
    memcpy(out, text, n + 1);
    return n;
}

static size_t Put_special(char *out, size_t size, double v)
{
    if (std::isnan(v))
        return Put(out, size, "nan");
    return Put(out, size, v < 0 ? "-inf" : "inf");
}

/* `v` in fixed notation with exactly `decimals` decimals.  Where v's own
 * shortest text has no more, that text padded with zeros, so that the
 * digits past it are zeros rather than those of v's binary expansion
 * (0.1 as 0.10000000000000000, not 0.10000000000000001): both read back
 * to v, and the first says no more than is known. */
static size_t Put_fixed(char *out, size_t size, double v, int decimals)
{
    std::to_chars_result r = std::to_chars(out, out + size - 1, v, std::chars_format::fixed);
    assert(r.ec == std::errc());
    const int shortest = Decimals(out, r.ptr);
    if (shortest > decimals) {
        r = std::to_chars(out, out + size - 1, v, std::chars_format::fixed, decimals);
        assert(r.ec == std::errc());
    } else if (decimals > 0) {
        if (shortest == 0)
            *r.ptr++ = '.';
        for (int d = shortest; d < decimals; d++)
            *r.ptr++ = '0';
    }
    assert(r.ptr < out + size);
    *r.ptr = '\0';
    return (size_t)(r.ptr - out);
}

/* offset + cell, fixed, with the decimals the two texts need. */
static size_t Put_sum(char *out, size_t size, float cell, double offset)
{
    char text[CELL_TEXT_SIZE];
    const double v = offset + (double)cell;
    if (!std::isfinite(v))
        return Put_special(out, size, v);
    std::to_chars_result r =
        std::to_chars(text, text + sizeof text, offset, std::chars_format::fixed);
    assert(r.ec == std::errc());
    int decimals = Decimals(text, r.ptr);
    r = std::to_chars(text, text + sizeof text, cell, std::chars_format::fixed);
    assert(r.ec == std::errc());
    const int cellDecimals = Decimals(text, r.ptr);
    if (cellDecimals > decimals)
        decimals = cellDecimals;
    const int held = DOUBLE_DIGITS - (v == 0 ? 1 : Decimal_exponent(v) + 1);
    if (decimals > held)
        decimals = held > 0 ? held : 0;
    /* The fewest decimals that the reader, given them with this offset,
     * turns back into this very cell: the true value says no more than the
     * file did (1700000836, not 1700000836.0000000 from the float's noise). */
    for (int d = 0; d < decimals; d++) {
        const std::to_chars_result t =
            std::to_chars(out, out + size - 1, v, std::chars_format::fixed, d);
        assert(t.ec == std::errc());
        double back = 0;
        if (std::from_chars(out, t.ptr, back).ec == std::errc() && (float)(back - offset) == cell) {
            *t.ptr = '\0';
            return (size_t)(t.ptr - out);
        }
    }
    return Put_fixed(out, size, v, decimals);
}

/* `cell`'s shortest digits, in plain notation where people write numbers
 * that way (0.0001, 100000, 1000000000000000) and with an exponent only
 * below 1e-4 and from 1e16, as most languages print numbers.  The digits
 * are the shortest that read back to the float, padded with zeros: 1e15f
 * is "1000000000000000", not the "999999986991104" it holds exactly. */
static size_t Put_shortest(char *out, size_t size, float cell)
{
    char sci[CELL_TEXT_SIZE];
    const std::to_chars_result r =
        std::to_chars(sci, sci + sizeof sci - 1, cell, std::chars_format::scientific);
    assert(r.ec == std::errc());
    *r.ptr = '\0';
    const char *e = strchr(sci, 'e');
    assert(e != NULL);
    const int exponent = (int)strtol(e + 1, NULL, 10);
    if (exponent < -4 || exponent >= 16)
        return Put(out, size, sci);
    char digits[CELL_TEXT_SIZE];
    int n = 0;
    for (const char *p = sci; p < e; p++)
        if (*p >= '0' && *p <= '9')
            digits[n++] = *p;
    size_t at = 0;
    if (sci[0] == '-')
        out[at++] = '-';
    /* The point goes after digit `exponent` (from 0): before the first
     * one, padded with zeros, when the exponent is negative. */
    const int point = exponent + 1;
    if (point <= 0) {
        out[at++] = '0';
        out[at++] = '.';
        for (int z = point; z < 0; z++)
            out[at++] = '0';
    }
    for (int i = 0; i < n || i < point; i++) {
        if (i == point && point > 0)
            out[at++] = '.';
        out[at++] = i < n ? digits[i] : '0';
    }
    assert(at < size);
    out[at] = '\0';
    return at;
}

size_t Cell_text(float cell, double offset, char *out, size_t size)
{
    assert(out && size >= CELL_TEXT_SIZE && std::isfinite(offset));
    if (!std::isfinite(cell))
        return Put_special(out, size, cell);
    if (offset != 0)
        return Put_sum(out, size, cell, offset);
    return Put_shortest(out, size, cell);
}
