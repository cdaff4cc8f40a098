/* report_rounding.h - the read report's check on rounding: a column whose
 * floats step far more coarsely than the digits its file wrote, such as
 * Unix times near 1.7e9 written to a tenth of a second and stored in steps
 * of 128.  READ_RELATIVE mends it.  For report_record.cpp only.  The units
 * taken are kept in the report's state (REPORT_STATE), and carried with it. */
#ifndef COLVANTRIX_REPORT_ROUNDING_H
#define COLVANTRIX_REPORT_ROUNDING_H

#include "reader.h"

/* Token `column` of a line that may become the first row, as judged, and
 * what Scan_float_how gave for it: keeps the unit of its last digit
 * ("1700000835.9" 0.1, "2.5e3" 100) when it is a plain decimal, or that
 * there is none. */
void Rounding_first_row_token(READER *r, int column, const char *begin, const char *end, int how);

/* Checks the `columns` columns of `rows` rows in the store, the ones read
 * relative to an offset left out, and fills the report's rounded* and
 * writtenStep fields.  A column is rounded when the float step at its
 * largest value is above the unit its first row wrote and can be seen:
 * above a ten-thousandth of its spread, or its values all alike. */
void Rounding_check(READER *r, int rows, int columns);

#endif
