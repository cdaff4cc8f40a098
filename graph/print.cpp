/* print.cpp - File > Print. */
#include "print.h"

#include "../app/app.h"
#include "colvantrix_ids.h"
#include "uiruntime.h"

// Hands the panel's graph to PrintGraph and opens a message box only for a negative result; every
// other result ends without a word.
void mnuPrint(int menuBar, int menuItem, void *callbackData, int panel)
{
    (void)menuBar;
    (void)menuItem;
    (void)callbackData;
    (void)panel;
    if (PrintGraph(panelHandle, PANEL_GRAPH) < 0)
        MessagePopup("Print Graph",
                     "The graph was not printed: the printer, or the file chosen to print "
                     "to, did not take it.");
}
