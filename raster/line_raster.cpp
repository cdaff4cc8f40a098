// line_raster.cpp - one-pixel polylines into a plane kept on its side, cut
// to the picture and walked in fixed point as the toolkit's aliased pen
// does, and the turn of such planes back the right way up.
#include "line_raster.h"

#include "column_scan.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <utility>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// The walk of a segment, in the loop of addPoints as well as called: the
// loop keeps the raster's state in registers from one segment to the next.
#if defined(__GNUC__)
#define KEEP_INLINE __attribute__((always_inline)) inline
#define FLATTEN __attribute__((flatten))
#else
#define KEEP_INLINE inline
#define FLATTEN
#endif

namespace {

// 26.6 fixed point, cut toward zero as the toolkit does.
int toFixed(double v) { return int(v * 64.0); }

} // namespace

bool Clip_segment(double &x1, double &y1, double &x2, double &y2, double left, double top, double right,
                  double bottom, bool *movedStart, bool *movedEnd)
{
    // Measured from an end inside the box when there is one: from an end
    // 1e18 pixels away the part in view would be lost in rounding.
    const bool fromEnd = x2 >= left && x2 <= right && y2 >= top && y2 <= bottom;
    if (fromEnd) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    // Liang-Barsky.
    const double dx = x2 - x1, dy = y2 - y1;
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - left, right - x1, y1 - top, bottom - y1};
    bool kept = true;
    for (int i = 0; i < 4 && kept; i++) {
        if (p[i] == 0) {
            kept = q[i] >= 0;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        kept = t0 <= t1;
    }
    if (kept) {
        const double sx = x1, sy = y1;
        x1 = sx + t0 * dx;
        y1 = sy + t0 * dy;
        x2 = sx + t1 * dx;
        y2 = sy + t1 * dy;
    }
    bool startMoved = t0 > 0, endMoved = t1 < 1;
    if (fromEnd) {
        std::swap(x1, x2);
        std::swap(y1, y2);
        std::swap(startMoved, endMoved);
    }
    if (movedStart)
        *movedStart = startMoved;
    if (movedEnd)
        *movedEnd = endMoved;
    return kept;
}

PolylineRaster::PolylineRaster(BitPlane &columns, int width, int height, bool shortSteps)
    : m_columns(columns), m_width(width), m_height(height), m_shortSteps(shortSteps), m_boxLeft(-2), m_boxTop(-2),
      m_boxRight(width + 2.0), m_boxBottom(height + 2.0), m_top(height)
{
    assert(width >= 0 && height >= 0);
    assert(columns.width() == height && columns.height() == width);
}

// Both ends in the box, NaN not: four comparisons at once where SSE2 is
// there, which every x86-64 has.
inline bool PolylineRaster::inside(double x1, double y1, double x2, double y2) const
{
#ifdef __SSE2__
    const __m128d a = _mm_set_pd(y1, x1), b = _mm_set_pd(y2, x2);
    const __m128d low = _mm_set_pd(m_boxTop, m_boxLeft), high = _mm_set_pd(m_boxBottom, m_boxRight);
    const __m128d in = _mm_and_pd(_mm_and_pd(_mm_cmpge_pd(a, low), _mm_cmple_pd(a, high)),
                                  _mm_and_pd(_mm_cmpge_pd(b, low), _mm_cmple_pd(b, high)));
    return _mm_movemask_pd(in) == 3;
#else
    return x1 >= m_boxLeft && x1 <= m_boxRight && x2 >= m_boxLeft && x2 <= m_boxRight && y1 >= m_boxTop &&
           y1 <= m_boxBottom && y2 >= m_boxTop && y2 <= m_boxBottom;
#endif
}

void PolylineRaster::gap()
{
    if (m_havePending)
        segment(m_px1, m_py1, m_x, m_y, m_pendingCaps | CapEnd);
    m_have = m_havePending = false;
    m_haveLastPixel = false;
    m_lastDirection = NoDirection;
}

