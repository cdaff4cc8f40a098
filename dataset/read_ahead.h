/* read_ahead.h - inside the dataset module: the reader proper, which fills
 * any record, and the hand-over of a file read ahead (see Read_ahead in
 * dataset.h) to Open. */
#ifndef COLVANTRIX_READ_AHEAD_H
#define COLVANTRIX_READ_AHEAD_H

#include "dataset.h"

/* Reads the data file at `path` into `into`, whose column buffers must hold
 * DATA_MAX_ROWS values each, as Open does (dataset.h), but draws nothing:
 * clears the rows the record's last file used, sets numRows and numColumns,
 * gathers the read report and what Open_left_out() tells.  With
 * `completeLinesOnly`, leaves out a last line without newline (see
 * Open_set_complete_lines_only).  Returns 1 when read; 0, with `into`
 * untouched and Open_failure() saying why, when the path cannot be opened
 * for reading or is not a regular file.  Touches no window, so it may run on
 * a thread of its own, but only one read runs at a time: the reader's
 * state, its report's and Open_failure()'s are shared. */
int Read_file(DATA *into, const char *path, int completeLinesOnly);

/* For Open: when a read ahead was started, waits for it to end.  When it
 * read exactly `path` with the same `completeLinesOnly` (read ahead reads
 * whole files: 0), its result becomes Open's: on success its columns, row
 * and column counts move into `data` (its buffers swapped with data's, the
 * spare ones freed), and the report and Open_failure() are the ones it
 * left; returns Read_file's result.  Otherwise forgets it and returns -1:
 * read the file yourself.  Returns -1 at once when none was started. */
int Read_ahead_take(const char *path, int completeLinesOnly);

#endif
