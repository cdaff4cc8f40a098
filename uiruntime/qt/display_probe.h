// display_probe.h - asks, before any QApplication exists, whether the window
// system Qt would pick for this environment and these arguments can come up.
// Qt ends the process from inside the QApplication constructor when it
// cannot, so InitUIRuntime asks first and can return a failure instead.
#ifndef COLVANTRIX_UIRUNTIME_QT_DISPLAY_PROBE_H
#define COLVANTRIX_UIRUNTIME_QT_DISPLAY_PROBE_H

#include <QByteArray>

namespace uir {

// Follows Qt's own choice of platform plugin: the -platform argument, else
// QT_QPA_PLATFORM, else the session type, else xcb; each entry of a
// ';'-separated list in turn.  An entry whose plugin is missing is skipped,
// as Qt skips it; "offscreen" and "minimal" always start; for "xcb" the X
// display is connected to and left again; any other plugin is started once
// in a short-lived child process, whose output is thrown away, and must give
// a screen and a window that widgets can paint on.
// `argv` is main's NULL-terminated vector and is only read.
// Returns true when one entry can start.  Otherwise returns false and sets
// *why to one line (no newline) naming what could not be reached and how to
// run without a display.
bool windowSystemCanStart(char **argv, QByteArray *why);

} // namespace uir

#endif
