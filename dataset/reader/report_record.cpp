/* report_record.cpp - gathering the read report while the reader reads. */
#include "report_record.h"

#include "byte_class.h"
#include "reader_types.h"
#include "long_token.h"
#include "read_options.h"
#include "read_token.h"
#include "report_rounding.h"
#include "scan_float.h"
#include "shown_text.h"
#include "time_token.h"

#include <cassert>
#include <cstring>

/* The first bytes of a file tell whether it is text; that many is enough and
 * keeps the check off the reader's time. */
#define TEXT_SAMPLE REPORT_TEXT_SAMPLE

/* Items whose text is shown: bytes kept before "..." */
#define TEXT_KEPT (REPORT_TEXT_SIZE - 8)

/* A long token is shown from the first bytes the condenser kept of it
 * (Long_token_text), not from the whole token.  Record_text must find more in
 * them than it shows, so that it cuts them and adds "...": otherwise a
 * token of megabytes would be shown as if those bytes were all of it.  A
 * character it shows as one '?' (U+2028) takes three bytes, so a text of
 * three times TEXT_KEPT bytes always runs past the cut. */
static_assert(LONG_TOKEN_TEXT > 3 * TEXT_KEPT,
              "Long_token_text keeps too few bytes for the report to cut them");

#define SLOT_FINE 0
#define SLOT_NOT_NUMBER 1
#define SLOT_PART_NUMBER 2
#define SLOT_MISSING 3

#define SEPARATED_NOT 0
#define SEPARATED 1               /* "1;2;3", "1.5,2.5", "1,2,3" */
#define SEPARATED_DECIMAL_COMMA 2 /* "1,5;2,3" */

/* Items of numbers with as many commas as the header's words ("1,2" under
 * "a,b") are its fields, not numbers with decimal commas: see headerCommas in
 * REPORT_STATE. */

void Record_start(READER *r)
{
    REPORT_STATE *k = &r->at.report;
    memset(k, 0, sizeof *k);
    k->commentRow = -1;
}

static long long Line_of(READER *r, long long row)
{
    REPORT_STATE *k = &r->at.report;
    return (long long)row + 1 + k->skippedLines;
}

int Record_place(const READER *r, int column)
{
    assert(column >= 0 && column < DATA_MAX_COLUMNS);
    const READ_PLAN *plan = &r->at.plan;
    return column < plan->columns ? plan->fileColumn[column] + 1 : column + 1;
}

void Record_text(char *out, const char *begin, const char *end)
{
    size_t n = 0;
    if (Shown_text(out, TEXT_KEPT, begin, end, &n))
        memcpy(out + n, "...", 4);
}

static long long Count_byte(const char *begin, const char *end, char byte)
{
    long long n = 0;
    for (const char *p = begin; p < end; p++)
        n += *p == byte;
    return n;
}

/* Whether a number that goes on with a ';' or ',' and another number
 * (at begin + used) looks like items a separator was meant to split:
 * semicolons between them ("1;2;3", with decimal commas inside
 * "1,5;2,3"), or commas that cannot be decimal commas: after a point or an
 * exponent ("1.5,2.5"), or more than one ("1,2,3"), or as many as the
 * header's words held.  One comma between digits ("1,5") is a decimal
 * comma.  Returns SEPARATED_*. */
