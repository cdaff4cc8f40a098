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

#define TAIL_KEPT LONG_TOKEN_TAIL_KEPT
#define PAYLOAD_KEPT LONG_TOKEN_PAYLOAD_KEPT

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

static void Count(long long *n, long long by)
{
    if (*n + by <= COUNT_CAP && *n + by >= -COUNT_CAP)
        *n += by;
}

static void Tail_add(LONG_TOKEN *t, char c)
{
    if (t->tailLength < TAIL_KEPT)
        t->tail[t->tailLength++] = c;
    else if (!Is_line_end(c))
        t->tailMore = 1;
}

void Long_token_commas_as_points(LONG_TOKEN *t, int on) { t->commasAsPoints = on; }

void Long_token_start(LONG_TOKEN *t)
{
    t->state = LT_LEAD;
    t->body = BODY_NONE;
    t->leadLength = 0;
    t->hex = 0;
    t->verbatimZero = 0;
    t->digitCount = 0;
    t->sticky = 0;
    t->places = 0;
    t->exponentNegative = 0;
    t->exponent = 0;
    t->markLength = 0;
    t->wordTarget = NULL;
    t->wordLength = 0;
    t->wordBody = 0;
    t->payloadLength = 0;
    t->payloadClosed = 0;
    t->tailLength = 0;
    t->tailMore = 0;
    t->textLength = 0;
    t->length = 0;
    t->contentEnd = 0;
    t->numberLength = 0;
    t->condensedLength = 0;
}

/* The byte just taken ends a number scanf would read: the number goes at
 * least this far. */
static void Commit(LONG_TOKEN *t) { t->numberLength = t->length; }

/* A mantissa digit, before the point or after it. */
static void Add_digit(LONG_TOKEN *t, char c, int fraction)
{
    Commit(t);
    if (t->digitCount == 0 && c == '0') {
        if (fraction)
            Count(&t->places, -1);
        return;
    }
    if (!fraction)
        Count(&t->places, 1);
    if (t->digitCount < LONG_TOKEN_DIGITS)
        t->digits[t->digitCount++] = c;
    else if (c != '0')
        t->sticky = 1;
}

/* Turns the tentative bytes into the start of what follows the number:
 * they did not go on as one. */
static void Settle(LONG_TOKEN *t)
{
    switch (t->state) {
    case LT_HEX_X:
    case LT_HEX_X_POINT:
        /* Left as "0" so that scanf sees the "0x" it may stop at. */
        t->verbatimZero = 1;
        break;
    case LT_POINT:
    case LT_EXPONENT_MARK:
    case LT_EXPONENT_SIGN:
        break;
    case LT_WORD:
        /* "inf" stands when "infinity" does not follow in full. */
        if (t->wordTarget[0] == 'i' && t->wordLength >= 3) {
            t->body = BODY_WORD;
            t->wordBody = 3;
        }
        for (int i = t->wordBody; i < t->wordLength; i++)
            Tail_add(t, t->word[i]);
        t->state = LT_TAIL;
        return;
    case LT_PAYLOAD:
        /* An unclosed "(": the number is "nan" alone. */
        Tail_add(t, '(');
        for (long long i = 0; i < t->payloadLength && i < PAYLOAD_KEPT; i++)
            Tail_add(t, t->payload[i]);
        if (t->payloadLength > PAYLOAD_KEPT)
            Tail_add(t, '_');
        t->state = LT_TAIL;
        return;
    default:
        return;
    }
    for (int i = 0; i < t->markLength; i++)
        Tail_add(t, t->mark[i]);
    t->state = LT_TAIL;
}

static void To_tail(LONG_TOKEN *t, char c)
{
    Settle(t);
    t->state = LT_TAIL;
    Tail_add(t, c);
}

static void Mark(LONG_TOKEN *t, char c, int state)
{
    assert(t->markLength < (int)sizeof t->mark);
    t->mark[t->markLength++] = c;
    t->state = state;
}

/* The first byte after the white space and the sign. */
static void Start_body(LONG_TOKEN *t, char c)
{
    if (Is_digit(c)) {
        t->body = BODY_NUMBER;
        Add_digit(t, c, 0);
        t->state = c == '0' ? LT_ZERO : LT_INTEGER;
    } else if (c == '.') {
        Mark(t, c, LT_POINT);
    } else if ((c | 0x20) == 'i' || (c | 0x20) == 'n') {
        t->wordTarget = (c | 0x20) == 'i' ? "infinity" : "nan";
        t->word[t->wordLength++] = c;
        t->state = LT_WORD;
    } else {
        To_tail(t, c);
    }
}

