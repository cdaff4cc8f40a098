/* report_details.cpp - every detail of the read report, one sentence a
 * line, for the status line's tooltip. */
#include "read_report.h"

#include "reader_types.h"
#include "report_problems.h"
#include "report_text.h"

// Writes the read report as text, one finding after another. Report_details sets up a TEXT over
// the caller's buffer, may begin with a line on options that help together, and passes on to
// Write_details, which calls the Say_ functions in the order their lines appear. Those test the
// report's counters, where 0 means nothing to tell, and append to the same TEXT. Later findings
// bring their own newline in front, so Say_end, which brings none, has to run first. Where a
// reading option would help, the hints go to Offer with that option.
static void Say_item(TEXT *t, const REPORT_ITEM *item)
{
    Add(t, "the first is line %lld, column %d: \"%s\"", item->line, item->column, item->text);
}

static void Say_rows(TEXT *t, const REPORT_ROWS *rows, const char *what)
{
    Add(t, "\n%lld %s %s (the first: line %lld)", rows->count,
        Plural(rows->count, "row has", "rows have"), what, rows->line);
}

/* Lines that were no rows, so that row r is not line r + 1. */
static int Lines_skipped(const READ_REPORT *r)
{
    // Rows dropped from the front (firstRow) are not looked at here; Say_end_of_file deals with
    // them before it asks this.
    return r->namesTakenLine > 0 || r->skippedComments.count > 0 || r->skippedBlank > 0 ||
           r->skippedGaps > 0;
}

// `rows` is the number kept, not the number in the file: with firstRow 5000 and 100000 rows kept,
// the file held 105000.
static void Say_end_of_file(TEXT *t, const READ_REPORT *r, int rows)
{
    // Tested before the row count, since an empty file has no rows either and would get the wrong
    // sentence.
    if (r->sampled == 0)
        Add(t, "The file is empty.");
    else if (rows == 0)
        Add(t, "The file holds no line with an item.");
    else if (r->firstRow > 0)
        Add(t, "Read to the end of the file: %lld rows, of which the newest %d are kept.",
            r->firstRow + rows, rows);
    else if (Lines_skipped(r))
        Add(t, "Read to the end of the file: %d %s.", rows, Plural(rows, "row", "rows"));
    else
        Add(t, "Read to the end of the file: lines 1 to %d, one row each.", rows);
}

