/* report_words.cpp - the read report in words: one sentence for the status
 * line, every detail for its tooltip.  Written for someone who knows their
 * data, not the reader. */
#include "read_report.h"

#include "dataset.h"

#include <cstdarg>
#include <cstdio>

// Text being built in a caller's buffer. `length` counts the characters written so far, without
// the NUL, so the next piece starts at out + length, on top of the old NUL. With a size of 1 or
// more, length stays at size - 1 or below. The buffer belongs to the caller; nothing here
// allocates or frees.
typedef struct TEXT {
    char *out;
    size_t size;
    size_t length;
} TEXT;

// Declared apart from its body to carry the attribute, which lets the compiler check each call's
// arguments against its format (parameter 2, with the values from parameter 3 on).
static void Add(TEXT *t, const char *format, ...) __attribute__((format(printf, 2, 3)));

static void Add(TEXT *t, const char *format, ...)
{
    // No room for even one more character besides the NUL. Written as a sum because size - 1 would
    // wrap round for a size of 0.
    if (t->length + 1 >= t->size)
        return;
    va_list args;
    va_start(args, format);
    const int n = vsnprintf(t->out + t->length, t->size - t->length, format, args);
    va_end(args);
    // vsnprintf returns the length the whole text would have had, not what fitted, so a cut text
    // must move length only to the last place, where the NUL is. With size 10 and length 4, a text
    // of 8 characters has 6 bytes of room: 8 < 6 fails and length becomes 9, after which every
    // further Add returns at once.
    if (n > 0)
        t->length += (size_t)n < t->size - t->length ? (size_t)n : t->size - t->length - 1;
}

static const char *Plural(long long n, const char *one, const char *many)
{
    // Zero takes the plural too: "0 rows".
    return n == 1 ? one : many;
}

/* The problems, most pressing first; the sentence names the first one. */
enum {
    PROBLEM_NOT_TEXT,
    PROBLEM_READ_ERROR,
    PROBLEM_STOPPED_EARLY,
    PROBLEM_DECIMAL_COMMA,
    PROBLEM_NOT_NUMBER,
    PROBLEM_PART_NUMBER,
    PROBLEM_ROW_LIMIT,
    PROBLEM_WIDER,
    PROBLEM_OVER_TEN,
    PROBLEM_NARROWER,
    PROBLEM_UNFINISHED,
    // Not a problem but the bound of the loops in Report_sentence and Report_is_clean, so it stays
    // last. A problem added above it needs a case in Has, or it is never told, and one in
    // Say_short, or the sentence names nothing for it.
    PROBLEM_COUNT
};

