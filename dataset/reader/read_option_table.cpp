/* read_option_table.cpp - the rows of read_option_table.h as data, and
 * the two look-ups the program makes in them. */
#include "read_option_table.h"

#include <string.h>

#define READ_OPTION_AS_ROW(NAME, flag, help, label, key, startsGroup, words) \
    {READ_##NAME, flag, help, label, key, startsGroup, words},
const READ_OPTION readOptionTable[READ_OPTION_COUNT] = {READ_OPTION_ROWS(READ_OPTION_AS_ROW)};
#undef READ_OPTION_AS_ROW

int Read_option_of_flag(const char *flag)
{
    for (int i = 0; i < READ_OPTION_COUNT; i++)
        if (strcmp(flag, readOptionTable[i].flag) == 0)
            return readOptionTable[i].bit;
    return 0;
}

int Read_option_place(const void *row)
{
    for (int i = 0; i < READ_OPTION_COUNT; i++)
        if (row == &readOptionTable[i])
            return i;
    return -1;
}
