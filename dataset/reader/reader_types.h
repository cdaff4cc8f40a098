/* reader_types.h - the words the reader and the rest of the program share:
 * the shape of the column store a read fills, the reading options, and
 * what a read can say of itself (why a file could not be opened, what was
 * left out, what a follow found). */
#ifndef COLVANTRIX_READER_TYPES_H
#define COLVANTRIX_READER_TYPES_H

#define DATA_MAX_COLUMNS 10
#define DATA_MAX_ROWS 100000

/* READ_ALL: the most rows a store grows to.  Far more than memory holds
 * at ten columns, and row numbers stay well inside an int. */
#define DATA_ALL_MAX_ROWS (1 << 30)

/* The column buffers are the caller's, from malloc or calloc: a read with
 * READ_ALL grows them with realloc (row_room.h), and a later read without
 * it gives the room back. */
typedef struct DATA {
    int maxRows;    /* rows each column buffer holds at least: DATA_MAX_ROWS */
    int numRows;    /* rows read from the last data file */
    int numColumns; /* columns fixed by the first row of the last data file */
    float *column[DATA_MAX_COLUMNS];  /* column k: maxRows values, or grownTo[k] */
    int grownTo[DATA_MAX_COLUMNS];    /* READ_ALL: the rows column k holds when more than
                                         maxRows, 0 otherwise */
    int plotHandle[DATA_MAX_COLUMNS]; /* the plot now drawn for column k, 0 for none */
    int plotColor[DATA_MAX_COLUMNS];  /* 0xRRGGBB; a colour belongs to a column index */
} DATA;

/* The items of a line a read tells apart, by their place in it: the first
 * this many can be named, picked (READ_COLUMN_LIST) or be labels, and the
 * list of a file's columns shows them.  Items past them are left out. */
#define READ_FILE_COLUMNS 256

/* The file's columns a read takes, as the user picked them: their places
 * in a line, from 1, in the order given (at most DATA_MAX_COLUMNS, each at
 * most READ_FILE_COLUMNS); count 0 for the format's first ten. */
typedef struct READ_COLUMN_LIST {
    int count;
    int column[DATA_MAX_COLUMNS];
} READ_COLUMN_LIST;

/* A row's labels (READ_LABELS), its label columns' texts joined by "; ",
 * at most this many bytes with their NUL, cut on a character. */
#define READ_LABEL_BYTES 48

/* Why a read could not open its file (Open_failure). */
#define OPEN_FAILED_MISSING 1       /* no such file */
#define OPEN_FAILED_NOT_REGULAR 2   /* a directory, FIFO, device ... */
#define OPEN_FAILED_NO_PERMISSION 3 /* not readable by this user */
#define OPEN_FAILED_OTHER 4         /* any other reason */
#define OPEN_FAILED_NAME_TOO_LONG 5 /* the name, or the path, is longer than the system allows */
#define OPEN_FAILED_MEMORY 6        /* READ_ALL: its rows did not fit in memory */
#define OPEN_FAILED_STOPPED 7       /* READ_ALL: the user stopped the read */

/* What a read read past its limits and left out (Open_left_out). */
#define OPEN_LEFT_ROWS 1  /* lines with items after DATA_MAX_ROWS rows */
#define OPEN_LEFT_ITEMS 2 /* items after a row's tenth */
#define OPEN_LEFT_UNFINISHED 4 /* a last line without newline (see below) */

/* The reading options: READ_NAMES ... READ_NEWEST and READ_OPTION_COUNT,
 * from their table. */
#include "read_option_table.h"

/* What a follow of a changed file found (Follow_file). */
#define FOLLOW_FAILED (-1)  /* could not open: data untouched, Open_failure says why */
#define FOLLOW_UNCHANGED 0  /* nothing that can change what is shown: nothing read, data untouched */
#define FOLLOW_GREW 1       /* the same file, read on (or read whole again): keep the user's view */
#define FOLLOW_NEW_FILE 2   /* replaced, shrunk or its beginning changed: read whole as another file */

/* What a follow found a changed file needs (Follow_file_on). */
#define FOLLOW_PLAN_NONE 0  /* nothing to read */
#define FOLLOW_PLAN_NEW 1   /* another file: read whole, as FOLLOW_NEW_FILE */
#define FOLLOW_PLAN_WHOLE 2 /* the same file, read whole, as FOLLOW_GREW */
#define FOLLOW_PLAN_ON 3    /* the same file grown: read on from where the last read stopped */

#endif
