// The graph's drawing kernel on its own, with no window: bit planes, lines,
// and whole curves written into a picture with a guard band around the part
// they may touch.
#include "bit_plane.h"
#include "column_scan.h"
#include "curve_raster.h"
#include "line_raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Pixels = std::set<std::pair<int, int>>; // (x, y)

Pixels setPixels(const BitPlane &plane)
{
    Pixels out;
    for (int y = 0; y < plane.height(); y++)
        for (int x = 0; x < plane.width(); x++)
            if (plane.test(x, y))
                out.insert({x, y});
    return out;
}

// How the points reach the raster, and which walks it may take.
enum class Feed { OneByOne, OneByOneGeneralWalk, Together };

// A polyline through `points` (NaN breaks it), as a picture's pixels.
Pixels polyline(int width, int height, const std::vector<std::pair<double, double>> &points,
                Feed feed = Feed::OneByOne)
{
    BitPlane columns;
    columns.reset(height, width);
    {
        PolylineRaster line(columns, width, height, feed != Feed::OneByOneGeneralWalk);
        if (feed == Feed::Together) {
            std::vector<double> xs, ys;
            for (const auto &p : points) {
                xs.push_back(p.first);
                ys.push_back(p.second);
            }
            line.addPoints(xs.data(), ys.data(), int(xs.size()));
        } else {
            for (const auto &p : points)
                line.add(p.first, p.second);
        }
    }
    BitPlane rows;
    rows.reset(width, height);
    std::vector<unsigned char> written(size_t((width + 63) / 64) * size_t((height + 63) / 64), 0);
    Transpose_columns(columns, nullptr, rows, 0, height, 0, width, written.data());
    return setPixels(rows);
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

} // namespace

// Turned back in two strips of pixel columns, as two threads do, twice
// over: the second picture, with fewer pixels, shows nothing of the first
// once what was written is cleared, and the planes on their side are left
// clear.
TEST(BitPlane, TurnsBackFromItsSideWhateverTheSize)
{
    std::mt19937 rng(5);
    for (const auto &size : {std::pair<int, int>{1, 1}, {63, 65}, {64, 64}, {150, 130}, {700, 3}}) {
        const int width = size.first, height = size.second;
        BitPlane columns, more, rows;
        columns.reset(height, width);
        more.reset(height, width);
        rows.reset(width, height);
        std::vector<unsigned char> written(size_t((width + 63) / 64) * size_t((height + 63) / 64), 0);
        for (int pixels : {500, 20}) {
            Pixels want;
            for (int i = 0; i < pixels; i++) {
                const int x = int(rng() % unsigned(width)), y = int(rng() % unsigned(height));
                (i % 2 ? columns : more).set(y, x);
                want.insert({x, y});
            }
            const int seam = (width + 63) / 128 * 64;
            Transpose_columns(columns, &more, rows, 0, height, seam, width, written.data());
            Transpose_columns(columns, &more, rows, 0, height, 0, seam, written.data());
            EXPECT_EQ(setPixels(rows), want) << width << " x " << height << ", " << pixels << " pixels";
            EXPECT_TRUE(setPixels(columns).empty());
            EXPECT_TRUE(setPixels(more).empty());
            Clear_written(rows, written.data());
            EXPECT_TRUE(setPixels(rows).empty());
        }
        EXPECT_EQ(std::count(written.begin(), written.end(), 0), long(written.size()));
    }
}

TEST(ShapeSpreader, StampsTheShapeAroundEverySetPixelAndOnlyThere)
{
    const int width = 130, height = 40;
    BitPlane a, b, out;
    a.reset(width, height);
    b.reset(width, height);
    out.reset(width, height);
    // Across a word boundary, at the edges, and from the second source.
    a.set(63, 10);
    a.set(0, 0);
    b.set(129, 39);
    const std::vector<ShapeRun> plus = {{-1, 0, 1}, {0, -1, 3}, {1, 0, 1}};
    ShapeSpreader spreader;
    spreader.prepare(plus, width);
    spreader.stampRows(a, &b, out, 0, height, 0, height - 1, 0);
    const Pixels want = {{63, 9}, {62, 10}, {63, 10}, {64, 10}, {63, 11}, // around (63, 10)
                         {0, 0}, {1, 0}, {0, 1},                          // cut at the corner
                         {129, 38}, {128, 39}, {129, 39}};
    EXPECT_EQ(setPixels(out), want);
}

// Shapes of every reach the widening is built for, one off to the side that
// does not cover its own pixel, and one wider than that: each set pixel
// stamped by hand gives the same picture.
TEST(ShapeSpreader, AnyShapeStampsAsByHand)
{
    auto disc = [](int r) {
        std::vector<ShapeRun> runs;
        for (int dy = -r; dy <= r; dy++) {
            const int half = int(std::sqrt(double(r * r - dy * dy)));
            runs.push_back({dy, -half, 2 * half + 1});
        }
        return runs;
    };
    const std::vector<std::vector<ShapeRun>> shapes = {
        disc(0), disc(2), disc(5), disc(8), disc(11), {{0, 2, 3}, {1, -7, 2}}, {{-3, -20, 41}}};
    const int width = 330, height = 60; // six words: vectors of four and a rest
    std::mt19937 rng(21);
    BitPlane a, b, out;
    a.reset(width, height);
    b.reset(width, height);
    out.reset(width, height);
    Pixels sources;
    for (int i = 0; i < 120; i++) {
        const int x = i < 4 ? (i % 2) * (width - 1) : int(rng() % unsigned(width));
        const int y = i < 4 ? (i / 2) * (height - 1) : int(rng() % unsigned(height));
        (i % 3 ? a : b).set(x, y);
        sources.insert({x, y});
    }
    // Stamped whole, in bands by turns on both workers' rings (the rows a
    // band borrows from its neighbours must come out the same), and with
    // only some source rows counting; the AVX2 widening and the plain one.
    struct Case {
        int band, srcTop, srcBottom;
    };
    const Case cases[] = {{height, 0, height - 1}, {7, 0, height - 1}, {1, 0, height - 1}, {13, 10, 40}};
    for (const bool plain : {false, true}) {
        for (size_t s = 0; s < shapes.size(); s++)
            for (const Case &c : cases) {
                Column_scan_plain_only(plain);
                ShapeSpreader spreader;
                spreader.prepare(shapes[s], width);
                out.clearRows(0, height);
                for (int y0 = 0; y0 < height; y0 += c.band)
                    spreader.stampRows(a, &b, out, y0, y0 + c.band, c.srcTop, c.srcBottom, (y0 / c.band) % 2);
                Pixels want;
                for (const auto &p : sources) {
                    if (p.second < c.srcTop || p.second > c.srcBottom)
                        continue;
                    for (const ShapeRun &run : shapes[s])
                        for (int i = 0; i < run.width; i++) {
                            const int x = p.first + run.dx + i, y = p.second + run.dy;
                            if (x >= 0 && x < width && y >= 0 && y < height)
                                want.insert({x, y});
                        }
                }
                Column_scan_plain_only(false);
                EXPECT_EQ(setPixels(out), want) << "shape " << s << ", bands of " << c.band << ", sources "
                                                << c.srcTop << " .. " << c.srcBottom << (plain ? ", plain" : "");
            }
    }
}

