// ui_file_lookup.h - where LoadPanel looks for a UI description it is given
// by name.
#ifndef COLVANTRIX_UIRUNTIME_QT_UI_FILE_LOOKUP_H
#define COLVANTRIX_UIRUNTIME_QT_UI_FILE_LOOKUP_H

#include <QString>
#include <QStringList>

namespace uir {

// Where a bare UI description name is looked for: beside the executable,
// then in share/colvantrix under the install prefix.  A name with a
// directory part is used as it is; "" gives no places at all.
QStringList uiFileCandidates(const QString &name);

// The first of uiFileCandidates(name) that exists, or "" when none does.
QString resolveUiFile(const QString &name);

} // namespace uir

#endif
