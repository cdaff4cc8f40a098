// file_state.h - what a name in the file system leads to, as far as telling
// a change of it goes: whether it exists, which file it is, its size and
// when it last changed.
#ifndef COLVANTRIX_UIRUNTIME_QT_FILE_STATE_H
#define COLVANTRIX_UIRUNTIME_QT_FILE_STATE_H

#include <QString>
#include <QtGlobal>

namespace uir {

struct FileState {
    bool exists = false;
    quint64 device = 0, inode = 0; // which file; 0 where the system has no such numbers
    qint64 size = 0;
    qint64 changedNs = 0; // time of last change, in the finest steps the system keeps
    bool operator==(const FileState &o) const
    {
        return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
               changedNs == o.changedNs;
    }
    bool operator!=(const FileState &o) const { return !(*this == o); }
    // Another file than `o` under the same name (both exist).
    bool otherFileThan(const FileState &o) const
    {
        return exists && o.exists && (device != o.device || inode != o.inode);
    }
};

// The state of what `path` names now, following symbolic links; one stat,
// nothing read.  A name that leads nowhere (or cannot be looked at) is a
// state that does not exist.
FileState fileStateOf(const QString &path);

} // namespace uir

#endif
