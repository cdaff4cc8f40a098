/* byte_class.h - how the readers see a byte.
 * Shared by Count_item_in_string, the tokenizer, the token scanners, the
 * long-token condenser and the read report: each of them must draw these
 * lines exactly where the others do, or a token would read one way whole
 * and another way condensed, or be reported as something it was not read
 * as.  Plain ASCII tests, whatever the locale. */
#ifndef COLVANTRIX_BYTE_CLASS_H
#define COLVANTRIX_BYTE_CLASS_H

/* Bytes 33..126 make up items; anything else, taken as a signed char,
 * separates them (bytes above 127 read as negative). */
static inline int Is_item_byte(char b)
{
    return (unsigned char)(b - 33) <= (126 - 33);
}

/* Only space and tab split tokens. */
static inline int Is_token_separator(char b)
{
    return b == ' ' || b == '\t';
}

/* \n \r \v \f: the line's end, which stays on a line's last token and is no
 * part of its item; with space and tab, the white space scanf skips before
 * a number and after it. */
static inline int Is_line_end(char b)
{
    /* \n \v \f \r are the codes 10 to 13: one comparison. */
    return (unsigned char)(b - '\n') < 4;
}

/* Written as one unsigned comparison, the form the digit loops of the
 * number scanners compile best from; bytes above 127 (negative) wrap to
 * 80 and up. */
static inline int Is_digit(char b)
{
    return (unsigned char)(b - '0') < 10;
}

/* 0-9, a-f, A-F.  Setting bit 0x20 folds A-Z onto a-z and no other byte
 * onto them. */
static inline int Is_hex_digit(char b)
{
    return Is_digit(b) || ((b | 0x20) >= 'a' && (b | 0x20) <= 'f');
}

/* Letters, digits and '_': what nan's "(...)" may hold for scanf to take
 * it as part of the number. */
static inline int Is_nan_payload_byte(char b)
{
    return Is_digit(b) || ((b | 0x20) >= 'a' && (b | 0x20) <= 'z') || b == '_';
}

#endif
