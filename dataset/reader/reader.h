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
 * (dataset/) redraw afterwards.  A READER is large (it holds its buffers
 * and tables for DATA_MAX_ROWS rows: about 9 MB): keep it static.  Nothing
 * is allocated while reading but under READ_ALL, whose store and tables
 * grow with the file (row_room.h), and for a long file's far part, read
 * on a thread of its own through a buffer of its own (read_split.h). */
#ifndef COLVANTRIX_READER_H
#define COLVANTRIX_READER_H

#include "reader_types.h"
#include "follow_record.h"
#include "long_token.h"
#include "read_report.h"
#include "scan_float.h"
#include "time_token.h"

#include <stddef.h>

/* A token that fits is converted where it lies; Scan_float takes it whole. */
#define READ_BUFFER_SIZE (SCAN_FLOAT_MAX_TOKEN)

/* How a token of the line converted (READ_LINE's converted): 0, nothing;
 * SCAN_FLOAT_WHOLE or SCAN_FLOAT_LIBRARY (scan_float.h); or this, a
 * missing value (READ_MISSING's markers, an empty field): NaN, no point. */
#define CELL_MISSING 3

/* A name's bytes at most: room for a legend entry or an axis title, cut on
 * a character boundary. */
#define NAME_KEPT 48

/* A followed file gains a few rows a read: turning the buffers by them is
 * a move of the rest, with the few set aside here. */
#define TURN_SCRATCH 4096



/* Where an item of a line goes (READ_PLAN's place): a store column 0..9,
 * or one of these. */
#define PLACE_NONE (-1)  /* nowhere: left out */
#define PLACE_LABEL (-2) /* READ_LABELS: into the row's labels */


/* Where each item of a line goes: the place of item t is its store column,
 * its row's labels, or nowhere.  Without a column list and READ_LABELS
 * item t goes to column t, the format's first ten; with READ_LABELS the
 * first row decides, an item at a time, which items are words and so
 * labels, and the plan is fixed once that row is taken. */
typedef struct READ_PLAN {
    int fixed;                             /* every place is known */
    int listed;                            /* the columns are the user's list */
    int identity;                          /* item t is column t, t < 10: the format's own */
    int columns;                           /* store columns planned */
    int decided;                           /* items placed by the first row */
    int firstNone;                         /* the first item that goes nowhere (unless listed) */
    signed char place[READ_FILE_COLUMNS];  /* item t: column, PLACE_LABEL or PLACE_NONE */
    short fileColumn[DATA_MAX_COLUMNS];    /* column k: the item it is in a line, from 0 */
    int labels;                            /* items that are labels */
    short labelColumn[DATA_MAX_COLUMNS];   /* the first of them, items from 0 */
} READ_PLAN;

/* What the first lines of the file gave: the names line's names and the
 * first row's items, by their place in a line, for every item the read
 * tells apart; the list of the file's columns is made of them. */
typedef struct READ_HEAD {
    int names;                                    /* names the names line gave */
    char name[READ_FILE_COLUMNS][NAME_KEPT + 1];  /* ... each, "" past them */
    int items;                                    /* items of the first row */
    char first[READ_FILE_COLUMNS][REPORT_TEXT_SIZE]; /* ... each as the user is shown it */
} READ_HEAD;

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
    int tabFields;           /* READ_MISSING in a tab-separated file: a tab separates fields */
    int quotes;              /* READ_CSV: a quote may open a field (READ_LINE's fields) */
    int commaPoints;         /* READ_DECIMAL_COMMA: a comma in a token reads as a point */
    /* On the options' way, the bytes an item run goes on through: the item
     * bytes, less the field separators and, for READ_DECIMAL_COMMA, the
     * comma, which is taken on its own so that the token knows it holds
     * one.  One look-up a byte, as the plain way's one comparison. */
    unsigned char runByte[256];
    unsigned char fieldByte[256]; /* a field separator (READ_CSV, and tabs under tabFields) */
} READ_WAYS;

