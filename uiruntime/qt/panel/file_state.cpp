// file_state.cpp - fileStateOf; see file_state.h.
#include "file_state.h"

#include <QFile>

#ifdef Q_OS_WIN
#include <QFileInfo>
#else
#include <sys/stat.h>
#endif

uir::FileState uir::fileStateOf(const QString &path)
{
    FileState s;
#ifdef Q_OS_WIN
    // No inode here: the time the file was made tells a new file from the
    // old one closely enough.
    QFileInfo info(path);
    if (!info.exists())
        return s;
    s.exists = true;
    s.inode = quint64(info.birthTime().toMSecsSinceEpoch());
    s.size = info.size();
    s.changedNs = info.lastModified().toMSecsSinceEpoch() * 1000000;
#else
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return s;
    s.exists = true;
    s.device = quint64(st.st_dev);
    s.inode = quint64(st.st_ino);
    s.size = qint64(st.st_size);
    s.changedNs = qint64(st.st_mtim.tv_sec) * 1000000000 + qint64(st.st_mtim.tv_nsec);
#endif
    return s;
}
