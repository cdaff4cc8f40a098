/* read_times.cpp - READ_TIMES: items that are dates or times read as
 * seconds, column by column. */
#include "read_times.h"

#include "report_record.h"
#include "time_token.h"

#include <cassert>
#include <cmath>

/* Where a column's slash dates stand (COLUMN_TIMES' order). */
#define ORDER_UNSEEN 0  /* none yet */
#define ORDER_ASSUMED 1 /* each read month first, as nothing said otherwise */
#define ORDER_DAY_FIRST 2
#define ORDER_MONTH_FIRST 3

/* How a slash date whose fields do not settle it is read when nothing in
 * its column has: month first, as the files that write dates with slashes
 * mostly do; the report says it was a choice. */
#define ORDER_CHOSEN TIME_ORDER_MONTH_FIRST

/* Which columns' items are read as times now, as Times_in_column tells:
 * after each change to what it looks at. */
static void Note_time_columns(READER *r)
{
    unsigned columns = 0;
    for (int c = 0; c < DATA_MAX_COLUMNS; c++) {
        const COLUMN_TIMES *times = &r->at.times[c];
        if ((r->ways.options & READ_TIMES) &&
            (!r->at.firstRowTaken || !times->decided || times->kind))
            columns |= 1u << c;
    }
    r->at.timeColumns = columns;
}

void Times_start(READER *r, int fresh)
{
    for (int c = 0; c < DATA_MAX_COLUMNS; c++) {
        COLUMN_TIMES *times = &r->at.times[c];
        times->kind = 0;
        times->decided = 0;
        times->digits = TIME_DIGITS_DAYS;
        times->zoned = 0;
        if (fresh)
            r->timeOrderPreset[c] = TIME_ORDER_NONE;
        times->order = r->timeOrderPreset[c] == TIME_ORDER_DAY_FIRST     ? ORDER_DAY_FIRST
                       : r->timeOrderPreset[c] == TIME_ORDER_MONTH_FIRST ? ORDER_MONTH_FIRST
                                                                         : ORDER_UNSEEN;
    }
    r->timeRedo = 0;
    Note_time_columns(r);
}

/* The way a slash date of `column` that its fields do not settle is read. */
static int Order_of(const READER *r, int column)
{
    return r->at.times[column].order == ORDER_DAY_FIRST ? TIME_ORDER_DAY_FIRST : ORDER_CHOSEN;
}

/* What the slash date just read says of its column's way. */
static void Note_order(READER *r, int column, const TIME_TOKEN *token, const char *begin,
                       const char *end)
{
    COLUMN_TIMES *times = &r->at.times[column];
    if (token->order == TIME_ORDER_NONE)
        return;
    if (token->order == TIME_ORDER_EITHER) {
        if (times->order == ORDER_UNSEEN) {
            times->order = ORDER_ASSUMED;
            Record_date_order(r, column, REPORT_ORDER_CHOSEN, begin, end);
        }
        return;
    }
    const int settled = token->order == TIME_ORDER_DAY_FIRST ? ORDER_DAY_FIRST : ORDER_MONTH_FIRST;
    const int told = settled == ORDER_DAY_FIRST ? REPORT_ORDER_DAY_FIRST : REPORT_ORDER_MONTH_FIRST;
    /* Settled by an earlier pass of this read: the report still names the
     * date that settles it. */
    if (times->order == settled) {
        Record_date_order(r, column, told, begin, end);
        return;
    }
    if (times->order == ORDER_UNSEEN || times->order == ORDER_ASSUMED) {
        /* The dates before it were read the other way round. */
        if (times->order == ORDER_ASSUMED && token->order != ORDER_CHOSEN) {
            r->timeOrderPreset[column] = token->order;
            r->timeRedo = 1;
        }
        times->order = settled;
        Record_date_order(r, column, told, begin, end);
        return;
    }
    Record_date_order(r, column, REPORT_ORDER_MIXED, begin, end);
}

int Times_read(READER *r, int column, const char *begin, const char *end, double *seconds)
{
    assert(column >= 0 && column < DATA_MAX_COLUMNS);
    TIME_TOKEN token;
    const int known = r->line.timeKnown;
    r->line.timeKnown = 0;
    if (known < 0)
        return 0;
    /* Judged already, month first: only a date either way round is read
     * again, when its column goes day first. */
    if (known > 0 && !(r->line.time.order == TIME_ORDER_EITHER && Order_of(r, column) != ORDER_CHOSEN))
        token = r->line.time;
    else if (!Time_token(begin, end, Order_of(r, column), &token))
        return 0;
    COLUMN_TIMES *times = &r->at.times[column];
    if (!r->at.firstRowTaken || !times->decided)
        times->kind = token.kind;
    else if (times->kind == TIME_DATE && token.kind == TIME_DATE_TIME)
        times->kind = TIME_DATE_TIME;
    if (token.digits > times->digits)
        times->digits = token.digits;
    times->zoned |= token.zoned;
    Note_order(r, column, &token, begin, end);
    *seconds = token.seconds;
    return 1;
}

int Times_read_again(const READER *r) { return r->timeRedo; }

int Times_of_column(const READER *r, int column, int *digits, int *zoned)
{
    assert(column >= 0 && column < DATA_MAX_COLUMNS);
    const COLUMN_TIMES *times = &r->at.times[column];
    *digits = times->digits;
    *zoned = times->zoned;
    return times->kind;
}

void Times_first_row(READER *r, unsigned reached)
{
    for (int c = 0; c < DATA_MAX_COLUMNS; c++)
        r->at.times[c].decided =
            (reached & (1u << c)) && r->line.converted[c] != CELL_MISSING;
    Note_time_columns(r);
}

float Times_decide(READER *r, int column, int time, int missing, double seconds, float cell)
{
    assert(column >= 0 && column < DATA_MAX_COLUMNS && r->at.firstRowTaken);
    COLUMN_TIMES *times = &r->at.times[column];
    if (times->decided || missing)
        return cell;
    times->decided = 1;
    if (!time) {
        times->kind = 0;
        Note_time_columns(r);
        return cell;
    }
    /* The rows before held no value of this column: the first time is
     * its offset from here on, as the first row's would have been. */
    Record_time_column(r, column);
    if (r->at.offsets[column] == 0.0 && std::isfinite(seconds) && seconds != 0.0) {
        r->at.offsets[column] = seconds;
        return 0.0f;
    }
    return (float)(seconds - r->at.offsets[column]);
}