TEST(PaintPlane, WritesTheColourOnlyInsideTheClip)
{
    BitPlane plane;
    plane.reset(200, 3);
    for (int x = 0; x < 200; x++)
        plane.set(x, 1);
    std::vector<uint32_t> image(size_t(300 * 10), 0);
    // Plane (0, 0) at image (-20, 4); clip columns 10 .. 129, rows 0 .. 9.
    const PaintTarget target{image.data(), 300, -20, 4, 10, 0, 130, 10};
    Paint_plane_rows(plane, 0xFF0000FFu, target, 0, 3);
    for (int y = 0; y < 10; y++)
        for (int x = 0; x < 300; x++)
            EXPECT_EQ(image[size_t(y * 300 + x)], y == 5 && x >= 10 && x < 130 ? 0xFF0000FFu : 0u)
                << x << ", " << y;
}

TEST(PolylineRaster, DrawsLikeTheAliasedOnePixelPen)
{
    struct Case {
        const char *what;
        std::vector<std::pair<double, double>> points;
        Pixels want;
    };
    const std::vector<Case> cases = {
        {"flat, caps at both ends", {{2.5, 3.5}, {6.5, 3.5}}, {{2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}}},
        {"steep", {{1.5, 0.5}, {1.5, 4.5}}, {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}}},
        {"diagonal", {{0.5, 0.5}, {3.5, 3.5}}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {"a break", {{0.5, 1.5}, {2.5, 1.5}, {kNaN, 0}, {5.5, 1.5}, {7.5, 1.5}},
         {{0, 1}, {1, 1}, {2, 1}, {5, 1}, {6, 1}, {7, 1}}},
        {"a single point draws nothing", {{3.5, 3.5}}, {}},
        {"down, then back up: the turn gets its half pixel", {{1.5, 0.5}, {1.5, 4.3}, {4.5, 0.2}},
         {{1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {2, 3}, {3, 1}, {3, 2}, {4, 0}}},
        {"cut at the edge", {{-100.5, 2.5}, {2.5, 2.5}}, {{0, 2}, {1, 2}, {2, 2}}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(polyline(10, 6, c.points), c.want) << c.what;
}

// Noisy data seen against an x that goes back and forth: segments a few
// pixels long, steep, up and down at random, crossing into the next pixel
// column or not, which take a short way through the walk.  Whether a
// segment goes that way or the general way, and whether the points come
// one by one or together, the pixels are the same.
TEST(PolylineRaster, ShortSteepSegmentsDrawAsTheGeneralWalkDoes)
{
    struct Case {
        const char *what;
        double dx, dy;   // the largest step across and down, in pixels
        double spikes;   // the share of rows that jump far up or down
        double breaks;   // the share of rows that are NaN
        double outside;  // the share of rows far outside the picture
        double x0 = 75, y0 = 100; // where it starts
    };
    const std::vector<Case> cases = {
        {"noisy, steep steps", 1.3, 6, 0, 0, 0},
        {"steps within a pixel column", 0.2, 3, 0, 0, 0},
        {"steep and flat mixed", 4, 4, 0, 0, 0},
        {"longer than a short segment", 1.5, 40, 0, 0, 0},
        {"single-row spikes", 1.3, 6, 0.02, 0, 0},
        {"NaN breaks", 1.3, 6, 0, 0.03, 0},
        {"points far outside", 1.3, 6, 0, 0, 0.02},
        {"down the last pixel column, to the plane's end", 0.1, 6, 0, 0, 0, 149.5, 170},
    };
    for (const Case &c : cases) {
        std::mt19937 rng(7);
        std::uniform_real_distribution<double> unit(-1, 1);
        // Three 64-row words, so that steps end on both sides of a word
        // and in the plane's very last one, out to the last pixel column.
        const int width = 150, height = 192;
        std::vector<std::pair<double, double>> points;
        double x = c.x0, y = c.y0;
        for (int i = 0; i < 3000; i++) {
            x = std::min(149.9, std::max(0.1, x + c.dx * unit(rng)));
            y = std::min(191.9, std::max(0.1, y + c.dy * unit(rng)));
            const double roll = (unit(rng) + 1) / 2;
            if (roll < c.spikes)
                points.push_back({x, roll < c.spikes / 2 ? 1.5 : 197.5});
            else if (roll < c.breaks)
                points.push_back({kNaN, y});
            else if (roll < c.outside)
                points.push_back({x, roll < c.outside / 2 ? -1e6 : 1e6});
            else
                points.push_back({x, y});
        }
        const Pixels general = polyline(width, height, points, Feed::OneByOneGeneralWalk);
        EXPECT_GT(general.size(), 300u) << c.what; // a test of something
        EXPECT_EQ(polyline(width, height, points, Feed::OneByOne), general) << c.what;
        EXPECT_EQ(polyline(width, height, points, Feed::Together), general) << c.what;
    }
}

TEST(PolylineRaster, PointsFarAwayOrInfiniteAreCutOffNotWrapped)
{
    const Pixels far = polyline(50, 40,
                                {{-1e300, 20}, {25, 1e300}, {kInf, 3}, {25.5, 20.5}, {1e18, -1e18},
                                 {10.5, 10.5}, {10.5, -kInf}});
    for (const auto &p : far) {
        EXPECT_GE(p.first, 0);
        EXPECT_LT(p.first, 50);
        EXPECT_GE(p.second, 0);
        EXPECT_LT(p.second, 40);
    }
    // The segments that are wholly finite show: from (25.5, 20.5) off to
    // the upper right, and back from there to (10.5, 10.5).
    for (int x = 26; x < 47; x++)
        EXPECT_TRUE(far.count({x, 46 - x})) << x;
    EXPECT_TRUE(far.count({11, 10}));
}

namespace {

const uint32_t kBlank = 0xFFFFFFFFu, kInk = 0xFF0000FFu;

// Puts the wide way back when a test that compares the two ends, even on a
// failed assertion, so that the tests after it are not left on one way.
struct BothWays {
    ~BothWays() { Column_scan_plain_only(false); }
};

// A 300 x 200 picture whose part [20, 280) x [10, 190) the curve may write.
struct Canvas {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(300 * 200, kBlank);
    CurveCanvas canvas()
    {
        CurveCanvas c;
        c.pixels = pixels.data();
        c.stride = 300;
        c.clipLeft = 20;
        c.clipTop = 10;
        c.clipRight = 280;
        c.clipBottom = 190;
        return c;
    }
    bool outsideUntouched() const
    {
        for (int y = 0; y < 200; y++)
            for (int x = 0; x < 300; x++)
                if ((x < 20 || x >= 280 || y < 10 || y >= 190) && pixels[size_t(y * 300 + x)] != kBlank)
                    return false;
        return true;
    }
    long inked() const
    {
        long n = 0;
        for (uint32_t p : pixels)
            n += p == kInk;
        return n;
    }
};

CurveLook look(bool lines, bool markers)
{
    CurveLook l;
    l.lineColour = l.markerColour = kInk;
    l.lineWidth = lines ? 1 : 0;
    if (markers)
        l.marker = {{-1, -1, 3}, {0, -2, 5}, {1, -1, 3}};
    return l;
}

} // namespace

// Rows of one pixel column, mapped and reduced the wide way and the plain
// way: the same pixels, spans, masks and first rows, for values on pixel
// edges, far out, infinite and NaN, and lengths that leave a ragged tail;
// and the one pass for short plots gives what the separate ones give.
TEST(ColumnScan, TheWideWayGivesWhatThePlainWayGives)
{
    BothWays bothWays;
    struct Mapping {
        double lower, scale, origin;
    };
    // The last two keep the rows within a short plot, repeating values.
    const Mapping mappings[] = {{0, 1, 0}, {-3.5, -37.25, 400}, {1e-3, 1e9, -5}, {2, 1e-12, 0.5}, {-50, 1.2, 0},
                                {-50, 0.2, 40}};
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> any(-50.f, 50.f);
    const float odd[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(), 3.4e38f, -3.4e38f, 1e-40f, 0.f, -0.f, 0.5f};
    for (const Mapping &m : mappings) {
        for (int n : {1, 7, 8, 9, 31, 90, 257}) {
            for (int oddEvery : {0, 5}) {
                std::vector<float> ys(static_cast<size_t>(n));
                for (int k = 0; k < n; k++) {
                    // Whole and half pixel values land on edges.
                    const float v = k % 3 == 0 ? float(int(any(rng))) / 2 : any(rng);
                    ys[size_t(k)] = oddEvery && k % oddEvery == 1 ? odd[(k / oddEvery) % 9] : v;
                }
                std::vector<int> wide(size_t(n) + 8, 0), plain(size_t(n) + 8, 0);
                ColumnSpan wideSpan, plainSpan;
                Column_scan_plain_only(false);
                const bool wideFinite = Column_rows(ys.data(), n, m.lower, m.scale, m.origin, wide.data(), wideSpan);
                Column_scan_plain_only(true);
                const bool plainFinite = Column_rows(ys.data(), n, m.lower, m.scale, m.origin, plain.data(), plainSpan);
                SCOPED_TRACE(testing::Message() << "scale " << m.scale << ", " << n << " rows");
                ASSERT_EQ(wideFinite, plainFinite);
                bool allFinite = true;
                for (float y : ys)
                    allFinite = allFinite && std::isfinite(y);
                EXPECT_EQ(wideFinite, allFinite);
                for (int k = 0; k < n; k++) {
                    if (std::isfinite(ys[size_t(k)])) {
                        ASSERT_EQ(wide[size_t(k)], plain[size_t(k)]) << "row " << k;
                    }
                }
                // All of it in one pass, for a short plot.
                for (const bool plainOnly : {false, true}) {
                    Column_scan_plain_only(plainOnly);
                    std::vector<int> again(size_t(n) + 8, 0);
                    ColumnSpan span;
                    ColumnMarks marks;
                    ASSERT_EQ(Column_rows_marked(ys.data(), n, m.lower, m.scale, m.origin, again.data(), span, marks),
                              allFinite);
                    if (!allFinite)
                        continue;
                    uint64_t expected[2] = {0, 0};
                    for (int k = 0; k < n; k++) {
                        ASSERT_EQ(again[size_t(k)], plain[size_t(k)]) << "row " << k;
                        if (plain[size_t(k)] >= 0 && plain[size_t(k)] < 128)
                            expected[plain[size_t(k)] / 64] |= uint64_t(1) << (plain[size_t(k)] % 64);
                    }
                    EXPECT_EQ(span.lo, plainSpan.lo);
                    EXPECT_EQ(span.hi, plainSpan.hi);
                    EXPECT_EQ(marks.marks[0], expected[0]);
                    EXPECT_EQ(marks.marks[1], expected[1]);
                    EXPECT_EQ(marks.loAt, First_at(plain.data(), plainSpan.lo));
                    EXPECT_EQ(marks.hiAt, First_at(plain.data(), plainSpan.hi));
                }
                if (!plainFinite)
                    continue;
                EXPECT_EQ(wideSpan.lo, plainSpan.lo);
                EXPECT_EQ(wideSpan.hi, plainSpan.hi);
                for (int value : {plainSpan.lo, plainSpan.hi, plain[size_t(n - 1)]}) {
                    Column_scan_plain_only(false);
                    const int wideAt = First_at(plain.data(), value);
                    Column_scan_plain_only(true);
                    EXPECT_EQ(wideAt, First_at(plain.data(), value));
                }
                for (int base : {plainSpan.lo - 70, plainSpan.lo - 3, plainSpan.lo, plainSpan.hi - 63, plainSpan.hi}) {
                    for (int k0 : {0, n / 2}) {
                        Column_scan_plain_only(false);
                        const uint64_t wideMask = Column_mask(plain.data(), k0, n, 1, base);
                        Column_scan_plain_only(true);
                        uint64_t expected = 0;
                        for (int k = k0; k < n; k++) {
                            if (plain[size_t(k)] >= base && plain[size_t(k)] < base + 64)
                                expected |= uint64_t(1) << (plain[size_t(k)] - base);
                        }
                        EXPECT_EQ(wideMask, expected) << "base " << base << " from " << k0;
                        EXPECT_EQ(Column_mask(plain.data(), k0, n, 1, base), expected);
                    }
                }
            }
        }
    }
    Column_scan_plain_only(false);
}

// Points in any order, mapped the wide way and the plain way: the same
// coordinates to the last bit, the same pixels, the same verdict on which
// points are drawn, with a ragged tail.
TEST(ColumnScan, PointsMapTheSameEitherWay)
{
    BothWays bothWays;
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> any(-1e3f, 1e3f);
    const float odd[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                         -std::numeric_limits<float>::infinity(), 3.4e38f, 1e-40f, -0.f};
    const int n = 203;
    std::vector<float> xs(static_cast<size_t>(n)), ys(static_cast<size_t>(n));
    for (int k = 0; k < n; k++) {
        xs[size_t(k)] = k % 7 == 3 ? odd[(k / 7) % 6] : any(rng);
        ys[size_t(k)] = k % 11 == 5 ? odd[(k / 11) % 6] : float(int(any(rng))) / 4;
    }
    const AxisMap xMap{-7.25, 0.6, 10}, yMap{3, -1e7, 400};
    struct Out {
        std::vector<double> X, Y;
        std::vector<int> cx, cy;
        std::vector<unsigned char> ok;
    } wide, plain;
    for (Out *o : {&wide, &plain}) {
        o->X.resize(size_t(n));
        o->Y.resize(size_t(n));
        o->cx.resize(size_t(n));
        o->cy.resize(size_t(n));
        o->ok.resize(size_t(n));
        Column_scan_plain_only(o == &plain);
        Map_points(xs.data(), ys.data(), n, xMap, yMap, o->X.data(), o->Y.data(), o->cx.data(), o->cy.data(),
                   o->ok.data());
    }
    Column_scan_plain_only(false);
    for (int k = 0; k < n; k++) {
        SCOPED_TRACE(k);
        const bool finite = std::isfinite(xs[size_t(k)]) && std::isfinite(ys[size_t(k)]);
        ASSERT_EQ(plain.ok[size_t(k)], finite);
        ASSERT_EQ(wide.ok[size_t(k)], finite);
        if (!finite)
            continue;
        EXPECT_EQ(std::memcmp(&wide.X[size_t(k)], &plain.X[size_t(k)], sizeof(double)), 0);
        EXPECT_EQ(std::memcmp(&wide.Y[size_t(k)], &plain.Y[size_t(k)], sizeof(double)), 0);
        EXPECT_EQ(wide.cx[size_t(k)], plain.cx[size_t(k)]);
        EXPECT_EQ(wide.cy[size_t(k)], plain.cy[size_t(k)]);
        EXPECT_EQ(plain.cx[size_t(k)], int(std::floor(std::min(std::max(plain.X[size_t(k)], -kFarPixel), kFarPixel))));
    }
}

TEST(ColumnScan, BlocksTurnTheSameEitherWay)
{
    BothWays bothWays;
    std::mt19937_64 rng(9);
    for (int trial = 0; trial < 20; trial++) {
        uint64_t block[64], wide[64], plain[64];
        for (uint64_t &w : block)
            w = trial % 4 == 0 ? uint64_t(1) << (rng() % 64) : rng();
        std::memcpy(wide, block, sizeof block);
        std::memcpy(plain, block, sizeof block);
        Column_scan_plain_only(false);
        Transpose_block(wide);
        Column_scan_plain_only(true);
        Transpose_block(plain);
        Column_scan_plain_only(false);
        for (int r = 0; r < 64; r++)
            for (int c = 0; c < 64; c++)
                ASSERT_EQ((plain[c] >> r) & 1, (block[r] >> c) & 1) << "row " << r << ", column " << c;
        EXPECT_EQ(std::memcmp(wide, plain, sizeof wide), 0);
    }
}

// A row of bits painted: each set bit's pixel gets the colour and every
// other keeps its own, whether the words are empty, full, hold a few bits or
// many, and the same either way.
TEST(ColumnScan, WordsPaintTheSameEitherWay)
{
    BothWays bothWays;
    std::mt19937_64 rng(13);
    const int words = 12;
    std::vector<uint64_t> bits(words);
    for (int w = 0; w < words; w++) {
        const uint64_t r = rng();
        switch (w % 6) {
        case 0: bits[size_t(w)] = 0; break;
        case 1: bits[size_t(w)] = ~uint64_t(0); break;
        case 2: bits[size_t(w)] = uint64_t(1) << (r % 64); break;
        case 3: bits[size_t(w)] = r & rng() & rng(); break; // a few
        case 4: bits[size_t(w)] = r | rng(); break;         // many
        default: bits[size_t(w)] = uint64_t(7) << 61; break; // three at the end
        }
    }
    std::vector<uint32_t> before(size_t(words) * 64);
    for (uint32_t &p : before)
        p = uint32_t(rng());
    const uint32_t ink = 0xFF123456u;
    std::vector<uint32_t> wide = before, plain = before;
    Column_scan_plain_only(false);
    Paint_words(wide.data(), bits.data(), words, ink);
    Column_scan_plain_only(true);
    Paint_words(plain.data(), bits.data(), words, ink);
    Column_scan_plain_only(false);
    for (size_t i = 0; i < before.size(); i++)
        ASSERT_EQ(plain[i], (bits[i / 64] >> (i % 64)) & 1 ? ink : before[i]) << i;
    EXPECT_EQ(wide, plain);
}

TEST(DrawCurve, NeverWritesOutsideItsClipWhateverTheData)
{
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> wild(-4e6f, 4e6f);
    std::vector<float> ys(50000), xs(50000);
    for (size_t i = 0; i < ys.size(); i++) {
        ys[i] = i % 7 == 0 ? wild(rng) : float(std::sin(double(i) * 0.01) * 100);
        xs[i] = i % 11 == 0 ? wild(rng) : float(i % 300);
        if (i % 97 == 0)
            ys[i] = std::numeric_limits<float>::quiet_NaN();
    }
    for (bool rising : {true, false}) {
        Canvas c;
        CurveData data;
        data.ys = ys.data();
        data.xs = rising ? nullptr : xs.data();
        data.rising = rising;
        data.first = 0;
        data.last = int(ys.size()) - 1;
        CurveMapping m;
        m.xScale = rising ? 260.0 / 50000 : 1.0;
        m.xOrigin = 20;
        m.yScale = -0.9;
        m.yOrigin = 100;
        Draw_curve(data, m, look(true, true), c.canvas());
        EXPECT_TRUE(c.outsideUntouched()) << (rising ? "rising" : "any order");
        EXPECT_GT(c.inked(), 1000);
    }
}

TEST(DrawCurve, MarkersAreTheSameHoweverTheRowsAreShared)
{
    // Enough rows that both cores take pieces of them, against the same
    // rows drawn in calls of a few thousand, too few to be shared.
    std::mt19937 rng(2);
    std::normal_distribution<float> noise(0, 30);
    std::vector<float> ys(60000);
    for (float &y : ys)
        y = noise(rng);
    CurveMapping m;
    m.xScale = 260.0 / 60000;
    m.xOrigin = 20;
    m.yScale = -1;
    m.yOrigin = 100;
    CurveData data;
    data.ys = ys.data();
    data.markerEvery = 3;
    Canvas whole, inParts;
    data.first = 0;
    data.last = 59999;
    Draw_curve(data, m, look(false, true), whole.canvas());
    for (data.first = 0; data.first < 60000; data.first += 2000) {
        data.last = data.first + 1999;
        Draw_curve(data, m, look(false, true), inParts.canvas());
    }
    EXPECT_GT(whole.inked(), 1000);
    EXPECT_EQ(whole.pixels, inParts.pixels);
}

// Curves on one axis drawn together, which hands whole curves to the
// threads, give the picture each drawn on its own in turn gives, pixel for
// pixel, for lines alone (which show where a curve's rows were cut to be
// shared) and with markers; with x back and forth, single-row spikes, NaN
// and blank-line breaks; four curves alike in size, and three with one far
// larger than the rest.
TEST(DrawCurve, CurvesDrawnTogetherAsEachOnItsOwn)
{
    struct Case {
        const char *what;
        std::vector<int> rows; // of each curve
        bool markers;
    };
    const std::vector<Case> cases = {
        {"four alike, lines alone", {20000, 20000, 20000, 20000}, false},
        {"four alike, with markers", {20000, 20000, 20000, 20000}, true},
        {"five, one left over", {12000, 9000, 12000, 10000, 11000}, false},
        {"one far larger", {60000, 5000, 5000}, false},
    };
    for (const Case &c : cases) {
        std::mt19937 rng(3);
        std::normal_distribution<float> noise(0, 1);
        std::vector<std::vector<float>> xs, ys;
        std::vector<int> breaks;
        for (int r = 100; r < 60000; r += 997)
            breaks.push_back(r);
        for (size_t k = 0; k < c.rows.size(); k++) {
            xs.emplace_back();
            ys.emplace_back();
            for (int r = 0; r < c.rows[k]; r++) {
                const float t = float(r) / float(c.rows[k]);
                xs.back().push_back(130 + 110 * std::sin(t * 6.28f * 23));
                float y = 95 + 80 * std::sin(t * 6.28f * float(17 + k)) + 2 * noise(rng);
                if (r % 1733 == 5)
                    y = r % 2 ? 5.f : 185.f; // a spike
                if (r % 2111 == 9)
                    y = std::numeric_limits<float>::quiet_NaN();
                ys.back().push_back(y);
            }
        }
        std::vector<CurveJob> jobs(c.rows.size());
        Canvas together, oneByOne;
        for (size_t k = 0; k < jobs.size(); k++) {
            CurveJob &j = jobs[k];
            j.data.xs = xs[k].data();
            j.data.ys = ys[k].data();
            j.data.first = 0;
            j.data.last = c.rows[k] - 1;
            j.data.rising = false;
            j.data.breaks = breaks.data();
            j.data.breakCount = int(breaks.size());
            j.look = look(true, c.markers);
            j.look.lineColour = j.look.markerColour = 0xFF000000u | uint32_t(0x3050A0u * (k + 1));
            j.canvas = together.canvas();
        }
        Draw_curves(jobs.data(), int(jobs.size()));
        for (CurveJob &j : jobs) {
            j.canvas = oneByOne.canvas();
            Draw_curve(j.data, j.mapping, j.look, j.canvas);
        }
        EXPECT_GT(std::count_if(together.pixels.begin(), together.pixels.end(),
                                [](uint32_t p) { return p != kBlank; }),
                  5000)
            << c.what;
        EXPECT_EQ(together.pixels, oneByOne.pixels) << c.what;
    }
}

TEST(DrawCurve, NothingToDrawDrawsNothing)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<float> ys = {nan, nan, nan};
    CurveData data;
    data.ys = ys.data();
    data.first = 0;
    data.last = 2;
    Canvas c;
    Draw_curve(data, CurveMapping(), look(true, true), c.canvas());
    data.last = -1; // no rows
    Draw_curve(data, CurveMapping(), look(true, true), c.canvas());
    EXPECT_EQ(c.inked(), 0);
    EXPECT_TRUE(c.outsideUntouched());
}

// A short plot of dense rows, where a pixel column's markers are gathered
// in two words in the same pass that maps them: the markers must be where
// each row's centre pixel puts them, for plots up to and past 64 and 128
// pixels high.
TEST(DrawCurve, ShortDensePlotsMarkEveryRowsPixel)
{
    for (int height : {40, 70, 100, 150}) {
        std::mt19937 rng(static_cast<unsigned>(height));
        std::normal_distribution<float> noise(0, float(height) / 5);
        const int rows = 260 * height; // two rows a pixel and more
        std::vector<float> ys(static_cast<size_t>(rows));
        for (float &y : ys)
            y = noise(rng);
        Canvas c;
        CurveCanvas canvas = c.canvas();
        canvas.clipBottom = canvas.clipTop + height;
        CurveMapping m;
        m.xScale = 260.0 / rows;
        m.xOrigin = 20;
        m.yScale = -1;
        m.yOrigin = 10 + height / 2.0;
        CurveData data;
        data.ys = ys.data();
        data.first = 0;
        data.last = rows - 1;
        const CurveLook l = look(false, true);
        Draw_curve(data, m, l, canvas);
        std::set<std::pair<int, int>> want, got;
        for (int i = 0; i < rows; i++) {
            const int cx = int(std::floor(m.xOrigin + i * m.xScale));
            const int cy = int(std::floor(m.yOrigin + double(ys[size_t(i)]) * m.yScale));
            for (const ShapeRun &run : l.marker)
                for (int k = 0; k < run.width; k++) {
                    const int x = cx + run.dx + k, y = cy + run.dy;
                    if (x >= canvas.clipLeft && x < canvas.clipRight && y >= canvas.clipTop && y < canvas.clipBottom)
                        want.insert({x, y});
                }
        }
        for (int y = 0; y < 200; y++)
            for (int x = 0; x < 300; x++)
                if (c.pixels[size_t(y * 300 + x)] == kInk)
                    got.insert({x, y});
        EXPECT_EQ(got, want) << height << " pixels high";
    }
}

// Markers every n rows fall on the rows that are multiples of n, the first
// row 0 among them, whichever way the kernel goes: against the row, against
// x rising or in any order, rows apart or several to a pixel column, with
// rows that are not drawn or none, all rows or a run that starts between two
// marked ones.  A one-pixel marker
// and no line leave exactly the centres, which the test maps itself.
TEST(DrawCurve, MarkersFallOnTheRowsThatAreMultiplesOfTheirStep)
{
    struct Case {
        const char *what;
        bool xData, rising;
        int rows, every, first;
        bool gaps; // every eleventh row, from row 5, is NaN
    };
    const Case cases[] = {
        {"against the row, rows apart", false, true, 40, 3, 0, false},
        {"against the row, from a row between markers", false, true, 40, 4, 5, false},
        {"against the row, every row", false, true, 40, 1, 0, false},
        {"against the row, dense", false, true, 4000, 3, 0, false},
        {"against the row, dense, from a row between markers", false, true, 4000, 7, 11, false},
        {"against the row, dense, every row, with gaps", false, true, 4000, 1, 0, true},
        {"against the row, dense, with gaps", false, true, 4000, 3, 0, true},
        {"against the row, rows apart, with gaps", false, true, 40, 2, 1, true},
        {"against x rising", true, true, 40, 3, 0, false},
        {"against x rising, dense", true, true, 4000, 5, 2, false},
        {"against x rising, dense, with gaps", true, true, 4000, 4, 0, true},
        {"against x in any order", true, false, 40, 3, 0, false},
        {"against x in any order, dense", true, false, 4000, 6, 1, false},
        {"against x in any order, with gaps", true, false, 4000, 3, 0, true},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        // Pixel columns 20 to 259 and rows 10 to 179: each row its own
        // height, so that centres a column shares stay apart.
        std::vector<float> ys(size_t(k.rows)), xs(size_t(k.rows));
        for (int i = 0; i < k.rows; i++) {
            ys[size_t(i)] = k.gaps && i % 11 == 5 ? std::nanf("") : float((i * 37) % 170);
            xs[size_t(i)] = float(i);
        }
        if (!k.rising)
            for (int i = 0; i < k.rows; i++)
                xs[size_t(i)] = float((i * 13) % k.rows);
        CurveData data;
        data.ys = ys.data();
        data.xs = k.xData ? xs.data() : nullptr;
        data.rising = k.rising;
        data.first = k.first;
        data.last = k.rows - 1;
        data.markerEvery = k.every;
        CurveMapping m;
        m.xScale = 240.0 / k.rows;
        m.xOrigin = 20;
        m.yScale = 1;
        m.yOrigin = 10;
        CurveLook l;
        l.markerColour = kInk;
        l.lineWidth = 0;
        l.marker = {{0, 0, 1}};
        Canvas c;
        Draw_curve(data, m, l, c.canvas());
        std::set<std::pair<int, int>> want, got;
        for (int i = k.first; i < k.rows; i++)
            if (i % k.every == 0 && std::isfinite(ys[size_t(i)]))
                want.insert({int(std::floor(20 + double(xs[size_t(i)]) * m.xScale)),
                              int(std::floor(10 + double(ys[size_t(i)])))});
        for (int y = 0; y < 200; y++)
            for (int x = 0; x < 300; x++)
                if (c.pixels[size_t(y * 300 + x)] == kInk)
                    got.insert({x, y});
        EXPECT_EQ(got, want);
    }
}

// What one picture leaves in the kernel's planes must not show in the next:
// a curve on the left, then one over the same pixel rows on the right on a
// fresh picture, drawn alone or with others, dense or sparse, at one size or
// another.
TEST(DrawCurve, NothingIsLeftOverForTheNextPicture)
{
    struct Step {
        int rows;      // many: centres on their side
        int clipRight; // another size: planes made anew
        int curves;    // 1: Draw_curve; 2: Draw_curves, on top of each other
    };
    const Step steps[] = {{60000, 280, 1}, {3000, 280, 1}, {60000, 250, 1}, {60000, 250, 2},
                          {3000, 250, 2},  {60000, 280, 2}, {3000, 280, 1}};
    for (const Step &step : steps) {
        std::vector<float> ys(static_cast<size_t>(step.rows));
        for (size_t i = 0; i < ys.size(); i++)
            ys[i] = float(std::sin(double(i) * 0.37) * 60);
        for (const bool left : {true, false}) {
            CurveData data;
            data.ys = ys.data();
            // Rows of the first two fifths, or of the last two.
            data.first = left ? 0 : step.rows * 3 / 5;
            data.last = left ? step.rows * 2 / 5 : step.rows - 1;
            CurveMapping m;
            m.xScale = 200.0 / step.rows;
            m.xOrigin = 30;
            m.yScale = -1;
            m.yOrigin = 100;
            Canvas c;
            CurveCanvas canvas = c.canvas();
            canvas.clipRight = step.clipRight;
            const CurveJob job{data, m, look(true, true), canvas};
            const std::vector<CurveJob> jobs(size_t(step.curves), job);
            Draw_curves(jobs.data(), int(jobs.size()));
            long onLeft = 0, onRight = 0;
            for (int y = 0; y < 200; y++)
                for (int x = 0; x < 300; x++)
                    (x < 130 ? onLeft : onRight) += c.pixels[size_t(y * 300 + x)] == kInk;
            SCOPED_TRACE(testing::Message() << step.rows << " rows, clip to " << step.clipRight << ", "
                                            << step.curves << " curves, " << (left ? "left" : "right"));
            EXPECT_GT(left ? onLeft : onRight, 500);
            EXPECT_EQ(left ? onRight : onLeft, 0);
        }
    }
}

namespace {

// A curve whose line starts anew at some rows, as a file's blank lines
// make it: drawn with the breaks, it is pixel for pixel the same curve
// drawn as separate curves, one for each stretch between two breaks, each
// over its own rows (so its markers fall on the same rows).
enum class Against { Row, XRising, XAnyOrder };

struct BreakCase {
    const char *what;
    Against against;
    int rows, first; // rows first .. rows - 1 are drawn
    int clipHeight;  // 180, or a short plot
    int every;       // a marker every n rows
    bool sixteenths; // a break where each sixteenth of the rows begins
    std::vector<int> breaks, nans;
};

void PrintTo(const BreakCase &c, std::ostream *out) { *out << c.what; }

// Where the two cores' pieces of a curve of `rows` rows from row 0 begin:
// a break there, and every stretch shorter than the rows a curve needs to
// be shared, keeps the seams that are not breaks out of the picture (where
// no break is, a seam may move a pixel at the end of a line: the lines of
// two pieces end there, where a line drawn whole turns).
std::vector<int> sixteenths(int rows)
{
    std::vector<int> out;
    for (int k = 1; k < 16; k++)
        out.push_back(int(int64_t(rows) * k / 16));
    return out;
}

// The breaks of a case, sorted, as the graph hands them over.
std::vector<int> breaksOf(const BreakCase &c)
{
    std::vector<int> breaks = c.breaks;
    if (c.sixteenths)
        for (int b : sixteenths(c.rows))
            breaks.push_back(b);
    std::sort(breaks.begin(), breaks.end());
    breaks.erase(std::unique(breaks.begin(), breaks.end()), breaks.end());
    return breaks;
}

// Values whose stretches lie apart, so that a line wrongly joining two of
// them crosses empty space: against the row and x rising, each stretch a
// band of its own height; in any order, each an outline of its own, round
// a centre of its own, as a coastline file's islands are.
struct BrokenCurve {
    std::vector<float> xs, ys;
    CurveData data;
    CurveMapping mapping;

    BrokenCurve(const BreakCase &c, const std::vector<int> &breaks)
        : xs(size_t(c.rows)), ys(size_t(c.rows))
    {
        const bool shortPlot = c.clipHeight < 40;
        // Rows apart, each point a pixel or more from the one before, and
        // off the pixels' edges, where a reference's rounding could differ.
        const bool sparse = c.rows <= 200;
        const double turn = sparse ? 0.3 : 0.05;
        size_t stretch = 0;
        for (int i = 0; i < c.rows; i++) {
            while (stretch < breaks.size() && breaks[stretch] <= i)
                stretch++;
            const double wiggle = double((i * 37) % 17 - 8) / (shortPlot ? 8 : 1);
            const double level = shortPlot ? 2 + double(stretch % 2) * 7 : 30 + double(stretch % 3) * 55;
            if (c.against == Against::XAnyOrder) {
                xs[size_t(i)] = float(30 + double(stretch % 4) * 60 + 20 * std::cos(i * turn));
                ys[size_t(i)] = float(level + 20 * std::sin(i * turn) + wiggle / 4);
            } else {
                xs[size_t(i)] = float(i / 2);
                ys[size_t(i)] = float(level + wiggle);
            }
        }
        for (int i : c.nans)
            ys[size_t(i)] = std::numeric_limits<float>::quiet_NaN();
        data.ys = ys.data();
        data.xs = c.against == Against::Row ? nullptr : xs.data();
        data.rising = c.against != Against::XAnyOrder;
        data.first = c.first;
        data.last = c.rows - 1;
        data.markerEvery = c.every;
        const double across = c.against == Against::Row ? 1 : c.against == Against::XRising ? 2 : 0;
        mapping.xScale = across == 0 ? 1 : sparse ? 4 * across : 260 * across / c.rows;
        mapping.xOrigin = 20.5;
        mapping.yScale = 1;
        mapping.yOrigin = 10.5;
    }
};

class CurveBreaks : public ::testing::TestWithParam<BreakCase> {};

// Where two pictures differ, a few pixels of it, for a failure to show.
std::string differences(const Canvas &a, const Canvas &b)
{
    std::string out;
    int shown = 0;
    for (size_t i = 0; i < a.pixels.size() && shown < 8; i++)
        if (a.pixels[i] != b.pixels[i]) {
            out += " (" + std::to_string(i % 300) + ", " + std::to_string(i / 300) + ")";
            shown++;
        }
    return out.empty() ? " none" : out;
}

} // namespace

TEST_P(CurveBreaks, DrawTheCurveAsSeparateCurvesWould)
{
    const BreakCase &c = GetParam();
    const std::vector<int> breaks = breaksOf(c);
    const BrokenCurve curve(c, breaks);
    const auto on = [&](Canvas &into) {
        CurveCanvas clip = into.canvas();
        clip.clipBottom = clip.clipTop + c.clipHeight;
        return clip;
    };
    const CurveLook both = look(true, true);

    // The separate curves: each stretch of rows between two breaks, from
    // the first row drawn, with no breaks of its own.
    Canvas apart;
    CurveData data = curve.data;
    int from = c.first;
    for (size_t k = 0; k <= breaks.size(); k++) {
        const int to = k < breaks.size() ? std::min(breaks[k], c.rows) - 1 : c.rows - 1;
        if (to < from)
            continue;
        data.first = from;
        data.last = to;
        Draw_curve(data, curve.mapping, both, on(apart));
        from = to + 1;
    }
    Canvas joined;
    Draw_curve(curve.data, curve.mapping, both, on(joined));
    ASSERT_GT(apart.inked(), 100);
    // A line joining some stretch to the next crosses empty space.
    ASSERT_FALSE(joined.pixels == apart.pixels) << "the case cannot tell a break from none";

    CurveData broken = curve.data;
    broken.breaks = breaks.data();
    broken.breakCount = int(breaks.size());
    // Alone, shared by both cores; beside another curve whose clip is
    // apart, each then drawn whole by one thread; and over a copy of
    // itself, gathered first and painted a band at a time.
    Canvas alone;
    Draw_curve(broken, curve.mapping, both, on(alone));
    EXPECT_TRUE(alone.pixels == apart.pixels) << "alone, apart at" << differences(alone, apart);

    Canvas beside, besideApart;
    CurveCanvas strip = on(beside);
    strip.clipLeft = 0;
    strip.clipRight = 20;
    const CurveJob besideJobs[] = {{broken, curve.mapping, both, on(beside)}, {curve.data, curve.mapping, both, strip}};
    Draw_curves(besideJobs, 2);
    strip.pixels = besideApart.pixels.data();
    Draw_curve(curve.data, curve.mapping, both, strip);
    Draw_curve(broken, curve.mapping, both, on(besideApart));
    EXPECT_TRUE(beside.pixels == besideApart.pixels) << "beside another curve, apart at"
                                                      << differences(beside, besideApart);

    Canvas over;
    const CurveJob overJobs[] = {{broken, curve.mapping, both, on(over)}, {broken, curve.mapping, both, on(over)}};
    Draw_curves(overJobs, 2);
    EXPECT_TRUE(over.pixels == apart.pixels) << "over itself, apart at" << differences(over, apart);

    // Every point keeps its marker.
    Canvas brokenMarks, wholeMarks;
    Draw_curve(broken, curve.mapping, look(false, true), on(brokenMarks));
    Draw_curve(curve.data, curve.mapping, look(false, true), on(wholeMarks));
    EXPECT_GT(wholeMarks.inked(), 50);
    EXPECT_TRUE(brokenMarks.pixels == wholeMarks.pixels) << "markers apart at" << differences(brokenMarks, wholeMarks);

    // Rows apart, the line is the one-pixel pen's polyline through the
    // points in row order, a NaN standing in each break.
    if (c.rows > 200)
        return;
    std::vector<std::pair<double, double>> points;
    for (int i = c.first; i < c.rows; i++) {
        if (std::binary_search(breaks.begin(), breaks.end(), i))
            points.push_back({kNaN, kNaN});
        const double x = c.against == Against::Row ? double(i) : double(curve.xs[size_t(i)]);
        points.push_back({20.5 + x * curve.mapping.xScale, 10.5 + double(curve.ys[size_t(i)])});
    }
    Canvas lines;
    Draw_curve(broken, curve.mapping, look(true, false), on(lines));
    Pixels got;
    for (int y = 0; y < 200; y++)
        for (int x = 0; x < 300; x++)
            if (lines.pixels[size_t(y * 300 + x)] == kInk)
                got.insert({x, y});
    EXPECT_EQ(got, polyline(300, 200, points)) << "against the pen";
}

namespace {

const BreakCase breakCases[] = {
    // Rows apart: breaks before the first row drawn, at it and just after
    // it, on consecutive rows, on the last row and past it, NaN beside them.
    {"against the row, rows apart", Against::Row, 60, 10, 180, 1, false, {3, 10, 11, 30, 31, 32, 59, 75}, {29, 33}},
    {"against the row, rows apart, markers every 4", Against::Row, 60, 0, 180, 4, false, {1, 7, 20, 21, 45}, {}},
    // Many rows to a pixel column: breaks inside one, NaN beside them.
    {"against the row, dense", Against::Row, 4000, 0, 180, 3, false,
     {1, 1000, 2000, 2003, 2004, 2009, 3000}, {999, 2002, 2005, 3001}},
    {"against the row, short plot", Against::Row, 4000, 17, 12, 1, false, {17, 500, 1500, 1501, 2600}, {1499, 2601}},
    {"against the row, shared by the cores", Against::Row, 64000, 0, 180, 1, true,
     {3999, 8001, 10000, 10001, 37777}, {15999, 16001, 24000}},
    {"against the row, short plot, shared by the cores", Against::Row, 64000, 0, 12, 1, true, {12001, 50000},
     {19999, 20001}},
    {"against x rising, rows apart", Against::XRising, 60, 5, 180, 1, false, {5, 6, 20, 21, 40}, {19, 41}},
    {"against x rising, dense", Against::XRising, 4000, 0, 180, 2, false, {1000, 1003, 1004, 1010, 2500},
     {1002, 2499}},
    {"against x rising, shared by the cores", Against::XRising, 64000, 0, 180, 1, true, {8001, 33333},
     {31999, 32001}},
    {"against x in any order, rows apart", Against::XAnyOrder, 120, 0, 180, 1, false, {1, 40, 41, 80}, {39, 82}},
    {"against x in any order", Against::XAnyOrder, 4000, 0, 180, 5, false, {700, 1400, 1401, 2100, 2800, 3500},
     {699, 1402}},
    {"against x in any order, shared by the cores", Against::XAnyOrder, 64000, 0, 180, 1, true, {4001, 30000},
     {7999, 8001}},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Paths, CurveBreaks, ::testing::ValuesIn(breakCases));
