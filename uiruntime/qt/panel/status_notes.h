// status_notes.h - the places in a panel's status bar where its graphs say
// what they have to say.
#ifndef COLVANTRIX_UIRUNTIME_QT_STATUS_NOTES_H
#define COLVANTRIX_UIRUNTIME_QT_STATUS_NOTES_H

class QWidget;

namespace uir {

// Gives each graph of `window` (not null) a place of its own in the status
// bar for what it has to say (the values a log axis leaves out), beside the
// program's status line and never over it.  The places belong to the status
// bar.  A window that is no main window, or has no status bar, gets none.
void bindGraphNotes(QWidget *window);

} // namespace uir

#endif