inline void PolylineRaster::fillColumn(int x, int y0, int y1)
{
    uint64_t *bits = m_columns.row(x);
    const int w0 = y0 >> 6, w1 = (y1 - 1) >> 6;
    const uint64_t first = ~uint64_t(0) << (y0 & 63), last = ~uint64_t(0) >> (63 - ((y1 - 1) & 63));
    if (w0 == w1) {
        bits[w0] |= first & last;
    } else {
        bits[w0] |= first;
        for (int w = w0 + 1; w < w1; w++)
            bits[w] = ~uint64_t(0);
        bits[w1] |= last;
    }
    m_top = std::min(m_top, y0);
    m_bottom = std::max(m_bottom, y1 - 1);
}

// Steep enough that the pixels come in runs down one column: finds where
// each run ends and fills it whole.
inline void PolylineRaster::fillRuns(int first, int end, int64_t v, int64_t inc)
{
    const unsigned across = unsigned(m_width);
    int u = first;
    while (u < end) {
        const int64_t w = v >> 16;
        int64_t steps;
        if (inc > 0)
            steps = ((w + 1) * 65536 - v + inc - 1) / inc;
        else if (inc < 0)
            steps = (v - w * 65536) / -inc + 1;
        else
            steps = end - u;
        const int n = int(std::min<int64_t>(std::max<int64_t>(steps, 1), end - u));
        if (uint64_t(w) < across)
            fillColumn(int(w), u, u + n);
        u += n;
        v += int64_t(n) * inc;
    }
}

// Down a column the pixels share words: gathered in a register and written
// once a word, not one read-modify-write after another.
inline void PolylineRaster::stepDown(int first, int end, int64_t v, int64_t inc)
{
    const unsigned across = unsigned(m_width);
    int top = m_top, bottom = m_bottom;
    uint64_t bits = 0;
    int column = -1, word = 0;
    for (int u = first; u < end; u++, v += inc) {
        const int w = int(v >> 16);
        if (unsigned(w) >= across)
            continue;
        if (w != column || (u >> 6) != word) {
            if (bits)
                m_columns.row(column)[word] |= bits;
            bits = 0;
            column = w;
            word = u >> 6;
        }
        bits |= uint64_t(1) << (u & 63);
        top = std::min(top, u);
        bottom = std::max(bottom, u);
    }
    if (bits)
        m_columns.row(column)[word] |= bits;
    m_top = top;
    m_bottom = bottom;
}

inline void PolylineRaster::stepAcross(int first, int end, int64_t v, int64_t inc)
{
    const unsigned across = unsigned(m_height);
    int top = m_top, bottom = m_bottom;
    for (int u = first; u < end; u++, v += inc) {
        const int w = int(v >> 16);
        if (unsigned(w) >= across)
            continue;
        m_columns.set(w, u);
        top = std::min(top, w);
        bottom = std::max(bottom, w);
    }
    m_top = top;
    m_bottom = bottom;
}

