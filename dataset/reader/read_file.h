/* read_file.h - the reader's one pass over an open file, for the reader's
 * own files (reader.h gives the rest of the program its reads). */
#ifndef COLVANTRIX_READ_FILE_H
#define COLVANTRIX_READ_FILE_H

#include "reader.h"

#include <stddef.h>

/* How a pass over a file ended. */
#define READ_WHOLE 1   /* read as far as the format reads it */
#define READ_STOPPED 2 /* a read error stopped it: the rows before it are kept */

/* Reads the open regular `file` (from Platform_open_regular, whose state
 * is *state) into r's store, and closes it.  With `resume` set (only when
 * r->record.resumable and the options are the record's), goes on from the
 * record's resumeAt, from the copy of the read's state kept there, exactly
 * as one read of the whole file would; otherwise reads the whole file.
 * With `completeLinesOnly` set, a last line without newline is left out.
 * Returns READ_WHOLE or READ_STOPPED. */
int Read_open_file(READER *r, int file, const PLATFORM_FILE_STATE *state, int resume,
                   int completeLinesOnly);

/* Reads the `n` bytes at `offset` of the open `file` into `out`, moving
 * its position.  Returns 1 when all of them came, 0 otherwise (`out` then
 * holds an unknown part of them). */
int Read_bytes_at(int file, long long offset, char *out, size_t n);

/* ---- Between the pass over the lines (read_file.cpp) and the read around
 * it (read_whole.cpp) ---- */

/* How a line was taken (Take_row_as), and how Read_rows stopped. */
#define ROW_TAKEN 0
#define ROW_SKIPPED 1 /* the line was no row */
#define ROW_NO_ITEM 2 /* the line has no item: the data ends */
#define ROW_NO_LINE 3 /* the file has ended */

/* Reads more of the file behind the bytes from `keep` on, which move to the
 * front of the buffer (so `keep` becomes offset 0).  Sets r->in.atEnd at the
 * end of the file and on a read error, which ends the rows the same way. */
void Refill(READER *r, size_t keep);

/* Reads on the rows of the open file into the store, from r->at.row.
 * Returns ROW_NO_ITEM or ROW_NO_LINE for where reading stopped, ROW_TAKEN
 * at the row limit. */
int Read_rows(READER *r);

/* Only to tell the user, once the rows are taken: why reading stopped (at
 * a line with no item, with `noItemLine`), and whether the file goes on
 * past that point. */
void Tell_how_reading_ended(READER *r, int noItemLine);

#endif
