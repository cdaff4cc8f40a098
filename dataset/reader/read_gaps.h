/* read_gaps.h - READ_GAPS: a line with no item between rows is a gap in
 * the curves, not the end of the data; two or more in a row begin a new
 * data set.  Rows are numbered as rows, so a gap is a break before a row:
 * the row after it.  For the reader's own files only. */
#ifndef COLVANTRIX_READ_GAPS_H
#define COLVANTRIX_READ_GAPS_H

#include "reader.h"

/* No gaps yet. */
void Gaps_start(GAP_STATE *gaps);

/* A line with no item came after a row. */
void Gaps_blank_line(GAP_STATE *gaps);

/* The file's row `row` (from 0) is taken: the blank lines before it, if
 * any, are a break before it, kept with what the rows keep (the newest
 * DATA_MAX_ROWS breaks at most). */
void Gaps_row(READER *r, long long row);

/* The rows are read: the breaks within the rows kept, from the file's row
 * `firstRow` on (`rows` of them), become the store's (r->breaks,
 * r->breakAt, r->breakNewSet), and the report counts the gaps and the
 * data sets. */
void Gaps_finish(READER *r, long long firstRow, int rows);

#endif
