/* read_whole.cpp - a read of an open file from its first byte (or the
 * point a grown file is read on from) to its closing: how the read splits
 * items, where it starts, the byte order mark and the fields' shape, the
 * passes over the lines (read_file.cpp) until the dates' ways are settled,
 * the rows put in order, and where a later read may go on from. */
#include "field_shape.h"
#include "platform.h"
#include "read_file.h"
#include "read_gaps.h"
#include "read_options.h"
#include "read_split.h"
#include "read_times.h"
#include "report_record.h"
#include "row_room.h"

#include "byte_class.h"

#include <algorithm>
#include <cassert>
#include <cstring>

/* Under READ_CSV: a comma or semicolon that separates items. */
static inline int Is_field_separator(READER *r, char b)
{
    return (b == ';' && r->ways.semicolonSplits) || (b == ',' && r->ways.commaSplits) ||
           (b == '\t' && r->ways.tabFields);
}

/* The field separators of the read under way, as Is_field_separator tells
 * them: one look-up a byte. */
static void Set_field_bytes(READER *r)
{
    for (int b = 0; b < 256; b++)
        r->ways.fieldByte[b] = (unsigned char)Is_field_separator(r, (char)b);
}

/* Which bytes split items and which go on in a run, for `options`. */
static void Set_separators(READER *r, int options)
{
    r->ways.tabFields = 0;
    r->ways.commaPoints = (options & READ_DECIMAL_COMMA) != 0;
    r->ways.semicolonSplits = (options & READ_CSV) != 0;
    r->ways.commaSplits = r->ways.semicolonSplits && !r->ways.commaPoints;
    r->ways.quotes = (options & READ_CSV) != 0;
    for (int b = 0; b < 256; b++)
        r->ways.runByte[b] = Is_item_byte((char)b) && !Is_field_separator(r, (char)b) &&
                             !(b == ',' && r->ways.commaPoints) && !(b == '"' && r->ways.quotes);
}

/* Puts back the state of fresh buffers over the rows the last file used,
 * so that nothing of it shows through the next one. */
static void Clear_rows(READER *r, int rows)
{
    assert(rows >= 0);
    for (int k = 0; k < DATA_MAX_COLUMNS; k++) {
        /* Past the first row's columns a grown store kept only maxRows. */
        const long long room = Room_of_column(r->store, k);
        const long long n = rows < room ? rows : room;
        if (r->store->column[k] != NULL && n > 0)
            memset(r->store->column[k], 0, (size_t)n * sizeof(float));
    }
}

/* Where a read starts: at the file's start, every row of the last read
 * forgotten, or, resuming, where the last read stopped, with the rows,
 * report and options' state it had there. */
static void Start_rows(READER *r, int resume)
{
    if (resume) {
        r->at = r->resume;
        r->slot = r->all ? r->store->numRows : r->store->numRows % DATA_MAX_ROWS;
        r->wrapping = !r->all && r->store->numRows == DATA_MAX_ROWS;
        r->rowLimit = r->all ? Room_rows(r) : r->store->maxRows;
        return;
    }
    Clear_rows(r, r->store->numRows);
    r->store->numRows = 0;
    r->store->numColumns = 0;
    /* What READ_ALL grew goes back: a read that keeps maxRows rows needs
     * none of it, and one that grows holds what a fresh store would. */
    Room_give_back(r);
    r->at.row = 0;
    r->at.skipped = 0;
    r->at.leftOut = 0;
    r->at.columnsWritten = 0;
    r->slot = 0;
    r->wrapping = 0;
    r->record.headLength = 0;
    Gaps_start(&r->at.gaps);
    Times_start(r, 0);
    Options_start(r);
    Record_start(r);
    r->rowLimit = r->all ? Room_rows(r) : r->store->maxRows;
}

/* Turns `column` so that slot `first` becomes slot 0. */
static void Turn_column(READER *r, float *column, int first)
{
    assert(first > 0 && first < DATA_MAX_ROWS);
    if (first > TURN_SCRATCH) {
        std::rotate(column, column + first, column + DATA_MAX_ROWS);
        return;
    }
    memcpy(r->turnScratch, column, (size_t)first * sizeof(float));
    memmove(column, column + first, (size_t)(DATA_MAX_ROWS - first) * sizeof(float));
    memcpy(column + DATA_MAX_ROWS - first, r->turnScratch, (size_t)first * sizeof(float));
}

/* READ_NEWEST, when the rows went round the buffers: the oldest kept row
 * becomes row 0, so that the columns hold the rows in order. */
static void Put_rows_in_order(READER *r)
{
    if (!r->wrapping || r->slot == 0)
        return;
    /* Past the columns written every cell is 0, turned or not: a followed
     * file of three columns turns three at each read, not ten. */
    for (int k = 0; k < r->at.columnsWritten; k++)
        Turn_column(r, r->store->column[k], r->slot);
    Options_rotate_lines(r, r->slot);
    r->slot = 0;
}

