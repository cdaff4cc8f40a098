// event_bridge.cpp - see event_bridge.h.
#include "event_bridge.h"
#include "registry.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QWidget>

namespace uir {

// The window is the QObject parent, so this filter is deleted with it and needs no other owner.
PanelEvents::PanelEvents(QWidget *window, int handle, UirPanelHandler handler)
    : QObject(window), m_handle(handle), m_handler(handler)
{
    window->installEventFilter(this);
}

bool PanelEvents::eventFilter(QObject *watched, QEvent *event)
{
    int code = 0;
    switch (event->type()) {
    case QEvent::Close:
        code = UIR_EVENT_CLOSE;
        break;
    case QEvent::WindowActivate:
        code = UIR_EVENT_GOT_FOCUS;
        break;
    case QEvent::WindowDeactivate:
        code = UIR_EVENT_LOST_FOCUS;
        break;
    default:
        return QObject::eventFilter(watched, event);
    }
    // Without a handler the event still takes the path below, so a close is refused then too.
    if (m_handler) {
        DispatchGuard guard;
        m_handler(m_handle, code, nullptr, 0, 0);
    }
    // The user's close is only a request: ignore() makes the close fail, and returning true keeps
    // the event from the window's own closeEvent. Activation events are just observed and go on to
    // the window.
    if (code == UIR_EVENT_CLOSE) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

ControlEvents::ControlEvents(QWidget *control, int panelHandle, int controlId,
                             UirCtrlHandler handler)
    : QObject(control), m_panel(panelHandle), m_control(controlId), m_handler(handler)
{
    control->installEventFilter(this);
    // clicked, not toggled: only the user's own change is a commit, never
    // SetCtrlVal.
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        connect(button, &QAbstractButton::clicked, this, &ControlEvents::commit);
}

bool ControlEvents::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn)
        deliver(UIR_EVENT_GOT_FOCUS);
    else if (event->type() == QEvent::FocusOut)
        deliver(UIR_EVENT_LOST_FOCUS);
    // Focus events must pass on, or the control would not show or handle its focus.
    return QObject::eventFilter(watched, event);
}

void ControlEvents::commit() { deliver(UIR_EVENT_COMMIT); }

// Both focus changes and commits end here, so this one null test covers them all.
void ControlEvents::deliver(int event)
{
    if (!m_handler)
        return;
    DispatchGuard guard;
    m_handler(m_panel, m_control, event, nullptr, 0, 0);
}

void bindMenuItem(QAction *action, int menuBarId, int itemId, int panelHandle,
                  UirMenuHandler handler)
{
    // The lambda copies the ids and handler because it runs after this function has returned. With
    // the action as context, the connection ends when the action is deleted. The handler is called
    // untested, so it must not be null. Setting a check mark with setChecked emits no triggered(),
    // so it does not reach the handler.
    QObject::connect(action, &QAction::triggered, action,
                     [=]() {
                         DispatchGuard guard;
                         handler(menuBarId, itemId, nullptr, panelHandle);
                     });
}

} // namespace uir
