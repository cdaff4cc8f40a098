/* read_options.cpp - what the reading options do to a token and a row:
 * decimal commas, values relative to a column's first one, the names
 * line, and the table of the lines rows came from. */
#include "read_options.h"

#include "byte_class.h"
#include "read_plan.h"
#include "read_times.h"
#include "report_record.h"
#include "scan_float.h"

#include <cassert>
#include <climits>
#include <cmath>
#include <algorithm>
#include <cstring>
#include <limits>

void Options_start(READER *r)
{
    READ_STATE *at = &r->at;
    at->namesPending = (r->ways.options & READ_NAMES) != 0;
    at->firstRowTaken = 0;
    at->rowLinesUsed = 0;
    for (int c = 0; c < DATA_MAX_COLUMNS; c++)
        at->offsets[c] = 0.0;
    Names_clear(at);
    at->head.items = 0;
    for (int c = 0; c < DATA_MAX_COLUMNS; c++)
        r->line.firstIsTime[c] = 0;
    Plan_start(&at->plan, &r->columnList, r->ways.options);
}

void Options_undo_plan(READER *r)
{
    READ_PLAN *plan = &r->at.plan;
    if (!plan->fixed)
        Plan_start(plan, &r->columnList, r->ways.options);
}

/* READ_DECIMAL_COMMA: [*begin, *end), which holds a comma, read with its
 * commas as points, "1,5" exactly as "1.5". */
static void Commas_as_points(READER *r, const char **begin, const char **end)
{
    const size_t n = (size_t)(*end - *begin);
    assert(n <= sizeof r->commaCopy);
    const char *from = *begin;
    for (size_t i = 0; i < n; i++)
        r->commaCopy[i] = from[i] == ',' ? '.' : from[i];
    *begin = r->commaCopy;
    *end = r->commaCopy + n;
}

/* A token of a line that may become the first row: read as the format
 * reads it and, for READ_RELATIVE, in double too. */
static int First_row_token(READER *r, int column, const char *begin, const char *end, float *value)
{
    const int how = Scan_float_how(begin, end, value);
    if (!how)
        *value = 0.0f;
    r->line.firstDouble[column] = 0.0;
    r->line.firstIsTime[column] = 0;
    if (how && (r->ways.options & READ_RELATIVE))
        Scan_double_how(begin, end, &r->line.firstDouble[column]);
    Record_first_row_token(r, column, begin, end, how);
    return how;
}

int Is_missing_marker(const char *begin, const char *end)
{
    /* Asked of every token under READ_MISSING: a number is told from the
     * marks by its length and first byte. */
    const size_t n = (size_t)(end - begin);
    if (n == 1)
        return *begin == '-' || *begin == '?';
    if (n < 2 || n > 3 || (*begin != 'N' && *begin != 'n'))
        return 0;
    static const char *const markers[] = {"NA", "N/A", "NaN", "nan"};
    for (const char *marker : markers)
        if (strlen(marker) == n && memcmp(marker, begin, n) == 0)
            return 1;
    return 0;
}

int Options_missing(READER *r, int column, const char *begin, const char *end, float *value)
{
    assert(column >= 0 && column < DATA_MAX_COLUMNS && begin <= end);
    *value = std::numeric_limits<float>::quiet_NaN();
    assert(!r->at.namesPending);
    if (!r->at.firstRowTaken) {
        r->line.firstDouble[column] = std::numeric_limits<double>::quiet_NaN();
        r->line.firstIsTime[column] = 0;
        Record_first_row_token(r, column, begin, end, 0);
    }
    Record_missing_token(r, column, begin, end);
    return CELL_MISSING;
}

/* The token without the line's end on it. */
static const char *Content_end(const char *begin, const char *end)
{
    while (end > begin && Is_line_end(end[-1]))
        end--;
    return end;
}

/* READ_TIMES: a time's seconds as column `column` keeps them: less the
 * offset its first row fixes, so that a millisecond stays one. */
static void Time_value(READER *r, int column, double seconds, float *value)
{
    if (!r->at.firstRowTaken) {
        r->line.firstDouble[column] = seconds;
        r->line.firstIsTime[column] = 1;
        *value = (float)seconds;
        return;
    }
    if (!r->at.times[column].decided) {
        *value = Times_decide(r, column, 1, 0, seconds, 0.0f);
        return;
    }
    *value = (float)(seconds - r->at.offsets[column]);
}

