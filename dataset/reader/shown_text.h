/* shown_text.h - bytes of a data file as the user is shown them: an item
 * in the read report, a column's name.
 *
 * Printable ASCII and whole UTF-8 characters stay as they are; any other
 * byte, and the UTF-8 control characters and line breaks (U+0080..U+009F,
 * U+2028, U+2029), show as '?', so that what is shown stays on one line
 * whatever the file holds. */
#ifndef COLVANTRIX_SHOWN_TEXT_H
#define COLVANTRIX_SHOWN_TEXT_H

#include <stddef.h>

/* The length of the UTF-8 sequence at p (2 to 4 bytes, all before `end`),
 * or 0 when none starts there.  Overlong forms and surrogates are not told
 * apart: close enough to say whether a file is text. */
size_t Utf8_length(const unsigned char *p, const unsigned char *end);

/* Copies [begin, end) as shown into `out`, which holds `kept` + 1 bytes:
 * at most `kept` bytes of text, cut before the first character whose bytes
 * in the file would go past `kept`, and a NUL.  Sets *length to the bytes
 * written before the NUL.  Returns 1 when it was cut, 0 when all of
 * [begin, end) is shown. */
int Shown_text(char *out, size_t kept, const char *begin, const char *end, size_t *length);

#endif
