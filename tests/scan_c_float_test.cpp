// Linux only: the Windows build's own "%f" (no C library, no locale)
// against glibc's sscanf, which is the reference: the same success and the
// same bits for hand-picked, seeded random and hexadecimal tokens.
#include "dataset/reader/windows/scan_c_float.h"
#include "support/token_corpus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

void expectAsGlibc(const std::string &token)
{
    float lib = 0, ours = 0;
    const bool libOk = sscanf(token.c_str(), "%f", &lib) == 1;
    const bool oursOk = Scan_c_float(token.c_str(), &ours) == 1;
    ASSERT_EQ(oursOk, libOk) << "token [" << token << "]";
    if (libOk) {
        ASSERT_EQ(floatBits(ours), floatBits(lib)) << "token [" << token << "]";
    }
}

TEST(ScanCFloat, HandPickedTokensReadAsGlibcReadsThem)
{
    for (const std::string &t : adversarialTokens())
        if (!isGlibcMisround(t))
            expectAsGlibc(t);
}

TEST(ScanCFloat, HexRoundsCorrectlyWhereGlibcDoesNot)
{
    for (const auto &m : glibcMisrounds()) {
        float f = 0;
        ASSERT_EQ(Scan_c_float(m.first.c_str(), &f), 1);
        EXPECT_EQ(floatBits(f), m.second) << m.first;
    }
}

TEST(ScanCFloat, RandomTokensReadAsGlibcReadsThem)
{
    std::mt19937 rng(1216);
    for (int i = 0; i < 200000; i++)
        expectAsGlibc(randomToken(rng));
}

// Hexadecimal mantissas of up to 30 digits with every binary exponent a
// float can reach and some beyond: rounding, subnormals and overflow.
TEST(ScanCFloat, RandomHexTokensReadAsGlibcReadsThem)
{
    std::mt19937 rng(2026);
    static const char digits[] = "0123456789abcdefABCDEF";
    for (int i = 0; i < 100000; i++) {
        std::string t = rng() % 4 == 0 ? "-0x" : "0x";
        const int whole = int(rng() % 12), fraction = int(rng() % 20);
        for (int k = 0; k < whole; k++)
            t += digits[rng() % 22];
        if (rng() % 2) {
            t += '.';
            for (int k = 0; k < fraction; k++)
                t += digits[rng() % 22];
        }
        if (rng() % 8) {
            t += rng() % 2 ? 'p' : 'P';
            const int e = int(rng() % 420) - 250;
            t += (e >= 0 && rng() % 2) ? "+" + std::to_string(e) : std::to_string(e);
        }
        expectAsGlibc(t);
    }
    // Every float, printed exactly, comes back.
    for (int i = 0; i < 20000; i++) {
        uint32_t bits = rng();
        float f;
        std::memcpy(&f, &bits, 4);
        char buf[64];
        std::snprintf(buf, sizeof buf, "%a", double(f));
        expectAsGlibc(buf);
    }
}

TEST(ScanCFloat, FailureLeavesTheOutputAlone)
{
    float f = 42.0f;
    EXPECT_EQ(Scan_c_float("0x", &f), 0);
    EXPECT_EQ(Scan_c_float("", &f), 0);
    EXPECT_EQ(Scan_c_float(" \n", &f), 0);
    EXPECT_EQ(f, 42.0f);
}

} // namespace
