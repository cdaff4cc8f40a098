// Scan_double_how: a token's number in double precision, the one strtod
// gives, for the columns read relative to their first value; and the same
// verdict on the token as Scan_float_how, on every platform.
#include "dataset/reader/scan_float.h"
#include "support/token_corpus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#ifdef __GLIBC__
#include <locale.h>
#endif

namespace {

uint64_t doubleBits(double d)
{
    uint64_t b;
    std::memcpy(&b, &d, sizeof b);
    return b;
}

struct DoubleCase {
    const char *token;
    int how;
    uint64_t bits;
};

// Expected bits worked out apart from any C library, so that the table
// holds on Windows too.
const std::vector<DoubleCase> &doubleCases()
{
    static const std::vector<DoubleCase> cases = {
        {"1700000835.9", SCAN_FLOAT_WHOLE, 0x41d954fd10f9999aull},
        {"0.1", SCAN_FLOAT_WHOLE, 0x3fb999999999999aull},
        {"-2.5e-3", SCAN_FLOAT_WHOLE, 0xbf647ae147ae147bull},
        {"-0", SCAN_FLOAT_WHOLE, 0x8000000000000000ull},
        {"1700000835.9\r", SCAN_FLOAT_WHOLE, 0x41d954fd10f9999aull},
        // More digits than the short path takes, and a subnormal.
        {"123456789012345678901234567890", SCAN_FLOAT_WHOLE, 0x45f8ee90ff6c373eull},
        {"1e-320", SCAN_FLOAT_LIBRARY, 0x00000000000007e8ull},
        // What the library reads of a token that goes on past its number.
        {"12abc", SCAN_FLOAT_LIBRARY, 0x4028000000000000ull},
        {"1,5", SCAN_FLOAT_LIBRARY, 0x3ff0000000000000ull},
        {"1e+", SCAN_FLOAT_LIBRARY, 0x3ff0000000000000ull},
        {"\v2.5", SCAN_FLOAT_LIBRARY, 0x4004000000000000ull},
        {"+.5", SCAN_FLOAT_WHOLE, 0x3fe0000000000000ull},
        {"1e400", SCAN_FLOAT_LIBRARY, 0x7ff0000000000000ull},
        {"-INF", SCAN_FLOAT_LIBRARY, 0xfff0000000000000ull},
        // Hexadecimals, rounded to nearest, ties to even.
        {"0x1.8p1", SCAN_FLOAT_LIBRARY, 0x4008000000000000ull},
        {"0x1.00000000000008p0", SCAN_FLOAT_LIBRARY, 0x3ff0000000000000ull},
        {"0x1.00000000000018p0", SCAN_FLOAT_LIBRARY, 0x3ff0000000000002ull},
        {"0x1.000000000000080000000001p0", SCAN_FLOAT_LIBRARY, 0x3ff0000000000001ull},
        {"0x1.8p-1074", SCAN_FLOAT_LIBRARY, 0x0000000000000002ull},
        {"0x1p-1075", SCAN_FLOAT_LIBRARY, 0x0000000000000000ull},
        {"0x1.0000000000001p-1075", SCAN_FLOAT_LIBRARY, 0x0000000000000001ull},
        {"0x1p1024", SCAN_FLOAT_LIBRARY, 0x7ff0000000000000ull},
        {"-0x.8", SCAN_FLOAT_LIBRARY, 0xbfe0000000000000ull},
    };
    return cases;
}

TEST(ScanDouble, ReadsTheDoubleTheTokenWrites)
{
    for (const DoubleCase &k : doubleCases()) {
        const std::string token = k.token;
        double d = -1.0;
        EXPECT_EQ(Scan_double_how(token.data(), token.data() + token.size(), &d), k.how) << token;
        EXPECT_EQ(doubleBits(d), k.bits) << token;
    }
}

TEST(ScanDouble, FailureLeavesTheOutputAlone)
{
    for (const char *token : {"x", "", "-", ".", "infinit", "0x", "0xg"}) {
        double d = 42.0;
        EXPECT_EQ(Scan_double_how(token, token + std::strlen(token), &d), 0) << token;
        EXPECT_EQ(d, 42.0) << token;
    }
}

// Every token of the corpus gets the verdict Scan_float_how gives it: the
// report and the cells judge a token alike whatever the options.
TEST(ScanDouble, GivesTheVerdictScanFloatGives)
{
    std::vector<std::string> tokens = adversarialTokens();
    std::mt19937 rng(20261217);
    for (int i = 0; i < 20000; i++)
        tokens.push_back(randomToken(rng));
    for (const std::string &token : tokens) {
        float f = 0.0f;
        double d = 0.0;
        const char *b = token.data(), *e = token.data() + token.size();
        EXPECT_EQ(Scan_double_how(b, e, &d), Scan_float_how(b, e, &f)) << token;
    }
}

#ifdef __GLIBC__
// glibc's strtod is correctly rounded: the reference on Linux.
TEST(ScanDouble, MatchesStrtod)
{
    const locale_t c = newlocale(LC_ALL_MASK, "C", (locale_t)0);
    ASSERT_NE(c, (locale_t)0);
    std::vector<std::string> tokens = adversarialTokens();
    std::mt19937 rng(20261218);
    for (int i = 0; i < 100000; i++)
        tokens.push_back(randomToken(rng));
    for (const std::string &token : tokens) {
        double d = 0.0;
        if (!Scan_double_how(token.data(), token.data() + token.size(), &d))
            continue;
        const double want = strtod_l(token.c_str(), nullptr, c);
        if (std::isnan(want)) {
            EXPECT_TRUE(std::isnan(d)) << token;
            EXPECT_EQ(std::signbit(d), std::signbit(want)) << token;
        } else {
            EXPECT_EQ(doubleBits(d), doubleBits(want)) << token;
        }
    }
    freelocale(c);
}
#endif

} // namespace
