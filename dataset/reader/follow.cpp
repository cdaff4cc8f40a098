/* follow.cpp - Reader_follow: the followed file read again as cheaply as its
 * change allows.  Which change it was is told from the file's identity,
 * size and time, and from a few bytes kept from the last read (see
 * follow_record.h): only the start and the bytes before the resume point
 * are read back, never the whole file, before deciding. */
#include "platform.h"
#include "read_file.h"
#include "reader.h"

#include <cstring>

/* What Follow_file does with the file it opened: the FOLLOW_PLAN_*
 * values (reader.h). */
#define CHANGE_NONE FOLLOW_PLAN_NONE
#define CHANGE_NEW FOLLOW_PLAN_NEW
#define CHANGE_WHOLE FOLLOW_PLAN_WHOLE
#define CHANGE_ON FOLLOW_PLAN_ON

/* Whether the `n` bytes at `offset` of `file` are `bytes`. */
static int Same_bytes(READER *r, int file, long long offset, const char *bytes, size_t n)
{
    return n == 0 ||
           (Read_bytes_at(file, offset, r->sample, n) && memcmp(r->sample, bytes, n) == 0);
}

static int Same_file(const PLATFORM_FILE_STATE *a, const PLATFORM_FILE_STATE *b)
{
    return a->volume == b->volume && a->index == b->index;
}

static int Same_columns(const READ_COLUMN_LIST *a, const READ_COLUMN_LIST *b)
{
    if (a->count != b->count)
        return 0;
    for (int k = 0; k < a->count; k++)
        if (a->column[k] != b->column[k])
            return 0;
    return 1;
}

/* CHANGE_* for the open `file`, now in state *now, against the record of
 * the last read. */
static int Change_of(READER *r, int file, const PLATFORM_FILE_STATE *now)
{
    const FOLLOW_RECORD *last = &r->record;
    if (!last->valid || !Same_file(now, &last->state) || now->size < last->state.size)
        return CHANGE_NEW;
    /* A read of the same options that left no half-written row stands
     * while the file does. */
    const int sameRead = last->options == r->options && Same_columns(&last->columnList, &r->columnList) &&
                         !last->tookUnfinished;
    if (sameRead && now->size == last->state.size && now->modified == last->state.modified)
        return CHANGE_NONE;
    if (!Same_bytes(r, file, 0, last->head, last->headLength))
        return CHANGE_NEW;
    if (!sameRead)
        return CHANGE_WHOLE;
    /* The first DATA_MAX_ROWS rows are all that is shown, and they are
     * there before anything the file gains. */
    if (last->atRowLimit)
        return CHANGE_NONE;
    if (last->resumable && now->size >= last->resumeAt &&
        Same_bytes(r, file, last->resumeAt - (long long)last->tailLength, last->tail,
                   last->tailLength))
        return CHANGE_ON;
    return CHANGE_WHOLE;
}

/* Opens `path` and tells its CHANGE_*, the file left open in *file and
 * its state in *now; FOLLOW_FAILED, r->failure saying why, when it cannot
 * be opened. */
static int Open_and_plan(READER *r, const char *path, int *file, PLATFORM_FILE_STATE *now)
{
    int failure = OPEN_FAILED_OTHER;
    *file = path ? Platform_open_regular(path, &failure) : -1;
    if (*file < 0) {
        r->failure = failure;
        return FOLLOW_FAILED;
    }
    r->failure = 0;
    Platform_file_state(*file, now);
    return Change_of(r, *file, now);
}

/* Reader_follow, and Reader_follow_on when `wholeToo` is 0. */
static int Follow(READER *r, const char *path, int wholeToo, int *plan)
{
    int file = -1;
    PLATFORM_FILE_STATE now;
    const int change = Open_and_plan(r, path, &file, &now);
    if (plan)
        *plan = change;
    if (change == FOLLOW_FAILED)
        return FOLLOW_FAILED;
    if (change == CHANGE_NONE || (!wholeToo && change != CHANGE_ON)) {
        Platform_close(file);
        return FOLLOW_UNCHANGED;
    }
    Read_open_file(r, file, &now, change == CHANGE_ON, 1);
    return change == CHANGE_NEW ? FOLLOW_NEW_FILE : FOLLOW_GREW;
}

int Reader_follow(READER *r, const char *path) { return Follow(r, path, 1, NULL); }

int Reader_follow_on(READER *r, const char *path, int *plan)
{
    return Follow(r, path, 0, plan);
}
