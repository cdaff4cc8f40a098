/* row_room.cpp - READ_ALL's room for rows: the store's columns and the
 * reader's tables grown with realloc. */
#include "row_room.h"

#include <cassert>
#include <cstdlib>
#include <cstring>

/* Growth by an eighth, and never by less than this many rows. */
#define ROOM_LEAST_STEP 65536

static void Point_at_tables(READER *r);

void Room_reset(READER *r)
{
    ROW_TABLES *t = &r->tables;
    free(t->linesHeap);
    free(t->labelsHeap);
    free(t->breakRowHeap);
    free(t->breakSetHeap);
    free(t->breakAtHeap);
    free(t->breakNewSetHeap);
    t->linesHeap = NULL;
    t->labelsHeap = NULL;
    t->breakRowHeap = NULL;
    t->breakSetHeap = NULL;
    t->breakAtHeap = NULL;
    t->breakNewSetHeap = NULL;
    t->linesRoom = t->labelsRoom = t->breaksRoom = DATA_MAX_ROWS;
    Point_at_tables(r);
}

long long Room_of_column(const DATA *store, int k)
{
    assert(k >= 0 && k < DATA_MAX_COLUMNS);
    return store->grownTo[k] > store->maxRows ? store->grownTo[k] : store->maxRows;
}

void Room_give_back(READER *r)
{
    DATA *store = r->store;
    for (int k = 0; k < DATA_MAX_COLUMNS; k++) {
        if (store->grownTo[k] == 0)
            continue;
        void *less = realloc(store->column[k], (size_t)store->maxRows * sizeof(float));
        if (less != NULL) {
            store->column[k] = (float *)less;
            store->grownTo[k] = 0;
        }
    }
    Room_reset(r);
}

/* Whether the read under way writes each table. */
static int Writes_lines(const READER *r) { return r->ways.options != 0; }
static int Writes_labels(const READER *r) { return r->at.plan.labels > 0; }
static int Writes_breaks(const READER *r) { return (r->ways.options & READ_GAPS) != 0; }

/* The store columns the read writes: the first row's, or all ten before it. */
static int Written_columns(const READER *r)
{
    return r->store->numColumns > 0 ? r->store->numColumns : DATA_MAX_COLUMNS;
}

long long Room_rows(const READER *r)
{
    long long room = DATA_ALL_MAX_ROWS;
    for (int k = 0; k < Written_columns(r); k++) {
        const long long column = Room_of_column(r->store, k);
        if (column < room)
            room = column;
    }
    const ROW_TABLES *t = &r->tables;
    if (Writes_lines(r) && t->linesRoom < room)
        room = t->linesRoom;
    if (Writes_labels(r) && t->labelsRoom < room)
        room = t->labelsRoom;
    if (Writes_breaks(r) && t->breaksRoom < room)
        room = t->breaksRoom;
    return room;
}

/* Grows one table of `size`-byte values, its own array `own` while *heap
 * is NULL, from *room rows to `rows`.  Returns 0, with nothing changed,
 * when memory ran out. */
static int Grow_table(void **heap, const void *own, size_t size, int *room, int rows)
{
    if (*room >= rows)
        return 1;
    void *more = realloc(*heap, (size_t)rows * size);
    if (more == NULL)
        return 0;
    if (*heap == NULL)
        memcpy(more, own, (size_t)*room * size);
    *heap = more;
    *room = rows;
    return 1;
}

/* The reader's pointers to its tables, where they are now. */
static void Point_at_tables(READER *r)
{
    ROW_TABLES *t = &r->tables;
    r->rowLines = t->linesHeap ? (int *)t->linesHeap : t->lines;
    r->rowLabels = t->labelsHeap ? (char (*)[READ_LABEL_BYTES])t->labelsHeap : t->labels;
    r->breakRow = t->breakRowHeap ? (long long *)t->breakRowHeap : t->breakRow;
    r->breakSet = t->breakSetHeap ? (unsigned char *)t->breakSetHeap : t->breakSet;
    r->breakAt = t->breakAtHeap ? (int *)t->breakAtHeap : t->breakAt;
    r->breakNewSet = t->breakNewSetHeap ? (unsigned char *)t->breakNewSetHeap : t->breakNewSet;
}

/* Grows column k to `rows` rows, the new ones 0: a row with fewer items
 * than the first leaves its cells as they are, and they read 0. */
static int Grow_column(DATA *store, int k, int rows)
{
    const long long room = Room_of_column(store, k);
    if (room >= rows)
        return 1;
    void *more = realloc(store->column[k], (size_t)rows * sizeof(float));
    if (more == NULL)
        return 0;
    store->column[k] = (float *)more;
    store->grownTo[k] = rows;
    memset(store->column[k] + room, 0, (size_t)(rows - room) * sizeof(float));
    return 1;
}