// A steep segment of up to 16 steps across at most two pixel columns, as
// noisy data gives between neighbouring rows, with every pixel inside: each
// column's steps as a mask, written in one go.  Whether the column changes,
// where, and whether the steps cross from one word into the next are
// guessed wrong often enough that none is asked.  False, having set
// nothing, for any other.
KEEP_INLINE bool PolylineRaster::shortSteep(int first, int end, int64_t v, int64_t inc)
{
    const int n = end - first;
    const int c0 = int(v >> 16), c1 = int((v + int64_t(n - 1) * inc) >> 16);
    const unsigned across = unsigned(m_width);
    const bool fits = (n <= 16) & (unsigned(c0) < across) & (unsigned(c1) < across) & (unsigned(c1 - c0 + 1) <= 2u);
    if (!fits)
        return false;
    // The steps still in column c0 come first: those k whose position
    // across, from + k * inc from c0's edge, stays in [0, 65536), that is
    // within `room` of the edge it moves toward.
    const int from = int(v - int64_t(c0) * 65536), pace = int(std::abs(inc));
    const int room = inc >= 0 ? 65535 - from : from;
    const int stay = pace == 0 ? n : std::min(n, room / std::max(pace, 1) + 1);
    const uint32_t all = (uint32_t(1) << n) - 1, here = (uint32_t(1) << stay) - 1;
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    // Sixteen steps or fewer from any bit fit in the four bytes from the
    // one it lies in: one read and write a column, wherever in its words
    // the steps fall.  The bytes past the steps get nothing; past the last
    // column's end they are the plane's spare word.
    const int byte = first >> 3, shift = first & 7;
    unsigned char *const columnA = reinterpret_cast<unsigned char *>(m_columns.row(c0)) + byte;
    unsigned char *const columnB = reinterpret_cast<unsigned char *>(m_columns.row(c1)) + byte;
    uint32_t bitsA, bitsB;
    std::memcpy(&bitsA, columnA, sizeof bitsA);
    bitsA |= here << shift;
    std::memcpy(columnA, &bitsA, sizeof bitsA);
    std::memcpy(&bitsB, columnB, sizeof bitsB);
    bitsB |= (all & ~here) << shift;
    std::memcpy(columnB, &bitsB, sizeof bitsB);
#else
    const int word = first >> 6, shift = first & 63;
    // The steps end below the plane's last row, so a word they reach is
    // there; one they do not reach may not be, and is not written.
    const int next = std::min(word + 1, m_columns.wordsPerRow() - 1);
    const uint64_t mine = here, theirs = all & ~here;
    uint64_t *const columnA = m_columns.row(c0), *const columnB = m_columns.row(c1);
    columnA[word] |= mine << shift;
    columnB[word] |= theirs << shift;
    // (Shifted by 1 then by 63 - shift: a shift by 64 would be undefined.)
    columnA[next] |= (mine >> 1) >> (63 - shift);
    columnB[next] |= (theirs >> 1) >> (63 - shift);
#endif
    m_top = std::min(m_top, first);
    m_bottom = std::max(m_bottom, end - 1);
    return true;
}

template <bool Steep>
KEEP_INLINE void PolylineRaster::run(int first, int end, int64_t v, int64_t inc)
{
    // Steps outside the picture along the walking axis are skipped at once.
    const int limit = Steep ? m_height : m_width;
    if (first < 0) {
        v += int64_t(-first) * inc;
        first = 0;
    }
    end = std::min(end, limit);
    if (first >= end)
        return;
    if (!Steep) {
        stepAcross(first, end, v, inc);
        return;
    }
    if (m_shortSteps && shortSteep(first, end, v, inc))
        return;
    // Most steep segments of dense data stay in one pixel column: one fill.
    if (((v + int64_t(end - first - 1) * inc) >> 16) == (v >> 16)) {
        if (uint64_t(v >> 16) < unsigned(m_width))
            fillColumn(int(v >> 16), first, end);
        return;
    }
    if (end - first > 8 && std::abs(inc) < (int64_t(1) << 15))
        fillRuns(first, end, v, inc);
    else
        stepDown(first, end, v, inc);
}

KEEP_INLINE bool PolylineRaster::walk(double x1, double y1, double x2, double y2, int caps)
{
    // Whether the segment as given is a pixel long, for the early returns;
    // taken before it is cut.
    bool cut = false, longBeforeCut = false;
    auto longEnough = [&] {
        return cut ? longBeforeCut : std::abs(x2 - x1) + std::abs(y2 - y1) >= 1.0;
    };
    if (!inside(x1, y1, x2, y2)) {
        longBeforeCut = longEnough();
        cut = true;
        bool movedStart = false, movedEnd = false;
        const bool kept = Clip_segment(x1, y1, x2, y2, m_boxLeft, m_boxTop, m_boxRight, m_boxBottom, &movedStart, &movedEnd);
        if (!kept) {
            m_haveLastPixel = false;
            return true;
        }
        if (movedStart)
            caps &= ~CapBegin;
        if (movedEnd) {
            caps &= ~CapEnd;
            m_haveLastPixel = false;
        }
    }
    const int ax = toFixed(x1), ay = toFixed(y1), bx = toFixed(x2), by = toFixed(y2);
    // Dense data gives mostly steep segments; each kind has its own copy of
    // the walk, without a choice at every step of it.
    if (std::abs(bx - ax) < std::abs(by - ay))
        return along<true>(ay, ax, by, bx, caps, longEnough);
    if (ax == bx)
        return longEnough();
    return along<false>(ax, ay, bx, by, caps, longEnough);
}

