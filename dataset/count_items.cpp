/* count_items.cpp - Count_item_in_string. */
#include "byte_class.h"
#include "dataset.h"

#include <cstring>

/* Module-level, as the rest of the reader's working state. */
static int countLength;
static int countPosition;
static int countItems;
static int countInItem;

int Count_item_in_string(const char *line)
{
    countLength = (int)strlen(line);
    countItems = 0;
    countInItem = 0;
    for (countPosition = 0; countPosition < countLength; countPosition++) {
        if (Is_item_byte(line[countPosition])) {
            countInItem = 1;
        } else if (countInItem) {
            countItems++;
            countInItem = 0;
        }
    }
    if (countInItem)
        countItems++;
    return countItems;
}
