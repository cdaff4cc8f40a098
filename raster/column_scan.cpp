// column_scan.cpp - column_scan.h's entry points: each checks what it is
// given and takes the AVX2 form (column_scan_avx2.cpp) when the processor
// has it, else the plain one (column_scan_plain.h).
#include "column_scan.h"

#include "column_scan_avx2.h"
#include "column_scan_plain.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cstdlib>

using namespace scan_plain;
#ifdef COLVANTRIX_AVX2
using namespace scan_avx2;
#endif

namespace {

// Read afresh on each call and without a lock, so change it only while no other thread is in these
// functions, such as two workers stamping bands.
bool g_plainOnly = false;

#ifdef COLVANTRIX_AVX2
bool haveAvx2()
{
    // The processor is asked once, on the first call; the flag stays outside the static so that a
    // test can switch back and forth.
    static const bool have = __builtin_cpu_supports("avx2");
    return have && !g_plainOnly;
}
#endif

} // namespace

bool Column_rows(const float *ys, int n, double yLower, double yScale, double yOrigin, int *cy, ColumnSpan &span)
{
    assert(ys && cy && n >= 1);
    // An inside-out span to start from: pixelOf keeps rows within 2^28 of zero, so the first row
    // found replaces both ends.
    int lo = INT_MAX, hi = INT_MIN;
    bool finite;
#ifdef COLVANTRIX_AVX2
    // The else before #endif takes the plain call as its branch; without AVX2 that call stands
    // alone, so it must stay a single statement.
    if (haveAvx2())
        finite = rowsAvx2(ys, n, yLower, yScale, yOrigin, cy, lo, hi);
    else
#endif
        finite = rowsPlain(ys, 0, n, yLower, yScale, yOrigin, cy, lo, hi);
    span.lo = lo;
    span.hi = hi;
    return finite;
}

void Map_points(const float *xs, const float *ys, int n, const AxisMap &xMap, const AxisMap &yMap, double *X,
                double *Y, int *cx, int *cy, unsigned char *ok)
{
    assert(n >= 0);
    assert(n == 0 || (xs && ys && X && Y && cx && cy && ok));
#ifdef COLVANTRIX_AVX2
    if (haveAvx2()) {
        pointsAvx2(xs, ys, n, xMap, yMap, X, Y, cx, cy, ok);
        return;
    }
#endif
    pointsPlain(xs, ys, 0, n, xMap, yMap, X, Y, cx, cy, ok);
}

// `a` must hold 64 words, which is not checked. Bit 5 of word 2 trades places with bit 2 of word
// 5, so a second call restores the block.
void Transpose_block(uint64_t *a)
{
#ifdef COLVANTRIX_AVX2
    if (haveAvx2()) {
        transposeAvx2(a);
        return;
    }
#endif
    transposePlain(a);
}

bool Column_rows_marked(const float *ys, int n, double yLower, double yScale, double yOrigin, int *cy,
                        ColumnSpan &span, ColumnMarks &marks)
{
    assert(ys && cy && n >= 1);
#ifdef COLVANTRIX_AVX2
    if (haveAvx2())
        return markedAvx2(ys, n, yLower, yScale, yOrigin, cy, span, marks);
#endif
    return markedPlain(ys, n, yLower, yScale, yOrigin, cy, span, marks);
}

bool Column_steps_by_one(const int *cy, int n)
{
    // Rows 5, 6, 6, 5 pass and 5, 7 fails at once; a single row passes, having no step.
    for (int k = 1; k < n; k++)
        if (std::abs(cy[k] - cy[k - 1]) > 1)
            return false;
    return true;
}

int First_at(const int *cy, int value)
{
#ifdef COLVANTRIX_AVX2
    if (haveAvx2())
        return firstAtAvx2(cy, value);
#endif
    // No end test: a value that is not in cy sends this loop past the array.
    int k = 0;
    while (cy[k] != value)
        k++;
    return k;
}

uint64_t Column_mask(const int *cy, int k0, int n, int every, int base)
{
    assert(cy && k0 >= 0 && every >= 1);
#ifdef COLVANTRIX_AVX2
    // The vector form takes no stride, so a column read at every second row or sparser goes the
    // plain way.
    if (every == 1 && haveAvx2())
        return maskAvx2(cy, k0, n, base);
#endif
    return maskPlain(cy, k0, n, every, base);
}

void Widen_row(const uint64_t *src, int words, const int *left, const int *right, int kinds, uint64_t *const *out)
{
    // One copy per reach, so that the compiler keeps the ORs in registers.
    using Widen = void (*)(const uint64_t *, int, const int *, const int *, int, uint64_t *const *);
    static const Widen plain[] = {widenPlain<0>, widenPlain<1>, widenPlain<2>, widenPlain<3>, widenPlain<4>,
                                  widenPlain<5>, widenPlain<6>, widenPlain<7>, widenPlain<8>};
    // The widest reach of any kind picks the copy for all: a square of side 4 has left 2 and right
    // 1, so reach 2.
    int reach = 0;
    for (int k = 0; k < kinds; k++)
        reach = std::max({reach, left[k], right[k]});
    assert(reach <= 8 && words >= 0);
    // With asserts compiled out this keeps the index within the table's nine entries; a longer
    // reach still needs the caller's own loop, as in ShapeSpreader::widenRow.
    reach = std::min(reach, 8);
#ifdef COLVANTRIX_AVX2
    if (haveAvx2()) {
        widenAvx2At(reach, src, words, left, right, kinds, out);
        return;
    }
#endif
    plain[reach](src, words, left, right, kinds, out);
}

void Or_rows(uint64_t *dst, const uint64_t *const *srcs, int count, int words)
{
#ifdef COLVANTRIX_AVX2
    if (haveAvx2()) {
        orAvx2(dst, srcs, count, words);
        return;
    }
#endif
    orPlain(dst, srcs, count, 0, words);
}

void Paint_words(uint32_t *line, const uint64_t *bits, int words, uint32_t colour)
{
    // Zero words is normal: a clip over pixels 10 to 99 touches words 0 and 1 only, leaving none
    // between them.
    assert(words <= 0 || (line && bits));
#ifdef COLVANTRIX_AVX2
    if (haveAvx2()) {
        paintAvx2(line, bits, words, colour);
        return;
    }
#endif
    paintPlain(line, bits, 0, words, colour);
}

void Column_scan_plain_only(bool plain) { g_plainOnly = plain; }
