// token_corpus.cpp - the tokens of token_corpus.h.
#include "token_corpus.h"

#include "dataset/reader/long_token.h"
#include "dataset/reader/report_record.h"
#include "dataset/reader/scan_float.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

// Supplies number tokens, fixed and random, and reads a token in two ways whose results can be
// compared. readWhole scans the token as it stands, while readCondensed first feeds it in pieces
// through longToken. Both then call Record_start, record the token unless it converted whole, and
// let reportOf build the TokenReading. They share one static reader, so one reading must finish
// before the next begins.
std::vector<std::string> adversarialTokens()
{
    // "\xe9" "1" is written as two literals because a hex escape would take the 1 as a further
    // digit. 16777217 lies halfway between the floats 16777216 and 16777218. Some tokens hold \n
    // beside other bytes, which readCondensed does not accept, so its callers must leave those
    // out.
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
        // Where C libraries part ways: what scanf takes before converting,
        // hex rounding at the ends of the float range, nan's parentheses.
        "0x.", "-0x.", "0x.p1", "0xp1", "0x1p", "0x1p+", "0x1P-2", "0x1e", "0x1e+3", "1e+-5",
        "nan(abc)", "-nan(1)", "nan()", "NaN", "infinit", "infinityx", "INFINITY", "infi",
        "0x1.fffffep127", "0x1.ffffffp127", "0x1.fffffe8p127", "0x1p128", "0x1p-149",
        "0x1p-150", "0x1.8p-150", "0x1.000001p-150", "0x0.000002p-126", "0x1.fffffcp-127",
        "0x1.fffffep-127", "0x2.000002p-151", "-0x1.000001p-150", "0x1.000001p0", "0x1.0000018p0", "0x1.0000008p0", "0x1.00000080001p0",
        "0x123456789abcdef123456789p0", "0x" + std::string(40, '0') + "1p-10",
        "0x1" + std::string(30, '0') + "1p-120", "0x1p99999999999999999999",
        "0x1p-99999999999999999999", "-0x0p0", "0X.8", "0x8.p-3", "0x1.5p3.5", "0x1p3p4",
    };
}

std::string randomToken(std::mt19937 &rng)
{
    static const char alphabet[] = "0123456789012345678901234567890123456789.....eeEE++--xXpPnaifty\v\r\n";
    std::uniform_int_distribution<int> kind(0, 5);
    std::uniform_int_distribution<int> len(1, 24);
    // Both bounds are inclusive and sizeof counts the closing NUL, so the last index is sizeof -
    // 2; with - 1 a NUL could get into a token.
    std::uniform_int_distribution<size_t> pick(0, sizeof(alphabet) - 2);
    char buf[64];
    switch (kind(rng)) {
    case 0: { // printed floats of every magnitude
        uint32_t bits = rng();
        float f;
        std::memcpy(&f, &bits, 4);
        // The precision runs from 1 to 12: a draw of 12 gives 1 digit, a draw of 11 gives 12. The
        // bits are unrestricted, so infinities and nans are printed too.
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
        // The exponents reach past both ends of the float range, so some values overflow a float
        // and some fall below its smallest subnormal.
        std::snprintf(buf, sizeof buf, "%.17e", std::pow(10.0, e(rng)) * (rng() % 2 ? 1 : -1));
        return buf;
    }
    case 3: { // near halfway between two floats
        // The mask clears the sign and the lowest exponent bit, so the exponent field is never all
        // ones and f is finite and not negative.
        uint32_t bits = rng() & 0x7f7fffffu;
        float f;
        std::memcpy(&f, &bits, 4);
        // Adding as doubles keeps the midpoint, which no float can hold. For f = 0.5 the next
        // float is 0.5 + 2^-24, and mid prints as 0.5000000298023223876953125.
        const double mid = (double(f) + double(std::nextafter(f, INFINITY))) / 2;
        std::snprintf(buf, sizeof buf, "%.25g", mid);
        return buf;
    }
    // Takes kinds 4 and 5, so about a third of the tokens are noise.
    default: { // noise from the number alphabet
        std::string s;
        const int n = len(rng);
        for (int i = 0; i < n; i++)
            s += alphabet[pick(rng)];
        return s;
    }
    }
}

std::vector<std::pair<std::string, uint32_t>> glibcMisrounds()
{
    // The first two spell the same value, since 0x2.000002p-151 is 0x1.000001p-150 doubled and
    // halved; the third is its negative, hence the sign bit.
    return {{"0x1.000001p-150", 1u}, {"0x2.000002p-151", 1u}, {"-0x1.000001p-150", 0x80000001u}};
}

bool isGlibcMisround(const std::string &token)
{
    // Compares spelling, not value: another way of writing the same number is not matched.
    for (const auto &m : glibcMisrounds())
        if (m.first == token)
            return true;
    return false;
}

std::ostream &operator<<(std::ostream &os, const TokenReading &r)
{
    // std::dec follows the bits so that the counts, and whatever the caller prints next, are not
    // in hex.
    return os << (r.ok ? "ok " : "not ") << std::hex << r.bits << std::dec << " not "
              << r.notNumber << " part " << r.partNumber << " comma " << r.commaNumber << " ["
              << r.text << "]";
}

namespace {

// A reader of its own, for its report's hooks only: large, so static.
READER reader;
LONG_TOKEN longToken;

TokenReading reportOf(int how, float value)
{
    if (how != SCAN_FLOAT_WHOLE)
        Record_cell(&reader, 0, 0, how ? value : 0.0f);
    const READ_REPORT *r = Reader_report(&reader);
    const REPORT_ITEM &item = r->notNumber.count ? r->notNumber : r->partNumber;
    // A refused token gets bits 0 whatever the scan left in value, so two refusals compare equal.
    // The text is copied out before the reader is used again.
    return {how != 0, how ? floatBits(value) : 0u, r->notNumber.count, r->partNumber.count,
            r->commaNumber.count, r->notNumber.count || r->partNumber.count ? item.text : ""};
}

} // namespace

TokenReading readWhole(const std::string &token)
{
    float f = 0;
    const int how = Scan_float_how(token.data(), token.data() + token.size(), &f);
    Record_start(&reader);
    if (how != SCAN_FLOAT_WHOLE)
        Record_token(&reader, 0, token.data(), token.data() + token.size(), how);
    return reportOf(how, f);
}

TokenReading readCondensed(const std::string &token, const std::function<size_t()> &nextPiece,
                           size_t *condensedSize)
{
    Long_token_start(&longToken);
    size_t at = 0;
    while (at < token.size()) {
        // Pieces of 2, 0 and 9 split "12345" into "12", "" and "345". An empty piece makes no
        // progress, so nextPiece must not return 0 for ever.
        const size_t n = std::min(token.size() - at, nextPiece());
        Long_token_add(&longToken, token.data() + at, token.data() + at + n);
        at += n;
    }
    const char *begin, *end, *text, *textEnd;
    Long_token_finish(&longToken, &begin, &end);
    Long_token_text(&longToken, &text, &textEnd);
    *condensedSize = size_t(end - begin);
    float f = 0;
    const int how = Scan_float_how(begin, end, &f);
    Record_start(&reader);
    if (how != SCAN_FLOAT_WHOLE)
        Record_long_token(&reader, 0, begin, end, how, text, textEnd);
    return reportOf(how, f);
}
