// fuzz_long_token.cpp - the long-token condenser (long_token.h) on tokens
// grown from the fuzz input: the condensed token must read as the whole
// one does (converted or not, the same float bits, the same report counts
// and text), whatever the pieces it came in.
//
// Open only condenses tokens longer than its 1 MiB buffer, which a fuzz
// input of a few kilobytes never holds; but the condenser keeps far less
// than that of each part (800 digits, 8 bytes after the number, 96 of
// text), so a token of some kilobytes already takes every way through it.
// The input says how to grow one cheaply:
//   byte 0     how many bytes of the rest make the prefix
//   byte 1     low 2 bits: the repeated unit is 1 to 4 bytes, taken after
//              the prefix; the other bits pick the pieces' scale
//   bytes 2-3  how many times the unit is repeated (little-endian)
//   the rest   prefix, unit, suffix; every byte of the input also gives
//              the length of one piece, in turn
#include "support/token_corpus.h"

#include "dataset/reader/long_token.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// A token never holds space, tab or NUL (they end it, or the line's
// content): such bytes become others.
char Token_byte(uint8_t b)
{
    switch (b) {
    case ' ':
        return '\v';
    case '\t':
        return '\r';
    case '\0':
        return '0';
    default:
        return char(b);
    }
}

// Bounded so that one run stays quick, above all the library's conversion
// of the whole token; still ten times what the condenser keeps of any part.
const size_t LONGEST = 1 << 16;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *bytes, size_t size)
{
    if (size < 4)
        return 0;
    const uint8_t *body = bytes + 4;
    const size_t bodySize = size - 4;
    const size_t prefixSize = bytes[0] <= bodySize ? bytes[0] : bodySize;
    const size_t unitSize = std::min<size_t>(1 + (bytes[1] & 3), bodySize - prefixSize);
    const size_t repeats = size_t(bytes[2]) | size_t(bytes[3]) << 8;

    std::string token;
    for (size_t i = 0; i < prefixSize; i++)
        token += Token_byte(body[i]);
    for (size_t r = 0; unitSize > 0 && r < repeats && token.size() + unitSize <= LONGEST; r++)
        for (size_t i = 0; i < unitSize; i++)
            token += Token_byte(body[prefixSize + i]);
    for (size_t i = prefixSize + unitSize; i < bodySize && token.size() < LONGEST; i++)
        token += Token_byte(body[i]);
    if (token.empty())
        return 0;
    // A newline ends the line, so it is a token only on its own (a blank
    // line's); within a longer one it becomes another line end.
    if (token.size() > 1)
        for (char &c : token)
            if (c == '\n')
                c = '\f';

    // Glibc rounds these few wrong (token_corpus.h), and not always the
    // same way once their digits are laid out anew: no reference there.
    if (isGlibcMisround(token))
        return 0;

    // Piece lengths from the input's bytes in turn, times 1, 16 or 256;
    // never two empty pieces running, so the token is always used up.
    static const size_t scales[] = {1, 16, 256, 1};
    const size_t scale = scales[(bytes[1] >> 2) & 3];
    size_t next = 0;
    bool lastEmpty = false;
    auto nextPiece = [&] {
        size_t n = size_t(bytes[next++ % size]) * scale;
        if (n == 0 && lastEmpty)
            n = 1;
        lastEmpty = n == 0;
        return n;
    };

    size_t condensedSize = 0;
    const TokenReading condensed = readCondensed(token, nextPiece, &condensedSize);
    const TokenReading whole = readWhole(token);
    if (condensedSize > LONG_TOKEN_MAX || !(condensed == whole)) {
        std::fprintf(stderr, "token of %zu bytes: condensed (%zu bytes) reads", token.size(),
                     condensedSize);
        std::fprintf(stderr, " %s %08x not %lld part %lld comma %lld [%s]", condensed.ok ? "ok" : "not",
                     unsigned(condensed.bits), condensed.notNumber, condensed.partNumber,
                     condensed.commaNumber, condensed.text.c_str());
        std::fprintf(stderr, ", whole %s %08x not %lld part %lld comma %lld [%s]\n",
                     whole.ok ? "ok" : "not", unsigned(whole.bits), whole.notNumber,
                     whole.partNumber, whole.commaNumber, whole.text.c_str());
        std::abort();
    }
    return 0;
}
