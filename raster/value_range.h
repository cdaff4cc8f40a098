// value_range.h - the extent of a column's values, as the view's fit needs
// it: every value looked at once, in a loop the vectoriser takes, since a
// followed file asks for it on every column at every refresh.
#ifndef COLVANTRIX_RASTER_VALUE_RANGE_H
#define COLVANTRIX_RASTER_VALUE_RANGE_H

#include <cstddef>

struct ValueRange {
    bool any = false;         // some value is finite
    float lo = 0, hi = 0;     // the least and greatest finite value (0, 0 when none)
    bool anyPositive = false; // some finite value is above 0
    float positiveLo = 0, positiveHi = 0; // ... the least and greatest of them
    long long nonPositive = 0;            // the finite values at or below 0
};

// The range of ys[0..n); values that are not finite (NaN, infinities) are
// left out.  ys may be null when n is 0.
ValueRange Value_range(const float *ys, size_t n);

// The range of the values of both: what Value_range gives for two runs of
// values taken as one.
ValueRange Value_range_union(const ValueRange &a, const ValueRange &b);

#endif
