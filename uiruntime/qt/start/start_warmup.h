// start_warmup.h - work the window's first build would do on the main
// thread, done beforehand on a thread of its own while the main thread is
// busy with something that does not need it.
//
// The first text a widget is given makes Qt's accessibility bridge, which
// waits for a connection to the session bus (where there is none, D-Bus
// first starts a helper to look for one); the first widget that measures a
// text makes Qt's font database, and fontconfig then reads and parses its
// configuration files; the menu bar, as it is made, gives its extension
// button an icon, and reading that PNG loads every image format plugin to
// ask it whether it reads PNG.  Some 8 ms of the build, none of it anything
// the main thread must do itself: Qt keeps one session bus connection for
// the process, made on a thread of its own for whichever thread asks
// first; fontconfig keeps one configuration, made by whichever thread
// asks first; and Qt's font database and plugin loaders lock themselves
// and hand a plugin loaded on another thread to the main one.
// A bus connection made off the main thread does not hold back what comes
// in until the event loop runs, as one made on it does; but what comes in
// for the window's objects is handed to them as events of the main thread,
// which wait for the loop all the same.  What the warm-ups do is only ever
// done sooner; nothing they find is looked at, so one that fails changes
// nothing.
#ifndef COLVANTRIX_UIRUNTIME_QT_START_WARMUP_H
#define COLVANTRIX_UIRUNTIME_QT_START_WARMUP_H

#include <thread>

namespace uir {

struct Warmup {
    std::thread thread; // not joinable: never started, or joined
    Warmup() = default;
    Warmup(const Warmup &) = delete;
    Warmup &operator=(const Warmup &) = delete;
    ~Warmup(); // waits, as endWarmup
};

// Reads fontconfig's configuration.  Needs no application: begun before
// it is made, beside Qt's start.
void beginFontConfigWarmup(Warmup *warmup);

// Connects to the session bus (on the platforms whose accessibility bridge
// would), fills Qt's font database and loads the image format plugins.
// Needs the application made (a bus connection made before it is
// refused), and its library paths as they will stay (they pick the
// plugins).
void beginBuildWarmup(Warmup *warmup);

// Waits until the warm-up is done, if one was begun.  Safe to call again
// and on a warm-up that never began.
void endWarmup(Warmup *warmup);

} // namespace uir

#endif
