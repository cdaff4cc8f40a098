/* report_problems.h - what the read report has to tell, most pressing
 * first, for report_words.cpp and report_details.cpp only. */
#ifndef COLVANTRIX_REPORT_PROBLEMS_H
#define COLVANTRIX_REPORT_PROBLEMS_H

#include "read_report.h"
#include "report_text.h"

/* A report with what its words need besides it. */
typedef struct REPORT_CONTEXT {
    const READ_REPORT *report;
    int rows;
    const REPORT_HINTS *hints;
} REPORT_CONTEXT;

/* The problems and findings, most pressing first; the sentence names the
 * first one the report has. */
enum {
    PROBLEM_NOT_TEXT,
    PROBLEM_READ_ERROR,
    PROBLEM_NAMES_MISFIT,
    PROBLEM_NAMES_COUNT,
    PROBLEM_PICKED_PAST,
    PROBLEM_STOPPED_EARLY,
    PROBLEM_SEPARATED,
    PROBLEM_FIELDS,
    PROBLEM_COMMA_DECIMALS,
    PROBLEM_DECIMAL_COMMA,
    PROBLEM_COMMENTS,
    PROBLEM_NAMES,
    PROBLEM_TIMES,
    PROBLEM_WORDS,
    PROBLEM_ROUNDED,
    PROBLEM_TIME_ROUNDED,
    PROBLEM_MISSING_LIKE,
    PROBLEM_EMPTY_TABS,
    PROBLEM_NOT_NUMBER,
    PROBLEM_PART_NUMBER,
    PROBLEM_ROW_LIMIT,
    PROBLEM_WIDER,
    PROBLEM_OVER_TEN,
    PROBLEM_NARROWER,
    PROBLEM_UNFINISHED,
    PROBLEM_DATE_ORDER,
    PROBLEM_NO_ROWS,
    PROBLEM_COUNT
};

/* Whether a line with no item that ended the data came before the first
 * row of numbers: no row was read, or every row read is a comment line. */
int Before_first_row(const REPORT_CONTEXT *k);

/* Whether the report has `problem`. */
int Has_problem(const REPORT_CONTEXT *k, int problem);

/* Whether `problem` is only another side of `told`, which the sentence
 * names (decimal commas are items read in part; a header's words are
 * items that are not numbers), and so not one more thing to point at. */
int Is_part_of(const REPORT_CONTEXT *k, int problem, int told);

/* Every detail, as Report_details writes them, into `t` (report_details.cpp). */
void Write_details(TEXT *t, const READ_REPORT *r, int rows, const REPORT_HINTS *hints);

#endif
