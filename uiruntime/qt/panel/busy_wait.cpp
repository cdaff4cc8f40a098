// busy_wait.cpp - WaitWhileBusy: an event loop of its own that keeps the
// window painted while the program's work runs on another thread, taking
// no input but Escape.
#include "registry.h"
#include "runtime_start.h"
#include "uiruntime.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>

#include <algorithm>
#include <cassert>

namespace {

// Nothing the program would do with the user's input is safe before its
// work is done: the input is dropped, and Escape asks to stop.  Painting,
// resizing and the program's own changes go on.
class BusyFilter : public QObject {
public:
    bool stopAsked = false;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent *>(e)->key() == Qt::Key_Escape)
                stopAsked = true;
            break;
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
        case QEvent::Close: // ignored, so that the window stays
            break;
        default:
            return QObject::eventFilter(watched, e);
        }
        e->ignore();
        return true;
    }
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
