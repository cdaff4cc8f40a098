/* read_report.h - what the last read of a data file did, for the user.
 *
 * Open gathers the report in the same pass that reads the file, through the
 * Report_* hooks below; only unusual lines and items reach them, so a clean
 * file costs nothing.  Read_report() gives the facts, and Report_sentence /
 * Report_details put them in words for the status line and its tooltip.
 * Module-level state, one thread, like the rest of the reader.
 */
#ifndef COLVANTRIX_READ_REPORT_H
#define COLVANTRIX_READ_REPORT_H

#include <stddef.h>

#include "dataset.h"

/* Why reading stopped. */
#define REPORT_END_OF_FILE 0
#define REPORT_END_NO_ITEM 1    /* at a line with no item (blank, or no byte from ! to ~) */
#define REPORT_END_ROW_LIMIT 2  /* DATA_MAX_ROWS rows taken, more lines with items follow */
#define REPORT_END_READ_ERROR 3 /* the system could not read on */

/* An item's text as shown to the user: at most this many bytes, cut on a
 * character boundary, "..." added when cut; NUL-terminated. */
#define REPORT_TEXT_SIZE 32

/* One item worth naming: the first of its kind in the file. */
typedef struct REPORT_ITEM {
    long long count;             /* how many of its kind; 0 for none */
    long long line;              /* the first one's line, from 1 */
    int column;                  /* and its item number in that line, from 1 */
    char text[REPORT_TEXT_SIZE]; /* its text, shortened */
    float value;                 /* for items read in part: what was stored */
} REPORT_ITEM;

/* Rows of one kind: how many, and the first one's line. */
typedef struct REPORT_ROWS {
    long long count;
    long long line;
} REPORT_ROWS;

typedef struct READ_REPORT {
    int end;                   /* REPORT_END_* */
    long long endLine;         /* NO_ITEM, READ_ERROR: the line reading stopped at */
    int endLineBlank;          /* NO_ITEM: that line holds only spaces and tabs */
    long long resumeLine;      /* NO_ITEM: the next line with an item, 0 when none */
    int unfinishedLeftOut;     /* a last line without its newline was left out */
    REPORT_ITEM notNumber;     /* items that are not numbers: read as 0 */
    REPORT_ITEM partNumber;    /* items that are a number and more ("12abc" as 12) */
    int decimalComma;          /* some such item went on with a comma and a digit */
    REPORT_ITEM commaNumber;   /* those items ("1,5" as 1) */
    REPORT_ROWS wider;         /* rows with more items than line 1 (up to the tenth) */
    REPORT_ROWS narrower;      /* rows with fewer items than line 1 */
    REPORT_ROWS overTen;       /* rows with items after the tenth */
    long long nulLine;         /* the first line holding a NUL byte, 0 for none */
    int notText;               /* NUL bytes, or mostly bytes that are not text */
    size_t sampled;            /* bytes looked at for the text check (the first ones) */
    size_t sampledOdd;         /* of which neither printable ASCII nor UTF-8 */
    int byteOrderMark;         /* the file began with a UTF-8 byte order mark, skipped */

    /* What a reading option would mend (see REPORT_HINTS below).  Lines
     * are the file's, from 1, whatever lines were skipped. */
    REPORT_ROWS comments;      /* rows whose first item begins with #, % or // */
    long long commentNotNumbers; /* of notNumber, partNumber, commaNumber: those in such rows */
    long long commentPartNumbers;
    long long commentCommaNumbers;
    long long namesLine;       /* the first row looks like column names: its line; 0 when not */
    long long namesNotNumbers; /* its items that are not numbers */
    REPORT_ITEM separated;     /* items of numbers joined by ';' or ',' ("1;2;3", "1.5,2.5") */
    long long separatedDecimalComma; /* of those, joined by ';' with decimal commas ("1,5;2,3") */
    long long separatedCommaNumbers; /* of commaNumber, those also in separated */
    REPORT_ROWS emptyFields;   /* READ_CSV: rows with an empty field, their later items moved left */
    REPORT_ROWS commaDecimals; /* READ_CSV: rows split at semicolons and at commas between
                                  digits ("1,5;2,3"): decimal commas, it seems */
    int roundedColumns;        /* columns stored far coarser than the file wrote them */
    int roundedColumn;         /* the first one, from 1 */
    double roundedStep;        /* its float step ... */
    double roundedNear;        /* ... at its largest value */
    double writtenStep;        /* the unit of the last digit its first row wrote */

    /* What the options did. */
    long long namesTakenLine;  /* READ_NAMES: the line the names came from, 0 for none */
    int namesAllNumbers;       /* ... and each of its items is a number: a misfit */
    int namesCount;            /* ... and it gave this many names, where the rows have */
    int namesColumns;          /* this many items: set only when the two differ */
    char namesFirstSpare[REPORT_TEXT_SIZE]; /* more names than items: the first spare one */
    REPORT_ROWS skippedComments; /* READ_COMMENTS: comment lines that were no rows */
    long long skippedBlank;    /* READ_COMMENTS: lines with no item before the first row */
    long long firstRow;        /* READ_NEWEST: the file's row (from 0) kept as row 0; 0 when
                                  no row was left out before the kept ones */
} READ_REPORT;

