/* open.cpp - Open: reads a data file into the column buffers in one pass
 * and redraws the graph.
 *
 * The file is read through a fixed buffer.  For each line the item count
 * (Count_item_in_string's view) and the tokens (split at space and tab
 * only) are taken together, so a line of any length costs no memory and no
 * second scan.  A row uses its first min(10, items, tokens) tokens, which is
 * why conversions are held back until the line's end: only then is the item
 * count known.  A token longer than the buffer is taken in pieces and
 * condensed (long_token.h), so it reads as a short one would. */
#include "byte_class.h"
#include "dataset.h"
#include "long_token.h"
#include "platform.h"
#include "read_report.h"
#include "scan_float.h"

#include "../graph/graph.h"

#include <cassert>
#include <cstring>

/* A token that fits is converted where it lies; Scan_float takes it whole. */
#define READ_BUFFER_SIZE (SCAN_FLOAT_MAX_TOKEN)
/* The reader's working state, at module level like the rest of the program.
 * Every call of Open sets what it uses before using it. */
static int openResult;
static int openFailure;
static int openLeftOut;
static int openCompleteLinesOnly;
static int openFile = -1;
static int openRow;
static char readBuffer[READ_BUFFER_SIZE];
static size_t readLength;   /* bytes in readBuffer */
static size_t readPosition; /* next byte to look at */
static int readAtEnd;       /* no more bytes will come */
static int readFailed;      /* ... because the system could not read on */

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

/* Reads more of the file behind the bytes from `keep` on, which move to the
 * front of the buffer (so `keep` becomes offset 0).  Sets readAtEnd at the
 * end of the file and on a read error, which ends the rows the same way. */
static void Refill(size_t keep)
{
    assert(keep <= readPosition && readPosition <= readLength && readLength <= READ_BUFFER_SIZE);
    const size_t kept = readLength - keep;
    if (kept > 0 && keep > 0)
        memmove(readBuffer, readBuffer + keep, kept);
    readLength = kept;
    readPosition -= keep;
    const long got = Platform_read(openFile, readBuffer + readLength, READ_BUFFER_SIZE - readLength);
    if (got > 0) {
        assert((size_t)got <= READ_BUFFER_SIZE - readLength);
        Report_bytes(readBuffer + readLength, (size_t)got);
        readLength += (size_t)got;
        return;
    }
    if (got < 0)
        readFailed = 1;
    readAtEnd = 1;
}

/* Converts the line's next token, when it is one of the first
 * DATA_MAX_COLUMNS, and counts it.  [begin, end) is the token in the
 * buffer or, when `inPieces`, its last piece: the ones before went to
 * Long_token_add, and the condensed token is converted instead (its first
 * bytes shown in the report). */
static void Take_token(const char *begin, const char *end, int inPieces)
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
        lineConverted[c] = Scan_float_how(begin, end, &lineValue[c]);
        if (lineConverted[c] != SCAN_FLOAT_WHOLE) {
            lineUnusual = 1;
            if (inPieces)
                Report_long_token(c, begin, end, lineConverted[c], text, textEnd);
            else
                Report_token(c, begin, end, lineConverted[c]);
        }
    }
    lineTokens++;
}

static void Start_line(void)
{
    lineItems = 0;
    lineInItem = 0;
    lineTokens = 0;
    lineUnfinished = 0;
    lineUnusual = 0;
    lineInToken = 0;
    lineTokenLong = 0;
    lineSawByte = 0;
    lineSkipToNewline = 0;
}

static void Begin_token(size_t start)
{
    lineInToken = 1;
    lineTokenLong = 0;
    lineTokenStart = start;
}

