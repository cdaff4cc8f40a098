// start_warmup.h - work the window's first build would do on the main
// thread, done beforehand on a thread of its own while the main thread is
// busy with something that does not need it.
//
// The first widget that measures a text makes Qt's font database, and
// fontconfig then reads and parses its configuration files; the menu bar,
// as it is made, gives its extension button an icon, and reading that PNG
// loads every image format plugin to ask it whether it reads PNG.  Some
// 5 ms of the build, none of it anything the main thread must do itself:
// fontconfig keeps one configuration for the process, made by whichever
// thread asks first, and Qt's font database and plugin loaders lock
// themselves and hand a plugin loaded on another thread to the main one.
// What the warm-ups do is only ever done sooner; nothing they find is
// looked at, so one that fails changes nothing.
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

// Fills Qt's font database and loads the image format plugins.  Needs the
// application made, and its library paths as they will stay (they pick the
// plugins).
void beginPluginWarmup(Warmup *warmup);

// Waits until the warm-up is done, if one was begun.  Safe to call again
// and on a warm-up that never began.
void endWarmup(Warmup *warmup);

} // namespace uir

#endif
