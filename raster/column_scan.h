// column_scan.h - the loops that run over every row of a curve: against the
// row number one pixel column's rows at a time, mapped to pixel rows and
// reduced; with x in any order a block of points at a time, mapped to pixels;
// and the turn of 64 x 64 bit blocks that planes kept on their side go
// through, the widening of bit rows into markers, which are most of the
// work at twice the pixels, and the painting of bits as colour.  Since they are most of a redraw, on x86-64
// they are also written for AVX2 (column_scan_avx2.cpp), taken when the
// processor has it; both ways give the same bits as the plain forms
// (column_scan_plain.h).  Nothing here allocates or keeps a pointer past
// the return; the per-column entry points check their pointers and counts,
// the per-row ones (First_at, Widen_row, Or_rows, Transpose_block) leave
// that to their callers, as they run once for every row of a picture.
#ifndef COLVANTRIX_RASTER_COLUMN_SCAN_H
#define COLVANTRIX_RASTER_COLUMN_SCAN_H

#include <cstdint>

// Pixel coordinates this far out are cut off long before they are drawn;
// clamping first keeps the conversion to int defined for any value.
const double kFarPixel = 1 << 28;

// floor(), clamped, without a branch (the values come from noisy data) and
// in a form the vectoriser takes.  NaN comes out as the far top or left, so
// the conversion is defined for any value; callers check finiteness.
inline int pixelOf(double v)
{
    v = v >= -kFarPixel ? v : -kFarPixel;
    v = v <= kFarPixel ? v : kFarPixel;
    return int(v + kFarPixel) - int(kFarPixel);
}

struct ColumnSpan {
    int lo = 0, hi = 0; // the topmost and bottommost pixel row
};

// cy[k] = pixelOf(yOrigin + (ys[k] - yLower) * yScale) for k in [0, n),
// n >= 1.  False when some ys[k] is not finite; span then means nothing.
bool Column_rows(const float *ys, int n, double yLower, double yScale, double yOrigin, int *cy,
                 ColumnSpan &span);

// Column_rows, and in the same pass what a short plot needs of the column:
// the pixel rows marked (bit b of marks[w] set when some cy[k] == 64 * w +
// b; rows outside 0 .. 127 mark nothing) and the first k at span.lo and at
// span.hi.  All of it means nothing when it returns false.
struct ColumnMarks {
    uint64_t marks[2] = {0, 0};
    int loAt = 0, hiAt = 0;
};
bool Column_rows_marked(const float *ys, int n, double yLower, double yScale, double yOrigin, int *cy,
                        ColumnSpan &span, ColumnMarks &marks);

// Whether cy[0..n) never moves more than one pixel from one row to the next.
bool Column_steps_by_one(const int *cy, int n);

// The first k with cy[k] == value; value must be there, and cy must be
// readable for 7 entries past it.
int First_at(const int *cy, int value);

// Bit i set when some cy[k] == base + i, for k = k0, k0 + every, ... < n.
uint64_t Column_mask(const int *cy, int k0, int n, int every, int base);

// One axis's data-to-pixel map: origin + (value - lower) * scale.
struct AxisMap {
    double lower, scale, origin;
};

// For k in [0, n): X[k], Y[k] the points' pixel coordinates (xs[k], ys[k]
// through xMap, yMap), cx[k], cy[k] their pixelOf, ok[k] whether xs[k] and
// ys[k] are both finite.  For data in any order, where each point is looked
// at on its own.
void Map_points(const float *xs, const float *ys, int n, const AxisMap &xMap, const AxisMap &yMap, double *X,
                double *Y, int *cx, int *cy, unsigned char *ok);

// Widening one row of bits for a marker or a thick line: out[k][i], for i
// in [0, words), is src shifted by every s in [-left[k], right[k]] and ORed
// (s > 0 moves bits up, that is to the right); left[k] and right[k] lie in
// 0 .. 8.  src[-1] and src[words .. words + 3] must be readable and clear.
// out[k] is written up to the next multiple of 4 words, and what lands past
// `words` means nothing.
void Widen_row(const uint64_t *src, int words, const int *left, const int *right, int kinds,
               uint64_t *const *out);

// dst[i] |= srcs[0][i] | ... | srcs[count - 1][i] for i in [0, words).
void Or_rows(uint64_t *dst, const uint64_t *const *srcs, int count, int words);

// line[64 * w + b] = colour for every bit b set in bits[w], w in [0, words):
// a plane's row painted into the picture.  The pixels whose bit is clear keep
// their value, but may be read and written back, so no other thread may write
// line[0 .. 64 * words) meanwhile.
void Paint_words(uint32_t *line, const uint64_t *bits, int words, uint32_t colour);

// Transposes a 64 x 64 bit block in place: bit c of word r goes to bit r of
// word c.
void Transpose_block(uint64_t *a);

// For tests: true makes the functions above take the plain way even where
// AVX2 is there, so that both can be compared on one machine.
void Column_scan_plain_only(bool plain);

#endif
