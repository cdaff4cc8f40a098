// column_scan_avx2.cpp - column_scan's loops written out for AVX2, eight
// rows or four words at a time, giving the same bits as the plain forms in
// column_scan_plain.h.  Each function asks the compiler for AVX2 on its own,
// so the package still starts on any x86-64; column_scan.cpp picks these
// only when the processor has it.
#include "column_scan_avx2.h"

#ifdef COLVANTRIX_AVX2
#include "column_scan_plain.h"

#include <immintrin.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace scan_avx2 {

using scan_plain::markedPlain;
using scan_plain::maskPlain;
using scan_plain::orPlain;
using scan_plain::pointsPlain;
using scan_plain::rowsPlain;

// the same pixel either way; max_pd gives its second operand for NaN, as
// pixelOf does.
__attribute__((target("avx2"), always_inline)) inline __m128i pixels4(__m128 y4, __m256d lower, __m256d scale,
                                                                      __m256d origin, __m256d far, __m256d nearFar,
                                                                      __m128i farInt)
{
    // Widened to double before any arithmetic, as rowsPlain does, so that both forms round alike.
    __m256d v = _mm256_cvtps_pd(y4);
    // Subtract, multiply and add are rounded one by one, in rowsPlain's order. A fused
    // multiply-add would round once and could give other bits.
    v = _mm256_add_pd(origin, _mm256_mul_pd(_mm256_sub_pd(v, lower), scale));
    // The operand order matters: with v second, a NaN would pass through to the conversion to int.
    v = _mm256_min_pd(_mm256_max_pd(v, nearFar), far);
    // Truncation acts as floor because the sum is never negative: -2.5 becomes 268435453.5, is cut
    // to 268435453, and less 268435456 gives -3. The largest sum, 2^29, still fits an int.
    return _mm_sub_epi32(_mm256_cvttpd_epi32(_mm256_add_pd(v, far)), farInt);
}

// The smallest and largest of eight ints.
__attribute__((target("avx2"), always_inline)) inline void spread8(__m256i lo, __m256i hi, int &l, int &h)
{
    // Folds eight lanes to four, then to two, then to one. For the minimum of 3 7 1 9 4 2 8 6, the
    // halves give 3 2 1 6, swapping pairs gives 1 2 1 2, and swapping neighbours leaves 1 in the
    // lowest lane.
    __m128i a = _mm_min_epi32(_mm256_castsi256_si128(lo), _mm256_extracti128_si256(lo, 1));
    __m128i b = _mm_max_epi32(_mm256_castsi256_si128(hi), _mm256_extracti128_si256(hi, 1));
    a = _mm_min_epi32(a, _mm_shuffle_epi32(a, 0x4E));
    b = _mm_max_epi32(b, _mm_shuffle_epi32(b, 0x4E));
    a = _mm_min_epi32(a, _mm_shuffle_epi32(a, 0xB1));
    b = _mm_max_epi32(b, _mm_shuffle_epi32(b, 0xB1));
    l = _mm_cvtsi128_si32(a);
    h = _mm_cvtsi128_si32(b);
}

__attribute__((target("avx2"))) bool rowsAvx2(const float *ys, int n, double yLower, double yScale,
                                               double yOrigin, int *cy, int &loOut, int &hiOut)
{
    // Fewer than eight rows cannot fill a vector, and n - 8 would be a negative start below. The
    // outputs are reset first because rowsPlain only folds into them.
    if (n < 8) {
        loOut = INT_MAX;
        hiOut = INT_MIN;
        return rowsPlain(ys, 0, n, yLower, yScale, yOrigin, cy, loOut, hiOut);
    }
    const __m256d lower = _mm256_set1_pd(yLower), scale = _mm256_set1_pd(yScale),
                  origin = _mm256_set1_pd(yOrigin), far = _mm256_set1_pd(kFarPixel),
                  nearFar = _mm256_set1_pd(-kFarPixel);
    const __m128i farInt = _mm_set1_epi32(int(kFarPixel));
    // A float is infinite or NaN exactly when all these exponent bits are set, so an integer
    // compare finds both.
    const __m256i exponent = _mm256_set1_epi32(0x7F800000);
    __m256i lo = _mm256_set1_epi32(INT_MAX), hi = _mm256_set1_epi32(INT_MIN), bad = _mm256_setzero_si256();
    // The last eight rows overlap the ones before them rather than go one
    // by one: mapping a row twice gives the same pixel.
    for (int k = 0;; k += 8) {
        // With n = 19 the blocks start at 0, 8 and 11, the last covering rows 11 to 18. With n =
        // 16 they start at 0 and 8. No load or store goes past row n - 1.
        if (k > n - 8)
            k = n - 8;
        const __m256 y = _mm256_loadu_ps(ys + k);
        // A lane once marked stays marked, so a single test after the loop covers all rows.
        bad = _mm256_or_si256(bad, _mm256_cmpeq_epi32(_mm256_and_si256(_mm256_castps_si256(y), exponent), exponent));
        const __m256i c = _mm256_setr_m128i(pixels4(_mm256_castps256_ps128(y), lower, scale, origin, far, nearFar, farInt),
                                            pixels4(_mm256_extractf128_ps(y, 1), lower, scale, origin, far, nearFar, farInt));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(cy + k), c);
        lo = _mm256_min_epi32(lo, c);
        hi = _mm256_max_epi32(hi, c);
        // Tested after the work, so that the block at n - 8 is itself done before leaving.
        if (k == n - 8)
            break;
    }
    spread8(lo, hi, loOut, hiOut);
    // testz gives 1 when no bit is set, that is when no lane ever held a value that is not finite.
    return _mm256_testz_si256(bad, bad);
}

