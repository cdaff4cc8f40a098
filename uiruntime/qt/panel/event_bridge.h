// event_bridge.h - turns Qt's signals and events on a loaded panel into
// calls of the program's handlers, with the event codes of uiruntime.h.
#ifndef COLVANTRIX_UIRUNTIME_QT_EVENT_BRIDGE_H
#define COLVANTRIX_UIRUNTIME_QT_EVENT_BRIDGE_H

#include "uiruntime.h"

#include <QObject>

class QAction;
class QWidget;

namespace uir {

// Delivers close, activate and deactivate of a top-level window to its panel
// handler, and a file dropped on it to its drop handler; either handler may
// be null, and a null drop handler leaves the window refusing drops.  A
// close request is refused: the panel lives until DiscardPanel.  Owned by
// `window` (not null).
class PanelEvents : public QObject {
    Q_OBJECT
public:
    PanelEvents(QWidget *window, int handle, UirPanelHandler handler, UirPanelHandler dropHandler);
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool dropEvent(QEvent *event);
    int m_handle;
    UirPanelHandler m_handler;
    UirPanelHandler m_dropHandler;
};

// Delivers a control's commit (the user changed it) and focus changes to
// `handler`, which may be null (the control then reports nothing).  Owned by
// `control` (not null).
class ControlEvents : public QObject {
    Q_OBJECT
public:
    ControlEvents(QWidget *control, int panelHandle, int controlId, UirCtrlHandler handler);
    bool eventFilter(QObject *watched, QEvent *event) override;
    void commit();

private:
    void deliver(int event);
    int m_panel;
    int m_control;
    UirCtrlHandler m_handler;
};

// Calls `handler` (not null) with `callbackData` when `action` (not null)
// is triggered, for as long as the action lives.
void bindMenuItem(QAction *action, int menuBarId, int itemId, int panelHandle,
                  UirMenuHandler handler, void *callbackData);

} // namespace uir

#endif
