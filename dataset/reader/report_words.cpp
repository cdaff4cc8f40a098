/* report_words.cpp - the read report in one sentence for the status line,
 * and whether there is anything to tell at all.  Written for someone who
 * knows their data, not the reader; a finding that a reading option mends
 * offers the keystroke (or flag) that turns it on. */
#include "read_report.h"

#include "reader_types.h"
#include "report_problems.h"
#include "report_text.h"

// Having no rows is not enough: nothing may have been sampled either, and reading must have ended
// at the end of the file. Any other read without rows is told as "0 rows", followed by its
// findings.
static int Has_empty_file(const READ_REPORT *r, int rows)
{
    return rows == 0 && r->sampled == 0 && r->end == REPORT_END_OF_FILE;
}

static void Say_stopped_early(TEXT *t, const REPORT_CONTEXT *k)
{
    const READ_REPORT *r = k->report;
    if (r->endLineBlank)
        Add(t, ", but reading stopped at the blank line %lld and the file goes on after it",
            r->endLine);
    else
        Add(t, ", but reading stopped at line %lld, which has no item, and the file goes on "
               "after it",
            r->endLine);
    // The option that helps depends on where reading stopped: before the first row the line can be
    // skipped with READ_COMMENTS, later READ_GAPS reads on past it.
    if (Before_first_row(k))
        Offer(t, k->hints, READ_COMMENTS, ": ", "skips such lines before the first row");
    else
        Offer(t, k->hints, READ_GAPS, ": ", "reads on past such lines, as gaps");
}

/* " in 3 data sets with 40 gaps" (READ_GAPS). */
static void Say_gaps(TEXT *t, const READ_REPORT *r)
{
    // A single data set goes without saying, so only two or more are counted.
    if (r->dataSets > 1)
        Add(t, " in %lld data sets", r->dataSets);
    if (r->gaps > 0)
        Add(t, " with %lld %s", r->gaps, Plural(r->gaps, "gap", "gaps"));
}

/* ", labels in column 1" (READ_LABELS). */
static void Say_labels(TEXT *t, const READ_REPORT *r)
{
    if (r->labelColumns == 0)
        return;
    // The name is used only for a single label column that has one. Two columns are given by
    // number, and three or more only by their count.
    if (r->labelColumns == 1 && r->labelName[0])
        Add(t, ", labels in \"%s\"", r->labelName);
    else if (r->labelColumns == 1)
        Add(t, ", labels in column %d", r->labelColumn[0]);
    else if (r->labelColumns == 2)
        Add(t, ", labels in columns %d and %d", r->labelColumn[0], r->labelColumn[1]);
    else
        Add(t, ", labels in %d columns", r->labelColumns);
}

static void Say_separated(TEXT *t, const REPORT_CONTEXT *k)
{
    const READ_REPORT *r = k->report;
    // Semicolons together with decimal commas need two options, so this case is told before the
    // plain one and returns.
    if (r->separatedDecimalComma > 0) {
        Add(t, ", but the items seem to be separated by semicolons, with decimal commas: \"%s\" "
               "was read as %g",
            r->separated.text, (double)r->separated.value);
        // Only what is still off is offered: with READ_CSV already on, the words name the decimal
        // comma's keystroke alone and say "reads them".
        Offer_two(t, k->hints, READ_CSV, READ_DECIMAL_COMMA, "; ", "reads them",
                  "read them");
        return;
    }
    Add(t, ", but the items seem to be separated by commas or semicolons: \"%s\" was read as %g",
        r->separated.text, (double)r->separated.value);
    // The lead is "; " and not ": " because the words before it already hold a colon.
    Offer(t, k->hints, READ_CSV, "; ", "separates items there");
}

// Sets the step the store keeps beside the one the file wrote, such as steps of 128 where the file
// has 0.1.
static void Say_rounded(TEXT *t, const REPORT_CONTEXT *k)
{
    const READ_REPORT *r = k->report;
    /* Short enough that the offer still fits on the status line; the
     * tooltip says where and how. */
    Add(t, ", but column %d is rounded to steps of %g (the file has %g)", r->roundedColumn,
        r->roundedStep, r->writtenStep);
    Offer(t, k->hints, READ_RELATIVE, ": ", "keeps the file's steps");
}