// The smallest of the indices `at` of the lanes whose value is `best`.
__attribute__((target("avx2"), always_inline)) inline int firstOf(__m256i value, __m256i at, int best)
{
    // Lanes not holding `best` get INT_MAX as their index and so cannot win the minimum. Values 5,
    // 3, 3 at rows 0, 9, 2 with best 3 give row 2.
    const __m256i here = _mm256_cmpeq_epi32(value, _mm256_set1_epi32(best));
    const __m256i idx = _mm256_blendv_epi8(_mm256_set1_epi32(INT_MAX), at, here);
    int first, unused;
    spread8(idx, idx, first, unused);
    return first;
}

// Each lane keeps its own lowest and highest pixel row and the k where it first met them; the
// lanes are merged only after the loop. Finiteness is not tracked along the way but judged from
// the span at the end.
__attribute__((target("avx2"))) bool markedAvx2(const float *ys, int n, double yLower, double yScale,
                                                 double yOrigin, int *cy, ColumnSpan &span, ColumnMarks &marks)
{
    if (n < 8)
        return markedPlain(ys, n, yLower, yScale, yOrigin, cy, span, marks);
    const __m256d lower = _mm256_set1_pd(yLower), scale = _mm256_set1_pd(yScale),
                  origin = _mm256_set1_pd(yOrigin), far = _mm256_set1_pd(kFarPixel),
                  nearFar = _mm256_set1_pd(-kFarPixel);
    const __m128i farInt = _mm_set1_epi32(int(kFarPixel));
    const __m256i one = _mm256_set1_epi64x(1),
                  sixtyFour = _mm256_set1_epi64x(64), eight = _mm256_set1_epi32(8);
    __m256i lo = _mm256_set1_epi32(INT_MAX), hi = _mm256_set1_epi32(INT_MIN);
    // The zeros never survive: pixel rows lie within 2^28 of 0, so the first block beats INT_MAX
    // and INT_MIN in every lane.
    __m256i loAt = _mm256_setzero_si256(), hiAt = _mm256_setzero_si256();
    __m256i at = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i m0 = _mm256_setzero_si256(), m1 = _mm256_setzero_si256();
    // The last eight overlap the ones before, as in rowsAvx2; a row seen
    // again is never strictly beyond itself, so the first rows stand.
    for (int k = 0;; k += 8) {
        if (k > n - 8) {
            // The indices must step back with k. With n = 19, k is 16 and `at` holds 16 to 23;
            // adding -5 makes it 11 to 18.
            at = _mm256_add_epi32(at, _mm256_set1_epi32(n - 8 - k));
            k = n - 8;
        }
        const __m256 y = _mm256_loadu_ps(ys + k);
        const __m128i c0 = pixels4(_mm256_castps256_ps128(y), lower, scale, origin, far, nearFar, farInt);
        const __m128i c1 = pixels4(_mm256_extractf128_ps(y, 1), lower, scale, origin, far, nearFar, farInt);
        const __m256i c = _mm256_setr_m128i(c0, c1);
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(cy + k), c);
        // Taken before lo and hi are updated, or no lane could ever be beyond them. The compare is
        // strict, so on a tie the earlier k stays.
        const __m256i below = _mm256_cmpgt_epi32(lo, c), above = _mm256_cmpgt_epi32(c, hi);
        lo = _mm256_min_epi32(lo, c);
        hi = _mm256_max_epi32(hi, c);
        loAt = _mm256_blendv_epi8(loAt, at, below);
        hiAt = _mm256_blendv_epi8(hiAt, at, above);
        at = _mm256_add_epi32(at, eight);
        // Negative rows turn into huge counts, which shift the bit out.
        const __m256i w0 = _mm256_cvtepu32_epi64(c0), w1 = _mm256_cvtepu32_epi64(c1);
        m0 = _mm256_or_si256(m0, _mm256_or_si256(_mm256_sllv_epi64(one, w0), _mm256_sllv_epi64(one, w1)));
        // The second word is the same shift less 64: row 70 shifts by 6 here and drops out of m0.
        // Row 5 wraps to a huge count here and marks only m0, and row 130 shifts by 66 and marks
        // neither.
        m1 = _mm256_or_si256(m1, _mm256_or_si256(_mm256_sllv_epi64(one, _mm256_sub_epi64(w0, sixtyFour)),
                                                 _mm256_sllv_epi64(one, _mm256_sub_epi64(w1, sixtyFour))));
        if (k == n - 8)
            break;
    }
    spread8(lo, hi, span.lo, span.hi);
    // Different lanes may share the extreme, so firstOf takes the smallest k among them. It needs
    // span.lo as just set by spread8.
    marks.loAt = firstOf(lo, loAt, span.lo);
    marks.hiAt = firstOf(hi, hiAt, span.hi);
    // Each lane gathered bits from different rows, so the four 64-bit lanes are ORed into one
    // word.
    const __m128i h0 = _mm_or_si128(_mm256_castsi256_si128(m0), _mm256_extracti128_si256(m0, 1));
    const __m128i h1 = _mm_or_si128(_mm256_castsi256_si128(m1), _mm256_extracti128_si256(m1, 1));
    marks.marks[0] = uint64_t(_mm_cvtsi128_si64(_mm_or_si128(h0, _mm_unpackhi_epi64(h0, h0))));
    marks.marks[1] = uint64_t(_mm_cvtsi128_si64(_mm_or_si128(h1, _mm_unpackhi_epi64(h1, h1))));
    // A value that is not finite lands on the far top or bottom, and so
    // only a column reaching that far need be looked at again.
    if (span.lo > -int(kFarPixel) && span.hi < int(kFarPixel))
        return true;
    // A finite value can be clamped to the far edge as well, so the span only raises the question
    // and ys itself answers it.
    for (int k = 0; k < n; k++)
        if (!std::isfinite(ys[k]))
            return false;
    return true;
}

