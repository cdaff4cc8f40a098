/* check_print.cpp - --check and --print: files read and told about, or
 * their rows written out, with no window and no run-time call. */
#include "cell_text.h"
#include "command_line.h"
#include "file_name_text.h"

#include "../dataset/column_list.h"
#include "../dataset/dataset.h"
#include "../dataset/reader/read_report.h"
#include "../dataset/reader/time_token.h"

#include <cassert>
#include <cmath>
#include <cstring>

/* The status line's words, the read report's details. */
#define CHECK_SENTENCE_SIZE 1024
#define CHECK_DETAILS_SIZE 8192

/* The data memory, as the window has it; said on `err` when it cannot be had. */
static int Get_data_memory(FILE *err)
{
    if (Allocate_DATA())
        return 1;
    fputs("colvantrix: not enough memory for the data\n", err);
    return 0;
}

REPORT_HINTS Flag_hints(void)
{
    static char picked[128];
    REPORT_HINTS hints;
    hints.options = Open_options();
    for (int i = 0; i < READ_OPTION_COUNT; i++)
        hints.hints[i] = readOptionTable[i].flag;
    /* The details follow the sentence, a line each. */
    hints.more = "more below";
    hints.columns = "--columns LIST";
    Column_list_text(Open_columns(), picked, sizeof picked);
    hints.columnsPicked = picked;
    hints.suggest = "--auto";
    hints.suggestedOn = 0;
    hints.togetherOn = hints.togetherOff = 0;
    return hints;
}

/* Each line of `details` on a line of its own, indented by two spaces. */
static void Print_details(const char *details, FILE *out)
{
    while (*details) {
        const char *end = strchr(details, '\n');
        const size_t n = end ? (size_t)(end - details) : strlen(details);
        if (n > 0)
            fprintf(out, "  %.*s\n", (int)n, details);
        details += n + (end != NULL);
    }
}

/* Reads `path` as the command line asks.  Returns Read_data_file's
 * result, with the words' hints for what was read in *hints. */
static int Read_asked(const char *path, const READ_ASKED *asked, REPORT_HINTS *hints)
{
    const REPORT_HINTS keys = Flag_hints();
    int turnedOn = 0;
    const int opened = Read_as_asked(path, asked, &keys, &turnedOn);
    *hints = Flag_hints();
    hints->suggestedOn = turnedOn;
    return opened;
}

/* One file told about.  Returns its share of the status: 0, 1 or 2. */
static int Check_one(const char *path, const READ_ASKED *asked, FILE *out)
{
    static char sentence[CHECK_SENTENCE_SIZE];
    static char details[CHECK_DETAILS_SIZE];
    char shown[1024];
    File_name_text(path, shown, sizeof shown);
    REPORT_HINTS hints;
    if (!Read_asked(path, asked, &hints)) {
        fprintf(out, "%s: could not be opened: %s\n", shown, Open_failure_words(Open_failure()));
        return 2;
    }
    Suggested_options(path, &hints, &hints.togetherOn, &hints.togetherOff);
    const READ_REPORT *report = Read_report();
    Report_sentence(report, data.numRows, data.numColumns, &hints, sentence, sizeof sentence);
    Report_details(report, data.numRows, data.numColumns, &hints, details, sizeof details);
    fprintf(out, "%s: %s\n", shown, sentence);
    Print_details(details, out);
    return Report_is_clean(report, data.numRows, &hints) ? 0 : 1;
}

/* Flushes `out`; a failure to write is told on `err`.  Returns 1 when all
 * went out. */
static int Flush_output(FILE *out, FILE *err, const char *what)
{
    if (fflush(out) == 0 && !ferror(out))
        return 1;
    fprintf(err, "colvantrix: %s could not be written out\n", what);
    return 0;
}

int Check_files(const COMMAND_LINE *line, FILE *out, FILE *err)
{
    assert(line && line->mode == COMMAND_CHECK && out && err);
    if (!Get_data_memory(err))
        return 2;
    int status = 0;
    for (int i = 0; i < line->numFiles; i++) {
        const int one = Check_one(line->files[i], &line->read, out);
        if (one > status)
            status = one;
    }
    Finish();
    if (!Flush_output(out, err, "the report"))
        return 2;
    return status;
}

/* ---- --print: a buffered writer, so that 100000 rows go out in a few
 * hundred writes ---- */

static char printBuffer[1 << 16];
static size_t printUsed;

static void Print_flush(FILE *out)
{
    if (printUsed > 0)
        fwrite(printBuffer, 1, printUsed, out);
    printUsed = 0;
}

/* How --print writes column k: a time's kind, digits and zone, or 0 for
 * numbers, and what its cells are kept less of. */
typedef struct PRINT_COLUMN {
    double offset;
    int time, digits, zoned;
} PRINT_COLUMN;

/* Room in the buffer for one more cell and what follows it. */
static void Print_room(FILE *out)
{
    if (sizeof printBuffer - printUsed < CELL_TEXT_SIZE + 4)
        Print_flush(out);
}

static void Print_cell(float cell, const PRINT_COLUMN *column)
{
    char *at = printBuffer + printUsed;
    const size_t room = sizeof printBuffer - printUsed;
    if (column->time && !std::isnan(cell))
        printUsed += (size_t)Time_text(column->offset + (double)cell, column->time,
                                       column->digits, column->zoned, at, room);
    else
        printUsed += Cell_text(cell, column->offset, at, room);
}

static void Print_table(FILE *out)
{
    PRINT_COLUMN columns[DATA_MAX_COLUMNS];
    for (int k = 0; k < data.numColumns; k++) {
        columns[k].offset = Column_offset(k);
        columns[k].time = Column_time(k, &columns[k].digits, &columns[k].zoned);
    }
    /* A blank line where the file had one between rows, two where a new
     * data set began, so that --gaps reads the text back as it reads the
     * file. */
    const int *breaks = NULL;
    const unsigned char *newSets = NULL;
    const int breakCount = Row_breaks(&breaks, &newSets);
    int nextBreak = 0;
    printUsed = 0;
    for (int r = 0; r < data.numRows; r++) {
        if (nextBreak < breakCount && breaks[nextBreak] == r) {
            Print_room(out);
            printBuffer[printUsed++] = '\n';
            if (newSets[nextBreak])
                printBuffer[printUsed++] = '\n';
            nextBreak++;
        }
        for (int k = 0; k < data.numColumns; k++) {
            Print_room(out);
            Print_cell(data.column[k][r], &columns[k]);
            printBuffer[printUsed++] = k + 1 < data.numColumns ? '\t' : '\n';
        }
    }
    Print_flush(out);
}

int Print_rows(const COMMAND_LINE *line, FILE *out, FILE *err)
{
    assert(line && line->mode == COMMAND_PRINT && line->numFiles == 1 && out && err);
    if (!Get_data_memory(err))
        return 2;
    const char *path = line->files[0];
    REPORT_HINTS hints;
    const int opened = Read_asked(path, &line->read, &hints);
    if (opened)
        Print_table(out);
    else
        Say_not_opened(err, path);
    Finish();
    if (!opened)
        return 2;
    return Flush_output(out, err, "the rows") ? 0 : 2;
}
