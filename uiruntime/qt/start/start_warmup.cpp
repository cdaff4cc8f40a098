// start_warmup.cpp - see start_warmup.h.
#include "start_warmup.h"

#include <QBuffer>
#include <QDBusConnection>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImageReader>

#include <fontconfig/fontconfig.h>

#include <cassert>
#include <system_error>
#include <utility>

namespace {

// Runs `work` on the warm-up's thread; when no thread can be had, does
// nothing, and the work is done where it was always done.
template <typename Work> void begin(uir::Warmup *warmup, Work work)
{
    assert(warmup && !warmup->thread.joinable());
    try {
        warmup->thread = std::thread(std::move(work));
    } catch (const std::system_error &) {
    }
}

} // namespace

uir::Warmup::~Warmup() { endWarmup(this); }

void uir::beginFontConfigWarmup(Warmup *warmup)
{
    begin(warmup, [] { (void)FcInit(); });
}

void uir::beginBuildWarmup(Warmup *warmup)
{
    // Only the X11 and Wayland platforms make the accessibility bridge;
    // elsewhere (offscreen, say) nothing would connect to the bus at all.
    const QString platform = QGuiApplication::platformName();
    const bool bridged =
        platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
    begin(warmup, [bridged] {
        // The session bus first, the longest to wait for: the first text a
        // widget is given makes the accessibility bridge, which connects
        // to it, and where there is none D-Bus starts a helper to look for
        // one.  Then the font database, which the form measures text with,
        // before it makes the menu bar.
        if (bridged)
            (void)QDBusConnection::sessionBus();
        (void)QFontDatabase::families();
        // A reader told "png" asks each plugin, loading it, before it takes
        // the built-in reader, as the menu bar's icon will.
        QBuffer empty;
        empty.open(QIODevice::ReadOnly);
        QImageReader reader(&empty, "png");
        (void)reader.canRead();
    });
}

void uir::endWarmup(Warmup *warmup)
{
    assert(warmup);
    if (warmup->thread.joinable())
        warmup->thread.join();
}
