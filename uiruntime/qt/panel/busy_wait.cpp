// busy_wait.cpp - WaitWhileBusy: an event loop of its own that keeps the
// window painted while the program's work runs on another thread, its
// menus open to look at, taking no other input but Escape.
#include "registry.h"
#include "runtime_start.h"
#include "uiruntime.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cassert>
#include <vector>

namespace {

bool isInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::HoverLeave:
    case QEvent::ToolTip:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

// Whether `o` is the menu bar, a menu, or inside one.
bool inMenus(const QObject *o)
{
    for (; o; o = o->parent())
        if (qobject_cast<const QMenuBar *>(o) || qobject_cast<const QMenu *>(o))
            return true;
    return false;
}

// Nothing the program would do with the user's input is safe before its
// work is done.  The menus open, to look at, with their commands off (see
// Commands_off); every other input is dropped, and Escape asks to stop.  Painting, resizing and the program's own changes go
// on.  A window hands its input on to a widget, where it is judged.
class BusyFilter : public QObject {
public:
    bool stopAsked = false;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        if (!isInput(e->type()) || watched->isWindowType() || inMenus(watched))
            return QObject::eventFilter(watched, e);
        // With a menu open, Escape goes to it, and closes it.
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape)
            stopAsked = true;
        // A close ignored leaves the window open.
        e->ignore();
        return true;
    }
};

// Every command of the window off for the wait, and back on after: those
// that were on.  A menu's own item stays on, so that the menu opens.
class Commands_off {
public:
    explicit Commands_off(QWidget *window)
    {
        for (QAction *a : window->findChildren<QAction *>())
            if (a->isEnabled() && !a->menu()) {
                a->setEnabled(false);
                m_off.push_back(a);
            }
    }
    ~Commands_off()
    {
        for (const QPointer<QAction> &a : m_off)
            if (a)
                a->setEnabled(true);
    }
    Commands_off(const Commands_off &) = delete;
    Commands_off &operator=(const Commands_off &) = delete;

private:
    std::vector<QPointer<QAction>> m_off;
};

} // namespace

int WaitWhileBusy(int panel, int intervalMs, UIR_BUSY_POLL poll, void *context)
{
    int err = 0;
    uir::Panel *p = uir::panelOrError(panel, &err);
    if (!p)
        return err;
    if (!poll)
        return UIR_ERR_BAD_ARGUMENT;
    assert(uir::onApplicationThread());
    if (poll(context, 0))
        return 0;
    const Commands_off off(p->window);
    BusyFilter filter;
    qApp->installEventFilter(&filter);
    QEventLoop loop;
    QTimer timer;
    timer.setInterval(std::max(intervalMs, 10));
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        if (poll(context, filter.stopAsked ? 1 : 0))
            loop.quit();
    });
    timer.start();
    loop.exec();
    timer.stop();
    qApp->removeEventFilter(&filter);
    return 0;
}
