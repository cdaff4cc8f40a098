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

#endif /* COLVANTRIX_IDS_H */
