// event_bridge.cpp - see event_bridge.h.
#include "event_bridge.h"
#include "registry.h"
#include "uirgraph.h"

#include <QAbstractButton>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <QAction>
#include <QEvent>
#include <QWidget>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <QStatusBar>

namespace uir {

PanelEvents::PanelEvents(QWidget *window, int handle, UirPanelHandler handler,
                         UirPanelHandler dropHandler)
    : QObject(window), m_handle(handle), m_handler(handler), m_dropHandler(dropHandler)
{
    window->installEventFilter(this);
    if (dropHandler)
        window->setAcceptDrops(true);
}

namespace {

// The first local file a drag carries, or "".
QString localFileOf(const QMimeData *mime)
{
    if (!mime || !mime->hasUrls())
        return QString();
    for (const QUrl &url : mime->urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return QString();
}

} // namespace

bool PanelEvents::eventFilter(QObject *watched, QEvent *event)
{
    // Pointing at a menu item sends its status tip to the window, which
    // would show it (mostly empty) in place of the program's status line
    // and leave it there.  The status line is the program's alone.
    if (event->type() == QEvent::StatusTip)
        return true;
    if (m_dropHandler && event->type() == QEvent::DragEnter) {
        auto *drag = static_cast<QDragEnterEvent *>(event);
        if (!localFileOf(drag->mimeData()).isEmpty())
            drag->acceptProposedAction();
        return true;
    }
    if (m_dropHandler && event->type() == QEvent::Drop) {
        auto *drop = static_cast<QDropEvent *>(event);
        const QString file = localFileOf(drop->mimeData());
        if (file.isEmpty())
            return true;
        drop->acceptProposedAction();
        DispatchGuard guard;
        setDroppedFile(file.toUtf8());
        m_dropHandler(m_handle, UIR_EVENT_FILE_DROPPED, nullptr, 0, 0);
        setDroppedFile(QByteArray());
        return true;
    }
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

void bindGraphNotes(QWidget *window)
{
    auto *main = qobject_cast<QMainWindow *>(window);
    QStatusBar *bar = main ? main->findChild<QStatusBar *>() : nullptr;
    if (!bar)
        return;
    for (UirGraph *graph : window->findChildren<UirGraph *>()) {
        auto *note = new QLabel(bar);
        note->setObjectName(QStringLiteral("graphNote"));
        note->setVisible(false);
        bar->addPermanentWidget(note);
        QObject::connect(graph, &UirGraph::noteChanged, note, [note](const QString &text) {
            note->setText(text);
            note->setVisible(!text.isEmpty());
        });
    }
}

void fitOnScreen(QWidget *window)
{
    QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    // Room for the window frame, which the size does not include.
    const QSize room = free.size() - QSize(16, 48);
    if (window->width() <= room.width() && window->height() <= room.height())
        return;
    window->resize(window->size().boundedTo(room));
    window->move(free.topLeft());
}

void bindMenuItem(QAction *action, int menuBarId, int itemId, int panelHandle,
                  UirMenuHandler handler)
{
    QObject::connect(action, &QAction::triggered, action,
                     [=]() {
                         DispatchGuard guard;
                         handler(menuBarId, itemId, nullptr, panelHandle);
                     });
}

FileWatch::FileWatch(QObject *parent, int panelHandle, UirPanelHandler handler, const QString &path)
    : QObject(parent), m_panel(panelHandle), m_handler(handler), m_path(path),
      m_watcher(new QFileSystemWatcher(this)), m_quiet(new QTimer(this)),
      m_settle(new QTimer(this))
{
    m_quiet->setSingleShot(true);
    m_quiet->setInterval(250);
    connect(m_quiet, &QTimer::timeout, this, &FileWatch::deliver);
    m_settle->setSingleShot(true);
    m_settle->setInterval(1000);
    connect(m_settle, &QTimer::timeout, this, &FileWatch::deliverSettled);
    m_settle->start();
    // The directory too: a file that is replaced rather than rewritten
    // leaves the watcher, and comes back through its directory.
    m_watcher->addPath(path);
    const QString dir = QFileInfo(path).absolutePath();
    m_watcher->addPath(dir);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &FileWatch::changed);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &FileWatch::changed);
}

void FileWatch::changed()
{
    if (QFileInfo::exists(m_path) && !m_watcher->files().contains(m_path))
        m_watcher->addPath(m_path);
    // Changes that come while one is pending are reported with it.
    if (!m_quiet->isActive())
        m_quiet->start();
    m_settle->start();
}

void FileWatch::deliver()
{
    if (!m_handler)
        return;
    DispatchGuard guard;
    m_handler(m_panel, UIR_EVENT_FILE_CHANGED, nullptr, 0, 0);
}

void FileWatch::deliverSettled()
{
    if (!m_handler)
        return;
    DispatchGuard guard;
    m_handler(m_panel, UIR_EVENT_FILE_SETTLED, nullptr, 0, 0);
}

} // namespace uir
