/* shown_text.cpp - bytes of a data file as the user is shown them. */
#include "shown_text.h"

#include <cassert>
#include <cstring>

size_t Utf8_length(const unsigned char *p, const unsigned char *end)
{
    size_t n = 0;
    if (p[0] >= 0xC2 && p[0] <= 0xDF)
        n = 2;
    else if (p[0] >= 0xE0 && p[0] <= 0xEF)
        n = 3;
    else if (p[0] >= 0xF0 && p[0] <= 0xF4)
        n = 4;
    if (n == 0 || (size_t)(end - p) < n)
        return 0;
    for (size_t i = 1; i < n; i++)
        if ((p[i] & 0xC0) != 0x80)
            return 0;
    return n;
}

/* Whether the UTF-8 character at p (of `len` bytes) is a control character
 * or a line break: shown as '?' like the ASCII ones. */
static int Is_utf8_control(const unsigned char *p, size_t len)
{
    if (len == 2)
        return p[0] == 0xC2 && p[1] < 0xA0;
    return len == 3 && p[0] == 0xE2 && p[1] == 0x80 && (p[2] == 0xA8 || p[2] == 0xA9);
}

int Shown_text(char *out, size_t kept, const char *begin, const char *end, size_t *length)
{
    assert(begin <= end);
    const unsigned char *p = (const unsigned char *)begin;
    const unsigned char *e = (const unsigned char *)end;
    size_t n = 0;
    int cut = 0;
    while (p < e) {
        size_t len = 1;
        if (*p >= 0x80)
            len = Utf8_length(p, e);
        if (n + (len ? len : 1) > kept) {
            cut = 1;
            break;
        }
        if (len > 1 && Is_utf8_control(p, len)) {
            out[n++] = '?';
            p += len;
        } else if (len > 1) {
            memcpy(out + n, p, len);
            n += len;
            p += len;
        } else {
            out[n++] = (*p >= 0x20 && *p < 0x7F) ? (char)*p : '?';
            p++;
        }
    }
    out[n] = '\0';
    *length = n;
    return cut;
}