/* Where and why reading stopped, and what the file holds after that. */
static void Say_end(TEXT *t, const REPORT_CONTEXT *k)
{
    const READ_REPORT *r = k->report;
    // An end code without a case here writes nothing.
    switch (r->end) {
    case REPORT_END_OF_FILE:
        Say_end_of_file(t, r, k->rows);
        break;
    case REPORT_END_NO_ITEM:
        // A blank line is called blank; a line that only looks empty to the reader gets the longer
        // wording, as its user may see characters on it. With READ_CSV, separators alone make no
        // item either, so they join the list.
        if (r->endLineBlank)
            Add(t,
                "Reading stopped at line %lld: it is blank, and a line with no item ends the data.",
                r->endLine);
        else
            Add(t,
                "Reading stopped at line %lld: it has no item (nothing but spaces, tabs%s and "
                "characters outside ! to ~), and such a line ends the data.",
                r->endLine, (k->hints->options & READ_CSV) ? ", field separators" : "");
        // resumeLine is 0 when no later line has items; then nothing was lost by stopping and no
        // option is offered below.
        if (r->resumeLine > 0)
            Add(t,
                "\nThe file goes on after it: line %lld has items, and nothing from line %lld on "
                "is read.",
                r->resumeLine, r->endLine);
        else
            Add(t, "\nNo item follows it in the file.");
        // The option that helps depends on where the line stood: READ_COMMENTS skips such lines
        // ahead of the first row, READ_GAPS between rows. Rows that are all comment lines still
        // count as ahead of it.
        if (r->resumeLine > 0 && Before_first_row(k))
            Offer(t, k->hints, READ_COMMENTS, " ",
                  "skips lines with no item before the first row.");
        else if (r->resumeLine > 0)
            Offer(t, k->hints, READ_GAPS, " ",
                  "reads on past lines with no item, as gaps in the curves.");
        break;
    case REPORT_END_ROW_LIMIT:
        // Comes first because rowLimit is then the number of rows memory had room for, not a set
        // limit. The last wording names a line as well as a row, which holds only when no line was
        // skipped and the limit is DATA_MAX_ROWS: row count and line number are then equal.
        if (r->memoryShort)
            Add(t, "Reading stopped after %lld rows: memory had no room for more; the file goes on "
                   "after them.",
                r->rowLimit);
        else if (Lines_skipped(r) || r->rowLimit != DATA_MAX_ROWS)
            Add(t, "Reading stopped after %lld rows, the most the viewer takes; the file goes on "
                   "after them.",
                r->rowLimit);
        else
            Add(t, "Reading stopped after %d rows, the most the viewer takes; the file goes on "
                   "after line %d.",
                DATA_MAX_ROWS, DATA_MAX_ROWS);
        break;
    case REPORT_END_READ_ERROR:
        Add(t,
            "Reading stopped at line %lld because of a read error; the rows before it stay drawn.",
            r->endLine);
        break;
    }
    // Rows count from 0, hence the - 1: firstRow 5000 with 100000 rows kept shows rows 5000 to
    // 104999, and 5000 rows are left out.
    if (r->firstRow > 0)
        Add(t, "\nRows %lld to %lld of the file are shown (rows count from 0); the %lld before "
               "them are left out.",
            r->firstRow, r->firstRow + k->rows - 1, r->firstRow);
    // Only the standard limit gets this advice. After a read that ran out of memory, or one with
    // another limit, reading every row is not suggested.
    if (r->end == REPORT_END_ROW_LIMIT && r->rowLimit == DATA_MAX_ROWS && !r->memoryShort) {
        /* Not an offer As suggested takes (see Say_row_limit). */
        if (Hint_for(k->hints, READ_ALL))
            Add(t, " %s reads every row, memory growing with the file.",
                Hint_for(k->hints, READ_ALL));
        // The number is written out in the text, so it must be changed along with DATA_MAX_ROWS.
        Offer(t, k->hints, READ_NEWEST, " ", "shows the newest 100000 rows instead.");
    }
    if (r->unfinishedLeftOut)
        Add(t, "\nThe last line has no newline yet: it waits for its newline and is shown once "
               "it is written.");
}

static void Say_not_text(TEXT *t, const READ_REPORT *r)
{
    if (!r->notText)
        return;
    // The most exact reason wins: a NUL with a known line, then the share of odd bytes, then NULs
    // without a line. More than a third must be odd; multiplying avoids the rounding of a
    // division, so 334 odd of 1001 gives 1002 > 1001 and counts.
    if (r->nulLine > 0)
        Add(t, "\nThis does not look like a text file: it holds NUL bytes (the first on line "
               "%lld), and a NUL ends its line.",
            r->nulLine);
    else if (r->sampledOdd * 3 > r->sampled)
        Add(t, "\nThis does not look like a text file: many of its first bytes are neither "
               "printable ASCII nor UTF-8.");
    else
        Add(t, "\nThis does not look like a text file: it holds NUL bytes.");
}

/* "column 4 has no name", "names 3 and 4 have no column, the first \"c\"":
 * what is left over where the names line and the rows disagree. */
static void Say_spare(TEXT *t, const READ_REPORT *r)
{
    // Needs the two counts to differ, which Say_names checks; with equal counts `first` would lie
    // one past `last`. What is spare begins just after the smaller count and ends at the larger.
    const int fewer = r->namesCount < r->namesColumns;
    const int first = (fewer ? r->namesCount : r->namesColumns) + 1;
    const int last = fewer ? r->namesColumns : r->namesCount;
    const char *what = fewer ? "column" : "name";
    // Three names for four columns give first = last = 4: "column 4 has no name". Five names for
    // three columns give "names 4 and 5 have no column", and seven give "names 4 to 7".
    if (first == last)
        Add(t, "%s %d", what, first);
    else
        Add(t, "%ss %d %s %d", what, first, last == first + 1 ? "and" : "to", last);
    Add(t, " %s no %s", first == last ? "has" : "have", fewer ? "name" : "column");
    // Only a spare name has a text to quote; a spare column has none.
    if (!fewer)
        Add(t, ", the first \"%s\"", r->namesFirstSpare);
}

