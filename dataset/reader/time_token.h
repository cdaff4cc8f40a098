/* time_token.h - an item that is a date or a time of day, read as seconds
 * in double precision, and seconds written back as ISO 8601 text.
 *
 * Loggers stamp rows as "2026-12-18T10:00:00.250", "18/12/2026 10:00" or
 * "10:00:00"; a column of them can be drawn once each is a number.  Both
 * directions are plain integer arithmetic on the proleptic Gregorian
 * calendar, with no C library time function, locale or time zone of the
 * machine in them: a file reads the same on every platform and at any
 * time of the year, and a value read and written back gives the same
 * text.  A time with no zone written is taken as it is written, with no
 * daylight saving applied. */
#ifndef COLVANTRIX_TIME_TOKEN_H
#define COLVANTRIX_TIME_TOKEN_H

#include <stddef.h>

/* What a time item is. */
#define TIME_DATE 1      /* 2026-12-18, 18/12/2026, 18.12.2026: seconds from 1970-01-01 to its midnight */
#define TIME_DATE_TIME 2 /* a date with a time of day: seconds from 1970-01-01T00:00:00 */
#define TIME_OF_DAY 3    /* 10:00, 10:00:00.5: seconds from midnight, 0 to 86400 */

/* How finely it was written (TIME_TOKEN's digits): a date alone, to the
 * minute (HH:MM), or else the digits of a second written after HH:MM:SS,
 * 0 to 9. */
#define TIME_DIGITS_DAYS (-2)
#define TIME_DIGITS_MINUTES (-1)
#define TIME_DIGITS_MAX 9

/* How a slash date orders its first two fields. */
#define TIME_ORDER_NONE 0        /* not a slash date */
#define TIME_ORDER_DAY_FIRST 1   /* D/M/YYYY */
#define TIME_ORDER_MONTH_FIRST 2 /* M/D/YYYY */
#define TIME_ORDER_EITHER 3      /* both fields 12 or less: either reads */

/* One time item as read.  Filled by Time_token. */
typedef struct TIME_TOKEN {
    /* See TIME_*.  As written, less the zone's offset when one is given,
     * so UTC then; a time of day so moved past either midnight is taken
     * round the clock into 0..86400, its day dropped. */
    double seconds;
    int kind;   /* TIME_DATE, TIME_DATE_TIME or TIME_OF_DAY */
    int digits; /* TIME_DIGITS_DAYS, TIME_DIGITS_MINUTES, or 0..TIME_DIGITS_MAX */
    int zoned;  /* a zone was written (Z, +01:00) and taken off */
    /* A slash date: what its own fields say (TIME_ORDER_DAY_FIRST when the
     * first is above 12, TIME_ORDER_MONTH_FIRST when the second is,
     * TIME_ORDER_EITHER when neither); TIME_ORDER_NONE for any other item,
     * a dot date too, which is always day first. */
    int order;
} TIME_TOKEN;

/* Reads the token [begin, end) (not NUL-terminated; it holds no line end)
 * as one date or time item.  Returns 1 and fills *out when the whole token
 * is one of these forms, all of decimal digits, with a valid calendar date
 * and time; returns 0 and leaves *out alone for anything else:
 *   YYYY-MM-DD                     a date
 *   D/M/YYYY, M/D/YYYY, D.M.YYYY   a date, D and M of 1 or 2 digits
 *   H:MM, HH:MM                    a time of day
 *   HH:MM:SS, HH:MM:SS.f           seconds 00 to 60 (a leap second),
 *                                  1 or more digits of fraction
 *   YYYY-MM-DD'T'TIME, ...'t'TIME  the ISO date with a time
 *   DATE TIME                      any date, one space, a time (the
 *                                  caller joins two items so)
 *   TIME and a zone                Z, z, +HH:MM, +HHMM, +HH, or - for +
 * Hours run 0 to 23, and 24:00, 24:00:00 (fraction of zeros) end a day;
 * minutes 0 to 59; zones up to 23:59 either way; years 0000 to 9999, with
 * the value too (a zone or a rounding that takes it outside is refused,
 * so Time_text can always write it back).  A fraction of more than
 * TIME_DIGITS_MAX digits is read rounded to that many.  The seconds are
 * the whole seconds, exact, plus the fraction's correctly rounded double:
 * one rounding more, where the sum needs one ("10:00:00.250" is 36000.25
 * exactly).
 *
 * `order` (TIME_ORDER_DAY_FIRST or TIME_ORDER_MONTH_FIRST) is how a slash
 * date whose first two fields are both 12 or less is read; one whose
 * fields settle it is read as they settle it, whatever `order` says.
 *
 * Plain numbers ("21.5", "-3", "1e5", "2019") are refused within their
 * first few bytes: the reader asks of every item.
 *
 * end before begin, or another `order`, breaks the contract: a debug
 * build asserts; a release build returns 0 for the first and reads the
 * second as day first. */
int Time_token(const char *begin, const char *end, int order, TIME_TOKEN *out);

/* Room for any text Time_text writes, with its NUL. */
#define TIME_TEXT_SIZE 32

/* Writes `seconds` of `kind` (TIME_DATE, TIME_DATE_TIME, TIME_OF_DAY) as
 * ISO 8601 text rounded to `digits` (half a unit rounds up, toward the
 * later time; the rounding is exact, so 1797588000.25 at 3 digits is
 * ".250"): "2026-12-18", "2026-12-18T10:00", "2026-12-18T10:00:00.250",
 * "10:00:00.5".  A TIME_DATE is written as the date alone, rounded to the
 * nearest day, whatever `digits` says; the other kinds take
 * TIME_DIGITS_DAYS as TIME_DIGITS_MINUTES.  With `zoned`, a date-time or a
 * time of day ends in "Z".
 *
 * A value not finite, outside years 0000 to 9999 once rounded, or, for a
 * time of day, outside 0 to 86400, is written instead as the shortest
 * decimal number that reads back to the same double ("inf", "-inf",
 * "nan" for those), so that nothing is lost.
 *
 * Writes into `out` (size >= 1; TIME_TEXT_SIZE holds any text), cut to
 * fit, always NUL-terminated, and returns the length written without the
 * NUL.  Another kind, or digits outside TIME_DIGITS_DAYS..TIME_DIGITS_MAX,
 * breaks the contract: a debug build asserts; a release build writes the
 * number, and takes the nearest digits. */
int Time_text(double seconds, int kind, int digits, int zoned, char *out, size_t size);

#endif
