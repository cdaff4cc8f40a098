// registry.cpp - the panels LoadPanel has built, by handle; see registry.h.
#include "registry.h"
#include "runtime_start.h"
#include "uirgraph.h"

#include <QWidget>

#include <cassert>

namespace {

// Maps integer handles to Panel records and turns a handle and an id into a live widget. The
// lookups build on each other, graph on control, control on panelOrError and that on panel, so a
// failure low down comes back as null with *err already set. The map and the counter have no lock
// and belong to the application's thread.
QHash<int, uir::Panel> panels;
int nextPanelHandle = 1;

} // namespace

int uir::addPanel(const Panel &p)
{
    assert(onApplicationThread());
    assert(p.window);
    assert(nextPanelHandle > 0);
    // The counter only goes up, so a handle kept after removePanel finds nothing rather than a
    // newer panel.
    const int handle = nextPanelHandle++;
    assert(!panels.contains(handle));
    panels.insert(handle, p);
    return handle;
}

uir::Panel *uir::panel(int handle)
{
    auto it = panels.find(handle);
    // The QPointer turns null when the window is destroyed, so an entry still in the map then
    // counts as no panel.
    if (it == panels.end() || it->window.isNull())
        return nullptr;
    return &it.value();
}

void uir::removePanel(int handle)
{
    assert(panels.contains(handle));
    panels.remove(handle);
}

uir::Panel *uir::panelOrError(int handle, int *err)
{
    assert(err);
    if (!application()) {
        *err = UIR_ERR_NOT_INITIALISED;
        return nullptr;
    }
    assert(onApplicationThread());
    Panel *p = panel(handle);
    if (!p)
        *err = UIR_ERR_BAD_PANEL;
    return p;
}

QWidget *uir::control(int handle, int id, int *err)
{
    Panel *p = panelOrError(handle, err);
    if (!p)
        return nullptr;
    QWidget *w = p->controls.value(id);
    if (!w) {
        *err = UIR_ERR_BAD_CONTROL;
        return nullptr;
    }
    return w;
}

UirGraph *uir::graph(int handle, int id, int *err)
{
    QWidget *w = control(handle, id, err);
    if (!w)
        return nullptr;
    auto *g = qobject_cast<UirGraph *>(w);
    if (!g)
        *err = UIR_ERR_BAD_CONTROL;
    return g;
}
