/* read_options.h - what the reading options (READ_* in dataset.h) do to a
 * token, a row and the names line, for Open only.
 *
 * Open reads a line the same way whatever the options; which lines are
 * rows, and what a row's tokens store, is decided here.  The lines that go
 * this way are the first two rows and, with any option on, every line;
 * the rest take Open's plain path, which never calls in here.
 * Module-level state, one read at a time, like the rest of the reader. */
#ifndef COLVANTRIX_READ_OPTIONS_H
#define COLVANTRIX_READ_OPTIONS_H

/* Starts a read with `options` (a mask of READ_*): no names, no offsets,
 * no line table yet.  Call only once the file is open, so that a file that
 * cannot be read leaves the last read's names, offsets and lines. */
void Options_start(int options);

/* Converts token `column` (0..DATA_MAX_COLUMNS-1) of the line being read
 * and returns what Scan_float_how returns for it.  [begin, end) is the
 * token in the reader's buffer, or its condensed form (long_token.h) when
 * `shown` is not NULL: [shown, shownEnd) is then what the user is shown of
 * it.  `hasComma` says whether a token in the buffer holds a comma, which
 * READ_DECIMAL_COMMA reads as a point.  Stores in *value what the cell is to hold should the line be a row:
 * 0 when nothing converted, or the value less the column's offset.  Tells
 * the report about a token that is not a plain number, and keeps what the
 * names line and the report's check on rounding need of it. */
int Options_token(int column, const char *begin, const char *end, const char *shown,
                  const char *shownEnd, int hasComma, float *value);

/* Whether the next line with items names the columns (READ_NAMES, and no
 * names line read yet). */
int Options_names_pending(void);

/* The line just read names the columns: its first `count` tokens (at most
 * DATA_MAX_COLUMNS, as Options_token saw them) become Column_name 0..count-1,
 * "" beyond.  Tells the report, misfit included. */
void Options_take_names(int count);

/* Stores the line just read, the file's row `row` (from 0), read from file
 * line `line`, in the buffers' row `slot`: its `columns` values (from
 * Options_token) into the column buffers, and, for a row narrower than
 * `firstColumns`, what the columns it leaves out hold (0, less the
 * column's offset).  Row 0 fixes the offsets. */
void Options_store_row(long long row, int slot, long long line, int columns, int firstColumns,
                       const float *values);

/* The value the user is told a cell of `column` holding `cell` stands for:
 * the cell plus the column's offset. */
float Options_true_value(int column, float cell);

/* Ends the read: Row_lines gives the table of lines when `skipped` (lines
 * that were no rows came before some row), NULL otherwise. */
void Options_finish(int skipped);

/* The table of lines turned with the rows: slot `first` becomes slot 0. */
void Options_rotate_lines(int first);

/* Keeps a copy of the options' state between two lines (names pending,
 * offsets, ...; the table of lines stays where it is); Options_resume
 * puts it back, for a read that goes on from there. */
void Options_keep(void);
void Options_resume(void);

/* ---- The names line (names.cpp) ---- */

/* No names: every Column_name is "". */
void Names_clear(void);

/* Keeps [begin, end), the text of token `column` of the line being read,
 * as that column's name should the line name the columns; `isNumber`
 * tells whether the token reads as a number, whole. */
void Names_keep(int column, const char *begin, const char *end, int isNumber);

/* The kept names of tokens 0..count-1 become the column names.  Returns 1
 * when every one of them is a number (and count > 0), 0 otherwise. */
int Names_take(int count);

/* The first row has `columns` items: when the names line gave another
 * number of names, none of them is a column's name any more (Column_name
 * gives "" for all), since which name goes with which column cannot be
 * told.  Returns 1 when the two agree, or no names were taken. */
int Names_fit(int columns);

/* How many names the names line gave, 0 for none; and name `index` as it
 * gave it, whether or not it names a column. */
int Names_count(void);
const char *Names_given(int index);

#endif
