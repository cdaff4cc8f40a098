/* read_file.cpp - the reader's one pass over a data file's lines: its bytes
 * into the store's column buffers, the report gathered on the way (what
 * comes before and after the pass is read_whole.cpp's).
 *
 * The file is read through a fixed buffer.  For each line the item count
 * (Count_item_in_string's view) and the tokens (split at space and tab
 * only) are taken together, so a line of any length costs no memory and no
 * second scan.  A row uses its first min(10, items, tokens) tokens, which is
 * why conversions are held back until the line's end: only then is the item
 * count known.  A token longer than the buffer is taken in pieces and
 * condensed (long_token.h), so it reads as a short one would.
 *
 * A line goes one of two ways, written once below with `opt` a constant
 * that the compiler folds: the plain way, the format as it stands, whose
 * per-byte loop is the reader's hot path and knows nothing of options; and
 * the options' way (read_options.h), which also splits items at commas and
 * semicolons, keeps quoted text whole, notes the first item's first bytes
 * (comments) and empty fields, and leaves each token to read_token.cpp
 * (where it goes: a column, a label, nowhere) and each row to
 * read_options.cpp.  The first two rows always go the options' way, for
 * what the report learns from them; with no option on, it reads them
 * exactly as the plain way does.
 *
 * Rows go to the buffers' slots in turn.  Under READ_NEWEST they go round:
 * a row past the limit takes the oldest one's slot, and read_whole.cpp
 * turns the columns once at the end so that row 0 is the oldest kept. */
#include "byte_class.h"
#include "platform.h"
#include "read_file.h"
#include "read_gaps.h"
#include "read_options.h"
#include "read_plan.h"
#include "read_split.h"
#include "read_times.h"
#include "read_token.h"
#include "report_record.h"
#include "row_room.h"

#include <algorithm>
#include <cassert>
#include <cstring>

/* The two ways are one function each, inlined with `opt` fixed, so that
 * the plain way compiles to the loop it always was. */
#define READ_WAY static inline __attribute__((always_inline))


/* The first bytes of the file, as they arrive from offset 0. */
static void Keep_head(READER *r, const char *bytes, size_t n)
{
    const long long at = r->in.bufferStart + (long long)r->in.length;
    if (at != (long long)r->record.headLength || r->record.headLength >= FOLLOW_SAMPLE)
        return;
    const size_t room = FOLLOW_SAMPLE - r->record.headLength;
    const size_t take = n < room ? n : room;
    memcpy(r->record.head + r->record.headLength, bytes, take);
    r->record.headLength += take;
}

void Refill(READER *r, size_t keep)
{
    assert(keep <= r->in.position && r->in.position <= r->in.length &&
           r->in.length <= READ_BUFFER_SIZE);
    const size_t kept = r->in.length - keep;
    if (kept > 0 && keep > 0)
        memmove(r->in.buffer, r->in.buffer + keep, kept);
    r->in.bufferStart += (long long)keep;
    r->in.length = kept;
    r->in.position -= keep;
    __atomic_store_n(&r->progressBytes, r->in.bufferStart + (long long)kept, __ATOMIC_RELAXED);
    __atomic_store_n(&r->progressRows, r->at.row, __ATOMIC_RELAXED);
    if (__atomic_load_n(&r->stopAsked, __ATOMIC_RELAXED)) {
        r->stopped = 1;
        r->in.failed = r->in.atEnd = 1;
        return;
    }
    const long got =
        Platform_read(r->in.file, r->in.buffer + r->in.length, READ_BUFFER_SIZE - r->in.length);
    if (got > 0) {
        assert((size_t)got <= READ_BUFFER_SIZE - r->in.length);
        Record_bytes(r, r->in.buffer + r->in.length, (size_t)got);
        Keep_head(r, r->in.buffer + r->in.length, (size_t)got);
        r->in.length += (size_t)got;
        return;
    }
    if (got < 0)
        r->in.failed = 1;
    r->in.atEnd = 1;
}



/* Whether [begin, end) is nothing but line-end bytes (\r, \v, \f). */
static inline int Is_line_ends(const char *begin, const char *end)
{
    for (const char *p = begin; p < end; p++)
        if (!Is_line_end(*p))
            return 0;
    return 1;
}

