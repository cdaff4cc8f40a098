/* read_plan.cpp - where each item of a line goes. */
#include "read_plan.h"

#include <cassert>

/* No item placed yet: every one goes nowhere. */
static void Plan_clear(READ_PLAN *plan)
{
    for (int t = 0; t < READ_FILE_COLUMNS; t++)
        plan->place[t] = PLACE_NONE;
    for (int k = 0; k < DATA_MAX_COLUMNS; k++) {
        plan->fileColumn[k] = -1;
        plan->labelColumn[k] = -1;
    }
    plan->columns = 0;
    plan->labels = 0;
    plan->identity = 0;
    plan->decided = 0;
    plan->firstNone = READ_FILE_COLUMNS;
}

static void Plan_column(READ_PLAN *plan, int t)
{
    assert(t >= 0 && t < READ_FILE_COLUMNS && plan->columns < DATA_MAX_COLUMNS);
    plan->place[t] = (signed char)plan->columns;
    plan->fileColumn[plan->columns++] = (short)t;
}

void Plan_start(READ_PLAN *plan, const READ_COLUMN_LIST *list, int options)
{
    assert(list->count >= 0 && list->count <= DATA_MAX_COLUMNS);
    Plan_clear(plan);
    for (int k = 0; k < list->count; k++) {
        const int t = list->column[k] - 1;
        assert(t >= 0 && t < READ_FILE_COLUMNS && plan->place[t] == PLACE_NONE);
        Plan_column(plan, t);
    }
    plan->listed = list->count > 0;
    /* The format's own: item t is column t, the first ten. */
    if (!plan->listed && !(options & READ_LABELS)) {
        for (int t = 0; t < DATA_MAX_COLUMNS; t++)
            Plan_column(plan, t);
        plan->firstNone = DATA_MAX_COLUMNS;
    }
    plan->fixed = !(options & READ_LABELS);
    plan->identity = plan->fixed && !plan->listed;
}

int Plan_decide(READ_PLAN *plan, long long t, int isWord)
{
    assert(!plan->fixed);
    if (t < 0 || t >= READ_FILE_COLUMNS || plan->place[t] != PLACE_NONE)
        return Plan_place(plan, t);
    if (t >= plan->decided)
        plan->decided = (int)t + 1;
    if (isWord) {
        plan->place[t] = PLACE_LABEL;
        if (plan->labels < DATA_MAX_COLUMNS)
            plan->labelColumn[plan->labels] = (short)t;
        plan->labels++;
    } else if (!plan->listed && plan->columns < DATA_MAX_COLUMNS) {
        Plan_column(plan, (int)t);
    } else if (t < plan->firstNone) {
        plan->firstNone = (int)t;
    }
    return plan->place[t];
}

void Plan_fix(READ_PLAN *plan)
{
    /* Items past the first row's go nowhere too, but as the items of a row
     * wider than the first do, not as items past the tenth. */
    plan->fixed = 1;
}


unsigned Plan_reached_listed(const READ_PLAN *plan, long long usable)
{
    unsigned reached = 0;
    for (int k = 0; k < plan->columns; k++)
        if (plan->fileColumn[k] < usable)
            reached |= 1u << k;
    return reached;
}

int Plan_wants(const READER *r, long long t)
{
    if (t < 0 || t >= READ_FILE_COLUMNS)
        return 0;
    const READ_STATE *at = &r->at;
    return at->namesPending || !at->firstRowTaken || at->plan.place[t] != PLACE_NONE;
}
