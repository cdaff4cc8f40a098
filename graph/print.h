/* print.h - File > Print: the graph on paper. */
#ifndef COLVANTRIX_PRINT_H
#define COLVANTRIX_PRINT_H

/* File > Print...: asks where and how to print, then prints the graph as
 * the window shows it on one page.  Cancel prints nothing; a printer (or
 * file) that does not take the page is told in a message box. */
void mnuPrint(int menuBar, int menuItem, void *callbackData, int panel);

#endif /* COLVANTRIX_PRINT_H */
