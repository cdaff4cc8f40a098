// bit_plane.h - one bit per pixel of a rectangle, for gathering what a curve
// covers before any pixel of the picture is written.
//
// A plane of 1200 x 800 pixels is 120 KB, so it stays in the second-level
// cache while a hundred thousand points land in it in any order; widening
// marker centres into discs and writing the colour then work on whole
// 64-pixel words.  Nothing here knows about the toolkit.
#ifndef COLVANTRIX_RASTER_BIT_PLANE_H
#define COLVANTRIX_RASTER_BIT_PLANE_H

#include <cstddef>
#include <cstdint>
#include <vector>

class BitPlane {
public:
    // Makes the plane `width` x `height` pixels (negative counts as 0), all
    // clear.  Keeps its memory for the next, so that a redraw allocates
    // nothing once the size is known.
    void reset(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    int wordsPerRow() const { return m_words; }

    // Bit b of word w of a row is pixel 64 * w + b of that row.  Bits past
    // the width in the last word may be set by the operations below; readers
    // mask them off (the painting does).  One spare word follows the last
    // row, so that a few bytes read and written back across the end of a
    // row stay inside; it holds no pixel.
    uint64_t *row(int y) { return m_bits.data() + size_t(y) * size_t(m_words); }
    const uint64_t *row(int y) const { return m_bits.data() + size_t(y) * size_t(m_words); }

    // (x, y) must lie inside the plane.
    void set(int x, int y) { row(y)[x >> 6] |= uint64_t(1) << (x & 63); }
    bool test(int x, int y) const { return (row(y)[x >> 6] >> (x & 63)) & 1; }

    // Clears rows [y0, y1), clamped to the plane.
    void clearRows(int y0, int y1);

private:
    std::vector<uint64_t> m_bits;
    int m_width = 0, m_height = 0, m_words = 0;
};

// A shape stamped around each set pixel, as runs: pixel (x + dx + i, y + dy)
// for i in [0, width) is covered when (x, y) is set.
struct ShapeRun {
    int dy, dx, width;
};

// A square of `side` pixels around the pixel, for lines drawn thicker than one
// pixel: offsets -(side / 2) .. side - 1 - side / 2 both ways.
std::vector<ShapeRun> Square_shape(int side);

// Stamps a shape around every set pixel of one or two source planes into a
// target: target |= shape (+) (a | b).  Each source row is first widened
// sideways by each distinct (dx, width) of the shape, then every target row
// ORs in the widened rows dy above or below it.  The widened rows live only
// in a small ring per worker while a band of target rows is stamped, so a
// plane at twice the pixels does not stream several widened copies of
// itself through memory.  The largest |dx| is 63.
class ShapeSpreader {
public:
    // The shape and the planes' width.
    void prepare(const std::vector<ShapeRun> &shape, int width);

    // Target rows [y0, y1) get the shape around every set pixel of a | b
    // (b may be null) in source rows [srcTop, srcBottom]; the other source
    // rows count as clear.  Bands may be stamped at once by different
    // workers (0 or 1), each with its own ring; the rows a band needs from
    // its neighbours are widened again, not shared.  Sources and target
    // have the width given to prepare and the same height (checked); the
    // spreader keeps no pointer to them.
    void stampRows(const BitPlane &a, const BitPlane *b, BitPlane &target, int y0, int y1, int srcTop,
                   int srcBottom, int worker);

    // How far the shape reaches up and down from its pixel.
    int reachUp() const { return m_up; }
    int reachDown() const { return m_down; }

private:
    struct Run {
        int dy, kind; // index into m_kinds
    };
    // One source row widened by every kind, into out[kind]; src[-1] and
    // src[words .. words + 3] are clear.
    void widenRow(const uint64_t *src, int words, uint64_t *const *out) const;

    std::vector<ShapeRun> m_kinds; // distinct (dx, width); dy unused
    std::vector<int> m_left, m_right; // how far each kind reaches either way
    std::vector<Run> m_runs;
    int m_minShift = 0, m_maxShift = 0; // the shifts the kinds span
    bool m_centred = true;             // every kind spans shift 0
    int m_up = 0, m_down = 0;
    int m_words = 0;
    // Per worker: the widened rows of the last up + down + 1 source rows,
    // the source row (a | b) with clear words around it, and pointers.
    std::vector<uint64_t> m_ring[2], m_source[2];
    std::vector<uint64_t *> m_outs[2];
    std::vector<const uint64_t *> m_ins[2];
};

// Writes `colour` to each pixel of `pixels` whose bit is set in rows
// [y0, y1) of `plane`.  Plane pixel (x, y) is image pixel (x + left,
// y + top); only image pixels inside [clipLeft, clipRight) x
// [clipTop, clipBottom) are written, which must lie inside the image
// (checked as far as the stride tells: not negative, within a row).
// `stride` is the image's row length in pixels.
struct PaintTarget {
    uint32_t *pixels;
    ptrdiff_t stride;
    int left, top;                               // where plane (0, 0) lands
    int clipLeft, clipTop, clipRight, clipBottom; // in image pixels
};
void Paint_plane_rows(const BitPlane &plane, uint32_t colour, const PaintTarget &target, int y0, int y1);

#endif
