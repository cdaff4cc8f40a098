/* long_read.cpp - the read of every row on a thread of its own, waited for
 * with the window kept painted. */
#include "long_read.h"

#include "all_rows.h"
#include "dataset.h"

#include "../app/app.h"
#include "../graph/graph.h"
#include "colvantrix_ids.h"
#include "uiruntime.h"

#include <cassert>
#include <chrono>
#include <cstdio>
#include <system_error>
#include <thread>

/* How often the window's wait looks at the read. */
#define LONG_READ_POLL_MS 50

void Long_read_words(const char *name, long long bytes, long long rows, long long size,
                     char *text, size_t size_of_text)
{
    assert(name && text && size_of_text > 0);
    if (size > 0 && bytes <= size)
        snprintf(text, size_of_text, "Reading %s: %lld %s, %d%% of the file (Esc stops)", name,
                 rows, rows == 1 ? "row" : "rows", (int)(bytes * 100 / size));
    else
        snprintf(text, size_of_text, "Reading %s: %lld %s (Esc stops)", name, rows,
                 rows == 1 ? "row" : "rows");
}

/* What the window's wait looks at. */
typedef struct LONG_READ_WAIT {
    int *done;                  /* set, atomically, when the read is over */
    const char *name;           /* the file, as the status line names it */
    std::chrono::steady_clock::time_point start;
    int stopAsked;
} LONG_READ_WAIT;

static int Poll_read(void *context, int stopAsked)
{
    LONG_READ_WAIT *w = (LONG_READ_WAIT *)context;
    if (__atomic_load_n(w->done, __ATOMIC_ACQUIRE))
        return 1;
    /* Asked again at every look: a read that has not begun yet (the
     * start's, still getting its store) forgets what was asked before. */
    if (stopAsked) {
        w->stopAsked = 1;
        Read_ask_to_stop();
    }
    const auto gone = std::chrono::steady_clock::now() - w->start;
    long long bytes = 0, rows = 0, size = 0;
    if (!w->stopAsked && gone >= std::chrono::milliseconds(LONG_READ_TOLD_AFTER_MS) &&
        Read_progress(&bytes, &rows, &size)) {
        char text[UIR_MAX_PATHNAME_LEN + 96];
        Long_read_words(w->name, bytes, rows, size, text, sizeof text);
        SetCtrlString(panelHandle, PANEL_STATUS, text);
    }
    return 0;
}

/* Waits for *done with the window kept painted. */
static void Wait_shown(int *done, const char *path)
{
    LONG_READ_WAIT w;
    w.done = done;
    w.name = Shown_file_name(path);
    w.start = std::chrono::steady_clock::now();
    w.stopAsked = 0;
    WaitWhileBusy(panelHandle, LONG_READ_POLL_MS, Poll_read, &w);
}

static void Read_on_thread(ALL_ROWS *job, const char *path, int *done)
{
    All_rows_read(job, path);
    __atomic_store_n(done, 1, __ATOMIC_RELEASE);
}

int Read_data_file_waiting(const char *path)
{
    if (!(Open_options() & READ_ALL) || path == NULL)
        return Read_data_file(path);
    /* An earlier read of this command (As suggested reads in rounds)
     * replaced the store: the window paints while this one is waited for,
     * so the graph is given what is there now. */
    if (Store_replaced_unshown())
        Refresh_Graph_all();
    ALL_ROWS job;
    if (!All_rows_begin(&job))
        return 0;
    int done = 0;
    std::thread reading;
    try {
        reading = std::thread(Read_on_thread, &job, path, &done);
    } catch (const std::system_error &) {
    }
    if (reading.joinable()) {
        Wait_shown(&done, path);
        reading.join();
    } else {
        All_rows_read(&job, path);
    }
    return All_rows_end(&job);
}

void Read_ahead_wait_shown(READ_AHEAD *ahead)
{
    assert(ahead);
    if (ahead->thread && ahead->all)
        Wait_shown(&ahead->done, ahead->path);
    Read_ahead_wait(ahead);
}
