/* read_report.h - what a read of a data file did, for the user.
 *
 * The reader gathers the report in the same pass that reads the file,
 * through the Record_* hooks of report_record.h; only unusual lines and
 * items reach them, so a clean file costs nothing.  READ_REPORT holds the
 * facts, and Report_sentence / Report_details put them in words for the
 * status line and its tooltip, or for --check.
 */
#ifndef COLVANTRIX_READ_REPORT_H
#define COLVANTRIX_READ_REPORT_H

#include <stddef.h>

#include "reader_types.h"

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

/* What the report keeps of one token of the line being read that is not
 * a plain number, until the line is done and its cells are told. */
typedef struct REPORT_SLOT {
    int kind;        /* fine, not a number, or a number and more */
    int decimalComma; /* a number that goes on with a comma and a digit */
    int separated;   /* numbers joined by ';' or ',': how */
    long long commas; /* in a token that is not a number */
    char text[REPORT_TEXT_SIZE];
} REPORT_SLOT;

/* The report as it stands between two lines, with what its gathering
 * carries from line to line (report_record.h). */
typedef struct REPORT_STATE {
    READ_REPORT facts;
    size_t sampleNuls;            /* NUL bytes among the bytes looked at */
    long long skippedLines;       /* lines so far that were no rows */
    long long commentRow;         /* a row whose first item begins as a comment does; -1 */
    unsigned earlyNotNumbers[2];  /* the first two rows' items that are not numbers, a bit a column */
    long long firstRowNotNumbers;
    long long firstRowLine;
    int firstRowIsComment;
    int firstRowColumns;
    /* The commas in the first word outside comments that holds any
     * ("t,a,b"): a header of a comma-separated file read without READ_CSV. */
    long long headerCommas;
    /* The unit of the last digit each column's first row wrote, for the
     * check on rounding. */
    int unitKnown[DATA_MAX_COLUMNS];
    int unitExponent[DATA_MAX_COLUMNS];
} REPORT_STATE;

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

/* As Report_sentence, for a followed file that showed rows before this
 * read: an empty one is "The file is empty now", whatever else follows. */
void Report_sentence_emptied(const READ_REPORT *report, int rows, int columns,
                             const REPORT_HINTS *hints, char *out, size_t size);

/* Every detail, one sentence a line (lines joined by '\n'), for the status
 * line's tooltip.  Writes at most `size` bytes, NUL included, into `out`. */
void Report_details(const READ_REPORT *report, int rows, int columns, const REPORT_HINTS *hints,
                    char *out, size_t size);

/* 1 when the report has nothing to tell beyond the counts (a clean read),
 * 0 when it names something the user should know. */
int Report_is_clean(const READ_REPORT *report, int rows, const REPORT_HINTS *hints);

#endif
