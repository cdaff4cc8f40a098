/* read_ahead.cpp - reading the file named at start while the window comes
 * up.  Reading touches no window, and bringing up the window leaves a core
 * idle, so the two overlap; Open then takes the finished result instead of
 * reading the file again.  To the user nothing differs: the same data, the
 * same report and the same message, shown at the same step. */
#include "read_ahead.h"

#include <cstdlib>
#include <cstring>
#include <thread>

#include "uiruntime.h" /* UIR_MAX_PATHNAME_LEN */

/* A record of its own, so that the store, which Initialize_DATA sets up on
 * the main thread meanwhile, is not touched until the result is taken. */
static DATA ahead;
static char aheadPath[UIR_MAX_PATHNAME_LEN];
static int aheadResult;
/* On the heap and never destroyed, so that a process that ends before the
 * result is taken (a failed start) does not end in std::terminate. */
static std::thread *aheadThread;

static void Free_ahead(void)
{
    for (int k = 0; k < DATA_MAX_COLUMNS; k++) {
        free(ahead.column[k]);
        ahead.column[k] = NULL;
    }
}

static void Wait_ahead(void)
{
    aheadThread->join();
    delete aheadThread;
    aheadThread = NULL;
}

void Read_ahead(const char *path)
{
    if (aheadThread || path == NULL || path[0] == '\0' || strlen(path) >= sizeof aheadPath)
        return;
    /* The same buffers Initialize_DATA makes; without them, Open reads the
     * file itself later, and Initialize_DATA says what failed. */
    ahead.numRows = 0;
    ahead.numColumns = 0;
    for (int k = 0; k < DATA_MAX_COLUMNS; k++)
        ahead.column[k] = (float *)calloc(DATA_MAX_ROWS, sizeof(float));
    for (int k = 0; k < DATA_MAX_COLUMNS; k++)
        if (ahead.column[k] == NULL) {
            Free_ahead();
            return;
        }
    strcpy(aheadPath, path);
    try {
        aheadThread = new std::thread([] { aheadResult = Read_file(&ahead, aheadPath, 0); });
    } catch (...) {
        /* No thread to be had: Open reads the file itself. */
        aheadThread = NULL;
        Free_ahead();
    }
}

void Read_ahead_discard(void)
{
    if (!aheadThread)
        return;
    Wait_ahead();
    Free_ahead();
}

int Read_ahead_take(const char *path, int completeLinesOnly)
{
    if (!aheadThread)
        return -1;
    Wait_ahead();
    if (completeLinesOnly || strcmp(path, aheadPath) != 0) {
        Free_ahead();
        return -1;
    }
    if (aheadResult) {
        for (int k = 0; k < DATA_MAX_COLUMNS; k++) {
            float *spare = data.column[k];
            data.column[k] = ahead.column[k];
            ahead.column[k] = spare;
        }
        data.numRows = ahead.numRows;
        data.numColumns = ahead.numColumns;
    }
    Free_ahead();
    return aheadResult;
}
