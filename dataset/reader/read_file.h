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

#endif
