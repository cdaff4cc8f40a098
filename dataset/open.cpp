/* open.cpp - Open, and the reader whose reads the program shows: the
 * cells it writes into `data`, and the names, offsets, table of lines and
 * report that the graph, the status line and --check take beside them;
 * and the read of every row, which goes apart until it is whole. */
#include "all_rows.h"
#include "dataset.h"
#include "reader/reader.h"

#include <cassert>

#include "../graph/graph.h"

/* Two readers: `reader` said what the cells in `data` are.  A read of
 * every row (READ_ALL) goes into a store of its own with the other one,
 * and takes the place of what is shown only once it is whole, so that
 * memory running out leaves the file shown before as it was. */
static READER readers[2];
static READER *reader = &readers[0];

void Forget_last_read(void) { Reader_start(reader, &data); }

/* The reader a read of every row is under way with, for other threads to
 * watch (Read_progress); NULL between such reads. */
static READER *underWay;

/* A read of every row replaced the store since the graph was last given
 * it: the graph's plots still read the buffers it had, which are gone. */
static int replacedUnshown;

int All_rows_begin(ALL_ROWS *job)
{
    assert(job);
    job->reader = reader == &readers[0] ? &readers[1] : &readers[0];
    job->store = DATA();
    job->opened = 0;
    if (!Store_allocate(&job->store)) {
        reader->failure = OPEN_FAILED_MEMORY;
        return 0;
    }
    READER *next = job->reader;
    next->options = reader->options;
    next->columnList = reader->columnList;
    next->completeLinesOnly = reader->completeLinesOnly;
    Reader_start(next, &job->store);
    Reader_clear_stop(next);
    __atomic_store_n(&underWay, next, __ATOMIC_RELEASE);
    return 1;
}

void All_rows_read(ALL_ROWS *job, const char *path)
{
    job->opened = Reader_read(job->reader, path);
}

int All_rows_end(ALL_ROWS *job)
{
    READER *next = job->reader;
    __atomic_store_n(&underWay, (READER *)NULL, __ATOMIC_RELEASE);
    if (!job->opened || Reader_out_of_memory(next) || Reader_stopped(next)) {
        if (!job->opened)
            reader->failure = next->failure;
        else
            reader->failure = Reader_stopped(next) ? OPEN_FAILED_STOPPED : OPEN_FAILED_MEMORY;
        Store_free(&job->store);
        Reader_start(next, &data); /* its tables go too */
        return 0;
    }
    Store_free(&data);
    for (int k = 0; k < DATA_MAX_COLUMNS; k++) {
        data.column[k] = job->store.column[k];
        data.grownTo[k] = job->store.grownTo[k];
    }
    data.maxRows = job->store.maxRows;
    data.numRows = job->store.numRows;
    data.numColumns = job->store.numColumns;
    next->store = &data;
    replacedUnshown = 1;
    Reader_start(reader, &data); /* what it grew goes */
    reader = next;
    return 1;
}

int Store_replaced_unshown(void) { return replacedUnshown; }

void Store_shown(void) { replacedUnshown = 0; }

int Read_progress(long long *bytes, long long *rows, long long *size)
{
    const READER *r = __atomic_load_n(&underWay, __ATOMIC_ACQUIRE);
    if (!r)
        return 0;
    Reader_progress(r, bytes, rows, size);
    return 1;
}

void Read_ask_to_stop(void)
{
    READER *r = __atomic_load_n(&underWay, __ATOMIC_ACQUIRE);
    if (r)
        Reader_ask_to_stop(r);
}

int Read_data_file(const char *path)
{
    if (!(reader->options & READ_ALL))
        return Reader_read(reader, path);
    ALL_ROWS job;
    if (!All_rows_begin(&job))
        return 0;
    All_rows_read(&job, path);
    return All_rows_end(&job);
}

int Open(const char *path)
{
    if (!Read_data_file(path))
        return 0;
    Refresh_Graph_all();
    return 1;
}

int Follow_file(const char *path) { return Reader_follow(reader, path); }

int Follow_file_on(const char *path, int *plan) { return Reader_follow_on(reader, path, plan); }

int Rows_kept(void) { return Reader_rows_kept(reader); }

int Open_failure(void) { return reader->failure; }

int Open_left_out(void) { return Reader_left_out(reader); }

void Open_set_complete_lines_only(int on) { reader->completeLinesOnly = on; }

void Open_set_options(int options) { reader->options = options & ((1 << READ_OPTION_COUNT) - 1); }

int Open_options(void) { return reader->options; }

void Open_set_columns(const READ_COLUMN_LIST *list) { reader->columnList = *list; }

const READ_COLUMN_LIST *Open_columns(void) { return &reader->columnList; }

const char *Column_name(int column) { return Reader_column_name(reader, column); }

double Column_offset(int column) { return Reader_column_offset(reader, column); }

const int *Row_lines(void) { return Reader_row_lines(reader); }

long long Row_first(void) { return reader->firstRow; }

int Column_place(int column) { return Reader_column_place(reader, column); }

int Column_time(int column, int *digits, int *zoned)
{
    return Reader_column_time(reader, column, digits, zoned);
}

const char *Row_labels(void) { return Reader_row_labels(reader); }

int Row_breaks(const int **rows, const unsigned char **newSets)
{
    return Reader_row_breaks(reader, rows, newSets);
}

int File_columns(void) { return Reader_file_columns(reader); }

const char *File_column_name(int t) { return Reader_file_column_name(reader, t); }

const char *File_column_first(int t) { return Reader_file_column_first(reader, t); }

const READ_REPORT *Read_report(void) { return Reader_report(reader); }
