/* long_token.h - a token too long for the reader's buffer, taken in pieces
 * as the buffer is refilled and condensed to a short token that reads the
 * same: memory stays bounded whatever the token's length, and nothing of
 * its value is lost.
 *
 * The condensed token gives, through Scan_float_how, the same success and
 * float bits that sscanf "%f" in the C locale gives on the whole token, and
 * through Report_token the same judgement (not a number, a number and
 * more, a decimal comma).  Only its text differs, so the report shows the
 * token's own first bytes instead (Long_token_text).
 *
 * One token at a time, module-level state, like the rest of the reader. */
#ifndef COLVANTRIX_LONG_TOKEN_H
#define COLVANTRIX_LONG_TOKEN_H

#include <stddef.h>

/* The longest condensed token Long_token_finish gives. */
#define LONG_TOKEN_MAX 1024

/* Bytes of the token's start kept for the report's text: more than the
 * report shows of any token. */
#define LONG_TOKEN_TEXT 96

/* With `on` set, a comma in the tokens that follow reads as a decimal
 * point, as the reader's decimal-comma option wants: the condensed token
 * reads as the token with its commas made points would, while
 * Long_token_text still shows the commas.  Off until set; it holds until
 * set again. */
void Long_token_commas_as_points(int on);

/* Forgets any earlier token: the next Long_token_add starts a new one. */
void Long_token_start(void);

/* Adds the next piece [begin, end) of the token, begin <= end.  The pieces
 * hold no space, tab or NUL; a newline comes, if at all, as a token's only
 * byte (see Open). */
void Long_token_add(const char *begin, const char *end);

/* Ends the token.  Sets [*begin, *end) to the condensed token, at most
 * LONG_TOKEN_MAX bytes, valid until the next Long_token_start. */
void Long_token_finish(const char **begin, const char **end);

/* After Long_token_finish: the token's first bytes as the report shows
 * them, at most LONG_TOKEN_TEXT, without the line's end (\n \r \v \f) when
 * nothing else follows within the token.  Valid until Long_token_start. */
void Long_token_text(const char **begin, const char **end);

#endif