/* Converts the line's next token, when it is one of the first
 * DATA_MAX_COLUMNS, and counts it; the options' way hands it on to
 * read_token.cpp instead.  [begin, end) is the token in the buffer or,
 * when `inPieces`, its last piece: the ones before went to Long_token_add,
 * and the condensed token is converted instead (its first bytes shown in
 * the report). */
READ_WAY void Take_token_as(READER *r, int opt, const char *begin, const char *end, int inPieces,
                            int hasComma)
{
    assert(begin <= end && (size_t)(end - begin) <= SCAN_FLOAT_MAX_TOKEN);
    if (opt) {
        /* Past the items the reader tells apart, a token is only counted:
         * a line of millions of items costs no more than the plain way. */
        if (r->line.tokens >= READ_FILE_COLUMNS && !r->line.pendingDate) {
            r->line.tokens++;
            return;
        }
        const char *text = NULL, *textEnd = NULL;
        if (inPieces && Plan_wants(r, r->line.tokens)) {
            Long_token_add(&r->longToken, begin, end);
            Long_token_finish(&r->longToken, &begin, &end);
            Long_token_text(&r->longToken, &text, &textEnd);
        }
        /* Past the first row, with its places fixed, a token is mostly
         * only its place's value: the one way most tokens go, kept short.
         * A time column's tokens, and the token after a date held back, go
         * the long way. */
        if (r->line.placesFixed && !r->line.pendingDate) {
            const int place = Plan_place(&r->at.plan, r->line.tokens);
            if (place >= 0 && !Times_in_column(r, place)) {
                r->line.converted[place] = Options_number(r, place, begin, end, text, textEnd,
                                                          hasComma, &r->line.value[place]);
                r->line.unusual |= r->line.converted[place] != SCAN_FLOAT_WHOLE;
                r->line.tokens++;
                return;
            }
        }
        Options_take_token(r, begin, end, text, textEnd, hasComma);
        return;
    }
    if (r->line.tokens < DATA_MAX_COLUMNS) {
        const int c = (int)r->line.tokens;
        const char *text = NULL, *textEnd = NULL;
        if (inPieces) {
            Long_token_add(&r->longToken, begin, end);
            Long_token_finish(&r->longToken, &begin, &end);
            Long_token_text(&r->longToken, &text, &textEnd);
        }
        r->line.converted[c] = Scan_float_how(begin, end, &r->line.value[c]);
        if (r->line.converted[c] != SCAN_FLOAT_WHOLE) {
            r->line.unusual = 1;
            if (inPieces)
                Record_long_token(r, c, begin, end, r->line.converted[c], text, textEnd);
            else
                Record_token(r, c, begin, end, r->line.converted[c]);
        }
    }
    r->line.tokens++;
}

READ_WAY void Start_line_as(READER *r, int opt)
{
    r->line.startOffset = r->in.bufferStart + (long long)r->in.position;
    r->line.items = 0;
    r->line.inItem = 0;
    r->line.tokens = 0;
    r->line.unfinished = 0;
    r->line.unusual = 0;
    r->line.inToken = 0;
    r->line.inQuote = 0;
    r->line.quoteAtEdge = 0;
    r->line.tokenLong = 0;
    r->line.sawByte = 0;
    r->line.skipToNewline = 0;
    if (opt) {
        r->line.headLength = 0;
        r->line.field = FIELD_START;
        r->line.emptyFields = 0;
        r->line.semicolon = 0;
        r->line.digitComma = 0;
        r->line.placesFixed = r->at.plan.fixed && r->at.firstRowTaken;
        r->line.wideWords = (r->ways.options & READ_LABELS) || r->at.namesPending;
        r->line.fields = r->ways.tabFields ||
                         (r->at.csvFields && ((r->ways.options & READ_LABELS) || r->at.namesPending));
        Options_start_line(r);
    }
}

READ_WAY void Begin_token_as(READER *r, int opt, size_t start)
{
    r->line.inToken = 1;
    r->line.tokenLong = 0;
    r->line.tokenStart = start;
    if (opt) {
        r->line.tokenComma = 0;
        r->line.fieldBefore = r->line.field;
        r->line.field = FIELD_TOKEN;
        /* "2019-06-03 12:00:00": a time one space after a date joins it. */
        r->line.tokenJoined = r->line.pendingDate && r->line.endedBy == ' ' &&
                              r->in.bufferStart + (long long)start == r->line.lastTokenEnd + 1;
    }
}

