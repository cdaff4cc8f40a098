/* suggested.cpp - Read > As suggested and --auto: the options the read
 * report offers, all turned on at once. */
#include "dataset.h"
#include "reader/reader.h"

#include <cassert>
#include <cstdlib>

/* Enough for every option the report can offer to follow from the one
 * before it (CSV splits a header into names, say); each round turns at
 * least one more on, or stops. */
#define SUGGESTION_ROUNDS 4

/* The first rows of a file, read apart from `data` to see where the
 * options the report offers lead: enough rows for every finding a file's
 * start can show, few enough to read in a moment. */
#define SAMPLE_ROWS 2000

typedef struct SAMPLE {
    READER reader;
    DATA store;
    float cells[DATA_MAX_COLUMNS][SAMPLE_ROWS];
} SAMPLE;

/* The options the sample's report offers on top of `options`, turned on
 * and off: those it offers for the rows a read takes beyond the sample's
 * (newest rows) aside. */
static int Sample_offers(SAMPLE *sample, const char *path, const REPORT_HINTS *keys, int options)
{
    READER *r = &sample->reader;
    /* The sample's store holds its first rows only. */
    r->options = options & ~(READ_NEWEST | READ_ALL);
    r->columnList = *Open_columns();
    if (!Reader_read(r, path))
        return options;
    REPORT_HINTS hints = *keys;
    hints.options = r->options;
    hints.suggest = NULL;
    int on = 0, off = 0;
    Report_offers(Reader_report(r), sample->store.numRows, sample->store.numColumns, &hints, &on,
                  &off);
    return (options | (on & ~READ_NEWEST)) & ~off;
}

void Suggested_options(const char *path, const REPORT_HINTS *keys, int *on, int *off)
{
    assert(path && keys && on && off);
    REPORT_HINTS hints = *keys;
    hints.options = Open_options();
    hints.suggest = NULL;
    Report_offers(Read_report(), data.numRows, data.numColumns, &hints, on, off);
    if (__builtin_popcount((unsigned)(*on | *off)) == 0)
        return;
    SAMPLE *sample = (SAMPLE *)calloc(1, sizeof *sample);
    if (sample == NULL)
        return;
    sample->store.maxRows = SAMPLE_ROWS;
    for (int k = 0; k < DATA_MAX_COLUMNS; k++)
        sample->store.column[k] = sample->cells[k];
    Reader_start(&sample->reader, &sample->store);
    const int before = Open_options();
    int options = (before | *on) & ~*off;
    for (int round = 0; round < SUGGESTION_ROUNDS; round++) {
        const int next = Sample_offers(sample, path, keys, options);
        if (next == options)
            break;
        options = next;
    }
    free(sample);
    *on = options & ~before;
    *off = before & ~options;
}

int Read_as_suggested(const char *path, const REPORT_HINTS *keys, int (*read)(const char *path),
                      int *turnedOn, int *stored)
{
    assert(keys && read && turnedOn);
    const int before = Open_options();
    *turnedOn = 0;
    int opened = read(path);
    /* Every round after the first reads only after one that opened. */
    if (stored)
        *stored = opened;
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
        return Read_as_suggested(path, keys, Read_data_file, turnedOn, NULL);
    return Read_data_file(path);
}
