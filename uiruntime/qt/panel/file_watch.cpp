// file_watch.cpp - WatchFile and the FileWatch that follows the file; see
// file_watch.h.
#include "file_watch.h"
#include "event_loop.h"
#include "registry.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>
#include <QWidget>

#include <cassert>

namespace uir {

FileWatch::FileWatch(QObject *parent, int panelHandle, UirPanelHandler handler, const QString &path)
    : QObject(parent), m_panel(panelHandle), m_handler(handler), m_path(path),
      m_watcher(new QFileSystemWatcher(this)), m_quiet(new QTimer(this)),
      m_settle(new QTimer(this))
{
    assert(parent);
    assert(!path.isEmpty());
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

int WatchFile(int panel, const char *path)
{
    int err = 0;
    uir::Panel *p = uir::panelOrError(panel, &err);
    if (!p)
        return err;
    delete p->watch;
    if (!path || !*path)
        return 0;
    p->watch = new uir::FileWatch(p->window, panel, p->watchHandler, QString::fromUtf8(path));
    return 0;
}
