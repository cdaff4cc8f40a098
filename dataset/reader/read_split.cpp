/* read_split.cpp - the far part of a long file, read on a thread of its own
 * (read_split.h says which lines it takes, and why they read as the
 * reader's own). */
#include "read_split.h"

#include "byte_class.h"
#include "platform.h"
#include "report_record.h"
#include "row_room.h"
#include "scan_float.h"

#include <cassert>
#include <cstdlib>
#include <cstring>
#include <new>
#include <system_error>
#include <thread>

/* The far part's bytes come through a buffer of this size; a line longer
 * than it ends the part. */
#define SPLIT_BUFFER (1 << 20)

/* The longest token the far part converts: longer plain numbers are rare,
 * and the reader takes them as ever. */
#define SPLIT_TOKEN_MAX 256

/* Rows the far part's columns grow by at least. */
#define SPLIT_LEAST_ROOM 65536

struct READ_SPLIT {
    std::thread thread;
    int joined;               /* the thread is over */
    int file;                 /* a handle of its own (Platform_open_again) */
    long long from, to;       /* the far part: its first line, the file's size */
    READER *reader;           /* only its stopAsked, splitBytes and splitRows */
    int quit;                 /* the reader wants no more of it (atomic) */
    /* What it read: `rows` rows of `columns` cells, the bytes [from, stopAt). */
    int columns;
    long long rows, room;
    long long stopAt;
    float *column[DATA_MAX_COLUMNS];
};

/* The cells of the line [p, nl) into `value`, when it is a line the far
 * part takes (read_split.h).  Returns its token count, 0 when it is not. */
static int Plain_row(const char *p, const char *nl, float *value)
{
    /* A separator last leaves the newline a token of its own, which the
     * reader tells of. */
    if (p == nl || Is_token_separator(nl[-1]))
        return 0;
    int n = 0;
    for (;;) {
        while (p < nl && Is_token_separator(*p))
            p++;
        if (p == nl)
            return n;
        const char *start = p;
        while (p < nl && Is_item_byte(*p))
            p++;
        const char *end = p;
        /* "2\r\n": the \r stays on the token, as the reader leaves it. */
        if (p < nl && !Is_token_separator(*p)) {
            if (*p != '\r' || p + 1 != nl || end == start)
                return 0;
            end = p = nl;
        }
        if (n == DATA_MAX_COLUMNS || end - start > SPLIT_TOKEN_MAX ||
            !Scan_float_plain(start, end, &value[n]))
            return 0;
        n++;
    }
}

/* Room for one row more in the far part's columns.  Returns 0 when memory
 * has none. */
static int Room_for_row(READ_SPLIT *s)
{
    if (s->rows < s->room)
        return 1;
    const long long room = s->room < SPLIT_LEAST_ROOM ? SPLIT_LEAST_ROOM : s->room + s->room / 2;
    if (s->rows + (room - s->room) > DATA_ALL_MAX_ROWS)
        return 0;
    for (int c = 0; c < s->columns; c++) {
        void *more = realloc(s->column[c], (size_t)room * sizeof(float));
        if (more == NULL)
            return 0;
        s->column[c] = (float *)more;
    }
    s->room = room;
    return 1;
}

/* Takes the line [p, nl) as the far part's next row.  Returns 0 when it is
 * no such row, or memory has no room for it. */
static int Take_line(READ_SPLIT *s, const char *p, const char *nl)
{
    float value[DATA_MAX_COLUMNS];
    const int n = Plain_row(p, nl, value);
    if (n == 0 || (s->rows > 0 && n != s->columns))
        return 0;
    s->columns = n;
    if (!Room_for_row(s))
        return 0;
    for (int c = 0; c < n; c++)
        s->column[c][s->rows] = value[c];
    s->rows++;
    return 1;
}

static int Told_to_stop(const READ_SPLIT *s)
{
    return __atomic_load_n(&s->quit, __ATOMIC_RELAXED) ||
           __atomic_load_n(&s->reader->stopAsked, __ATOMIC_RELAXED);
}

/* The thread: lines from s->from on, while they are the far part's, each
 * read whole before the file's size at the start. */
static void Read_far_part(READ_SPLIT *s)
{
    char *buffer = (char *)malloc(SPLIT_BUFFER);
    s->stopAt = s->from;
    if (buffer == NULL)
        return;
    long long at = s->from; /* the file offset of buffer[0] */
    size_t length = 0;
    while (!Told_to_stop(s) && at + (long long)length < s->to) {
        const long long want = s->to - (at + (long long)length);
        const size_t ask = want < (long long)(SPLIT_BUFFER - length) ? (size_t)want
                                                                      : SPLIT_BUFFER - length;
        const long got = Platform_read_at(s->file, buffer + length, ask, at + (long long)length);
        if (got <= 0)
            break;
        length += (size_t)got;
        const char *p = buffer, *end = buffer + length;
        int more = 1;
        for (const char *nl; more && (nl = (const char *)memchr(p, '\n', (size_t)(end - p)));) {
            more = Take_line(s, p, nl);
            if (more)
                p = nl + 1;
        }
        const size_t used = (size_t)(p - buffer);
        s->stopAt = at + (long long)used;
        __atomic_store_n(&s->reader->splitBytes, s->stopAt - s->from, __ATOMIC_RELAXED);
        __atomic_store_n(&s->reader->splitRows, s->rows, __ATOMIC_RELAXED);
        if (!more || (used == 0 && length == SPLIT_BUFFER))
            break;
        memmove(buffer, p, length - used);
        at += (long long)used;
        length -= used;
    }
    free(buffer);
}