__attribute__((target("avx2"), always_inline)) inline __m256d mapped4(__m128 v4, __m256d lower, __m256d scale,
                                                                      __m256d origin)
{
    // Kept apart from the clamping in floor4 because pointsAvx2 stores these coordinates in X and
    // Y unclamped.
    return _mm256_add_pd(origin, _mm256_mul_pd(_mm256_sub_pd(_mm256_cvtps_pd(v4), lower), scale));
}

__attribute__((target("avx2"), always_inline)) inline __m128i floor4(__m256d v, __m256d far, __m256d nearFar,
                                                                     __m128i farInt)
{
    // Same clamp and operand order as pixels4, so NaN again becomes the far top or left.
    v = _mm256_min_pd(_mm256_max_pd(v, nearFar), far);
    return _mm_sub_epi32(_mm256_cvttpd_epi32(_mm256_add_pd(v, far)), farInt);
}

// Goes four points at a time, since X and Y are doubles and four of them fill a vector. The
// remaining points go to pointsPlain.
__attribute__((target("avx2"))) void pointsAvx2(const float *xs, const float *ys, int n, const AxisMap &xMap,
                                                 const AxisMap &yMap, double *X, double *Y, int *cx, int *cy,
                                                 unsigned char *ok)
{
    const __m256d xLower = _mm256_set1_pd(xMap.lower), xScale = _mm256_set1_pd(xMap.scale),
                  xOrigin = _mm256_set1_pd(xMap.origin), yLower = _mm256_set1_pd(yMap.lower),
                  yScale = _mm256_set1_pd(yMap.scale), yOrigin = _mm256_set1_pd(yMap.origin),
                  far = _mm256_set1_pd(kFarPixel), nearFar = _mm256_set1_pd(-kFarPixel);
    const __m128i farInt = _mm_set1_epi32(int(kFarPixel)), exponent = _mm_set1_epi32(0x7F800000);
    int k = 0;
    for (; k + 4 <= n; k += 4) {
        const __m128 x4 = _mm_loadu_ps(xs + k), y4 = _mm_loadu_ps(ys + k);
        const __m256d xp = mapped4(x4, xLower, xScale, xOrigin), yp = mapped4(y4, yLower, yScale, yOrigin);
        _mm256_storeu_pd(X + k, xp);
        _mm256_storeu_pd(Y + k, yp);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(cx + k), floor4(xp, far, nearFar, farInt));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(cy + k), floor4(yp, far, nearFar, farInt));
        // A point is bad when either of its coordinates is, hence the OR of the two tests.
        const __m128i bad = _mm_or_si128(
            _mm_cmpeq_epi32(_mm_and_si128(_mm_castps_si128(x4), exponent), exponent),
            _mm_cmpeq_epi32(_mm_and_si128(_mm_castps_si128(y4), exponent), exponent));
        // One bit per lane: if only the third x is NaN, badBits is 4 and ok becomes 1, 1, 0, 1.
        const int badBits = _mm_movemask_ps(_mm_castsi128_ps(bad));
        for (int j = 0; j < 4; j++)
            ok[k + j] = !((badBits >> j) & 1);
    }
    // k is the first point not yet mapped; with n below 4 that is 0, and the plain loop does them
    // all.
    pointsPlain(xs, ys, k, n, xMap, yMap, X, Y, cx, cy, ok);
}

