/* read_report.cpp - gathering the read report while Open reads. */
#include "read_report.h"

#include "byte_class.h"
#include "dataset.h"
#include "long_token.h"
#include "report_rounding.h"
#include "scan_float.h"
#include "shown_text.h"

#include <cassert>
#include <cstring>

/* The first bytes of a file tell whether it is text; that many is enough and
 * keeps the check off the reader's time. */
#define TEXT_SAMPLE REPORT_TEXT_SAMPLE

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

#define SEPARATED_NOT 0
#define SEPARATED 1               /* "1;2;3", "1.5,2.5", "1,2,3" */
#define SEPARATED_DECIMAL_COMMA 2 /* "1,5;2,3" */

/* What Report_token kept of the current line's unusual tokens, by index. */
typedef struct TOKEN_SLOT {
    int kind;
    int decimalComma;
    int separated; /* SEPARATED_* */
    long long commas; /* in a token that is not a number */
    char text[REPORT_TEXT_SIZE];
} TOKEN_SLOT;

static READ_REPORT report;
static TOKEN_SLOT slots[DATA_MAX_COLUMNS];
static size_t sampleNuls;
/* Lines skipped so far: row r was read from line r + 1 + skippedLines. */
static long long skippedLines;
/* A row whose first item begins as a comment does, while its cells are
 * told; -1 for none. */
static long long commentRow;
/* The first two rows' items that are not numbers, a bit a column. */
static unsigned earlyNotNumbers[2];
static long long firstRowNotNumbers;
static long long firstRowLine;
static int firstRowIsComment;
static int firstRowColumns;
/* The commas in the first word outside comments that holds any ("t,a,b"):
 * a header of a comma-separated file read without READ_CSV.  Items of
 * numbers with as many commas ("1,2" under "a,b") are its fields, not
 * numbers with decimal commas. */
static long long headerCommas;

const READ_REPORT *Read_report(void) { return &report; }

void Report_start(void)
{
    memset(&report, 0, sizeof report);
    sampleNuls = 0;
    skippedLines = 0;
    commentRow = -1;
    earlyNotNumbers[0] = earlyNotNumbers[1] = 0;
    firstRowNotNumbers = 0;
    firstRowLine = 0;
    firstRowIsComment = 0;
    firstRowColumns = 0;
    headerCommas = 0;
    Rounding_start();
}

static long long Line_of(long long row) { return (long long)row + 1 + skippedLines; }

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

/* Copies a token's text for the user, cut with "..." when long. */
static void Shorten(char *out, const char *begin, const char *end)
{
    size_t n = 0;
    if (Shown_text(out, TEXT_KEPT, begin, end, &n))
        memcpy(out + n, "...", 4);
}

/* Whether a number that goes on with a ';' or ',' and another number
 * (at begin + used) looks like items a separator was meant to split:
 * semicolons between them ("1;2;3", with decimal commas inside
 * "1,5;2,3"), or commas that cannot be decimal commas: after a point or an
 * exponent ("1.5,2.5"), or more than one ("1,2,3").  One comma between
 * digits ("1,5") is a decimal comma.  Returns SEPARATED_*. */
static long long Count_byte(const char *begin, const char *end, char byte)
{
    long long n = 0;
    for (const char *p = begin; p < end; p++)
        n += *p == byte;
    return n;
}