int Room_reserve(READER *r, long long rows)
{
    DATA *store = r->store;
    assert(r->all && store->numColumns > 0 && rows <= DATA_ALL_MAX_ROWS);
    const long long had = Room_rows(r);
    for (int k = 0; k < store->numColumns; k++) {
        if (Room_of_column(store, k) >= rows)
            continue;
        void *more = realloc(store->column[k], (size_t)rows * sizeof(float));
        if (more == NULL) {
            Room_shrink(r, had);
            return 0;
        }
        store->column[k] = (float *)more;
        store->grownTo[k] = (int)rows;
    }
    return 1;
}

void Room_shrink(READER *r, long long rows)
{
    DATA *store = r->store;
    if (rows < store->maxRows)
        rows = store->maxRows;
    for (int k = 0; k < store->numColumns; k++) {
        const long long room = Room_of_column(store, k);
        if (room <= rows)
            continue;
        void *less = realloc(store->column[k], (size_t)rows * sizeof(float));
        if (less == NULL) {
            memset(store->column[k] + rows, 0, (size_t)(room - rows) * sizeof(float));
            continue;
        }
        store->column[k] = (float *)less;
        store->grownTo[k] = rows > store->maxRows ? (int)rows : 0;
    }
}

/* Room for `rows` rows in everything the read writes; 0 when memory ran
 * out, with what did grow kept. */
static int Make_room(READER *r, int rows)
{
    for (int k = 0; k < Written_columns(r); k++)
        if (!Grow_column(r->store, k, rows))
            return 0;
    ROW_TABLES *t = &r->tables;
    int ok = 1;
    if (Writes_lines(r))
        ok = Grow_table(&t->linesHeap, t->lines, sizeof t->lines[0], &t->linesRoom, rows);
    if (ok && Writes_labels(r))
        ok = Grow_table(&t->labelsHeap, t->labels, sizeof t->labels[0], &t->labelsRoom, rows);
    if (ok && Writes_breaks(r)) {
        /* The four grow to the same room; the room counted is theirs once
         * all four have it. */
        const struct {
            void **heap;
            const void *own;
            size_t size;
        } breaks[] = {
            {&t->breakRowHeap, t->breakRow, sizeof t->breakRow[0]},
            {&t->breakSetHeap, t->breakSet, sizeof t->breakSet[0]},
            {&t->breakAtHeap, t->breakAt, sizeof t->breakAt[0]},
            {&t->breakNewSetHeap, t->breakNewSet, sizeof t->breakNewSet[0]},
        };
        for (const auto &b : breaks) {
            int room = t->breaksRoom;
            ok = ok && Grow_table(b.heap, b.own, b.size, &room, rows);
        }
        if (ok)
            t->breaksRoom = rows;
    }
    /* What moved is pointed at, whether or not all of it could. */
    Point_at_tables(r);
    return ok;
}

int Room_grow(READER *r)
{
    assert(r->all && r->at.row >= r->rowLimit);
    const long long now = r->rowLimit;
    if (now >= DATA_ALL_MAX_ROWS)
        return 0;
    long long step = now / 8;
    if (step < ROOM_LEAST_STEP)
        step = ROOM_LEAST_STEP;
    if (now + step > DATA_ALL_MAX_ROWS)
        step = DATA_ALL_MAX_ROWS - now;
    /* Short of memory for the whole step, a smaller one may still fit:
     * the file then shows as many rows as memory holds. */
    for (; step > 0; step /= 2) {
        if (Make_room(r, (int)(now + step))) {
            r->rowLimit = Room_rows(r);
            assert(r->rowLimit > now);
            return 1;
        }
    }
    r->outOfMemory = 1;
    return 0;
}

long long Room_bytes(const READER *r)
{
    long long bytes = 0;
    for (int k = 0; k < DATA_MAX_COLUMNS; k++)
        bytes += Room_of_column(r->store, k) * (long long)sizeof(float);
    const ROW_TABLES *t = &r->tables;
    if (t->linesHeap)
        bytes += (long long)t->linesRoom * (long long)sizeof t->lines[0];
    if (t->labelsHeap)
        bytes += (long long)t->labelsRoom * (long long)sizeof t->labels[0];
    if (t->breakRowHeap)
        bytes += (long long)t->breaksRoom *
                 (long long)(sizeof t->breakRow[0] + sizeof t->breakSet[0] + sizeof t->breakAt[0] +
                             sizeof t->breakNewSet[0]);
    return bytes;
}
