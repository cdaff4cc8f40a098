/* field_shape.h - how a file's first lines separate their fields, judged
 * from the bytes the first read of the buffer brings:
 *   - tab-separated, with one tab between two fields: then two tabs in a
 *     row leave an empty field between them, a missing value
 *     (READ_MISSING), as a spreadsheet writes an empty cell.  A file lined
 *     up with spaces, or with runs of tabs, is not: there a run of
 *     separators is one;
 *   - comma- or semicolon-separated, as a CSV file is, where the items
 *     alone would not show it: "city,lat,lon" over "Paris,48.8,2.3". */
#ifndef COLVANTRIX_FIELD_SHAPE_H
#define COLVANTRIX_FIELD_SHAPE_H

#include <stddef.h>

/* Judges the first two lines of [bytes, bytes + n) that have items and are
 * not comments (with `comments`, a line whose first item begins with #, %
 * or //): tab-separated when both hold as many tabs, one or more, whatever
 * spaces their fields hold; of a single such line, when a tab stands
 * between each two of its items and no run of spaces alone does.  Returns 1
 * for tab-separated, 0 when not or when no such line ends within the
 * bytes. */
int Tabs_separate_fields(const char *bytes, size_t n, int comments);

/* Whether a tab-separated file (as Tabs_separate_fields judges it) leaves
 * fields empty in the lines of [bytes, bytes + n): a tab first or last on
 * a line with items, or two tabs in a row.  Returns the first such line
 * (from 1, counted within the bytes), 0 for none. */
long long Tabs_leave_fields_empty(const char *bytes, size_t n, int comments);

/* Judges the first two lines of [bytes, bytes + n) that have items and
 * are not comments (as above): comma-separated when both hold as many
 * commas outside double quotes, at least one, and the first has a letter
 * in a field (a header, or a column of words) or both are without spaces
 * outside quotes and hold two commas or more, which decimal commas alone
 * do not give.  The same for semicolons, which win over commas.  Returns
 * ';' or ',' for the separator, 0 for none or when the lines do not end
 * within the bytes; with `line` (REPORT_TEXT_SIZE bytes) set to the first
 * line as the report shows it when one is found. */
int Commas_separate_fields(const char *bytes, size_t n, int comments, char *line);

#endif
