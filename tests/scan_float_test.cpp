// The fast token conversion against the platform's own C-locale "%f"
// (sscanf on Linux): the same success and the same bits, for many seeded
// random and adversarial tokens.
#include "dataset/platform.h"
#include "dataset/scan_float.h"
#include "support/dataset_fixture.h"
#include "support/token_corpus.h"

#include <cstdint>
#include <cstring>
#include <random>
#include <string>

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

} // namespace