/* What came last on a line, under READ_CSV (READ_LINE's field). */
#define FIELD_START 0     /* nothing yet: the line's start */
#define FIELD_TOKEN 1     /* a token */
#define FIELD_SEPARATOR 2 /* a field separator */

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
    int inQuote;                       /* ... between its quotes (READ_WAYS' quotes) */
    int quoteAtEdge;                   /* ... a quote ended the buffer: closing, or doubled? */
    int placesFixed;                   /* every token's place is known (READ_PLAN) */
    int wideWords;                     /* bytes above 127 make items: names, labels */
    /* Its items are fields, split at their separators only: in a
     * tab-separated file (READ_WAYS' tabFields), and under READ_CSV in a
     * file of fields (READ_STATE's csvFields), in a names line and with
     * READ_LABELS.  Spaces (and tabs between commas) are then part of a
     * field, "New York" one item, and a field's text in double quotes is
     * one item, separators and all. */
    int fields;
    size_t tokenStart;                 /* where it starts in the buffer */
    int tokenLong;                     /* it did not fit: its pieces went to the long token */
    float value[DATA_MAX_COLUMNS];     /* converted tokens */
    int converted[DATA_MAX_COLUMNS];   /* how each one converted (Scan_float_how) */
    /* The options' way only. */
    char head[2];                      /* the first bytes of its first item, for comments */
    int headLength;
    int field;                         /* READ_CSV: what came last (see read_file.cpp) */
    int fieldBefore;                   /* ... before the token being read began */
    long long emptyFields;             /* READ_CSV: its empty fields, each a missing value */
    int tokenComma;                    /* READ_DECIMAL_COMMA: the current token holds a comma */
    int semicolon;                     /* a semicolon separated items */
    int digitComma;                    /* a comma between two digits separated items */
    /* READ_RELATIVE: its tokens in double, while no row is taken. */
    double firstDouble[DATA_MAX_COLUMNS];
    int firstIsTime[DATA_MAX_COLUMNS];   /* READ_TIMES: ... and which of them are times */
    /* READ_TIMES: a date held back, a time of day after one space may join it. */
    int pendingDate;
    long long pendingToken;             /* its place in the line */
    char pendingText[64];               /* the date, and room for the time joined to it */
    size_t pendingLength;
    long long lastTokenEnd;             /* the file offset just past the last token */
    char endedBy;                       /* ... the byte there (0 at the file's end) */
    int tokenJoined;                    /* this token begins one space after the last */
    /* READ_TIMES: what the token being taken is, once judged, read month
     * first: 1 a time (`time`), -1 none, 0 not judged yet. */
    int timeKnown;
    TIME_TOKEN time;
    unsigned char nameIsNumber[READ_FILE_COLUMNS]; /* its tokens that are numbers, should it
                                                      name the columns (their names: READ_HEAD) */
    REPORT_SLOT slots[DATA_MAX_COLUMNS]; /* what the report kept of its unusual tokens */
    long long usable;                  /* at its end: the tokens a row uses, min(items, tokens) */
    unsigned reached;                  /* ... the store columns they reach, a bit each */
    int leftOut;                       /* ... and some of them go nowhere */
    char label[READ_LABEL_BYTES];      /* READ_LABELS: its labels */
    size_t labelLength;
} READ_LINE;

/* Whether the names a names line gave (READ_HEAD) are the columns'. */
typedef struct COLUMN_NAMES {
    int count;  /* how many it gave, 0 for none */
    int shown;  /* they are the columns' names: not when the rows have another number of items */
} COLUMN_NAMES;

/* READ_GAPS: the blank lines between rows, as breaks in the curves.  The
 * breaks themselves go round READER's breakRow, as the rows go round the
 * store under READ_NEWEST. */
typedef struct GAP_STATE {
    long long blankRun;  /* lines with no item since the last row */
    int head, count;     /* the breaks kept: breakRow[head], ... (going round) */
} GAP_STATE;

/* READ_TIMES: what a column's times are. */
typedef struct COLUMN_TIMES {
    int kind;   /* TIME_* of its first item that is not missing (time_token.h), 0 when that
                   is no time */
    int decided; /* that item was read */
    int digits; /* the finest any of its times was written to (TIME_DIGITS_*) */
    int zoned;  /* one of them had a zone */
    int order;  /* which way its slash dates go (read_times.cpp) */
} COLUMN_TIMES;

/* Everything a read carries from one line to the next.  A read that goes
 * on from where the last one stopped starts from a copy of it. */
