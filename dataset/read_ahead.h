/* read_ahead.h - the file named at start, read on a second core while the
 * window comes up.
 *
 * Bringing up the toolkit and the window takes about as long as reading a
 * large file, and neither needs the other until the graph is given its
 * rows; so the start begins the read first and joins it where the file
 * would have been opened.  What the read leaves is exactly what Open's
 * read would have left: the same reader, the same store, on another
 * thread.
 *
 * Between Read_ahead_start and Read_ahead_wait the other thread owns the
 * store (`data`) and the reader: nothing else may write either, nor read
 * what a read writes (the cells, the report, the names); the reading
 * options may be read.  The caller owns the READ_AHEAD. */
#ifndef COLVANTRIX_READ_AHEAD_H
#define COLVANTRIX_READ_AHEAD_H

#include "uiruntime.h"

struct READ_AHEAD_THREAD;

typedef struct READ_AHEAD {
    struct READ_AHEAD_THREAD *thread; /* NULL: not started, or joined */
    char path[UIR_MAX_PATHNAME_LEN];
    int started;   /* a read was begun on the other thread */
    int allocated; /* the store's buffers were got (known after the wait) */
    int opened;    /* the read's result, as Read_data_file gives it */
    int done;      /* the read is over: set on its thread, atomically, for a wait to see */
    int all;       /* it reads every row (READ_ALL, as set at the start): a long wait */
} READ_AHEAD;

/* Allocates the store quietly (Allocate_DATA) and reads `path` into it on
 * a thread of its own, with the reading options set now.  Returns 1 when
 * the thread runs; 0, with nothing changed and `started` 0, when `path`
 * is too long to keep or no thread can be had: the start then goes the
 * plain way. */
int Read_ahead_start(READ_AHEAD *ahead, const char *path);

/* Waits for the read begun by Read_ahead_start, if any, and frees the
 * thread; afterwards `allocated` and `opened` hold what it did.  Safe to
 * call again and on a READ_AHEAD that never started. */
void Read_ahead_wait(READ_AHEAD *ahead);

/* Open_file(path), taking the read Read_ahead_start began when it read
 * this very path into a store it got: waits for it first, then shows
 * it as Open_file shows what it reads.  Otherwise reads `path` as
 * Open_file does.  The store must be there (Initialize_DATA). */
int Open_file_read_ahead(READ_AHEAD *ahead, const char *path);

#endif
