// file_watch.h - follows the one file a panel watches (WatchFile) and tells
// the panel's watch handler when it changes and when it has settled.
#ifndef COLVANTRIX_UIRUNTIME_QT_FILE_WATCH_H
#define COLVANTRIX_UIRUNTIME_QT_FILE_WATCH_H

#include "uiruntime.h"

#include <QObject>
#include <QString>

class QFileSystemWatcher;
class QTimer;

namespace uir {

// Reports changes of the file `path` (not empty) to `handler` as
// UIR_EVENT_FILE_CHANGED for panel `panelHandle`, a few times a second at
// most, and UIR_EVENT_FILE_SETTLED once it has stayed the same a while.  A
// null `handler` (a form that names none) makes it report nothing.  Owned
// by `parent` (not null), the panel's window; deleting it ends the watch.
class FileWatch : public QObject {
    Q_OBJECT
public:
    FileWatch(QObject *parent, int panelHandle, UirPanelHandler handler, const QString &path);

private:
    void changed();
    void deliver();
    void deliverSettled();
    int m_panel;
    UirPanelHandler m_handler;
    QString m_path;
    QFileSystemWatcher *m_watcher;
    QTimer *m_quiet;
    QTimer *m_settle; // runs out once the file has stayed the same a while
};

} // namespace uir

#endif