// The same swaps as transposePlain, four words at a time.  For distances of
// 4 and more the partners sit in separate vectors; for 2 and 1 they are
// brought into separate vectors by a lane shuffle and put back after.
__attribute__((target("avx2"))) void transposeAvx2(uint64_t *a)
{
    // An index into v counts four words, hence the divisions by 4 below; k and k + j must stay
    // multiples of 4.
    auto *v = reinterpret_cast<__m256i *>(a);
    uint64_t m = 0x00000000FFFFFFFFull;
    // m selects the low j bits of every 2j. On going from 32 to 16, m ^= m << 16 turns
    // 0x00000000FFFFFFFF into 0x0000FFFF0000FFFF.
    for (int j = 32; j >= 4; j >>= 1, m ^= m << j) {
        const __m256i mask = _mm256_set1_epi64x(int64_t(m));
        const __m128i shift = _mm_cvtsi32_si128(j);
        // Visits only blocks whose words lack bit j, since their partners are handled with them.
        // For j = 8, k runs 0, 4, 16, 20 and so on.
        for (int k = 0; k < 64; k = (k + j + 4) & ~j) {
            const __m256i x = _mm256_loadu_si256(v + k / 4), y = _mm256_loadu_si256(v + (k + j) / 4);
            // t holds the bits in which the upper part of x differs from the lower part of y.
            // XORing it into both exchanges the two parts without a temporary copy; at j = 32, bit
            // 32 of word 0 trades places with bit 0 of word 32.
            const __m256i t = _mm256_and_si256(_mm256_xor_si256(_mm256_srl_epi64(x, shift), y), mask);
            _mm256_storeu_si256(v + k / 4, _mm256_xor_si256(x, _mm256_sll_epi64(t, shift)));
            _mm256_storeu_si256(v + (k + j) / 4, _mm256_xor_si256(y, t));
        }
    }
    const __m256i m2 = _mm256_set1_epi64x(0x3333333333333333ll), m1 = _mm256_set1_epi64x(0x5555555555555555ll);
    for (int k = 0; k < 64; k += 8) {
        __m256i x = _mm256_loadu_si256(v + k / 4), y = _mm256_loadu_si256(v + k / 4 + 1);
        // Distance 2: words 0, 1, 4, 5 against 2, 3, 6, 7.
        __m256i lo = _mm256_permute2x128_si256(x, y, 0x20), hi = _mm256_permute2x128_si256(x, y, 0x31);
        __m256i t = _mm256_and_si256(_mm256_xor_si256(_mm256_srli_epi64(lo, 2), hi), m2);
        lo = _mm256_xor_si256(lo, _mm256_slli_epi64(t, 2));
        hi = _mm256_xor_si256(hi, t);
        // lo holds words 0, 1, 4, 5 and hi words 2, 3, 6, 7, so the same pair of shuffles restores
        // 0 to 3 in x and 4 to 7 in y.
        x = _mm256_permute2x128_si256(lo, hi, 0x20);
        y = _mm256_permute2x128_si256(lo, hi, 0x31);
        // Distance 1: words 0, 4, 2, 6 against 1, 5, 3, 7.
        lo = _mm256_unpacklo_epi64(x, y);
        hi = _mm256_unpackhi_epi64(x, y);
        t = _mm256_and_si256(_mm256_xor_si256(_mm256_srli_epi64(lo, 1), hi), m1);
        lo = _mm256_xor_si256(lo, _mm256_slli_epi64(t, 1));
        hi = _mm256_xor_si256(hi, t);
        // Unpacking once more undoes the interleave: 0, 4, 2, 6 with 1, 5, 3, 7 gives 0, 1, 2, 3
        // here and 4, 5, 6, 7 in the next store.
        _mm256_storeu_si256(v + k / 4, _mm256_unpacklo_epi64(lo, hi));
        _mm256_storeu_si256(v + k / 4 + 1, _mm256_unpackhi_epi64(lo, hi));
    }
}

