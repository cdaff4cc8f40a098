/* open.cpp - Open, and the one reader whose reads the program shows: the
 * cells it writes into `data`, and the names, offsets, table of lines and
 * report that the graph, the status line and --check take beside them. */
#include "dataset.h"
#include "reader/reader.h"

#include "../graph/graph.h"

/* Two readers: `reader` said what the cells in `data` are.  A read of
 * every row (READ_ALL) goes into a store of its own with the other one,
 * and takes the place of what is shown only once it is whole, so that
 * memory running out leaves the file shown before as it was. */
static READER readers[2];
static READER *reader = &readers[0];

void Forget_last_read(void) { Reader_start(reader, &data); }

/* Read_data_file under READ_ALL. */
static int Read_all_rows(const char *path)
{
    READER *next = reader == &readers[0] ? &readers[1] : &readers[0];
    DATA fresh = DATA();
    if (!Store_allocate(&fresh)) {
        reader->failure = OPEN_FAILED_MEMORY;
        return 0;
    }
    next->options = reader->options;
    next->columnList = reader->columnList;
    next->completeLinesOnly = reader->completeLinesOnly;
    Reader_start(next, &fresh);
    const int opened = Reader_read(next, path);
    if (!opened || Reader_out_of_memory(next)) {
        reader->failure = opened ? OPEN_FAILED_MEMORY : next->failure;
        Store_free(&fresh);
        Reader_start(next, &data); /* its tables go too */
        return 0;
    }
    Store_free(&data);
    for (int k = 0; k < DATA_MAX_COLUMNS; k++) {
        data.column[k] = fresh.column[k];
        data.grownTo[k] = fresh.grownTo[k];
    }
    data.maxRows = fresh.maxRows;
    data.numRows = fresh.numRows;
    data.numColumns = fresh.numColumns;
    next->store = &data;
    Reader_start(reader, &data); /* what it grew goes */
    reader = next;
    return 1;
}

int Read_data_file(const char *path)
{
    if (reader->options & READ_ALL)
        return Read_all_rows(path);
    return Reader_read(reader, path);
}

int Open(const char *path)
{
    if (!Read_data_file(path))
        return 0;
    Refresh_Graph_all();
    return 1;
}

int Follow_file(const char *path) { return Reader_follow(reader, path); }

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
