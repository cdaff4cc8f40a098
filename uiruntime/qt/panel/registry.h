// registry.h - the run-time's own state: the application, the panels it has
// built and the event loop.  Internal to uiruntime/qt; tests that drive real
// widgets may include it to reach them.
#ifndef COLVANTRIX_UIRUNTIME_QT_REGISTRY_H
#define COLVANTRIX_UIRUNTIME_QT_REGISTRY_H

#include "uiruntime.h"

#include <QByteArray>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>

class QAction;
class QApplication;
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
    QPointer<QObject> watch;                 // the FileWatch of WatchFile
};

// The application, or nullptr before a successful InitUIRuntime.
QApplication *application();

// Sets what GetUIRuntimeErrorText gives: one line, no newline; "" after a
// success.
void setErrorText(const QByteArray &text);

// Registers a built panel and returns its new handle (>= 1).
int addPanel(const Panel &panel);

// The panel for `handle`, or nullptr.
Panel *panel(int handle);

// Forgets the panel; the caller deletes the window.
void removePanel(int handle);

// The panel for `handle`; on failure (no application, no such panel)
// nullptr and *err set to a negative UIR_ERR_*.
Panel *panelOrError(int handle, int *err);

// The control `id` of panel `handle`; on failure nullptr and *err set to a
// negative UIR_ERR_*.
QWidget *control(int handle, int id, int *err);

// The graph control `id` of panel `handle`, as control() does.
UirGraph *graph(int handle, int id, int *err);

// Handlers run inside this guard, so that DiscardPanel knows not to delete a
// window whose event is still being delivered.
struct DispatchGuard {
    DispatchGuard();
    ~DispatchGuard();
    DispatchGuard(const DispatchGuard &) = delete;
    DispatchGuard &operator=(const DispatchGuard &) = delete;
};
bool dispatching();

// The path of the drop being delivered, for GetDroppedFile; empty otherwise.
void setDroppedFile(const QByteArray &path);
QByteArray droppedFile();

// Where a bare UI description name is looked for: beside the executable,
// then in share/colvantrix under the install prefix.  A name with a
// directory part is used as it is.
QStringList uiFileCandidates(const QString &name);

// The first of uiFileCandidates(name) that exists, or "".
QString resolveUiFile(const QString &name);

} // namespace uir

#endif
