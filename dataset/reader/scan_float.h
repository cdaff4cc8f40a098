/* scan_float.h - converts one token exactly as sscanf(token, "%f", &f) does
 * in the C locale, but fast for plain decimal numbers. */
#ifndef COLVANTRIX_SCAN_FLOAT_H
#define COLVANTRIX_SCAN_FLOAT_H

#include <stddef.h>

/* Converts the token [begin, end) (not NUL-terminated; it holds no NUL, and
 * at most SCAN_FLOAT_MAX_TOKEN bytes: the reader condenses longer ones
 * first, see long_token.h).  Returns 1 and stores the value in
 * *out when sscanf "%f" on that token, read in the C locale whatever the
 * process's locale, would store one, bit for bit the same; returns 0 and
 * leaves *out alone when it would not.
 *
 * A longer token (or end before begin) breaks the contract: a debug build
 * asserts; a release build returns 0 and leaves *out alone, whatever the
 * token holds. */
int Scan_float(const char *begin, const char *end, float *out);

/* As Scan_float, and says how the value came: SCAN_FLOAT_WHOLE when the
 * token is a plain number taken whole (the common case), SCAN_FLOAT_LIBRARY
 * when the C library's conversion stored it (the token may then go on past
 * the number, as in "1,5" or "12abc"), 0 when nothing was stored. */
#define SCAN_FLOAT_WHOLE 1
#define SCAN_FLOAT_LIBRARY 2
int Scan_float_how(const char *begin, const char *end, float *out);

/* Whether Scan_float_how would return SCAN_FLOAT_WHOLE for the token, and
 * then the same value in *out: 1, or 0 with *out unspecified.  Unlike the
 * rest here it never reaches the C library's conversion, so any thread
 * may call it beside any other. */
int Scan_float_plain(const char *begin, const char *end, float *out);

/* As Scan_float_how, and the number in double precision: returns what
 * Scan_float_how returns for the token, and when that is not 0 stores in
 * *out the double the C library's strtod reads from the token's start (its
 * white space skipped), correctly rounded: what READ_RELATIVE subtracts
 * from and keeps the fine steps of.  inf and nan come as the float gives
 * them.  Leaves *out alone when it returns 0.  Same contract on the token
 * as Scan_float. */
int Scan_double_how(const char *begin, const char *end, double *out);

/* The longest token Scan_float takes. */
#define SCAN_FLOAT_MAX_TOKEN (1 << 20)

#endif
