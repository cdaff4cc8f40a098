/* lifecycle.cpp - start-up, shutdown and the two ways to stop. */
#include "app.h"

#include "../dataset/dataset.h"
#include "../graph/graph.h"
#include "colvantrix_ids.h"
#include "uiruntime.h"

#include <cstdio>

int panelHandle;

/* A start that fails must not fail in silence: the run-time says what it
 * could not do, in one line. */
static int Start_failed(void)
{
    const char *why = GetUIRuntimeErrorText();
    fprintf(stderr, "colvantrix: %s\n",
            why && why[0] ? why : "the window could not be brought up");
    return -1;
}

int Colvantrix_Main(int argc, char *argv[])
{
    /* Answered before the run-time comes up, so they need no display. */
    if (Answer_command_line(argc, argv))
        return 0;
    if (InitUIRuntime(0, argv, 0) == 0)
        return Start_failed();
    /* The run-time has taken its own options out of argv by now. */
    const char *fileArgument = argv && argv[0] ? argv[1] : nullptr;
    panelHandle = LoadPanel(0, UIR_FILE_NAME, PANEL);
    if (panelHandle < 0)
        return Start_failed();
    /* The window is up before any data memory exists, so that the memory
     * message has a window to belong to. */
    DisplayPanel(panelHandle);
    Initialize_DATA();
    Initialize_Colvantrix();
    /* A file named on the command line opens as if chosen from the menu. */
    if (fileArgument)
        Open_file(fileArgument);
    RunUserInterface();
    /* Reached after a quit request, whichever way it came. */
    Finish();
    DiscardPanel(panelHandle);
    return 0;
}

void Initialize_Colvantrix(void)
{
    status = 0;
    SetCtrlVal(panelHandle, PANEL_CHK_XDATA, status);
}

int Panel_Proc(int panel, int event, void *callbackData, int eventData1, int eventData2)
{
    (void)panel;
    (void)callbackData;
    (void)eventData1;
    (void)eventData2;
    if (event == UIR_EVENT_CLOSE)
        QuitUserInterface(0);
    return 0;
}

void mnuExit(int menuBar, int menuItem, void *callbackData, int panel)
{
    (void)menuBar;
    (void)menuItem;
    (void)callbackData;
    (void)panel;
    QuitUserInterface(0);
}
