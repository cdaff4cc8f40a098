/* open.cpp - Open, the data file reader, and the Open menu item.
 *
 * The file is read in one pass through a fixed buffer.  For each line the
 * item count (Count_item_in_string's view) and the tokens (split at space
 * and tab only) are taken together, so a line of any length costs no memory
 * and no second scan.  A row uses its first min(10, items, tokens) tokens,
 * which is why conversions are held back until the line's end: only then is
 * the item count known. */
#include "byte_class.h"
#include "dataset.h"
#include "platform.h"
#include "read_report.h"
#include "scan_float.h"

#include "../graph/graph.h"

#include <cstring>

/* Large enough that a token never straddles more than one refill. */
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
static float lineValue[DATA_MAX_COLUMNS];     /* converted tokens */
static int lineConverted[DATA_MAX_COLUMNS];   /* whether each one converted */

/* Reads more of the file behind the bytes from `keep` on, which move to the
 * front of the buffer (so `keep` becomes offset 0).  Sets readAtEnd at the
 * end of the file and on a read error, which ends the rows the same way. */
static void Refill(size_t keep)
{
    const size_t kept = readLength - keep;
    if (kept > 0 && keep > 0)
        memmove(readBuffer, readBuffer + keep, kept);
    readLength = kept;
    readPosition -= keep;
    const long got = Platform_read(openFile, readBuffer + readLength, READ_BUFFER_SIZE - readLength);
    if (got > 0) {
        Report_bytes(readBuffer + readLength, (size_t)got);
        readLength += (size_t)got;
        return;
    }
    if (got < 0)
        readFailed = 1;
    readAtEnd = 1;
}

static void Take_token(const char *begin, const char *end)
{
    if (lineTokens < DATA_MAX_COLUMNS) {
        const int c = (int)lineTokens;
        lineConverted[c] = Scan_float_how(begin, end, &lineValue[c]);
        if (lineConverted[c] != SCAN_FLOAT_WHOLE) {
            lineUnusual = 1;
            Report_token(c, begin, end, lineConverted[c]);
        }
    }
    lineTokens++;
}

/* Scans the next line.  Returns 0 when the file has no more lines, 1 after
 * a line (its last one may lack the newline). */
static int Read_line(void)
{
    size_t tokenStart = 0;
    int inToken = 0;
    int tokenTaken = 0;  /* an overlong token was converted already */
    int sawByte = 0;
    int skipToNewline = 0; /* after a NUL: the line's content has ended */

    lineItems = 0;
    lineInItem = 0;
    lineTokens = 0;
    lineUnfinished = 0;
    lineUnusual = 0;
    for (;;) {
        if (readPosition == readLength) {
            if (readAtEnd)
                break;
            if (inToken && !tokenTaken) {
                if (tokenStart == 0 && readLength == READ_BUFFER_SIZE) {
                    /* A token as long as the buffer: convert what it holds
                     * and count the rest of it without keeping it. */
                    Take_token(readBuffer, readBuffer + readLength);
                    tokenTaken = 1;
                    readLength = readPosition = 0;
                    Refill(0);
                } else {
                    Refill(tokenStart);
                    tokenStart = 0;
                }
            } else {
                readLength = readPosition = 0;
                Refill(0);
            }
            continue;
        }
        sawByte = 1;
        const char *p = readBuffer + readPosition;
        const char *end = readBuffer + readLength;
        if (skipToNewline) {
            const char *nl = (const char *)memchr(p, '\n', (size_t)(end - p));
            if (!nl) {
                readPosition = readLength;
                continue;
            }
            readPosition = (size_t)(nl + 1 - readBuffer);
            return 1;
        }
        /* The common case: a run of number characters. */
        if (Is_item_byte(*p)) {
            if (!inToken) {
                inToken = 1;
                tokenTaken = 0;
                tokenStart = readPosition;
            }
            lineInItem = 1;
            while (++p < end && Is_item_byte(*p)) {
            }
            readPosition = (size_t)(p - readBuffer);
            continue;
        }
        const char b = *p;
        readPosition++;
        if (lineInItem) {
            lineItems++;
            lineInItem = 0;
        }
        if (Is_token_separator(b) || b == '\n' || b == '\0') {
            if (inToken && !tokenTaken)
                Take_token(readBuffer + tokenStart, p);
            else if (!inToken && b == '\n')
                /* The newline stays in the line, so after a separator it is
                 * a token of its own, one that does not convert. */
                Take_token(p, p + 1);
            inToken = 0;
            if (b == '\n')
                return 1;
            if (b == '\0') {
                skipToNewline = 1;
                if (!openLookingAhead)
                    Report_nul(openRow);
            }
        } else if (!inToken) {
            /* Control characters and bytes above 127 are part of a token. */
            inToken = 1;
            tokenTaken = 0;
            tokenStart = readPosition - 1;
        }
    }
    /* End of file.  A line cut short by a read error is no row: its last
     * number may be cut too. */
    if (openCompleteLinesOnly || readFailed) {
        lineUnfinished = sawByte && !readFailed;
        return 0;
    }
    if (lineInItem) {
        lineItems++;
        lineInItem = 0;
    }
    if (inToken && !tokenTaken && !skipToNewline)
        Take_token(readBuffer + tokenStart, readBuffer + readLength);
    return sawByte;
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
    for (int k = 0; k < DATA_MAX_COLUMNS; k++)
        if (data.column[k] != NULL && rows > 0)
            memset(data.column[k], 0, (size_t)rows * sizeof(float));
}

int Open(const char *path)
{
    openResult = 0;
    openFailure = OPEN_FAILED_OTHER;
    if (path == NULL)
        return 0;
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

    openRow = 0;
    int noItemLine = 0;
    while (openRow < DATA_MAX_ROWS && Read_line()) {
        if (lineItems == 0) {
            noItemLine = 1;
            break;
        }
        const long long items = lineItems < lineTokens ? lineItems : lineTokens;
        int columns = (int)items;
        if (items > DATA_MAX_COLUMNS) {
            columns = DATA_MAX_COLUMNS;
            openLeftOut |= OPEN_LEFT_ITEMS;
            Report_long_row(openRow);
        }
        for (int c = 0; c < columns; c++)
            if (lineConverted[c])
                data.column[c][openRow] = lineValue[c];
        if (lineUnusual)
            for (int c = 0; c < columns; c++)
                if (lineConverted[c] != SCAN_FLOAT_WHOLE)
                    Report_cell(openRow, c, lineConverted[c] ? lineValue[c] : 0.0f);
        if (openRow == 0)
            data.numColumns = columns;
        else if (columns != data.numColumns)
            Report_ragged_row(openRow, columns, data.numColumns);
        openRow++;
    }
    data.numRows = openRow;
    Tell_how_reading_ended(noItemLine);
    Platform_close(openFile);
    openFile = -1;

    Refresh_Graph_all();
    openResult = 1;
    return openResult;
}

int Open_failure(void) { return openFailure; }

int Open_left_out(void) { return openLeftOut; }

void Open_set_complete_lines_only(int on) { openCompleteLinesOnly = on; }
