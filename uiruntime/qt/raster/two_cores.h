// two_cores.h - running one job as two halves at once, for the redraw of a
// curve: the machines this viewer runs on have at least two cores, and a
// frame is short enough that starting a thread per frame would cost more
// than it saves, so one helper thread waits for work for the life of the
// process.
#ifndef COLVANTRIX_RASTER_TWO_CORES_H
#define COLVANTRIX_RASTER_TWO_CORES_H

#include <functional>

// Runs job(0) on the calling thread and job(1) on the helper at the same
// time, and returns when both have returned.  With one core, or when the
// helper cannot be started, runs both here, 0 first.  The two halves must
// not write the same memory.  Called from one thread at a time (the GUI
// thread); a job must not call it again.
void Run_in_two_parts(const std::function<void(int part)> &job);

// 2 when the halves run at the same time, else 1.
int Parallel_parts();

#endif
