/* store.cpp - the column buffers and the colour table. */
#include "dataset.h"

#include "uiruntime.h"

#include <cstdlib>

DATA data;

/* The colour a column index is always drawn in. */
static const int columnColors[DATA_MAX_COLUMNS] = {
    0xFF0000, /* red */
    0x0000FF, /* blue */
    0x00FF00, /* green */
    0x00FFFF, /* cyan */
    0xFF00FF, /* magenta */
    0xFFFF00, /* yellow */
    0x800000, /* dark red */
    0x000080, /* dark blue */
    0x008000, /* dark green */
    0x008080, /* dark cyan */
};

int Allocate_DATA(void)
{
    int k;

    data.maxRows = DATA_MAX_ROWS;
    data.numRows = 0;
    data.numColumns = 0;
    /* Fresh buffers hold no read: no names, offsets or table of lines
     * from an earlier one either. */
    Forget_last_read();
    for (k = 0; k < DATA_MAX_COLUMNS; k++) {
        data.column[k] = NULL;
        data.plotHandle[k] = 0;
    }
    /* All ten are tried before any is tested, so that the failure path
     * below frees whatever was got, whichever allocation failed. */
    for (k = 0; k < DATA_MAX_COLUMNS; k++)
        data.column[k] = (float *)calloc(DATA_MAX_ROWS, sizeof(float));
    for (k = 0; k < DATA_MAX_COLUMNS; k++) {
        if (data.column[k] == NULL) {
            Finish();
            return 0;
        }
    }
    for (k = 0; k < DATA_MAX_COLUMNS; k++)
        data.plotColor[k] = columnColors[k];
    return 1;
}

void Initialize_DATA(void)
{
    if (!Allocate_DATA()) {
        MessagePopup("Memory Allocation Error", "Memory not allocated!\nProgram will exit");
        /* A failure, so not status 0. */
        exit(1);
    }
}

void Finish(void)
{
    int k;

    for (k = 0; k < DATA_MAX_COLUMNS; k++) {
        if (data.column[k] != NULL)
            free(data.column[k]);
        data.column[k] = NULL;
    }
}
