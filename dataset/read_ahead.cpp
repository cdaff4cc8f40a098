/* read_ahead.cpp - the start's read on a thread of its own. */
#include "read_ahead.h"

#include "dataset.h"

#include <cassert>
#include <cstring>
#include <new>
#include <system_error>
#include <thread>

struct READ_AHEAD_THREAD {
    std::thread thread;
};

/* On the other thread: nothing here may reach the window. */
static void Read_ahead_run(READ_AHEAD *ahead)
{
    ahead->allocated = Allocate_DATA();
    ahead->opened = ahead->allocated ? Read_data_file(ahead->path) : 0;
    __atomic_store_n(&ahead->done, 1, __ATOMIC_RELEASE);
}

int Read_ahead_start(READ_AHEAD *ahead, const char *path)
{
    assert(ahead && path);
    ahead->thread = NULL;
    ahead->started = ahead->allocated = ahead->opened = ahead->done = 0;
    /* Read here, before the other thread may change which reader is shown. */
    ahead->all = (Open_options() & READ_ALL) != 0;
    const size_t length = strlen(path);
    if (length == 0 || length >= sizeof ahead->path)
        return 0;
    memcpy(ahead->path, path, length + 1);
    READ_AHEAD_THREAD *t = new (std::nothrow) READ_AHEAD_THREAD;
    if (!t)
        return 0;
    try {
        t->thread = std::thread(Read_ahead_run, ahead);
    } catch (const std::system_error &) {
        delete t;
        return 0;
    }
    ahead->thread = t;
    ahead->started = 1;
    return 1;
}

void Read_ahead_wait(READ_AHEAD *ahead)
{
    assert(ahead);
    if (!ahead->thread)
        return;
    ahead->thread->thread.join();
    delete ahead->thread;
    ahead->thread = NULL;
}
