/* suggested.cpp - Read > As suggested and --auto: the options the read
 * report offers, all turned on at once. */
#include "dataset.h"

#include <cassert>

/* Enough for every option the report can offer to follow from the one
 * before it (CSV splits a header into names, say); each round turns at
 * least one more on, or stops. */
#define SUGGESTION_ROUNDS 4

int Read_as_suggested(const char *path, const REPORT_HINTS *keys, int (*read)(const char *path),
                      int *turnedOn)
{
    assert(keys && read && turnedOn);
    const int before = Open_options();
    *turnedOn = 0;
    int opened = read(path);
    for (int round = 0; opened && round < SUGGESTION_ROUNDS; round++) {
        REPORT_HINTS hints = *keys;
        hints.options = Open_options();
        hints.suggest = NULL;
        int on = 0, off = 0;
        Report_offers(Read_report(), data.numRows, data.numColumns, &hints, &on, &off);
        const int options = (hints.options | on) & ~off;
        if (options == hints.options)
            break;
        Open_set_options(options);
        opened = read(path);
    }
    *turnedOn = Open_options() & ~before;
    return opened;
}

int Read_as_asked(const char *path, const READ_ASKED *asked, const REPORT_HINTS *keys,
                  int *turnedOn)
{
    assert(asked && keys && turnedOn);
    Open_set_options(asked->options);
    Open_set_columns(&asked->columns);
    *turnedOn = 0;
    if (asked->suggested)
        return Read_as_suggested(path, keys, Read_data_file, turnedOn);
    return Read_data_file(path);
}
