/* names.cpp - the column names a names line gives (READ_NAMES). */
#include "byte_class.h"
#include "read_options.h"
#include "shown_text.h"

#include <cassert>
#include <cstring>

void Names_clear(COLUMN_NAMES *names)
{
    for (int c = 0; c < DATA_MAX_COLUMNS; c++)
        names->name[c][0] = '\0';
    names->count = 0;
    names->shown = 0;
}

void Names_keep(READER *r, int column, const char *begin, const char *end, int isNumber)
{
    assert(column >= 0 && column < DATA_MAX_COLUMNS && begin <= end);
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
    Shown_text(r->line.name[column], NAME_KEPT, begin, end, &length);
    r->line.nameIsNumber[column] = isNumber;
}

int Names_take(READER *r, int count)
{
    assert(count >= 0 && count <= DATA_MAX_COLUMNS);
    COLUMN_NAMES *names = &r->at.names;
    int numbers = 0;
    names->count = count;
    names->shown = 1;
    for (int c = 0; c < DATA_MAX_COLUMNS; c++) {
        if (c < count) {
            memcpy(names->name[c], r->line.name[c], sizeof names->name[c]);
            numbers += r->line.nameIsNumber[c] != 0;
        } else {
            names->name[c][0] = '\0';
        }
    }
    return count > 0 && numbers == count;
}

int Names_fit(COLUMN_NAMES *names, int columns)
{
    assert(columns >= 0 && columns <= DATA_MAX_COLUMNS);
    if (names->count == 0 || names->count == columns)
        return 1;
    names->shown = 0;
    return 0;
}

const char *Names_of_column(const COLUMN_NAMES *names, int column)
{
    assert(column >= 0 && column < DATA_MAX_COLUMNS);
    return names->shown ? names->name[column] : "";
}