typedef struct READ_STATE {
    long long row;            /* rows of the file taken so far */
    long long skipped;        /* lines so far that were no rows */
    int leftOut;              /* OPEN_LEFT_* so far */
    int namesPending;         /* the next line with items names the columns */
    int firstRowTaken;        /* row 0 is stored, so the offsets are fixed */
    int tabFields;            /* the file is tab-separated, and READ_MISSING is on (field_shape.h) */
    int csvFields;            /* READ_CSV, and the file's lines are split by its separators */
    unsigned timeColumns;     /* READ_TIMES: the columns whose items are read as times (read_times.h) */
    double offsets[DATA_MAX_COLUMNS]; /* what READ_RELATIVE takes off each column */
    int rowLinesUsed;         /* the table of lines tells the rows' lines */
    int columnsWritten;       /* the store's columns any row so far may have written to:
                                 past them every cell is 0 */
    COLUMN_NAMES names;
    READ_PLAN plan;
    READ_HEAD head;
    GAP_STATE gaps;
    COLUMN_TIMES times[DATA_MAX_COLUMNS];
    REPORT_STATE report;
} READ_STATE;

/* READER's tables of a value a row, with their own arrays (see there). */
typedef struct ROW_TABLES {
    int linesRoom, labelsRoom, breaksRoom;    /* rows each holds */
    void *linesHeap;                          /* NULL while in the arrays below */
    void *labelsHeap;
    void *breakRowHeap;                       /* the four of the breaks move together */
    void *breakSetHeap;
    void *breakAtHeap;
    void *breakNewSetHeap;
    int lines[DATA_MAX_ROWS];
    char labels[DATA_MAX_ROWS][READ_LABEL_BYTES];
    long long breakRow[DATA_MAX_ROWS];
    unsigned char breakSet[DATA_MAX_ROWS];
    int breakAt[DATA_MAX_ROWS];
    unsigned char breakNewSet[DATA_MAX_ROWS];
} ROW_TABLES;

typedef struct READER {
    DATA *store;              /* where the rows go; its buffers are the caller's */
    long long rowLimit;       /* the rows a read takes at most: the store's maxRows; under
                                 READ_ALL the rows it has room for now, raised as it grows */
    int options;              /* what the next reads read with (READ_*) */
    READ_COLUMN_LIST columnList; /* ... and the columns they read */
    int completeLinesOnly;    /* the next whole reads leave a half-written last line out */

    /* What the last read gave besides the cells. */
    int failure;              /* why the last read could not open its file (OPEN_FAILED_*), 0 */
    long long firstRow;       /* the file's row kept as row 0 (Row_first) */
    /* The tables of a value a row are the READER's own arrays below, room
     * for DATA_MAX_ROWS rows; under READ_ALL one that needs more moves to
     * the heap and grows with the store (row_room.h).  Read them through
     * these pointers only. */
    int *rowLines;               /* the line each row came from, when rowLinesUsed */
    char (*rowLabels)[READ_LABEL_BYTES]; /* each row's labels, when plan.labels */
    int breaks;                  /* READ_GAPS: rows after blank lines ... */
    int *breakAt;                /* ... each a row of the store (1..numRows-1), rising */
    unsigned char *breakNewSet;  /* ... after two or more: a new data set */

    /* READ_TIMES: the way each column's slash dates go, as an earlier pass
     * of this read found (TIME_ORDER_*); and whether the read must go again
     * because a column's dates turned out to go the other way. */
    int timeOrderPreset[DATA_MAX_COLUMNS];
    int timeRedo;

    /* The read under way. */
    READ_INPUT in;
    READ_WAYS ways;
    READ_LINE line;
    LONG_TOKEN longToken;
    int lookingAhead;         /* reading past the stop, only to tell */
    int all;                  /* READ_ALL: the store grows, up to DATA_ALL_MAX_ROWS */
    int keptRows;             /* the rows of the store the last read left as they were */
    int outOfMemory;          /* ... and could not grow: the read stopped short */

    /* A read on a thread of its own, as another thread sees it (see
     * Reader_progress and Reader_ask_to_stop): written and read only with
     * atomic loads and stores. */
    long long progressBytes;  /* bytes of the file read so far */
    long long progressRows;   /* rows taken so far */
    long long progressSize;   /* the file's size when the read began */
    int stopAsked;            /* the read is to stop at its next piece of the file */
    int stopped;              /* ... and did: what it read is no whole read */
    /* The far part of a long file, read on a second core (read_split.h).
     * Its progress is read as progressBytes is. */
    long long splitFrom;      /* files this long or longer are split: 0 for READ_SPLIT_FROM,
                                 < 0 for never */
    long long splitSize;      /* the whole read's file size, until its far part may start */
    long long splitAt;        /* where the near part ends, -1 with no far part under way */
    struct READ_SPLIT *split; /* the far part's read, NULL with none */
    long long splitBytes;     /* bytes of the far part read so far */
    long long splitRows;      /* ... and rows taken from them */
    long long farRows;        /* the rows the last read took from a far part, 0 for none */
    int slot;                 /* the store's row the next row goes to */
    int wrapping;             /* READ_NEWEST: every slot is used, the next one holds the oldest */
    READ_STATE at;

    /* Where the next read of a grown file may go on from. */
    FOLLOW_RECORD record;
    READ_STATE resume;

    /* READ_GAPS: the file's row after each gap kept (see GAP_STATE), and
     * whether two blank lines or more came before it. */
    long long *breakRow;
    unsigned char *breakSet;

    /* What the tables above point to, and how many rows they hold. */
    ROW_TABLES tables;

    /* Scratch. */
    char commaCopy[SCAN_FLOAT_MAX_TOKEN]; /* a token with its commas made points */
    float turnScratch[TURN_SCRATCH];
    char sample[FOLLOW_SAMPLE];           /* bytes read back to compare */
} READER;

