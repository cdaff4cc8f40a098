/* names.cpp - the column names a names line gives (READ_NAMES). */
#include "byte_class.h"
#include "dataset.h"
#include "read_options.h"
#include "shown_text.h"

#include <cassert>
#include <cstring>

/* A name's bytes at most: room for a legend entry or an axis title, cut on
 * a character boundary. */
#define NAME_KEPT 48

static char names[DATA_MAX_COLUMNS][NAME_KEPT + 1];
/* How many names the names line gave (0 for none), and whether they are
 * the columns' names: not when the rows have another number of items,
 * where no name can be told to belong to its column. */
static int namesCount;
static int namesShown;
/* The tokens of the line being read, should it turn out to be the names
 * line (it may yet be a comment, or end with no item). */
static char kept[DATA_MAX_COLUMNS][NAME_KEPT + 1];
static int keptIsNumber[DATA_MAX_COLUMNS];

void Names_clear(void)
{
    for (int c = 0; c < DATA_MAX_COLUMNS; c++)
        names[c][0] = '\0';
    namesCount = 0;
    namesShown = 0;
}

void Names_keep(int column, const char *begin, const char *end, int isNumber)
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
    Shown_text(kept[column], NAME_KEPT, begin, end, &length);
    keptIsNumber[column] = isNumber;
}

int Names_take(int count)
{
    assert(count >= 0 && count <= DATA_MAX_COLUMNS);
    int numbers = 0;
    namesCount = count;
    namesShown = 1;
    for (int c = 0; c < DATA_MAX_COLUMNS; c++) {
        if (c < count) {
            memcpy(names[c], kept[c], sizeof names[c]);
            numbers += keptIsNumber[c] != 0;
        } else {
            names[c][0] = '\0';
        }
    }
    return count > 0 && numbers == count;
}

int Names_fit(int columns)
{
    assert(columns >= 0 && columns <= DATA_MAX_COLUMNS);
    if (namesCount == 0 || namesCount == columns)
        return 1;
    namesShown = 0;
    return 0;
}

int Names_count(void) { return namesCount; }

const char *Names_given(int index)
{
    assert(index >= 0 && index < DATA_MAX_COLUMNS);
    return names[index];
}

const char *Column_name(int column)
{
    assert(column >= 0 && column < DATA_MAX_COLUMNS);
    return namesShown ? names[column] : "";
}
