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

// Runs job(piece, worker) for every piece in [0, pieces), each at most once,
// on the calling thread (worker 0) and the helper (worker 1) at the same
// time, and returns when all are done.  Pieces run at once must not write
// the same memory; `worker` tells which thread's own scratch a piece may
// use.  With one core, with pieces <= 1, or when the helper cannot be
// started, all run here as worker 0.  `job` stays owned by the caller; the
// helper never holds on to it past the return.
//
// A job that throws: the thread it ran on takes no more pieces; the other
// finishes the piece it is in and may have claimed one more before it saw
// the failure, but takes none after that, so most pieces not yet begun are
// not run.  Once the helper is out of the job (when it has begun;
// one that has not begun never touches it), the exception is rethrown here.
// When both threads throw, the first one caught is rethrown and the other
// dropped.  The runner is then ready for the next call.
//
// Re-entry:
// - Called from inside a job (on either thread), the inner call runs all its
//   pieces on that thread alone, in order, as the worker that thread is
//   running as.  Handing them to the helper could deadlock (the helper is
//   busy with the outer job, or is the very thread asking), and keeping the
//   worker means a piece still only ever touches the scratch of the thread
//   that runs it.
// - Called from another thread while a call is in progress, it throws
//   std::logic_error and runs nothing.  Running there as worker 0 would
//   share worker 0's scratch with the calling thread of the call already in
//   progress, and waiting would hide the misuse (callers are meant to be the
//   GUI thread alone); a thrown error is defined and shows at once.
void Run_in_pieces(int pieces, const std::function<void(int piece, int worker)> &job);

// 2 when pieces can run at the same time, else 1.
int Parallel_workers();

#endif