__attribute__((target("avx2"))) int firstAtAvx2(const int *cy, int value)
{
    const __m256i v = _mm256_set1_epi32(value);
    // Only a hit ends the loop. Whole blocks are loaded, so a value in a block's first lane has
    // seven more entries read after it.
    for (int k = 0;; k += 8) {
        const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(cy + k));
        const unsigned hit = unsigned(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_cmpeq_epi32(c, v))));
        // The lowest set bit is the earliest lane. Hits in lanes 2 and 5 of the block at 8 make
        // hit 36, whose trailing zeros number 2, so the result is 10.
        if (hit)
            return k + __builtin_ctz(hit);
    }
}

// A shift by 64 or more gives 0 in vpsllvq, which drops the rows outside
// the 64 without a comparison; below base, the difference wraps to a large
// unsigned count and is dropped the same way.
__attribute__((target("avx2"))) uint64_t maskAvx2(const int *cy, int k, int n, int base)
{
    // Also takes the case of k at or past n, where maskPlain's loop does not run and the mask is
    // 0.
    if (n - k < 8)
        return maskPlain(cy, k, n, 1, base);
    const __m128i b = _mm_set1_epi32(base);
    const __m256i one = _mm256_set1_epi64x(1);
    __m256i a0 = _mm256_setzero_si256(), a1 = _mm256_setzero_si256();
    // As in rowsAvx2, the last eight overlap: a bit set twice is one bit.
    for (;; k += 8) {
        // Stepping back never reaches rows before the starting k, because at least eight rows were
        // there to begin with.
        if (k > n - 8)
            k = n - 8;
        const __m128i c0 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(cy + k));
        const __m128i c1 = _mm_loadu_si128(reinterpret_cast<const __m128i *>(cy + k + 4));
        // With base 100, row 103 sets bit 3; row 164 gives a count of 64 and row 99 one of
        // 4294967295, and both vanish.
        a0 = _mm256_or_si256(a0, _mm256_sllv_epi64(one, _mm256_cvtepu32_epi64(_mm_sub_epi32(c0, b))));
        a1 = _mm256_or_si256(a1, _mm256_sllv_epi64(one, _mm256_cvtepu32_epi64(_mm_sub_epi32(c1, b))));
        if (k == n - 8)
            break;
    }
    const __m256i a = _mm256_or_si256(a0, a1);
    const __m128i h = _mm_or_si128(_mm256_castsi256_si128(a), _mm256_extracti128_si256(a, 1));
    return uint64_t(_mm_cvtsi128_si64(_mm_or_si128(h, _mm_unpackhi_epi64(h, h))));
}

__attribute__((target("avx2"), always_inline)) inline __m256i load4(const uint64_t *p)
{
    return _mm256_loadu_si256(reinterpret_cast<const __m256i *>(p));
}

