/* reader.h - the reader: what turns a data file's bytes into the cells of a
 * store (reader_types.h's DATA), with the names, offsets and table of lines
 * beside them, the read report, and a point to go on from when the file
 * grows.
 *
 * One READER holds everything a read needs: the file and the buffer it is
 * read through, the line being read, the long token being condensed, the
 * report being gathered and what the options keep.  Every function of the
 * reader takes it, and nothing of a read lives anywhere else: two READERs
 * are two independent readers.  What a read carries from one line to the
 * next is one part of it, READ_STATE; the point a growing file is read on
 * from is a copy of that part, taken where the last read stopped, so a
 * piece of state added there is resumed with the rest without a word.
 *
 * The reader draws nothing and knows no window; the commands that read
 * (dataset/) redraw afterwards.  A READER is large (it holds its buffers:
 * about 2.5 MB): keep it static.  Nothing is allocated while reading. */
#ifndef COLVANTRIX_READER_H
#define COLVANTRIX_READER_H

#include "reader_types.h"
#include "follow_record.h"
#include "long_token.h"
#include "read_report.h"
#include "scan_float.h"

#include <stddef.h>

/* A token that fits is converted where it lies; Scan_float takes it whole. */
#define READ_BUFFER_SIZE (SCAN_FLOAT_MAX_TOKEN)

/* A name's bytes at most: room for a legend entry or an axis title, cut on
 * a character boundary. */
#define NAME_KEPT 48

/* A followed file gains a few rows a read: turning the buffers by them is
 * a move of the rest, with the few set aside here. */
#define TURN_SCRATCH 4096

/* The bytes of the file as they come through the buffer. */
typedef struct READ_INPUT {
    int file;                /* the open file, -1 between reads */
    char buffer[READ_BUFFER_SIZE];
    size_t length;           /* bytes in buffer */
    size_t position;         /* next byte to look at */
    long long bufferStart;   /* the file offset of buffer[0] */
    int atEnd;               /* no more bytes will come */
    int failed;              /* ... because the system could not read on */
    int completeOnly;        /* a last line without newline is no row */
    int tookUnfinished;      /* ... and yet one was read as a row */
} READ_INPUT;

/* How the read under way splits a line, from its options. */
typedef struct READ_WAYS {
    int options;             /* the read's options, READ_NEWEST aside */
    int newest;              /* READ_NEWEST: the rows before the last DATA_MAX_ROWS go */
    int commaSplits;         /* READ_CSV: a comma separates items (not with READ_DECIMAL_COMMA) */
    int semicolonSplits;     /* READ_CSV: a semicolon separates items */
    int commaPoints;         /* READ_DECIMAL_COMMA: a comma in a token reads as a point */
    /* On the options' way, the bytes an item run goes on through: the item
     * bytes, less the field separators and, for READ_DECIMAL_COMMA, the
     * comma, which is taken on its own so that the token knows it holds
     * one.  One look-up a byte, as the plain way's one comparison. */
    unsigned char runByte[256];
} READ_WAYS;

/* The line being read.  Its counts are wider than int: a line may hold
 * more than 2^31 items, and it is still one row. */
typedef struct READ_LINE {
    long long startOffset;             /* the file offset of its first byte */
    long long items;                   /* items so far (the counter's view) */
    int inItem;                        /* inside an item */
    long long tokens;                  /* tokens so far (the tokenizer's view) */
    int unfinished;                    /* left out: it had no newline */
    int unusual;                       /* some token was not a plain number */
    int sawByte;                       /* it has a byte */
    int skipToNewline;                 /* after a NUL: its content has ended */
    int inToken;                       /* inside a token */
    size_t tokenStart;                 /* where it starts in the buffer */
    int tokenLong;                     /* it did not fit: its pieces went to the long token */
    float value[DATA_MAX_COLUMNS];     /* converted tokens */
    int converted[DATA_MAX_COLUMNS];   /* how each one converted (Scan_float_how) */
    /* The options' way only. */
    char head[2];                      /* the first bytes of its first item, for comments */
    int headLength;
    int field;                         /* READ_CSV: what came last (see read_file.cpp) */
    int emptyField;                    /* a token followed an empty field: items moved left */
    int tokenComma;                    /* READ_DECIMAL_COMMA: the current token holds a comma */
    int semicolon;                     /* a semicolon separated items */
    int digitComma;                    /* a comma between two digits separated items */
    /* READ_RELATIVE: its tokens in double, while no row is taken. */
    double firstDouble[DATA_MAX_COLUMNS];
    char name[DATA_MAX_COLUMNS][NAME_KEPT + 1]; /* its tokens, should it name the columns */
    int nameIsNumber[DATA_MAX_COLUMNS];
    REPORT_SLOT slots[DATA_MAX_COLUMNS]; /* what the report kept of its unusual tokens */
} READ_LINE;