static void Mantissa_byte(LONG_TOKEN *t, char c)
{
    const int fraction = t->state == LT_FRACTION;
    if (t->hex ? Is_hex_digit(c) : Is_digit(c)) {
        Add_digit(t, c, fraction);
        if (t->state == LT_ZERO)
            t->state = LT_INTEGER;
    } else if (c == '.' && !fraction) {
        /* "1." is a number, point and all. */
        Commit(t);
        t->state = LT_FRACTION;
    } else if ((c | 0x20) == (t->hex ? 'p' : 'e')) {
        t->markLength = 0;
        Mark(t, c, LT_EXPONENT_MARK);
    } else {
        To_tail(t, c);
    }
}

static void Hex_byte(LONG_TOKEN *t, char c)
{
    if (Is_hex_digit(c)) {
        t->hex = 1;
        const int fraction = t->state == LT_HEX_X_POINT;
        t->state = fraction ? LT_FRACTION : LT_INTEGER;
        t->markLength = 0;
        Add_digit(t, c, fraction);
    } else if (c == '.' && t->state == LT_HEX_X) {
        Mark(t, c, LT_HEX_X_POINT);
    } else {
        To_tail(t, c);
    }
}

static void Exponent_byte(LONG_TOKEN *t, char c)
{
    if (Is_digit(c)) {
        if (t->state != LT_EXPONENT) {
            t->exponentNegative = t->state == LT_EXPONENT_SIGN && t->mark[1] == '-';
            t->markLength = 0;
            t->state = LT_EXPONENT;
        }
        if (t->exponent < COUNT_CAP)
            t->exponent = t->exponent * 10 + (c - '0');
        Commit(t);
    } else if (t->state == LT_EXPONENT_MARK && (c == '+' || c == '-')) {
        Mark(t, c, LT_EXPONENT_SIGN);
    } else {
        To_tail(t, c);
    }
}

static void Word_byte(LONG_TOKEN *t, char c)
{
    if ((c | 0x20) != t->wordTarget[t->wordLength]) {
        To_tail(t, c);
        return;
    }
    t->word[t->wordLength++] = c;
    /* "inf" is a number already; "infinity" only makes it longer. */
    if (t->wordLength == 3)
        Commit(t);
    if (t->wordTarget[t->wordLength] != '\0')
        return;
    Commit(t);
    t->body = BODY_WORD;
    t->wordBody = t->wordLength;
    t->state = t->wordTarget[0] == 'n' ? LT_NAN : LT_TAIL;
}

static void Payload_byte(LONG_TOKEN *t, char c)
{
    if (c == ')') {
        Commit(t);
        t->payloadClosed = 1;
        t->state = LT_TAIL;
    } else if (Is_nan_payload_byte(c)) {
        if (t->payloadLength < PAYLOAD_KEPT)
            t->payload[t->payloadLength] = c;
        Count(&t->payloadLength, 1);
    } else {
        To_tail(t, c);
    }
}

/* Before the number: white space, of which one byte is kept, or the sign. */
static void Lead_byte(LONG_TOKEN *t, char c)
{
    if (Is_line_end(c) || Is_token_separator(c)) {
        if (t->leadLength == 0)
            t->lead[t->leadLength++] = c;
    } else if (c == '+' || c == '-') {
        t->lead[t->leadLength++] = c;
        t->state = LT_START;
    } else {
        Start_body(t, c);
    }
}

/* After a first ".": only a digit makes it a number. */
static void Point_byte(LONG_TOKEN *t, char c)
{
    if (Is_digit(c)) {
        t->body = BODY_NUMBER;
        t->markLength = 0;
        t->state = LT_FRACTION;
        Add_digit(t, c, 1);
    } else {
        To_tail(t, c);
    }
}

