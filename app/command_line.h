/* command_line.h - what the user asked for on the command line, worked out
 * in full before anything needs a display, the UI file or the data memory.
 *
 *   colvantrix [OPTIONS] [FILE]                the window, FILE opened at start
 *   colvantrix [OPTIONS] --follow FILE         the same, FILE followed as it changes
 *   colvantrix [OPTIONS] --check FILE...       what each FILE reads as, no window
 *   colvantrix [OPTIONS] --print FILE          FILE's rows as read, no window
 *   colvantrix [OPTIONS] FILE --save PICTURE   FILE drawn into PICTURE, no window
 *
 * Options and files may come in any order; "--" ends the options. */
#ifndef COLVANTRIX_COMMAND_LINE_H
#define COLVANTRIX_COMMAND_LINE_H

#include "picture.h"

#include "../dataset/dataset.h"

#include <stdio.h>

/* What to do. */
#define COMMAND_WINDOW 0  /* the window; `files` holds 0 or 1 FILE */
#define COMMAND_CHECK 1   /* --check: 1 or more files */
#define COMMAND_PRINT 2   /* --print: 1 file */
#define COMMAND_SAVE 3    /* --save: 1 file, `picture` and `view` */
#define COMMAND_HELP 4    /* --help or -h, wherever given */
#define COMMAND_VERSION 5 /* --version or -v */
#define COMMAND_REFUSED 6 /* a mistake; `refusal` says which */

/* The longest refusal, NUL included. */
#define COMMAND_REFUSAL_SIZE 256

typedef struct COMMAND_LINE {
    int mode;                   /* COMMAND_* */
    READ_ASKED read;            /* the reading options, --columns and --auto, in every mode */
    int follow;                 /* --follow: the window follows its FILE */
    int numFiles;
    char **files;               /* the FILEs, in order: pointers into argv */
    int numWindowArgs;
    char **windowArgs;          /* the window system's options with their values,
                                   in order: pointers into argv */
    const char *picture;        /* --save's PICTURE, NULL without it */
    PICTURE_VIEW view;          /* --save's picture options, defaults filled */
    char refusal[COMMAND_REFUSAL_SIZE]; /* COMMAND_REFUSED: the whole line, with
                                           "colvantrix: " and no newline */
} COMMAND_LINE;

/* Qt's own options, spelt as Qt documents them, with one dash.  They are
 * passed on to the window system with their values; without a window they
 * have nothing to act on and are left alone. */
typedef struct WINDOW_OPTION {
    const char *name;  /* "-platform" */
    const char *value; /* what its value is, for the usage; NULL for none */
    int equalsForm;    /* Qt also takes it as name=VALUE */
} WINDOW_OPTION;
extern const WINDOW_OPTION windowOptions[];
extern const int windowOptionCount;

/* The largest picture side --size takes, in pixels, and the largest --scale. */
#define PICTURE_MAX_SIDE 10000
#define PICTURE_MAX_SCALE 10

/* Works out `argv` (argc entries, argv[0] the program) into `line`.
 * --help and --version win over everything else given; otherwise the
 * first mistake makes the mode COMMAND_REFUSED with `refusal` naming it
 * and --help.  Needs nothing of the window or the dataset.  `files` and
 * `windowArgs` are owned by `line` (pointing into argv, which must outlive
 * it): release them with Free_command_line, whatever the mode.  Returns
 * line->mode. */
int Parse_command_line(int argc, char *argv[], COMMAND_LINE *line);

/* Releases what Parse_command_line allocated; `line` may then be parsed
 * into again. */
void Free_command_line(COMMAND_LINE *line);

/* Writes the usage (every option, grouped) to `out` (usage.cpp). */
void Print_usage(FILE *out);

/* The reading options as the command line offers them: each by its flag,
 * the columns by --columns, all the report suggests by --auto; `more`
 * says "more below", as the details follow the sentence.  `options` is
 * Open_options(), `columnsPicked` the columns the reads take now, in a
 * buffer of this file's that the next call writes again. */
REPORT_HINTS Flag_hints(void);

/* ---- The modes without a window (check_print.cpp) ----
 * Each allocates the dataset itself (one line on `err` and status 2 when
 * it cannot), sets the reading options, and frees the dataset again.
 * Neither makes any run-time call. */

/* --check: for each file, "FILE: " and the status sentence, then each
 * detail on a line of its own, indented by two spaces, on `out`.
 * Returns 0 when every file read with nothing to report, 1 when something
 * was reported, 2 when a file could not be opened (or `out` could not be
 * written, said on `err`). */
int Check_files(const COMMAND_LINE *line, FILE *out, FILE *err);

/* --print: the rows of the one file as read, on `out`: a line a row, its
 * columns separated by tabs, each value as Cell_text gives it.  Returns 0,
 * or 2 after one line on `err` when the file cannot be opened or `out`
 * cannot be written. */
int Print_rows(const COMMAND_LINE *line, FILE *out, FILE *err);

#endif /* COLVANTRIX_COMMAND_LINE_H */
