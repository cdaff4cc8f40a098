// token_corpus.h - number tokens that probe a "%f" conversion: hand-picked
// ones where implementations part ways, and seeded random ones of every
// shape a data file may hold.
#ifndef COLVANTRIX_TESTS_TOKEN_CORPUS_H
#define COLVANTRIX_TESTS_TOKEN_CORPUS_H

#include <random>
#include <string>
#include <vector>

std::vector<std::string> adversarialTokens();

// One random token; the same seed gives the same tokens with the same
// standard library.  Tokens may hold \v, \r and \n, never space or tab.
std::string randomToken(std::mt19937 &rng);

#endif
