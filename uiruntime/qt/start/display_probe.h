// display_probe.h - asks, before any QApplication exists, whether the window
// system Qt would pick for this environment and these arguments can come up.
// Qt ends the process from inside the QApplication constructor when it
// cannot, so InitUIRuntime asks first and can return a failure instead.
// Nothing here starts Qt's GUI side: the window systems that can be asked
// cheaply are asked directly, through their client libraries loaded at run
// time, and the others are left to start_guard.h.
#ifndef COLVANTRIX_UIRUNTIME_QT_DISPLAY_PROBE_H
#define COLVANTRIX_UIRUNTIME_QT_DISPLAY_PROBE_H

#include <QByteArray>

namespace uir {

// Follows Qt's own choice of platform plugin: the -platform argument, else
// QT_QPA_PLATFORM, else the system's own (on Linux by the session type,
// else xcb); each entry of a ';'-separated list in turn.  An entry whose
// plugin is missing is skipped, as Qt skips it; "offscreen" and "minimal" always start; for "xcb" the X
// display is connected to and left again, for "wayland" (and its variants)
// the compositor.  Any other plugin cannot be asked without starting it, so
// the answer for it is a guess that it starts: *foreseen is then false.
// `argv` is main's NULL-terminated vector and is only read.
// Returns true when an entry can start, or may; *why is then the line to
// give should it not start after all.  Returns false when none can start;
// *why is then the line to give.  Either line (no newline) names what could
// not be reached, or what could not start, and how to run without a display.
bool windowSystemCanStart(char **argv, QByteArray *why, bool *foreseen);

} // namespace uir

#endif