/* The text check looks at the first this many bytes of a file. */
#define REPORT_TEXT_SAMPLE 8192

/* The report of the last successful Open; all zero before any. */
const READ_REPORT *Read_report(void);

/* ---- Hooks, for Open only ---- */

/* Starts a fresh report. */
void Report_start(void);

/* A token at item index `column` (from 0, below DATA_MAX_COLUMNS) that
 * Scan_float_how did not take whole: `how` is its result.  Keeps what the
 * report may need of [begin, end) until the line is done. */
void Report_token(int column, const char *begin, const char *end, int how);

/* As Report_token, for a token too long for the reader's buffer:
 * [begin, end) is its condensed form (long_token.h), which is judged, and
 * [text, textEnd) its first bytes, which are shown (as Long_token_text
 * gives them: the line's end already left out). */
void Report_long_token(int column, const char *begin, const char *end, int how, const char *text,
                       const char *textEnd);

/* As Report_token, for a token read with READ_DECIMAL_COMMA or in pieces:
 * [begin, end) is what was judged (its commas made points, or condensed),
 * [shown, shownEnd) what the user is shown of it. */
void Report_token_shown(int column, const char *begin, const char *end, int how,
                        const char *shown, const char *shownEnd);

/* Whether a token Scan_float_how gave `how` for reads as a number taken
 * whole, as the report judges it: 1 for SCAN_FLOAT_WHOLE, and for a
 * library conversion that nothing but the line's end follows. */
int Report_whole_number(const char *begin, const char *end, int how);

/* Token `column` of a line that may become the first row, as judged: the
 * unit of its last digit is kept for the check on rounding. */
void Report_first_row_token(int column, const char *begin, const char *end, int how);

/* The cell at (column, row), whose token went through Report_token in
 * this line, was stored (or left 0) as part of row `row`. */
void Report_cell(long long row, int column, float stored);

/* Row `row` used `columns` items where line 1 used `firstColumns`
 * (called only when the two differ, row > 0). */
void Report_ragged_row(long long row, int columns, int firstColumns);

/* Row `row` held items after the tenth. */
void Report_long_row(long long row);

/* A NUL byte ends the content of the line being read while `row` rows
 * are taken. */
void Report_nul(long long row);

/* The names line gave `names` names where the first row has `columns`
 * items (the two differ), so the curves are not named after it; `spare`
 * is the first name with no column ("" when there are fewer names). */
void Report_names_count(int names, int columns, const char *spare);

/* The file began with a UTF-8 byte order mark, which was skipped. */
void Report_byte_order_mark(void);

