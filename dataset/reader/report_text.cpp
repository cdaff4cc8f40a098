/* report_text.cpp - the helpers the read report's words are written with. */
#include "report_text.h"

#include <cassert>
#include <cstdarg>
#include <cstdio>

// Both pairs of option sets start empty, so no combined offer is made unless the caller fills
// together and togetherOff after this call and before the first words are added.
void Text_start(TEXT *t, char *out, size_t size)
{
    assert(out != NULL && size > 0);
    t->out = out;
    t->size = size;
    t->length = 0;
    t->offeredOn = t->offeredOff = 0;
    t->together = t->togetherOff = 0;
    t->togetherSaid = 0;
    out[0] = '\0';
}

void Add(TEXT *t, const char *format, ...)
{
    // One byte stays kept for the NUL: with size 8 and length 7 the text is full, and later calls
    // add nothing.
    if (t->length + 1 >= t->size)
        return;
    va_list args;
    va_start(args, format);
    const int n = vsnprintf(t->out + t->length, t->size - t->length, format, args);
    va_end(args);
    // vsnprintf returns the length the whole text needed, not what it wrote. With 5 bytes left and
    // n = 9, length grows by 4 and stays on the NUL.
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
    // Bit 1 << i has its hint at index i. An empty hint counts as none, so callers need only test
    // for NULL.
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

/* Whether `option` (on, or off with `off`) is one of those one keystroke
 * turns over together: then that keystroke is offered, once, for all of
 * them.  Returns 1 when the offer is made so (or was already). */
static int Offer_together(TEXT *t, const REPORT_HINTS *hints, int option, int off,
                          const char *lead)
{
    if (!((off ? t->togetherOff : t->together) & option))
        return 0;
    // Only the first offer writes words. Later ones still return 1, so the caller does not add the
    // option's own hint either.
    if (!t->togetherSaid) {
        Add(t, "%s%s reads it", lead, hints->suggest);
        if (t->together) {
            Add(t, " with ");
            Add_option_list(t, t->together);
        }
        if (t->togetherOff) {
            Add(t, "%swithout ", t->together ? " and " : " ");
            Add_option_list(t, t->togetherOff);
        }
        t->togetherSaid = 1;
    }
    return 1;
}

void Offer(TEXT *t, const REPORT_HINTS *hints, int option, const char *lead, const char *what)
{
    const char *hint = Hint_for(hints, option);
    if (!hint)
        return;
    // Noted before the wording is chosen, so the option counts as offered even when its words are
    // merged or cut off.
    t->offeredOn |= option;
    if (!Offer_together(t, hints, option, 0, lead))
        Add(t, "%s%s %s", lead, hint, what);
}

void Offer_two(TEXT *t, const REPORT_HINTS *hints, int first, int second, const char *lead,
               const char *whatOne, const char *whatTwo)
{
    const char *one = Hint_for(hints, first);
    const char *two = Hint_for(hints, second);
    // Both are noted first, because the test below stops at the first combined offer.
    t->offeredOn |= (one ? first : 0) | (two ? second : 0);
    if ((one && Offer_together(t, hints, first, 0, lead)) ||
        (two && Offer_together(t, hints, second, 0, lead)))
        return;
    if (one && two)
        Add(t, "%s%s and %s %s", lead, one, two, whatTwo);
    else if (one || two)
        Add(t, "%s%s %s", lead, one ? one : two, whatOne);
}

void Offer_off(TEXT *t, const REPORT_HINTS *hints, int option, const char *lead, const char *what)
{
    const char *hint = (hints->options & option) ? Hint_text(hints, option) : NULL;
    if (!hint)
        return;
    t->offeredOff |= option;
    if (!Offer_together(t, hints, option, 1, lead))
        Add(t, "%s%s %s", lead, hint, what);
}

void Add_option_list(TEXT *t, int options)
{
    int left = 0;
    // The options are counted beforehand so that the separator after each is known. For three,
    // left is 2, 1 and 0 after each step down, giving ", ", " and " and nothing.
    for (int i = 0; i < READ_OPTION_COUNT; i++)
        left += (options & readOptionTable[i].bit) != 0;
    for (int i = 0; i < READ_OPTION_COUNT; i++) {
        if (!(options & readOptionTable[i].bit))
            continue;
        left--;
        Add(t, "%s%s", readOptionTable[i].words, left > 1 ? ", " : left == 1 ? " and " : "");
    }
}

void Add_read_with(TEXT *t, const REPORT_HINTS *hints)
{
    Add_options(t, hints->options);
    // The comma is needed only when option words were written before it.
    if (hints->columnsPicked && hints->columnsPicked[0])
        Add(t, "%scolumns %s", hints->options ? ", " : "", hints->columnsPicked);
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
