/* report_record.h - gathering the read report while the reader reads: the
 * hooks the reader calls at the unusual lines and items, which write into
 * the READER's report (r->at.report).  For the reader's own files only. */
#ifndef COLVANTRIX_REPORT_RECORD_H
#define COLVANTRIX_REPORT_RECORD_H

#include "reader.h"

#include <stddef.h>

/* Copies [begin, end) as the report shows an item (REPORT_TEXT_SIZE bytes
 * in `out`), cut with "..." when long. */
void Record_text(char *out, const char *begin, const char *end);

/* Where store column `column` (0..9) stands in the file's lines, from 1:
 * the column the user is told of. */
int Record_place(const READER *r, int column);

/* Starts a fresh report. */
void Record_start(READER *r);

/* A token at item index `column` (from 0, below DATA_MAX_COLUMNS) that
 * Scan_float_how did not take whole: `how` is its result.  Keeps what the
 * report may need of [begin, end) until the line is done. */
void Record_token(READER *r, int column, const char *begin, const char *end, int how);

/* As Record_token, for a token too long for the reader's buffer:
 * [begin, end) is its condensed form (long_token.h), which is judged, and
 * [text, textEnd) its first bytes, which are shown (as Long_token_text
 * gives them: the line's end already left out). */
void Record_long_token(READER *r, int column, const char *begin, const char *end, int how,
                       const char *text, const char *textEnd);

/* As Record_token, for a token read with READ_DECIMAL_COMMA or in pieces:
 * [begin, end) is what was judged (its commas made points, or condensed),
 * [shown, shownEnd) what the user is shown of it. */
void Record_token_shown(READER *r, int column, const char *begin, const char *end, int how,
                        const char *shown, const char *shownEnd);

/* Whether a token Scan_float_how gave `how` for reads as a number taken
 * whole, as the report judges it: 1 for SCAN_FLOAT_WHOLE, and for a
 * library conversion that nothing but the line's end follows. */
int Is_whole_number(const char *begin, const char *end, int how);

/* Token `column` of a line that may become the first row, as judged: the
 * unit of its last digit is kept for the check on rounding. */
void Record_first_row_token(READER *r, int column, const char *begin, const char *end, int how);

/* The cell at (column, row), whose token went through Record_token in
 * this line, was stored (or left 0) as part of row `row`. */
void Record_cell(READER *r, long long row, int column, float stored);

/* Row `row` used `columns` items where line 1 used `firstColumns`
 * (called only when the two differ, row > 0). */
void Record_ragged_row(READER *r, long long row, int columns, int firstColumns);

/* Row `row` held items after the tenth. */
void Record_long_row(READER *r, long long row);

/* A NUL byte ends the content of the line being read while `row` rows
 * are taken. */
void Record_nul(READER *r, long long row);

/* The names line gave `names` names where the first row has `columns`
 * items (the two differ), so the curves are not named after it; `spare`
 * is the first name with no column ("" when there are fewer names). */
void Record_names_count(READER *r, int names, int columns, const char *spare);

/* The file began with a UTF-8 byte order mark, which was skipped. */
void Record_byte_order_mark(READER *r);

/* Line `line`, the next after those before it, is no row (options only). */
#define REPORT_SKIPPED_COMMENT 1 /* a comment line (READ_COMMENTS) */
#define REPORT_SKIPPED_BLANK 2   /* a line with no item before the first row (READ_COMMENTS,
                                    READ_GAPS) */
#define REPORT_SKIPPED_NAMES 3   /* the names line (READ_NAMES) */
#define REPORT_SKIPPED_GAP 4     /* a line with no item after a row (READ_GAPS) */
void Record_skipped_line(READER *r, int why, long long line);

/* Without READ_MISSING: the file is tab-separated and line `line` (from 1,
 * of the file's first bytes) leaves a field empty. */
void Record_empty_tab_fields(READER *r, long long line);

/* Without READ_CSV: the file's first lines look split into fields by
 * `separator`, the first of them being `line` (as the report shows it). */
void Record_fields_separated(READER *r, char separator, const char *line);

/* A column picked, `column` (from 1), lies past the first row's `items`
 * items. */
void Record_picked_past(READER *r, int column, int items);

/* READ_TIMES: column `column` (0..9) holds times, as its first row shows. */
void Record_time_column(READER *r, int column);

/* READ_TIMES: the slash date [begin, end) of column `column` (0..9) says
 * how the column's dates read (REPORT_ORDER_*; REPORT_ORDER_MIXED for one
 * that goes against them).  The report keeps the first column's. */
void Record_date_order(READER *r, int column, int order, const char *begin, const char *end);

/* The first row is taken and the plan fixed: tells its label columns;
 * `firstName` is the first one's name ("" for none). */
void Record_labels(READER *r, const char *firstName);

/* The names line just taken (the next Record_skipped_line) holds numbers
 * only. */
void Record_names_all_numbers(READER *r);

/* Token `column` of the line being read, [begin, end), is a missing value
 * (an empty field, or a mark READ_MISSING reads so). */
void Record_missing_token(READER *r, int column, const char *begin, const char *end);

/* Row `row` was split at semicolons and at commas between digits
 * (READ_CSV without READ_DECIMAL_COMMA). */
void Record_commas_among_semicolons(READER *r, long long row);

/* Row `row` (0 or 1) is taken with `columns` items, after its cells were
 * reported: whether the first row looks like names is told from these. */
void Record_early_row(READER *r, int row, int columns);

/* The rows are in the store (`rows` of them, `columns` columns) and the
 * offsets fixed: looks for columns stored far coarser than the digits the
 * first row wrote.  Costs nothing to speak of unless some column is. */
void Record_rounding(READER *r, int rows, int columns);

/* `n` bytes just read from the file; the first few kilobytes of a file are
 * looked at to tell whether it is text. */
void Record_bytes(READER *r, const char *bytes, size_t n);

/* How reading ended; `line` as for READ_REPORT's endLine. */
void Record_end(READER *r, int end, long long line);

/* Right after Record_end(r, REPORT_END_NO_ITEM, ...), while the tokens of
 * that line (`tokens` of them) are still the last ones reported: notes
 * whether the line is blank. */
void Record_no_item_line(READER *r, long long tokens);

/* After a line with no item, line `line` is the next one with items. */
void Record_resume_line(READER *r, long long line);

/* A last line without its newline was left out. */
void Record_unfinished_left_out(READER *r);

/* READ_NEWEST: the rows kept begin with the file's row `row` (from 0). */
void Record_first_kept_row(READER *r, long long row);

/* Reading stopped at the most rows the store holds, `rows`; `memory`:
 * READ_ALL's store could grow no more (0 when it reached DATA_ALL_MAX_ROWS). */
void Record_row_limit(READER *r, long long rows, int memory);

/* READ_ALL: the rows are held in `bytes` bytes; 0 without it. */
void Record_room(READER *r, long long bytes);

/* Closes the report once the file is read. */
void Record_finish(READER *r);

#endif
