// column_scan_plain.h - the plain forms of column_scan's loops: what the
// AVX2 forms must match bit for bit, the way taken on processors without
// AVX2, and the AVX2 forms' ragged tails.  Inline, so that those tails cost
// no call.  Internal to the kernel; the contracts are column_scan.h's.
#ifndef COLVANTRIX_RASTER_COLUMN_SCAN_PLAIN_H
#define COLVANTRIX_RASTER_COLUMN_SCAN_PLAIN_H

#include "column_scan.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace scan_plain {

inline bool rowsPlain(const float *ys, int k, int n, double yLower, double yScale, double yOrigin, int *cy,
               int &lo, int &hi)
{
    unsigned notFinite = 0;
    for (; k < n; k++) {
        const float y = ys[k];
        uint32_t bits;
        std::memcpy(&bits, &y, sizeof bits);
        notFinite |= (bits & 0x7F800000u) == 0x7F800000u;
        const int c = pixelOf(yOrigin + (double(y) - yLower) * yScale);
        cy[k] = c;
        lo = std::min(lo, c);
        hi = std::max(hi, c);
    }
    return !notFinite;
}

inline void pointsPlain(const float *xs, const float *ys, int k, int n, const AxisMap &xMap, const AxisMap &yMap,
                 double *X, double *Y, int *cx, int *cy, unsigned char *ok)
{
    for (; k < n; k++) {
        const double x = double(xs[k]), y = double(ys[k]);
        ok[k] = std::isfinite(x) && std::isfinite(y);
        X[k] = xMap.origin + (x - xMap.lower) * xMap.scale;
        Y[k] = yMap.origin + (y - yMap.lower) * yMap.scale;
        cx[k] = pixelOf(X[k]);
        cy[k] = pixelOf(Y[k]);
    }
}

inline bool markedPlain(const float *ys, int n, double yLower, double yScale, double yOrigin, int *cy, ColumnSpan &span,
                 ColumnMarks &marks)
{
    int lo = INT_MAX, hi = INT_MIN;
    const bool finite = rowsPlain(ys, 0, n, yLower, yScale, yOrigin, cy, lo, hi);
    span.lo = lo;
    span.hi = hi;
    marks = ColumnMarks();
    bool haveLo = false, haveHi = false;
    for (int k = 0; k < n; k++) {
        const unsigned c = unsigned(cy[k]);
        if (c < 128)
            marks.marks[c >> 6] |= uint64_t(1) << (c & 63);
        if (!haveLo && cy[k] == lo) {
            marks.loAt = k;
            haveLo = true;
        }
        if (!haveHi && cy[k] == hi) {
            marks.hiAt = k;
            haveHi = true;
        }
    }
    return finite;
}

inline uint64_t maskPlain(const int *cy, int k, int n, int every, int base)
{
    uint64_t mask = 0;
    for (; k < n; k += every) {
        const unsigned d = unsigned(cy[k] - base);
        mask |= d < 64 ? uint64_t(1) << (d & 63) : 0;
    }
    return mask;
}

// Grown out from each word both ways, the reach R known to the compiler so
// that the ORs stay in registers; each kind then takes the two it spans.
template <int R>
inline void widenPlain(const uint64_t *src, int words, const int *left, const int *right, int kinds, uint64_t *const *out)
{
    for (int i = 0; i < words; i++) {
        const uint64_t here = src[i], before = src[i - 1], after = src[i + 1];
        if (!(here | before | after)) {
            for (int k = 0; k < kinds; k++)
                out[k][i] = 0;
            continue;
        }
        uint64_t l[R + 1], r[R + 1];
        l[0] = r[0] = here;
        for (int j = 1; j <= R; j++) {
            l[j] = l[j - 1] | (here >> j) | (after << (64 - j));
            r[j] = r[j - 1] | (here << j) | (before >> (64 - j));
        }
        for (int k = 0; k < kinds; k++)
            out[k][i] = l[left[k]] | r[right[k]];
    }
}

inline void orPlain(uint64_t *dst, const uint64_t *const *srcs, int count, int i, int words)
{
    for (; i < words; i++) {
        uint64_t word = dst[i];
        for (int s = 0; s < count; s++)
            word |= srcs[s][i];
        dst[i] = word;
    }
}

// The 64 pixels from px whose bit is set in `word` take `colour`.
inline void paintWord(uint32_t *px, uint64_t word, uint32_t colour)
{
    if (word == ~uint64_t(0)) {
        std::fill_n(px, 64, colour);
        return;
    }
    while (word) {
        px[__builtin_ctzll(word)] = colour;
        word &= word - 1;
    }
}

inline void paintPlain(uint32_t *line, const uint64_t *bits, int w, int words, uint32_t colour)
{
    for (; w < words; w++)
        paintWord(line + size_t(w) * 64, bits[w], colour);
}

inline void transposePlain(uint64_t *a)
{
    uint64_t m = 0x00000000FFFFFFFFull;
    for (int j = 32; j != 0; j >>= 1, m ^= m << j) {
        for (int k = 0; k < 64; k = (k + j + 1) & ~j) {
            const uint64_t t = ((a[k] >> j) ^ a[k + j]) & m;
            a[k] ^= t << j;
            a[k + j] ^= t;
        }
    }
}

} // namespace scan_plain

#endif
