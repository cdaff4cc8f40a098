/* report_text.h - the helpers the read report's words are written with,
 * for report_words.cpp and report_details.cpp only. */
#ifndef COLVANTRIX_REPORT_TEXT_H
#define COLVANTRIX_REPORT_TEXT_H

#include "read_report.h"

#include <stddef.h>

/* Text being written into a caller's buffer of `size` bytes: it stops,
 * NUL-terminated, where the buffer ends. */
typedef struct TEXT {
    char *out;
    size_t size;
    size_t length;
    /* The options the words offered so far, to turn on and to turn off:
     * what As suggested would turn on or off (Report_offers). */
    int offeredOn, offeredOff;
    /* The options one keystroke turns on and off together (two or more in
     * all): the first offer of any of them offers that keystroke instead,
     * the later ones none. */
    int together, togetherOff;
    int togetherSaid;
} TEXT;

/* Starts `t` on `out` (`size` bytes, at least 1): "". */
void Text_start(TEXT *t, char *out, size_t size);

/* Appends printf's text for `format`; what does not fit is left out. */
void Add(TEXT *t, const char *format, ...) __attribute__((format(printf, 2, 3)));

/* `one` when n is 1, `many` otherwise. */
const char *Plural(long long n, const char *one, const char *many);

/* How the user turns on `option` (a READ_* bit), when it is off and the
 * words are to offer it; NULL otherwise. */
const char *Hint_for(const REPORT_HINTS *hints, int option);

/* Appends the offer of `option`: `lead` (such as ": "), the keystroke and
 * `what` ("reads it as names") when Hint_for gives one; nothing otherwise. */
void Offer(TEXT *t, const REPORT_HINTS *hints, int option, const char *lead, const char *what);

/* As Offer, for two options at once ("X and Y read them"), offering what
 * of them is off. */
void Offer_two(TEXT *t, const REPORT_HINTS *hints, int first, int second, const char *lead,
               const char *whatOne, const char *whatTwo);

/* As Offer, for the option that is on and should be turned off (its
 * keystroke toggles it): offered when it is on. */
void Offer_off(TEXT *t, const REPORT_HINTS *hints, int option, const char *lead, const char *what);

/* "names, comments and relative": the options `options` in words, "and"
 * before the last. */
void Add_option_list(TEXT *t, int options);

/* "names, comments, relative": the options the file was read with. */
void Add_options(TEXT *t, int options);

/* The options, and the columns picked ("names, CSV, columns 1, 3, 12-19"). */
void Add_read_with(TEXT *t, const REPORT_HINTS *hints);

#endif