bool PolylineRaster::segment(double x1, double y1, double x2, double y2, int caps)
{
    return walk(x1, y1, x2, y2, caps);
}

FLATTEN void PolylineRaster::addPoints(const double *xs, const double *ys, int n)
{
    assert(n <= 0 || (xs && ys));
    const auto draw = [this](double x1, double y1, double x2, double y2, int caps) {
        return walk(x1, y1, x2, y2, caps);
    };
    for (int k = 0; k < n; k++)
        addThrough(xs[k], ys[k], draw);
}

template <bool Steep, typename LongEnough>
KEEP_INLINE bool PolylineRaster::along(int u1, int v1, int u2, int v2, int caps, const LongEnough &longEnough)
{
    // Walk along the longer axis: u is that axis, v the other.  Noisy data
    // turns up and down at random, so what depends on the way a segment
    // goes is chosen by selects: a branch would be guessed wrong half the
    // time, at several times the cost of the rest of a short segment.
    const bool swapped = u1 > u2;
    const int uFrom = swapped ? u2 : u1, uTo = swapped ? u1 : u2;
    const int vFrom = swapped ? v2 : v1, vTo = swapped ? v1 : v2;
    // Swapped, the caps trade ends: bit CapBegin and bit CapEnd change places.
    caps = swapped ? ((caps & CapBegin) << 1) | ((caps & CapEnd) >> 1) : caps;
    const int direction = (Steep ? Down : Right) << int(swapped); // Up, Left: the next bit
    // Turning back along the same axis: the turning point gets a cap.
    const bool turnsBack = (m_lastDirection ^ (Steep ? Vertical : Horizontal)) == direction;
    caps |= turnsBack ? CapBegin << int(swapped) : 0;
    // Fixed point as the painter has it: 26.6 ends, a 16.16 step per pixel
    // along the longer axis, the other coordinate taken at the middle of a
    // step when it grows and at its start when it shrinks.
    // A segment shorter than 512 pixels across, the usual one, divides in
    // 32 bits, which costs a fraction of a 64-bit division.
    const int dv = vTo - vFrom, du = uTo - uFrom;
    const int64_t inc = std::abs(dv) < 32768 ? int64_t((dv * 65536) / du) : (int64_t(dv) * 65536) / du;
    const bool capBegin = caps & CapBegin, capEnd = caps & CapEnd;
    const int uStart = uFrom - (capBegin ? 32 : 0);
    int64_t v = int64_t(vFrom) * 1024 - (capBegin ? inc >> 1 : 0);
    int first = (uStart + 32) >> 6;
    int end = (uTo + (capEnd ? 32 : 0) + 32) >> 6;
    if (first == end)
        return longEnough();
    // At most a pixel to the first step's middle, and a step of at most a
    // pixel across (the longer axis is walked), so the product is small.
    const int toFirst = first * 64 + (inc > 0 ? 32 : 0) - uStart;
    v += (std::abs(inc) <= 65536 ? int64_t(toFirst * int(inc)) : int64_t(toFirst) * inc) >> 6;

    const int64_t vLast = v + int64_t(end - first - 1) * inc;
    const int uX0 = Steep ? int(v >> 16) : first, uY0 = Steep ? first : int(v >> 16);
    const int uX1 = Steep ? int(vLast >> 16) : end - 1, uY1 = Steep ? end - 1 : int(vLast >> 16);
    const int firstX = swapped ? uX1 : uX0, firstY = swapped ? uY1 : uY0;
    const int lastX = swapped ? uX0 : uX1, lastY = swapped ? uY0 : uY1;
    const bool axisAligned = std::abs(inc) < (1 << 14);
    const int jumpX = m_lastPixelX - firstX, jumpY = m_lastPixelY - firstY;
    // A corner pixel would be missing: one more step at the start.  Every
    // term is worked out, none skipped, so that this too is a select; a
    // jump of more than one pixel either way is one outside -1 .. 1.
    const bool corner = m_haveLastPixel & ((jumpX | jumpY) != 0) & (m_lastDirection != direction) &
                        ((axisAligned & m_lastAxisAligned & (jumpX != 0) & (jumpY != 0)) |
                         (unsigned(jumpX + 1) > 2u) | (unsigned(jumpY + 1) > 2u));
    end += corner & swapped;
    first -= corner & !swapped;
    v -= corner & !swapped ? inc : 0;
    m_lastDirection = direction;
    m_lastAxisAligned = axisAligned;
    run<Steep>(first, end, v, inc);
    m_haveLastPixel = true;
    m_lastPixelX = lastX;
    m_lastPixelY = lastY;
    return true;
}