/* Line `line`, the next after those before it, is no row (options only). */
#define REPORT_SKIPPED_COMMENT 1 /* a comment line (READ_COMMENTS) */
#define REPORT_SKIPPED_BLANK 2   /* a line with no item before the first row (READ_COMMENTS) */
#define REPORT_SKIPPED_NAMES 3   /* the names line (READ_NAMES) */
void Report_skipped_line(int why, long long line);

/* The names line just taken (the next Report_skipped_line) holds numbers
 * only. */
void Report_names_all_numbers(void);

/* Row `row` had an empty field (READ_CSV): its items after it moved left. */
void Report_empty_field(long long row);

/* Row `row` was split at semicolons and at commas between digits
 * (READ_CSV without READ_DECIMAL_COMMA). */
void Report_commas_among_semicolons(long long row);

/* Row `row` (0 or 1) is taken with `columns` items, after its cells were
 * reported: whether the first row looks like names is told from these. */
void Report_early_row(int row, int columns);

/* The rows are in `data` (`rows` of them, `columns` columns) and the
 * offsets fixed: looks for columns stored far coarser than the digits the
 * first row wrote.  Costs nothing to speak of unless some column is. */
void Report_rounding(int rows, int columns);

/* `n` bytes just read from the file; the first few kilobytes of a file are
 * looked at to tell whether it is text. */
void Report_bytes(const char *bytes, size_t n);

/* How reading ended; `line` as for READ_REPORT's endLine. */
void Report_end(int end, long long line);

/* Right after Report_end(REPORT_END_NO_ITEM, ...), while the tokens of
 * that line (`tokens` of them) are still the last ones reported: notes
 * whether the line is blank. */
void Report_no_item_line(long long tokens);

/* After a line with no item, line `line` is the next one with items. */
void Report_resume_line(long long line);

/* A last line without its newline was left out. */
void Report_unfinished_left_out(void);

/* READ_NEWEST: the rows kept begin with the file's row `row` (from 0). */
void Report_first_kept_row(long long row);

/* Closes the report once the file is read. */
void Report_finish(void);

/* Keeps a copy of the report as it stands between two lines, for a later
 * read that goes on from there (Report_resume) instead of starting over.
 * Report_resume puts back the last copy kept; the hooks then carry on as
 * if the read had never stopped. */
void Report_keep(void);
void Report_resume(void);

/* ---- Words (report_words.cpp) ---- */

/* How the words offer the reading options: hints[i] is how the user turns
 * on option 1 << i (READ_* in dataset.h), such as "Ctrl+Shift+N" in the
 * window or "--names" on the command line; NULL or "" tells a finding
 * without an offer.  `options` are the options the file was read with.
 * `more` points the user at the details when the sentence has no room for
 * everything: "point here for more" under the status line, "more below"
 * where the details follow it; NULL or "" says nothing. */
typedef struct REPORT_HINTS {
    int options;
    const char *hints[READ_OPTION_COUNT];
    const char *more;
} REPORT_HINTS;

/* One plain sentence for the status line: "R rows x C columns", and the
 * thing the user most needs to know, if any, with the keystroke that
 * mends it.  `rows`, `columns` are what was read; `hints` not null.
 * Writes at most `size` bytes, NUL included, into `out`. */
void Report_sentence(const READ_REPORT *report, int rows, int columns, const REPORT_HINTS *hints,
                     char *out, size_t size);

/* Every detail, one sentence a line (lines joined by '\n'), for the status
 * line's tooltip.  Writes at most `size` bytes, NUL included, into `out`. */
void Report_details(const READ_REPORT *report, int rows, int columns, const REPORT_HINTS *hints,
                    char *out, size_t size);

/* 1 when the report has nothing to tell beyond the counts (a clean read),
 * 0 when it names something the user should know. */
int Report_is_clean(const READ_REPORT *report, int rows, const REPORT_HINTS *hints);

#endif
