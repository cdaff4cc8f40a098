/* colvantrix_ids.h - ids defined by the UI description Colvantrix.uir.
 *
 * The file carries each id as the `uirId` property of its widget or action;
 * keep the two in step (tests/uiruntime_qt_test checks that they are). */
#ifndef COLVANTRIX_IDS_H
#define COLVANTRIX_IDS_H

#define UIR_FILE_NAME "Colvantrix.uir"

#define PANEL 1               /* the main window */
#define PANEL_CHK_XDATA 2     /* check box: plot against column 1 */
#define PANEL_GRAPH 3         /* the graph */
#define PANEL_STATUS 4        /* the status line */

#define MENUBAR 1             /* the main window's menu bar */
#define MENUBAR_FILE_OPEN 2   /* File > Open... */
#define MENUBAR_FILE_EXIT 3   /* File > Exit */
#define MENUBAR_FILE_RELOAD 4 /* File > Reload */
#define MENUBAR_FILE_FOLLOW 5 /* File > Follow changes (a check item) */
#define MENUBAR_EDIT_COPY 6   /* Edit > Copy graph */

/* Seeing columns of any scale, and saving the picture. */
#define MENUBAR_VIEW_LOG_Y 7        /* View > Logarithmic Y axis (a check item) */
#define MENUBAR_VIEW_STACKED 8      /* View > One plot per column (a check item) */
#define MENUBAR_VIEW_SHOW_ALL 9     /* View > Show all columns */
#define MENUBAR_FILE_SAVE_GRAPH 10  /* File > Save graph as... */

/* Help, and the graph on paper. */
#define MENUBAR_HELP_KEYS 35   /* Help > Keys and mouse */
#define MENUBAR_HELP_ABOUT 36  /* Help > About Colvantrix */
#define MENUBAR_FILE_PRINT 37  /* File > Print... */
#define MENUBAR_READ 38        /* the Read menu: the program makes its check items at
                                  start, one a reading option (dataset/read_menu.cpp) */
#define MENUBAR_READ_SUGGESTED 39 /* Read > As suggested: every option the report offers */
#define MENUBAR_READ_COLUMNS 40   /* Read > Columns...: which of the file's columns are read */
/* Where the legend stands (three items, one checked), and fitting the view. */
#define MENUBAR_VIEW_LEGEND_INSIDE 25  /* View > Legend > Inside the plot */
#define MENUBAR_VIEW_LEGEND_OUTSIDE 26 /* View > Legend > Outside the plot */
#define MENUBAR_VIEW_LEGEND_HIDDEN 27  /* View > Legend > Hidden */
#define MENUBAR_VIEW_FIT 28            /* View > Fit (Home) */
#define MENUBAR_VIEW_MARKERS 20     /* View > Markers (a check item, on at start) */
/* How many of the newest rows the graph shows (five items, one checked). */
#define MENUBAR_VIEW_ROWS_ALL 41     /* View > Last rows > All rows (checked at start) */
#define MENUBAR_VIEW_ROWS_1000 42    /* View > Last rows > Last 1000 */
#define MENUBAR_VIEW_ROWS_10000 43   /* View > Last rows > Last 10000 */
#define MENUBAR_VIEW_ROWS_100000 44  /* View > Last rows > Last 100000 */
#define MENUBAR_VIEW_ROWS_TYPED 45   /* View > Last rows > Last N rows... (asks for N) */

#endif /* COLVANTRIX_IDS_H */