/* READ_MISSING: whether the token [begin, end) is a mark.  A mark is three
 * bytes at most, and line ends after it. */
static inline int Is_missing_token(const READER *r, const char *begin, const char *end)
{
    return (r->ways.options & READ_MISSING) && (end - begin <= 3 || Is_line_end(end[-1])) &&
           Is_missing_marker(begin, Content_end(begin, end));
}

/* A token in the buffer (`*shown` NULL) is shown as it stands and read
 * with its commas as points under READ_DECIMAL_COMMA; a long token had
 * them read so as it was condensed. */
static inline void Token_as_read(READER *r, const char **begin, const char **end,
                                 const char **shown, const char **shownEnd, int hasComma)
{
    if (*shown != NULL)
        return;
    *shown = *begin;
    *shownEnd = *end;
    if (hasComma && (r->ways.options & READ_DECIMAL_COMMA))
        Commas_as_points(r, begin, end);
}

/* A number past the first row, as its column keeps it: less the column's
 * offset, in double so that the offset costs no precision.  What does not
 * convert is 0 under the format: offset + cell = 0. */
static inline int Later_number(const READER *r, int column, const char *begin, const char *end,
                               float *value)
{
    const double offset = r->at.offsets[column];
    if (offset != 0.0) {
        double d = 0.0;
        const int how = Scan_double_how(begin, end, &d);
        *value = (float)(d - offset);
        return how;
    }
    const int how = Scan_float_how(begin, end, value);
    if (!how)
        *value = 0.0f;
    return how;
}

int Options_number(READER *r, int column, const char *begin, const char *end, const char *shown,
                   const char *shownEnd, int hasComma, float *value)
{
    assert(column >= 0 && column < DATA_MAX_COLUMNS && begin <= end && r->at.firstRowTaken &&
           !Times_in_column(r, column));
    if (Is_missing_token(r, begin, end))
        return Options_missing(r, column, begin, Content_end(begin, end), value);
    Token_as_read(r, &begin, &end, &shown, &shownEnd, hasComma);
    const int how = Later_number(r, column, begin, end, value);
    if (how != SCAN_FLOAT_WHOLE)
        Record_token_shown(r, column, begin, end, how, shown, shownEnd);
    return how;
}

int Options_token(READER *r, int column, const char *begin, const char *end, const char *shown,
                  const char *shownEnd, int hasComma, float *value)
{
    assert(column >= 0 && column < DATA_MAX_COLUMNS && begin <= end && !r->at.namesPending);
    if (r->at.firstRowTaken && !Times_in_column(r, column))
        return Options_number(r, column, begin, end, shown, shownEnd, hasComma, value);
    if (Is_missing_token(r, begin, end))
        return Options_missing(r, column, begin, Content_end(begin, end), value);
    double seconds;
    if (shown == NULL && Times_in_column(r, column) &&
        Times_read(r, column, begin, Content_end(begin, end), &seconds)) {
        Time_value(r, column, seconds, value);
        return SCAN_FLOAT_WHOLE;
    }
    Token_as_read(r, &begin, &end, &shown, &shownEnd, hasComma);
    const int how = r->at.firstRowTaken ? Later_number(r, column, begin, end, value)
                                        : First_row_token(r, column, begin, end, value);
    if (how != SCAN_FLOAT_WHOLE)
        Record_token_shown(r, column, begin, end, how, shown, shownEnd);
    /* A number decides a column whose first rows held no value. */
    if ((r->ways.options & READ_TIMES) && r->at.firstRowTaken && !r->at.times[column].decided)
        Times_decide(r, column, 0, 0, 0.0, *value);
    return how;
}

int Options_reads_whole(READER *r, const char *begin, const char *end, const char *shown,
                        int hasComma)
{
    /* A long token had its commas read as points as it was condensed. */
    if (shown == NULL && hasComma && (r->ways.options & READ_DECIMAL_COMMA))
        Commas_as_points(r, &begin, &end);
    float value;
    return Is_whole_number(begin, end, Scan_float_how(begin, end, &value));
}

void Options_take_names(READER *r, int count)
{
    assert(r->at.namesPending);
    r->at.namesPending = 0;
    if (Names_take(r, count))
        Record_names_all_numbers(r);
}

