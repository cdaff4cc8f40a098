// event_bridge.cpp - Qt's events on a panel, its controls and its menu items
// turned into calls of the program's handlers; see event_bridge.h.
#include "event_bridge.h"
#include "dropped_file.h"
#include "event_loop.h"

#include <QAbstractButton>
#include <QAction>
#include <QDropEvent>
#include <QEvent>
#include <QWidget>

#include <cassert>

namespace uir {

PanelEvents::PanelEvents(QWidget *window, int handle, UirPanelHandler handler,
                         UirPanelHandler dropHandler)
    : QObject(window), m_handle(handle), m_handler(handler), m_dropHandler(dropHandler)
{
    assert(window);
    window->installEventFilter(this);
    if (dropHandler)
        window->setAcceptDrops(true);
}

// Takes a drag that brings a local file, and hands such a file, once
// dropped, to the drop handler.  Returns true for the events of a drag,
// which go no further.
bool PanelEvents::dropEvent(QEvent *event)
{
    assert(m_dropHandler);
    if (event->type() == QEvent::DragEnter) {
        auto *drag = static_cast<QDragEnterEvent *>(event);
        if (!localFileOf(drag->mimeData()).isEmpty())
            drag->acceptProposedAction();
        return true;
    }
    if (event->type() == QEvent::Drop) {
        auto *drop = static_cast<QDropEvent *>(event);
        const QString file = localFileOf(drop->mimeData());
        if (file.isEmpty())
            return true;
        drop->acceptProposedAction();
        deliverDroppedFile(m_handle, m_dropHandler, file);
        return true;
    }
    return false;
}

bool PanelEvents::eventFilter(QObject *watched, QEvent *event)
{
    // Pointing at a menu item sends its status tip to the window, which
    // would show it (mostly empty) in place of the program's status line
    // and leave it there.  The status line is the program's alone.
    if (event->type() == QEvent::StatusTip)
        return true;
    if (m_dropHandler && dropEvent(event))
        return true;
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
    if (m_handler) {
        DispatchGuard guard;
        m_handler(m_handle, code, nullptr, 0, 0);
    }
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
    assert(control);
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
    return QObject::eventFilter(watched, event);
}

void ControlEvents::commit() { deliver(UIR_EVENT_COMMIT); }

void ControlEvents::deliver(int event)
{
    if (!m_handler)
        return;
    DispatchGuard guard;
    m_handler(m_panel, m_control, event, nullptr, 0, 0);
}

void bindMenuItem(QAction *action, int menuBarId, int itemId, int panelHandle,
                  UirMenuHandler handler, void *callbackData)
{
    assert(action && handler);
    QObject::connect(action, &QAction::triggered, action,
                     [=]() {
                         DispatchGuard guard;
                         handler(menuBarId, itemId, callbackData, panelHandle);
                     });
}

} // namespace uir
