/* read_option_table.h - the reading options, one row each.
 *
 * Everything the program says or shows of an option outside the reading
 * code comes from its row: its READ_* bit (1 << its place in the table),
 * its flag and --help lines, its Read menu item and key, and its words in
 * the status line's "read with ...".  So a new option is a new row here,
 * its reading code and its tests; nothing else lists the options.
 *
 * The order of the rows is the order of the bits, of the Read menu's items
 * and of the words; a row goes at the end, so that the bits the others
 * have stay as they were.  Nothing here knows of the window or the command
 * line: they read the rows.
 */
#ifndef COLVANTRIX_READ_OPTION_TABLE_H
#define COLVANTRIX_READ_OPTION_TABLE_H

/* ROW(NAME, flag, help, label, key, startsGroup, words), one an option:
 *   NAME         READ_NAME is its bit
 *   flag         on the command line
 *   help         what --help says beside the flag, '\n' between its lines
 *                (each at most 59 characters, so that --help fits 78)
 *   label        its check item in the Read menu, '&' before the mnemonic
 *   key          the item's key, written as the UI file writes shortcuts
 *   startsGroup  1 for a separator before the item: options of one kind
 *                stand together
 *   words        in the status line's "(read with names, CSV)"
 */
#define READ_OPTION_ROWS(ROW)                                                                  \
    /* Line 1 (after skipped lines) names the columns; it is not a row. */                    \
    ROW(NAMES, "--names", "line 1 names the columns; it is not a row",                        \
        "Line 1 holds column &names", "Ctrl+Shift+N", 0, "names")                              \
    /* Lines whose first item begins with #, % or // are no rows; blank and comment lines     \
       before the first row are skipped. */                                                    \
    ROW(COMMENTS, "--comments",                                                                \
        "lines starting with #, % or // are not rows, and blank\n"                             \
        "lines before the first row are skipped",                                              \
        "Skip &comment lines (#, %, //)", "Ctrl+Shift+C", 0, "comments")                       \
    /* "1,5" reads as 1.5, exactly as "1.5" does. */                                           \
    ROW(DECIMAL_COMMA, "--decimal-comma", "1,5 reads as 1.5", "&Decimal comma (1,5 is 1.5)",  \
        "Ctrl+Shift+D", 1, "decimal commas")                                                   \
    /* Commas and semicolons separate items too; with READ_DECIMAL_COMMA only semicolons do. */ \
    ROW(CSV, "--csv",                                                                          \
        "commas and semicolons separate items too (only\n"                                     \
        "semicolons with --decimal-comma)",                                                    \
        "Commas and semicolons &separate items", "Ctrl+Shift+S", 0, "CSV")                     \
    /* Each column holds its values less its first value, worked out in double precision,     \
       then stored. */                                                                         \
    ROW(RELATIVE, "--relative",                                                                \
        "each column is kept less its first value, so that large\n"                            \
        "values such as Unix times keep their fine steps; the\n"                               \
        "true values are shown and printed",                                                   \
        "&Relative to first values (keeps fine steps)", "Ctrl+Shift+R", 1, "relative")         \
    /* The last DATA_MAX_ROWS rows before reading stops are kept, not the first: Row_first()  \
       tells which. */                                                                         \
    ROW(NEWEST, "--newest",                                                                    \
        "past 100000 rows, keeps the newest 100000 rows, not the\n"                            \
        "first; the rows keep their numbers in the file",                                      \
        "Ne&west 100000 rows", "Ctrl+Shift+L", 1, "newest rows")                              \
    /* A line with no item is a gap in the curves, not the data's end; two or more in a row  \
       start a new data set. */                                                                \
    ROW(GAPS, "--gaps",                                                                        \
        "a blank line is a gap in the curves, not the data's end;\n"                           \
        "two in a row start a new data set",                                                   \
        "&Blank lines are gaps", "Ctrl+Shift+G", 1, "gaps")                                    \
    /* Items that are dates or times read as seconds, kept less the column's first one. */    \
    ROW(TIMES, "--times",                                                                      \
        "dates and times (2026-12-18T10:00:00, 10:00, 18/12/2026)\n"                           \
        "read as seconds; their axes tick at round times",                                     \
        "Dates and &times", "Ctrl+Shift+T", 0, "times")                                        \
    /* A column of words in every row is a label: not drawn, not among the ten. */            \
    ROW(LABELS, "--labels",                                                                    \
        "a column of words is a label, not a curve: the readout\n"                             \
        "names it, and it is not among the 10 columns",                                        \
        "Text columns are &labels", "Ctrl+Shift+X", 0, "labels")                               \
    /* NA, N/A, NaN, nan, -, ? and empty fields are missing: no point, no line across. */     \
    ROW(MISSING, "--missing",                                                                  \
        "NA, N/A, NaN, -, ? and empty fields are missing values:\n"                            \
        "gaps in their curves",                                                                \
        "&Missing values are gaps", "Ctrl+Shift+M", 0, "missing values")                      \
    /* No row limit: the store grows with the file, as memory allows.  Every row is kept, so  \
       READ_NEWEST has nothing to leave out. */                                                \
    ROW(ALL, "--all",                                                                          \
        "every row of the file, however many, not the first\n"                                 \
        "100000: memory grows with the file",                                                  \
        "All rows, no l&imit", "Ctrl+Shift+E", 1, "all rows")

/* READ_PLACE_NAMES ... : each option's place in the table. */
#define READ_OPTION_PLACE(NAME, ...) READ_PLACE_##NAME,
enum { READ_OPTION_ROWS(READ_OPTION_PLACE) READ_PLACE_END };
#undef READ_OPTION_PLACE

/* How many options there are. */
static const int READ_OPTION_COUNT = READ_PLACE_END;

/* READ_NAMES, READ_COMMENTS ... : the bits, option i being 1 << i.  Plain
 * ints, as the masks made of them are. */
#define READ_OPTION_BIT(NAME, ...) static const int READ_##NAME = 1 << READ_PLACE_##NAME;
READ_OPTION_ROWS(READ_OPTION_BIT)
#undef READ_OPTION_BIT

/* A row, as READ_OPTION_ROWS gives it (see there). */
typedef struct READ_OPTION {
    int bit;
    const char *flag;
    const char *help;
    const char *label;
    const char *key;
    int startsGroup;
    const char *words;
} READ_OPTION;

/* The rows, in the order of the bits: readOptionTable[i].bit is 1 << i. */
extern const READ_OPTION readOptionTable[READ_OPTION_COUNT];

/* The bit of the option whose flag is `flag` (not null), 0 for none. */
int Read_option_of_flag(const char *flag);

/* The place in readOptionTable of the row `row` points to, or -1 when it
 * points to none (a menu item's callback data, say, that is not a row). */
int Read_option_place(const void *row);

#endif /* COLVANTRIX_READ_OPTION_TABLE_H */
