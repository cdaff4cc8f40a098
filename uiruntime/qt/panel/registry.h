// registry.h - the panels LoadPanel has built, by handle, and the lookups
// every panel, control and graph operation starts with.  Internal to
// uiruntime/qt; tests that drive real widgets may include it to reach them.
#ifndef COLVANTRIX_UIRUNTIME_QT_REGISTRY_H
#define COLVANTRIX_UIRUNTIME_QT_REGISTRY_H

#include "uiruntime.h"

#include <QHash>
#include <QPointer>

class QAction;
class QMenu;
class QWidget;
class UirGraph;

namespace uir {

// What LoadPanel built for one panel handle.  The widgets are owned by the
// window; the run-time deletes the window in DiscardPanel.
struct Panel {
    int resourceId = 0;
    UirPanelHandler dropHandler = nullptr;  // uirDropCallback
    UirPanelHandler watchHandler = nullptr; // uirWatchCallback
    QPointer<QWidget> window;
    int menuBarId = 0;
    QHash<int, QPointer<QWidget>> controls;  // control id -> widget
    QHash<int, QPointer<QAction>> menuItems; // menu item id -> action
    QHash<int, QPointer<QMenu>> menus;       // menu id -> menu, for AddMenuCheckItem
    QPointer<QObject> watch;                 // the FileWatch of WatchFile
};

// Registers a built panel, which must have its window, and returns its new
// handle (>= 1, never given before).  The registry keeps a copy; the window
// stays owned as Panel says.
int addPanel(const Panel &panel);

// The panel for `handle`, or nullptr when there is none (never registered,
// removed, or its window gone).  The pointer is valid until the next
// addPanel or removePanel; a panel it gives always has its window.
Panel *panel(int handle);

// Forgets the registered panel `handle`; the caller deletes the window.
void removePanel(int handle);

// The panel for `handle`, as panel() gives it; on failure (no application,
// no such panel) nullptr and *err set to a negative UIR_ERR_*.  `err` must
// not be null.  Must be called on the application's thread.
Panel *panelOrError(int handle, int *err);

// The control `id` of panel `handle`; on failure nullptr and *err set to a
// negative UIR_ERR_*.  `err` must not be null.
QWidget *control(int handle, int id, int *err);

// The graph control `id` of panel `handle`, as control() does; a control
// that is no graph gives UIR_ERR_BAD_CONTROL.
UirGraph *graph(int handle, int id, int *err);

} // namespace uir

#endif