/* Readies `r` to read into `store` (not NULL, its buffers allocated by the
 * caller, store->maxRows rows each: DATA_MAX_ROWS, or fewer for a store
 * that only ever holds the first rows of a file, read whole and without
 * READ_NEWEST, as a sample of it): no read to go on from, no names,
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

/* As Reader_follow, but that a file to be read whole is not read: *plan
 * gets what the follow found (FOLLOW_PLAN_*, reader_types.h, or
 * FOLLOW_FAILED), and with FOLLOW_PLAN_NEW or FOLLOW_PLAN_WHOLE nothing is
 * read and FOLLOW_UNCHANGED is returned, the store and the last read as
 * they were, for the caller to read the file whole its own way.  One look
 * at the file decides, so what it decided is what was done. */
int Reader_follow_on(READER *r, const char *path, int *plan);

/* What the last successful read gave besides the cells (see dataset.h's
 * Column_name, Column_place, Column_offset, Row_lines, Row_labels,
 * Row_breaks, the file's columns and Open_left_out).  Owned by `r`, valid
 * until its next read (reader_results.cpp). */
const char *Reader_column_name(const READER *r, int column);
int Reader_column_place(const READER *r, int column);
double Reader_column_offset(const READER *r, int column);
const int *Reader_row_lines(const READER *r);
const char *Reader_row_labels(const READER *r);
int Reader_row_breaks(const READER *r, const int **rows, const unsigned char **newSets);
int Reader_file_columns(const READER *r);
const char *Reader_file_column_name(const READER *r, int t);
const char *Reader_file_column_first(const READER *r, int t);
int Reader_column_time(const READER *r, int column, int *digits, int *zoned);
int Reader_left_out(const READER *r);

/* The rows of the store the last read left as they were, cell for cell
 * and in their places: the rows before it when it read on from where the
 * one before stopped and none went round; 0 after a whole read. */
int Reader_rows_kept(const READER *r);

/* The least size of a file whose far part a whole read reads on a second
 * core, when r->splitFrom is 0. */
#define READ_SPLIT_FROM (4LL << 20)

/* READ_ALL: the last read left rows out because memory had no room for
 * them (its report says how many were taken). */
int Reader_out_of_memory(const READER *r);

/* For another thread than the one reading: how far the read under way has
 * come, in bytes of the file and rows, and the file's size (0 until the
 * read has opened it).  Any of the pointers may be NULL. */
void Reader_progress(const READER *r, long long *bytes, long long *rows, long long *size);

/* From another thread: the read under way stops at the next piece of the
 * file it reads (a megabyte on at most).  Each read forgets, as it begins,
 * what was asked before, so a caller asks until the read is over.  The
 * stopped read's result is no whole read: Reader_stopped says so, and its
 * rows are for nobody to show. */
void Reader_ask_to_stop(READER *r);
void Reader_clear_stop(READER *r);
int Reader_stopped(const READER *r);
const READ_REPORT *Reader_report(const READER *r);

#endif
