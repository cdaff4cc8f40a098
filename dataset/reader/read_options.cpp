/* read_options.cpp - what the reading options do to a token and a row:
 * decimal commas, values relative to a column's first one, the names
 * line, and the table of the lines rows came from. */
#include "read_options.h"

#include "report_record.h"
#include "scan_float.h"

#include <cassert>
#include <climits>
#include <cmath>
#include <algorithm>
#include <cstring>

void Options_start(READER *r)
{
    READ_STATE *at = &r->at;
    at->namesPending = (r->ways.options & READ_NAMES) != 0;
    at->firstRowTaken = 0;
    at->rowLinesUsed = 0;
    for (int c = 0; c < DATA_MAX_COLUMNS; c++)
        at->offsets[c] = 0.0;
    Names_clear(&at->names);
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
    if (how && (r->ways.options & READ_RELATIVE))
        Scan_double_how(begin, end, &r->line.firstDouble[column]);
    if (!r->at.namesPending)
        Record_first_row_token(r, column, begin, end, how);
    return how;
}

int Options_token(READER *r, int column, const char *begin, const char *end, const char *shown,
                  const char *shownEnd, int hasComma, float *value)
{
    assert(column >= 0 && column < DATA_MAX_COLUMNS && begin <= end);
    if (shown == NULL) {
        shown = begin;
        shownEnd = end;
        /* A long token had its commas read as points as it was condensed. */
        if (hasComma && (r->ways.options & READ_DECIMAL_COMMA))
            Commas_as_points(r, &begin, &end);
    }
    const double offset = r->at.offsets[column];
    int how;
    if (!r->at.firstRowTaken) {
        how = First_row_token(r, column, begin, end, value);
    } else if (offset != 0.0) {
        /* What does not convert is 0 under the format: offset + cell = 0. */
        double d = 0.0;
        how = Scan_double_how(begin, end, &d);
        *value = (float)(d - offset);
    } else {
        how = Scan_float_how(begin, end, value);
        if (!how)
            *value = 0.0f;
    }
    if (how != SCAN_FLOAT_WHOLE)
        Record_token_shown(r, column, begin, end, how, shown, shownEnd);
    if (r->at.namesPending)
        Names_keep(r, column, shown, shownEnd, Is_whole_number(begin, end, how));
    return how;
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
static void Fix_offsets(READER *r, int columns)
{
    r->at.firstRowTaken = 1;
    if (!(r->ways.options & READ_RELATIVE))
        return;
    for (int c = 0; c < columns; c++) {
        const double first = r->line.firstDouble[c];
        if (std::isfinite(first) && first != 0.0)
            r->at.offsets[c] = first;
    }
}

/* Row 0 is the first a names line can be held against: names that do not
 * pair off with its items name nothing, and the report says so. */
static void Fit_names(READER *r, int columns)
{
    COLUMN_NAMES *names = &r->at.names;
    if (Names_fit(names, columns))
        return;
    Record_names_count(r, names->count, columns,
                       names->count > columns ? names->name[columns] : "");
}

void Options_store_row(READER *r, long long row, int slot, long long line, int columns,
                       int firstColumns, const float *values)
{
    assert(row >= 0 && slot >= 0 && slot < DATA_MAX_ROWS && line > row);
    assert(columns >= 0 && columns <= DATA_MAX_COLUMNS);
    assert(firstColumns >= 0 && firstColumns <= DATA_MAX_COLUMNS);
    if (!r->at.firstRowTaken) {
        assert(row == 0);
        Fix_offsets(r, columns);
        Fit_names(r, columns);
    }
    const double *offsets = r->at.offsets;
    for (int c = 0; c < columns; c++)
        r->store->column[c][slot] = row == 0 && offsets[c] != 0.0 ? 0.0f : values[c];
    for (int c = columns; c < firstColumns; c++)
        if (offsets[c] != 0.0)
            r->store->column[c][slot] = (float)(0.0 - offsets[c]);
    if (r->ways.options)
        r->rowLines[slot] = line > INT_MAX ? INT_MAX : (int)line;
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
}
