/* long_token.cpp - condenses a token longer than the read buffer into a
 * short one that reads the same (see long_token.h).
 *
 * The token is followed byte by byte through the grammar that both sscanf
 * "%f" and the read report apply: white space, a sign, then a decimal or
 * hexadecimal number (digits, a point, an exponent), or inf, infinity,
 * nan, nan(...), then whatever follows.  Three parts can be long, and each
 * is condensed without changing what the token reads as:
 *  - white space before the number, which scanf skips: one byte of it says
 *    that there was some;
 *  - the number itself, rewritten as 0.DDDe+N (0x0.HHHp+N) with its first
 *    LONG_TOKEN_DIGITS significant digits and, when any later digit is not
 *    zero, one more digit 1.  The boundaries between the rounding intervals
 *    of two floats are decimals of far fewer significant digits, so the
 *    value stays on the same side of each and rounds to the same float.
 *    Leading zeros only move the exponent, which is summed exactly and then
 *    capped where every float has long overflowed or underflowed.  The
 *    rewritten number always has a point and an exponent, so no byte that
 *    followed the original can extend it;
 *  - what follows the number: its first bytes decide what scanf and the
 *    report make of it, the rest only whether anything besides the line's
 *    end is there.
 * A tentative part ("0x", "e+", "inf", "nan(") that does not go on as a
 * number becomes the start of what follows, byte for byte. */
#include "long_token.h"

#include "byte_class.h"

#include <cassert>
#include <cstdio>
#include <cstring>

/* Significant digits kept: a float's rounding never needs more than about
 * 115; the margin costs nothing. */
#define LONG_TOKEN_DIGITS 800

/* Bytes kept of what follows the number: scanf and the report look at no
 * more than the first five. */
#define TAIL_KEPT 8

/* Bytes kept of nan's "(...)", which scanf leaves unread. */
#define PAYLOAD_KEPT 8

/* Counts saturate here, far beyond any file: a token would need a
 * petabyte of digits to reach it. */
#define COUNT_CAP 1000000000000000LL

/* Exponents written out are capped here: beyond it every float has
 * overflowed or underflowed, whatever the 800 digits before it. */
#define EXPONENT_WRITTEN_CAP 99999999LL

enum {
    LT_LEAD,         /* white space before the number */
    LT_START,        /* after the sign */
    LT_ZERO,         /* a first digit 0, which "x" may turn into hex */
    LT_HEX_X,        /* tentative: "0x" */
    LT_HEX_X_POINT,  /* tentative: "0x." */
    LT_POINT,        /* tentative: a first "." */
    LT_INTEGER,      /* digits before the point */
    LT_FRACTION,     /* digits after it */
    LT_EXPONENT_MARK, /* tentative: "e" (or "p") */
    LT_EXPONENT_SIGN, /* tentative: "e+" */
    LT_EXPONENT,     /* exponent digits */
    LT_WORD,         /* tentative: part of "infinity" or "nan" */
    LT_NAN,          /* after "nan" */
    LT_PAYLOAD,      /* tentative: "nan(" and letters, digits, '_' */
    LT_TAIL          /* what follows the number */
};

#define BODY_NONE 0
#define BODY_NUMBER 1
#define BODY_WORD 2

static int ltState;
static int ltBody;
static char ltLead[2]; /* one byte of white space, then the sign */
static int ltLeadLength;

/* The number: value = 0.ltDigits x base^ltPlaces x (2 or 10)^exponent */
static int ltHex;
static int ltVerbatimZero; /* the number is the "0" of a "0x" that was no hex */
static char ltDigits[LONG_TOKEN_DIGITS];
static int ltDigitCount;
static int ltSticky;        /* a digit past the kept ones is not zero */
static long long ltPlaces;
static int ltExponentNegative;
static long long ltExponent;
static char ltMark[2]; /* the tentative bytes: "x", "x.", ".", "e", "e+" */
static int ltMarkLength;

