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

int Store_allocate(DATA *store)
{
    int k;

    store->maxRows = DATA_MAX_ROWS;
    store->numRows = 0;
    store->numColumns = 0;
    for (k = 0; k < DATA_MAX_COLUMNS; k++) {
        store->column[k] = NULL;
        store->grownTo[k] = 0;
    }
    /* All ten are tried before any is tested, so that the failure path
     * below frees whatever was got, whichever allocation failed. */
    for (k = 0; k < DATA_MAX_COLUMNS; k++)
        store->column[k] = (float *)calloc(DATA_MAX_ROWS, sizeof(float));
    for (k = 0; k < DATA_MAX_COLUMNS; k++) {
        if (store->column[k] == NULL) {
            Store_free(store);
            return 0;
        }
    }
    return 1;
}

void Store_free(DATA *store)
{
    for (int k = 0; k < DATA_MAX_COLUMNS; k++) {
        free(store->column[k]);
        store->column[k] = NULL;
        store->grownTo[k] = 0;
    }
}

int Allocate_DATA(void)
{
    int k;

    /* Fresh buffers hold no read: no names, offsets or table of lines
     * from an earlier one either. */
    Forget_last_read();
    for (k = 0; k < DATA_MAX_COLUMNS; k++)
        data.plotHandle[k] = 0;
    if (!Store_allocate(&data))
        return 0;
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

void Finish(void) { Store_free(&data); }
