/* open.cpp - Open: reads a data file into the column buffers in one pass
 * and redraws the graph.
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
 * semicolons, notes the first item's first bytes (comments) and empty
 * fields, and leaves each token and row to read_options.cpp.  The first
 * two rows always go the options' way, for what the report learns from
 * them; with no option on, it reads them exactly as the plain way does.
 *
 * Rows go to the buffers' slots in turn.  Under READ_NEWEST they go round:
 * a row past the limit takes the oldest one's slot, and the columns are
 * turned once at the end so that row 0 is the oldest kept.  A read that
 * took complete lines to the file's end keeps its state at that point
 * (rows, report, options), so that Follow_file can go on from there
 * instead of starting over (follow_record.h). */
#include "byte_class.h"
#include "dataset.h"
#include "follow_record.h"
#include "long_token.h"
#include "platform.h"
#include "read_options.h"
#include "read_report.h"
#include "scan_float.h"

#include "../graph/graph.h"

#include <algorithm>
#include <cassert>
#include <cstring>

/* The two ways are one function each, inlined with `opt` fixed, so that
 * the plain way compiles to the loop it always was. */
#define READ_WAY static inline __attribute__((always_inline))

/* A token that fits is converted where it lies; Scan_float takes it whole. */
#define READ_BUFFER_SIZE (SCAN_FLOAT_MAX_TOKEN)
/* The reader's working state, at module level like the rest of the program.
 * Every call of Open sets what it uses before using it. */
static int openResult;
static int openFailure;
static int openLeftOut;
static int openCompleteLinesOnly;
static int openOptions;
static int openFile = -1;
static long long openRow;     /* rows of the file taken so far */
static int openSlot;          /* the buffers' row the next row goes to */
static int openWrapping;      /* READ_NEWEST: every slot is used, the next one holds the oldest */
static long long openFirstRow; /* the file's row kept as row 0 (Row_first) */
static long long openSkipped; /* lines before the current one that were no rows */
static char readBuffer[READ_BUFFER_SIZE];
static size_t readLength;   /* bytes in readBuffer */
static size_t readPosition; /* next byte to look at */
static int readAtEnd;       /* no more bytes will come */
static int readFailed;      /* ... because the system could not read on */
static int readOptions;     /* the options of the read under way, READ_NEWEST aside */
static int readNewest;      /* READ_NEWEST: the rows before the last DATA_MAX_ROWS go */
static int readCompleteOnly; /* a last line without newline is no row */
static int readTookUnfinished; /* ... and yet one was read as a row */
static long long readBufferStart; /* the file offset of readBuffer[0] */
static long long lineStartOffset; /* the file offset of the current line's first byte */
static int readCommaSplits; /* READ_CSV: a comma separates items (not with READ_DECIMAL_COMMA) */
static int readSemicolonSplits; /* READ_CSV: a semicolon separates items */
static int readCommaPoints;     /* READ_DECIMAL_COMMA: a comma in a token reads as a point */
/* On the options' way, the bytes an item run goes on through: the item
 * bytes, less the field separators and, for READ_DECIMAL_COMMA, the comma,
 * which is taken on its own so that the token knows it holds one.  One
 * look-up a byte, as the plain way's one comparison. */
static unsigned char readRunByte[256];

/* The current line.  Its counts are wider than int: a line may hold more
 * than 2^31 items, and it is still one row. */
static long long lineItems;                   /* items so far (counter's view) */
static int lineInItem;                        /* inside an item */
static long long lineTokens;                  /* tokens so far (tokenizer's view) */
static int openLookingAhead;                  /* reading past the stop, only to tell */
static int lineUnfinished;                    /* Read_line left out a line without newline */
static int lineUnusual;                       /* some token was not a plain number */
static int lineSawByte;                       /* the line has a byte */
static int lineSkipToNewline;                 /* after a NUL: the line's content has ended */
static int lineInToken;                       /* inside a token */
static size_t lineTokenStart;                 /* where it starts in readBuffer */
static int lineTokenLong;                     /* it did not fit: its pieces went to Long_token_add */
static float lineValue[DATA_MAX_COLUMNS];     /* converted tokens */
static int lineConverted[DATA_MAX_COLUMNS];   /* whether each one converted */