/* The current token ends before `end`, in the buffer. */
READ_WAY void End_token_as(READER *r, int opt, const char *end)
{
    assert(r->line.inToken && r->in.buffer + r->line.tokenStart <= end &&
           end <= r->in.buffer + r->in.length);
    const char *const tokenEnd = end;
    /* A field's spaces after its text are no part of it. */
    if (opt && r->line.fields)
        while (end > r->in.buffer + r->line.tokenStart && Is_token_separator(end[-1]))
            end--;
    /* "1,\r\n": the line's end after a field separator is its last field,
     * empty, not a token that is no number. */
    if (opt && r->line.fieldBefore == FIELD_SEPARATOR && !r->line.tokenLong &&
        (tokenEnd == r->in.buffer + r->in.length || *tokenEnd == '\n' || *tokenEnd == '\0') &&
        Is_line_ends(r->in.buffer + r->line.tokenStart, end)) {
        r->line.inToken = 0;
        Options_take_empty(r);
        return;
    }
    Take_token_as(r, opt, r->in.buffer + r->line.tokenStart, end, r->line.tokenLong,
                  opt && r->line.tokenComma);
    r->line.inToken = 0;
    if (opt && r->line.pendingDate) {
        r->line.lastTokenEnd = r->in.bufferStart + (long long)(end - r->in.buffer);
        r->line.endedBy = end < r->in.buffer + r->in.length ? *end : '\0';
    }
}

static void End_item(READER *r)
{
    if (r->line.inItem) {
        r->line.items++;
        r->line.inItem = 0;
    }
}

static void Read_on_as_ever(READER *r);

/* A quote was the buffer's last byte, inside quotes: with the next bytes
 * read, a second quote makes the two a quote in the text, anything else
 * means the first closed the quotes. */
static void Settle_quote_at_edge(READER *r)
{
    r->line.quoteAtEdge = 0;
    if (r->in.position < r->in.length && r->in.buffer[r->in.position] == '"')
        r->in.position++;
    else
        r->line.inQuote = 0;
}

/* The buffer is used up and the file goes on: reads more, keeping the
 * current token's bytes.  A token that fills the whole buffer is passed on
 * to Long_token_add, when it is to be converted, and the buffer reused. */
static void Read_on(READER *r)
{
    Read_on_as_ever(r);
    if (r->line.quoteAtEdge)
        Settle_quote_at_edge(r);
}

static void Read_on_as_ever(READER *r)
{
    if (!r->line.inToken) {
        r->in.bufferStart += (long long)r->in.length;
        r->in.length = r->in.position = 0;
        Refill(r, 0);
        return;
    }
    if (r->line.tokenStart > 0 || r->in.length < READ_BUFFER_SIZE) {
        Refill(r, r->line.tokenStart);
        r->line.tokenStart = 0;
        return;
    }
    if (Plan_wants(r, r->line.tokens)) {
        if (!r->line.tokenLong)
            Long_token_start(&r->longToken);
        Long_token_add(&r->longToken, r->in.buffer, r->in.buffer + r->in.length);
    }
    r->line.tokenLong = 1;
    r->in.bufferStart += (long long)r->in.length;
    r->in.length = r->in.position = 0;
    Refill(r, 0);
}

/* After a NUL, the rest of the line is no content.  Returns 1 at the
 * newline, which ends the line. */
static int Skip_to_newline(READER *r)
{
    const char *p = r->in.buffer + r->in.position;
    const char *nl = (const char *)memchr(p, '\n', r->in.length - r->in.position);
    if (!nl) {
        r->in.position = r->in.length;
        return 0;
    }
    r->in.position = (size_t)(nl + 1 - r->in.buffer);
    return 1;
}

/* The common case: a run of number characters, up to the buffer's end. */
READ_WAY void Take_item_run_as(READER *r, int opt)
{
    const char *start = r->in.buffer + r->in.position;
    const char *p = start;
    const char *end = r->in.buffer + r->in.length;
    if (!r->line.inToken)
        Begin_token_as(r, opt, r->in.position);
    if (opt) {
        while (++p < end && r->ways.runByte[(unsigned char)*p]) {
        }
        /* The first item's first bytes: a comment begins with one of them. */
        for (const char *q = start; r->line.items == 0 && q < p && r->line.headLength < 2; q++)
            r->line.head[r->line.headLength++] = *q;
    } else {
        while (++p < end && Is_item_byte(*p)) {
        }
    }
    r->line.inItem = 1;
    r->in.position = (size_t)(p - r->in.buffer);
}