// Called only when a line was taken as names, so namesTakenLine is a real line number here.
static void Say_names(TEXT *t, const REPORT_CONTEXT *k)
{
    const READ_REPORT *r = k->report;
    Add(t, "\nLine %lld names the columns.", r->namesTakenLine);
    if (r->namesCount != r->namesColumns) {
        Add(t, " But it has %d %s and the rows have %d %s: ", r->namesCount,
            Plural(r->namesCount, "name", "names"), r->namesColumns,
            Plural(r->namesColumns, "item", "items"));
        Say_spare(t, r);
        // With READ_TIMES on, the remark about a date and a time is dropped, as it would no longer
        // explain the difference.
        Add(t, ". Which name goes with which column cannot be told%s, so the curves are not "
               "named after it.",
            (k->hints->options & READ_TIMES) ? "" : " (a date and a time, say, are two items)");
    }
    if (r->namesAllNumbers) {
        Add(t, " It holds only numbers, so it may be a row");
        // The offer stands inside the sentence, so the full stop is added apart from it, and the
        // words before it must also read well alone.
        Offer_off(t, k->hints, READ_NAMES, ": ", "reads it as one");
        Add(t, ".");
    }
}

/* The blank lines between rows (READ_GAPS). */
static void Say_gaps(TEXT *t, const READ_REPORT *r)
{
    // Lines and breaks are counted apart, since several lines can make one break. One lone line
    // and a run of three give 4 lines left out, 1 gap and 2 data sets.
    Add(t, "\n%lld %s with no item between rows %s left out, and the curves break there: ",
        r->skippedGaps, Plural(r->skippedGaps, "line", "lines"),
        Plural(r->skippedGaps, "was", "were"));
    Add(t, "%lld %s, where one such line stood", r->gaps, Plural(r->gaps, "gap", "gaps"));
    // The first data set is counted too, so 1 means the file was never divided and is not worth
    // telling.
    if (r->dataSets > 1)
        Add(t, ", and %lld data sets, each begun after two or more but the first", r->dataSets);
    // When older rows were dropped, the gaps and sets told are those among the kept rows, so the
    // sentence says so.
    Add(t, "%s.", r->firstRow > 0 ? " among the rows kept" : "");
}

/* The first row's words (READ_LABELS). */
static void Say_labels(TEXT *t, const READ_REPORT *r)
{
    Add(t, "\n%d %s of the first row %s, so %s: shown by the readout, not drawn, "
           "and not among the 10 columns (",
        r->labelColumns, Plural(r->labelColumns, "item", "items"),
        Plural(r->labelColumns, "is a word", "are words"),
        Plural(r->labelColumns, "it is a label", "they are labels"));
    // Names three places at most and ends with "..." for more: five labels starting at columns 1,
    // 2 and 6 give "(column 1, column 2, column 6, ...)".
    for (int i = 0; i < 3 && i < r->labelColumns; i++)
        Add(t, "%scolumn %d", i ? ", " : "", r->labelColumn[i]);
    Add(t, "%s).", r->labelColumns > 3 ? ", ..." : "");
}

/* What the options left out, so that the rows' lines add up. */
static void Say_skipped(TEXT *t, const REPORT_CONTEXT *k)
{
    const READ_REPORT *r = k->report;
    if (r->byteOrderMark)
        Add(t, "\nThe file begins with a UTF-8 byte order mark, which is no data and was skipped.");
    // Told here because the names line is one of the lines that became no row.
    if (r->namesTakenLine > 0)
        Say_names(t, k);
    if (r->skippedComments.count > 0)
        Add(t, "\n%lld comment %s left out (the first: line %lld).", r->skippedComments.count,
            Plural(r->skippedComments.count, "line was", "lines were"), r->skippedComments.line);
    if (r->skippedBlank > 0)
        Add(t, "\n%lld %s with no item before the first row %s left out.", r->skippedBlank,
            Plural(r->skippedBlank, "line", "lines"), Plural(r->skippedBlank, "was", "were"));
    if (r->skippedGaps > 0)
        Say_gaps(t, r);
    if (r->labelColumns > 0)
        Say_labels(t, r);
    // pickedPast is the place in the file's line, from 1, and 0 when the first row reaches every
    // pick. Column 7 picked from a first row of 5 items is such a case.
    if (r->pickedPast > 0)
        Add(t, "\nColumn %d was picked, but line %lld, the first row, has only %d %s: it reads "
               "as 0, or as what a wider row holds there.",
            r->pickedPast, r->pickedLine, r->pickedItems, Plural(r->pickedItems, "item", "items"));
}

