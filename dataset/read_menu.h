/* read_menu.h - the Read menu: the reading options as check items that
 * hold for the rest of the run, and the keys the status line offers them
 * by.  Nothing of them is kept between runs. */
#ifndef COLVANTRIX_READ_MENU_H
#define COLVANTRIX_READ_MENU_H

#include "read_report.h"

/* Fills the Read menu of panelHandle (MENUBAR_READ) from the option table:
 * a check item a row, clear, in the table's order, all handled by
 * mnuReadOption.  Returns 1, or 0 when the run-time refused an item
 * (GetUIRuntimeErrorText says why; the items before it stay). */
int Make_read_menu(void);

/* Checks the Read menu item of each option on in Open_options() and clears
 * the others, without reading anything. */
void Show_read_options(void);

/* The options the reader has now, each offered by its Read menu item's
 * shortcut as the window shows it ("" for an item without one, or not
 * made).  The strings are owned here and hold until the next call. */
REPORT_HINTS Read_menu_hints(void);

/* Whether the last read that failed was one that did not happen as far as
 * the user is concerned: stopped (Escape), or of every row and too many
 * for memory.  The file shown before stays, and so should the options and
 * columns that asked for it. */
int Read_did_not_happen(void);

/* Read > any item: `callbackData` is the item's row of the option table;
 * its option is turned on or off as the item now reads, and the current
 * file, if any, is read again with it as new data (the view fits again:
 * the columns may mean something else now).  Data that is no row of the
 * table does nothing. */
void mnuReadOption(int menuBar, int menuItem, void *callbackData, int panel);

/* Read > As suggested: every option the status line's report offers for
 * the current file turned on at once (Read_current_file_suggested). */
void mnuReadSuggested(int menuBar, int menuItem, void *callbackData, int panel);

/* Read > Columns...: a dialog lists the current file's columns, each with
 * its name and first value, those read checked; up to 10 can be checked.
 * On OK the file is read again with those, as new data.  Without a file, a
 * message says there is nothing to pick from. */
void mnuReadColumns(int menuBar, int menuItem, void *callbackData, int panel);

#endif /* COLVANTRIX_READ_MENU_H */
