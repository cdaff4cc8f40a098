/* app.h - the program's start, its event loop and its two ways to stop. */
#ifndef COLVANTRIX_APP_H
#define COLVANTRIX_APP_H

#include <stdio.h>

struct COMMAND_LINE;

/* The main panel, set once at start and passed to every run-time call on it. */
extern int panelHandle;

/* The whole life of the program, as main runs it: Colvantrix_Run with
 * standard output and standard error. */
int Colvantrix_Main(int argc, char *argv[]);

/* Works out the command line (argc entries of argv, argv[0] the program)
 * before anything else, then does what it asks, writing answers and data
 * to `out` and every complaint, one line each, to `err`:
 *   --help, --version: the answer on `out`, no run-time call; returns 0;
 *   a mistake: one line on `err` that names --help; returns 2;
 *   --check, --print, --save: no window, no run-time call; returns their
 *     status (0, 1 or 2, see command_line.h and picture.h);
 *   otherwise Run_window; it returns 0 after a normal run, -1 when the
 *     run-time or the panel cannot be brought up. */
int Colvantrix_Run(int argc, char *argv[], FILE *out, FILE *err);

/* The window's life: sets the reading options, brings up the run-time
 * with the window system's options, and the panel with its Read menu's
 * items; allocates the dataset, checks the Read menu's items of the
 * options on, opens FILE if one was given, runs the event loop, tears
 * down.  `program` is argv[0] (may be NULL).  Returns 0 after a normal
 * run, -1 when the run-time, the panel or a Read item cannot be brought up
 * (then no window is ever shown, and one line on `err` says why). */
int Run_window(const struct COMMAND_LINE *line, char *program, FILE *err);

/* Clears the X-data flag and the check box that shows it. */
void Initialize_Colvantrix(void);

/* The panel's handler: a close request ends the event loop.  Returns 0. */
int Panel_Proc(int panel, int event, void *callbackData, int eventData1, int eventData2);

/* File > Exit: ends the event loop. */
void mnuExit(int menuBar, int menuItem, void *callbackData, int panel);

#endif /* COLVANTRIX_APP_H */
