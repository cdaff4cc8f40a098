/* field_shape.cpp - how a file's first lines separate their fields. */
#include "field_shape.h"

#include "byte_class.h"
#include "read_options.h"
#include "report_record.h"
#include "scan_float.h"

#include <cstring>

/* Whether the line [p, end) begins as a comment does. */
static int Is_comment_line(const char *p, const char *end)
{
    while (p < end && !Is_item_byte(*p))
        p++;
    return p < end && (*p == '#' || *p == '%' || (*p == '/' && p + 1 < end && p[1] == '/'));
}

static int Has_item(const char *p, const char *end)
{
    for (; p < end; p++)
        if (Is_item_byte(*p))
            return 1;
    return 0;
}

/* What a line shows of `separator` outside double quotes. */
typedef struct LINE_FIELDS {
    int separators; /* how many */
    int letter;     /* a letter outside quotes, or quoted text */
    int spaced;     /* spaces or tabs outside quotes, between two items */
} LINE_FIELDS;

static LINE_FIELDS Fields_of(const char *p, const char *end, char separator)
{
    LINE_FIELDS f = {0, 0, 0};
    int quoted = 0, gap = 0, seenItem = 0;
    for (; p < end; p++) {
        if (*p == '"') {
            quoted = !quoted;
            f.letter = 1;
        } else if (quoted) {
            continue;
        } else if (*p == separator) {
            f.separators++;
            gap = 0;
            seenItem = 0;
        } else if (*p == ' ' || *p == '\t') {
            gap = seenItem;
        } else if (Is_item_byte(*p)) {
            f.spaced |= gap;
            gap = 0;
            seenItem = 1;
            f.letter |= (*p | 0x20) >= 'a' && (*p | 0x20) <= 'z';
        }
    }
    return f;
}

/* Whether the two lines are fields split by `separator`. */
static int Split_by(const char *first, const char *firstEnd, const char *second,
                    const char *secondEnd, char separator)
{
    const LINE_FIELDS a = Fields_of(first, firstEnd, separator);
    const LINE_FIELDS b = Fields_of(second, secondEnd, separator);
    if (a.separators == 0 || a.separators != b.separators)
        return 0;
    return a.letter || (!a.spaced && !b.spaced && a.separators >= 2);
}

int Commas_separate_fields(const char *bytes, size_t n, int comments, char *line)
{
    const char *lines[2], *ends[2];
    int found = 0;
    const char *p = bytes, *end = bytes + n;
    while (p < end && found < 2) {
        const char *nl = (const char *)memchr(p, '\n', (size_t)(end - p));
        if (nl == NULL)
            return 0;
        if (Has_item(p, nl) && !(comments && Is_comment_line(p, nl))) {
            lines[found] = p;
            ends[found++] = nl;
        }
        p = nl + 1;
    }
    if (found < 2)
        return 0;
    static const char separators[] = {';', ','};
    for (const char separator : separators)
        if (Split_by(lines[0], ends[0], lines[1], ends[1], separator)) {
            const char *shown = ends[0];
            while (shown > lines[0] && Is_line_end(shown[-1]))
                shown--;
            Record_text(line, lines[0], shown);
            return separator;
        }
    return 0;
}

int Separators_split_lines(const char *bytes, size_t n, int comments, int commas)
{
    enum { LINES_LOOKED_AT = 8 };
    const char *p = bytes, *end = bytes + n;
    int lines = 0, split = 0;
    while (p < end && lines < LINES_LOOKED_AT) {
        const char *nl = (const char *)memchr(p, '\n', (size_t)(end - p));
        if (nl == NULL)
            break;
        if (Has_item(p, nl) && !(comments && Is_comment_line(p, nl))) {
            lines++;
            split += Fields_of(p, nl, ';').separators > 0 ||
                     (commas && Fields_of(p, nl, ',').separators > 0);
        }
        p = nl + 1;
    }
    return lines > 0 && 2 * split >= lines;
}

/* The tabs in [p, end). */
static long Tabs_in(const char *p, const char *end)
{
    long tabs = 0;
    for (; p < end; p++)
        tabs += *p == '\t';
    return tabs;
}

/* Whether [p, end), no space in it, reads as a number, whole, its commas
 * read as points too ("1,5"), or is a mark of a missing value. */
static int Is_number_part(const char *p, const char *end)
{
    char copy[64];
    const size_t n = (size_t)(end - p);
    if (n >= sizeof copy)
        return 0;
    for (size_t i = 0; i < n; i++)
        copy[i] = p[i] == ',' ? '.' : p[i];
    float value;
    return Scan_float_how(copy, copy + n, &value) == SCAN_FLOAT_WHOLE ||
           Is_missing_marker(p, end);
}

/* Whether a field [p, end) of a tab-separated line is words: a space
 * between two of its items is then part of it ("time (s)", "New York",
 * "2019-06-03 12:00"), where between numbers ("0.5 1.5<TAB>2") it
 * separates them, as the format has it. */
static int Field_holds_words(const char *p, const char *end)
{
    int parts = 0, words = 0;
    while (p < end) {
        while (p < end && (*p == ' ' || Is_line_end(*p)))
            p++;
        const char *part = p;
        while (p < end && *p != ' ' && !Is_line_end(*p))
            p++;
        if (p > part) {
            parts++;
            words |= !Is_number_part(part, p);
        }
    }
    return parts < 2 || words;
}

/* Whether each field of the line [p, end), split at its tabs, is words
 * wherever it holds a space. */
static int Spaces_within_fields(const char *p, const char *end)
{
    while (p < end) {
        const char *tab = (const char *)memchr(p, '\t', (size_t)(end - p));
        const char *fieldEnd = tab ? tab : end;
        if (!Field_holds_words(p, fieldEnd))
            return 0;
        p = tab ? tab + 1 : end;
    }
    return 1;
}

int Tabs_separate_fields(const char *bytes, size_t n, int comments)
{
    enum { LINES_LOOKED_AT = 8 };
    const char *p = bytes, *end = bytes + n;
    long tabs = -1;
    int lines = 0;
    while (p < end && lines < LINES_LOOKED_AT) {
        const char *nl = (const char *)memchr(p, '\n', (size_t)(end - p));
        if (nl == NULL)
            break;
        if (Has_item(p, nl) && !(comments && Is_comment_line(p, nl))) {
            const long here = Tabs_in(p, nl);
            if (here == 0 || (tabs >= 0 && here != tabs) || !Spaces_within_fields(p, nl))
                return 0;
            tabs = here;
            lines++;
        }
        p = nl + 1;
    }
    return lines > 0;
}

/* Whether [p, end) holds two tabs in a row. */
static int Has_two_tabs(const char *p, const char *end)
{
    for (; p + 1 < end; p++)
        if (p[0] == '\t' && p[1] == '\t')
            return 1;
    return 0;
}

long long Tabs_leave_fields_empty(const char *bytes, size_t n, int comments)
{
    if (!Tabs_separate_fields(bytes, n, comments))
        return 0;
    const char *p = bytes, *end = bytes + n;
    for (long long line = 1; p < end; line++) {
        const char *nl = (const char *)memchr(p, '\n', (size_t)(end - p));
        if (nl == NULL)
            return 0;
        const char *last = nl;
        while (last > p && Is_line_end(last[-1]))
            last--;
        if (Has_item(p, nl) && !(comments && Is_comment_line(p, nl)) &&
            (*p == '\t' || (last > p && last[-1] == '\t') || Has_two_tabs(p, last)))
            return line;
        p = nl + 1;
    }
    return 0;
}