static int Separated(READER *r, const char *begin, const char *end, size_t used)
{
    REPORT_STATE *k = &r->at.report;
    const char *after = begin + used;
    /* "1," or "1;" before a space: a file separated by ", " or "; ". */
    if (end - after == 1 && (*after == ';' || *after == ','))
        return SEPARATED;
    /* As many commas as the header's words had: its fields. */
    if (k->headerCommas > 0 && memchr(begin, ';', (size_t)(end - begin)) == NULL &&
        Count_byte(begin, end, ',') == k->headerCommas)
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

/* Whether a token that is no number is a date or time, or a word: what
 * READ_TIMES and READ_LABELS would read it as. */
static void Judge_text(REPORT_SLOT *slot, const char *begin, const char *end)
{
    TIME_TOKEN time;
    slot->timeLike = Time_token(begin, end, TIME_ORDER_MONTH_FIRST, &time);
    slot->word = !slot->timeLike && Is_word(begin, end);
}

/* Judges a token and keeps its text: [begin, end) is the token as judged,
 * [text, textEnd) what the user is shown of it. */
static void Keep_token(READER *r, int column, const char *begin, const char *end, int how,
                       const char *text, const char *textEnd)
{
    assert(column >= 0 && column < DATA_MAX_COLUMNS);
    assert(begin <= end && text <= textEnd);
    REPORT_SLOT *slot = &r->line.slots[column];
    slot->kind = SLOT_FINE;
    slot->decimalComma = 0;
    slot->separated = SEPARATED_NOT;
    slot->commas = 0;
    slot->missingLike = 0;
    slot->timeLike = 0;
    slot->word = 0;
    if (how == 0) {
        slot->kind = SLOT_NOT_NUMBER;
        slot->commas = Count_byte(begin, end, ',');
        slot->missingLike = Is_missing_marker(begin, end);
        Judge_text(slot, begin, end);
    } else if (how == SCAN_FLOAT_LIBRARY) {
        const size_t used = Number_length(begin, end);
        if (used == 0 || begin + used >= end)
            return;
        slot->kind = SLOT_PART_NUMBER;
        Judge_text(slot, begin, end);
        slot->decimalComma =
            begin[used] == ',' && begin + used + 1 < end && Is_digit(begin[used + 1]);
        slot->separated = Separated(r, begin, end, used);
    } else {
        return;
    }
    Record_text(slot->text, text, textEnd);
}

/* The line's end stays on its last token; it is no part of the item. */
static const char *Without_line_end(const char *begin, const char *end)
{
    while (end > begin && Is_line_end(end[-1]))
        end--;
    return end;
}

void Record_missing_token(READER *r, int column, const char *begin, const char *end)
{
    assert(column >= 0 && column < DATA_MAX_COLUMNS && begin <= end);
    REPORT_SLOT *slot = &r->line.slots[column];
    slot->kind = SLOT_MISSING;
    slot->decimalComma = 0;
    slot->separated = 0;
    slot->commas = 0;
    slot->missingLike = 0;
    Record_text(slot->text, begin, end);
}

void Record_token(READER *r, int column, const char *begin, const char *end, int how)
{
    end = Without_line_end(begin, end);
    Keep_token(r, column, begin, end, how, begin, end);
}

void Record_long_token(READER *r, int column, const char *begin, const char *end, int how,
                       const char *text, const char *textEnd)
{
    Keep_token(r, column, begin, Without_line_end(begin, end), how, text, textEnd);
}

void Record_token_shown(READER *r, int column, const char *begin, const char *end, int how,
                        const char *shown, const char *shownEnd)
{
    Keep_token(r, column, begin, Without_line_end(begin, end), how, shown,
               Without_line_end(shown, shownEnd));
}

int Is_whole_number(const char *begin, const char *end, int how)
{
    if (how != SCAN_FLOAT_LIBRARY)
        return how == SCAN_FLOAT_WHOLE;
    end = Without_line_end(begin, end);
    const size_t used = Number_length(begin, end);
    return used == 0 || begin + used >= end;
}

void Record_first_row_token(READER *r, int column, const char *begin, const char *end, int how)
{
    Rounding_first_row_token(r, column, begin, end, how);
}

static void Count_item(READER *r, REPORT_ITEM *item, long long row, int column,
                       const REPORT_SLOT *slot, float stored)
{
    if (item->count++ > 0)
        return;
    item->line = Line_of(r, row);
    item->column = Record_place(r, column);
    item->value = stored;
    memcpy(item->text, slot->text, sizeof item->text);
}

static void Count_row(READER *r, REPORT_ROWS *rows, long long row)
{
    if (rows->count++ == 0)
        rows->line = Line_of(r, row);
}

/* A first item that begins as a comment does: a row read from a comment
 * line when comments are not skipped. */
static int Is_comment_text(const char *text)
{
    return text[0] == '#' || text[0] == '%' || (text[0] == '/' && text[1] == '/');
}

static void Count_part_number(READER *r, long long row, int column, const REPORT_SLOT *slot,
                              float stored, int inComment)
{
    REPORT_STATE *k = &r->at.report;
    Count_item(r, &k->facts.partNumber, row, column, slot, stored);
    k->facts.commentPartNumbers += inComment;
    if (slot->decimalComma) {
        k->facts.decimalComma = 1;
        Count_item(r, &k->facts.commaNumber, row, column, slot, stored);
        k->facts.commentCommaNumbers += inComment;
        k->facts.separatedCommaNumbers += !inComment && slot->separated != SEPARATED_NOT;
    }
    if (slot->separated != SEPARATED_NOT && !inComment) {
        Count_item(r, &k->facts.separated, row, column, slot, stored);
        k->facts.separatedDecimalComma += slot->separated == SEPARATED_DECIMAL_COMMA;
    }
}

/* A cell that is a date or a time, or a word, as READ_TIMES and
 * READ_LABELS would take it. */
static void Count_words_and_times(READER *r, long long row, int column, const REPORT_SLOT *slot,
                                  float stored)
{
    REPORT_STATE *k = &r->at.report;
    if (slot->timeLike) {
        Count_item(r, &k->facts.timeLike, row, column, slot, stored);
        k->facts.timeLikeParts += slot->kind == SLOT_PART_NUMBER;
    }
    if (slot->word) {
        k->words[column]++;
        Count_item(r, &k->firstWord[column], row, column, slot, stored);
    }
}

void Record_cell(READER *r, long long row, int column, float stored)
{
    REPORT_STATE *k = &r->at.report;
    assert(row >= 0);
    assert(column >= 0 && column < DATA_MAX_COLUMNS);
    const REPORT_SLOT *slot = &r->line.slots[column];
    if (column == 0 && slot->kind == SLOT_NOT_NUMBER && Is_comment_text(slot->text)) {
        k->commentRow = row;
        Count_row(r, &k->facts.comments, row);
    }
    const int inComment = k->commentRow == row;
    if ((slot->kind == SLOT_NOT_NUMBER || slot->kind == SLOT_PART_NUMBER) && !inComment)
        Count_words_and_times(r, row, column, slot, stored);
    if (slot->kind == SLOT_NOT_NUMBER) {
        if (k->headerCommas == 0 && !inComment)
            k->headerCommas = slot->commas;
        Count_item(r, &k->facts.notNumber, row, column, slot, stored);
        k->facts.commentNotNumbers += inComment;
        if (slot->missingLike && !inComment) {
            k->facts.missingLike++;
            Count_item(r, &k->facts.missingMark, row, column, slot, stored);
        }
        if (row < 2)
            k->earlyNotNumbers[row] |= 1u << column;
        k->firstRowNotNumbers += row == 0;
    } else if (slot->kind == SLOT_PART_NUMBER) {
        Count_part_number(r, row, column, slot, stored, inComment);
    } else if (slot->kind == SLOT_MISSING) {
        Count_item(r, &k->facts.missing, row, column, slot, stored);
    }
}

void Record_ragged_row(READER *r, long long row, int columns, int firstColumns)
{
    REPORT_STATE *k = &r->at.report;
    Count_row(r, columns > firstColumns ? &k->facts.wider : &k->facts.narrower, row);
}

void Record_long_row(READER *r, long long row) { Count_row(r, &r->at.report.facts.overTen, row); }

void Record_nul(READER *r, long long row)
{
    REPORT_STATE *k = &r->at.report;
    if (k->facts.nulLine == 0)
        k->facts.nulLine = Line_of(r, row);
}

void Record_skipped_line(READER *r, int why, long long line)
{
    REPORT_STATE *k = &r->at.report;
    assert(line > k->skippedLines);
    k->skippedLines++;
    if (why == REPORT_SKIPPED_COMMENT) {
        if (k->facts.skippedComments.count++ == 0)
            k->facts.skippedComments.line = line;
    } else if (why == REPORT_SKIPPED_BLANK) {
        k->facts.skippedBlank++;
    } else if (why == REPORT_SKIPPED_NAMES) {
        k->facts.namesTakenLine = line;
    } else if (why == REPORT_SKIPPED_GAP) {
        k->facts.skippedGaps++;
    }
}

void Record_empty_tab_fields(READER *r, long long line)
{
    r->at.report.facts.emptyTabLine = line;
}

void Record_fields_separated(READER *r, char separator, const char *line)
{
    READ_REPORT *facts = &r->at.report.facts;
    facts->fieldsSeparator = separator;
    memcpy(facts->fieldsLine, line, sizeof facts->fieldsLine);
}

void Record_picked_past(READER *r, int column, int items)
{
    READ_REPORT *facts = &r->at.report.facts;
    facts->pickedPast = column;
    facts->pickedItems = items;
    facts->pickedLine = Line_of(r, 0);
}

void Record_time_column(READER *r, int column)
{
    READ_REPORT *facts = &r->at.report.facts;
    if (facts->timeColumns++ == 0)
        facts->timeColumn = r->at.plan.fileColumn[column] + 1;
}

void Record_date_order(READER *r, int column, int order, const char *begin, const char *end)
{
    READ_REPORT *facts = &r->at.report.facts;
    if (order == REPORT_ORDER_MIXED) {
        facts->dateOrderMixed++;
        return;
    }
    if (facts->dateOrder != 0 && facts->dateOrderColumn != column + 1)
        return;
    /* A choice is told once; a date that settles it, once, over it. */
    if (facts->dateOrder == order || (order == REPORT_ORDER_CHOSEN && facts->dateOrder != 0))
        return;
    facts->dateOrder = order;
    facts->dateOrderColumn = column + 1;
    facts->dateOrderPlace = Record_place(r, column);
    facts->dateOrderLine = Line_of(r, r->at.row);
    Record_text(facts->dateOrderText, begin, end);
}

void Record_labels(READER *r, const char *firstName)
{
    const READ_PLAN *plan = &r->at.plan;
    READ_REPORT *facts = &r->at.report.facts;
    r->at.report.firstRowAllLabels = plan->columns == 0;
    facts->labelColumns = plan->labels;
    for (int i = 0; i < 3; i++)
        facts->labelColumn[i] = i < plan->labels ? plan->labelColumn[i] + 1 : 0;
    Record_text(facts->labelName, firstName, firstName + strlen(firstName));
}

void Record_names_all_numbers(READER *r) { r->at.report.facts.namesAllNumbers = 1; }

void Record_byte_order_mark(READER *r) { r->at.report.facts.byteOrderMark = 1; }

void Record_names_count(READER *r, int names, int columns, const char *spare)
{
    REPORT_STATE *k = &r->at.report;
    assert(names != columns && spare != NULL);
    k->facts.namesCount = names;
    k->facts.namesColumns = columns;
    Record_text(k->facts.namesFirstSpare, spare, spare + strlen(spare));
}

void Record_commas_among_semicolons(READER *r, long long row)
{
    Count_row(r, &r->at.report.facts.commaDecimals, row);
}

/* Line 1 of a file with a header: items that are not numbers where the
 * next row has numbers, and no comment.  Words past the next row's items
 * make a header only when line 1 is all words: it then names more columns
 * than there are, which the names line's report tells. */
void Record_early_row(READER *r, int row, int columns)
{
    REPORT_STATE *k = &r->at.report;
    assert(row == 0 || row == 1);
    if (row == 0) {
        k->firstRowLine = Line_of(r, 0);
        k->firstRowIsComment = k->commentRow == 0;
        k->firstRowColumns = columns;
        return;
    }
    /* Nothing but words: a names line, rather than a row of labels. */
    if (k->firstRowAllLabels && !k->firstRowIsComment) {
        k->facts.namesLine = k->firstRowLine;
        return;
    }
    /* Words wherever the next row has numbers, and over one of them at
     * least: a header, even over a column of words or missing values. */
    const unsigned header = k->earlyNotNumbers[0];
    const unsigned allWords = (1u << k->firstRowColumns) - 1;
    const unsigned numbers = ((1u << columns) - 1) & ~k->earlyNotNumbers[1];
    if ((header & numbers) == 0 || (numbers & ~header & allWords) != 0 || k->firstRowIsComment ||
        (columns < DATA_MAX_COLUMNS && (header >> columns) != 0 && header != allWords))
        return;
    k->facts.namesLine = k->firstRowLine;
    k->facts.namesNotNumbers = k->firstRowNotNumbers;
}

/* The first column whose every row holds a word: labels, it seems. */
static void Find_word_column(READER *r, int rows, int columns)
{
    REPORT_STATE *k = &r->at.report;
    k->facts.wordColumn = 0;
    /* One row says nothing of every row. */
    for (int c = 0; c < columns && rows > 1; c++)
        if (k->words[c] == rows) {
            k->facts.wordColumn = r->at.plan.fileColumn[c] + 1;
            k->facts.words = k->firstWord[c];
            return;
        }
}

void Record_rounding(READER *r, int rows, int columns)
{
    Rounding_check(r, rows, columns);
    Find_word_column(r, rows, columns);
}

void Record_bytes(READER *r, const char *bytes, size_t n)
{
    REPORT_STATE *k = &r->at.report;
    if (k->facts.sampled >= TEXT_SAMPLE)
        return;
    if (n > TEXT_SAMPLE - k->facts.sampled)
        n = TEXT_SAMPLE - k->facts.sampled;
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
            k->sampleNuls++;
        size_t len = b >= 0x80 ? Utf8_length(p, end) : 0;
        if (len == 0 && b >= 0xC2 && b <= 0xF4 && end - p < 4 &&
            k->facts.sampled + n == TEXT_SAMPLE)
            len = (size_t)(end - p); /* a character cut by the sample's end */
        if (len == 0) {
            k->facts.sampledOdd++;
            len = 1;
        }
        p += len;
    }
    k->facts.sampled += n;
}

