/* names.cpp - the column names a names line gives (READ_NAMES), kept by
 * their place in the line so that they follow the items wherever the plan
 * puts them. */
#include "byte_class.h"
#include "read_options.h"
#include "shown_text.h"

#include <cassert>
#include <cstring>

void Names_clear(READ_STATE *at)
{
    for (int t = 0; t < READ_FILE_COLUMNS; t++)
        at->head.name[t][0] = '\0';
    at->head.names = 0;
    at->names.count = 0;
    at->names.shown = 0;
}

void Names_keep(READER *r, long long t, const char *begin, const char *end, int isNumber)
{
    assert(begin <= end);
    if (t < 0 || t >= READ_FILE_COLUMNS)
        return;
    /* The line's end stays on its last token; it is no part of the name. */
    while (end > begin && Is_line_end(end[-1]))
        end--;
    /* "time (s)" keeps its words, not the quotes a spreadsheet put around
     * them. */
    if (end - begin >= 2 && begin[0] == '"' && end[-1] == '"') {
        begin++;
        end--;
    }
    size_t length = 0;
    Shown_text(r->at.head.name[t], NAME_KEPT, begin, end, &length);
    r->line.nameIsNumber[t] = (unsigned char)(isNumber != 0);
}

int Names_take(READER *r, int count)
{
    assert(count >= 0 && count <= READ_FILE_COLUMNS);
    READ_STATE *at = &r->at;
    int numbers = 0;
    at->names.count = count;
    at->names.shown = 1;
    at->head.names = count;
    for (int t = 0; t < READ_FILE_COLUMNS; t++) {
        if (t < count)
            numbers += r->line.nameIsNumber[t] != 0;
        else
            at->head.name[t][0] = '\0';
    }
    return count > 0 && numbers == count;
}

int Names_fit(COLUMN_NAMES *names, int items)
{
    assert(items >= 0 && items <= READ_FILE_COLUMNS);
    if (names->count == 0 || names->count == items)
        return 1;
    names->shown = 0;
    return 0;
}

const char *Names_of_item(const READ_STATE *at, int t)
{
    return at->names.shown && t >= 0 && t < READ_FILE_COLUMNS ? at->head.name[t] : "";
}
