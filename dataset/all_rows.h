/* all_rows.h - a read of every row (READ_ALL) in its three steps, so that
 * the middle one can run on a thread of its own (long_read.h).
 *
 * Such a read goes into a store and a reader of its own, and takes the
 * place of what is shown only once it is whole: memory running out, or
 * the user stopping it, leaves the file shown before as it was.  Between
 * All_rows_begin and All_rows_end the job's reader and store belong to the
 * read; `data` and everything the shown read said stay the event loop
 * thread's, and are not touched. */
#ifndef COLVANTRIX_ALL_ROWS_H
#define COLVANTRIX_ALL_ROWS_H

#include "reader/reader.h"

typedef struct ALL_ROWS {
    READER *reader; /* the read's own: the one that does not say what is shown */
    DATA store;     /* ... and its store, allocated by All_rows_begin */
    int opened;     /* what Reader_read gave */
} ALL_ROWS;

/* Readies the job with the reading options and columns set now.  Returns
 * 1; 0, with Open_failure() OPEN_FAILED_MEMORY and nothing to end, when
 * its store cannot be had. */
int All_rows_begin(ALL_ROWS *job);

/* The read itself, on any one thread. */
void All_rows_read(ALL_ROWS *job, const char *path);

/* After the read: its rows, names and report become what is shown, or,
 * when it could not open the file, ran out of memory or was stopped, go,
 * Open_failure() saying why.  Returns Read_data_file's result. */
int All_rows_end(ALL_ROWS *job);

#endif
