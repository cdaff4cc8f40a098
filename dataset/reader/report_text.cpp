/* report_text.cpp - the helpers the read report's words are written with. */
#include "report_text.h"

#include <cassert>
#include <cstdarg>
#include <cstdio>

void Text_start(TEXT *t, char *out, size_t size)
{
    assert(out != NULL && size > 0);
    t->out = out;
    t->size = size;
    t->length = 0;
    out[0] = '\0';
}

void Add(TEXT *t, const char *format, ...)
{
    if (t->length + 1 >= t->size)
        return;
    va_list args;
    va_start(args, format);
    const int n = vsnprintf(t->out + t->length, t->size - t->length, format, args);
    va_end(args);
    if (n > 0)
        t->length += (size_t)n < t->size - t->length ? (size_t)n : t->size - t->length - 1;
}

const char *Plural(long long n, const char *one, const char *many)
{
    return n == 1 ? one : many;
}

/* The hint for option bit `option`, whether it is on or off. */
static const char *Hint_text(const REPORT_HINTS *hints, int option)
{
    for (int i = 0; i < READ_OPTION_COUNT; i++)
        if (option == 1 << i)
            return hints->hints[i] != NULL && hints->hints[i][0] != '\0' ? hints->hints[i] : NULL;
    assert(!"not a reading option");
    return NULL;
}

const char *Hint_for(const REPORT_HINTS *hints, int option)
{
    return (hints->options & option) ? NULL : Hint_text(hints, option);
}

void Offer(TEXT *t, const REPORT_HINTS *hints, int option, const char *lead, const char *what)
{
    const char *hint = Hint_for(hints, option);
    if (hint)
        Add(t, "%s%s %s", lead, hint, what);
}

void Offer_two(TEXT *t, const REPORT_HINTS *hints, int first, int second, const char *lead,
               const char *whatOne, const char *whatTwo)
{
    const char *one = Hint_for(hints, first);
    const char *two = Hint_for(hints, second);
    if (one && two)
        Add(t, "%s%s and %s %s", lead, one, two, whatTwo);
    else if (one || two)
        Add(t, "%s%s %s", lead, one ? one : two, whatOne);
}

void Offer_off(TEXT *t, const REPORT_HINTS *hints, int option, const char *lead, const char *what)
{
    const char *hint = (hints->options & option) ? Hint_text(hints, option) : NULL;
    if (hint)
        Add(t, "%s%s %s", lead, hint, what);
}

void Add_options(TEXT *t, int options)
{
    const char *between = "";
    for (int i = 0; i < READ_OPTION_COUNT; i++)
        if (options & readOptionTable[i].bit) {
            Add(t, "%s%s", between, readOptionTable[i].words);
            between = ", ";
        }
}
