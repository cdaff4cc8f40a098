/* read_plan.h - where each item of a line goes (READ_PLAN in reader.h):
 * which store column, the row's labels, or nowhere.  For the reader's own
 * files only. */
#ifndef COLVANTRIX_READ_PLAN_H
#define COLVANTRIX_READ_PLAN_H

#include "reader.h"

/* Starts the plan of a read from the column list and the options:
 * without READ_LABELS it is fixed at once (item t to column t, or the
 * list's items to columns 0, 1, ... in its order); with it the first row
 * places its items (Plan_decide). */
void Plan_start(READ_PLAN *plan, const READ_COLUMN_LIST *list, int options);

/* Where item t (from 0) of a line goes under a fixed plan: a store column
 * 0..9, PLACE_LABEL or PLACE_NONE. */
static inline int Plan_place(const READ_PLAN *plan, long long t)
{
    return t >= 0 && t < READ_FILE_COLUMNS ? plan->place[t] : PLACE_NONE;
}

/* The first row's item t, under a plan not yet fixed: a listed item keeps
 * its column; an item that is a word (`isWord`) is a label; any other takes
 * the next free column, while there is one and no list was given.
 * Returns the item's place, which holds from then on. */
int Plan_decide(READ_PLAN *plan, long long t, int isWord);

/* The first row is taken: every item it did not place goes nowhere. */
void Plan_fix(READ_PLAN *plan);

/* The store columns the first `usable` items of a line reach, a bit each
 * (bit k for column k). */
unsigned Plan_reached_listed(const READ_PLAN *plan, long long usable);
static inline unsigned Plan_reached(const READ_PLAN *plan, long long usable)
{
    /* The format's own plan: the first ten items, in their order. */
    if (plan->identity)
        return usable >= DATA_MAX_COLUMNS ? (1u << DATA_MAX_COLUMNS) - 1 : (1u << usable) - 1;
    return Plan_reached_listed(plan, usable);
}

/* Whether a line's first `usable` items hold one that goes nowhere as an
 * item past the tenth column: the format's eleventh on, or one the first
 * row found no column for.  Never so for a column list, whose leaving out
 * is the user's. */
static inline int Plan_leaves_out(const READ_PLAN *plan, long long usable)
{
    return !plan->listed && usable > plan->firstNone;
}

/* How many columns a line with `reached` holds: its highest column + 1,
 * those below it that it does not reach read as a row narrower than the
 * first does. */
static inline int Plan_columns(unsigned reached)
{
    return reached == 0 ? 0 : 32 - __builtin_clz(reached);
}

/* Whether the reader keeps anything of item t of the line being read: its
 * value, its name, its label, or what the list of columns shows of it. */
int Plan_wants(const READER *r, long long t);

#endif