/* The words. */
static const char *ltWordTarget;
static char ltWord[8];
static int ltWordLength;
static int ltWordBody; /* bytes of ltWord that make the number */
static char ltPayload[PAYLOAD_KEPT];
static long long ltPayloadLength;
static int ltPayloadClosed;

/* What follows the number. */
static char ltTail[TAIL_KEPT];
static int ltTailLength;
static int ltTailMore; /* something besides the line's end follows the kept bytes */

/* The token's first bytes, for the report. */
static char ltText[LONG_TOKEN_TEXT];
static int ltTextLength;
static long long ltLength;     /* bytes so far, saturating */
static long long ltContentEnd; /* bytes up to the last one not a line end */

static int ltCommasAsPoints;

static char ltCondensed[LONG_TOKEN_MAX];
static size_t ltCondensedLength;

static void Count(long long *n, long long by)
{
    if (*n + by <= COUNT_CAP && *n + by >= -COUNT_CAP)
        *n += by;
}

static void Tail_add(char c)
{
    if (ltTailLength < TAIL_KEPT)
        ltTail[ltTailLength++] = c;
    else if (!Is_line_end(c))
        ltTailMore = 1;
}

void Long_token_commas_as_points(int on) { ltCommasAsPoints = on; }

void Long_token_start(void)
{
    ltState = LT_LEAD;
    ltBody = BODY_NONE;
    ltLeadLength = 0;
    ltHex = 0;
    ltVerbatimZero = 0;
    ltDigitCount = 0;
    ltSticky = 0;
    ltPlaces = 0;
    ltExponentNegative = 0;
    ltExponent = 0;
    ltMarkLength = 0;
    ltWordTarget = NULL;
    ltWordLength = 0;
    ltWordBody = 0;
    ltPayloadLength = 0;
    ltPayloadClosed = 0;
    ltTailLength = 0;
    ltTailMore = 0;
    ltTextLength = 0;
    ltLength = 0;
    ltContentEnd = 0;
    ltCondensedLength = 0;
}

/* A mantissa digit, before the point or after it. */
static void Add_digit(char c, int fraction)
{
    if (ltDigitCount == 0 && c == '0') {
        if (fraction)
            Count(&ltPlaces, -1);
        return;
    }
    if (!fraction)
        Count(&ltPlaces, 1);
    if (ltDigitCount < LONG_TOKEN_DIGITS)
        ltDigits[ltDigitCount++] = c;
    else if (c != '0')
        ltSticky = 1;
}

/* Turns the tentative bytes into the start of what follows the number:
 * they did not go on as one. */
static void Settle(void)
{
    switch (ltState) {
    case LT_HEX_X:
    case LT_HEX_X_POINT:
        /* Left as "0" so that scanf sees the "0x" it may stop at. */
        ltVerbatimZero = 1;
        break;
    case LT_POINT:
    case LT_EXPONENT_MARK:
    case LT_EXPONENT_SIGN:
        break;
    case LT_WORD:
        /* "inf" stands when "infinity" does not follow in full. */
        if (ltWordTarget[0] == 'i' && ltWordLength >= 3) {
            ltBody = BODY_WORD;
            ltWordBody = 3;
        }
        for (int i = ltWordBody; i < ltWordLength; i++)
            Tail_add(ltWord[i]);
        ltState = LT_TAIL;
        return;
    case LT_PAYLOAD:
        /* An unclosed "(": the number is "nan" alone. */
        Tail_add('(');
        for (long long i = 0; i < ltPayloadLength && i < PAYLOAD_KEPT; i++)
            Tail_add(ltPayload[i]);
        if (ltPayloadLength > PAYLOAD_KEPT)
            Tail_add('_');
        ltState = LT_TAIL;
        return;
    default:
        return;
    }
    for (int i = 0; i < ltMarkLength; i++)
        Tail_add(ltMark[i]);
    ltState = LT_TAIL;
}

static void To_tail(char c)
{
    Settle();
    ltState = LT_TAIL;
    Tail_add(c);
}

