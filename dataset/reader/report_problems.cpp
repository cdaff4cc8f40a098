/* report_problems.cpp - what the read report has to tell. */
#include "report_problems.h"

// Decides which problems a read report has, and which are only a second view of one already told.
// Has_problem answers for the way the read ended, for odd items and for row widths, and passes any
// other number on to Has_finding, which gives 0 for one it does not know. Is_part_of mostly
// compares counts: a problem is covered when known causes account for all its items. Nothing here
// changes the report.
static int Has_finding(const READ_REPORT *r, int rows, int problem)
{
    switch (problem) {
    case PROBLEM_NAMES_MISFIT:
        return r->namesTakenLine > 0 && r->namesAllNumbers;
    case PROBLEM_NAMES_COUNT:
        return r->namesCount != r->namesColumns;
    case PROBLEM_PICKED_PAST:
        return r->pickedPast > 0;
    case PROBLEM_SEPARATED:
        return r->separated.count > 0;
    case PROBLEM_FIELDS:
        return r->fieldsSeparator != 0 && r->separated.count == 0;
    case PROBLEM_COMMA_DECIMALS:
        return r->commaDecimals.count > 0;
    case PROBLEM_DECIMAL_COMMA:
        // Commas in comment lines and in joined numbers have another cause. With 10 such items, 4
        // in comments and 6 in joined numbers, 10 > 10 fails and there is no finding.
        return r->decimalComma &&
               r->commaNumber.count > r->commentCommaNumbers + r->separatedCommaNumbers;
    case PROBLEM_COMMENTS:
        return r->comments.count > 0;
    case PROBLEM_NAMES:
        return r->namesLine > 0;
    case PROBLEM_ROUNDED:
        return r->roundedColumns > 0;
    case PROBLEM_TIME_ROUNDED:
        return r->timeRoundedColumn > 0;
    case PROBLEM_MISSING_LIKE:
        return r->missingLike > 0;
    case PROBLEM_EMPTY_TABS:
        return r->emptyTabLine > 0;
    case PROBLEM_TIMES:
        return r->timeLike.count > 0;
    case PROBLEM_WORDS:
        /* Rows not yet split at their commas are no words. */
        return r->wordColumn > 0 && r->fieldsSeparator == 0 && r->separated.count == 0;
    case PROBLEM_DATE_ORDER:
        return r->dateOrder == REPORT_ORDER_CHOSEN;
    case PROBLEM_NO_ROWS:
        // A file with no bytes is empty, not faulty, so it does not count.
        return rows == 0 && r->sampled > 0;
    }
    return 0;
}

int Before_first_row(const REPORT_CONTEXT *k)
{
    return k->rows == 0 || k->report->comments.count == k->rows;
}

int Has_problem(const REPORT_CONTEXT *k, int problem)
{
    const READ_REPORT *r = k->report;
    switch (problem) {
    case PROBLEM_NOT_TEXT:
        return r->notText;
    case PROBLEM_READ_ERROR:
        return r->end == REPORT_END_READ_ERROR;
    case PROBLEM_STOPPED_EARLY:
        return r->end == REPORT_END_NO_ITEM && r->resumeLine > 0;
    case PROBLEM_NOT_NUMBER:
        return r->notNumber.count > 0;
    case PROBLEM_PART_NUMBER:
        return r->partNumber.count > 0;
    case PROBLEM_ROW_LIMIT:
        return r->end == REPORT_END_ROW_LIMIT;
    case PROBLEM_WIDER:
        return r->wider.count > 0;
    case PROBLEM_OVER_TEN:
        return r->overTen.count > 0;
    case PROBLEM_NARROWER:
        return r->narrower.count > 0;
    case PROBLEM_UNFINISHED:
        return r->unfinishedLeftOut;
    }
    return Has_finding(r, k->rows, problem);
}

int Is_part_of(const REPORT_CONTEXT *k, int problem, int told)
{
    const READ_REPORT *r = k->report;
    switch (problem) {
    case PROBLEM_DECIMAL_COMMA:
        return told == PROBLEM_SEPARATED;
    case PROBLEM_PART_NUMBER:
        return told == PROBLEM_DECIMAL_COMMA || told == PROBLEM_SEPARATED ||
               told == PROBLEM_FIELDS ||
               r->partNumber.count <=
                   r->commentPartNumbers + (told == PROBLEM_TIMES ? r->timeLikeParts : 0);
    case PROBLEM_NOT_NUMBER:
        // Each cause adds the items it explains. A column of words gives one such item per row,
        // hence k->rows: 101 items in 100 rows are covered by that column and one word of a names
        // line.
        return told == PROBLEM_FIELDS || r->notNumber.count <=
               r->commentNotNumbers + r->namesNotNumbers +
                   (told == PROBLEM_MISSING_LIKE ? r->missingLike : 0) +
                   (told == PROBLEM_TIMES ? r->timeLike.count - r->timeLikeParts : 0) +
                   (told == PROBLEM_WORDS ? k->rows : 0);
    case PROBLEM_NO_ROWS:
        // Having no rows never counts beside another problem, whichever was told.
        return 1;
    case PROBLEM_WIDER:
    case PROBLEM_NARROWER:
        /* Rows whose empty fields read as no item. */
        return told == PROBLEM_EMPTY_TABS;
    }
    return 0;
}