/* Items that are not numbers, or numbers and more. */
static void Say_odd_items(TEXT *t, const REPORT_CONTEXT *k)
{
    const READ_REPORT *r = k->report;
    // Say_item leaves its sentence open, so each use below closes it, with a full stop or with the
    // value that was read.
    if (r->notNumber.count > 0) {
        Add(t, "\n%lld %s not %s and read as 0; ", r->notNumber.count,
            Plural(r->notNumber.count, "item is", "items are"),
            Plural(r->notNumber.count, "a number", "numbers"));
        Say_item(t, &r->notNumber);
        Add(t, ".");
    }
    if (r->partNumber.count > 0) {
        Add(t,
            "\n%lld %s a number followed by other characters, read only up to the number's end; ",
            r->partNumber.count, Plural(r->partNumber.count, "item is", "items are"));
        Say_item(t, &r->partNumber);
        // Shows the number that was kept: "12kg" is told as read as 12.
        Add(t, ", read as %g.", (double)r->partNumber.value);
    }
    // Asks Has_problem rather than testing commaNumber.count, so that commas already accounted for
    // by comment lines or joined numbers do not bring up this sentence.
    if (Has_problem(k, PROBLEM_DECIMAL_COMMA)) {
        Add(t,
            "\nThe file seems to use decimal commas (%lld %s, the first on line %lld: \"%s\" "
            "read as %g); numbers here take a decimal point",
            r->commaNumber.count, Plural(r->commaNumber.count, "item", "items"),
            r->commaNumber.line, r->commaNumber.text, (double)r->commaNumber.value);
        // The offer continues the sentence, so the full stop follows whether or not it adds words.
        Offer(t, k->hints, READ_DECIMAL_COMMA, ", and ", "reads decimal commas");
        Add(t, ".");
    }
}

/* Rows whose width differs from line 1's, or whose separators look odd. */
static void Say_odd_rows(TEXT *t, const REPORT_CONTEXT *k)
{
    const READ_REPORT *r = k->report;
    if (r->wider.count > 0) {
        Say_rows(t, &r->wider, "more items than line 1");
        Add(t, "; these are read but not drawn, since line 1 fixes the columns.");
    }
    if (r->overTen.count > 0) {
        Say_rows(t, &r->overTen, "more than 10 items");
        Add(t, "; items after the tenth are left out.");
        // The hint is optional: both a null pointer and an empty string leave the sentence out.
        if (k->hints->columns && k->hints->columns[0])
            Add(t, " %s picks which 10 of them are read.", k->hints->columns);
    }
    if (r->narrower.count > 0) {
        Say_rows(t, &r->narrower, "fewer items than line 1");
        Add(t, "; their missing cells read as 0.");
    }
    // A row such as "1,5;2,5" has semicolons between its items and commas within its numbers;
    // splitting at both makes four items of two.
    if (r->commaDecimals.count > 0) {
        Say_rows(t, &r->commaDecimals, "semicolons and commas between digits");
        Add(t, "; the commas seem to be decimal commas, but split numbers here.");
        Offer(t, k->hints, READ_DECIMAL_COMMA, " ", "reads them as decimal commas.");
    }
}

