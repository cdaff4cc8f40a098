/* read_split.cpp - the far part of a long file, read on a thread of its own
 * (read_split.h says which lines it takes, and why they read as the
 * reader's own). */
#include "read_split.h"

#include "byte_class.h"
#include "platform.h"
#include "row_room.h"
#include "scan_float.h"

#include <algorithm>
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

/* How far the rows' count may run past what the sampled lines' length
 * says, in sixteenths, and rows more besides. */
#define SPLIT_SLACK 1
#define SPLIT_SLACK_ROWS 256

/* The far part's rows go straight into the store, past the room the near
 * part's rows may take, so that the join only moves them down to the near
 * part's last and nothing is held twice.  The near part's room is set by
 * the lines' length at the start and at the split; should it run out, the
 * far part is thrown away. */
struct READ_SPLIT {
    std::thread thread;
    int joined;               /* the thread is over */
    int file;                 /* a handle of its own (Platform_open_again) */
    long long from, to;       /* the far part: its first line, the file's size */
    READER *reader;           /* only its stopAsked, splitBytes and splitRows */
    int quit;                 /* the reader wants no more of it (atomic) */
    long long nearRoom;       /* the store's rows the near part may fill */
    long long zeroedTo;       /* ... of which those before this read 0 or are rows */
    /* The store's columns from row nearRoom on, `room` rows of them: the
     * thread's alone until it is over.  What it read: `rows` rows of
     * `columns` cells, the bytes [from, stopAt); the rest of the room it
     * leaves as it was, for the join to give back. */
    int columns;
    float *column[DATA_MAX_COLUMNS];
    long long rows, room;
    long long stopAt;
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

/* Takes the line [p, nl) as the far part's next row.  Returns 0 when it is
 * no such row, or the room is full. */
static int Take_line(READ_SPLIT *s, const char *p, const char *nl)
{
    float value[DATA_MAX_COLUMNS];
    if (s->rows == s->room || Plain_row(p, nl, value) != s->columns)
        return 0;
    for (int c = 0; c < s->columns; c++)
        s->column[c][s->rows] = value[c];
    s->rows++;
    return 1;
}

static int Told_to_stop(const READ_SPLIT *s)
{
    return __atomic_load_n(&s->quit, __ATOMIC_RELAXED) ||
           __atomic_load_n(&s->reader->stopAsked, __ATOMIC_RELAXED);
}

/* Lines from s->from on, while they are the far part's, each read whole
 * before the file's size at the start. */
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

/* The mean length of the whole lines in [bytes, bytes + n) after the
 * first newline, a huge one when there are not two. */
static double Line_bytes(const char *bytes, size_t n)
{
    const char *end = bytes + n, *first = (const char *)memchr(bytes, '\n', n), *last = first;
    long long lines = 0;
    for (const char *nl = first; nl; nl = (const char *)memchr(nl + 1, '\n', (size_t)(end - nl - 1))) {
        last = nl;
        lines++;
    }
    return lines > 1 ? (double)(last - first) / (double)(lines - 1) : 1e300;
}

/* The first line that starts past `middle`, the byte after the first
 * newline from there, into *start, and the mean length of the whole lines
 * after it in a buffer's length into *lineBytes.  Returns 0 when there are
 * not two. */
static int Look_at_split(int file, long long middle, long long size, long long *start,
                         double *lineBytes)
{
    char *look = (char *)malloc(SPLIT_BUFFER);
    if (look == NULL)
        return 0;
    const long long want = size - middle < SPLIT_BUFFER ? size - middle : SPLIT_BUFFER;
    const long got = Platform_read_at(file, look, (size_t)want, middle);
    const size_t n = got > 0 ? (size_t)got : 0;
    const char *first = (const char *)memchr(look, '\n', n);
    *lineBytes = Line_bytes(look, n);
    if (first)
        *start = middle + (first + 1 - look);
    free(look);
    return first != NULL && *lineBytes < 1e300;
}

static void Free_split(READER *r)
{
    READ_SPLIT *s = r->split;
    Platform_close(s->file);
    delete s;
    r->split = NULL;
    r->splitAt = -1;
    __atomic_store_n(&r->splitBytes, 0LL, __ATOMIC_RELAXED);
    __atomic_store_n(&r->splitRows, 0LL, __ATOMIC_RELAXED);
}

/* The rows a stretch of `bytes` holds at most, by the length of the lines
 * sampled. */
static long long Rows_in(long long bytes, double lineBytes)
{
    const double rows = (double)bytes / lineBytes;
    return (long long)(rows + rows * SPLIT_SLACK / 16) + SPLIT_SLACK_ROWS;
}

void Split_begin(READER *r)
{
    const long long size = r->splitSize;
    r->splitSize = 0;
    const long long from = r->splitFrom == 0 ? READ_SPLIT_FROM : r->splitFrom;
    if (r->ways.newest || r->ways.options != 0 || r->at.plan.listed || r->splitFrom < 0 ||
        size < from ||
        std::thread::hardware_concurrency() < 2)
        return;
    assert(r->split == NULL && r->store->numColumns > 0 && r->slot == r->at.row);
    const int file = Platform_open_again(r->in.file);
    if (file < 0)
        return;
    long long start = 0;
    double lineBytes = 0;
    /* The report's look at the text and the follow record's first bytes
     * are the near part's, and the near part has its first rows. */
    const long long sampled = REPORT_TEXT_SAMPLE > FOLLOW_SAMPLE ? REPORT_TEXT_SAMPLE : FOLLOW_SAMPLE;
    const int looked = Look_at_split(file, size / 100 * READ_SPLIT_NEAR, size, &start, &lineBytes);
    /* A row the far part takes is at least a byte and a separator a
     * column: blank lines where the lines were sampled make no room of a
     * row a byte.  Lines that grow longer down the file (a count, a clock)
     * are shorter at its start: the near part's room is for the shorter
     * ones. */
    const double least = 2.0 * r->store->numColumns;
    lineBytes = std::max(lineBytes, least);
    const double nearBytes =
        std::max(std::min(lineBytes, Line_bytes(r->in.buffer, r->in.length)), least);
    const long long nearRoom = looked ? Rows_in(start, nearBytes) : 0;
    const long long had = Room_rows(r);
    /* Without READ_ALL the store holds what it holds: the far part fills
     * what the near part leaves of it, and the reader reads on from there
     * as far as the limit. */
    const long long room =
        r->all ? nearRoom + Rows_in(size - start, lineBytes) : r->store->maxRows;
    const int reserved = nearRoom > r->at.row && nearRoom < room && start > sampled &&
                         start > r->in.bufferStart + (long long)r->in.position &&
                         room <= DATA_ALL_MAX_ROWS && (!r->all || Room_reserve(r, room));
    READ_SPLIT *s = reserved ? new (std::nothrow) READ_SPLIT() : NULL;
    if (s == NULL) {
        if (reserved)
            Room_shrink(r, had);
        Platform_close(file);
        return;
    }
    s->file = file;
    s->from = start;
    s->to = size;
    s->reader = r;
    s->nearRoom = nearRoom;
    s->zeroedTo = std::min(had, nearRoom);
    s->columns = r->store->numColumns;
    for (int c = 0; c < s->columns; c++)
        s->column[c] = r->store->column[c] + nearRoom;
    s->room = room - nearRoom;
    r->split = s;
    try {
        s->thread = std::thread(Read_far_part, s);
    } catch (const std::system_error &) {
        s->joined = 1;
        Split_end(r);
        return;
    }
    /* The near part stays in its room, cleared as its rows come. */
    r->rowLimit = s->zeroedTo;
    r->splitAt = start;
}

/* Rows of the near part's room cleared at a time, as its rows reach them:
 * what the near part does not reach is never touched, and goes back. */
#define SPLIT_CLEAR_STEP 65536

void Split_room(READER *r)
{
    READ_SPLIT *s = r->split;
    assert(s != NULL && r->at.row >= r->rowLimit && r->rowLimit == s->zeroedTo);
    if (s->zeroedTo == s->nearRoom) {
        Split_end(r);
        return;
    }
    const long long to = std::min(s->zeroedTo + SPLIT_CLEAR_STEP, s->nearRoom);
    for (int c = 0; c < s->columns; c++)
        memset(r->store->column[c] + s->zeroedTo, 0, (size_t)(to - s->zeroedTo) * sizeof(float));
    s->zeroedTo = r->rowLimit = to;
}

static void Wait_for_far_part(READ_SPLIT *s)
{
    if (!s->joined)
        s->thread.join();
    s->joined = 1;
}

/* Rows of room kept past the far part's last, so that a file that ends
 * there is not grown by a whole step only to find its end. */
#define SPLIT_ROOM_AFTER 65536

/* The far part is over: the store keeps `keep` rows of room (never fewer
 * than its maxRows, never more than was reserved) and gives back the
 * rest, where the far part's room and what the near part did not reach of
 * its own lie.  What it keeps past its first `rows` rows is cleared: old
 * rows of the far part, or room not yet written. */
static void Keep_room(READER *r, const READ_SPLIT *s, long long rows, long long keep)
{
    const long long reserved = s->nearRoom + s->room;
    keep = std::min(keep, reserved);
    const long long to = std::min(std::max(keep, (long long)r->store->maxRows), reserved);
    for (int c = 0; c < s->columns && to > rows; c++)
        memset(r->store->column[c] + rows, 0, (size_t)(to - rows) * sizeof(float));
    Room_shrink(r, keep);
    r->rowLimit = Room_rows(r);
}

/* The far part's rows, over: moved down to follow the near part's when
 * they can be taken (some were read, and no stop was asked), and the read
 * moved on to where they stop; otherwise they go.  Returns the rows
 * taken. */
static long long Take_far_rows(READER *r, const READ_SPLIT *s, int joining)
{
    const long long near = r->at.row, far = s->rows;
    if (!joining || far == 0 || __atomic_load_n(&r->stopAsked, __ATOMIC_RELAXED)) {
        /* Nothing past the rows the near part may have reached is kept. */
        Keep_room(r, s, s->zeroedTo, s->zeroedTo);
        return 0;
    }
    for (int c = 0; c < s->columns; c++)
        memmove(r->store->column[c] + near, r->store->column[c] + s->nearRoom,
                (size_t)far * sizeof(float));
    /* The room past the rows goes: a file that goes on grows it again. */
    Keep_room(r, s, near + far, near + far + SPLIT_ROOM_AFTER);
    r->at.row += far;
    r->slot += (int)far;
    /* As the reader's own rows do when they fill the store. */
    if (r->slot == DATA_MAX_ROWS && !r->all) {
        r->slot = 0;
        r->wrapping = 1;
    }
    /* What the buffer holds past the near part is read again from there. */
    r->in.bufferStart = s->stopAt;
    r->in.length = r->in.position = 0;
    if (!Platform_seek(r->in.file, s->stopAt))
        r->in.atEnd = r->in.failed = 1;
    /* Progress goes on from both parts' sum, not back to the near part's. */
    __atomic_store_n(&r->progressBytes, s->stopAt, __ATOMIC_RELAXED);
    __atomic_store_n(&r->progressRows, r->at.row, __ATOMIC_RELAXED);
    return far;
}

void Split_join(READER *r)
{
    assert(r->split != NULL && r->in.bufferStart + (long long)r->in.position == r->splitAt &&
           r->at.row <= r->split->nearRoom);
    READ_SPLIT *s = r->split;
    Wait_for_far_part(s);
    r->farRows = Take_far_rows(r, s, 1);
    Free_split(r);
}

void Split_end(READER *r)
{
    r->splitSize = 0;
    if (r->split == NULL)
        return;
    __atomic_store_n(&r->split->quit, 1, __ATOMIC_RELAXED);
    Wait_for_far_part(r->split);
    Take_far_rows(r, r->split, 0);
    Free_split(r);
}