// Whether the report shows `problem`, as zero or non-zero. The sentence and Report_is_clean both
// ask here, so they agree on what counts.
static int Has(const READ_REPORT *r, int problem)
{
    switch (problem) {
    case PROBLEM_NOT_TEXT:
        return r->notText;
    case PROBLEM_READ_ERROR:
        return r->end == REPORT_END_READ_ERROR;
    case PROBLEM_STOPPED_EARLY:
        // A line with no item is a normal end of the data; it is a problem only when a later line
        // has items, which resumeLine above 0 tells.
        return r->end == REPORT_END_NO_ITEM && r->resumeLine > 0;
    case PROBLEM_DECIMAL_COMMA:
        return r->decimalComma;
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
    return 0;
}

// Adds the clause for one problem. Each follows straight on from "120 rows x 3 columns", so it
// brings its own comma or bracket, and it has no full stop, since "; point here for more" may come
// after it.
static void Say_short(TEXT *t, const READ_REPORT *r, int problem)
{
    switch (problem) {
    case PROBLEM_NOT_TEXT:
        Add(t, ", but this does not look like a text file");
        break;
    case PROBLEM_READ_ERROR:
        Add(t, ", then a read error stopped reading at line %lld", r->endLine);
        break;
    case PROBLEM_STOPPED_EARLY:
        if (r->endLineBlank)
            Add(t, ", but reading stopped at the blank line %lld and the file goes on after it",
                r->endLine);
        else
            Add(t, ", but reading stopped at line %lld, which has no item, and the file goes on "
                   "after it",
                r->endLine);
        break;
    case PROBLEM_DECIMAL_COMMA:
        // %g writes at most six significant digits, so a long value appears rounded: 1234567 as
        // 1.23457e+06.
        Add(t, ", but the file seems to use decimal commas: \"%s\" was read as %g",
            r->commaNumber.text, (double)r->commaNumber.value);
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
        Add(t, " (rows after %d left out)", DATA_MAX_ROWS);
        break;
    case PROBLEM_WIDER:
        Add(t, ", but %lld %s more items than line 1, which are not drawn", r->wider.count,
            Plural(r->wider.count, "row has", "rows have"));
        break;
    case PROBLEM_OVER_TEN:
        Add(t, " (items after the tenth left out)");
        break;
    case PROBLEM_NARROWER:
        Add(t, ", but %lld %s fewer items than line 1; the missing cells read as 0",
            r->narrower.count, Plural(r->narrower.count, "row has", "rows have"));
        break;
    case PROBLEM_UNFINISHED:
        Add(t, " (the last line, still being written, left out)");
        break;
    }
}

// Writes the size of the data, the clause of the first problem found, and a pointer to the tooltip
// when there are others. One item that is no number and two short rows give "120 rows x 3 columns,
// but 1 item is not a number and read as 0, ...; point here for more".
void Report_sentence(const READ_REPORT *report, int rows, int columns, const REPORT_HINTS *hints,
                     char *out, size_t size)
{
    (void)hints;
    TEXT t = {out, size, 0};
    // A buffer of size 0 has no room even for the NUL, so this comes before out[0] is written.
    if (size == 0)
        return;
    out[0] = '\0';
    Add(&t, "%d %s x %d %s", rows, Plural(rows, "row", "rows"), columns,
        Plural(columns, "column", "columns"));
    // -1 stands for nothing told yet, because 0 is itself a problem, PROBLEM_NOT_TEXT.
    int told = -1;
    int more = 0;
    for (int p = 0; p < PROBLEM_COUNT; p++) {
        if (!Has(report, p))
            continue;
        if (told < 0) {
            Say_short(&t, report, p);
            told = p;
        } else if (!(told == PROBLEM_DECIMAL_COMMA && p == PROBLEM_PART_NUMBER)) {
            /* Decimal commas are items read in part; that is one thing. */
            more++;
        }
    }
    if (more > 0)
        Add(&t, "; point here for more");
}

// Leaves the sentence open: the caller adds the full stop, or first the value that was read.
static void Say_item(TEXT *t, const REPORT_ITEM *item)
{
    Add(t, "the first is line %lld, column %d: \"%s\"", item->line, item->column, item->text);
}

// Starts a line of its own and leaves it open for the caller to say what becomes of such rows.
static void Say_rows(TEXT *t, const REPORT_ROWS *rows, const char *what)
{
    Add(t, "\n%lld %s %s (the first: line %lld)", rows->count,
        Plural(rows->count, "row has", "rows have"), what, rows->line);
}

/* Where and why reading stopped, and what the file holds after that. */
static void Say_end(TEXT *t, const READ_REPORT *r, int rows)
{
    // This part opens the text, so its first sentence has no newline before it; what the later
    // parts add begins with one.
    switch (r->end) {
    case REPORT_END_OF_FILE:
        if (r->sampled == 0)
            Add(t, "The file is empty.");
        else if (rows == 0)
            Add(t, "The file holds no line with an item.");
        else
            Add(t, "Read to the end of the file: lines 1 to %d, one row each.", rows);
        break;
    case REPORT_END_NO_ITEM:
        if (r->endLineBlank)
            Add(t, "Reading stopped at line %lld: it is blank, and a line with no item ends the data.",
                r->endLine);
        else
            Add(t,
                "Reading stopped at line %lld: it has no item (nothing but spaces, tabs and "
                "characters outside ! to ~), and such a line ends the data.",
                r->endLine);
        if (r->resumeLine > 0)
            Add(t, "\nThe file goes on after it: line %lld has items, and nothing from line %lld on "
                   "is read.",
                r->resumeLine, r->endLine);
        else
            Add(t, "\nNo item follows it in the file.");
        break;
    case REPORT_END_ROW_LIMIT:
        Add(t, "Reading stopped after %d rows, the most the viewer takes; the file goes on after "
               "line %d.",
            DATA_MAX_ROWS, DATA_MAX_ROWS);
        break;
    case REPORT_END_READ_ERROR:
        Add(t, "Reading stopped at line %lld because of a read error; the rows before it stay drawn.",
            r->endLine);
        break;
    }
    // Told whatever the reason reading ended, so it stands outside the switch.
    if (r->unfinishedLeftOut)
        Add(t, "\nThe last line has no newline yet, so it is left out while the file is changing; "
               "it is read once the file stays the same for a second.");
}

static void Say_not_text(TEXT *t, const READ_REPORT *r)
{
    if (!r->notText)
        return;
    // The most exact evidence comes first: a NUL whose line is known, then more than a third of
    // the sampled bytes being odd (400 of 1000 is enough, as 1200 > 1000; 300 is not), and last
    // NUL bytes with no line to name.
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

/* Items that are not numbers, or numbers and more. */
static void Say_odd_items(TEXT *t, const READ_REPORT *r)
{
    if (r->notNumber.count > 0) {
        Add(t, "\n%lld %s not %s and read as 0; ", r->notNumber.count,
            Plural(r->notNumber.count, "item is", "items are"),
            Plural(r->notNumber.count, "a number", "numbers"));
        Say_item(t, &r->notNumber);
        Add(t, ".");
    }
    if (r->partNumber.count > 0) {
        Add(t, "\n%lld %s a number followed by other characters, read only up to the number's end; ",
            r->partNumber.count, Plural(r->partNumber.count, "item is", "items are"));
        Say_item(t, &r->partNumber);
        Add(t, ", read as %g.", (double)r->partNumber.value);
    }
    // Told besides the items read in part, though the sentence treats the two as one problem.
    if (r->decimalComma)
        Add(t, "\nThe file seems to use decimal commas (%lld %s, the first on line %lld: \"%s\" "
               "read as %g); numbers here take a decimal point.",
            r->commaNumber.count, Plural(r->commaNumber.count, "item", "items"), r->commaNumber.line,
            r->commaNumber.text, (double)r->commaNumber.value);
}

/* Rows whose width differs from line 1's. */
static void Say_odd_rows(TEXT *t, const READ_REPORT *r)
{
    if (r->wider.count > 0) {
        Say_rows(t, &r->wider, "more items than line 1");
        Add(t, "; these are read but not drawn, since line 1 fixes the columns.");
    }
    if (r->overTen.count > 0) {
        Say_rows(t, &r->overTen, "more than 10 items");
        Add(t, "; items after the tenth are left out.");
    }
    if (r->narrower.count > 0) {
        Say_rows(t, &r->narrower, "fewer items than line 1");
        Add(t, "; their missing cells read as 0.");
    }
}

// Writes every finding, where the sentence names one. Say_end goes first because it alone starts
// without a newline.
void Report_details(const READ_REPORT *r, int rows, int columns, const REPORT_HINTS *hints,
                    char *out, size_t size)
{
    (void)hints;
    TEXT t = {out, size, 0};
    if (size == 0)
        return;
    out[0] = '\0';
    (void)columns;
    Say_end(&t, r, rows);
    Say_not_text(&t, r);
    Say_odd_items(&t, r);
    Say_odd_rows(&t, r);
}

// Returns 1 exactly when Report_sentence would give the row and column counts and nothing more.
// Reaching the row limit or leaving out an unfinished last line is enough for 0; an empty file or
// a blank line with no items after it is not.
int Report_is_clean(const READ_REPORT *report, int rows, const REPORT_HINTS *hints)
{
    (void)rows;
    (void)hints;
    for (int p = 0; p < PROBLEM_COUNT; p++)
        if (Has(report, p))
            return 0;
    return 1;
}