/* Row 0's values, in double, become the offsets of READ_RELATIVE; one that
 * did not convert or is not finite leaves its column as the format reads
 * it, and so does 0. */
static void Fix_offsets(READER *r, unsigned reached)
{
    r->at.firstRowTaken = 1;
    for (int c = 0; c < DATA_MAX_COLUMNS; c++) {
        if (!(reached & (1u << c)) ||
            !((r->ways.options & READ_RELATIVE) || r->line.firstIsTime[c]))
            continue;
        const double first = r->line.firstDouble[c];
        if (std::isfinite(first) && first != 0.0)
            r->at.offsets[c] = first;
    }
}

/* Row 0 is the first a names line can be held against: names that do not
 * pair off with its items name nothing, and the report says so. */
static void Fit_names(READER *r, int items)
{
    COLUMN_NAMES *names = &r->at.names;
    if (Names_fit(names, items))
        return;
    Record_names_count(r, names->count, items,
                       names->count > items ? r->at.head.name[items] : "");
}

/* Row 0 fixes what the rows after it are held against: the offsets, the
 * plan, the names. */
static void Take_first_row(READER *r, unsigned reached)
{
    const int items =
        r->line.usable < READ_FILE_COLUMNS ? (int)r->line.usable : READ_FILE_COLUMNS;
    r->at.head.items = items;
    Fix_offsets(r, reached);
    Plan_fix(&r->at.plan);
    Fit_names(r, items);
    if (r->ways.options & READ_TIMES)
        Times_first_row(r, reached);
    const READ_PLAN *plan = &r->at.plan;
    if (plan->labels > 0)
        Record_labels(r, Names_of_item(&r->at, plan->labelColumn[0]));
    for (int k = 0; plan->listed && k < plan->columns; k++)
        if (plan->fileColumn[k] >= items) {
            Record_picked_past(r, plan->fileColumn[k] + 1, items);
            break;
        }
    for (int c = 0; c < DATA_MAX_COLUMNS; c++)
        if ((reached & (1u << c)) && r->line.firstIsTime[c])
            Record_time_column(r, c);
}

void Options_store_row(READER *r, long long row, int slot, long long line, unsigned reached,
                       int firstColumns, const float *values)
{
    assert(row >= 0 && slot >= 0 && slot < (r->all ? r->rowLimit : DATA_MAX_ROWS) && line > row);
    assert(reached < (1u << DATA_MAX_COLUMNS));
    assert(firstColumns >= 0 && firstColumns <= DATA_MAX_COLUMNS);
    const int columns = Plan_columns(reached);
    if (!r->at.firstRowTaken) {
        assert(row == 0);
        Take_first_row(r, reached);
    }
    const double *offsets = r->at.offsets;
    const int through = columns > firstColumns ? columns : firstColumns;
    for (int c = 0; c < through; c++) {
        if (reached & (1u << c))
            r->store->column[c][slot] = row == 0 && offsets[c] != 0.0 ? 0.0f : values[c];
        else if (offsets[c] != 0.0)
            r->store->column[c][slot] = (float)(0.0 - offsets[c]);
    }
    if (r->ways.options)
        r->rowLines[slot] = line > INT_MAX ? INT_MAX : (int)line;
    if (r->at.plan.labels > 0)
        memcpy(r->rowLabels[slot], r->line.label, r->line.labelLength + 1);
}

float Options_true_value(const READER *r, int column, float cell)
{
    assert(column >= 0 && column < DATA_MAX_COLUMNS);
    const double offset = r->at.offsets[column];
    return offset != 0.0 ? (float)(offset + cell) : cell;
}

void Options_finish(READER *r, int skipped) { r->at.rowLinesUsed = skipped && r->ways.options; }

void Options_rotate_lines(READER *r, int first)
{
    assert(first >= 0 && first < DATA_MAX_ROWS);
    /* Without options no line is written in the table. */
    if (r->ways.options)
        std::rotate(r->rowLines, r->rowLines + first, r->rowLines + DATA_MAX_ROWS);
    if (r->at.plan.labels > 0)
        std::rotate(r->rowLabels[0], r->rowLabels[first],
                    r->rowLabels[0] + (size_t)DATA_MAX_ROWS * READ_LABEL_BYTES);
}
