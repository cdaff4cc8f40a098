// window_fit.cpp - keeps a window within its screen; see window_fit.h.
#include "window_fit.h"

#include <QScreen>
#include <QWidget>

#include <cassert>

void uir::fitOnScreen(QWidget *window)
{
    assert(window);
    QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    // Room for the window frame, which the size does not include.
    const QSize room = free.size() - QSize(16, 48);
    if (window->width() <= room.width() && window->height() <= room.height())
        return;
    window->resize(window->size().boundedTo(room));
    window->move(free.topLeft());
}
