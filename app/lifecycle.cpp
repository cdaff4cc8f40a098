/* lifecycle.cpp - the window's start-up, its shutdown and the two ways to
 * stop. */
#include "app.h"
#include "command_line.h"

#include "../dataset/dataset.h"
#include "../dataset/long_read.h"
#include "../dataset/read_ahead.h"
#include "../dataset/read_menu.h"
#include "../graph/graph.h"
#include "colvantrix_ids.h"
#include "uiruntime.h"

#include <cstdlib>
#include <cstring>

int panelHandle;

/* What the run-time was given: Qt keeps a reference to it for as long as
 * it runs, so it lives as long as the process (the copy of a FILE that
 * starts with '-' too). */
static char **runtimeArgv;
static char *fileCopy;

/* A start that fails must not fail in silence: the run-time says what it
 * could not do, in one line. */
static int Start_failed(FILE *err)
{
    const char *why = GetUIRuntimeErrorText();
    fprintf(err, "colvantrix: %s\n", why && why[0] ? why : "the window could not be brought up");
    return -1;
}

/* A start that fails once the read ahead began: the read is let finish
 * (it owns the store), then the failure is told. */
static int Start_abandoned(READ_AHEAD *ahead, FILE *err)
{
    Read_ahead_wait(ahead);
    Finish();
    return Start_failed(err);
}

/* The program's name, FILE right after it, then the window system's
 * options.  In that place the run-time's taking out of its own options
 * cannot move FILE, and on Windows FILE comes back in UTF-8 there.  A FILE
 * that starts with '-' goes as ./FILE, so that it is not taken for one of
 * them.  NULL when there is no memory for it. */
static char **Runtime_arguments(const COMMAND_LINE *line, char *program)
{
    static char fallbackName[] = "colvantrix";
    free(runtimeArgv);
    free(fileCopy);
    fileCopy = NULL;
    runtimeArgv = (char **)malloc((size_t)(line->numWindowArgs + 3) * sizeof(char *));
    if (!runtimeArgv)
        return NULL;
    int n = 0;
    runtimeArgv[n++] = program ? program : fallbackName;
    if (line->numFiles > 0) {
        char *file = line->files[0];
        if (file[0] == '-') {
            fileCopy = (char *)malloc(strlen(file) + 3);
            if (!fileCopy)
                return NULL;
            strcpy(fileCopy, "./");
            strcat(fileCopy, file);
            file = fileCopy;
        }
        runtimeArgv[n++] = file;
    }
    for (int i = 0; i < line->numWindowArgs; i++)
        runtimeArgv[n++] = line->windowArgs[i];
    runtimeArgv[n] = NULL;
    return runtimeArgv;
}

int Run_window(const COMMAND_LINE *line, char *program, FILE *err)
{
    Open_set_options(line->read.options);
    Open_set_columns(&line->read.columns);
    char **argv = Runtime_arguments(line, program);
    if (!argv) {
        fputs("colvantrix: not enough memory to start\n", err);
        return -1;
    }
    /* The file is read while the toolkit and the window come up; the
     * store it reads into is got quietly, and a failure to get it is told
     * below as ever.  Not the newest rows: that read goes through the
     * whole file, however long, and a start that fails would wait for it
     * before it could say why. */
    READ_AHEAD ahead = {};
    if (line->numFiles > 0 && !(line->read.options & READ_NEWEST))
        Read_ahead_start(&ahead, argv[1]);
    if (InitUIRuntime(0, argv, 0) == 0)
        return Start_abandoned(&ahead, err);
    /* The run-time has taken its own options out of argv by now. */
    const char *fileArgument = line->numFiles > 0 ? argv[1] : NULL;
    panelHandle = LoadPanel(0, UIR_FILE_NAME, PANEL);
    if (panelHandle < 0)
        return Start_abandoned(&ahead, err);
    /* A Read item the run-time refuses is the program's mistake, shown at
     * start rather than as an option that cannot be turned on. */
    if (!Make_read_menu()) {
        Start_abandoned(&ahead, err);
        DiscardPanel(panelHandle);
        return -1;
    }
    /* The window is up before any data memory is missed, so that the
     * memory message has a window to belong to. */
    DisplayPanel(panelHandle);
    /* A read of every row of a long file takes a while: the window is
     * painted, says how far it has come, and Escape stops it. */
    Read_ahead_wait_shown(&ahead);
    if (!ahead.allocated)
        Initialize_DATA();
    Initialize_Colvantrix();
    Show_read_options();
    /* A file named on the command line opens as if chosen from the menu. */
    if (fileArgument)
        Open_file_read_ahead(&ahead, fileArgument);
    if (fileArgument && line->follow)
        Follow_from_start(fileArgument);
    if (fileArgument && line->read.suggested)
        Read_current_file_suggested();
    RunUserInterface();
    /* Reached after a quit request, whichever way it came.  The graph reads
     * the columns where they lie, so it goes before they do. */
    DiscardPanel(panelHandle);
    Finish();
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