/* The current line, on the options' way only. */
static char lineHead[2];   /* the first bytes of its first item, for comments */
static int lineHeadLength;
#define FIELD_TOKEN 0      /* a token came last */
#define FIELD_OPEN 1       /* the line's start or a field separator came last */
#define FIELD_EMPTY 2      /* two field separators with no token between */
static int lineField;      /* FIELD_*, under READ_CSV */
static int lineEmptyField; /* a token followed an empty field: items moved left */
static int lineTokenComma; /* READ_DECIMAL_COMMA: the current token holds a comma */
static int lineSemicolon;  /* a semicolon separated items */
static int lineDigitComma; /* a comma between two digits separated items, as in "1,5;2" */

/* What this read leaves for the next Follow_file, and the state of the
 * rows at its resume point. */
static FOLLOW_RECORD record;
static long long keptRow;
static long long keptSkipped;
static int keptLeftOut;

/* The first bytes of the file, as they arrive from offset 0. */
static void Keep_head(const char *bytes, size_t n)
{
    const long long at = readBufferStart + (long long)readLength;
    if (at != (long long)record.headLength || record.headLength >= FOLLOW_SAMPLE)
        return;
    const size_t room = FOLLOW_SAMPLE - record.headLength;
    const size_t take = n < room ? n : room;
    memcpy(record.head + record.headLength, bytes, take);
    record.headLength += take;
}

/* Reads more of the file behind the bytes from `keep` on, which move to the
 * front of the buffer (so `keep` becomes offset 0).  Sets readAtEnd at the
 * end of the file and on a read error, which ends the rows the same way. */
static void Refill(size_t keep)
{
    assert(keep <= readPosition && readPosition <= readLength && readLength <= READ_BUFFER_SIZE);
    const size_t kept = readLength - keep;
    if (kept > 0 && keep > 0)
        memmove(readBuffer, readBuffer + keep, kept);
    readBufferStart += (long long)keep;
    readLength = kept;
    readPosition -= keep;
    const long got = Platform_read(openFile, readBuffer + readLength, READ_BUFFER_SIZE - readLength);
    if (got > 0) {
        assert((size_t)got <= READ_BUFFER_SIZE - readLength);
        Report_bytes(readBuffer + readLength, (size_t)got);
        Keep_head(readBuffer + readLength, (size_t)got);
        readLength += (size_t)got;
        return;
    }
    if (got < 0)
        readFailed = 1;
    readAtEnd = 1;
}

/* Under READ_CSV: a comma or semicolon that separates items. */
static inline int Is_field_separator(char b)
{
    return (b == ';' && readSemicolonSplits) || (b == ',' && readCommaSplits);
}

/* Converts the line's next token, when it is one of the first
 * DATA_MAX_COLUMNS, and counts it.  [begin, end) is the token in the
 * buffer or, when `inPieces`, its last piece: the ones before went to
 * Long_token_add, and the condensed token is converted instead (its first
 * bytes shown in the report). */
READ_WAY void Take_token_as(int opt, const char *begin, const char *end, int inPieces,
                            int hasComma)
{
    assert(begin <= end && (size_t)(end - begin) <= SCAN_FLOAT_MAX_TOKEN);
    if (lineTokens < DATA_MAX_COLUMNS) {
        const int c = (int)lineTokens;
        const char *text = NULL, *textEnd = NULL;
        if (inPieces) {
            Long_token_add(begin, end);
            Long_token_finish(&begin, &end);
            Long_token_text(&text, &textEnd);
        }
        if (opt) {
            lineConverted[c] =
                Options_token(c, begin, end, text, textEnd, hasComma, &lineValue[c]);
            lineUnusual |= lineConverted[c] != SCAN_FLOAT_WHOLE;
        } else {
            lineConverted[c] = Scan_float_how(begin, end, &lineValue[c]);
            if (lineConverted[c] != SCAN_FLOAT_WHOLE) {
                lineUnusual = 1;
                if (inPieces)
                    Report_long_token(c, begin, end, lineConverted[c], text, textEnd);
                else
                    Report_token(c, begin, end, lineConverted[c]);
            }
        }
    }
    lineTokens++;
}

READ_WAY void Start_line_as(int opt)
{
    lineStartOffset = readBufferStart + (long long)readPosition;
    lineItems = 0;
    lineInItem = 0;
    lineTokens = 0;
    lineUnfinished = 0;
    lineUnusual = 0;
    lineInToken = 0;
    lineTokenLong = 0;
    lineSawByte = 0;
    lineSkipToNewline = 0;
    if (opt) {
        lineHeadLength = 0;
        lineField = FIELD_OPEN;
        lineEmptyField = 0;
        lineSemicolon = 0;
        lineDigitComma = 0;
    }
}

