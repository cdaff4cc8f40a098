/* read_gaps.cpp - READ_GAPS: breaks in the curves at blank lines. */
#include "read_gaps.h"

#include <cassert>

void Gaps_start(GAP_STATE *gaps)
{
    gaps->blankRun = 0;
    gaps->head = 0;
    gaps->count = 0;
}

void Gaps_blank_line(GAP_STATE *gaps) { gaps->blankRun++; }

void Gaps_row(READER *r, long long row)
{
    GAP_STATE *gaps = &r->at.gaps;
    if (gaps->blankRun == 0)
        return;
    const int newSet = gaps->blankRun >= 2;
    gaps->blankRun = 0;
    if (row == 0)
        return;
    /* Full: the oldest break lies before every row kept.  (Under READ_ALL
     * the breaks have room for every row, and never go round.) */
    const int room = r->tables.breaksRoom;
    if (gaps->count == room) {
        assert(!r->all);
        gaps->head = (gaps->head + 1) % room;
        gaps->count--;
    }
    const int i = (gaps->head + gaps->count) % room;
    r->breakRow[i] = row;
    r->breakSet[i] = (unsigned char)newSet;
    gaps->count++;
}

void Gaps_finish(READER *r, long long firstRow, int rows)
{
    assert(firstRow >= 0 && rows >= 0 && (rows <= DATA_MAX_ROWS || r->all));
    const GAP_STATE *gaps = &r->at.gaps;
    READ_REPORT *facts = &r->at.report.facts;
    r->breaks = 0;
    facts->gaps = 0;
    facts->dataSets = rows > 0;
    for (int n = 0; n < gaps->count; n++) {
        const int i = (gaps->head + n) % r->tables.breaksRoom;
        const long long at = r->breakRow[i] - firstRow;
        if (at < 1 || at >= rows)
            continue;
        r->breakAt[r->breaks] = (int)at;
        r->breakNewSet[r->breaks] = r->breakSet[i];
        r->breaks++;
        if (r->breakSet[i])
            facts->dataSets++;
        else
            facts->gaps++;
    }
}
