// font_warmup.h - the system's font configuration read on a thread of its
// own while Qt starts.
//
// The first widget that measures a text makes Qt's font database, and
// fontconfig then reads and parses its configuration files and caches
// first, a few milliseconds the window waits for.  Nothing of that needs
// Qt, and fontconfig keeps one configuration for the process, made by
// whichever thread asks first and safe to ask for from any; so it is asked
// for beside the making of the application, which needs no fonts.
#ifndef COLVANTRIX_UIRUNTIME_QT_FONT_WARMUP_H
#define COLVANTRIX_UIRUNTIME_QT_FONT_WARMUP_H

#include <thread>

namespace uir {

struct FontWarmup {
    std::thread thread; // not joinable: never started, or joined
};

// Starts reading the configuration on another thread; when no thread can
// be had, does nothing (the font database reads it when it needs it).
void beginFontWarmup(FontWarmup *warmup);

// Waits until the configuration is read, if it is being read.  Safe to
// call again and on a warm-up that never started.
void endFontWarmup(FontWarmup *warmup);

} // namespace uir

#endif