/* Dates and times, read as such or not. */
static void Say_times(TEXT *t, const REPORT_CONTEXT *k)
{
    const READ_REPORT *r = k->report;
    // These are date or time items that were read as plain numbers, so the value shown is the
    // number found at their start. Columns really read as times are told next, from counters of
    // their own.
    if (r->timeLike.count > 0) {
        Add(t, "\n%lld %s dates or times, read as numbers; ", r->timeLike.count,
            Plural(r->timeLike.count, "item is", "items are"));
        Say_item(t, &r->timeLike);
        Add(t, ", read as %g.", (double)r->timeLike.value);
        Offer(t, k->hints, READ_TIMES, " ", "reads them as times, in seconds.");
    }
    // Cells hold the distance from the column's first time: 10:00:00 and 10:00:05 become 0 and 5.
    if (r->timeColumns > 0)
        Add(t, "\n%d %s dates or times, read as seconds and kept less %s first (column %d%s).",
            r->timeColumns, Plural(r->timeColumns, "column holds", "columns hold"),
            Plural(r->timeColumns, "its", "each one's"), r->timeColumn,
            r->timeColumns > 1 ? " and more" : "");
    // Cells are floats with 24 significant bits, so their steps widen with the distance from the
    // first time: from 16777216 s on they are 2 s apart, and near 100000000 s they are 8 s apart.
    if (r->timeRoundedColumn > 0)
        Add(t, "\nColumn %d's times run so far from its first that its cells keep them to steps "
               "of %g s, coarser than the %g s the file wrote; they are drawn and written so.",
            r->timeRoundedColumn, r->timeRoundedStep, r->timeWrittenUnit);
    // Two cases: month/day was taken for want of proof, or a date in the column settled it.
    // "03/04" fits both orders, while "25/04" can only be day/month. An order of 0 writes nothing.
    if (r->dateOrder == REPORT_ORDER_CHOSEN)
        Add(t, "\nDates such as \"%s\" (line %lld, column %d) are read as month/day: nothing in "
               "the column says which, as a first field above 12 would.",
            r->dateOrderText, r->dateOrderLine, r->dateOrderPlace);
    else if (r->dateOrder != 0)
        Add(t, "\nThe dates of column %d are read as %s, as \"%s\" on line %lld shows.",
            r->dateOrderPlace, r->dateOrder == REPORT_ORDER_DAY_FIRST ? "day/month" : "month/day",
            r->dateOrderText, r->dateOrderLine);
    if (r->dateOrderMixed > 0)
        Add(t, "\n%lld %s go the other way, and %s read as %s own fields say.",
            r->dateOrderMixed, Plural(r->dateOrderMixed, "date", "dates"),
            Plural(r->dateOrderMixed, "is", "are"), Plural(r->dateOrderMixed, "its", "their"));
}

/* A column of words (READ_LABELS would make it labels). */
static void Say_words(TEXT *t, const REPORT_CONTEXT *k)
{
    const READ_REPORT *r = k->report;
    // Goes by Has_problem, not wordColumn alone, because whole lines still waiting to be split at
    // commas would look like words.
    if (!Has_problem(k, PROBLEM_WORDS))
        return;
    Add(t, "\nColumn %d holds words in every row, read as 0; the first is line %lld: \"%s\".",
        r->wordColumn, r->words.line, r->words.text);
    Offer(t, k->hints, READ_LABELS, " ", "reads them as labels: named by the readout, not drawn.");
}

/* Missing values, read as such or not. */
static void Say_missing(TEXT *t, const REPORT_CONTEXT *k)
{
    const READ_REPORT *r = k->report;
    if (r->missing.count > 0) {
        Add(t, "\n%lld %s missing (empty fields, or marks such as NA), drawn as gaps; ",
            r->missing.count, Plural(r->missing.count, "value is", "values are"));
        Add(t, "the first is line %lld, column %d", r->missing.line, r->missing.column);
        // An empty field has no text to quote. Say_item always quotes, which is why it is not used
        // here.
        if (r->missing.text[0])
            Add(t, ": \"%s\"", r->missing.text);
        Add(t, ".");
    }
    // Without READ_MISSING, "1", two tabs and "3" read as two items, so the 3 lands in column 2
    // instead of column 3.
    if (r->emptyTabLine > 0) {
        Add(t, "\nThe file is tab-separated, and line %lld has an empty field (two tabs in a row, "
               "or one at the line's start or end), which reads as no item: the items after it "
               "move one column left.",
            r->emptyTabLine);
        Offer(t, k->hints, READ_MISSING, " ", "reads empty fields as missing values.");
    }
    // Counts marks that were read as 0, unlike `missing` above, whose values were taken as gaps.
    if (r->missingLike > 0) {
        Add(t, "\n%lld %s of missing values (NA, N/A, -, ?), read as 0.", r->missingLike,
            Plural(r->missingLike, "item is a mark", "items are marks"));
        Offer(t, k->hints, READ_MISSING, " ", "reads them as gaps.");
    }
}

static void Say_separated(TEXT *t, const REPORT_CONTEXT *k)
{
    const READ_REPORT *r = k->report;
    Add(t, "\n%lld %s numbers joined by %s, read only up to the first; ", r->separated.count,
        Plural(r->separated.count, "item holds", "items hold"),
        r->separatedDecimalComma > 0 ? "semicolons, with decimal commas inside"
                                     : "commas or semicolons");
    Say_item(t, &r->separated);
    Add(t, ".");
    // "1,5;2,5" needs both options: READ_CSV alone would also split at the commas and give 1, 5,
    // 2, 5. The two endings differ in the verb only, for one option or two as its subject.
    if (r->separatedDecimalComma > 0)
        Offer_two(t, k->hints, READ_CSV, READ_DECIMAL_COMMA, " ", "reads them as items.",
                  "read them as items.");
    else
        Offer(t, k->hints, READ_CSV, " ", "separates items at commas and semicolons.");
}

