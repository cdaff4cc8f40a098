// picture_panel.cpp - NewPictureGraph: a panel that is nothing but a hidden
// graph, for pictures drawn without a window or a UI description.
#include "registry.h"
#include "runtime_start.h"
#include "uirgraph.h"

#include "uiruntime.h"

#include <cassert>

int NewPictureGraph(int control, int width, int height)
{
    if (!uir::application())
        return UIR_ERR_NOT_INITIALISED;
    assert(uir::onApplicationThread());
    if (control < 0 || width < 1 || height < 1 || width > UIR_MAX_PICTURE_SIDE ||
        height > UIR_MAX_PICTURE_SIDE)
        return UIR_ERR_BAD_ARGUMENT;
    // The graph is its own window, never shown.  A hidden widget gets its
    // resize event only when shown, so the graph is told its size here: it
    // lays out and draws at that size, as the window's graph does at its own.
    auto *g = new UirGraph;
    g->setAttribute(Qt::WA_DontShowOnScreen);
    g->resize(width, height);
    g->setViewport(g->rect());
    uir::Panel p;
    p.window = g;
    p.controls.insert(control, g);
    return uir::addPanel(p);
}
