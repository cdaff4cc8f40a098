// The extent of a column's values against the plain way of finding it, on
// lengths around the four-at-a-time step and with every kind of value
// that is not finite in every place.
#include "value_range.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

ValueRange plainRange(const std::vector<float> &ys)
{
    ValueRange r;
    for (const float y : ys) {
        if (!std::isfinite(y))
            continue;
        r.lo = r.any ? std::min(r.lo, y) : y;
        r.hi = r.any ? std::max(r.hi, y) : y;
        r.any = true;
        if (y > 0) {
            r.positiveLo = r.anyPositive ? std::min(r.positiveLo, y) : y;
            r.positiveHi = r.anyPositive ? std::max(r.positiveHi, y) : y;
            r.anyPositive = true;
        } else {
            r.nonPositive++;
        }
    }
    return r;
}

void expectRange(const ValueRange &got, const ValueRange &want, const std::string &what)
{
    EXPECT_EQ(got.any, want.any) << what;
    EXPECT_EQ(got.lo, want.lo) << what;
    EXPECT_EQ(got.hi, want.hi) << what;
    EXPECT_EQ(got.anyPositive, want.anyPositive) << what;
    EXPECT_EQ(got.positiveLo, want.positiveLo) << what;
    EXPECT_EQ(got.positiveHi, want.positiveHi) << what;
    EXPECT_EQ(got.nonPositive, want.nonPositive) << what;
}

void expectSame(const std::vector<float> &ys, const char *what)
{
    expectRange(Value_range(ys.data(), ys.size()), plainRange(ys),
                std::string(what) + ", " + std::to_string(ys.size()) + " values");
}

TEST(ValueRange, IsWhatLookingAtEveryFiniteValueGives)
{
    EXPECT_FALSE(Value_range(nullptr, 0).any);
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> value(-5.f, 5.f);
    const float odd[] = {kNaN, kInf, -kInf, 0.f, -0.f};
    for (size_t n = 1; n <= 13; n++) {
        std::vector<float> ys(n);
        for (float &y : ys)
            y = value(rng);
        expectSame(ys, "plain values");
        // Each odd value alone in each place: a spike of infinity must not
        // become the range, nor a NaN hide the values beside it.
        for (const float o : odd)
            for (size_t at = 0; at < n; at++) {
                std::vector<float> with = ys;
                with[at] = o;
                expectSame(with, "one odd value");
            }
        std::vector<float> none(n, kNaN);
        expectSame(none, "nothing finite");
        std::vector<float> positives(n, 2.f), negatives(n, -2.f);
        positives[n / 2] = 7.f;
        expectSame(positives, "all above 0");
        expectSame(negatives, "all below 0");
    }
    std::vector<float> many(100003);
    for (float &y : many)
        y = value(rng);
    many[77777] = 1e30f;
    many[5] = kNaN;
    expectSame(many, "a long column with a spike");
}

// Two runs taken as one: a followed file's kept rows and its new ones,
// split everywhere, with only negatives, only positives or nothing finite
// on one side.
TEST(ValueRange, UnionIsTheRangeOfBothRunsAsOne)
{
    const std::vector<std::vector<float>> columns = {
        {3.f, -1.f, kNaN, 7.f, 0.f, 2.5f},
        {kNaN, kNaN, -4.f, -2.f, 5.f},
        {1.f, 2.f, kNaN, kNaN},
        {-1.f, -3.f, 4.f, kInf, 0.5f},
        {},
    };
    for (const std::vector<float> &ys : columns)
        for (size_t split = 0; split <= ys.size(); split++) {
            const ValueRange got = Value_range_union(Value_range(ys.data(), split),
                                                     Value_range(ys.data() + split, ys.size() - split));
            expectRange(got, plainRange(ys),
                        std::to_string(ys.size()) + " values split at " + std::to_string(split));
        }
}

} // namespace
