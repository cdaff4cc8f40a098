/* byte_class.h - how the item counter and the tokenizer see a byte.
 * Shared by Count_item_in_string and the reader, which must agree on it. */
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

#endif