/* Reading stopped at the most rows the store held.  Reading every row is
 * offered by its key, never turned on for the user: it is a matter of
 * memory, which the file alone does not settle. */
static void Say_row_limit(TEXT *t, const READ_REPORT *r, const REPORT_HINTS *hints)
{
    // The hints are fetched with Hint_for and not through Offer, so neither option enters
    // offeredOn, and Report_offers does not pass them on from here.
    const char *all = Hint_for(hints, READ_ALL);
    const char *newest = Hint_for(hints, READ_NEWEST);
    // The order of the tests matters. Short memory comes first, and then no option is offered. A
    // limit other than DATA_MAX_ROWS, or no hint at all, gets the plain note. Past that at least
    // one hint is set, so the last branch can print `all` without testing it.
    if (r->memoryShort)
        Add(t, ", but memory holds no more: rows after %lld left out", r->rowLimit);
    else if (r->rowLimit != DATA_MAX_ROWS || (!all && !newest))
        Add(t, " (rows after %lld left out)", r->rowLimit);
    else if (all && newest)
        Add(t, ", the file has more: %s reads them all, %s shows the newest %d", all, newest,
            DATA_MAX_ROWS);
    else if (newest)
        Add(t, ", the file has more: %s shows the newest %d rows", newest, DATA_MAX_ROWS);
    else
        Add(t, ", the file has more: %s reads them all", all);
}

