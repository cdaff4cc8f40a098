/* entry.cpp - the program's entry: the command line worked out first, then
 * the mode it asks for. */
#include "app.h"
#include "command_line.h"
#include "picture.h"

int Colvantrix_Main(int argc, char *argv[])
{
    return Colvantrix_Run(argc, argv, stdout, stderr);
}

int Colvantrix_Run(int argc, char *argv[], FILE *out, FILE *err)
{
    COMMAND_LINE line;
    int status = 0;
    /* Nothing before this needs a display, the UI file or the data. */
    switch (Parse_command_line(argc, argv, &line)) {
    case COMMAND_HELP:
        Print_usage(out);
        break;
    case COMMAND_VERSION:
        fprintf(out, "colvantrix %s\n", COLVANTRIX_VERSION);
        break;
    case COMMAND_REFUSED:
        fprintf(err, "%s\n", line.refusal);
        status = 2;
        break;
    case COMMAND_CHECK:
        status = Check_files(&line, out, err);
        break;
    case COMMAND_PRINT:
        status = Print_rows(&line, out, err);
        break;
    case COMMAND_SAVE:
        status = Save_picture(line.files[0], &line.read, line.picture, &line.view);
        break;
    default:
        status = Run_window(&line, argv && argc > 0 ? argv[0] : NULL, err);
        break;
    }
    Free_command_line(&line);
    return status;
}
