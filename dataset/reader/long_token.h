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
 * The same walk through the number grammar tells where the number a token
 * begins with ends (Number_length), for the report: one grammar, written
 * once, behind the condensing and the judging alike. */
#ifndef COLVANTRIX_LONG_TOKEN_H
#define COLVANTRIX_LONG_TOKEN_H

#include <stddef.h>

/* The longest condensed token Long_token_finish gives. */
#define LONG_TOKEN_MAX 1024

/* Bytes of the token's start kept for the report's text: more than the
 * report shows of any token. */
#define LONG_TOKEN_TEXT 96

/* Significant digits kept: a float's rounding never needs more than about
 * 115; the margin costs nothing. */
#define LONG_TOKEN_DIGITS 800

/* Bytes kept of what follows the number: scanf and the report look at no
 * more than the first five. */
#define LONG_TOKEN_TAIL_KEPT 8

/* Bytes kept of nan's "(...)", which scanf leaves unread. */
#define LONG_TOKEN_PAYLOAD_KEPT 8

/* One token on its way through the number grammar: the walker's state and
 * what is kept of each part.  Owned by its user; Long_token_start makes it
 * ready for a token. */
typedef struct LONG_TOKEN {
    int state; /* where in the grammar the last byte left it */
    int body;  /* none yet, a number or a word (inf, nan) */
    char lead[2]; /* one byte of white space, then the sign */
    int leadLength;
    /* The number: value = 0.digits x base^places x (2 or 10)^exponent */
    int hex;
    int verbatimZero; /* the number is the "0" of a "0x" that was no hex */
    char digits[LONG_TOKEN_DIGITS];
    int digitCount;
    int sticky; /* a digit past the kept ones is not zero */
    long long places;
    int exponentNegative;
    long long exponent;
    char mark[2]; /* the tentative bytes: "x", "x.", ".", "e", "e+" */
    int markLength;
    /* The words. */
    const char *wordTarget;
    char word[8];
    int wordLength;
    int wordBody; /* bytes of word that make the number */
    char payload[LONG_TOKEN_PAYLOAD_KEPT];
    long long payloadLength;
    int payloadClosed;
    /* What follows the number. */
    char tail[LONG_TOKEN_TAIL_KEPT];
    int tailLength;
    int tailMore; /* something besides the line's end follows the kept bytes */
    /* The token's first bytes, for the report. */
    char text[LONG_TOKEN_TEXT];
    int textLength;
    long long length;       /* bytes so far, saturating */
    long long contentEnd;   /* bytes up to the last one not a line end */
    long long numberLength; /* bytes up to the end of the number read so far */
    int commasAsPoints;
    char condensed[LONG_TOKEN_MAX];
    size_t condensedLength;
} LONG_TOKEN;

/* With `on` set, a comma in the tokens that follow reads as a decimal
 * point, as the reader's decimal-comma option wants: the condensed token
 * reads as the token with its commas made points would, while
 * Long_token_text still shows the commas.  Off until set; it holds until
 * set again. */
void Long_token_commas_as_points(LONG_TOKEN *t, int on);

/* Forgets any earlier token: the next Long_token_add starts a new one. */
void Long_token_start(LONG_TOKEN *t);

/* Adds the next piece [begin, end) of the token, begin <= end.  The pieces
 * hold no space, tab or NUL; a newline comes, if at all, as a token's only
 * byte (see Open). */
void Long_token_add(LONG_TOKEN *t, const char *begin, const char *end);

/* Ends the token.  Sets [*begin, *end) to the condensed token, at most
 * LONG_TOKEN_MAX bytes, valid until the next Long_token_start. */
void Long_token_finish(LONG_TOKEN *t, const char **begin, const char **end);

/* After Long_token_finish: the token's first bytes as the report shows
 * them, at most LONG_TOKEN_TEXT, without the line's end (\n \r \v \f) when
 * nothing else follows within the token.  Valid until Long_token_start. */
void Long_token_text(const LONG_TOKEN *t, const char **begin, const char **end);

/* How many bytes of [begin, end) make up the number sscanf "%f" reads from
 * its start, white space and sign included: 0 when it reads none (so 3 for
 * "1.5abc", 4 for "+inf", 2 for "1." and 1 for "1e+" or "0x").  Walks no
 * further than the number's end. */
size_t Number_length(const char *begin, const char *end);

#endif