void Record_end(READER *r, int end, long long line)
{
    REPORT_STATE *k = &r->at.report;
    k->facts.end = end;
    k->facts.endLine = line;
}

void Record_no_item_line(READER *r, long long tokens)
{
    REPORT_STATE *k = &r->at.report;
    /* A blank line's only token is its line end ("\n", or "\r\n"), which
     * Record_token keeps as "" ; a NUL makes it no blank line. */
    if (k->facts.nulLine == k->facts.endLine)
        k->facts.endLineBlank = 0;
    else
        k->facts.endLineBlank = tokens == 0 || (tokens == 1 && r->line.slots[0].text[0] == '\0');
}

void Record_resume_line(READER *r, long long line) { r->at.report.facts.resumeLine = line; }

void Record_unfinished_left_out(READER *r) { r->at.report.facts.unfinishedLeftOut = 1; }

void Record_finish(READER *r)
{
    REPORT_STATE *k = &r->at.report;
    /* Mostly not text: a third is already far more than any text file in
     * an 8-bit code page holds, and less than random bytes give. */
    k->facts.notText = k->facts.nulLine > 0 || k->sampleNuls > 0 ||
                       (k->facts.sampled >= 16 && k->facts.sampledOdd * 3 > k->facts.sampled);
}

void Record_first_kept_row(READER *r, long long row) { r->at.report.facts.firstRow = row; }

void Record_row_limit(READER *r, long long rows, int memory)
{
    r->at.report.facts.rowLimit = rows;
    r->at.report.facts.memoryShort = memory;
}

void Record_room(READER *r, long long bytes) { r->at.report.facts.heldBytes = bytes; }
