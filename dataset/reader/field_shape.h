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

/* Judges the first lines of [bytes, bytes + n) that have items and are not
 * comments (with `comments`, a line whose first item begins with #, % or
 * //), up to eight: tab-separated when each holds as many tabs, one or
 * more, and each field between them that holds a space between two items
 * holds a word too, anything but a number or a missing value's mark
 * ("time (s)", "New York", "2019-06-03 12:00"), the space then in the
 * field.  A file of numbers lined up with spaces and a tab or two is
 * none.
 * Returns 1 for tab-separated, 0 otherwise, or when no such line ends
 * within the bytes. */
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

/* Whether the file read with READ_CSV is one of fields: of the first lines
 * of [bytes, bytes + n) that have items and are not comments (as above),
 * up to eight, half or more hold a semicolon outside double quotes, or
 * when `commas`, a comma or a semicolon.  Only then are a label's spaces
 * part of it ("New York,5"); a file lined up with spaces keeps them as
 * the separators they are, whatever options are on.  Returns 1 or 0; 0
 * too when no such line ends within the bytes. */
int Separators_split_lines(const char *bytes, size_t n, int comments, int commas);

#endif