// R fixes the size of the tables and the length of the loop that fills them; left[k] and right[k]
// index those tables and so must not exceed R.
template <int R>
__attribute__((target("avx2"))) void widenAvx2(const uint64_t *src, int words, const int *left, const int *right,
                                               int kinds, uint64_t *const *out)
{
    const __m256i zero = _mm256_setzero_si256();
    for (int i = 0; i < words; i += 4) {
        // Each lane needs the words on either side of its own. With words = 5 the block at 4 loads
        // src[5] to src[8] as `after`, which is why src must be readable and clear up to words +
        // 3.
        const __m256i here = load4(src + i), before = load4(src + i - 1), after = load4(src + i + 1);
        const __m256i any = _mm256_or_si256(here, _mm256_or_si256(before, after));
        if (_mm256_testz_si256(any, any)) {
            // The zeros are written rather than skipped, since out may still hold an earlier row's
            // bits.
            for (int k = 0; k < kinds; k++)
                _mm256_storeu_si256(reinterpret_cast<__m256i *>(out[k] + i), zero);
            continue;
        }
        // l[j] is the word with its bits spread down by 0 to j places, r[j] the same upwards. They
        // are built once and shared by all kinds.
        __m256i l[R + 1], r[R + 1];
        l[0] = r[0] = here;
        for (int j = 1; j <= R; j++) {
            // Bits crossing a word boundary come from the neighbour: for j = 1, bit 0 of the next
            // word arrives at bit 63. j starts at 1, so 64 - j stays a count below 64.
            l[j] = _mm256_or_si256(l[j - 1], _mm256_or_si256(_mm256_srli_epi64(here, j), _mm256_slli_epi64(after, 64 - j)));
            r[j] = _mm256_or_si256(r[j - 1], _mm256_or_si256(_mm256_slli_epi64(here, j), _mm256_srli_epi64(before, 64 - j)));
        }
        // With left 1 and right 2, a lone bit 10 comes out as bits 9 to 12.
        for (int k = 0; k < kinds; k++)
            _mm256_storeu_si256(reinterpret_cast<__m256i *>(out[k] + i), _mm256_or_si256(l[left[k]], r[right[k]]));
    }
}

__attribute__((target("avx2"))) void orAvx2(uint64_t *dst, const uint64_t *const *srcs, int count, int words)
{
    int i = 0;
    // Whole blocks only: unlike widenAvx2, nothing at or past `words` is written. orPlain finishes
    // from i.
    for (; i + 4 <= words; i += 4) {
        // Starts from what dst already holds, since the sources are added to it, and stays in a
        // register across all of them so that dst is stored once per block.
        __m256i word = load4(dst + i);
        for (int s = 0; s < count; s++)
            word = _mm256_or_si256(word, load4(srcs[s] + i));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(dst + i), word);
    }
    orPlain(dst, srcs, count, i, words);
}

__attribute__((target("avx2"))) void widenAvx2At(int reach, const uint64_t *src, int words, const int *left,
                                                  const int *right, int kinds, uint64_t *const *out)
{
    // One copy per reach, so that the compiler keeps the ORs in registers.
    using Widen = void (*)(const uint64_t *, int, const int *, const int *, int, uint64_t *const *);
    static const Widen wide[] = {widenAvx2<0>, widenAvx2<1>, widenAvx2<2>, widenAvx2<3>, widenAvx2<4>,
                                 widenAvx2<5>, widenAvx2<6>, widenAvx2<7>, widenAvx2<8>};
    // reach is used as an index unchecked; Widen_row has already limited it to 8.
    wide[reach](src, words, left, right, kinds, out);
}

__attribute__((target("avx2"))) void paintAvx2(uint32_t *line, const uint64_t *bits, int words, uint32_t colour)
{
    const __m256i ink = _mm256_set1_epi32(int(colour));
    const __m256i lanes = _mm256_setr_epi32(1, 2, 4, 8, 16, 32, 64, 128);
    for (int w = 0; w < words; w++) {
        uint64_t word = bits[w];
        if (!word)
            continue;
        uint32_t *px = line + size_t(w) * 64;
        // Three pixels or fewer, as at the edge of a curve: one by one.
        const uint64_t less1 = word & (word - 1), less2 = less1 & (less1 - 1);
        if (!(less2 & (less2 - 1))) {
            while (word) {
                px[__builtin_ctzll(word)] = colour;
                word &= word - 1;
            }
            continue;
        }
        // Else eight at a time, the clear ones written back as they were:
        // the noisy curves of one axis cover much of the picture.
        for (int i = 0; i < 8; i++) {
            const __m256i byte = _mm256_set1_epi32(int((word >> (8 * i)) & 0xFF));
            const __m256i set = _mm256_cmpeq_epi32(_mm256_and_si256(byte, lanes), lanes);
            __m256i *at = reinterpret_cast<__m256i *>(px + 8 * i);
            _mm256_storeu_si256(at, _mm256_blendv_epi8(_mm256_loadu_si256(at), ink, set));
        }
    }
}

} // namespace scan_avx2

#endif