/* The findings a reading option mends. */
static void Say_findings(TEXT *t, const REPORT_CONTEXT *k)
{
    const READ_REPORT *r = k->report;
    // namesLine is a line that was read as a row but looks like names; a line really taken as
    // names is in namesTakenLine and is told by Say_names.
    if (r->namesLine > 0) {
        Add(t, "\nLine %lld looks like column names: it has words where the row after it has "
               "numbers.",
            r->namesLine);
        Offer(t, k->hints, READ_NAMES, " ", "reads it as names.");
    }
    if (r->comments.count > 0) {
        Say_rows(t, &r->comments, "a first item beginning with #, % or //");
        Add(t, ": comment lines, read as rows.");
        Offer(t, k->hints, READ_COMMENTS, " ", "skips them.");
    }
    // Joined numbers and separated fields have the same cause and the same remedy, so only the
    // first is told. Has_finding keeps PROBLEM_FIELDS back in the same way.
    if (r->separated.count > 0)
        Say_separated(t, k);
    else if (r->fieldsSeparator != 0) {
        Add(t, "\nThe first lines seem to be fields separated by %s, as \"%s\" is.",
            r->fieldsSeparator == ';' ? "semicolons" : "commas", r->fieldsLine);
        Offer(t, k->hints, READ_CSV, " ", "separates items at commas and semicolons.");
    }
    // A float near 1.7e9 can only move in steps of 128, so finer changes in a column of such
    // values vanish. Less its first value, the column holds small numbers, where the steps are
    // fine again.
    if (r->roundedColumns > 0) {
        Add(t, "\nColumn %d is stored in steps of %g near %.3g, far coarser than the steps of %g "
               "its first row was written in.",
            r->roundedColumn, r->roundedStep, r->roundedNear, r->writtenStep);
        if (r->roundedColumns > 1)
            Add(t, " So are %d more columns.", r->roundedColumns - 1);
        Offer(t, k->hints, READ_RELATIVE, " ",
              "reads each column relative to its first value, which keeps the fine steps.");
    }
}

// Appends to `t` without starting it, so the caller must have called Text_start and may have
// written lines already.
void Write_details(TEXT *t, const READ_REPORT *r, int rows, const REPORT_HINTS *hints)
{
    const REPORT_CONTEXT k = {r, rows, hints};
    // Picked columns count as a way of reading too, even with no option on; columnsPicked may be
    // null or empty.
    if (hints->options || (hints->columnsPicked && hints->columnsPicked[0])) {
        Add(t, "Read with ");
        Add_read_with(t, hints);
        Add(t, ".\n");
    }
    Say_end(t, &k);
    Say_not_text(t, r);
    Say_skipped(t, &k);
    Say_findings(t, &k);
    Say_odd_items(t, &k);
    Say_odd_rows(t, &k);
    Say_missing(t, &k);
    Say_times(t, &k);
    Say_words(t, &k);
}

void Report_details(const READ_REPORT *r, int rows, int columns, const REPORT_HINTS *hints,
                    char *out, size_t size)
{
    // A buffer of no bytes has no room even for the closing NUL, so `out` is left alone.
    if (size == 0)
        return;
    TEXT t;
    Text_start(&t, out, size);
    // Two masks of option bits, to switch on and to switch off. If the caller gave neither,
    // Report_offers works them out from the report.
    int on = hints->togetherOn, off = hints->togetherOff;
    if ((on | off) == 0)
        Report_offers(r, rows, columns, hints, &on, &off);
    // A single option is already offered beside its own finding, so this line appears only for two
    // or more, counted over both masks.
    if (hints->suggest && hints->suggest[0] && __builtin_popcount((unsigned)(on | off)) >= 2) {
        Add(&t, "%s reads it", hints->suggest);
        if (on) {
            Add(&t, " with ");
            Add_option_list(&t, on);
        }
        if (off) {
            // After a "with" list this reads " and without ", and alone " without ".
            Add(&t, "%swithout ", on ? " and " : " ");
            Add_option_list(&t, off);
        }
        Add(&t, ", as the lines below suggest.\n");
    }
    Write_details(&t, r, rows, hints);
}