static int Separated(const char *begin, const char *end, size_t used)
{
    const char *after = begin + used;
    /* "1," or "1;" before a space: a file separated by ", " or "; ". */
    if (end - after == 1 && (*after == ';' || *after == ','))
        return SEPARATED;
    /* As many commas as the header's words had: its fields. */
    if (headerCommas > 0 && memchr(begin, ';', (size_t)(end - begin)) == NULL &&
        Count_byte(begin, end, ',') == headerCommas)
        return SEPARATED;
    if (end - after < 2 || (*after != ';' && *after != ','))
        return SEPARATED_NOT;
    const char next = after[1];
    if (!(Is_digit(next) || next == '-' || next == '+' || next == '.'))
        return SEPARATED_NOT;
    if (memchr(after, ';', (size_t)(end - after)) != NULL) {
        for (const char *p = begin + 1; p + 1 < end; p++)
            if (*p == ',' && Is_digit(p[-1]) && Is_digit(p[1]))
                return SEPARATED_DECIMAL_COMMA;
        return SEPARATED;
    }
    for (const char *p = begin; p < after; p++)
        if (*p == '.' || (*p | 0x20) == 'e')
            return SEPARATED;
    int commas = 0;
    for (const char *p = after; p < end && commas < 2; p++)
        commas += *p == ',';
    return commas >= 2 ? SEPARATED : SEPARATED_NOT;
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
    slot->separated = SEPARATED_NOT;
    slot->commas = 0;
    if (how == 0) {
        slot->kind = SLOT_NOT_NUMBER;
        slot->commas = Count_byte(begin, end, ',');
    } else if (how == SCAN_FLOAT_LIBRARY) {
        const size_t used = Number_length(begin, end);
        if (used == 0 || begin + used >= end)
            return;
        slot->kind = SLOT_PART_NUMBER;
        slot->decimalComma = begin[used] == ',' && begin + used + 1 < end && Is_digit(begin[used + 1]);
        slot->separated = Separated(begin, end, used);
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

void Report_token_shown(int column, const char *begin, const char *end, int how,
                        const char *shown, const char *shownEnd)
{
    Keep_token(column, begin, Without_line_end(begin, end), how, shown,
               Without_line_end(shown, shownEnd));
}

int Report_whole_number(const char *begin, const char *end, int how)
{
    if (how != SCAN_FLOAT_LIBRARY)
        return how == SCAN_FLOAT_WHOLE;
    end = Without_line_end(begin, end);
    const size_t used = Number_length(begin, end);
    return used == 0 || begin + used >= end;
}

void Report_first_row_token(int column, const char *begin, const char *end, int how)
{
    Rounding_first_row_token(column, begin, end, how);
}

static void Count_item(REPORT_ITEM *item, long long row, int column, const TOKEN_SLOT *slot, float stored)
{
    if (item->count++ > 0)
        return;
    item->line = Line_of(row);
    item->column = column + 1;
    item->value = stored;
    memcpy(item->text, slot->text, sizeof item->text);
}

static void Count_row(REPORT_ROWS *rows, long long row)
{
    if (rows->count++ == 0)
        rows->line = Line_of(row);
}

/* A first item that begins as a comment does: a row read from a comment
 * line when comments are not skipped. */
static int Is_comment_text(const char *text)
{
    return text[0] == '#' || text[0] == '%' || (text[0] == '/' && text[1] == '/');
}

static void Count_part_number(long long row, int column, const TOKEN_SLOT *slot, float stored, int inComment)
{
    Count_item(&report.partNumber, row, column, slot, stored);
    report.commentPartNumbers += inComment;
    if (slot->decimalComma) {
        report.decimalComma = 1;
        Count_item(&report.commaNumber, row, column, slot, stored);
        report.commentCommaNumbers += inComment;
        report.separatedCommaNumbers += !inComment && slot->separated != SEPARATED_NOT;
    }
    if (slot->separated != SEPARATED_NOT && !inComment) {
        Count_item(&report.separated, row, column, slot, stored);
        report.separatedDecimalComma += slot->separated == SEPARATED_DECIMAL_COMMA;
    }
}

void Report_cell(long long row, int column, float stored)
{
    assert(row >= 0);
    assert(column >= 0 && column < DATA_MAX_COLUMNS);
    const TOKEN_SLOT *slot = &slots[column];
    if (column == 0 && slot->kind == SLOT_NOT_NUMBER && Is_comment_text(slot->text)) {
        commentRow = row;
        Count_row(&report.comments, row);
    }
    const int inComment = commentRow == row;
    if (slot->kind == SLOT_NOT_NUMBER) {
        if (headerCommas == 0 && !inComment)
            headerCommas = slot->commas;
        Count_item(&report.notNumber, row, column, slot, stored);
        report.commentNotNumbers += inComment;
        if (row < 2)
            earlyNotNumbers[row] |= 1u << column;
        firstRowNotNumbers += row == 0;
    } else if (slot->kind == SLOT_PART_NUMBER) {
        Count_part_number(row, column, slot, stored, inComment);
    }
}

void Report_ragged_row(long long row, int columns, int firstColumns)
{
    Count_row(columns > firstColumns ? &report.wider : &report.narrower, row);
}

void Report_long_row(long long row) { Count_row(&report.overTen, row); }

void Report_nul(long long row)
{
    if (report.nulLine == 0)
        report.nulLine = Line_of(row);
}

void Report_skipped_line(int why, long long line)
{
    assert(line > skippedLines);
    skippedLines++;
    if (why == REPORT_SKIPPED_COMMENT) {
        if (report.skippedComments.count++ == 0)
            report.skippedComments.line = line;
    } else if (why == REPORT_SKIPPED_BLANK) {
        report.skippedBlank++;
    } else if (why == REPORT_SKIPPED_NAMES) {
        report.namesTakenLine = line;
    }
}

void Report_names_all_numbers(void) { report.namesAllNumbers = 1; }

void Report_byte_order_mark(void) { report.byteOrderMark = 1; }

void Report_names_count(int names, int columns, const char *spare)
{
    assert(names != columns && spare != NULL);
    report.namesCount = names;
    report.namesColumns = columns;
    Shorten(report.namesFirstSpare, spare, spare + strlen(spare));
}

void Report_empty_field(long long row) { Count_row(&report.emptyFields, row); }

void Report_commas_among_semicolons(long long row) { Count_row(&report.commaDecimals, row); }

/* Line 1 of a file with a header: items that are not numbers where the
 * next row has numbers, and no comment.  Words past the next row's items
 * make a header only when line 1 is all words: it then names more columns
 * than there are, which the names line's report tells. */
void Report_early_row(int row, int columns)
{
    assert(row == 0 || row == 1);
    if (row == 0) {
        firstRowLine = Line_of(0);
        firstRowIsComment = commentRow == 0;
        firstRowColumns = columns;
        return;
    }
    const unsigned header = earlyNotNumbers[0];
    const unsigned allWords = (1u << firstRowColumns) - 1;
    if (header == 0 || firstRowIsComment || (header & earlyNotNumbers[1]) != 0 ||
        (columns < DATA_MAX_COLUMNS && (header >> columns) != 0 && header != allWords))
        return;
    report.namesLine = firstRowLine;
    report.namesNotNumbers = firstRowNotNumbers;
}

void Report_rounding(int rows, int columns) { Rounding_check(rows, columns, &report); }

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

void Report_first_kept_row(long long row) { report.firstRow = row; }

/* What Report_keep keeps: everything the hooks carry from line to line.
 * The token slots are the current line's only, and a resumed read starts a
 * line. */
typedef struct REPORT_KEPT {
    READ_REPORT report;
    size_t sampleNuls;
    long long skippedLines;
    long long commentRow;
    unsigned earlyNotNumbers[2];
    long long firstRowNotNumbers;
    long long firstRowLine;
    int firstRowIsComment;
    int firstRowColumns;
    long long headerCommas;
} REPORT_KEPT;

static REPORT_KEPT kept;

void Report_keep(void)
{
    kept.report = report;
    kept.sampleNuls = sampleNuls;
    kept.skippedLines = skippedLines;
    kept.commentRow = commentRow;
    kept.earlyNotNumbers[0] = earlyNotNumbers[0];
    kept.earlyNotNumbers[1] = earlyNotNumbers[1];
    kept.firstRowNotNumbers = firstRowNotNumbers;
    kept.firstRowLine = firstRowLine;
    kept.firstRowIsComment = firstRowIsComment;
    kept.headerCommas = headerCommas;
    kept.firstRowColumns = firstRowColumns;
    Rounding_keep();
}

void Report_resume(void)
{
    report = kept.report;
    sampleNuls = kept.sampleNuls;
    skippedLines = kept.skippedLines;
    commentRow = kept.commentRow;
    earlyNotNumbers[0] = kept.earlyNotNumbers[0];
    earlyNotNumbers[1] = kept.earlyNotNumbers[1];
    firstRowNotNumbers = kept.firstRowNotNumbers;
    firstRowLine = kept.firstRowLine;
    firstRowIsComment = kept.firstRowIsComment;
    headerCommas = kept.headerCommas;
    firstRowColumns = kept.firstRowColumns;
    Rounding_resume();
}