void Transpose_columns(BitPlane &columns, BitPlane *more, BitPlane &rows, int y0, int y1, int x0, int x1,
                       unsigned char *written)
{
    assert(written);
    assert(columns.width() == rows.height() && columns.height() == rows.width());
    assert(!more || (more->width() == columns.width() && more->height() == columns.height()));
    const int width = rows.width(), height = rows.height(), blocks = (width + 63) / 64;
    y0 = std::max(0, y0) & ~63;
    y1 = std::min(height, y1);
    x0 = std::max(0, x0) & ~63;
    x1 = std::min(width, x1);
    uint64_t block[64];
    // Down each strip of 64 pixel columns, so that the words read from one
    // row of the plane on its side follow each other in memory.
    for (int left = x0; left < x1; left += 64) {
        const int xs = std::min(64, width - left), word = left >> 6;
        for (int band = y0; band < y1; band += 64) {
            const int bandWord = band >> 6, bandRows = std::min(64, height - band);
            uint64_t any = 0;
            for (int i = 0; i < xs; i++) {
                block[i] = columns.row(left + i)[bandWord] | (more ? more->row(left + i)[bandWord] : 0);
                any |= block[i];
            }
            // A thin curve leaves most blocks empty: nothing to write either
            // way, and nothing written keeps their memory untouched.
            if (!any)
                continue;
            for (int i = 0; i < xs; i++) {
                columns.row(left + i)[bandWord] = 0;
                if (more)
                    more->row(left + i)[bandWord] = 0;
            }
            for (int i = xs; i < 64; i++)
                block[i] = 0;
            Transpose_block(block);
            for (int r = 0; r < bandRows; r++)
                rows.row(band + r)[word] = block[r];
            written[size_t(bandWord) * size_t(blocks) + size_t(word)] = 1;
        }
    }
}

void Clear_written(BitPlane &rows, unsigned char *written)
{
    assert(written || rows.width() == 0 || rows.height() == 0);
    const int height = rows.height(), blocks = (rows.width() + 63) / 64, bands = (height + 63) / 64;
    for (int band = 0; band < bands; band++) {
        unsigned char *flags = written + size_t(band) * size_t(blocks);
        const int top = band * 64, bottom = std::min(height, top + 64);
        const long used = std::count(flags, flags + blocks, 1);
        if (used * 2 > blocks) {
            // A dense curve writes nearly every block: whole rows clear faster.
            rows.clearRows(top, bottom);
        } else if (used > 0) {
            for (int word = 0; word < blocks; word++)
                if (flags[word])
                    for (int r = top; r < bottom; r++)
                        rows.row(r)[word] = 0;
        }
        std::fill_n(flags, blocks, 0);
    }
}