/* A quote opens a token (READ_WAYS' quotes): everything up to the closing
 * quote is in it, spaces and separators too, and it is one item.  A
 * newline ends it all the same, closed or not. */
static void Open_quote(READER *r)
{
    Begin_token_as(r, 1, r->in.position);
    /* A quoted first field is no comment: its first byte is the quote. */
    if (r->line.items == 0 && r->line.headLength < 2)
        r->line.head[r->line.headLength++] = '"';
    r->line.inItem = 1;
    r->line.inQuote = 1;
    r->in.position++;
}

/* Inside quotes: the bytes up to the closing quote, which closes them (a
 * doubled quote is a quote in the text: "a""b, c" is one token), or up to
 * the line's end, which is read as ever. */
static void Take_quoted_run(READER *r)
{
    const char *p = r->in.buffer + r->in.position, *end = r->in.buffer + r->in.length;
    for (;;) {
        while (p < end && *p != '"' && *p != '\n' && *p != '\0')
            p++;
        if (p + 1 < end && p[0] == '"' && p[1] == '"') {
            p += 2;
            continue;
        }
        break;
    }
    /* A quote last in the buffer closes the quotes, or is the first of
     * two: the next byte, once read, tells (Read_on). */
    if (p + 1 == end && *p == '"' && !r->in.atEnd) {
        r->line.quoteAtEdge = 1;
        r->in.position = (size_t)(end - r->in.buffer);
        return;
    }
    r->in.position = (size_t)(p - r->in.buffer);
    if (p < end && *p == '"') {
        r->line.inQuote = 0;
        r->in.position++;
    } else if (p < end) {
        r->line.inQuote = 0;
    }
}

/* The field separator at p came (READ_CSV): one at the line's start or
 * right after another closes an empty field.  Semicolons and commas
 * between digits on one line may be a file with decimal commas, read with
 * commas splitting numbers. */
static void Take_field_separator(READER *r, const char *p)
{
    /* An empty field is a missing value in its place, so that the fields
     * after it keep their columns. */
    if (r->line.field != FIELD_TOKEN)
        Options_take_empty(r);
    r->line.field = FIELD_SEPARATOR;
    if (*p == ';')
        r->line.semicolon = 1;
    else if (*p == ',' && p > r->in.buffer && Is_digit(p[-1]) && p + 1 < r->in.buffer + r->in.length &&
             Is_digit(p[1]))
        r->line.digitComma = 1;
}

/* A byte that makes no item: it ends an item, and also the token when it
 * is a separator, the newline or a NUL.  Returns 1 at the newline. */
READ_WAY int Take_other_byte_as(READER *r, int opt)
{
    const char *p = r->in.buffer + r->in.position;
    const char b = *p;
    r->in.position++;
    if (opt && (unsigned char)b >= 0x80 && r->line.wideWords) {
        /* "Москва": letters of other scripts make a word of a name or a
         * label, as ASCII ones do, an item in the counter's view too. */
        if (!r->line.inToken)
            Begin_token_as(r, opt, r->in.position - 1);
        /* The first item's first bytes, for comments, are these too. */
        if (r->line.items == 0 && r->line.headLength < 2)
            r->line.head[r->line.headLength++] = b;
        r->line.inItem = 1;
        return 0;
    }
    End_item(r);
    const int field = opt && r->ways.fieldByte[(unsigned char)b];
    if (opt && r->line.fields && Is_token_separator(b) && !field) {
        /* Within a field: part of it, and a space before it is none. */
        return 0;
    }
    if (!(Is_token_separator(b) || field || b == '\n' || b == '\0')) {
        /* Control characters and bytes above 127 are part of a token. */
        if (!r->line.inToken)
            Begin_token_as(r, opt, r->in.position - 1);
        return 0;
    }
    if (r->line.inToken)
        End_token_as(r, opt, p);
    else if ((b == '\n' || b == '\0') && opt && r->line.field == FIELD_SEPARATOR)
        /* A field separator last on the line, or last before a NUL ends
         * its content, leaves its last field empty. */
        Options_take_empty(r);
    else if (b == '\n')
        /* The newline stays in the line, so after a separator it is a
         * token of its own, one that does not convert. */
        Take_token_as(r, opt, p, p + 1, 0, 0);
    if (field)
        Take_field_separator(r, p);
    if (b == '\n')
        return 1;
    if (b == '\0') {
        r->line.skipToNewline = 1;
        if (!r->lookingAhead)
            Record_nul(r, r->at.row);
    }
    return 0;
}

