// The fast token conversion against the platform's own C-locale "%f"
// (sscanf on Linux): the same success and the same bits, for many seeded
// random and adversarial tokens.
#include "dataset/long_token.h"
#include "dataset/platform.h"
#include "dataset/read_report.h"
#include "dataset/scan_float.h"
#include "support/dataset_fixture.h"
#include "support/token_corpus.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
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
    uint32_t bits = 0;
    if (ok)
        std::memcpy(&bits, &f, 4);
    return {ok, bits};
}

Scanned viaReader(const std::string &token)
{
    float f = 0;
    const bool ok = Scan_float(token.data(), token.data() + token.size(), &f) == 1;
    uint32_t bits = 0;
    if (ok)
        std::memcpy(&bits, &f, 4);
    return {ok, bits};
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

// ---- Condensing a long token (long_token.h) ----

// What the reader makes of a token: converted or not, the bits, and what
// the report says of it in column 1 of row 1.
struct Reading {
    bool ok;
    uint32_t bits;
    long long notNumber, partNumber, commaNumber;
    std::string text;
    bool operator==(const Reading &o) const
    {
        return ok == o.ok && bits == o.bits && notNumber == o.notNumber &&
               partNumber == o.partNumber && commaNumber == o.commaNumber && text == o.text;
    }
};

std::ostream &operator<<(std::ostream &os, const Reading &r)
{
    return os << (r.ok ? "ok " : "not ") << std::hex << r.bits << std::dec << " not "
              << r.notNumber << " part " << r.partNumber << " comma " << r.commaNumber << " ["
              << r.text << "]";
}

Reading reportOf(int how, float value)
{
    if (how != SCAN_FLOAT_WHOLE)
        Report_cell(0, 0, how ? value : 0.0f);
    const READ_REPORT *r = Read_report();
    const REPORT_ITEM &item = r->notNumber.count ? r->notNumber : r->partNumber;
    uint32_t bits = 0;
    if (how)
        std::memcpy(&bits, &value, 4);
    return {how != 0, bits, r->notNumber.count, r->partNumber.count, r->commaNumber.count,
            r->notNumber.count || r->partNumber.count ? item.text : ""};
}

Reading readWhole(const std::string &token)
{
    float f = 0;
    const int how = Scan_float_how(token.data(), token.data() + token.size(), &f);
    Report_start();
    if (how != SCAN_FLOAT_WHOLE)
        Report_token(0, token.data(), token.data() + token.size(), how);
    return reportOf(how, f);
}

// The token given to Long_token_add in pieces cut at random places.
Reading readCondensed(const std::string &token, std::mt19937 &rng)
{
    Long_token_start();
    size_t at = 0;
    while (at < token.size()) {
        const size_t n = std::min(token.size() - at, size_t(rng() % 40 == 0 ? 0 : rng() % 700));
        Long_token_add(token.data() + at, token.data() + at + n);
        at += n;
    }
    const char *begin, *end, *text, *textEnd;
    Long_token_finish(&begin, &end);
    Long_token_text(&text, &textEnd);
    EXPECT_LE(size_t(end - begin), size_t(LONG_TOKEN_MAX));
    float f = 0;
    const int how = Scan_float_how(begin, end, &f);
    Report_start();
    if (how != SCAN_FLOAT_WHOLE)
        Report_long_token(0, begin, end, how, text, textEnd);
    return reportOf(how, f);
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
        bool misrounded = false;
        for (const auto &m : glibcMisrounds())
            misrounded |= m.first == t;
        if (misrounded || t.find('\n') != std::string::npos)
            continue; // a newline only ever ends a token's line
        ASSERT_EQ(readCondensed(t, rng), readWhole(t)) << "token [" << t.substr(0, 300) << "] of "
                                                        << t.size() << " bytes";
    }
}

} // namespace
