// curve_scan.h - the scanner: a curve's rows mapped to pixels and reduced
// to what they cover, one bit per line pixel and per marker centre, in one
// thread's planes.  Who shares the rows out and what becomes of the bits is
// curve_schedule.cpp's business.
#ifndef COLVANTRIX_RASTER_CURVE_SCAN_H
#define COLVANTRIX_RASTER_CURVE_SCAN_H

#include "bit_plane.h"
#include "curve_raster.h"

// What one thread gathers, in a plane of `width` x `height` pixels.
// The lines lie on their side, plane row x holding pixel column x (see
// PolylineRaster), and so do the marker centres when many rows fall in each
// pixel column: a column's markers then land in one or two words.
struct CurvePart {
    BitPlane centres; // width x height, or height x width when on their side
    BitPlane lines;   // height x width
    int top = 0, bottom = -1; // the pixel rows with a bit set in either
};

// What a scan gathers and how the centres lie.
struct ScanKinds {
    bool lines = false, markers = false;
    bool centresOnSide = false; // part.centres is height wide and width high
};

// Scans rows [lineFirst, lineLast] of `data` into `part`: the line joining
// them (from lineFirst on, so that a piece starting one row early closes the
// seam with the piece before it), and a marker centre on each marked row of
// [markFirst, lineLast].  `mapping` takes data to the plane's pixels; what
// lands outside the plane is cut off, and rows whose value is not finite
// break the line, as data.breaks do (a break at markFirst closes no seam).
// Only sets bits, and widens part.top / part.bottom to the pixel rows it
// set; the plane's size tells the picture's.  Needs 0 <=
// lineFirst <= markFirst <= lineLast + 1, lineLast <= data.last, data.ys
// (and data.xs unless x is the row number) readable there, and part's planes
// sized as above.  Keeps nothing once it returns.
void Scan_curve_rows(const CurveData &data, const CurveMapping &mapping, CurvePart &part, const ScanKinds &kinds,
                     int lineFirst, int lineLast, int markFirst);

#endif
