// value_range.cpp - see value_range.h.  A refresh of ten columns of a
// large file is mostly this loop, so on x86-64 it takes four values at a
// time (SSE2, which every x86-64 processor has); elsewhere one.  A value
// that is not finite is swapped for one that changes nothing before it is
// compared, so both give the same range.
#include "value_range.h"

#include <algorithm>
#include <cassert>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

struct Partial {
    float lo, hi, pLo, pHi;
    long long nonPositive;
};

void addPlain(const float *ys, size_t n, Partial &p)
{
    for (size_t i = 0; i < n; i++) {
        const float y = ys[i];
        // y - y is 0 for a finite y, NaN for an infinity or NaN.
        const bool finite = y - y == 0.0f;
        if (!finite)
            continue;
        p.lo = y < p.lo ? y : p.lo;
        p.hi = y > p.hi ? y : p.hi;
        if (y > 0.0f) {
            p.pLo = y < p.pLo ? y : p.pLo;
            p.pHi = y > p.pHi ? y : p.pHi;
        } else {
            p.nonPositive++;
        }
    }
}

#if defined(__SSE2__)
float lowest(__m128 v)
{
    v = _mm_min_ps(v, _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 0, 3, 2)));
    v = _mm_min_ps(v, _mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 3, 0, 1)));
    return _mm_cvtss_f32(v);
}

float highest(__m128 v)
{
    v = _mm_max_ps(v, _mm_shuffle_ps(v, v, _MM_SHUFFLE(1, 0, 3, 2)));
    v = _mm_max_ps(v, _mm_shuffle_ps(v, v, _MM_SHUFFLE(2, 3, 0, 1)));
    return _mm_cvtss_f32(v);
}

// Four at a time, as many as fit; returns how many were taken.
size_t addPacked(const float *ys, size_t n, Partial &p)
{
    const __m128 inf = _mm_set1_ps(std::numeric_limits<float>::infinity());
    const __m128 minusInf = _mm_set1_ps(-std::numeric_limits<float>::infinity());
    const __m128 zero = _mm_setzero_ps();
    __m128 lo = inf, hi = minusInf, pLo = inf, pHi = minusInf;
    // Counted in lanes of 32 bits, emptied before they could overflow.
    __m128i count = _mm_setzero_si128();
    long long nonPositive = 0;
    size_t i = 0, sinceEmptied = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128 y = _mm_loadu_ps(ys + i);
        const __m128 finite = _mm_cmpeq_ps(_mm_sub_ps(y, y), zero);
        const __m128 positive = _mm_and_ps(finite, _mm_cmpgt_ps(y, zero));
        lo = _mm_min_ps(lo, _mm_or_ps(_mm_and_ps(finite, y), _mm_andnot_ps(finite, inf)));
        hi = _mm_max_ps(hi, _mm_or_ps(_mm_and_ps(finite, y), _mm_andnot_ps(finite, minusInf)));
        pLo = _mm_min_ps(pLo, _mm_or_ps(_mm_and_ps(positive, y), _mm_andnot_ps(positive, inf)));
        pHi = _mm_max_ps(pHi,
                         _mm_or_ps(_mm_and_ps(positive, y), _mm_andnot_ps(positive, minusInf)));
        // A true lane is all ones, -1: subtracting it counts one.
        count = _mm_sub_epi32(count, _mm_castps_si128(_mm_andnot_ps(positive, finite)));
        if (++sinceEmptied == (1u << 30)) {
            alignas(16) int lanes[4];
            _mm_store_si128(reinterpret_cast<__m128i *>(lanes), count);
            nonPositive += (long long)lanes[0] + lanes[1] + lanes[2] + lanes[3];
            count = _mm_setzero_si128();
            sinceEmptied = 0;
        }
    }
    alignas(16) int lanes[4];
    _mm_store_si128(reinterpret_cast<__m128i *>(lanes), count);
    nonPositive += (long long)lanes[0] + lanes[1] + lanes[2] + lanes[3];
    p.lo = lowest(lo);
    p.hi = highest(hi);
    p.pLo = lowest(pLo);
    p.pHi = highest(pHi);
    p.nonPositive = nonPositive;
    return i;
}
#else
size_t addPacked(const float *, size_t, Partial &) { return 0; }
#endif

} // namespace

ValueRange Value_range(const float *ys, size_t n)
{
    assert(ys || n == 0);
    const float inf = std::numeric_limits<float>::infinity();
    Partial p = {inf, -inf, inf, -inf, 0};
    const size_t packed = addPacked(ys, n, p);
    addPlain(ys + packed, n - packed, p);
    ValueRange r;
    r.any = p.lo <= p.hi;
    if (r.any) {
        r.lo = p.lo;
        r.hi = p.hi;
    }
    r.anyPositive = p.pLo <= p.pHi;
    if (r.anyPositive) {
        r.positiveLo = p.pLo;
        r.positiveHi = p.pHi;
    }
    r.nonPositive = p.nonPositive;
    return r;
}

ValueRange Value_range_union(const ValueRange &a, const ValueRange &b)
{
    if (!a.any)
        return b;
    if (!b.any)
        return a;
    ValueRange r;
    r.any = true;
    r.lo = std::min(a.lo, b.lo);
    r.hi = std::max(a.hi, b.hi);
    r.anyPositive = a.anyPositive || b.anyPositive;
    if (a.anyPositive && b.anyPositive) {
        r.positiveLo = std::min(a.positiveLo, b.positiveLo);
        r.positiveHi = std::max(a.positiveHi, b.positiveHi);
    } else if (r.anyPositive) {
        const ValueRange &p = a.anyPositive ? a : b;
        r.positiveLo = p.positiveLo;
        r.positiveHi = p.positiveHi;
    }
    r.nonPositive = a.nonPositive + b.nonPositive;
    return r;
}
