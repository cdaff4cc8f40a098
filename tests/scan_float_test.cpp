// The fast token conversion against the platform's own C-locale "%f"
// (sscanf on Linux): the same success and the same bits, for many seeded
// random and adversarial tokens.
#include "dataset/reader/long_token.h"
#include "dataset/reader/platform.h"
#include "dataset/reader/scan_float.h"
#include "support/dataset_fixture.h"
#include "support/token_corpus.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

struct Scanned {
    bool ok;
    uint32_t bits;
};

Scanned viaLibrary(const std::string &token)
{
    float f = 0;
    const bool ok = Platform_scan_float(token.c_str(), &f) == 1;
    return {ok, ok ? floatBits(f) : 0u};
}

Scanned viaReader(const std::string &token)
{
    float f = 0;
    const bool ok = Scan_float(token.data(), token.data() + token.size(), &f) == 1;
    return {ok, ok ? floatBits(f) : 0u};
}

void expectSame(const std::string &token)
{
    const Scanned lib = viaLibrary(token);
    const Scanned ours = viaReader(token);
    EXPECT_EQ(ours.ok, lib.ok) << "token [" << token << "]";
    if (lib.ok && ours.ok) {
        EXPECT_EQ(ours.bits, lib.bits) << "token [" << token << "]";
    }
}

TEST(ScanFloat, AdversarialTokensMatchTheLibrary)
{
    for (const std::string &t : adversarialTokens())
        expectSame(t);
}

TEST(ScanFloat, RandomTokensMatchTheLibrary)
{
    std::mt19937 rng(20261216);
    for (int i = 0; i < 200000; i++)
        expectSame(randomToken(rng));
}

TEST(ScanFloat, FailureLeavesTheOutputAlone)
{
    float f = 42.0f;
    const std::string bad = "x1";
    EXPECT_EQ(Scan_float(bad.data(), bad.data() + bad.size(), &f), 0);
    EXPECT_EQ(f, 42.0f);
}

// A token longer than SCAN_FLOAT_MAX_TOKEN breaks Scan_float's contract
// (the reader condenses such tokens first).  This one would otherwise go
// to the C library through a buffer of that size: an asserting build stops
// at the contract, any other refuses the token and leaves *out alone.
TEST(ScanFloatDeathTest, ATokenPastTheLimitIsRefused)
{
    const std::string token = std::string(SCAN_FLOAT_MAX_TOKEN, '5') + "abc";
    float f = 42.0f;
#ifdef NDEBUG
    EXPECT_EQ(Scan_float_how(token.data(), token.data() + token.size(), &f), 0);
    EXPECT_EQ(floatBits(f), floatBits(42.0f));
#elif GTEST_HAS_DEATH_TEST && !defined(_WIN32)
    EXPECT_DEATH(Scan_float_how(token.data(), token.data() + token.size(), &f),
                 "SCAN_FLOAT_MAX_TOKEN");
#else
    (void)f;
    GTEST_SKIP() << "asserts are on and this platform runs no death test";
#endif
}

// ---- Condensing a long token (long_token.h) ----

// The token given to Long_token_add in pieces cut at random places.
TokenReading readInRandomPieces(const std::string &token, std::mt19937 &rng)
{
    size_t condensedSize = 0;
    const TokenReading r = readCondensed(
        token, [&rng] { return size_t(rng() % 40 == 0 ? 0 : rng() % 700); }, &condensedSize);
    EXPECT_LE(condensedSize, size_t(LONG_TOKEN_MAX));
    return r;
}

std::string run(std::mt19937 &rng, const char *alphabet, size_t n)
{
    std::string s;
    const size_t k = std::strlen(alphabet);
    for (size_t i = 0; i < n; i++)
        s += alphabet[rng() % k];
    return s;
}

