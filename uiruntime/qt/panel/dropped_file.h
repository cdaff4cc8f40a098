// dropped_file.h - a file dropped on a panel, handed to the panel's drop
// handler and, while it runs, to GetDroppedFile.
#ifndef COLVANTRIX_UIRUNTIME_QT_DROPPED_FILE_H
#define COLVANTRIX_UIRUNTIME_QT_DROPPED_FILE_H

#include "uiruntime.h"

#include <QString>

class QMimeData;

namespace uir {

// The first local file a drag carries, or "" when it carries none (or
// `mime` is null).
QString localFileOf(const QMimeData *mime);

// Calls the drop handler `handler` (not null) of panel `panelHandle` with
// UIR_EVENT_FILE_DROPPED; while it runs, GetDroppedFile gives `path` (not
// empty) in UTF-8, and "" again once it has returned.
void deliverDroppedFile(int panelHandle, UirPanelHandler handler, const QString &path);

} // namespace uir

#endif
