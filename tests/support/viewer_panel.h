// viewer_panel.h - the viewer's panel brought up for a Qt test as the
// program brings it up.
#ifndef COLVANTRIX_TESTS_VIEWER_PANEL_H
#define COLVANTRIX_TESTS_VIEWER_PANEL_H

#include "app/app.h"
#include "dataset/dataset.h"
#include "dataset/read_menu.h"
#include "colvantrix_ids.h"
#include "uiruntime.h"

#include "when_modal.h"

#include <cstdio>

// Brings the run-time up for the test `name` and loads the viewer's panel
// into panelHandle, its Read menu made, with the data allocated; with
// `shown`, also shows it and starts as the program does
// (Initialize_Colvantrix).  False when the run-time or the panel cannot be
// had.
inline bool startViewerPanel(const char *name, bool shown)
{
    static char program[64];
    static char *argv[] = {program, nullptr};
    std::snprintf(program, sizeof program, "%s", name);
    if (InitUIRuntime(nullptr, argv, 0) != 1)
        return false;
    panelHandle = LoadPanel(0, UIR_FILE_NAME, PANEL);
    if (panelHandle < 0 || !Make_read_menu())
        return false;
    if (shown && DisplayPanel(panelHandle) != 0)
        return false;
    Initialize_DATA();
    if (shown)
        Initialize_Colvantrix();
    return true;
}

#endif
