/* read_token.h - a token of a line read the options' way (read_file.cpp's
 * second way): where it goes and what it becomes there.  For the reader's
 * own files only. */
#ifndef COLVANTRIX_READ_TOKEN_H
#define COLVANTRIX_READ_TOKEN_H

#include "reader.h"

#include "read_plan.h"

/* A line begins: no labels yet, no date held back. */
static inline void Options_start_line(READER *r)
{
    r->line.labelLength = 0;
    r->line.pendingDate = 0;
    r->line.lastTokenEnd = -1;
}

/* READ_TIMES: a date still held back at the line's end goes as an item. */
void Options_take_pending(READER *r);

/* The line's next token, [begin, end) in the buffer or, when `shown` is
 * not NULL, condensed (long_token.h), [shown, shownEnd) then being what the
 * user is shown of it; `hasComma` as for Options_token.  Counts it, and
 * takes it where the plan puts it: a name while the names line is read, a
 * value of its column, a label, or nothing. */
void Options_take_token(READER *r, const char *begin, const char *end, const char *shown,
                        const char *shownEnd, int hasComma);

/* An empty field (two field separators with nothing between, READ_CSV):
 * an item and a token with no text, a missing value where its place is a
 * column. */
void Options_take_empty(READER *r);

/* The line is read: the tokens a row uses (min(items, tokens)) and the
 * columns they reach; its labels ended.  Every line the options' way
 * passes here, so it is kept short. */
static inline void Options_end_line(READER *r)
{
    READ_LINE *line = &r->line;
    if (line->pendingDate)
        Options_take_pending(r);
    line->usable = line->items < line->tokens ? line->items : line->tokens;
    line->reached = Plan_reached(&r->at.plan, line->usable);
    line->leftOut = Plan_leaves_out(&r->at.plan, line->usable);
    line->label[line->labelLength] = '\0';
}

/* Whether [begin, end), a token (the line's end on it or not), is a word:
 * not empty, no number read whole, no mark of a missing value, and a
 * letter in it, or quotes around it. */
int Is_word(const char *begin, const char *end);

#endif