READ_WAY void Begin_token_as(int opt, size_t start)
{
    lineInToken = 1;
    lineTokenLong = 0;
    lineTokenStart = start;
    if (opt) {
        lineTokenComma = 0;
        lineEmptyField |= lineField == FIELD_EMPTY;
        lineField = FIELD_TOKEN;
    }
}

/* The current token ends before `end`, in the buffer. */
READ_WAY void End_token_as(int opt, const char *end)
{
    assert(lineInToken && readBuffer + lineTokenStart <= end && end <= readBuffer + readLength);
    Take_token_as(opt, readBuffer + lineTokenStart, end, lineTokenLong, opt && lineTokenComma);
    lineInToken = 0;
}

static void End_item(void)
{
    if (lineInItem) {
        lineItems++;
        lineInItem = 0;
    }
}

/* The buffer is used up and the file goes on: reads more, keeping the
 * current token's bytes.  A token that fills the whole buffer is passed on
 * to Long_token_add, when it is to be converted, and the buffer reused. */
static void Read_on(void)
{
    if (!lineInToken) {
        readBufferStart += (long long)readLength;
        readLength = readPosition = 0;
        Refill(0);
        return;
    }
    if (lineTokenStart > 0 || readLength < READ_BUFFER_SIZE) {
        Refill(lineTokenStart);
        lineTokenStart = 0;
        return;
    }
    if (lineTokens < DATA_MAX_COLUMNS) {
        if (!lineTokenLong)
            Long_token_start();
        Long_token_add(readBuffer, readBuffer + readLength);
    }
    lineTokenLong = 1;
    readBufferStart += (long long)readLength;
    readLength = readPosition = 0;
    Refill(0);
}

/* After a NUL, the rest of the line is no content.  Returns 1 at the
 * newline, which ends the line. */
static int Skip_to_newline(void)
{
    const char *p = readBuffer + readPosition;
    const char *nl = (const char *)memchr(p, '\n', readLength - readPosition);
    if (!nl) {
        readPosition = readLength;
        return 0;
    }
    readPosition = (size_t)(nl + 1 - readBuffer);
    return 1;
}

/* The common case: a run of number characters, up to the buffer's end. */
READ_WAY void Take_item_run_as(int opt)
{
    const char *start = readBuffer + readPosition;
    const char *p = start;
    const char *end = readBuffer + readLength;
    if (!lineInToken)
        Begin_token_as(opt, readPosition);
    if (opt) {
        while (++p < end && readRunByte[(unsigned char)*p]) {
        }
        /* The first item's first bytes: a comment begins with one of them. */
        for (const char *q = start; lineItems == 0 && q < p && lineHeadLength < 2; q++)
            lineHead[lineHeadLength++] = *q;
    } else {
        while (++p < end && Is_item_byte(*p)) {
        }
    }
    lineInItem = 1;
    readPosition = (size_t)(p - readBuffer);
}

/* The field separator at p came (READ_CSV): two with no token between
 * leave an empty field, and the tokens after it land one column to the
 * left.  Semicolons and commas between digits on one line may be a file
 * with decimal commas, read with commas splitting numbers. */
static void Take_field_separator(const char *p)
{
    lineField = lineField == FIELD_TOKEN ? FIELD_OPEN : FIELD_EMPTY;
    if (*p == ';')
        lineSemicolon = 1;
    else if (p > readBuffer && Is_digit(p[-1]) && p + 1 < readBuffer + readLength && Is_digit(p[1]))
        lineDigitComma = 1;
}

/* A byte that makes no item: it ends an item, and also the token when it
 * is a separator, the newline or a NUL.  Returns 1 at the newline. */
