// handler_lookup.h - the program's handlers by the names the UI description
// and AddMenuCheckItem give them.  Apart from the rest, so that only what
// binds handlers needs the program's uirHandlers to link.
#ifndef COLVANTRIX_UIRUNTIME_QT_HANDLER_LOOKUP_H
#define COLVANTRIX_UIRUNTIME_QT_HANDLER_LOOKUP_H

#include "uiruntime.h"

class QString;

namespace uir {

// The entry of uirHandlers named `name`, or nullptr.
const UirHandler *findHandler(const QString &name);

} // namespace uir

#endif