// A number whose digits run far past what is kept: many leading zeros,
// many digits, a far point, an exponent that brings it back into range,
// and sometimes an exact halfway between two floats with a far digit after.
std::string longNumber(std::mt19937 &rng)
{
    std::string t = rng() % 3 ? "" : (rng() % 2 ? "-" : "+");
    const size_t lengths[] = {0, 1, 3, 40, 900, 3000};
    std::string digits;
    if (rng() % 3 == 0) {
        uint32_t b = rng() & 0x7f7fffffu;
        float f;
        std::memcpy(&f, &b, 4);
        const double mid = (double(f) + double(std::nextafter(f, INFINITY))) / 2;
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.300e", mid);
        const std::string printed = buf;
        const size_t e = printed.find('e');
        digits = printed.substr(0, 1) + printed.substr(2, e - 2) + std::string(lengths[rng() % 6], '0');
        if (rng() % 2)
            digits += "1";
        const int exponent = std::atoi(printed.c_str() + e + 1);
        const std::string zeros(lengths[rng() % 6], '0');
        // digits = d.ddd x 10^exponent; put the point after the first digit
        // and say the exponent, behind some leading zeros.
        return t + zeros + digits.substr(0, 1) + "." + digits.substr(1) + "e" +
               std::to_string(exponent);
    }
    const std::string zeros(lengths[rng() % 6], '0');
    digits = zeros + run(rng, rng() % 2 ? "0123456789" : "00000000019", lengths[1 + rng() % 5]);
    const size_t point = rng() % (digits.size() + 1);
    const long long first = (long long)point - (long long)zeros.size();
    t += digits.substr(0, point);
    if (point < digits.size() || rng() % 2)
        t += "." + digits.substr(point);
    if (rng() % 4) {
        const long long e = -first + (long long)(rng() % 100) - 55;
        t += rng() % 2 ? "e" : "E";
        t += e < 0 ? "-" : (rng() % 2 ? "+" : "");
        t += std::string(lengths[rng() % 6], '0') + std::to_string(e < 0 ? -e : e);
    }
    return t;
}

std::string longHex(std::mt19937 &rng)
{
    const size_t lengths[] = {0, 1, 3, 40, 900};
    std::string t = "0x" + std::string(lengths[rng() % 5], '0');
    const std::string digits = run(rng, rng() % 2 ? "0123456789abcdefABCDEF" : "000000001f", lengths[rng() % 5]);
    const size_t point = rng() % (digits.size() + 1);
    t += digits.substr(0, point) + "." + digits.substr(point);
    if (rng() % 4)
        t += "p" + std::to_string(-4 * (long long)point + (long long)(rng() % 300) - 150);
    return t;
}

std::string longToken(std::mt19937 &rng)
{
    std::string t = rng() % 6 ? "" : run(rng, "\v\r\f", 1 + rng() % 1200);
    switch (rng() % 8) {
    case 0:
        t += longHex(rng);
        break;
    case 1:
        t += run(rng, "+-nNaAiIfFtTyY(_)1x", 1 + rng() % 12) + run(rng, "ab_1", rng() % 1000);
        break;
    default:
        t += longNumber(rng);
        break;
    }
    if (rng() % 3 == 0)
        t += run(rng, "e+-.,5xp()\r\v\f\xe9", 1 + (rng() % 2 ? rng() % 12 : rng() % 1500));
    // Line ends, and something after them or not.
    if (rng() % 8 == 0)
        t += run(rng, "\r\v\f", 1 + rng() % 20) + (rng() % 2 ? "x" : "");
    return t;
}

TEST(LongToken, ACondensedTokenReadsAsTheWholeOne)
{
    std::mt19937 rng(20261217);
    std::vector<std::string> tokens = adversarialTokens();
    for (int i = 0; i < 20000; i++)
        tokens.push_back(randomToken(rng));
    for (int i = 0; i < 4000; i++)
        tokens.push_back(longToken(rng));
    for (const std::string &t : tokens) {
        if (isGlibcMisround(t) || t.find('\n') != std::string::npos)
            continue; // a newline only ever ends a token's line
        ASSERT_EQ(readInRandomPieces(t, rng), readWhole(t)) << "token [" << t.substr(0, 300) << "] of "
                                                        << t.size() << " bytes";
    }
}

} // namespace