/* The file has ended inside the current line.  Returns Read_line's result.
 * A line cut short by a read error is no row: its last number may be cut
 * too. */
READ_WAY int End_last_line_as(READER *r, int opt)
{
    if (r->in.completeOnly || r->in.failed) {
        r->line.unfinished = r->line.sawByte && !r->in.failed;
        return 0;
    }
    r->in.tookUnfinished |= r->line.sawByte;
    End_item(r);
    if (r->line.inToken && !r->line.skipToNewline)
        End_token_as(r, opt, r->in.buffer + r->in.length);
    else if (opt && r->line.field == FIELD_SEPARATOR && !r->line.skipToNewline)
        /* A field separator last in the file leaves its field empty, as
         * one last on a line does. */
        Options_take_empty(r);
    return r->line.sawByte;
}

/* Scans the next line.  Returns 0 when the file has no more lines, 1 after
 * a line (its last one may lack the newline). */
READ_WAY int Scan_line_as(READER *r, int opt)
{
    Start_line_as(r, opt);
    for (;;) {
        if (r->in.position == r->in.length) {
            if (r->in.atEnd)
                return End_last_line_as(r, opt);
            Read_on(r);
            continue;
        }
        r->line.sawByte = 1;
        const char b = r->in.buffer[r->in.position];
        if (r->line.skipToNewline) {
            if (Skip_to_newline(r))
                return 1;
        } else if (opt ? r->ways.runByte[(unsigned char)b] : Is_item_byte(b)) {
            /* Inside quotes too: a run stops at any byte quotes could end
             * at, or hold. */
            Take_item_run_as(r, opt);
        } else if (opt && r->line.inQuote) {
            Take_quoted_run(r);
        } else if (opt && b == '"' && r->ways.quotes) {
            /* Only a field's first byte opens quotes: ab"c is one word. */
            if (r->line.inToken || !r->line.fields)
                Take_item_run_as(r, opt);
            else
                Open_quote(r);
        } else if (opt && b == ',' && r->ways.commaPoints) {
            Take_item_run_as(r, opt);
            r->line.tokenComma = 1;
        } else if (Take_other_byte_as(r, opt)) {
            return 1;
        }
    }
}

/* Scan_line_as, and a line of nothing but field separators holds no item,
 * as a blank one does, for all its empty fields. */
READ_WAY int Read_line_as(READER *r, int opt)
{
    const int got = Scan_line_as(r, opt);
    if (opt) {
        if (r->line.items == r->line.emptyFields)
            r->line.items = 0;
        Options_end_line(r);
    }
    return got;
}

static int Read_line_plain(READER *r) { return Read_line_as(r, 0); }

static int Read_line_options(READER *r) { return Read_line_as(r, 1); }

/* The next line, the way the read's options want every line read. */
static int Read_any_line(READER *r)
{
    return r->ways.options ? Read_line_options(r) : Read_line_plain(r);
}

/* READ_COMMENTS, and the line just read (the options' way) is a comment:
 * its first item begins with #, % or //. */
static int Line_is_comment(READER *r)
{
    if (!(r->ways.options & READ_COMMENTS) || r->line.items == 0 || r->line.headLength == 0)
        return 0;
    return r->line.head[0] == '#' || r->line.head[0] == '%' ||
           (r->line.head[0] == '/' && r->line.headLength == 2 && r->line.head[1] == '/');
}

/* READ_GAPS, and the line just read (the options' way) has no item: a gap,
 * not the data's end. */
static int Line_is_gap(READER *r)
{
    return (r->ways.options & READ_GAPS) && r->line.items == 0;
}

/* The tokens a row would use of the line just read, the plain way. */
static int Line_columns(READER *r)
{
    const long long items = r->line.items < r->line.tokens ? r->line.items : r->line.tokens;
    return items > DATA_MAX_COLUMNS ? DATA_MAX_COLUMNS : (int)items;
}