READ_WAY int Take_other_byte_as(int opt)
{
    const char *p = readBuffer + readPosition;
    const char b = *p;
    readPosition++;
    End_item();
    const int field = opt && Is_field_separator(b);
    if (!(Is_token_separator(b) || field || b == '\n' || b == '\0')) {
        /* Control characters and bytes above 127 are part of a token. */
        if (!lineInToken)
            Begin_token_as(opt, readPosition - 1);
        return 0;
    }
    if (lineInToken)
        End_token_as(opt, p);
    else if (b == '\n')
        /* The newline stays in the line, so after a separator it is a
         * token of its own, one that does not convert. */
        Take_token_as(opt, p, p + 1, 0, 0);
    if (field)
        Take_field_separator(p);
    if (b == '\n')
        return 1;
    if (b == '\0') {
        lineSkipToNewline = 1;
        if (!openLookingAhead)
            Report_nul(openRow);
    }
    return 0;
}

/* The file has ended inside the current line.  Returns Read_line's result.
 * A line cut short by a read error is no row: its last number may be cut
 * too. */
READ_WAY int End_last_line_as(int opt)
{
    if (readCompleteOnly || readFailed) {
        lineUnfinished = lineSawByte && !readFailed;
        return 0;
    }
    readTookUnfinished |= lineSawByte;
    End_item();
    if (lineInToken && !lineSkipToNewline)
        End_token_as(opt, readBuffer + readLength);
    return lineSawByte;
}

/* Scans the next line.  Returns 0 when the file has no more lines, 1 after
 * a line (its last one may lack the newline). */
READ_WAY int Read_line_as(int opt)
{
    Start_line_as(opt);
    for (;;) {
        if (readPosition == readLength) {
            if (readAtEnd)
                return End_last_line_as(opt);
            Read_on();
            continue;
        }
        lineSawByte = 1;
        const char b = readBuffer[readPosition];
        if (lineSkipToNewline) {
            if (Skip_to_newline())
                return 1;
        } else if (opt ? readRunByte[(unsigned char)b] : Is_item_byte(b)) {
            Take_item_run_as(opt);
        } else if (opt && b == ',' && readCommaPoints) {
            Take_item_run_as(opt);
            lineTokenComma = 1;
        } else if (Take_other_byte_as(opt)) {
            return 1;
        }
    }
}

static int Read_line_plain(void) { return Read_line_as(0); }

static int Read_line_options(void) { return Read_line_as(1); }

/* The next line, the way the read's options want every line read. */
static int Read_any_line(void) { return readOptions ? Read_line_options() : Read_line_plain(); }

/* READ_COMMENTS, and the line just read (the options' way) is a comment:
 * its first item begins with #, % or //. */
static int Line_is_comment(void)
{
    if (!(readOptions & READ_COMMENTS) || lineItems == 0 || lineHeadLength == 0)
        return 0;
    return lineHead[0] == '#' || lineHead[0] == '%' ||
           (lineHead[0] == '/' && lineHeadLength == 2 && lineHead[1] == '/');
}

/* The tokens a row would use of the line just read. */
static int Line_columns(void)
{
    const long long items = lineItems < lineTokens ? lineItems : lineTokens;
    return items > DATA_MAX_COLUMNS ? DATA_MAX_COLUMNS : (int)items;
}

/* Only to tell the user, once the rows are taken: why reading stopped, and
 * whether the file goes on past that point. */
static void Tell_how_reading_ended(int noItemLine)
{
    /* The line reading stopped at, or the one after the last row. */
    long long stopLine = (long long)openRow + 1 + openSkipped;
    if (!noItemLine) {
        if (lineUnfinished) {
            openLeftOut |= OPEN_LEFT_UNFINISHED;
            Report_unfinished_left_out();
        }
        if (readFailed) {
            Report_end(REPORT_END_READ_ERROR, stopLine);
            Report_finish();
            return;
        }
        int more = !readNewest && openRow >= DATA_MAX_ROWS && Read_any_line();
        for (; more && Line_is_comment(); stopLine++)
            more = Read_any_line();
        if (!more) {
            Report_end(REPORT_END_OF_FILE, 0);
            Report_finish();
            return;
        }
        if (lineItems > 0) {
            openLeftOut |= OPEN_LEFT_ROWS;
            Report_end(REPORT_END_ROW_LIMIT, 0);
            Report_finish();
            return;
        }
    }
    /* The line just read has no item. */
    Report_end(REPORT_END_NO_ITEM, stopLine);
    Report_no_item_line(lineTokens);
    openLookingAhead = 1;
    for (long long line = stopLine + 1; Read_any_line(); line++)
        if (lineItems > 0 && !Line_is_comment()) {
            Report_resume_line(line);
            break;
        }
    openLookingAhead = 0;
    Report_finish();
}

