// panel_display.cpp - DisplayPanel and DiscardPanel: putting a loaded panel
// on the screen, and taking it away for good.
#include "event_loop.h"
#include "registry.h"
#include "window_fit.h"

#include "uiruntime.h"

#include <QWidget>

#include <cassert>

using namespace uir;

int DisplayPanel(int handle)
{
    int err = 0;
    Panel *p = panelOrError(handle, &err);
    if (!p)
        return err;
    assert(p->window);
    fitOnScreen(p->window);
    p->window->show();
    p->window->raise();
    p->window->activateWindow();
    return 0;
}

int DiscardPanel(int handle)
{
    int err = 0;
    Panel *p = panelOrError(handle, &err);
    if (!p)
        return err;
    QWidget *w = p->window;
    assert(w);
    removePanel(handle);
    w->hide();
    // A handler of this very window may still be on the stack.
    if (dispatching())
        w->deleteLater();
    else
        delete w;
    return 0;
}
