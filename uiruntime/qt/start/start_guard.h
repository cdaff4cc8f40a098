// start_guard.h - what the process says when Qt's platform plugin gives up
// while the application is being made.  Qt reports that as a fatal message
// and aborts right after; a plugin whose start cannot be foreseen (one that
// opens a frame buffer, a GPU, a network port) can only be caught there.
// LoadPanel keeps Qt's messages the same way while it reads the UI file,
// whose refusal it words itself.
#ifndef COLVANTRIX_UIRUNTIME_QT_START_GUARD_H
#define COLVANTRIX_UIRUNTIME_QT_START_GUARD_H

#include <QByteArray>

namespace uir {

// Installs a Qt message handler until endStartGuard.  Meanwhile warnings
// and other messages are kept, not printed, so that a start that fails
// leaves only one line behind.  A fatal message ends the process at once:
// it writes "colvantrix: " + `line` + newline to standard error and exits
// with status 255, the status main gives for a failed start, without
// running exit handlers (Qt is half made at that point).
// Must not be nested; call from the thread that makes the application.
void beginStartGuard(const QByteArray &line);

// Puts back the handler that was there before.  With `replay` the kept
// messages are then given to it, in order; without, they are dropped.
void endStartGuard(bool replay);

} // namespace uir

#endif
