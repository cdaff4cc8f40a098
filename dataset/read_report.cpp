/* read_report.cpp - gathering the read report while Open reads. */
#include "read_report.h"

#include "byte_class.h"
#include "dataset.h"
#include "long_token.h"
#include "scan_float.h"

#include <cassert>
#include <cstring>

/* The first bytes of a file tell whether it is text; that many is enough and
 * keeps the check off the reader's time. */
#define TEXT_SAMPLE 8192

/* Items whose text is shown: bytes kept before "..." */
#define TEXT_KEPT (REPORT_TEXT_SIZE - 8)

/* A long token is shown from the first bytes the condenser kept of it
 * (Long_token_text), not from the whole token.  Shorten must find more in
 * them than it shows, so that it cuts them and adds "...": otherwise a
 * token of megabytes would be shown as if those bytes were all of it.  A
 * character it shows as one '?' (U+2028) takes three bytes, so a text of
 * three times TEXT_KEPT bytes always runs past the cut. */
static_assert(LONG_TOKEN_TEXT > 3 * TEXT_KEPT,
              "Long_token_text keeps too few bytes for the report to cut them");

#define SLOT_FINE 0
#define SLOT_NOT_NUMBER 1
#define SLOT_PART_NUMBER 2

/* What Report_token kept of the current line's unusual tokens, by index. */
typedef struct TOKEN_SLOT {
    int kind;
    int decimalComma;
    char text[REPORT_TEXT_SIZE];
} TOKEN_SLOT;

static READ_REPORT report;
static TOKEN_SLOT slots[DATA_MAX_COLUMNS];
static size_t sampleNuls;

const READ_REPORT *Read_report(void) { return &report; }

void Report_start(void)
{
    memset(&report, 0, sizeof report);
    sampleNuls = 0;
}

static int Starts_with_word(const char *p, const char *end, const char *word)
{
    for (; *word; word++, p++)
        if (p >= end || (*p | 0x20) != *word)
            return 0;
    return 1;
}

/* How many bytes of [p, end) make up the number the C library reads from
 * its start: sign, then decimal or hex digits with a point and an exponent,
 * or inf, infinity, nan, nan(...).  Used only on tokens the library took,
 * to tell whether anything follows the number. */
static size_t Number_length(const char *begin, const char *end)
{
    const char *p = begin;
    if (p < end && (*p == '+' || *p == '-'))
        p++;
    if (Starts_with_word(p, end, "infinity"))
        return (size_t)(p + 8 - begin);
    if (Starts_with_word(p, end, "inf"))
        return (size_t)(p + 3 - begin);
    if (Starts_with_word(p, end, "nan")) {
        p += 3;
        if (p < end && *p == '(') {
            const char *q = p + 1;
            while (q < end && Is_nan_payload_byte(*q))
                q++;
            if (q < end && *q == ')')
                p = q + 1;
        }
        return (size_t)(p - begin);
    }
    int hex = 0;
    if (p + 1 < end && p[0] == '0' && (p[1] | 0x20) == 'x' &&
        ((p + 2 < end && Is_hex_digit(p[2])) ||
         (p + 3 < end && p[2] == '.' && Is_hex_digit(p[3])))) {
        hex = 1;
        p += 2;
    }
    int digits = 0;
    while (p < end && (hex ? Is_hex_digit(*p) : Is_digit(*p))) {
        p++;
        digits++;
    }
    if (p < end && *p == '.') {
        p++;
        while (p < end && (hex ? Is_hex_digit(*p) : Is_digit(*p))) {
            p++;
            digits++;
        }
    }
    if (digits == 0)
        return 0;
    if (p < end && (*p | 0x20) == (hex ? 'p' : 'e')) {
        const char *q = p + 1;
        if (q < end && (*q == '+' || *q == '-'))
            q++;
        if (q < end && Is_digit(*q)) {
            while (q < end && Is_digit(*q))
                q++;
            p = q;
        }
    }
    return (size_t)(p - begin);
}

/* The length of the UTF-8 sequence at p (2 to 4), or 0 when none starts
 * there.  Overlong forms and surrogates are not told apart: close enough to
 * say whether a file is text. */
static size_t Utf8_length(const unsigned char *p, const unsigned char *end)
{
    size_t n = 0;
    if (p[0] >= 0xC2 && p[0] <= 0xDF)
        n = 2;
    else if (p[0] >= 0xE0 && p[0] <= 0xEF)
        n = 3;
    else if (p[0] >= 0xF0 && p[0] <= 0xF4)
        n = 4;
    if (n == 0 || (size_t)(end - p) < n)
        return 0;
    for (size_t i = 1; i < n; i++)
        if ((p[i] & 0xC0) != 0x80)
            return 0;
    return n;
}

/* Whether the UTF-8 character at p (of `len` bytes) is a control character
 * or a line break (U+0080..U+009F, U+2028, U+2029): shown as '?' like the
 * ASCII ones, so an item stays on one line. */
static int Is_utf8_control(const unsigned char *p, size_t len)
{
    if (len == 2)
        return p[0] == 0xC2 && p[1] < 0xA0;
    return len == 3 && p[0] == 0xE2 && p[1] == 0x80 && (p[2] == 0xA8 || p[2] == 0xA9);
}

/* Copies a token's text for the user: printable ASCII and whole UTF-8
 * characters as they are, any other byte as '?', cut with "..." when long. */
