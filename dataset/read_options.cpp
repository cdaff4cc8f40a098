/* read_options.cpp - what the reading options do to a token and a row:
 * decimal commas, values relative to a column's first one, the names
 * line, and the table of the lines rows came from. */
#include "read_options.h"

#include "dataset.h"
#include "read_report.h"
#include "scan_float.h"

#include <cassert>
#include <climits>
#include <cmath>
#include <algorithm>
#include <cstring>

static int options;      /* the read under way */
static int namesPending; /* the next line with items names the columns */
static int firstRowTaken; /* row 0 is stored, so the offsets are fixed */
static double offsets[DATA_MAX_COLUMNS];
/* The tokens of the line being read, in double, while no row is taken:
 * the first row's give the offsets. */
static double firstDouble[DATA_MAX_COLUMNS];
/* A token with its commas made points; a token in the reader's buffer is
 * never longer. */
static char commaCopy[SCAN_FLOAT_MAX_TOKEN];
static int rowLines[DATA_MAX_ROWS];
static int rowLinesUsed;

void Options_start(int readOptions)
{
    options = readOptions;
    namesPending = (options & READ_NAMES) != 0;
    firstRowTaken = 0;
    rowLinesUsed = 0;
    for (int c = 0; c < DATA_MAX_COLUMNS; c++)
        offsets[c] = 0.0;
    Names_clear();
}

/* READ_DECIMAL_COMMA: [*begin, *end), which holds a comma, read with its
 * commas as points, "1,5" exactly as "1.5". */
static void Commas_as_points(const char **begin, const char **end)
{
    const size_t n = (size_t)(*end - *begin);
    assert(n <= sizeof commaCopy);
    const char *from = *begin;
    for (size_t i = 0; i < n; i++)
        commaCopy[i] = from[i] == ',' ? '.' : from[i];
    *begin = commaCopy;
    *end = commaCopy + n;
}

/* A token of a line that may become the first row: read as the format
 * reads it and, for READ_RELATIVE, in double too. */
static int First_row_token(int column, const char *begin, const char *end, float *value)
{
    const int how = Scan_float_how(begin, end, value);
    if (!how)
        *value = 0.0f;
    firstDouble[column] = 0.0;
    if (how && (options & READ_RELATIVE))
        Scan_double_how(begin, end, &firstDouble[column]);
    if (!namesPending)
        Report_first_row_token(column, begin, end, how);
    return how;
}

int Options_token(int column, const char *begin, const char *end, const char *shown,
                  const char *shownEnd, int hasComma, float *value)
{
    assert(column >= 0 && column < DATA_MAX_COLUMNS && begin <= end);
    if (shown == NULL) {
        shown = begin;
        shownEnd = end;
        /* A long token had its commas read as points as it was condensed. */
        if (hasComma && (options & READ_DECIMAL_COMMA))
            Commas_as_points(&begin, &end);
    }
    int how;
    if (!firstRowTaken) {
        how = First_row_token(column, begin, end, value);
    } else if (offsets[column] != 0.0) {
        /* What does not convert is 0 under the format: offset + cell = 0. */
        double d = 0.0;
        how = Scan_double_how(begin, end, &d);
        *value = (float)(d - offsets[column]);
    } else {
        how = Scan_float_how(begin, end, value);
        if (!how)
            *value = 0.0f;
    }
    if (how != SCAN_FLOAT_WHOLE)
        Report_token_shown(column, begin, end, how, shown, shownEnd);
    if (namesPending)
        Names_keep(column, shown, shownEnd, Report_whole_number(begin, end, how));
    return how;
}

int Options_names_pending(void) { return namesPending; }

void Options_take_names(int count)
{
    assert(namesPending);
    namesPending = 0;
    if (Names_take(count))
        Report_names_all_numbers();
}

/* Row 0's values, in double, become the offsets of READ_RELATIVE; one that
 * did not convert or is not finite leaves its column as the format reads
 * it, and so does 0. */
static void Fix_offsets(int columns)
{
    firstRowTaken = 1;
    if (!(options & READ_RELATIVE))
        return;
    for (int c = 0; c < columns; c++)
        if (std::isfinite(firstDouble[c]) && firstDouble[c] != 0.0)
            offsets[c] = firstDouble[c];
}

void Options_store_row(long long row, int slot, long long line, int columns, int firstColumns,
                       const float *values)
{
    assert(row >= 0 && slot >= 0 && slot < DATA_MAX_ROWS && line > row);
    assert(columns >= 0 && columns <= DATA_MAX_COLUMNS);
    assert(firstColumns >= 0 && firstColumns <= DATA_MAX_COLUMNS);
    if (!firstRowTaken) {
        assert(row == 0);
        Fix_offsets(columns);
        if (!Names_fit(columns))
            Report_names_count(Names_count(), columns,
                               Names_count() > columns ? Names_given(columns) : "");
    }
    for (int c = 0; c < columns; c++)
        data.column[c][slot] = row == 0 && offsets[c] != 0.0 ? 0.0f : values[c];
    for (int c = columns; c < firstColumns; c++)
        if (offsets[c] != 0.0)
            data.column[c][slot] = (float)(0.0 - offsets[c]);
    if (options)
        rowLines[slot] = line > INT_MAX ? INT_MAX : (int)line;
}

float Options_true_value(int column, float cell)
{
    assert(column >= 0 && column < DATA_MAX_COLUMNS);
    return offsets[column] != 0.0 ? (float)(offsets[column] + cell) : cell;
}

void Options_finish(int skipped) { rowLinesUsed = skipped && options; }

double Column_offset(int column)
{
    assert(column >= 0 && column < DATA_MAX_COLUMNS);
    return offsets[column];
}

const int *Row_lines(void) { return rowLinesUsed ? rowLines : NULL; }

void Options_rotate_lines(int first)
{
    assert(first >= 0 && first < DATA_MAX_ROWS);
    /* Without options no line is written in the table. */
    if (options)
        std::rotate(rowLines, rowLines + first, rowLines + DATA_MAX_ROWS);
}

/* What Options_keep keeps. */
static int keptOptions;
static int keptNamesPending;
static int keptFirstRowTaken;
static int keptRowLinesUsed;
static double keptOffsets[DATA_MAX_COLUMNS];

void Options_keep(void)
{
    keptOptions = options;
    keptNamesPending = namesPending;
    keptFirstRowTaken = firstRowTaken;
    keptRowLinesUsed = rowLinesUsed;
    for (int c = 0; c < DATA_MAX_COLUMNS; c++)
        keptOffsets[c] = offsets[c];
}

void Options_resume(void)
{
    options = keptOptions;
    namesPending = keptNamesPending;
    firstRowTaken = keptFirstRowTaken;
    rowLinesUsed = keptRowLinesUsed;
    for (int c = 0; c < DATA_MAX_COLUMNS; c++)
        offsets[c] = keptOffsets[c];
}
