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

/* Reads [begin, end) (no line end on it), an item of column `column`
 * (0..9), as a date or time.  Returns 1 with its seconds in *seconds, the
 * column's times told of it; 0 when it is none. */
int Times_read(READER *r, int column, const char *begin, const char *end, double *seconds);

/* Whether [begin, end) (no line end) is a date alone, which a time of day
 * after one space joins; and whether it is a time of day. */
int Times_date_alone(const char *begin, const char *end);
int Times_of_day(const char *begin, const char *end);

/* Whether a read must start again from the file's start: a column's slash
 * dates were read one way, and a later one showed they go the other.  The
 * way is kept for that column (r->timeOrderPreset), so each read again
 * settles one column more. */
int Times_read_again(const READER *r);

/* What column `column` holds, as Column_time tells it (dataset.h). */
int Times_of_column(const READER *r, int column, int *digits, int *zoned);

#endif