/* Puts back the state of fresh buffers over the rows the last file used,
 * so that nothing of it shows through the next one. */
static void Clear_rows(int rows)
{
    assert(rows >= 0 && rows <= DATA_MAX_ROWS);
    for (int k = 0; k < DATA_MAX_COLUMNS; k++)
        if (data.column[k] != NULL && rows > 0)
            memset(data.column[k], 0, (size_t)rows * sizeof(float));
}

/* Stores the line just read in slot openSlot, the plain way: its first
 * `columns` tokens, what did not convert left 0. */
static void Store_line_plain(int columns)
{
    for (int c = 0; c < columns; c++)
        if (lineConverted[c])
            data.column[c][openSlot] = lineValue[c];
}

/* READ_NEWEST: the slot of the oldest row kept takes a new row, and
 * nothing of the old one may show through. */
static void Clear_slot(int slot)
{
    for (int k = 0; k < DATA_MAX_COLUMNS; k++)
        data.column[k][slot] = 0.0f;
}

/* The line just read, the options' way, is no row: a comment, a blank
 * line before the first row, or the names line.  Returns 1 for those. */
static int Skip_line(void)
{
    const long long line = (long long)openRow + 1 + openSkipped;
    if (Line_is_comment()) {
        Report_skipped_line(REPORT_SKIPPED_COMMENT, line);
        return 1;
    }
    if (lineItems == 0) {
        if (!((readOptions & READ_COMMENTS) && openRow == 0))
            return 0;
        Report_skipped_line(REPORT_SKIPPED_BLANK, line);
        return 1;
    }
    if (!Options_names_pending())
        return 0;
    Options_take_names(Line_columns());
    Report_skipped_line(REPORT_SKIPPED_NAMES, line);
    return 1;
}

/* Tells the report of the row just stored that was not plain numbers:
 * what each such cell stands for, offset and all. */
READ_WAY void Report_cells_as(int opt, int columns)
{
    for (int c = 0; c < columns; c++) {
        if (lineConverted[c] == SCAN_FLOAT_WHOLE)
            continue;
        float value = 0.0f;
        if (lineConverted[c])
            value = opt ? Options_true_value(c, lineValue[c]) : lineValue[c];
        Report_cell(openRow, c, value);
    }
}

#define ROW_TAKEN 0
#define ROW_SKIPPED 1 /* the line was no row */
#define ROW_NO_ITEM 2 /* the line has no item: the data ends */
#define ROW_NO_LINE 3 /* the file has ended */

/* Reads the next line and takes it as row openRow, unless it is none.
 * Returns ROW_*. */
READ_WAY int Take_row_as(int opt)
{
    assert(openSlot >= 0 && openSlot < DATA_MAX_ROWS && (readNewest || openRow < DATA_MAX_ROWS));
    if (!(opt ? Read_line_options() : Read_line_plain()))
        return ROW_NO_LINE;
    if (opt && Skip_line()) {
        openSkipped++;
        return ROW_SKIPPED;
    }
    if (lineItems == 0)
        return ROW_NO_ITEM;
    const int columns = Line_columns();
    if (lineItems > DATA_MAX_COLUMNS && lineTokens > DATA_MAX_COLUMNS) {
        openLeftOut |= OPEN_LEFT_ITEMS;
        Report_long_row(openRow);
    }
    const int firstColumns = openRow == 0 ? columns : data.numColumns;
    if (openWrapping)
        Clear_slot(openSlot);
    if (opt)
        Options_store_row(openRow, openSlot, openRow + 1 + openSkipped, columns, firstColumns,
                          lineValue);
    else
        Store_line_plain(columns);
    if (lineUnusual)
        Report_cells_as(opt, columns);
    if (openRow == 0)
        data.numColumns = columns;
    else if (columns != data.numColumns)
        Report_ragged_row(openRow, columns, data.numColumns);
    if (opt) {
        if (lineEmptyField)
            Report_empty_field(openRow);
        if (lineSemicolon && lineDigitComma)
            Report_commas_among_semicolons(openRow);
        if (openRow < 2)
            Report_early_row((int)openRow, columns);
    }
    openRow++;
    if (++openSlot == DATA_MAX_ROWS) {
        openSlot = 0;
        openWrapping = 1;
    }
    return ROW_TAKEN;
}

