/* count_items.cpp - counts the items of a string as the format sees them:
 * runs of bytes from ! to ~. */
#include "byte_class.h"
#include "dataset.h"

#include <cassert>
#include <climits>
#include <cstring>

/* Module-level, as the rest of the reader's working state.  A string may be
 * longer than INT_MAX bytes; the count then stops at INT_MAX. */
static size_t countLength;
static size_t countPosition;
static int countItems;
static int countInItem;

int Count_item_in_string(const char *line)
{
    assert(line != NULL);
    countLength = strlen(line);
    countItems = 0;
    countInItem = 0;
    for (countPosition = 0; countPosition < countLength; countPosition++) {
        if (Is_item_byte(line[countPosition])) {
            countInItem = 1;
        } else if (countInItem) {
            if (countItems < INT_MAX)
                countItems++;
            countInItem = 0;
        }
    }
    if (countInItem && countItems < INT_MAX)
        countItems++;
    return countItems;
}