/* The findings a reading option mends, and what the options did. */
static int Say_finding(TEXT *t, const REPORT_CONTEXT *k, int problem)
{
    const READ_REPORT *r = k->report;
    switch (problem) {
    case PROBLEM_NAMES_MISFIT:
        Add(t, ", but line %lld, read as names, holds only numbers", r->namesTakenLine);
        // The names option caused this finding, so it is offered to be turned off. Offer_off
        // writes nothing when the option is not on.
        Offer_off(t, k->hints, READ_NAMES, ": ", "reads it as a row");
        return 1;
    case PROBLEM_NAMES_COUNT:
        // Each count picks its own word, as in "1 name for 3 columns".
        Add(t, ", but line %lld has %d %s for %d %s, so the curves are not named",
            r->namesTakenLine, r->namesCount, Plural(r->namesCount, "name", "names"),
            r->namesColumns, Plural(r->namesColumns, "column", "columns"));
        return 1;
    case PROBLEM_PICKED_PAST:
        Add(t, ", but column %d, picked, is past the %d %s of line %lld, and reads as 0",
            r->pickedPast, r->pickedItems, Plural(r->pickedItems, "item", "items"),
            r->pickedLine);
        return 1;
    case PROBLEM_STOPPED_EARLY:
        Say_stopped_early(t, k);
        return 1;
    case PROBLEM_SEPARATED:
        Say_separated(t, k);
        return 1;
    case PROBLEM_FIELDS:
        // Any separator other than a semicolon is told as commas.
        Add(t, ", but the items seem to be separated by %s, as in line \"%s\"",
            r->fieldsSeparator == ';' ? "semicolons" : "commas", r->fieldsLine);
        Offer(t, k->hints, READ_CSV, ": ", "separates items there");
        return 1;
    case PROBLEM_COMMA_DECIMALS:
        Add(t, ", but %lld %s split at semicolons and at commas between digits, which seem to be "
               "decimal commas",
            r->commaDecimals.count, Plural(r->commaDecimals.count, "row was", "rows were"));
        Offer(t, k->hints, READ_DECIMAL_COMMA, ": ", "reads them so");
        return 1;
    case PROBLEM_DECIMAL_COMMA:
        Add(t, ", but the file seems to use decimal commas: \"%s\" was read as %g",
            r->commaNumber.text, (double)r->commaNumber.value);
        Offer(t, k->hints, READ_DECIMAL_COMMA, "; ", "reads them");
        return 1;
    case PROBLEM_COMMENTS:
        // The count sets three wordings at once: 1 gives "1 comment line was read as a row", 3
        // gives "3 comment lines were read as rows".
        Add(t, ", but %lld comment %s read as %s, the first line %lld", r->comments.count,
            Plural(r->comments.count, "line was", "lines were"),
            Plural(r->comments.count, "a row", "rows"), r->comments.line);
        Offer(t, k->hints, READ_COMMENTS, ": ", "skips them");
        return 1;
    case PROBLEM_NAMES:
        Add(t, ", but line %lld looks like column names", r->namesLine);
        Offer(t, k->hints, READ_NAMES, ": ", "reads it as names");
        return 1;
    case PROBLEM_ROUNDED:
        Say_rounded(t, k);
        return 1;
    case PROBLEM_TIME_ROUNDED:
        // Unlike PROBLEM_ROUNDED, this finding offers no option; it only gives the two steps.
        Add(t, ", but column %d's times are kept to steps of %g s (the file has %g s)",
            r->timeRoundedColumn, r->timeRoundedStep, r->timeWrittenUnit);
        return 1;
    case PROBLEM_MISSING_LIKE:
        Add(t, ", but %lld %s of missing values, read as 0, the first \"%s\" on line %lld",
            r->missingLike, Plural(r->missingLike, "item is a mark", "items are marks"),
            r->missingMark.text, r->missingMark.line);
        Offer(t, k->hints, READ_MISSING, ": ", "reads them as gaps");
        return 1;
    case PROBLEM_EMPTY_TABS:
        Add(t, ", but the file is tab-separated and line %lld has an empty field, which reads as "
               "no item",
            r->emptyTabLine);
        Offer(t, k->hints, READ_MISSING, ": ", "reads such fields as missing values");
        return 1;
    case PROBLEM_TIMES:
        Add(t, ", but %lld %s dates or times, read as numbers, the first \"%s\" as %g on line %lld",
            r->timeLike.count, Plural(r->timeLike.count, "item is", "items are"),
            r->timeLike.text, (double)r->timeLike.value, r->timeLike.line);
        Offer(t, k->hints, READ_TIMES, ": ", "reads them as times");
        return 1;
    case PROBLEM_WORDS:
        Add(t, ", but column %d holds words, read as 0, the first \"%s\" on line %lld",
            r->wordColumn, r->words.text, r->words.line);
        Offer(t, k->hints, READ_LABELS, ": ", "reads them as labels");
        return 1;
    case PROBLEM_DATE_ORDER:
        Add(t, ", but dates such as \"%s\" were read as month/day: nothing in the file says "
               "which",
            r->dateOrderText);
        return 1;
    case PROBLEM_NO_ROWS:
        Add(t, ", but no line of the file is a row of numbers");
        return 1;
    }
    // Nothing was written: 0 tells Say_short to look for the problem among its own cases.
    return 0;
}