/* The names a names line gave. */
typedef struct COLUMN_NAMES {
    char name[DATA_MAX_COLUMNS][NAME_KEPT + 1];
    int count;  /* how many it gave, 0 for none */
    int shown;  /* they are the columns' names: not when the rows have another number of items */
} COLUMN_NAMES;

/* Everything a read carries from one line to the next.  A read that goes
 * on from where the last one stopped starts from a copy of it. */
typedef struct READ_STATE {
    long long row;            /* rows of the file taken so far */
    long long skipped;        /* lines so far that were no rows */
    int leftOut;              /* OPEN_LEFT_* so far */
    int namesPending;         /* the next line with items names the columns */
    int firstRowTaken;        /* row 0 is stored, so the offsets are fixed */
    double offsets[DATA_MAX_COLUMNS]; /* what READ_RELATIVE takes off each column */
    int rowLinesUsed;         /* the table of lines tells the rows' lines */
    COLUMN_NAMES names;
    REPORT_STATE report;
} READ_STATE;

typedef struct READER {
    DATA *store;              /* where the rows go; its buffers are the caller's */
    int options;              /* what the next reads read with (READ_*) */
    int completeLinesOnly;    /* the next whole reads leave a half-written last line out */

    /* What the last read gave besides the cells. */
    int failure;              /* why the last read could not open its file (OPEN_FAILED_*), 0 */
    long long firstRow;       /* the file's row kept as row 0 (Row_first) */
    int rowLines[DATA_MAX_ROWS]; /* the line each row came from, when rowLinesUsed */

    /* The read under way. */
    READ_INPUT in;
    READ_WAYS ways;
    READ_LINE line;
    LONG_TOKEN longToken;
    int lookingAhead;         /* reading past the stop, only to tell */
    int slot;                 /* the store's row the next row goes to */
    int wrapping;             /* READ_NEWEST: every slot is used, the next one holds the oldest */
    READ_STATE at;

    /* Where the next read of a grown file may go on from. */
    FOLLOW_RECORD record;
    READ_STATE resume;

    /* Scratch. */
    char commaCopy[SCAN_FLOAT_MAX_TOKEN]; /* a token with its commas made points */
    float turnScratch[TURN_SCRATCH];
    char sample[FOLLOW_SAMPLE];           /* bytes read back to compare */
} READER;

/* Readies `r` to read into `store` (not NULL, its buffers allocated by the
 * caller, DATA_MAX_ROWS rows each): no read to go on from, no names,
 * offsets, table of lines or report.  r->options and r->completeLinesOnly
 * stay as they are (zero in a fresh static READER).  Call it again
 * whenever the store's buffers are fresh. */
void Reader_start(READER *r, DATA *store);

/* Reads the data file at `path` into the store, as Open's contract says
 * (dataset.h), with r->options and, when r->completeLinesOnly is set, a
 * last line without newline left out.  Returns 1 when it was read; 0, the
 * store and everything the last read left untouched and r->failure saying
 * why, when it cannot be opened for reading or is not a regular file. */
int Reader_read(READER *r, const char *path);

/* As Follow_file (dataset.h): the file at `path` read again after it
 * changed, as cheaply as the change allows, complete lines only.  Returns
 * FOLLOW_*. */
int Reader_follow(READER *r, const char *path);

/* What the last successful read gave besides the cells (see dataset.h's
 * Column_name, Column_offset, Row_lines and Open_left_out).  Owned by `r`,
 * valid until its next read. */
const char *Reader_column_name(const READER *r, int column);
double Reader_column_offset(const READER *r, int column);
const int *Reader_row_lines(const READER *r);
int Reader_left_out(const READER *r);
const READ_REPORT *Reader_report(const READER *r);

#endif
