// line_raster.h - one-pixel lines into a BitPlane, pixel for pixel as the
// toolkit draws a polyline with an aliased one-pixel pen and square caps, so
// that a curve looks the same whether it is drawn here or by the painter (a
// PDF, an SVG).  Along the longer axis a segment sets one pixel in every
// row (or column) whose middle lies within it, half a pixel more at the ends
// of a polyline and where it turns back; it fills the corner pixel where it
// turns between steep and flat; a segment too short to set a pixel does not
// move the start of the next one.
#ifndef COLVANTRIX_RASTER_LINE_RASTER_H
#define COLVANTRIX_RASTER_LINE_RASTER_H

#include "bit_plane.h"

#include <cmath>
#include <cstdint>

// Cuts the segment (x1, y1) - (x2, y2) to the box [left, right] x [top,
// bottom]; false when nothing of it is inside.  Measured from an end inside
// the box when there is one, so the part in view of a segment from 1e18
// pixels away is not lost to rounding.  The flags (either may be null) say
// whether each end was moved.
bool Clip_segment(double &x1, double &y1, double &x2, double &y2, double left, double top, double right,
                  double bottom, bool *movedStart, bool *movedEnd);

// Polylines through successive points, in pixel coordinates of a picture
// `width` x `height` (pixel (x, y) covers [x, x + 1) x [y, y + 1)).  Points
// may lie anywhere, far outside or not finite: what falls outside is cut
// off, and a point that is not finite breaks the line like gap().
//
// The pixels go into `columns` kept on its side: its row x is pixel column
// x, bit y of it pixel (x, y), so it must be `height` wide and `width` high.
// Steep segments, the common case of dense data, then fill runs of bits a
// word at a time; Transpose_columns turns it back.
class PolylineRaster {
public:
    // `columns` stays the caller's and must outlive the raster; it only gets
    // bits set, but bits next to those may be read and written back, so no
    // other thread may write it meanwhile.  width and height are not negative (checked, as is the
    // plane's size).  Without `shortSteps` every segment takes the general
    // walk, for tests that hold the short steep one to it.
    PolylineRaster(BitPlane &columns, int width, int height, bool shortSteps = true);
    // Ends the pending polyline.
    ~PolylineRaster() { gap(); }

    void add(double x, double y);
    // The points xs[k], ys[k] for k in [0, n), as add() would take them one
    // by one.  For a scanner that gathers its points a block at a time: the
    // walk of each segment is then compiled into the loop, not called.
    void addPoints(const double *xs, const double *ys, int n);
    // The line stops here; the next point starts a new polyline.
    void gap();

    // The rows that received a pixel so far, as [top, bottom]; top > bottom
    // when none did.
    int top() const { return m_top; }
    int bottom() const { return m_bottom; }

private:
    enum Caps { NoCaps = 0, CapBegin = 1, CapEnd = 2 };
    // Directions along the longer axis; a turn back flips one bit pair.
    enum Direction { NoDirection = 0, Down = 1, Up = 2, Vertical = 3, Right = 4, Left = 8, Horizontal = 12 };
    bool inside(double x1, double y1, double x2, double y2) const; // both ends in the box
    // False when the segment was short and set no pixel.
    bool segment(double x1, double y1, double x2, double y2, int caps);
    bool walk(double x1, double y1, double x2, double y2, int caps); // segment(), inline
    // add(), drawing the segments it closes with `draw`, which does what
    // segment() does.
    template <typename Draw>
    void addThrough(double x, double y, const Draw &draw);
    // The segment from (u1, v1) to (u2, v2) in 26.6 fixed point, u along
    // its longer axis (y when Steep); as segment().
    template <bool Steep, typename LongEnough>
    bool along(int u1, int v1, int u2, int v2, int caps, const LongEnough &longEnough);
    // Sets one pixel per step u in [first, end) along the longer axis, at
    // v >> 16 across it, v growing by inc each step.
    template <bool Steep>
    void run(int first, int end, int64_t v, int64_t inc);
    // The ways run() sets its pixels, over steps [first, end) inside the
    // picture: runs of a steep segment down one column filled whole, a
    // steep segment a pixel a step, a flat one a pixel a step.
    void fillRuns(int first, int end, int64_t v, int64_t inc);
    void stepDown(int first, int end, int64_t v, int64_t inc);
    void stepAcross(int first, int end, int64_t v, int64_t inc);
    void fillColumn(int x, int y0, int y1); // pixels (x, y0 .. y1 - 1), inside
    // The steps of a short steep segment at once, when it is one; false,
    // having set nothing, when it is not (see the definition).
    bool shortSteep(int first, int end, int64_t v, int64_t inc);

