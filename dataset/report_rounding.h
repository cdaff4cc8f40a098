/* report_rounding.h - the read report's check on rounding: a column whose
 * floats step far more coarsely than the digits its file wrote, such as
 * Unix times near 1.7e9 written to a tenth of a second and stored in steps
 * of 128.  READ_RELATIVE mends it.  For read_report.cpp only. */
#ifndef COLVANTRIX_REPORT_ROUNDING_H
#define COLVANTRIX_REPORT_ROUNDING_H

#include "read_report.h"

/* Forgets the digits of the last read. */
void Rounding_start(void);

/* Token `column` of a line that may become the first row, as judged, and
 * what Scan_float_how gave for it: keeps the unit of its last digit
 * ("1700000835.9" 0.1, "2.5e3" 100) when it is a plain decimal, or that
 * there is none. */
void Rounding_first_row_token(int column, const char *begin, const char *end, int how);

/* Checks the `columns` columns of `rows` rows in `data`, the ones read
 * relative to an offset left out, and fills the report's rounded* and
 * writtenStep fields.  A column is rounded when the float step at its
 * largest value is above the unit its first row wrote and can be seen:
 * above a ten-thousandth of its spread, or its values all alike. */
void Rounding_check(int rows, int columns, READ_REPORT *report);

/* Keeps a copy of the digits taken so far; Rounding_resume puts it back
 * (see Report_keep). */
void Rounding_keep(void);
void Rounding_resume(void);

#endif
