/* usage.cpp - the answer to --help: every option, grouped by what it is for. */
#include "command_line.h"

#include "../graph/graph.h"

#include <cstring>

// Builds the --help text as one stream of fixed strings and generated lists, written to the given
// FILE in reading order. Print_usage sets that order: the fixed strings hold the modes and picture
// options, while the reading options, picture formats and window-system options come from outside
// this text, so an entry added to either option table shows up in the help by itself. The pieces
// share no state except the output position, so each has to leave the line where the next one
// expects it.
static const char head[] =
    "Usage: colvantrix [OPTIONS] [FILE]\n"
    "       colvantrix [OPTIONS] --check FILE...\n"
    "       colvantrix [OPTIONS] --print FILE\n"
    "       colvantrix [OPTIONS] FILE --save PICTURE [PICTURE OPTIONS]\n"
    "Draws the columns of numbers in FILE, a plain text file such as *.dat,\n"
    "as curves on one graph.  Without FILE, open one from the window with\n"
    "File > Open (Ctrl+O), or drop one on it.\n"
    "\n"
    "Reading options, for every mode (the window's Read menu has them too):\n";

/* What follows the reading options. */
static const char modes[] =
    "  --columns LIST   the file's columns to read, up to 10, in this order,\n"
    "                   such as 1,3,12-19 (Read > Columns...)\n"
    "  --auto           each FILE read with the options its report suggests\n"
    "                   turned on too (Read > As suggested)\n"
    "\n"
    "In the window:\n"
    "  --follow         follows FILE as it changes (File > Follow changes), by\n"
    "                   name: a FILE that is replaced or appears later is read\n"
    "\n"
    "Modes without a window (no display needed):\n"
    "  --check FILE...  tells what was read from each FILE and what is worth\n"
    "                   knowing; status 0 when nothing is, 1 when something\n"
    "                   is, 2 when a FILE cannot be opened\n"
    "  --print FILE     writes the rows as read, their columns separated by\n"
    "                   tabs, each value as the shortest text that reads back\n"
    "                   to it\n"
    "  --save PICTURE   draws FILE into PICTURE, a ";

/* After the run-time's picture formats. */
static const char options_after_save[] =
    " file\n"
    "  -h, --help       shows this help\n"
    "  -v, --version    shows the version\n"
    "\n"
    "Picture options, with --save:\n"
    "  --size WxH       the picture's size in pixels, each from 1 to 10000\n"
    "                   (the window's first size without it)\n"
    "  --scale S        device pixels a pixel, above 0 and up to 10 (1)\n"
    "  --x-data         columns 2 onward against column 1\n"
    "  --log-y          a logarithmic y axis\n"
    "  --stacked        one plot per column\n"
    "  --no-markers     lines only, no marker at each point\n"
    "\n"
    "  --               ends the options: a FILE may then start with -\n"
    "\n";

// The leading newline makes the blank line after the window options, whose last line is already
// ended.
static const char tail[] =
    "\n"
    "The window needs a display: without one, run it as\n"
    "xvfb-run -a colvantrix [FILE], or use --check, --print or --save.\n";

/* The reading options from their table: each flag, then its lines of help
 * in a column of their own. */
static void Print_reading_options(FILE *out)
{
    for (int i = 0; i < READ_OPTION_COUNT; i++) {
        const READ_OPTION *o = &readOptionTable[i];
        // Two spaces and a 15-wide flag fill 17 columns, and the padding of 2 below brings the
        // help to column 19, where continuation lines start too. A flag longer than 15 would push
        // its first line out of step.
        fprintf(out, "  %-15s", o->flag);
        for (const char *line = o->help; *line;) {
            const size_t n = strcspn(line, "\n");
            fprintf(out, "%*s%.*s\n", line == o->help ? 2 : 19, "", (int)n, line);
            // Steps over the newline if there is one; on the last line it adds 0 and stops at the
            // NUL, which ends the loop.
            line += n + (line[n] == '\n');
        }
    }
}

/* The window system's options, wrapped to fit 78 columns. */
static void Print_window_options(FILE *out)
{
    fputs("Window-system options, passed on to Qt in the window (ignored by --check,\n"
          "--print and --save):\n",
          out);
    size_t column = 0;
    for (int i = 0; i < windowOptionCount; i++) {
        const WINDOW_OPTION *o = &windowOptions[i];
        const size_t width = strlen(o->name) + (o->value ? strlen(o->value) + 1 : 0);
        // The 2 is the gap before each option. At column 70 a width of 6 still fits (78) and 7
        // wraps. An option too wide for any line gets no empty line before it, because column is
        // then 0.
        if (column > 0 && column + 2 + width > 78) {
            fputc('\n', out);
            column = 0;
        }
        fputs("  ", out);
        fprintf(out, "%s%s%s", o->name, o->value ? " " : "", o->value ? o->value : "");
        column += 2 + width;
    }
    fputc('\n', out);
}

void Print_usage(FILE *out)
{
    fputs(head, out);
    Print_reading_options(out);
    fputs(modes, out);
    // Completes the sentence that modes leaves open after "PICTURE, a " and options_after_save
    // closes with " file", so these three calls must stay together.
    fputs(Picture_extensions_text(), out);
    fputs(options_after_save, out);
    Print_window_options(out);
    fputs(tail, out);
}
