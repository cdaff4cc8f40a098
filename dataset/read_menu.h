/* read_menu.h - the Read menu: the reading options as check items that
 * hold for the rest of the run, and the keys the status line offers them
 * by.  Nothing of them is kept between runs. */
#ifndef COLVANTRIX_READ_MENU_H
#define COLVANTRIX_READ_MENU_H

#include "read_report.h"

/* Checks the Read menu item of each option on in Open_options() and clears
 * the others, without reading anything. */
void Show_read_options(void);

/* The options the reader has now, each offered by its Read menu item's
 * shortcut as the window shows it ("" for an item without one).  The
 * strings are owned here and hold until the next call. */
REPORT_HINTS Read_menu_hints(void);

/* Read > ...: each check item turns its option on or off as it now reads,
 * and the current file, if any, is read again with it as new data (the
 * view fits again: the columns may mean something else now). */
void mnuReadNames(int menuBar, int menuItem, void *callbackData, int panel);
void mnuReadComments(int menuBar, int menuItem, void *callbackData, int panel);
void mnuReadDecimalComma(int menuBar, int menuItem, void *callbackData, int panel);
void mnuReadCsv(int menuBar, int menuItem, void *callbackData, int panel);
void mnuReadRelative(int menuBar, int menuItem, void *callbackData, int panel);
void mnuReadNewest(int menuBar, int menuItem, void *callbackData, int panel);

#endif /* COLVANTRIX_READ_MENU_H */
