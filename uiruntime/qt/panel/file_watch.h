// file_watch.h - follows the one file a panel watches (WatchFile), by its
// name, and tells the panel's watch handler when what the name leads to
// changes.
#ifndef COLVANTRIX_UIRUNTIME_QT_FILE_WATCH_H
#define COLVANTRIX_UIRUNTIME_QT_FILE_WATCH_H

#include "file_state.h"
#include "uiruntime.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

class QFileSystemWatcher;
class QTimer;

namespace uir {

// How long after a report the next one may come, in ms, when the process
// was busy `busyUs` microseconds of processor time since it (the report's
// reading and drawing among it) on a screen whose frame lasts `frameMs`: a
// frame at least; then what keeps the process within a fortieth of a core,
// or, when that is more than a tenth of a second, the longer of that tenth
// and what keeps it within a seventh.
qint64 reportSpacingMs(qint64 busyUs, int frameMs);

// Reports changes of what `path` (not empty) names to `handler` as
// UIR_EVENT_FILE_CHANGED for panel `panelHandle`, as WatchFile says: only
// when the file's state (FileState) differs from the one last seen, the
// first at once, then at most once a frame of the screen of `parent`, and
// no more often than keeps the process within a fortieth of a core or, where
// that would space them more than a tenth of a second, within a seventh;
// the last always.  A null `handler` (a form that names none) makes it report
// nothing.  Owned by `parent` (not null), the panel's window; deleting it
// ends the watch.
class FileWatch : public QObject {
    Q_OBJECT
public:
    FileWatch(QObject *parent, int panelHandle, UirPanelHandler handler, const QString &path);

private:
    // Looks at the file after a notification or on the slow poll.
    void look();
    // Keeps the system's watch on the file the name leads to now.
    void rewatch(const FileState &now);
    // Asks for a report on the next turn of the loop, or as long after the
    // last one as reportSpacingMs says.
    void schedule();
    int frameMs() const;
    void deliver();
    int m_panel;
    UirPanelHandler m_handler;
    QString m_path;
    QString m_folder;
    FileState m_seen; // the state last seen
    QFileSystemWatcher *m_watcher;
    QTimer *m_poll;    // the slow look, for what notification misses
    QTimer *m_report;  // the report pending
    QElapsedTimer m_sinceReport; // invalid before the first report
    qint64 m_cpuAtReport = 0;    // the process's processor time then, in microseconds
};

} // namespace uir

#endif
