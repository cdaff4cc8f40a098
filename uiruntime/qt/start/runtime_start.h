// runtime_start.h - the application InitUIRuntime brings up, for the rest of
// the run-time to reach.
#ifndef COLVANTRIX_UIRUNTIME_QT_RUNTIME_START_H
#define COLVANTRIX_UIRUNTIME_QT_RUNTIME_START_H

class QApplication;

namespace uir {

// The application, or nullptr before a successful InitUIRuntime.  The
// run-time made it, or the host that made it first (a test harness) keeps
// owning it; either way it is never deleted while the program runs.
QApplication *application();

// True on the thread the application belongs to, and before there is one.
// The run-time's entry points that touch widgets assert it: uiruntime.h makes calling
// from another thread the caller's fault, and Qt's widgets would corrupt
// their state silently.
bool onApplicationThread();

// Waits for what InitUIRuntime began beside the window's first build (see
// start_warmup.h); LoadPanel calls it once that build is done.  Safe to
// call again, and when nothing was begun.
void endStartWarmup();

} // namespace uir

#endif
