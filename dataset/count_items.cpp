/* count_items.cpp - Count_item_in_string. */
#include "byte_class.h"
#include "dataset.h"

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
