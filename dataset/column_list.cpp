/* column_list.cpp - the columns a read takes, as the user writes them. */
#include "column_list.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

static const char *Skip_spaces(const char *p)
{
    while (*p == ' ' || *p == '\t')
        p++;
    return p;
}

/* A column number at *p, moved past it; 0 when none is there. */
static long Column_number(const char **p)
{
    const char *at = Skip_spaces(*p);
    if (!isdigit((unsigned char)*at))
        return 0;
    // Stops growing once past READ_FILE_COLUMNS, so a long run of digits cannot overflow: 99999
    // stops at 999, still too large for the caller to accept.
    long n = 0;
    while (isdigit((unsigned char)*at) && n <= READ_FILE_COLUMNS)
        n = n * 10 + (*at++ - '0');
    // The digits left over are passed as well, so the caller reports a column past 256 and not a
    // stray character.
    while (isdigit((unsigned char)*at))
        at++;
    *p = Skip_spaces(at);
    return n;
}

static int Refuse(char *why, size_t size, const char *words)
{
    snprintf(why, size, "%s", words);
    return 0;
}

// Builds the list in a local copy, one column or range per turn, and assigns it to the caller's
// list only after the whole text has passed. Columns keep the order written: "3,1" gives 3, then
// 1.
int Parse_column_list(const char *text, READ_COLUMN_LIST *list, char *why, size_t whySize)
{
    READ_COLUMN_LIST got;
    got.count = 0;
    char seen[READ_FILE_COLUMNS + 1] = {0};
    const char *p = text;
    for (;;) {
        const long from = Column_number(&p);
        long to = from;
        if (*p == '-') {
            p++;
            to = Column_number(&p);
        }
        // Zero also stands for a missing number, so this refuses empty text, "1,", "3-" and "-5"
        // along with a written 0.
        if (from == 0 || to == 0)
            return Refuse(why, whySize, "columns are numbers from 1, such as 1,3,12-19");
        // Must come before the loop below, which uses the column as an index into seen.
        if (from > READ_FILE_COLUMNS || to > READ_FILE_COLUMNS)
            return Refuse(why, whySize, "a column past 256 cannot be read");
        if (to < from)
            return Refuse(why, whySize, "a range goes from the lower column to the higher");
        for (long c = from; c <= to; c++) {
            if (seen[c])
                return Refuse(why, whySize, "a column is named twice");
            if (got.count == DATA_MAX_COLUMNS)
                return Refuse(why, whySize, "at most 10 columns can be read");
            seen[c] = 1;
            got.column[got.count++] = (int)c;
        }
        if (*p == '\0')
            break;
        if (*p != ',')
            return Refuse(why, whySize, "columns are numbers from 1, such as 1,3,12-19");
        p++;
    }
    *list = got;
    return 1;
}

void Column_list_text(const READ_COLUMN_LIST *list, char *out, size_t size)
{
    size_t used = 0;
    out[0] = '\0';
    for (int k = 0; k < list->count;) {
        int last = k;
        // For 1, 3, 12 to 19, k = 2 takes last to 9, giving "12-19".
        while (last + 1 < list->count && list->column[last + 1] == list->column[last] + 1)
            last++;
        /* A run of two reads better as two: "3, 4". */
        if (last - k < 2)
            last = k;
        const int n = last > k ? snprintf(out + used, size - used, "%s%d-%d", k ? ", " : "",
                                          list->column[k], list->column[last])
                               : snprintf(out + used, size - used, "%s%d", k ? ", " : "",
                                          list->column[k]);
        // A piece that did not fit is already cut and terminated; going on would make size - used
        // wrap round.
        if (n < 0 || (size_t)n >= size - used)
            return;
        used += (size_t)n;
        k = last + 1;
    }
}