/* Whether the line just read holds items that go nowhere: past the tenth,
 * or past the columns and labels the first row made. */
READ_WAY int Line_leaves_items_as(READER *r, int opt)
{
    if (!opt)
        return r->line.items > DATA_MAX_COLUMNS && r->line.tokens > DATA_MAX_COLUMNS;
    return r->line.leftOut;
}

void Tell_how_reading_ended(READER *r, int noItemLine)
{
    /* The line reading stopped at, or the one after the last row. */
    long long stopLine = (long long)r->at.row + 1 + r->at.skipped;
    if (!noItemLine) {
        if (r->line.unfinished) {
            r->at.leftOut |= OPEN_LEFT_UNFINISHED;
            Record_unfinished_left_out(r);
        }
        if (r->in.failed) {
            Record_end(r, REPORT_END_READ_ERROR, stopLine);
            Record_finish(r);
            return;
        }
        int more = !r->ways.newest && r->at.row >= r->rowLimit && Read_any_line(r);
        for (; more && (Line_is_comment(r) || Line_is_gap(r)); stopLine++)
            more = Read_any_line(r);
        if (!more) {
            Record_end(r, REPORT_END_OF_FILE, 0);
            Record_finish(r);
            return;
        }
        if (r->line.items > 0) {
            r->at.leftOut |= OPEN_LEFT_ROWS;
            Record_end(r, REPORT_END_ROW_LIMIT, 0);
            Record_row_limit(r, r->at.row, r->outOfMemory);
            Record_finish(r);
            return;
        }
    }
    /* The line just read has no item. */
    Record_end(r, REPORT_END_NO_ITEM, stopLine);
    Record_no_item_line(r, r->line.tokens);
    r->lookingAhead = 1;
    for (long long line = stopLine + 1; Read_any_line(r); line++)
        if (r->line.items > 0 && !Line_is_comment(r)) {
            Record_resume_line(r, line);
            break;
        }
    r->lookingAhead = 0;
    Record_finish(r);
}


/* Stores the line just read in slot r->slot, the plain way: its first
 * `columns` tokens, what did not convert left 0. */
static void Store_line_plain(READER *r, int columns)
{
    for (int c = 0; c < columns; c++)
        if (r->line.converted[c])
            r->store->column[c][r->slot] = r->line.value[c];
}

/* READ_NEWEST: the slot of the oldest row kept takes a new row, and
 * nothing of the old one may show through. */
static void Clear_slot(READER *r, int slot)
{
    for (int k = 0; k < r->at.columnsWritten; k++)
        r->store->column[k][slot] = 0.0f;
}

/* The line just read, the options' way, is no row: a comment, a blank
 * line before the first row, or the names line.  Returns 1 for those. */
static int Skip_line(READER *r)
{
    const long long line = (long long)r->at.row + 1 + r->at.skipped;
    if (Line_is_comment(r)) {
        Record_skipped_line(r, REPORT_SKIPPED_COMMENT, line);
        return 1;
    }
    if (r->line.items == 0) {
        if (r->at.row == 0 && (r->ways.options & (READ_COMMENTS | READ_GAPS))) {
            Record_skipped_line(r, REPORT_SKIPPED_BLANK, line);
            return 1;
        }
        if (!(r->ways.options & READ_GAPS))
            return 0;
        Gaps_blank_line(&r->at.gaps);
        Record_skipped_line(r, REPORT_SKIPPED_GAP, line);
        return 1;
    }
    if (!r->at.namesPending)
        return 0;
    Options_take_names(r, r->line.usable < READ_FILE_COLUMNS ? (int)r->line.usable
                                                             : READ_FILE_COLUMNS);
    Record_skipped_line(r, REPORT_SKIPPED_NAMES, line);
    return 1;
}

/* Tells the report of the row just stored that was not plain numbers:
 * what each such cell stands for, offset and all.  `reached` are the
 * columns the row wrote, a bit each. */
READ_WAY void Tell_cells_as(READER *r, int opt, unsigned reached)
{
    for (int c = 0; c < DATA_MAX_COLUMNS; c++) {
        if (!(reached & (1u << c)) || r->line.converted[c] == SCAN_FLOAT_WHOLE)
            continue;
        float value = 0.0f;
        if (r->line.converted[c])
            value = opt ? Options_true_value(r, c, r->line.value[c]) : r->line.value[c];
        Record_cell(r, r->at.row, c, value);
    }
}


