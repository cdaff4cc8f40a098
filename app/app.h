/* app.h - the program's start, its event loop and its two ways to stop. */
#ifndef COLVANTRIX_APP_H
#define COLVANTRIX_APP_H

/* The main panel, set once at start and passed to every run-time call on it. */
extern int panelHandle;

/* The whole life of the program, as main runs it: answers --help and
 * --version without any window, or else brings up the run-time and the
 * panel, allocates the dataset, opens the file named by the first argument
 * left after the run-time's own, if any, runs the event loop, tears down.
 * Returns 0 after a normal run or an answered option, -1 when the run-time
 * or the panel cannot be brought up (then no window is ever shown, and one
 * line on standard error says why). */
int Colvantrix_Main(int argc, char *argv[]);

/* When one of the first `argc` arguments after argv[0] is --help (or -h) or
 * --version, prints the usage or the version on standard output and returns
 * 1; otherwise returns 0 and prints nothing. */
int Answer_command_line(int argc, char *argv[]);

/* Clears the X-data flag and the check box that shows it. */
void Initialize_Colvantrix(void);

/* The panel's handler: a close request ends the event loop.  Returns 0. */
int Panel_Proc(int panel, int event, void *callbackData, int eventData1, int eventData2);

/* File > Exit: ends the event loop. */
void mnuExit(int menuBar, int menuItem, void *callbackData, int panel);

#endif /* COLVANTRIX_APP_H */
