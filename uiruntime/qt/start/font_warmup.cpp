// font_warmup.cpp - see font_warmup.h.
#include "font_warmup.h"

#include <fontconfig/fontconfig.h>

#include <cassert>
#include <system_error>

void uir::beginFontWarmup(FontWarmup *warmup)
{
    assert(warmup && !warmup->thread.joinable());
    try {
        // A configuration that cannot be read is the font database's to
        // report, as it would without this; the result is not looked at.
        warmup->thread = std::thread([] { (void)FcInit(); });
    } catch (const std::system_error &) {
    }
}

void uir::endFontWarmup(FontWarmup *warmup)
{
    assert(warmup);
    if (warmup->thread.joinable())
        warmup->thread.join();
}