/* Reads the next line and takes it as row r->at.row, unless it is none.
 * Returns ROW_*. */
READ_WAY int Take_row_as(READER *r, int opt)
{
    assert(r->slot >= 0 && r->slot < (r->all ? r->rowLimit : DATA_MAX_ROWS) &&
           (r->ways.newest || r->at.row < r->rowLimit));
    if (!(opt ? Read_line_options(r) : Read_line_plain(r)))
        return ROW_NO_LINE;
    if (opt && Skip_line(r)) {
        /* What a line that is no row began of the first row's plan goes. */
        if (!r->at.firstRowTaken)
            Options_undo_plan(r);
        r->at.skipped++;
        return ROW_SKIPPED;
    }
    if (r->line.items == 0)
        return ROW_NO_ITEM;
    const unsigned reached = opt ? r->line.reached : (1u << Line_columns(r)) - 1;
    const int columns = opt ? Plan_columns(reached) : Line_columns(r);
    /* A grown store keeps only the first row's columns: those are drawn. */
    const int wider = r->all && r->at.row > 0 && columns > r->store->numColumns;
    const unsigned kept = wider ? reached & ((1u << r->store->numColumns) - 1) : reached;
    if (Line_leaves_items_as(r, opt)) {
        r->at.leftOut |= OPEN_LEFT_ITEMS;
        Record_long_row(r, r->at.row);
    }
    const int firstColumns = r->at.row == 0 ? columns : r->store->numColumns;
    if (r->wrapping)
        Clear_slot(r, r->slot);
    if (opt && r->at.gaps.blankRun)
        Gaps_row(r, r->at.row);
    if (opt)
        Options_store_row(r, r->at.row, r->slot, r->at.row + 1 + r->at.skipped, kept,
                          firstColumns, r->line.value);
    else
        Store_line_plain(r, wider ? r->store->numColumns : columns);
    if (columns > r->at.columnsWritten)
        r->at.columnsWritten = columns;
    if (r->line.unusual)
        Tell_cells_as(r, opt, reached);
    if (r->at.row == 0) {
        r->store->numColumns = columns;
        /* Fewer columns to grow, and the plan now says which tables. */
        if (r->all)
            r->rowLimit = Room_rows(r);
    } else if (columns != r->store->numColumns)
        Record_ragged_row(r, r->at.row, columns, r->store->numColumns);
    if (opt) {
        if (r->line.semicolon && r->line.digitComma)
            Record_commas_among_semicolons(r, r->at.row);
        if (r->at.row < 2)
            Record_early_row(r, (int)r->at.row, columns);
    }
    r->at.row++;
    if (++r->slot == DATA_MAX_ROWS && !r->all) {
        r->slot = 0;
        r->wrapping = 1;
    }
    return ROW_TAKEN;
}

int Read_rows(READER *r)
{
    int got = ROW_TAKEN;
    for (;;) {
        /* The plain way takes a line's first items as they come: a list
         * of columns, as any option, needs the options' way. */
        while ((r->ways.newest || r->at.row < r->rowLimit) &&
               (got == ROW_TAKEN || got == ROW_SKIPPED) &&
               (r->ways.options || r->at.plan.listed || r->at.row < 2))
            got = Take_row_as(r, 1);
        if (r->splitSize && got == ROW_TAKEN)
            Split_begin(r);
        while ((r->ways.newest || r->at.row < r->rowLimit) && got == ROW_TAKEN) {
            got = Take_row_as(r, 0);
            /* The far part read apart begins here (read_split.h). */
            if (r->in.bufferStart + (long long)r->in.position == r->splitAt && got == ROW_TAKEN)
                Split_join(r);
        }
        /* The near part's rows reached the end of its room cleared so far. */
        if (r->split && r->at.row >= r->rowLimit && got == ROW_TAKEN) {
            Split_room(r);
            continue;
        }
        /* READ_ALL: the rows filled the room there is; more, or stop. */
        if (!r->all || r->at.row < r->rowLimit || (got != ROW_TAKEN && got != ROW_SKIPPED) ||
            !Room_grow(r))
            break;
    }
    return got == ROW_SKIPPED ? ROW_TAKEN : got;
}