static void Mark(char c, int state)
{
    assert(ltMarkLength < (int)sizeof ltMark);
    ltMark[ltMarkLength++] = c;
    ltState = state;
}

/* The first byte after the white space and the sign. */
static void Start_body(char c)
{
    if (Is_digit(c)) {
        ltBody = BODY_NUMBER;
        Add_digit(c, 0);
        ltState = c == '0' ? LT_ZERO : LT_INTEGER;
    } else if (c == '.') {
        Mark(c, LT_POINT);
    } else if ((c | 0x20) == 'i' || (c | 0x20) == 'n') {
        ltWordTarget = (c | 0x20) == 'i' ? "infinity" : "nan";
        ltWord[ltWordLength++] = c;
        ltState = LT_WORD;
    } else {
        To_tail(c);
    }
}

static void Mantissa_byte(char c)
{
    const int fraction = ltState == LT_FRACTION;
    if (ltHex ? Is_hex_digit(c) : Is_digit(c)) {
        Add_digit(c, fraction);
        if (ltState == LT_ZERO)
            ltState = LT_INTEGER;
    } else if (c == '.' && !fraction) {
        ltState = LT_FRACTION;
    } else if ((c | 0x20) == (ltHex ? 'p' : 'e')) {
        ltMarkLength = 0;
        Mark(c, LT_EXPONENT_MARK);
    } else {
        To_tail(c);
    }
}

static void Hex_byte(char c)
{
    if (Is_hex_digit(c)) {
        ltHex = 1;
        const int fraction = ltState == LT_HEX_X_POINT;
        ltState = fraction ? LT_FRACTION : LT_INTEGER;
        ltMarkLength = 0;
        Add_digit(c, fraction);
    } else if (c == '.' && ltState == LT_HEX_X) {
        Mark(c, LT_HEX_X_POINT);
    } else {
        To_tail(c);
    }
}

static void Exponent_byte(char c)
{
    if (Is_digit(c)) {
        if (ltState != LT_EXPONENT) {
            ltExponentNegative = ltState == LT_EXPONENT_SIGN && ltMark[1] == '-';
            ltMarkLength = 0;
            ltState = LT_EXPONENT;
        }
        if (ltExponent < COUNT_CAP)
            ltExponent = ltExponent * 10 + (c - '0');
    } else if (ltState == LT_EXPONENT_MARK && (c == '+' || c == '-')) {
        Mark(c, LT_EXPONENT_SIGN);
    } else {
        To_tail(c);
    }
}

static void Word_byte(char c)
{
    if ((c | 0x20) != ltWordTarget[ltWordLength]) {
        To_tail(c);
        return;
    }
    ltWord[ltWordLength++] = c;
    if (ltWordTarget[ltWordLength] != '\0')
        return;
    ltBody = BODY_WORD;
    ltWordBody = ltWordLength;
    ltState = ltWordTarget[0] == 'n' ? LT_NAN : LT_TAIL;
}

static void Payload_byte(char c)
{
    if (c == ')') {
        ltPayloadClosed = 1;
        ltState = LT_TAIL;
    } else if (Is_nan_payload_byte(c)) {
        if (ltPayloadLength < PAYLOAD_KEPT)
            ltPayload[ltPayloadLength] = c;
        Count(&ltPayloadLength, 1);
    } else {
        To_tail(c);
    }
}

/* Before the number: white space, of which one byte is kept, or the sign. */
static void Lead_byte(char c)
{
    if (Is_line_end(c) || Is_token_separator(c)) {
        if (ltLeadLength == 0)
            ltLead[ltLeadLength++] = c;
    } else if (c == '+' || c == '-') {
        ltLead[ltLeadLength++] = c;
        ltState = LT_START;
    } else {
        Start_body(c);
    }
}

/* After a first ".": only a digit makes it a number. */
static void Point_byte(char c)
{
    if (Is_digit(c)) {
        ltBody = BODY_NUMBER;
        ltMarkLength = 0;
        ltState = LT_FRACTION;
        Add_digit(c, 1);
    } else {
        To_tail(c);
    }
}

