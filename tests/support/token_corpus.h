// token_corpus.h - number tokens that probe a "%f" conversion: hand-picked
// ones where implementations part ways, and seeded random ones of every
// shape a data file may hold; and what the reader makes of a token, whole
// or condensed, for the tests and the fuzz target to compare.
#ifndef COLVANTRIX_TESTS_TOKEN_CORPUS_H
#define COLVANTRIX_TESTS_TOKEN_CORPUS_H

#include <cstdint>
#include <cstddef>
#include <cstring>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

std::vector<std::string> adversarialTokens();

// One random token; the same seed gives the same tokens with the same
// standard library.  Tokens may hold \v, \r and \n, never space or tab.
std::string randomToken(std::mt19937 &rng);

// Tokens that glibc 2.36's strtof rounds down to 0 although they lie above
// halfway to the smallest subnormal (2^-150 * (1 + 2^-24)), with the bits
// of the correctly rounded float (2^-149), which the Windows build gives.
// Both builds are otherwise compared bit for bit; these are left out.
std::vector<std::pair<std::string, uint32_t>> glibcMisrounds();

// Whether `token` is one of glibcMisrounds(): where glibc is not the
// reference, so a comparison with it leaves the token out.
bool isGlibcMisround(const std::string &token);

// A float's bits: what "the same float" means here, which == is not (it
// makes -0 equal 0 and nan unequal to itself).  Inline, so that a test
// that links none of the corpus may use it too.
inline uint32_t floatBits(float f)
{
    uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// What the reader makes of a token: converted or not, the bits, and what
// the report says of it in column 1 of row 1.
struct TokenReading {
    bool ok;
    uint32_t bits;
    long long notNumber, partNumber, commaNumber;
    std::string text;
    bool operator==(const TokenReading &o) const
    {
        return ok == o.ok && bits == o.bits && notNumber == o.notNumber &&
               partNumber == o.partNumber && commaNumber == o.commaNumber && text == o.text;
    }
};

std::ostream &operator<<(std::ostream &os, const TokenReading &r);

// The token read whole, as Open reads one that fits its buffer
// (Scan_float_how, Report_token).  At most SCAN_FLOAT_MAX_TOKEN bytes.
TokenReading readWhole(const std::string &token);

// The token given to Long_token_add in pieces, each as long as nextPiece()
// says (cut to what is left; 0 is an empty piece), then condensed and read
// as Open reads a long token (Scan_float_how, Report_long_token).  Sets
// *condensedSize to the condensed token's length.  The token holds no
// space, tab or NUL, and a newline only as its only byte.
TokenReading readCondensed(const std::string &token, const std::function<size_t()> &nextPiece,
                           size_t *condensedSize);

#endif
