/* scan_c_float.h - sscanf "%f" in the C locale, written out, for C
 * libraries whose scanf reads numbers differently (no hex floats, other
 * results on overflow, "nan(...)", a locale's decimal comma).
 *
 * Plain C++ with neither scanf nor a locale (fast_float and ldexp do the
 * arithmetic), so the same code is checked against glibc's sscanf on Linux
 * and runs in the Windows build. */
#ifndef COLVANTRIX_SCAN_C_FLOAT_H
#define COLVANTRIX_SCAN_C_FLOAT_H

/* Reads the NUL-terminated `token` as glibc's sscanf(token, "%f", out) does
 * in the C locale: leading white space skipped, the longest run of
 * characters that can begin a number taken, and that run converted
 * correctly rounded to the nearest float (overflow gives infinity, results
 * below the smallest subnormal round to zero).  Returns 1 and stores the
 * value in *out when that sscanf would return 1; returns 0 and leaves *out
 * alone otherwise. */
int Scan_c_float(const char *token, float *out);

#endif