    BitPlane &m_columns;
    int m_width, m_height;
    bool m_shortSteps; // short steep segments go through shortSteep
    double m_boxLeft, m_boxTop, m_boxRight, m_boxBottom; // segments are cut to it
    bool m_have = false, m_havePending = false;
    double m_x = 0, m_y = 0;             // the last point
    double m_px1 = 0, m_py1 = 0;         // the segment waiting to know whether it ends the line
    int m_pendingCaps = NoCaps;
    bool m_pendingIsFirst = false;
    // The last pixel of the last segment drawn, where it went, and whether
    // it ran within a quarter pixel of an axis.
    bool m_haveLastPixel = false;
    int m_lastPixelX = 0, m_lastPixelY = 0;
    int m_lastDirection = NoDirection;
    bool m_lastAxisAligned = false;
    int m_top, m_bottom = -1;
};

template <typename Draw>
inline void PolylineRaster::addThrough(double x, double y, const Draw &draw)
{
    if (!std::isfinite(x) || !std::isfinite(y)) {
        gap();
        return;
    }
    if (!m_have) {
        m_have = true;
        m_x = x;
        m_y = y;
        return;
    }
    if (x == m_x && y == m_y)
        return;
    if (!m_havePending) {
        m_px1 = m_x;
        m_py1 = m_y;
        m_pendingCaps = CapBegin;
        m_pendingIsFirst = true;
    } else {
        const bool moved = draw(m_px1, m_py1, m_x, m_y, m_pendingCaps);
        // A short segment that set nothing leaves the next one starting
        // where it started, so that a run of tiny steps still draws.
        if (moved || m_pendingIsFirst) {
            m_px1 = m_x;
            m_py1 = m_y;
        }
        m_pendingCaps = NoCaps;
        m_pendingIsFirst = false;
    }
    m_havePending = true;
    m_x = x;
    m_y = y;
}

// Inline: a dense curve adds four points for every pixel column.
inline void PolylineRaster::add(double x, double y)
{
    addThrough(x, y, [this](double x1, double y1, double x2, double y2, int caps) {
        return segment(x1, y1, x2, y2, caps);
    });
}

// Turns the planes PolylineRaster fills back the right way up into `rows`,
// the picture's size, which must be clear where nothing was turned into it
// since the last Clear_written.  The 64 x 64 blocks of pixel columns [x0,
// x1) in the 64-row bands that meet [y0, y1) get the pixels of `columns` |
// `more` (more may be null), which are left clear there.  Only blocks that
// hold a pixel are written, each flagged in `written`: one flag per block,
// band by band, (width + 63) / 64 blocks to a band.  Calls whose pixel
// columns lie in different blocks may run at once.  The planes' sizes must
// match as said (checked), and `written` hold a flag for every block.
void Transpose_columns(BitPlane &columns, BitPlane *more, BitPlane &rows, int y0, int y1, int x0, int x1,
                       unsigned char *written);
// Clears the blocks of `rows` that `written` flags, and the flags: a thin
// curve through a large picture then costs by the blocks it crosses.
void Clear_written(BitPlane &rows, unsigned char *written);

#endif
