// two_cores.h - sharing one job's pieces between the calling thread and a
// helper thread, for the redraw of a curve.
//
// The machines this viewer runs on have at least two cores, and a frame is
// short enough that starting a thread per frame would cost more than it
// saves, so one helper waits for work for the life of the process.  Pieces
// are handed out as the threads come free, and a helper that has not begun
// by the time the caller has done every piece is not waited for: when the
// other core is busy with another program the redraw costs what it would on
// one core, not a time slice more.
#ifndef COLVANTRIX_RASTER_TWO_CORES_H
#define COLVANTRIX_RASTER_TWO_CORES_H

#include <functional>

// Runs job(piece, worker) for every piece in [0, pieces), each once, on the
// calling thread (worker 0) and the helper (worker 1) at the same time, and
// returns when all are done.  Pieces run at once must not write the same
// memory; `worker` tells which thread's own scratch a piece may use.  With
// one core, or when the helper cannot be started, all run here.  Called from
// one thread at a time (the GUI thread); a job must not call it again.
void Run_in_pieces(int pieces, const std::function<void(int piece, int worker)> &job);

// 2 when pieces can run at the same time, else 1.
int Parallel_workers();

#endif
