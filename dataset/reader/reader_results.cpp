/* reader_results.cpp - what the last successful read gave besides the
 * cells, as the rest of the program asks for it. */
#include "read_options.h"
#include "read_times.h"
#include "reader.h"

#include <cassert>

// Hands out what a read left in the READER: names and places of columns, offsets, row lines and
// labels, breaks, the report, and how far the reading has come. The getters take a const READER
// and change nothing; only the two stop functions write. Progress counters and the stop flag go
// through relaxed atomics, so they can be polled or set while another thread reads, but they order
// no other memory.
const char *Reader_column_name(const READER *r, int column)
{
    assert(column >= 0 && column < DATA_MAX_COLUMNS);
    const READ_PLAN *plan = &r->at.plan;
    return column < plan->columns ? Names_of_item(&r->at, plan->fileColumn[column]) : "";
}

int Reader_column_place(const READER *r, int column)
{
    assert(column >= 0 && column < DATA_MAX_COLUMNS);
    const READ_PLAN *plan = &r->at.plan;
    // fileColumn counts from 0 and the answer from 1, so a fileColumn of 4 gives 5. A column past
    // the plan falls back on its own place: 7 gives 8.
    return column < plan->columns ? plan->fileColumn[column] + 1 : column + 1;
}

double Reader_column_offset(const READER *r, int column)
{
    assert(column >= 0 && column < DATA_MAX_COLUMNS);
    return r->at.offsets[column];
}

const int *Reader_row_lines(const READER *r) { return r->at.rowLinesUsed ? r->rowLines : NULL; }

const char *Reader_row_labels(const READER *r)
{
    // One flat pointer to row 0's first byte, so the caller must step by the width of a label
    // itself. NULL when no column is a label.
    return r->at.plan.labels > 0 ? &r->rowLabels[0][0] : NULL;
}

int Reader_row_breaks(const READER *r, const int **rows, const unsigned char **newSets)
{
    *rows = r->breakAt;
    *newSets = r->breakNewSet;
    return r->breaks;
}

int Reader_file_columns(const READER *r) { return r->at.head.items; }

const char *Reader_file_column_name(const READER *r, int t)
{
    assert(t >= 0 && t < READ_FILE_COLUMNS);
    return Names_of_item(&r->at, t);
}

const char *Reader_file_column_first(const READER *r, int t)
{
    assert(t >= 0 && t < READ_FILE_COLUMNS);
    return t < r->at.head.items ? r->at.head.first[t] : "";
}

int Reader_column_time(const READER *r, int column, int *digits, int *zoned)
{
    return Times_of_column(r, column, digits, zoned);
}

int Reader_left_out(const READER *r) { return r->at.leftOut; }

int Reader_rows_kept(const READER *r) { return r->keptRows; }

int Reader_out_of_memory(const READER *r)
{
    // A full store and a lack of memory share one end code; memoryShort tells them apart.
    return r->at.report.facts.end == REPORT_END_ROW_LIMIT && r->at.report.facts.memoryShort;
}

const READ_REPORT *Reader_report(const READER *r) { return &r->at.report.facts; }

// A null pointer skips its figure. The two loads in a sum are separate, so a sum may mix two
// moments.
void Reader_progress(const READER *r, long long *bytes, long long *rows, long long *size)
{
    /* The far part's share, while one is read apart (read_split.h). */
    if (bytes)
        *bytes = __atomic_load_n(&r->progressBytes, __ATOMIC_RELAXED) +
                 __atomic_load_n(&r->splitBytes, __ATOMIC_RELAXED);
    if (rows)
        *rows = __atomic_load_n(&r->progressRows, __ATOMIC_RELAXED) +
                __atomic_load_n(&r->splitRows, __ATOMIC_RELAXED);
    if (size)
        *size = __atomic_load_n(&r->progressSize, __ATOMIC_RELAXED);
}

// The request stays set until Reader_clear_stop; Reader_stopped reads another field, which this
// does not touch.
void Reader_ask_to_stop(READER *r) { __atomic_store_n(&r->stopAsked, 1, __ATOMIC_RELAXED); }

void Reader_clear_stop(READER *r) { __atomic_store_n(&r->stopAsked, 0, __ATOMIC_RELAXED); }

int Reader_stopped(const READER *r) { return r->stopped; }
