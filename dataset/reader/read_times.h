/* read_times.h - READ_TIMES: items that are dates or times read as
 * seconds, column by column: what each column's times are (for the graph
 * and --print), and which way its slash dates go.  For the reader's own
 * files only. */
#ifndef COLVANTRIX_READ_TIMES_H
#define COLVANTRIX_READ_TIMES_H

#include "reader.h"

/* A read begins: no column holds times yet.  The ways slash dates were
 * found to go (r->timeOrderPreset) stay, unless `fresh`. */
void Times_start(READER *r, int fresh);

/* Whether items of store column `column` (0..9) are read as times: under
 * READ_TIMES, those of a column whose first row held one, and any while
 * the first row is read.  A column of numbers stays one, so that a later
 * item that looks like a time costs it no precision (its offset is not a
 * time's) and the numbers cost no look at each. */
static inline int Times_in_column(const READER *r, int column)
{
    /* Asked of every token: one bit of what read_times.cpp keeps. */
    return (r->at.timeColumns >> column) & 1u;
}

/* The first row is taken: a column whose item there was a value (a time
 * or a number) is decided; one whose item was missing is decided by its
 * first item that is not. */
void Times_first_row(READER *r, unsigned reached);

/* A column still undecided holds `cell` as its item (`time`: a time was
 * read into it, `missing`: a missing value): decided, unless missing; a
 * time column then takes that time as its offset.  Returns the cell as the
 * column keeps it. */
float Times_decide(READER *r, int column, int time, int missing, double seconds, float cell);

/* Reads [begin, end) (no line end on it), an item of column `column`
 * (0..9), as a date or time, taking what r->line.timeKnown says of it when
 * it was judged already (and forgetting it).  Returns 1 with its seconds
 * in *seconds, the column's times told of it; 0 when it is none. */
int Times_read(READER *r, int column, const char *begin, const char *end, double *seconds);

/* Whether a read must start again from the file's start: a column's slash
 * dates were read one way, and a later one showed they go the other.  The
 * way is kept for that column (r->timeOrderPreset), so each read again
 * settles one column more. */
int Times_read_again(const READER *r);

/* What column `column` holds, as Column_time tells it (dataset.h). */
int Times_of_column(const READER *r, int column, int *digits, int *zoned);

#endif