int Read_bytes_at(int file, long long offset, char *out, size_t n)
{
    if (!Platform_seek(file, offset))
        return 0;
    size_t got = 0;
    while (got < n) {
        const long more = Platform_read(file, out + got, n - got);
        if (more <= 0)
            return 0;
        got += (size_t)more;
    }
    return 1;
}

/* A UTF-8 byte order mark at the file's start is no part of the data: no
 * number can begin with it, and left in, it would spoil line 1's first
 * item in every mode.  Skipped, and told. */
static void Skip_byte_order_mark(READER *r)
{
    assert(r->in.bufferStart == 0 && r->in.position == 0);
    if (r->in.length == 0 && !r->in.atEnd)
        Refill(r, 0);
    if (r->in.length >= 3 && memcmp(r->in.buffer, "\xEF\xBB\xBF", 3) == 0) {
        r->in.position = 3;
        Record_byte_order_mark(r);
    }
}

/* The bytes just before the resume point, from the buffer when it still
 * holds them (the usual case), or read back.  Returns 0 when they cannot
 * be had. */
static int Keep_tail(READER *r)
{
    const long long at = r->record.resumeAt;
    const size_t n = at < FOLLOW_SAMPLE ? (size_t)at : FOLLOW_SAMPLE;
    r->record.tailLength = n;
    const long long from = at - (long long)n;
    if (from >= r->in.bufferStart && at <= r->in.bufferStart + (long long)r->in.length) {
        memcpy(r->record.tail, r->in.buffer + (from - r->in.bufferStart), n);
        return 1;
    }
    return Read_bytes_at(r->in.file, from, r->record.tail, n);
}

/* The rows are read: notes where a later read may go on from.  Only a read
 * that took complete lines to the file's end, past the bytes the text
 * check looks at, can be gone on from: the rest of the report does not
 * depend on where the bytes stop. */
static void Keep_resume_point(READER *r, int got, const PLATFORM_FILE_STATE *state)
{
    r->record.valid = 1;
    r->record.state = *state;
    r->record.options = r->options;
    r->record.columnList = r->columnList;
    r->record.tookUnfinished = r->in.tookUnfinished;
    r->record.resumeAt = r->line.startOffset;
    r->record.resumable = got == ROW_NO_LINE && !r->in.failed && !r->in.tookUnfinished &&
                          r->line.startOffset >= REPORT_TEXT_SAMPLE &&
                          r->at.report.facts.sampled == REPORT_TEXT_SAMPLE && Keep_tail(r);
    /* Everything the read carries from line to line, as it stands here. */
    if (r->record.resumable)
        r->resume = r->at;
}

/* How the file's first lines separate their fields (field_shape.h), from
 * the bytes the buffer holds at its start. */
static void Judge_fields(READER *r)
{
    const char *bytes = r->in.buffer + r->in.position;
    const size_t n = r->in.length - r->in.position;
    const int comments = (r->ways.options & READ_COMMENTS) != 0;
    r->at.tabFields = (r->ways.options & READ_MISSING) && Tabs_separate_fields(bytes, n, comments);
    r->at.csvFields = (r->ways.options & READ_CSV) &&
                      Separators_split_lines(bytes, n, comments, r->ways.commaSplits);
    if (!(r->ways.options & READ_MISSING)) {
        const long long line = Tabs_leave_fields_empty(bytes, n, comments);
        if (line > 0)
            Record_empty_tab_fields(r, line);
    }
    if (!(r->ways.options & READ_CSV)) {
        char line[REPORT_TEXT_SIZE];
        const int separator = Commas_separate_fields(bytes, n, comments, line);
        if (separator)
            Record_fields_separated(r, (char)separator, line);
    }
}

/* Reads the rows of the open file from where the buffer stands: its start,
 * or when `resume`, the resume point.  Returns Read_rows' result. */
static int Read_from(READER *r, int resume)
{
    Start_rows(r, resume);
    if (!resume) {
        Skip_byte_order_mark(r);
        Judge_fields(r);
    }
    r->ways.tabFields = r->at.tabFields;
    Set_field_bytes(r);
    /* A long file's far part may be read apart once its first rows are in
     * (read_split.h). */
    r->splitSize = resume ? 0 : __atomic_load_n(&r->progressSize, __ATOMIC_RELAXED);
    r->farRows = 0;
    const int got = Read_rows(r);
    Split_end(r);
    return got;
}

