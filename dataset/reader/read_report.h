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
#define REPORT_END_ROW_LIMIT 2  /* the most rows the store holds taken (DATA_MAX_ROWS, or what
                                   READ_ALL had room for), more lines with items follow */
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
    long long rowLimit;        /* ROW_LIMIT: the rows taken, the most the store held */
    int memoryShort;           /* ... READ_ALL: because memory had no room for more */
    long long heldBytes;       /* READ_ALL: the bytes the rows are held in; 0 without it */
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
    char fieldsSeparator;      /* without READ_CSV: the file's first lines look split by this
                                  (',' or ';'), as CSV is (field_shape.h); 0 when not */
    char fieldsLine[REPORT_TEXT_SIZE]; /* ... the first of them */
    long long emptyTabLine;    /* without READ_MISSING: a tab-separated file's first line
                                  with an empty field, 0 for none */
    REPORT_ITEM missing;       /* missing values (READ_CSV's empty fields, READ_MISSING's marks):
                                  NaN, drawn as gaps */
    long long missingLike;     /* of notNumber, marks of missing values (NA, -, ?) read as 0 */
    REPORT_ITEM missingMark;   /* ... the first of them */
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
    long long gaps;            /* READ_GAPS: breaks at one blank line among the rows kept */
    long long dataSets;        /* ... and data sets (begun at two or more), 1 for one */
    long long skippedGaps;     /* ... the lines with no item between rows, left out */
    int timeColumns;           /* READ_TIMES: columns whose first row's item is a time */
    int timeColumn;            /* ... the first, from 1 */
    int dateOrder;             /* ... how the first column with slash dates reads them
                                  (REPORT_ORDER_*), 0 for none */
    int dateOrderColumn;       /* ... that column of the store, from 1 */
    int dateOrderPlace;        /* ... and its place in the file's lines, from 1 */
    long long dateOrderLine;   /* ... the date that settles it, or the first one */
    char dateOrderText[REPORT_TEXT_SIZE];
    long long dateOrderMixed;  /* slash dates that go the other way from their column's */
    int timeRoundedColumn;     /* the first time column whose times are stored coarser than
                                  the file wrote them, from 1; 0 for none */
    double timeRoundedStep;    /* ... the step of its floats at its largest, in seconds */
    double timeWrittenUnit;    /* ... the unit of the last digit its times were written to */
    REPORT_ITEM timeLike;      /* without READ_TIMES: items that are dates or times,
                                  read as numbers in part or not at all */
    long long timeLikeParts;   /* ... of them, those in partNumber (the rest are notNumber) */
    int wordColumn;            /* without READ_LABELS: the first column whose items are words
                                  in every row, from 1 as the file numbers it; 0 for none */
    REPORT_ITEM words;         /* ... its first word */
    int pickedPast;            /* a column picked (from 1) past the first row's items, 0 for
                                  none */
    int pickedItems;           /* ... those items */
    long long pickedLine;      /* ... and the first row's line */
    int labelColumns;          /* READ_LABELS: the first row's items that are words */
    int labelColumn[3];        /* ... the first of them, from 1 */
    char labelName[REPORT_TEXT_SIZE]; /* ... the first one's name, "" for none */
} READ_REPORT;

/* How a column's slash dates read (READ_REPORT's dateOrder). */
#define REPORT_ORDER_CHOSEN 1      /* month first: nothing in the column settles it */
#define REPORT_ORDER_DAY_FIRST 2   /* day first, as a date with a day above 12 shows */
#define REPORT_ORDER_MONTH_FIRST 3 /* month first, likewise */
#define REPORT_ORDER_MIXED 4       /* only to tell Record_date_order of a date against it */

/* The text check looks at the first this many bytes of a file. */
#define REPORT_TEXT_SAMPLE 8192

/* What the report keeps of one token of the line being read that is not
 * a plain number, until the line is done and its cells are told. */
typedef struct REPORT_SLOT {
    int kind;        /* fine, not a number, a number and more, or missing */
    int missingLike; /* not a number, but a mark of a missing value */
    int timeLike;    /* a date or a time (read without READ_TIMES) */
    int word;        /* a word (read without READ_LABELS) */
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
    int firstRowAllLabels;        /* READ_LABELS took every item of the first row as a word */
    /* The commas in the first word outside comments that holds any
     * ("t,a,b"): a header of a comma-separated file read without READ_CSV. */
    long long headerCommas;
    /* The unit of the last digit each column's first row wrote, for the
     * check on rounding. */
    int unitKnown[DATA_MAX_COLUMNS];
    int unitExponent[DATA_MAX_COLUMNS];
    /* Each column's words outside comments, and the first one. */
    long long words[DATA_MAX_COLUMNS];
    REPORT_ITEM firstWord[DATA_MAX_COLUMNS];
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
    /* How the user picks the columns read ("Read > Columns...",
     * "--columns LIST"), and the columns picked ("1, 3, 12-19"); NULL or ""
     * for none. */
    const char *columns;
    const char *columnsPicked;
    /* The keystroke (or flag) that turns on every option the words offer
     * at once ("Ctrl+R", "--auto"), offered instead of each when they are
     * two or more; NULL or "" for none.  `suggestedOn` are the options it
     * just turned on, which the sentence then names; 0 for none. */
    const char *suggest;
    int suggestedOn;
    /* What `suggest` turns on and off, as the caller worked it out
     * (Suggested_options); both 0 for the options the words offer. */
    int togetherOn, togetherOff;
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

/* What the words (the sentence and the details) offer to turn on, in *on,
 * and off, in *off, each a mask of READ_*: what As suggested does. */
void Report_offers(const READ_REPORT *report, int rows, int columns, const REPORT_HINTS *hints,
                   int *on, int *off);

/* 1 when the report has nothing to tell beyond the counts (a clean read),
 * 0 when it names something the user should know. */
int Report_is_clean(const READ_REPORT *report, int rows, const REPORT_HINTS *hints);

#endif
