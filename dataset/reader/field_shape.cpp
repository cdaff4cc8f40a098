/* field_shape.cpp - how a file's first lines separate their fields. */
#include "field_shape.h"

#include "byte_class.h"
#include "report_record.h"

#include <cstring>

/* What the line [p, end) is: -1 when it has fewer than two items or is a
 * comment, else
 * whether it is tab-separated. */
static int Judge_line(const char *p, const char *end, int comments)
{
    int items = 0, tabRuns = 0, spaceRuns = 0;
    int inItem = 0, runHasTab = 0, inRun = 0;
    for (; p < end; p++) {
        if (Is_item_byte(*p)) {
            if (!inItem && items == 0 && comments &&
                (*p == '#' || *p == '%' || (*p == '/' && p + 1 < end && p[1] == '/')))
                return -1;
            if (!inItem && inRun && items > 0) {
                tabRuns += runHasTab;
                spaceRuns += !runHasTab;
            }
            if (!inItem)
                items++;
            inItem = 1;
            inRun = 0;
            runHasTab = 0;
        } else {
            inItem = 0;
            inRun = 1;
            runHasTab |= *p == '\t';
        }
    }
    if (items < 2)
        return -1;
    return tabRuns > 0 && spaceRuns == 0;
}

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

/* The tabs in [p, end). */
static long Tabs_in(const char *p, const char *end)
{
    long tabs = 0;
    for (; p < end; p++)
        tabs += *p == '\t';
    return tabs;
}

int Tabs_separate_fields(const char *bytes, size_t n, int comments)
{
    const char *p = bytes, *end = bytes + n;
    const char *first = NULL, *firstEnd = NULL;
    while (p < end) {
        const char *nl = (const char *)memchr(p, '\n', (size_t)(end - p));
        if (nl == NULL)
            break;
        if (Has_item(p, nl) && !(comments && Is_comment_line(p, nl))) {
            /* Two lines with as many tabs: their fields, whatever spaces
             * they hold ("time (s)"). */
            if (first != NULL)
                return Tabs_in(first, firstEnd) > 0 && Tabs_in(first, firstEnd) == Tabs_in(p, nl);
            first = p;
            firstEnd = nl;
        }
        p = nl + 1;
    }
    /* One line alone: tabs between its items, and no spaces alone. */
    return first != NULL && Judge_line(first, firstEnd, comments) > 0;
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