/* Reads on the rows of the open file into `data`, from openRow.  Returns
 * ROW_NO_ITEM or ROW_NO_LINE for where reading stopped, ROW_TAKEN at the
 * row limit. */
static int Read_rows(void)
{
    int got = ROW_TAKEN;
    while ((readNewest || openRow < DATA_MAX_ROWS) && (got == ROW_TAKEN || got == ROW_SKIPPED) &&
           (readOptions || openRow < 2))
        got = Take_row_as(1);
    while ((readNewest || openRow < DATA_MAX_ROWS) && got == ROW_TAKEN)
        got = Take_row_as(0);
    return got == ROW_SKIPPED ? ROW_TAKEN : got;
}

/* Which bytes split items and which go on in a run, for `options`. */
static void Set_separators(int options)
{
    readCommaPoints = (options & READ_DECIMAL_COMMA) != 0;
    readSemicolonSplits = (options & READ_CSV) != 0;
    readCommaSplits = readSemicolonSplits && !readCommaPoints;
    for (int b = 0; b < 256; b++)
        readRunByte[b] = Is_item_byte((char)b) && !Is_field_separator((char)b) &&
                         !(b == ',' && readCommaPoints);
}

/* Where a read starts: at the file's start, every row of the last read
 * forgotten, or, resuming, where the last read stopped, with the rows,
 * report and options' state it had there. */
static void Start_rows(int resume)
{
    if (resume) {
        openRow = keptRow;
        openSkipped = keptSkipped;
        openLeftOut = keptLeftOut;
        openSlot = data.numRows % DATA_MAX_ROWS;
        openWrapping = data.numRows == DATA_MAX_ROWS;
        Options_resume();
        Report_resume();
        return;
    }
    Clear_rows(data.numRows);
    data.numRows = 0;
    data.numColumns = 0;
    openRow = 0;
    openSkipped = 0;
    openLeftOut = 0;
    openSlot = 0;
    openWrapping = 0;
    record.headLength = 0;
    Options_start(readOptions);
    Report_start();
}

/* A followed file gains a few rows a read: turning the buffers by them is
 * a move of the rest, with the few set aside here. */
#define TURN_SCRATCH 4096
static float turnScratch[TURN_SCRATCH];

/* Turns `column` so that slot `first` becomes slot 0. */
static void Turn_column(float *column, int first)
{
    assert(first > 0 && first < DATA_MAX_ROWS);
    if (first > TURN_SCRATCH) {
        std::rotate(column, column + first, column + DATA_MAX_ROWS);
        return;
    }
    memcpy(turnScratch, column, (size_t)first * sizeof(float));
    memmove(column, column + first, (size_t)(DATA_MAX_ROWS - first) * sizeof(float));
    memcpy(column + DATA_MAX_ROWS - first, turnScratch, (size_t)first * sizeof(float));
}

/* READ_NEWEST, when the rows went round the buffers: the oldest kept row
 * becomes row 0, so that the columns hold the rows in order. */
static void Put_rows_in_order(void)
{
    if (!openWrapping || openSlot == 0)
        return;
    for (int k = 0; k < DATA_MAX_COLUMNS; k++)
        Turn_column(data.column[k], openSlot);
    Options_rotate_lines(openSlot);
    openSlot = 0;
}

int Read_bytes_at(int file, long long offset, char *out, size_t n)
{
    if (!Platform_seek(file, offset))
        return 0;
    size_t got = 0;
    while (got < n) {
        const long more = Platform_read(file, out + got, n - got);
        if (more <= 0)
            return 0;
        got += (size_t)more;
    }
    return 1;
}

/* A UTF-8 byte order mark at the file's start is no part of the data: no
 * number can begin with it, and left in, it would spoil line 1's first
 * item in every mode.  Skipped, and told. */
static void Skip_byte_order_mark(void)
{
    assert(readBufferStart == 0 && readPosition == 0);
    if (readLength == 0 && !readAtEnd)
        Refill(0);
    if (readLength >= 3 && memcmp(readBuffer, "\xEF\xBB\xBF", 3) == 0) {
        readPosition = 3;
        Report_byte_order_mark();
    }
}

/* The bytes just before the resume point, from the buffer when it still
 * holds them (the usual case), or read back.  Returns 0 when they cannot
 * be had. */
