/* read_token.cpp - a token of a line read the options' way: where it goes
 * (read_plan.h) and what it becomes there, a name, a label or a value,
 * and what the list of the file's columns keeps of the first row's. */
#include "read_token.h"

#include "byte_class.h"
#include "long_token.h"
#include "read_options.h"
#include "read_plan.h"
#include "read_times.h"
#include "report_record.h"
#include "scan_float.h"
#include "shown_text.h"
#include "time_token.h"

#include <cassert>
#include <cstring>

/* The token without the line's end on it. */
static const char *Content_end(const char *begin, const char *end)
{
    while (end > begin && Is_line_end(end[-1]))
        end--;
    return end;
}

/* READ_LABELS: whether the first row's token [begin, end) makes its place a
 * label: a word, and no date or time. */
static int Is_label(READER *r, const char *begin, const char *end)
{
    if (!(r->ways.options & READ_LABELS) || !Is_word(begin, end))
        return 0;
    /* A date or a time is no word, read as one or not: left a column, it
     * is offered as times. */
    TIME_TOKEN token;
    return !Time_token(begin, Content_end(begin, end), TIME_ORDER_MONTH_FIRST, &token);
}

int Is_word(const char *begin, const char *end)
{
    end = Content_end(begin, end);
    if (begin == end || Is_missing_marker(begin, end))
        return 0;
    if (*begin == '"')
        return 1;
    /* A number with more after it ("3.5V") is a number and its unit. */
    if (Number_length(begin, end) > 0)
        return 0;
    for (const char *p = begin; p < end; p++)
        if (((*p | 0x20) >= 'a' && (*p | 0x20) <= 'z') || (unsigned char)*p >= 0x80)
            return 1;
    return 0;
}

/* A label's text: its quotes, as CSV writes them, left off ("New ""York"""
 * in quotes is New "York"). */
static void Add_label(READER *r, const char *begin, const char *end)
{
    end = Content_end(begin, end);
    char text[READ_LABEL_BYTES];
    size_t n = 0;
    const int quoted = end - begin >= 2 && *begin == '"' && end[-1] == '"';
    if (quoted) {
        begin++;
        end--;
    }
    for (const char *p = begin; p < end && n < sizeof text; p++) {
        if (quoted && *p == '"' && p + 1 < end && p[1] == '"')
            p++;
        text[n++] = *p;
    }
    READ_LINE *line = &r->line;
    const char *between = line->labelLength > 0 ? "; " : "";
    const size_t room = sizeof line->label - 1 - line->labelLength;
    if (room <= strlen(between))
        return;
    memcpy(line->label + line->labelLength, between, strlen(between));
    line->labelLength += strlen(between);
    size_t shown = 0;
    Shown_text(line->label + line->labelLength, room - strlen(between), text, text + n, &shown);
    line->labelLength += shown;
}

/* The first row's token t, as the list of the file's columns shows it. */
static void Keep_first(READER *r, long long t, const char *begin, const char *end)
{
    if (t >= READ_FILE_COLUMNS)
        return;
    Record_text(r->at.head.first[t], begin, Content_end(begin, end));
}

/* Token t of the line, as Options_take_token takes it (counted already). */
static void Take_item(READER *r, long long t, const char *begin, const char *end,
                      const char *shown, const char *shownEnd, int hasComma)
{
    READ_LINE *line = &r->line;
    const char *showBegin = shown ? shown : begin, *showEnd = shown ? shownEnd : end;
    if (r->at.namesPending) {
        Names_keep(r, t, showBegin, showEnd, Options_reads_whole(r, begin, end, shown, hasComma));
        return;
    }
    READ_PLAN *plan = &r->at.plan;
    const int place =
        plan->fixed ? Plan_place(plan, t) : Plan_decide(plan, t, Is_label(r, begin, end));
    if (!r->at.firstRowTaken)
        Keep_first(r, t, showBegin, showEnd);
    if (place >= 0) {
        line->converted[place] =
            Options_token(r, place, begin, end, shown, shownEnd, hasComma, &line->value[place]);
        line->unusual |= line->converted[place] != SCAN_FLOAT_WHOLE;
    } else if (place == PLACE_LABEL) {
        Add_label(r, showBegin, showEnd);
    }
}