int Read_open_file(READER *r, int file, const PLATFORM_FILE_STATE *state, int resume,
                   int completeLinesOnly)
{
    for (int k = 0; k < DATA_MAX_COLUMNS; k++)
        assert(r->store->column[k] != NULL);
    /* A store of fewer rows is only read into from the start, and its rows
     * never go round nor grow. */
    assert(r->store->maxRows == DATA_MAX_ROWS ||
           (!resume && !(r->options & (READ_NEWEST | READ_ALL))));
    assert(!resume || (r->record.resumable && r->record.options == r->options));
    r->in.file = file;
    r->failure = 0;
    r->stopped = 0;
    /* A stop asked of an earlier read, or too late for it, is not this
     * one's: the one who asks asks again while it waits (long_read.h). */
    Reader_clear_stop(r);
    __atomic_store_n(&r->progressBytes, 0LL, __ATOMIC_RELAXED);
    __atomic_store_n(&r->progressRows, 0LL, __ATOMIC_RELAXED);
    __atomic_store_n(&r->progressSize, state->size, __ATOMIC_RELAXED);
    r->in.length = r->in.position = 0;
    r->in.atEnd = 0;
    r->in.failed = 0;
    r->in.tookUnfinished = 0;
    r->in.completeOnly = completeLinesOnly;
    /* Neither changes how a line reads: they say which rows are kept.
     * Every row kept leaves none for READ_NEWEST to choose. */
    r->all = (r->options & READ_ALL) != 0;
    r->outOfMemory = 0;
    r->ways.options = r->options & ~(READ_NEWEST | READ_ALL);
    r->ways.newest = (r->options & READ_NEWEST) != 0 && !r->all;
    r->in.bufferStart = resume ? r->record.resumeAt : 0;
    if (!Platform_seek(r->in.file, r->in.bufferStart))
        r->in.atEnd = r->in.failed = 1;
    Set_separators(r, r->ways.options);
    Long_token_commas_as_points(&r->longToken, (r->ways.options & READ_DECIMAL_COMMA) != 0);
    if (!resume)
        Times_start(r, 1);
    const int rowsBefore = resume ? r->store->numRows : 0;
    int got = Read_from(r, resume);
    int passes = 0;
    /* Slash dates read month first until one showed they go day first:
     * read again, the column's way now known.  Each pass settles one more
     * column at least. */
    for (int pass = 0; Times_read_again(r) && pass < DATA_MAX_COLUMNS; pass++) {
        r->in.bufferStart = 0;
        r->in.length = r->in.position = 0;
        r->in.atEnd = r->in.failed = 0;
        r->in.tookUnfinished = 0;
        if (!Platform_seek(r->in.file, 0))
            r->in.atEnd = r->in.failed = 1;
        got = Read_from(r, 0);
        passes++;
    }
    /* Rows that went round took the places of the oldest. */
    r->keptRows = passes == 0 && !r->wrapping ? rowsBefore : 0;
    Keep_resume_point(r, got, state);
    Put_rows_in_order(r);
    if (r->all)
        r->store->numRows = (int)r->at.row;
    else
        r->store->numRows = r->at.row < DATA_MAX_ROWS ? (int)r->at.row : DATA_MAX_ROWS;
    r->firstRow = r->at.row - r->store->numRows;
    Record_first_kept_row(r, r->firstRow);
    Gaps_finish(r, r->firstRow, r->store->numRows);
    Record_rounding(r, r->store->numRows, r->store->numColumns);
    Tell_how_reading_ended(r, got == ROW_NO_ITEM);
    Record_room(r, r->all ? Room_bytes(r) : 0);
    r->record.atRowLimit = r->at.report.facts.end == REPORT_END_ROW_LIMIT;
    Options_finish(r, r->at.skipped > 0);
    Long_token_commas_as_points(&r->longToken, 0);
    Platform_close(r->in.file);
    r->in.file = -1;
    return r->in.failed ? READ_STOPPED : READ_WHOLE;
}

void Reader_start(READER *r, DATA *store)
{
    assert(r != NULL && store != NULL);
    r->store = store;
    r->failure = 0;
    r->firstRow = 0;
    r->in.file = -1;
    r->ways.options = 0;
    r->rowLimit = store->maxRows;
    r->all = r->outOfMemory = 0;
    r->keptRows = 0;
    r->split = NULL;
    r->splitAt = -1;
    r->splitSize = 0;
    Room_reset(r);
    r->breaks = 0;
    r->record.valid = 0;
    r->record.resumable = 0;
    Options_start(r);
    Record_start(r);
}

int Reader_read(READER *r, const char *path)
{
    r->failure = OPEN_FAILED_OTHER;
    if (path == NULL)
        return 0;
    /* Only regular files are data files. */
    const int file = Platform_open_regular(path, &r->failure);
    if (file < 0)
        return 0;
    PLATFORM_FILE_STATE state;
    Platform_file_state(file, &state);
    Read_open_file(r, file, &state, 0, r->completeLinesOnly);
    return 1;
}