// Tells one problem. Say_finding has the first try, and the cases here are those it does not know,
// so a problem belongs in one of the two switches only. One that is in neither adds no words.
static void Say_short(TEXT *t, const REPORT_CONTEXT *k, int problem)
{
    const READ_REPORT *r = k->report;
    if (Say_finding(t, k, problem))
        return;
    switch (problem) {
    case PROBLEM_NOT_TEXT:
        Add(t, ", but this does not look like a text file");
        break;
    case PROBLEM_READ_ERROR:
        Add(t, ", then a read error stopped reading at line %lld", r->endLine);
        break;
    case PROBLEM_NOT_NUMBER:
        Add(t, ", but %lld %s not %s and read as 0, the first \"%s\" on line %lld",
            r->notNumber.count, Plural(r->notNumber.count, "item is", "items are"),
            Plural(r->notNumber.count, "a number", "numbers"), r->notNumber.text,
            r->notNumber.line);
        break;
    case PROBLEM_PART_NUMBER:
        Add(t, ", but %lld %s read only in part, the first \"%s\" as %g on line %lld",
            r->partNumber.count, Plural(r->partNumber.count, "item was", "items were"),
            r->partNumber.text, (double)r->partNumber.value, r->partNumber.line);
        break;
    case PROBLEM_ROW_LIMIT:
        Say_row_limit(t, r, k->hints);
        break;
    case PROBLEM_WIDER:
        Add(t, ", but %lld %s more items than line 1, which are not drawn", r->wider.count,
            Plural(r->wider.count, "row has", "rows have"));
        break;
    case PROBLEM_OVER_TEN:
        // The keystroke for picking columns is named only when the caller gave one; otherwise the
        // loss is just noted.
        if (k->hints->columns && k->hints->columns[0])
            Add(t, "; items after the tenth are left out: %s picks the 10 read",
                k->hints->columns);
        else
            Add(t, " (items after the tenth left out)");
        break;
    case PROBLEM_NARROWER:
        Add(t, ", but %lld %s fewer items than line 1; the missing cells read as 0",
            r->narrower.count, Plural(r->narrower.count, "row has", "rows have"));
        break;
    // Say_sentence may also add this after another finding, so its words must read well as a last
    // clause.
    case PROBLEM_UNFINISHED:
        Add(t, "; the last line waits for its newline and is shown once written");
        break;
    }
}

/* READ_ALL: ", 46.2 MB in memory". */
static void Say_held(TEXT *t, const READ_REPORT *r)
{
    // Without a positive byte count there is nothing to tell.
    if (r->heldBytes <= 0)
        return;
    const double mb = (double)r->heldBytes / (1024.0 * 1024.0);
    // The unit and the decimals follow the size: 46.2 MB keeps one decimal, 250 MB has none, and
    // 1536 MB becomes "1.50 GB".
    if (mb >= 1024.0)
        Add(t, ", %.2f GB in memory", mb / 1024.0);
    else
        Add(t, mb < 100.0 ? ", %.1f MB in memory" : ", %.0f MB in memory", mb);
}

/* " (read with names, CSV; turned on as suggested: CSV)" */
static void Say_read_with(TEXT *t, const REPORT_HINTS *hints)
{
    // The brackets are left out altogether when there are neither options nor picked columns to
    // put in them.
    if (!hints->options && !(hints->columnsPicked && hints->columnsPicked[0]))
        return;
    Add(t, " (read with ");
    Add_read_with(t, hints);
    // Masked with the options in use, so one that was suggested but is no longer on is not listed
    // as turned on.
    if (hints->suggestedOn & hints->options) {
        Add(t, "; turned on as suggested: ");
        Add_option_list(t, hints->suggestedOn & hints->options);
    }
    Add(t, ")");
}

/* The sentence; `emptied`: the file showed rows before, and an empty one
 * is told as empty now. */
