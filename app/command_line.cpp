/* command_line.cpp - the options the program answers on its own, before it
 * brings up any window: --help and --version. */
#include "app.h"

#include <cstdio>
#include <cstring>

static const char usage[] =
    "Usage: colvantrix [FILE]\n"
    "Draws the columns of numbers in FILE, a plain text file such as *.dat,\n"
    "as curves on one graph.  Without FILE, open one from the window with\n"
    "File > Open (Ctrl+O), or drop one on it.\n"
    "\n"
    "  -h, --help   show this help and exit\n"
    "  --version    show the version and exit\n"
    "\n"
    "Options of the window system, such as -display NAME or -platform NAME,\n"
    "are passed on to it.  The viewer needs a display: without one, run it\n"
    "as xvfb-run -a colvantrix [FILE].\n";

int Answer_command_line(int argc, char *argv[])
{
    if (!argv)
        return 0;
    for (int i = 1; i < argc && argv[i]; i++) {
        if (strcmp(argv[i], "--help") == 0 || strcmp(argv[i], "-h") == 0) {
            fputs(usage, stdout);
            return 1;
        }
        if (strcmp(argv[i], "--version") == 0) {
            printf("colvantrix %s\n", COLVANTRIX_VERSION);
            return 1;
        }
    }
    return 0;
}
