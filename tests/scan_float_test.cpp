// The fast token conversion against the C library's own sscanf "%f":
// the same success and the same bits, for many seeded random and
// adversarial tokens; and the same cells whatever the process's locale.
#include "dataset/scan_float.h"
#include "support/dataset_fixture.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <locale.h>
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
    const bool ok = sscanf(token.c_str(), "%f", &f) == 1;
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

std::vector<std::string> adversarialTokens()
{
    return {
        "0", "-0", "+0", "0.0", "-0.0e5", ".5", "-.5", "+.5", "5.", "1.e5", ".", "-", "+", "+-1",
        "-+1", "--1", "e5", "1e", "1e+", "1e-", "1E5", "1e+05", "1e-05", "1.5abc", "1,5", "1..5",
        "1.5.", "1e5.5", "1e5e5", "0x", "0x1", "0x1p3", "0X1.8P1", "0x1.8p", "-0x10", "0x.8",
        "0xg", "inf", "-inf", "+INF", "infinity", "-Infinity", "infx", "in", "nan", "-nan",
        "NAN(123)", "nan(", "nanx", "1e39", "-1e39", "3.4028235e38", "3.4028236e38",
        "3.40282357e38", "3.4028235677973366e38", "1e-46", "1e-45", "1.4e-45", "7e-46",
        "7.006492321624085e-46", "7.006492321624086e-46", "1.17549435e-38", "1.1754942e-38",
        "16777216", "16777217", "16777218", "16777219", "33554433.0000000001",
        "0.1000000000000000055511151231257827", "1e400", "1e-400", "1e99999999999999999999",
        "1e-99999999999999999999", "00000000000000000000000000001", "0.0000000000000000000001e22",
        "123456789012345678901234567890", "\v1", "\r2", "\f-3", "\n4", "5\r", "5\r\n", "6\v",
        "7\f", "\r", "\n", "\v", "\xe9", "1\xe9", "\xe9" "1", "1;2;3", "2,5", "1_000", "1'000",
        "١", "1e0000000000000000000000000005", "0e99999", "0.0e-99999", "-0e0", "00.00",
        std::string(700, '1'), "0." + std::string(700, '0') + "1", "1." + std::string(700, '9'),
        std::string(50, '0') + "1e-50",
    };
}

std::string randomToken(std::mt19937 &rng)
{
    static const char alphabet[] = "0123456789012345678901234567890123456789.....eeEE++--xXpPnaifty\v\r\n";
    std::uniform_int_distribution<int> kind(0, 5);
    std::uniform_int_distribution<int> len(1, 24);
    std::uniform_int_distribution<size_t> pick(0, sizeof(alphabet) - 2);
    char buf[64];
    switch (kind(rng)) {
    case 0: { // printed floats of every magnitude
        uint32_t bits = rng();
        float f;
        std::memcpy(&f, &bits, 4);
        std::snprintf(buf, sizeof buf, "%.*g", int(len(rng) % 12) + 1, double(f));
        return buf;
    }
    case 1: { // typical logger output
        std::uniform_real_distribution<double> v(-1e6, 1e6);
        std::snprintf(buf, sizeof buf, "%.6f", v(rng));
        return buf;
    }
    case 2: { // doubles printed with more digits than a float holds
        std::uniform_real_distribution<double> e(-50, 40);
        std::snprintf(buf, sizeof buf, "%.17e", std::pow(10.0, e(rng)) * (rng() % 2 ? 1 : -1));
        return buf;
    }
    case 3: { // near halfway between two floats
        uint32_t bits = rng() & 0x7f7fffffu;
        float f;
        std::memcpy(&f, &bits, 4);
        const double mid = (double(f) + double(std::nextafter(f, INFINITY))) / 2;
        std::snprintf(buf, sizeof buf, "%.25g", mid);
        return buf;
    }
    default: { // noise from the number alphabet
        std::string s;
        const int n = len(rng);
        for (int i = 0; i < n; i++)
            s += alphabet[pick(rng)];
        return s;
    }
    }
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

// Qt hands the desktop's locale to the C library at start; a decimal-comma
// locale must not change what a file means.
TEST_F(DatasetTest, CellsAreTheSameUnderADecimalCommaLocale)
{
    const char *names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8"};
    const char *found = nullptr;
    for (const char *n : names) {
        locale_t l = newlocale(LC_ALL_MASK, n, (locale_t)0);
        if (l) {
            freelocale(l);
            found = n;
            break;
        }
    }
    if (!found)
        GTEST_SKIP() << "no decimal-comma locale on this machine (scripts/test builds one "
                        "with localedef when the locales package is there)";

    TempFile file("20.66 0x1.8p1 20.66abc 1,5 -7.25e-3\n");
    ASSERT_EQ(Open(file.path()), 1);
    std::vector<float> inC(5);
    for (int c = 0; c < 5; c++)
        inC[size_t(c)] = cell(c, 0);
    EXPECT_EQ(inC[0], 20.66f);
    EXPECT_EQ(inC[1], 3.0f);

    ASSERT_NE(setlocale(LC_ALL, found), nullptr);
    ASSERT_EQ(std::string(localeconv()->decimal_point), ",");
    const int opened = Open(file.path());
    setlocale(LC_ALL, "C");
    ASSERT_EQ(opened, 1);
    for (int c = 0; c < 5; c++)
        EXPECT_EQ(cell(c, 0), inC[size_t(c)]) << "column " << c;
}

} // namespace