/* READ_TIMES: the date held back goes as an item of its own. */
static void Take_pending_date(READER *r)
{
    READ_LINE *line = &r->line;
    line->pendingDate = 0;
    line->timeKnown = 0;
    Take_item(r, line->pendingToken, line->pendingText, line->pendingText + line->pendingLength,
              NULL, NULL, 0);
}

/* READ_TIMES: a date and a time of day one space after it are one item,
 * "2019-06-03 12:00:00"; the date is held back until the next token shows
 * whether it is that time.  Returns 1 when the token was taken so. */
static int Take_date_and_time(READER *r, const char *begin, const char *end, const char *shown)
{
    READ_LINE *line = &r->line;
    const char *content = Content_end(begin, end);
    const size_t n = (size_t)(content - begin);
    /* A column of numbers joins nothing (read_times.h). */
    const READ_PLAN *plan = &r->at.plan;
    const long long t = line->pendingDate ? line->pendingToken : line->tokens;
    const int place = plan->fixed ? Plan_place(plan, t) : 0;
    if (r->at.firstRowTaken && (place < 0 || !Times_in_column(r, place))) {
        if (line->pendingDate)
            Take_pending_date(r);
        line->timeKnown = 0;
        return 0;
    }
    /* Judged once here, for the value too. */
    line->timeKnown = shown == NULL && Time_token(begin, content, TIME_ORDER_MONTH_FIRST,
                                                  &line->time)
                          ? 1
                          : -1;
    if (line->pendingDate) {
        if (line->timeKnown > 0 && line->time.kind == TIME_OF_DAY && line->tokenJoined &&
            line->pendingLength + 1 + n <= sizeof line->pendingText) {
            line->pendingText[line->pendingLength] = ' ';
            memcpy(line->pendingText + line->pendingLength + 1, begin, n);
            line->pendingLength += 1 + n;
            /* Two runs of bytes, one item and one token. */
            line->items--;
            Take_pending_date(r);
            return 1;
        }
        Take_pending_date(r);
        line->timeKnown = 0;
    }
    if (line->timeKnown <= 0 || line->time.kind != TIME_DATE ||
        n >= sizeof line->pendingText / 2)
        return 0;
    memcpy(line->pendingText, begin, n);
    line->pendingLength = n;
    line->pendingToken = line->tokens++;
    line->pendingDate = 1;
    return 1;
}

void Options_take_token(READER *r, const char *begin, const char *end, const char *shown,
                        const char *shownEnd, int hasComma)
{
    if ((r->ways.options & READ_TIMES) && !r->at.namesPending &&
        Take_date_and_time(r, begin, end, shown))
        return;
    const long long t = r->line.tokens++;
    Take_item(r, t, begin, end, shown, shownEnd, hasComma);
}

void Options_take_empty(READER *r)
{
    READ_LINE *line = &r->line;
    if (line->pendingDate)
        Take_pending_date(r);
    const long long t = line->tokens++;
    line->items++;
    line->emptyFields++;
    if (r->at.namesPending) {
        Names_keep(r, t, "", "", 0);
        return;
    }
    READ_PLAN *plan = &r->at.plan;
    const int place = plan->fixed ? Plan_place(plan, t) : Plan_decide(plan, t, 0);
    if (!r->at.firstRowTaken)
        Keep_first(r, t, "", "");
    if (place >= 0) {
        line->converted[place] = Options_missing(r, place, "", "", &line->value[place]);
        line->unusual = 1;
    }
}

void Options_take_pending(READER *r)
{
    if (r->line.pendingDate)
        Take_pending_date(r);
}
