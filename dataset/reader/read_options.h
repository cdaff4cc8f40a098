/* read_options.h - what the reading options (READ_* in dataset.h) do to a
 * token, a row and the names line, for the reader only.
 *
 * The reader reads a line the same way whatever the options; which lines
 * are rows, and what a row's tokens store, is decided here.  The lines that
 * go this way are the first two rows and, with any option on, every line;
 * the rest take the reader's plain path, which never calls in here.  What
 * is kept from line to line lives in the READER's READ_STATE. */
#ifndef COLVANTRIX_READ_OPTIONS_H
#define COLVANTRIX_READ_OPTIONS_H

#include "reader.h"

/* Starts a read with r->ways.options: no names, no offsets, no line table
 * yet.  Call only once the file is open, so that a file that cannot be
 * read leaves the last read's names, offsets and lines. */
void Options_start(READER *r);

/* The first row's plan (READ_PLAN) was begun on a line that is no row (a
 * comment, say): it starts again. */
void Options_undo_plan(READER *r);

/* Converts token `column` (0..DATA_MAX_COLUMNS-1) of the line being read
 * and returns what Scan_float_how returns for it.  [begin, end) is the
 * token in the reader's buffer, or its condensed form (long_token.h) when
 * `shown` is not NULL: [shown, shownEnd) is then what the user is shown of
 * it.  `hasComma` says whether a token in the buffer holds a comma, which
 * READ_DECIMAL_COMMA reads as a point.  Stores in *value what the cell is
 * to hold should the line be a row: 0 when nothing converted, or the value
 * less the column's offset.  Tells the report about a token that is not a
 * plain number, and keeps what the names line and the report's check on
 * rounding need of it. */
int Options_token(READER *r, int column, const char *begin, const char *end, const char *shown,
                  const char *shownEnd, int hasComma, float *value);

/* Options_token for a column that holds numbers, past the first row (not
 * Times_in_column): the one way most tokens go, kept short. */
int Options_number(READER *r, int column, const char *begin, const char *end, const char *shown,
                   const char *shownEnd, int hasComma, float *value);

/* Whether the token [begin, end) (as Options_token takes it) reads as a
 * number, whole: how a names line's names are told from numbers. */
int Options_reads_whole(READER *r, const char *begin, const char *end, const char *shown,
                        int hasComma);

/* Token `column` of the line being read is a missing value: an empty
 * field (READ_CSV), whose text is [begin, end) = "", or one of
 * READ_MISSING's markers.  Sets *value to NaN, tells the report, and
 * returns CELL_MISSING. */
int Options_missing(READER *r, int column, const char *begin, const char *end, float *value);

/* Whether [begin, end), a token without its line end, is one of the
 * markers READ_MISSING reads as missing: NA, N/A, NaN, nan, -, ?. */
int Is_missing_marker(const char *begin, const char *end);

/* The line just read names the columns: its first `count` tokens (at most
 * READ_FILE_COLUMNS, as Options_take_token kept them) become the names of
 * the items at their places, "" beyond.  Tells the report, misfit
 * included. */
void Options_take_names(READER *r, int count);

/* Stores the line just read, the file's row `row` (from 0), read from file
 * line `line`, in the store's row `slot`: the values (from Options_token)
 * of the columns it reaches (`reached`, a bit a column) into the column
 * buffers, what the columns up to `firstColumns` it does not reach hold
 * (0, less the column's offset), and its labels.  Row 0 fixes the offsets
 * and the plan, and holds the names up against its items. */
void Options_store_row(READER *r, long long row, int slot, long long line, unsigned reached,
                       int firstColumns, const float *values);

/* The value the user is told a cell of `column` holding `cell` stands for:
 * the cell plus the column's offset. */
float Options_true_value(const READER *r, int column, float cell);

/* Ends the read: the table of lines tells the rows' lines when `skipped`
 * (lines that were no rows came before some row). */
void Options_finish(READER *r, int skipped);

/* The tables of lines and labels turned with the rows: slot `first`
 * becomes slot 0. */
void Options_rotate_lines(READER *r, int first);

/* ---- The names line (names.cpp) ---- */

/* No names: every name is "". */
void Names_clear(READ_STATE *at);

/* Keeps [begin, end), the text of token `t` of the line being read, as the
 * name of the items at place t should the line name the columns;
 * `isNumber` tells whether the token reads as a number, whole.  Tokens past
 * READ_FILE_COLUMNS name nothing. */
void Names_keep(READER *r, long long t, const char *begin, const char *end, int isNumber);

/* The kept names of tokens 0..count-1 (count at most READ_FILE_COLUMNS)
 * become the names of the items at those places.  Returns 1 when every
 * one of them is a number (and count > 0), 0 otherwise. */
int Names_take(READER *r, int count);

/* The first row has `items` items (at most READ_FILE_COLUMNS): when the
 * names line gave another number of names, none of them is a name any
 * more (which name goes with which item cannot be told).  Returns 1 when
 * the two agree, or no names were taken. */
int Names_fit(COLUMN_NAMES *names, int items);

/* The name of the items at place t: "" when none, or when the names do not
 * pair off with the items. */
const char *Names_of_item(const READ_STATE *at, int t);

#endif
