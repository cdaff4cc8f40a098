// column_scan_avx2.h - the AVX2 forms of column_scan's loops, for
// column_scan.cpp to pick when the processor has AVX2.  Internal to the
// kernel: each does what its column_scan.h counterpart says, with the same
// preconditions, and none may be called unless the processor has AVX2.
// COLVANTRIX_AVX2 is defined where they exist (x86-64 with GCC or Clang).
#ifndef COLVANTRIX_RASTER_COLUMN_SCAN_AVX2_H
#define COLVANTRIX_RASTER_COLUMN_SCAN_AVX2_H

#include "column_scan.h"

#if defined(__x86_64__) && defined(__GNUC__)
#define COLVANTRIX_AVX2 1

// Declared with the attribute of their definitions: without it the compiler
// would take the two for different versions of one function.
namespace scan_avx2 {

// Column_rows; loOut and hiOut are span.lo and span.hi.
__attribute__((target("avx2"))) bool rowsAvx2(const float *ys, int n, double yLower, double yScale, double yOrigin,
                                               int *cy, int &loOut, int &hiOut);
// Column_rows_marked.
__attribute__((target("avx2"))) bool markedAvx2(const float *ys, int n, double yLower, double yScale,
                                                 double yOrigin, int *cy, ColumnSpan &span, ColumnMarks &marks);
// Map_points.
__attribute__((target("avx2"))) void pointsAvx2(const float *xs, const float *ys, int n, const AxisMap &xMap,
                                                 const AxisMap &yMap, double *X, double *Y, int *cx, int *cy,
                                                 unsigned char *ok);
// Transpose_block.
__attribute__((target("avx2"))) void transposeAvx2(uint64_t *a);
// First_at.
__attribute__((target("avx2"))) int firstAtAvx2(const int *cy, int value);
// Column_mask with every == 1, from k.
__attribute__((target("avx2"))) uint64_t maskAvx2(const int *cy, int k, int n, int base);
// Widen_row, `reach` (0 .. 8) the largest of left[] and right[].
__attribute__((target("avx2"))) void widenAvx2At(int reach, const uint64_t *src, int words, const int *left,
                                                  const int *right, int kinds, uint64_t *const *out);
// Paint_words.
__attribute__((target("avx2"))) void paintAvx2(uint32_t *line, const uint64_t *bits, int words, uint32_t colour);
// Or_rows.
__attribute__((target("avx2"))) void orAvx2(uint64_t *dst, const uint64_t *const *srcs, int count, int words);

} // namespace scan_avx2

#endif

#endif