/* The first line that starts past `middle`: the byte after the first
 * newline from there.  Returns -1 when none does within a
 * buffer's length. */
static long long Far_part_start(int file, long long middle, long long size)
{
    char *look = (char *)malloc(SPLIT_BUFFER);
    if (look == NULL)
        return -1;
    const long long want = size - middle < SPLIT_BUFFER ? size - middle : SPLIT_BUFFER;
    const long got = Platform_read_at(file, look, (size_t)want, middle);
    const char *nl = got > 0 ? (const char *)memchr(look, '\n', (size_t)got) : NULL;
    const long long start = nl ? middle + (nl + 1 - look) : -1;
    free(look);
    return start < size ? start : -1;
}

static void Free_split(READER *r)
{
    READ_SPLIT *s = r->split;
    for (int c = 0; c < DATA_MAX_COLUMNS; c++)
        free(s->column[c]);
    Platform_close(s->file);
    delete s;
    r->split = NULL;
    r->splitAt = -1;
    __atomic_store_n(&r->splitBytes, 0LL, __ATOMIC_RELAXED);
    __atomic_store_n(&r->splitRows, 0LL, __ATOMIC_RELAXED);
}

void Split_begin(READER *r, long long size, int resume)
{
    assert(r->split == NULL);
    r->splitAt = -1;
    r->farRows = 0;
    const long long from = r->splitFrom == 0 ? READ_SPLIT_FROM : r->splitFrom;
    if (!r->all || resume || r->ways.options != 0 || r->splitFrom < 0 || size < from ||
        std::thread::hardware_concurrency() < 2)
        return;
    /* The report's look at the text and the follow record's first bytes
     * are the near part's. */
    const long long least = REPORT_TEXT_SAMPLE > FOLLOW_SAMPLE ? REPORT_TEXT_SAMPLE : FOLLOW_SAMPLE;
    const int file = Platform_open_again(r->in.file);
    if (file < 0)
        return;
    const long long start = Far_part_start(file, size / 100 * READ_SPLIT_NEAR, size);
    READ_SPLIT *s = start > least ? new (std::nothrow) READ_SPLIT() : NULL;
    if (s == NULL) {
        Platform_close(file);
        return;
    }
    s->file = file;
    s->from = start;
    s->to = size;
    s->reader = r;
    r->split = s;
    try {
        s->thread = std::thread(Read_far_part, s);
    } catch (const std::system_error &) {
        Free_split(r);
        return;
    }
    r->splitAt = start;
}

static void Wait_for_far_part(READ_SPLIT *s)
{
    if (!s->joined)
        s->thread.join();
    s->joined = 1;
}

/* Rows of room the store has past the far part's last, so that a file
 * that ends there is not grown by a whole step only to find its end. */
#define SPLIT_ROOM_AFTER 65536

/* Puts the far part's rows after r's, when they are rows r would take as
 * they are, a column at a time: each of the part's columns is given back
 * once it is in the store, so the two parts are never held twice.
 * Returns 1 when it did; 0, the store's rows as they were, otherwise. */
static int Take_far_rows(READER *r, READ_SPLIT *s)
{
    assert(r->slot == r->at.row);
    const long long need = r->at.row + s->rows;
    if (s->rows == 0 || s->columns != r->store->numColumns || need > DATA_ALL_MAX_ROWS ||
        __atomic_load_n(&r->stopAsked, __ATOMIC_RELAXED))
        return 0;
    const long long room =
        need + SPLIT_ROOM_AFTER < DATA_ALL_MAX_ROWS ? need + SPLIT_ROOM_AFTER : DATA_ALL_MAX_ROWS;
    for (int c = 0; c < s->columns; c++) {
        if (!Room_grow_column(r->store, c, room) && !Room_grow_column(r->store, c, need)) {
            /* Short of memory the reader goes on alone and finds how far
             * it fits; rows it leaves short of cells must read 0. */
            for (int k = 0; k < c; k++)
                memset(r->store->column[k] + r->slot, 0, (size_t)s->rows * sizeof(float));
            return 0;
        }
        memcpy(r->store->column[c] + r->slot, s->column[c], (size_t)s->rows * sizeof(float));
        free(s->column[c]);
        s->column[c] = NULL;
    }
    Room_make_for(r, need);
    r->at.row += s->rows;
    r->slot += (int)s->rows;
    r->farRows += s->rows;
    /* What the buffer holds past the near part is read again from there. */
    r->in.bufferStart = s->stopAt;
    r->in.length = r->in.position = 0;
    if (!Platform_seek(r->in.file, s->stopAt))
        r->in.atEnd = r->in.failed = 1;
    return 1;
}

void Split_join(READER *r)
{
    assert(r->split != NULL && r->in.bufferStart + (long long)r->in.position == r->splitAt);
    READ_SPLIT *s = r->split;
    Wait_for_far_part(s);
    Take_far_rows(r, s);
    Free_split(r);
}

void Split_end(READER *r)
{
    if (r->split == NULL)
        return;
    __atomic_store_n(&r->split->quit, 1, __ATOMIC_RELAXED);
    Wait_for_far_part(r->split);
    Free_split(r);
}