static void Step(char c)
{
    switch (ltState) {
    case LT_LEAD:
        Lead_byte(c);
        return;
    case LT_START:
        Start_body(c);
        return;
    case LT_ZERO:
        if ((c | 0x20) == 'x') {
            Mark(c, LT_HEX_X);
            return;
        }
        Mantissa_byte(c);
        return;
    case LT_HEX_X:
    case LT_HEX_X_POINT:
        Hex_byte(c);
        return;
    case LT_POINT:
        Point_byte(c);
        return;
    case LT_INTEGER:
    case LT_FRACTION:
        Mantissa_byte(c);
        return;
    case LT_EXPONENT_MARK:
    case LT_EXPONENT_SIGN:
    case LT_EXPONENT:
        Exponent_byte(c);
        return;
    case LT_WORD:
        Word_byte(c);
        return;
    case LT_NAN:
        if (c == '(')
            ltState = LT_PAYLOAD;
        else
            To_tail(c);
        return;
    case LT_PAYLOAD:
        Payload_byte(c);
        return;
    default:
        Tail_add(c);
        return;
    }
}

void Long_token_add(const char *begin, const char *end)
{
    assert(begin <= end);
    for (const char *p = begin; p < end; p++) {
        if (ltTextLength < LONG_TOKEN_TEXT)
            ltText[ltTextLength++] = *p;
        Count(&ltLength, 1);
        if (!Is_line_end(*p))
            ltContentEnd = ltLength;
        Step(ltCommasAsPoints && *p == ',' ? '.' : *p);
    }
}

static void Emit(const char *bytes, size_t n)
{
    assert(ltCondensedLength + n <= LONG_TOKEN_MAX);
    memcpy(ltCondensed + ltCondensedLength, bytes, n);
    ltCondensedLength += n;
}

static void Emit_number(void)
{
    if (ltVerbatimZero) {
        Emit("0", 1);
        return;
    }
    Emit(ltHex ? "0x0." : "0.", ltHex ? 4 : 2);
    if (ltDigitCount == 0) {
        /* Zero, whatever the exponent. */
        Emit(ltHex ? "0p0" : "0e0", 3);
        return;
    }
    Emit(ltDigits, (size_t)ltDigitCount);
    if (ltSticky)
        Emit("1", 1);
    /* A hex digit moves the point by four binary places. */
    long long exponent = ltPlaces * (ltHex ? 4 : 1) +
                         (ltExponentNegative ? -ltExponent : ltExponent);
    if (exponent > EXPONENT_WRITTEN_CAP)
        exponent = EXPONENT_WRITTEN_CAP;
    if (exponent < -EXPONENT_WRITTEN_CAP)
        exponent = -EXPONENT_WRITTEN_CAP;
    char written[24];
    const int n = snprintf(written, sizeof written, "%c%lld", ltHex ? 'p' : 'e', exponent);
    assert(n > 0 && n < (int)sizeof written);
    Emit(written, (size_t)n);
}

static void Emit_word(void)
{
    Emit(ltWord, (size_t)ltWordBody);
    if (ltPayloadClosed) {
        Emit("(", 1);
        Emit(ltPayload, (size_t)(ltPayloadLength < PAYLOAD_KEPT ? ltPayloadLength : PAYLOAD_KEPT));
        Emit(")", 1);
    }
}

void Long_token_finish(const char **begin, const char **end)
{
    Settle();
    ltCondensedLength = 0;
    Emit(ltLead, (size_t)ltLeadLength);
    if (ltBody == BODY_NUMBER)
        Emit_number();
    else if (ltBody == BODY_WORD)
        Emit_word();
    Emit(ltTail, (size_t)ltTailLength);
    if (ltTailMore)
        Emit("_", 1);
    *begin = ltCondensed;
    *end = ltCondensed + ltCondensedLength;
}

void Long_token_text(const char **begin, const char **end)
{
    *begin = ltText;
    *end = ltText + (ltContentEnd < ltTextLength ? ltContentEnd : ltTextLength);
}
