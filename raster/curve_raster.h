// curve_raster.h - one curve of a graph, lines and markers, written straight
// into the pixels of the picture.
//
// Cost, with n the rows looked at and A the plot's area in pixels: every row
// is mapped to its pixel once (O(n), a few nanoseconds each, and a break
// among them costs what a row does); with x rising
// each pixel column's rows are reduced to four line vertices, so the lines
// cost O(width); with x in any order only points that move to another pixel
// draw a segment.  Markers are gathered as one bit per centre pixel and
// widened into discs a 64-pixel word at a time, and the colour is written
// once per covered pixel, so their cost follows A, not n.  A curve drawn
// alone is split between two cores by its rows, then by strips of pixel
// columns, then by bands of pixel rows; several curves share the cores as
// Draw_curves says.
#ifndef COLVANTRIX_RASTER_CURVE_RASTER_H
#define COLVANTRIX_RASTER_CURVE_RASTER_H

#include "bit_plane.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// The data, as the plot holds it.
struct CurveData {
    const float *xs = nullptr; // null: x is the row number
    const float *ys = nullptr; // a value that is not finite is not drawn and breaks the line
    int first = 0, last = -1;  // the rows to draw, inclusive
    bool rising = true;        // x never goes back over first..last
    int markerEvery = 1;       // a marker on rows that are multiples of it
    // Rows where the line starts anew, as after a blank line in the file:
    // no line joins row breaks[k] - 1 to row breaks[k], whichever way x
    // goes; the markers are not touched.  Ascending (a break not above the
    // one before it cuts nothing), breakCount of them; those outside
    // first + 1..last cut nothing.  Null or 0 for none.  Drawing costs
    // O(log breakCount) more for them, and each one in first..last what
    // ending a line and starting another does.
    const int *breaks = nullptr;
    int breakCount = 0;
};

// Calls run(from, to) for each stretch of rows [first, last] (first <=
// last) that none of the `count` ascending `breaks` cuts, in row order: the
// rows one polyline joins.  With no break in first + 1..last, once with
// (first, last).  `breaks` may be null when count is 0 or less.  Shared by
// every way of drawing a curve, so that they cut their lines alike.
template <typename Run>
void Unbroken_runs(const int *breaks, int count, int first, int last, const Run &run)
{
    int from = first;
    if (breaks && count > 0) {
        const int *end = breaks + count;
        for (const int *b = std::upper_bound(breaks, end, first); b != end && *b <= last; ++b) {
            if (*b <= from)
                continue;
            run(from, *b - 1);
            from = *b;
        }
    }
    run(from, last);
}

// Data to pixel: x -> xOrigin + (x - xLower) * xScale, likewise y, in the
// picture's own pixels (device pixels, not the window's units).
struct CurveMapping {
    double xLower = 0, xScale = 1, xOrigin = 0;
    double yLower = 0, yScale = 1, yOrigin = 0;
};

// How it looks, in device pixels.
struct CurveLook {
    uint32_t lineColour = 0xFF000000u;   // as stored in the picture (opaque)
    uint32_t markerColour = 0xFF000000u;
    int lineWidth = 1;                   // 0: no line
    std::vector<ShapeRun> marker;        // around the centre pixel; empty: no markers
};

// The picture: 32-bit pixels, `stride` pixels a row, and the rectangle
// [clipLeft, clipRight) x [clipTop, clipBottom) the curve may write, which
// must lie inside it.
struct CurveCanvas {
    uint32_t *pixels = nullptr;
    long stride = 0;
    int clipLeft = 0, clipTop = 0, clipRight = 0, clipBottom = 0;
};

// Draws the curve: lines first, markers over them.  Any data, mapping and
// clip are safe: points far outside are cut off, not wrapped.  Draws
// nothing, and reports nothing, when there are no rows, no ys, an empty clip
// or neither lines nor markers.  Needs, when the clip is not empty, pixels
// that hold the clip (checked: clip not negative, clipRight <= stride) and,
// when there are rows, first >= 0 and the arrays readable over first..last.
// The caller keeps every array; nothing is held past the return.  Uses
// scratch memory kept between calls and both cores (two_cores.h); call from
// one thread at a time.  (Implemented in curve_schedule.cpp, over the
// scanner of curve_scan.h.)
void Draw_curve(const CurveData &data, const CurveMapping &mapping, const CurveLook &look,
                const CurveCanvas &canvas);

// Several curves, as Draw_curve would draw them one after the other, in
// fewer meetings of the two threads.  When no two clips overlap, as with one
// plot per column, the order cannot show, so each curve is drawn whole by
// one thread and the two threads share the curves: ten small curves keep
// both cores busier that way than each curve split in two.  Otherwise what
// each curve covers is gathered first (whole curves to a thread when many
// are of about the same size, cut where the two threads would cut them, so
// that the picture is the same) and the picture painted a band of rows at a
// time, every curve in turn, so that the band stays in the cache (planes of
// up to 16 MB are kept for it).  `jobs` may be null when count
// is 0; the caller keeps it.
struct CurveJob {
    CurveData data;
    CurveMapping mapping;
    CurveLook look;
    CurveCanvas canvas;
};
void Draw_curves(const CurveJob *jobs, int count);

// Whether no two of the jobs' clips overlap, and so the order they are
// drawn in cannot show.
bool Curves_apart(const CurveJob *jobs, int count);

#endif