static void Say_sentence(TEXT *t, const READ_REPORT *report, int rows, int columns,
                         const REPORT_HINTS *hints, int emptied)
{
    const REPORT_CONTEXT k = {report, rows, hints};
    // A combined offer needs a keystroke to name. Report_offers clears `suggest`, so its own call
    // of this function skips the block and the two do not call each other without end.
    if (hints->suggest && hints->suggest[0]) {
        int on = hints->togetherOn, off = hints->togetherOff;
        // Sets given by the caller are used as they are; only when both are empty are they worked
        // out from the report.
        if ((on | off) == 0)
            Report_offers(report, rows, columns, hints, &on, &off);
        // A single option keeps its own hint. From two on, counted over both sets, the shared
        // keystroke takes their place. This must be set before any words that make an offer.
        if (__builtin_popcount((unsigned)(on | off)) >= 2) {
            t->together = on;
            t->togetherOff = off;
        }
    }
    // `emptied` changes the wording only while the file is empty; with rows it has no effect.
    if (Has_empty_file(report, rows))
        Add(t, emptied ? "The file is empty now" : "The file is empty");
    else
        Add(t, "%d %s x %d %s", rows, Plural(rows, "row", "rows"), columns,
            Plural(columns, "column", "columns"));
    Say_gaps(t, report);
    Say_held(t, report);
    // Both ends are included: 100 rows from row 901 are "rows 901 to 1000".
    if (report->firstRow > 0)
        Add(t, ", rows %lld to %lld of the file", report->firstRow,
            report->firstRow + rows - 1);
    Say_labels(t, report);
    Say_read_with(t, hints);
    // An empty file ends here, after the options it was read with, so no finding is told about it.
    if (Has_empty_file(report, rows))
        return;
    int told = -1;
    int more = 0;
    // The problem numbers are also the order of importance: the lowest one present is told in
    // full, and the others only decide whether hints->more is added. Renumbering them changes
    // which finding the user sees.
    for (int p = 0; p < PROBLEM_COUNT; p++) {
        if (!Has_problem(&k, p))
            continue;
        if (told < 0) {
            Say_short(t, &k, p);
            told = p;
        } else if (p != PROBLEM_UNFINISHED && !Is_part_of(&k, p, told)) {
            // Two kinds are not counted: a problem that is part of the one told, and the
            // unfinished last line, which gets its own words below.
            more++;
        }
    }
    // The number itself is not shown; any value above 0 adds the same pointer to the rest.
    if (more > 0 && hints->more && hints->more[0])
        Add(t, "; %s", hints->more);
    /* Whatever else there is to tell, a row that is not drawn yet must
     * not look lost. */
    if (told >= 0 && told != PROBLEM_UNFINISHED && report->unfinishedLeftOut)
        Say_short(t, &k, PROBLEM_UNFINISHED);
}

// Writes the sentence into `out`, cut off where the buffer ends. With size 0 nothing is written,
// not even a NUL, since Text_start needs at least one byte.
void Report_sentence(const READ_REPORT *report, int rows, int columns, const REPORT_HINTS *hints,
                     char *out, size_t size)
{
    if (size == 0)
        return;
    TEXT t;
    Text_start(&t, out, size);
    Say_sentence(&t, report, rows, columns, hints, 0);
}

// As Report_sentence, but passes 1 for `emptied`, so a file without content is told as "empty
// now".
void Report_sentence_emptied(const READ_REPORT *report, int rows, int columns,
                             const REPORT_HINTS *hints, char *out, size_t size)
{
    if (size == 0)
        return;
    TEXT t;
    Text_start(&t, out, size);
    Say_sentence(&t, report, rows, columns, hints, 1);
}

void Report_offers(const READ_REPORT *report, int rows, int columns, const REPORT_HINTS *hints,
                   int *on, int *off)
{
    /* The words are written, only for what they offer. */
    REPORT_HINTS plain = *hints;
    // Without this, Say_sentence would call back here. It also makes each option get offered by
    // itself. Only the local copy is changed, so the caller's hints stay as they were.
    plain.suggest = NULL;
    // The text may be cut off here without losing an offer: the Offer functions note the option
    // whether or not its words fit.
    char scratch[512];
    TEXT t;
    Text_start(&t, scratch, sizeof scratch);
    Say_sentence(&t, report, rows, columns, &plain, 0);
    // Written into the same TEXT, so the offers of the details join those of the sentence in
    // offeredOn and offeredOff.
    Write_details(&t, report, rows, &plain);
    *on = t.offeredOn;
    *off = t.offeredOff;
}

// Uses the same Has_problem test as the sentence, so the two agree on what counts as a finding.
// The first problem found settles it.
int Report_is_clean(const READ_REPORT *report, int rows, const REPORT_HINTS *hints)
{
    const REPORT_CONTEXT k = {report, rows, hints};
    // A read without rows always gives 0, even when no problem is found, because the user still
    // has to be told why nothing is shown.
    if (rows == 0)
        return 0;
    for (int p = 0; p < PROBLEM_COUNT; p++)
        if (Has_problem(&k, p))
            return 0;
    return 1;
}
