/* column_list.h - the columns a read takes, as the user writes them:
 * "1,3,12-19" on the command line and in the status line ("1, 3, 12-19"). */
#ifndef COLVANTRIX_COLUMN_LIST_H
#define COLVANTRIX_COLUMN_LIST_H

#include "reader/reader.h"

#include <stddef.h>

/* Reads `text`: columns from 1 and ranges "a-b" (a <= b), separated by
 * commas, spaces allowed around them, each column at most READ_FILE_COLUMNS
 * and none twice, DATA_MAX_COLUMNS at most.  Fills *list and returns 1;
 * returns 0, *list untouched and `why` (`whySize` bytes) saying what is
 * wrong in a few words with no full stop, otherwise. */
int Parse_column_list(const char *text, READ_COLUMN_LIST *list, char *why, size_t whySize);

/* The list as the user reads it, runs of three or more as ranges:
 * "1, 3, 12-19"; "" for an empty list.  NUL-terminated in `out` (`size`
 * bytes, at least 1), cut to fit. */
void Column_list_text(const READ_COLUMN_LIST *list, char *out, size_t size);

#endif