static int Keep_tail(void)
{
    const long long at = record.resumeAt;
    const size_t n = at < FOLLOW_SAMPLE ? (size_t)at : FOLLOW_SAMPLE;
    record.tailLength = n;
    const long long from = at - (long long)n;
    if (from >= readBufferStart && at <= readBufferStart + (long long)readLength) {
        memcpy(record.tail, readBuffer + (from - readBufferStart), n);
        return 1;
    }
    return Read_bytes_at(openFile, from, record.tail, n);
}

/* The rows are read: notes where a later read may go on from.  Only a read
 * that took complete lines to the file's end, past the bytes the text
 * check looks at, can be gone on from: the rest of the report does not
 * depend on where the bytes stop. */
static void Keep_resume_point(int got, const PLATFORM_FILE_STATE *state)
{
    record.valid = 1;
    record.state = *state;
    record.options = openOptions;
    record.tookUnfinished = readTookUnfinished;
    record.resumeAt = lineStartOffset;
    record.resumable = got == ROW_NO_LINE && !readFailed && !readTookUnfinished &&
                       lineStartOffset >= REPORT_TEXT_SAMPLE &&
                       Read_report()->sampled == REPORT_TEXT_SAMPLE && Keep_tail();
    if (!record.resumable)
        return;
    keptRow = openRow;
    keptSkipped = openSkipped;
    keptLeftOut = openLeftOut;
    Options_keep();
    Report_keep();
}

int Read_open_file(int file, const PLATFORM_FILE_STATE *state, int resume, int completeLinesOnly)
{
    for (int k = 0; k < DATA_MAX_COLUMNS; k++)
        assert(data.column[k] != NULL && data.maxRows == DATA_MAX_ROWS);
    assert(!resume || (record.resumable && record.options == openOptions));
    openFile = file;
    openFailure = 0;
    readLength = readPosition = 0;
    readAtEnd = 0;
    readFailed = 0;
    readTookUnfinished = 0;
    readCompleteOnly = completeLinesOnly;
    readOptions = openOptions & ~READ_NEWEST;
    readNewest = (openOptions & READ_NEWEST) != 0;
    readBufferStart = resume ? record.resumeAt : 0;
    if (!Platform_seek(openFile, readBufferStart))
        readAtEnd = readFailed = 1;
    Set_separators(readOptions);
    Long_token_commas_as_points((readOptions & READ_DECIMAL_COMMA) != 0);
    Start_rows(resume);
    if (!resume)
        Skip_byte_order_mark();

    const int got = Read_rows();
    Keep_resume_point(got, state);
    Put_rows_in_order();
    data.numRows = openRow < DATA_MAX_ROWS ? (int)openRow : DATA_MAX_ROWS;
    openFirstRow = openRow - data.numRows;
    Report_first_kept_row(openFirstRow);
    Report_rounding(data.numRows, data.numColumns);
    Tell_how_reading_ended(got == ROW_NO_ITEM);
    record.atRowLimit = Read_report()->end == REPORT_END_ROW_LIMIT;
    Options_finish(openSkipped > 0);
    Long_token_commas_as_points(0);
    Platform_close(openFile);
    openFile = -1;
    openResult = 1;
    return 1;
}

static int Read_file(const char *path)
{
    openResult = 0;
    openFailure = OPEN_FAILED_OTHER;
    if (path == NULL)
        return 0;
    /* Only regular files are data files. */
    const int file = Platform_open_regular(path, &openFailure);
    if (file < 0)
        return 0;
    PLATFORM_FILE_STATE state;
    Platform_file_state(file, &state);
    return Read_open_file(file, &state, 0, openCompleteLinesOnly);
}

int Read_data_file(const char *path) { return Read_file(path); }

int Open(const char *path)
{
    if (!Read_file(path))
        return 0;
    Refresh_Graph_all();
    return 1;
}

int Open_failure(void) { return openFailure; }

int Open_left_out(void) { return openLeftOut; }

void Open_set_complete_lines_only(int on) { openCompleteLinesOnly = on; }

void Open_note_failure(int failure) { openFailure = failure; }

void Reader_forget(void)
{
    record.valid = 0;
    record.resumable = 0;
    openFirstRow = 0;
}

const FOLLOW_RECORD *Follow_record(void) { return &record; }

long long Row_first(void) { return openFirstRow; }

void Open_set_options(int options) { openOptions = options & ((1 << READ_OPTION_COUNT) - 1); }

int Open_options(void) { return openOptions; }