/* The current token ends before `end`, in the buffer. */
static void End_token(const char *end)
{
    assert(lineInToken && readBuffer + lineTokenStart <= end && end <= readBuffer + readLength);
    Take_token(readBuffer + lineTokenStart, end, lineTokenLong);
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
static void Take_item_run(void)
{
    const char *p = readBuffer + readPosition;
    const char *end = readBuffer + readLength;
    if (!lineInToken)
        Begin_token(readPosition);
    lineInItem = 1;
    while (++p < end && Is_item_byte(*p)) {
    }
    readPosition = (size_t)(p - readBuffer);
}

/* A byte that makes no item: it ends an item, and also the token when it
 * is a separator, the newline or a NUL.  Returns 1 at the newline. */
static int Take_other_byte(void)
{
    const char *p = readBuffer + readPosition;
    const char b = *p;
    readPosition++;
    End_item();
    if (!(Is_token_separator(b) || b == '\n' || b == '\0')) {
        /* Control characters and bytes above 127 are part of a token. */
        if (!lineInToken)
            Begin_token(readPosition - 1);
        return 0;
    }
    if (lineInToken)
        End_token(p);
    else if (b == '\n')
        /* The newline stays in the line, so after a separator it is a
         * token of its own, one that does not convert. */
        Take_token(p, p + 1, 0);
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
static int End_last_line(void)
{
    if (openCompleteLinesOnly || readFailed) {
        lineUnfinished = lineSawByte && !readFailed;
        return 0;
    }
    End_item();
    if (lineInToken && !lineSkipToNewline)
        End_token(readBuffer + readLength);
    return lineSawByte;
}

/* Scans the next line.  Returns 0 when the file has no more lines, 1 after
 * a line (its last one may lack the newline). */
static int Read_line(void)
{
    Start_line();
    for (;;) {
        if (readPosition == readLength) {
            if (readAtEnd)
                return End_last_line();
            Read_on();
            continue;
        }
        lineSawByte = 1;
        if (lineSkipToNewline) {
            if (Skip_to_newline())
                return 1;
        } else if (Is_item_byte(readBuffer[readPosition])) {
            Take_item_run();
        } else if (Take_other_byte()) {
            return 1;
        }
    }
}

/* Only to tell the user, once the rows are taken: why reading stopped, and
 * whether the file goes on past that point. */
static void Tell_how_reading_ended(int noItemLine)
{
    if (!noItemLine) {
        if (lineUnfinished) {
            openLeftOut |= OPEN_LEFT_UNFINISHED;
            Report_unfinished_left_out();
        }
        if (readFailed) {
            Report_end(REPORT_END_READ_ERROR, (long long)openRow + 1);
            Report_finish();
            return;
        }
        if (openRow < DATA_MAX_ROWS || !Read_line()) {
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
    const long long stopLine = (long long)openRow + 1;
    Report_end(REPORT_END_NO_ITEM, stopLine);
    Report_no_item_line(lineTokens);
    openLookingAhead = 1;
    for (long long line = stopLine + 1; Read_line(); line++)
        if (lineItems > 0) {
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

/* Stores the line just read as row openRow: its first `columns` tokens,
 * what did not convert left 0, and tells the report what was unusual. */
static void Store_line(int columns)
{
    assert(openRow >= 0 && openRow < DATA_MAX_ROWS);
    assert(columns >= 0 && columns <= DATA_MAX_COLUMNS && columns <= lineTokens);
    for (int c = 0; c < columns; c++)
        if (lineConverted[c])
            data.column[c][openRow] = lineValue[c];
    if (lineUnusual)
        for (int c = 0; c < columns; c++)
            if (lineConverted[c] != SCAN_FLOAT_WHOLE)
                Report_cell(openRow, c, lineConverted[c] ? lineValue[c] : 0.0f);
}

/* Reads the rows of the open file into `data`.  Returns 1 when reading
 * stopped at a line with no item. */
static int Read_rows(void)
{
    openRow = 0;
    while (openRow < DATA_MAX_ROWS && Read_line()) {
        if (lineItems == 0)
            return 1;
        const long long items = lineItems < lineTokens ? lineItems : lineTokens;
        int columns = (int)items;
        if (items > DATA_MAX_COLUMNS) {
            columns = DATA_MAX_COLUMNS;
            openLeftOut |= OPEN_LEFT_ITEMS;
            Report_long_row(openRow);
        }
        Store_line(columns);
        if (openRow == 0)
            data.numColumns = columns;
        else if (columns != data.numColumns)
            Report_ragged_row(openRow, columns, data.numColumns);
        openRow++;
    }
    return 0;
}

static int Read_file(const char *path)
{
    openResult = 0;
    openFailure = OPEN_FAILED_OTHER;
    if (path == NULL)
        return 0;
    for (int k = 0; k < DATA_MAX_COLUMNS; k++)
        assert(data.column[k] != NULL && data.maxRows == DATA_MAX_ROWS);
    /* Only regular files are data files. */
    openFile = Platform_open_regular(path, &openFailure);
    if (openFile < 0)
        return 0;
    openFailure = 0;
    openLeftOut = 0;

    Clear_rows(data.numRows);
    data.numRows = 0;
    data.numColumns = 0;
    readLength = readPosition = 0;
    readAtEnd = 0;
    readFailed = 0;
    Report_start();

    const int noItemLine = Read_rows();
    data.numRows = openRow;
    Tell_how_reading_ended(noItemLine);
    Platform_close(openFile);
    openFile = -1;
    openResult = 1;
    return openResult;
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

/* ---- Reading options: not read yet, only kept ---- */
static int openOptions;

void Open_set_options(int options) { openOptions = options & ((1 << READ_OPTION_COUNT) - 1); }

int Open_options(void) { return openOptions; }

const char *Column_name(int column)
{
    assert(column >= 0 && column < DATA_MAX_COLUMNS);
    return "";
}

double Column_offset(int column)
{
    assert(column >= 0 && column < DATA_MAX_COLUMNS);
    return 0.0;
}

const int *Row_lines(void) { return NULL; }