static void Step(LONG_TOKEN *t, char c)
{
    switch (t->state) {
    case LT_LEAD:
        Lead_byte(t, c);
        return;
    case LT_START:
        Start_body(t, c);
        return;
    case LT_ZERO:
        if ((c | 0x20) == 'x') {
            Mark(t, c, LT_HEX_X);
            return;
        }
        Mantissa_byte(t, c);
        return;
    case LT_HEX_X:
    case LT_HEX_X_POINT:
        Hex_byte(t, c);
        return;
    case LT_POINT:
        Point_byte(t, c);
        return;
    case LT_INTEGER:
    case LT_FRACTION:
        Mantissa_byte(t, c);
        return;
    case LT_EXPONENT_MARK:
    case LT_EXPONENT_SIGN:
    case LT_EXPONENT:
        Exponent_byte(t, c);
        return;
    case LT_WORD:
        Word_byte(t, c);
        return;
    case LT_NAN:
        if (c == '(')
            t->state = LT_PAYLOAD;
        else
            To_tail(t, c);
        return;
    case LT_PAYLOAD:
        Payload_byte(t, c);
        return;
    default:
        Tail_add(t, c);
        return;
    }
}

void Long_token_add(LONG_TOKEN *t, const char *begin, const char *end)
{
    assert(begin <= end);
    for (const char *p = begin; p < end; p++) {
        if (t->textLength < LONG_TOKEN_TEXT)
            t->text[t->textLength++] = *p;
        Count(&t->length, 1);
        if (!Is_line_end(*p))
            t->contentEnd = t->length;
        Step(t, t->commasAsPoints && *p == ',' ? '.' : *p);
    }
}

static void Emit(LONG_TOKEN *t, const char *bytes, size_t n)
{
    assert(t->condensedLength + n <= LONG_TOKEN_MAX);
    memcpy(t->condensed + t->condensedLength, bytes, n);
    t->condensedLength += n;
}

static void Emit_number(LONG_TOKEN *t)
{
    if (t->verbatimZero) {
        Emit(t, "0", 1);
        return;
    }
    Emit(t, t->hex ? "0x0." : "0.", t->hex ? 4 : 2);
    if (t->digitCount == 0) {
        /* Zero, whatever the exponent. */
        Emit(t, t->hex ? "0p0" : "0e0", 3);
        return;
    }
    Emit(t, t->digits, (size_t)t->digitCount);
    if (t->sticky)
        Emit(t, "1", 1);
    /* A hex digit moves the point by four binary places. */
    long long exponent = t->places * (t->hex ? 4 : 1) +
                         (t->exponentNegative ? -t->exponent : t->exponent);
    if (exponent > EXPONENT_WRITTEN_CAP)
        exponent = EXPONENT_WRITTEN_CAP;
    if (exponent < -EXPONENT_WRITTEN_CAP)
        exponent = -EXPONENT_WRITTEN_CAP;
    char written[24];
    const int n = snprintf(written, sizeof written, "%c%lld", t->hex ? 'p' : 'e', exponent);
    assert(n > 0 && n < (int)sizeof written);
    Emit(t, written, (size_t)n);
}

static void Emit_word(LONG_TOKEN *t)
{
    Emit(t, t->word, (size_t)t->wordBody);
    if (t->payloadClosed) {
        Emit(t, "(", 1);
        Emit(t, t->payload,
             (size_t)(t->payloadLength < PAYLOAD_KEPT ? t->payloadLength : PAYLOAD_KEPT));
        Emit(t, ")", 1);
    }
}

void Long_token_finish(LONG_TOKEN *t, const char **begin, const char **end)
{
    Settle(t);
    t->condensedLength = 0;
    Emit(t, t->lead, (size_t)t->leadLength);
    if (t->body == BODY_NUMBER)
        Emit_number(t);
    else if (t->body == BODY_WORD)
        Emit_word(t);
    Emit(t, t->tail, (size_t)t->tailLength);
    if (t->tailMore)
        Emit(t, "_", 1);
    *begin = t->condensed;
    *end = t->condensed + t->condensedLength;
}

size_t Number_length(const char *begin, const char *end)
{
    assert(begin <= end);
    LONG_TOKEN t;
    t.commasAsPoints = 0;
    Long_token_start(&t);
    for (const char *p = begin; p < end && t.state != LT_TAIL; p++)
        Long_token_add(&t, p, p + 1);
    return (size_t)t.numberLength;
}

void Long_token_text(const LONG_TOKEN *t, const char **begin, const char **end)
{
    *begin = t->text;
    *end = t->text + (t->contentEnd < t->textLength ? t->contentEnd : t->textLength);
}