static void Shorten(char *out, const char *begin, const char *end)
{
    const unsigned char *p = (const unsigned char *)begin;
    const unsigned char *e = (const unsigned char *)end;
    size_t n = 0;
    while (p < e) {
        size_t len = 1;
        if (*p >= 0x80)
            len = Utf8_length(p, e);
        if (n + (len ? len : 1) > TEXT_KEPT) {
            memcpy(out + n, "...", 3);
            n += 3;
            break;
        }
        if (len > 1 && Is_utf8_control(p, len)) {
            out[n++] = '?';
            p += len;
        } else if (len > 1) {
            memcpy(out + n, p, len);
            n += len;
            p += len;
        } else {
            out[n++] = (*p >= 0x20 && *p < 0x7F) ? (char)*p : '?';
            p++;
        }
    }
    out[n] = '\0';
}

/* Judges a token and keeps its text: [begin, end) is the token as judged,
 * [text, textEnd) what the user is shown of it. */
static void Keep_token(int column, const char *begin, const char *end, int how, const char *text,
                       const char *textEnd)
{
    assert(column >= 0 && column < DATA_MAX_COLUMNS);
    assert(begin <= end && text <= textEnd);
    TOKEN_SLOT *slot = &slots[column];
    slot->kind = SLOT_FINE;
    slot->decimalComma = 0;
    if (how == 0) {
        slot->kind = SLOT_NOT_NUMBER;
    } else if (how == SCAN_FLOAT_LIBRARY) {
        const size_t used = Number_length(begin, end);
        if (used == 0 || begin + used >= end)
            return;
        slot->kind = SLOT_PART_NUMBER;
        slot->decimalComma = begin[used] == ',' && begin + used + 1 < end && Is_digit(begin[used + 1]);
    } else {
        return;
    }
    Shorten(slot->text, text, textEnd);
}

/* The line's end stays on its last token; it is no part of the item. */
static const char *Without_line_end(const char *begin, const char *end)
{
    while (end > begin && Is_line_end(end[-1]))
        end--;
    return end;
}

void Report_token(int column, const char *begin, const char *end, int how)
{
    end = Without_line_end(begin, end);
    Keep_token(column, begin, end, how, begin, end);
}

void Report_long_token(int column, const char *begin, const char *end, int how, const char *text,
                       const char *textEnd)
{
    Keep_token(column, begin, Without_line_end(begin, end), how, text, textEnd);
}

static void Count_item(REPORT_ITEM *item, int row, int column, const TOKEN_SLOT *slot, float stored)
{
    if (item->count++ > 0)
        return;
    item->line = (long long)row + 1;
    item->column = column + 1;
    item->value = stored;
    memcpy(item->text, slot->text, sizeof item->text);
}

void Report_cell(int row, int column, float stored)
{
    assert(row >= 0 && row < DATA_MAX_ROWS);
    assert(column >= 0 && column < DATA_MAX_COLUMNS);
    const TOKEN_SLOT *slot = &slots[column];
    if (slot->kind == SLOT_NOT_NUMBER) {
        Count_item(&report.notNumber, row, column, slot, stored);
    } else if (slot->kind == SLOT_PART_NUMBER) {
        Count_item(&report.partNumber, row, column, slot, stored);
        if (slot->decimalComma) {
            report.decimalComma = 1;
            Count_item(&report.commaNumber, row, column, slot, stored);
        }
    }
}

static void Count_row(REPORT_ROWS *rows, int row)
{
    if (rows->count++ == 0)
        rows->line = (long long)row + 1;
}

void Report_ragged_row(int row, int columns, int firstColumns)
{
    Count_row(columns > firstColumns ? &report.wider : &report.narrower, row);
}

void Report_long_row(int row) { Count_row(&report.overTen, row); }

void Report_nul(int row)
{
    if (report.nulLine == 0)
        report.nulLine = (long long)row + 1;
}

void Report_bytes(const char *bytes, size_t n)
{
    if (report.sampled >= TEXT_SAMPLE)
        return;
    if (n > TEXT_SAMPLE - report.sampled)
        n = TEXT_SAMPLE - report.sampled;
    const unsigned char *p = (const unsigned char *)bytes;
    const unsigned char *end = p + n;
    while (p < end) {
        const unsigned char b = *p;
        if ((b >= 0x20 && b < 0x7F) || b == '\t' || b == '\n' || b == '\r' || b == '\f' ||
            b == '\v') {
            p++;
            continue;
        }
        if (b == 0)
            sampleNuls++;
        size_t len = b >= 0x80 ? Utf8_length(p, end) : 0;
        if (len == 0 && b >= 0xC2 && b <= 0xF4 && end - p < 4 && report.sampled + n == TEXT_SAMPLE)
            len = (size_t)(end - p); /* a character cut by the sample's end */
        if (len == 0) {
            report.sampledOdd++;
            len = 1;
        }
        p += len;
    }
    report.sampled += n;
}

void Report_end(int end, long long line)
{
    report.end = end;
    report.endLine = line;
}

void Report_no_item_line(long long tokens)
{
    /* A blank line's only token is its line end ("\n", or "\r\n"), which
     * Report_token keeps as "" ; a NUL makes it no blank line. */
    if (report.nulLine == report.endLine)
        report.endLineBlank = 0;
    else
        report.endLineBlank = tokens == 0 || (tokens == 1 && slots[0].text[0] == '\0');
}

void Report_resume_line(long long line) { report.resumeLine = line; }

void Report_unfinished_left_out(void) { report.unfinishedLeftOut = 1; }

void Report_finish(void)
{
    /* Mostly not text: a third is already far more than any text file in
     * an 8-bit code page holds, and less than random bytes give. */
    report.notText = report.nulLine > 0 || sampleNuls > 0 ||
                     (report.sampled >= 16 && report.sampledOdd * 3 > report.sampled);
}
