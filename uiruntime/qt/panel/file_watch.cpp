// file_watch.cpp - WatchFile and the FileWatch that follows the file; see
// file_watch.h.
#include "file_watch.h"
#include "event_loop.h"
#include "registry.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <ctime>

namespace uir {

namespace {

// Notification can miss a change (file systems without it, the moment
// between a delete and the name coming back); a stat this often finds it.
const int kPollMs = 1000;

// A file written on without a pause would have the viewer read and draw it
// at every frame, however long that takes.  Reports are spaced so that all
// the process does between them takes at most a small share of one core
// (a logger's few new rows cost little to show, and twenty-odd pictures a
// second look live), but never further apart than a tenth of a second
// unless that would take more than the larger share: a large file's
// picture stays live at some cost, and one that costs much to draw keeps
// the rest of the machine to the user and the writer.  A change after a
// quiet spell is reported at once all the same.
const double kQuietShare = 0.025;
const double kBusyShare = 0.15;
const qint64 kLongestSpacingMs = 100;

// The processor time of the whole process (every thread: drawing uses two),
// in microseconds: a report of a few new rows costs a millisecond or two,
// and counting it in whole milliseconds would take half of it for nothing.
qint64 processCpuUs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

} // namespace

qint64 reportSpacingMs(qint64 busyUs, int frameMs)
{
    assert(busyUs >= 0 && frameMs > 0);
    const double busyMs = double(busyUs) / 1000;
    const qint64 quiet = qint64(busyMs / kQuietShare);
    const qint64 polite = std::max(kLongestSpacingMs, qint64(busyMs / kBusyShare));
    return std::max<qint64>(frameMs, std::min(quiet, polite));
}

FileWatch::FileWatch(QObject *parent, int panelHandle, UirPanelHandler handler, const QString &path)
    : QObject(parent), m_panel(panelHandle), m_handler(handler), m_path(path),
      m_folder(QFileInfo(path).absolutePath()), m_seen(fileStateOf(path)),
      m_watcher(new QFileSystemWatcher(this)), m_poll(new QTimer(this)), m_report(new QTimer(this))
{
    assert(parent);
    assert(!path.isEmpty());
    // The folder too: a name whose file is renamed away, deleted or replaced
    // comes back through it.  Its other files are told apart by the state.
    m_watcher->addPath(m_folder);
    rewatch(m_seen);
    connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &FileWatch::look);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &FileWatch::look);
    m_poll->setInterval(kPollMs);
    connect(m_poll, &QTimer::timeout, this, &FileWatch::look);
    m_poll->start();
    m_report->setSingleShot(true);
    m_report->setTimerType(Qt::PreciseTimer);
    connect(m_report, &QTimer::timeout, this, &FileWatch::deliver);
}

void FileWatch::look()
{
    // A report is on its way and looks again when it goes: a writer that
    // flushes every row would otherwise cost a look at each.
    if (m_report->isActive())
        return;
    const FileState now = fileStateOf(m_path);
    rewatch(now);
    if (now == m_seen)
        return;
    m_seen = now;
    schedule();
}

void FileWatch::rewatch(const FileState &now)
{
    const bool watched = m_watcher->files().contains(m_path);
    // The system watches a file, not a name: once another file has the
    // name, the watch must move to it.
    if (watched && (!now.exists || now.otherFileThan(m_seen)))
        m_watcher->removePath(m_path);
    if (now.exists && !m_watcher->files().contains(m_path))
        m_watcher->addPath(m_path);
    if (!m_watcher->directories().contains(m_folder))
        m_watcher->addPath(m_folder);
}

int FileWatch::frameMs() const
{
    const auto *window = qobject_cast<const QWidget *>(parent());
    const QScreen *screen = window ? window->screen() : nullptr;
    const double rate = screen ? screen->refreshRate() : 0;
    return int(std::ceil(1000.0 / (rate >= 1 && rate <= 1000 ? rate : 60.0)));
}

void FileWatch::schedule()
{
    // Changes that come while a report is pending go with it.
    if (m_report->isActive())
        return;
    if (!m_sinceReport.isValid()) {
        m_report->start(0);
        return;
    }
    const qint64 spacing = reportSpacingMs(processCpuUs() - m_cpuAtReport, frameMs());
    m_report->start(int(std::clamp<qint64>(spacing - m_sinceReport.elapsed(), 0, 1000)));
}

void FileWatch::deliver()
{
    const FileState now = fileStateOf(m_path);
    rewatch(now);
    m_seen = now;
    m_sinceReport.start();
    m_cpuAtReport = processCpuUs();
    if (!m_handler)
        return;
    DispatchGuard guard;
    m_handler(m_panel, UIR_EVENT_FILE_CHANGED, nullptr, 0, 0);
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
