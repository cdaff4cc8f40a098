// token_corpus.h - number tokens that probe a "%f" conversion: hand-picked
// ones where implementations part ways, and seeded random ones of every
// shape a data file may hold.
#ifndef COLVANTRIX_TESTS_TOKEN_CORPUS_H
#define COLVANTRIX_TESTS_TOKEN_CORPUS_H

#include <cstdint>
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

#endif
