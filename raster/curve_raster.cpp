// curve_raster.cpp - see curve_raster.h.
#include "curve_raster.h"

#include "column_scan.h"
#include "line_raster.h"
#include "two_cores.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>

namespace {

// Below this many rows a second thread costs more than it saves.
const int kRowsWorthSplitting = 4096;

// What one thread gathers and widens.
// The lines lie on their side, row x holding pixel column x (see
// PolylineRaster), and so do the marker centres when many rows fall in each
// pixel column: a column's markers then land in one or two words.
struct Part {
    BitPlane centres;
    BitPlane lines;
    int top = 0, bottom = -1; // the rows with a bit set in either
};

struct Scratch {
    Part parts[2];            // one per thread
    BitPlane lineRows, centreRows; // both threads' planes the right way up, kept clear
    std::vector<unsigned char> lineWritten, centreWritten; // their blocks in use
    ShapeSpreader markerSpread, lineSpread;
    BitPlane lineOut, markerOut;
};

// One per thread that draws whole curves; the first also serves a curve
// drawn by both threads, its parts one per thread.
Scratch &scratch(int worker)
{
    static Scratch s[2];
    return s[worker & 1];
}

// Runs job(piece, worker) for each piece: on both threads when `shared`,
// else here in turn as worker 0.
void inPieces(bool shared, int pieces, const std::function<void(int, int)> &job)
{
    if (shared) {
        Run_in_pieces(pieces, job);
        return;
    }
    for (int piece = 0; piece < pieces; piece++)
        job(piece, 0);
}

void prepare(BitPlane &plane, int width, int height)
{
    if (plane.width() != width || plane.height() != height)
        plane.reset(width, height);
}

class Scanner {
public:
    Scanner(const CurveData &d, const CurveMapping &m, Part &part, bool lines, bool markers, bool centresOnSide)
        : m_d(d), m_m(m), m_part(part), m_line(part.lines, part.lines.height(), part.lines.width()),
          m_lines(lines), m_markers(markers), m_centresOnSide(centresOnSide),
          m_width(part.lines.height()), m_height(part.lines.width()), m_top(m_height),
          m_shortPlane(centresOnSide && m_height <= 128)
    {
    }

    ~Scanner()
    {
        m_line.gap();
        m_part.top = std::min({m_part.top, m_top, m_line.top()});
        m_part.bottom = std::max({m_part.bottom, m_bottom, m_line.bottom()});
    }

    double x(int i) const { return m_d.xs ? double(m_d.xs[i]) : double(i); }
    double px(double x) const { return m_m.xOrigin + (x - m_m.xLower) * m_m.xScale; }
    double py(double y) const { return m_m.yOrigin + (y - m_m.yLower) * m_m.yScale; }

    void mark(double px, double py) { markPixel(pixelOf(px), pixelOf(py)); }
    void markPixel(int cx, int cy)
    {
        if (unsigned(cx) >= unsigned(m_width) || unsigned(cy) >= unsigned(m_height))
            return;
        if (m_centresOnSide)
            m_part.centres.set(cy, cx);
        else
            m_part.centres.set(cx, cy);
        m_top = std::min(m_top, cy);
        m_bottom = std::max(m_bottom, cy);
    }

    // Rows [lineFirst, lineLast] join up; markers go on the marked rows of
    // [markFirst, lineLast].
    template <bool AgainstRow>
    void rising(int lineFirst, int lineLast, int markFirst)
    {
        const int every = std::max(1, m_d.markerEvery);
        int untilMarker = (every - (lineFirst % every)) % every;
        // The rows falling in one pixel column, reduced to the four that
        // decide what that column shows: first, lowest, highest, last.  Noisy
        // data makes the comparisons unpredictable, so they are written to
        // compile without branches.
        bool open = false;
        int column = 0, firstRow = 0, minRow = 0, maxRow = 0, lastRow = 0;
        double minY = 0, maxY = 0;
        auto flushColumn = [&] {
            if (!open)
                return;
            addColumn(firstRow, minRow, maxRow, lastRow);
            open = false;
        };
        const float *ys = m_d.ys;
        for (int i = lineFirst; i <= lineLast; i++) {
            const bool marked = untilMarker == 0;
            untilMarker = marked ? every - 1 : untilMarker - 1;
            const float y = ys[i];
            const double xv = AgainstRow ? double(i) : double(m_d.xs[i]);
            if (!(std::fabs(y) <= 3.4028235e38f) || (!AgainstRow && !std::isfinite(xv))) {
                flushColumn();
                m_line.gap();
                continue;
            }
            const double X = px(xv), Y = py(double(y));
            if (marked && m_markers && i >= markFirst)
                mark(X, Y);
            if (!m_lines)
                continue;
            const int col = pixelOf(X);
            if (!open || col != column) {
                flushColumn();
                open = true;
                column = col;
                firstRow = minRow = maxRow = lastRow = i;
                minY = maxY = Y;
                continue;
            }
            lastRow = i;
            const bool lower = Y < minY, higher = Y > maxY;
            minRow = lower ? i : minRow;
            minY = lower ? Y : minY;
            maxRow = higher ? i : maxRow;
            maxY = higher ? Y : maxY;
        }
        flushColumn();
    }

    void addRow(int i) { m_line.add(px(x(i)), py(double(m_d.ys[i]))); }

    // What the line shows of one pixel column: its first row, the rows of
    // its extremes in row order, its last row.
    void addColumn(int first, int minRow, int maxRow, int last)
    {
        addRow(first);
        addRow(std::min(minRow, maxRow));
        addRow(std::max(minRow, maxRow));
        addRow(last);
    }

    // Against the row number the rows of each pixel column are found by
    // arithmetic, so each column is two tight loops over its values: one for
    // the markers, one for the lowest and highest value.  A column holding a
    // value that is not finite goes the general way.
    void againstRow(int lineFirst, int lineLast, int markFirst)
    {
        const double scale = m_m.xScale;
        if (!(std::fabs(scale) > 1e-12) || !std::isfinite(scale)) {
            rising<true>(lineFirst, lineLast, markFirst);
            return;
        }
        const int every = std::max(1, m_d.markerEvery);
        const float *ys = m_d.ys;
        // Only an estimate, made exact below, so a product will do where
        // a quotient would hold up every column.
        const double inverse = 1.0 / scale;
        int i = lineFirst;
        while (i <= lineLast) {
            const int col = pixelOf(px(double(i)));
            // The first row past this column: estimated, then made exact.
            const double edge = scale > 0 ? col + 1.0 : double(col);
            double estimate = m_m.xLower + (edge - m_m.xOrigin) * inverse;
            estimate = std::min(std::max(estimate, double(i + 1)), double(lineLast + 1));
            int end = int(std::ceil(estimate));
            while (end > i + 1 && pixelOf(px(double(end - 1))) != col)
                end--;
            while (end <= lineLast && pixelOf(px(double(end))) == col)
                end++;
            column(i, end, col, markFirst, every, ys);
            i = end;
        }
    }

    void column(int a, int b, int col, int markFirst, int every, const float *ys)
    {
        const int n = b - a;
        // First_at reads whole blocks of eight past the row it finds.
        if (m_cy.size() < size_t(n) + 8)
            m_cy.resize(size_t(n) + 8);
        int *cy = m_cy.data();
        ColumnSpan span;
        if (m_shortPlane && every == 1 && a >= markFirst) {
            // A short plot with every row marked, as one plot per column
            // is: one pass gives all the column needs.
            ColumnMarks marks;
            if (Column_rows_marked(ys + a, n, m_m.yLower, m_m.yScale, m_m.yOrigin, cy, span, marks)) {
                if (m_markers && unsigned(col) < unsigned(m_width))
                    markWords(col, marks, span);
                if (m_lines)
                    addColumn(a, a + std::min(marks.loAt, marks.hiAt), a + std::max(marks.loAt, marks.hiAt),
                              b - 1);
                return;
            }
            withBreaks(a, n, col, markFirst, every);
            return;
        }
        if (!Column_rows(ys + a, n, m_m.yLower, m_m.yScale, m_m.yOrigin, cy, span)) {
            withBreaks(a, n, col, markFirst, every);
            return;
        }
        if (m_markers && unsigned(col) < unsigned(m_width)) {
            int k = std::max(a, markFirst);
            k += (every - k % every) % every;
            // Rows that step at most one pixel at a time, as smooth data
            // does, cover every pixel from top to bottom; worth knowing
            // when they span more than one word.
            if (k == a && every == 1 && span.hi - span.lo >= 64 && Column_steps_by_one(cy, n))
                markRange(col, span.lo, span.hi);
            else
                markRows(col, cy, k - a, n, every, span.lo, span.hi);
        }
        if (m_lines)
            lineThrough(a, 0, n, span.lo, span.hi);
    }

    // The line through rows [a + k0, a + k1) of a column: first, the rows of
    // the topmost and bottommost pixel (lo, hi) in row order, last.
    void lineThrough(int a, int k0, int k1, int lo, int hi)
    {
        const int *cy = m_cy.data();
        const int loAt = First_at(cy + k0, lo) + k0, hiAt = First_at(cy + k0, hi) + k0;
        addColumn(a + k0, a + loAt, a + hiAt, a + k1 - 1);
    }

    // A column holding values that are not finite: each run of finite rows
    // is a piece of line of its own, and the rest mark nothing.
    void withBreaks(int a, int n, int col, int markFirst, int every)
    {
        const int *cy = m_cy.data();
        if (m_finite.size() < size_t(n))
            m_finite.resize(size_t(n));
        unsigned char *finite = m_finite.data();
        for (int k = 0; k < n; k++)
            finite[k] = std::isfinite(m_d.ys[a + k]);
        if (m_markers && unsigned(col) < unsigned(m_width)) {
            int k = std::max(a, markFirst);
            k += (every - k % every) % every;
            for (k -= a; k < n; k += every)
                if (finite[k])
                    markPixel(col, cy[k]);
        }
        if (!m_lines)
            return;
        int k = 0;
        while (k < n) {
            if (!finite[k]) {
                m_line.gap();
                while (k < n && !finite[k])
                    k++;
                continue;
            }
            const int k0 = k;
            int lo = cy[k], hi = cy[k];
            for (; k < n && finite[k]; k++) {
                lo = std::min(lo, cy[k]);
                hi = std::max(hi, cy[k]);
            }
            lineThrough(a, k0, k, lo, hi);
        }
    }

    // The marks of a column of a short plane on its side, lo..hi its span.
    void markWords(int col, const ColumnMarks &marks, const ColumnSpan &span)
    {
        const int from = std::max(span.lo, 0), to = std::min(span.hi, m_height - 1);
        if (from > to)
            return;
        m_top = std::min(m_top, from);
        m_bottom = std::max(m_bottom, to);
        uint64_t *bits = m_part.centres.row(col);
        // Rows below the plane's last are not in it.
        bits[0] |= m_height >= 64 ? marks.marks[0] : marks.marks[0] & ~(~uint64_t(0) << m_height);
        if (m_height > 64)
            bits[1] |= m_height >= 128 ? marks.marks[1] : marks.marks[1] & ~(~uint64_t(0) << (m_height - 64));
    }

    // Pixels lo..hi of pixel column col, as far as they are in the plane.
    void markRange(int col, int lo, int hi)
    {
        lo = std::max(lo, 0);
        hi = std::min(hi, m_height - 1);
        if (lo > hi)
            return;
        m_top = std::min(m_top, lo);
        m_bottom = std::max(m_bottom, hi);
        if (!m_centresOnSide) {
            for (int y = lo; y <= hi; y++)
                m_part.centres.set(col, y);
            return;
        }
        uint64_t *bits = m_part.centres.row(col);
        for (int w = lo >> 6; w <= hi >> 6; w++) {
            const int from = std::max(lo, w * 64) - w * 64, to = std::min(hi, w * 64 + 63) - w * 64;
            bits[w] |= (~uint64_t(0) >> (63 - to)) & (~uint64_t(0) << from);
        }
    }

    // The pixel rows cy[k] of rows k = k0, k0 + every, ... < n, all within
    // lo..hi, in pixel column col: gathered 64 pixels at a time in a register,
    // so that noisy data landing on one pixel again and again does not wait
    // on memory each time.
    void markRows(int col, const int *cy, int k0, int n, int every, int lo, int hi)
    {
        if (k0 >= n)
            return;
        const int from = std::max(lo, 0), to = std::min(hi, m_height - 1);
        if (from > to)
            return;
        m_top = std::min(m_top, from);
        m_bottom = std::max(m_bottom, to);
        if (!m_centresOnSide) {
            const uint64_t bit = uint64_t(1) << (col & 63);
            uint64_t *column = m_part.centres.row(0) + (col >> 6);
            const size_t stride = size_t(m_part.centres.wordsPerRow());
            if (to - from < 64) {
                // Gathered first, so that each pixel row is written once:
                // smooth data lands on one row many times running, and each
                // write would wait on the one before.
                uint64_t mask = Column_mask(cy, k0, n, every, from);
                while (mask) {
                    const int y = from + __builtin_ctzll(mask);
                    mask &= mask - 1;
                    if (y <= to)
                        column[size_t(y) * stride] |= bit;
                }
                return;
            }
            for (int k = k0; k < n; k += every) {
                const int y = cy[k];
                if (y >= from && y <= to)
                    column[size_t(y) * stride] |= bit;
            }
            return;
        }
        uint64_t *bits = m_part.centres.row(col);
        if (to - from >= 128) {
            // Spread over three words or more, as a picture at twice the
            // pixels or a tall plot gives: a pass per word would cost more
            // than each row setting its bit, and rows seldom land in one
            // word twice running.
            for (int k = k0; k < n; k += every) {
                const int y = cy[k];
                if (y >= from && y <= to)
                    bits[y >> 6] |= uint64_t(1) << (y & 63);
            }
            return;
        }
        const int words = m_part.centres.wordsPerRow();
        for (int base = from; base <= to; base += 64) {
            uint64_t mask = Column_mask(cy, k0, n, every, base);
            if (to - base < 63)
                mask &= ~uint64_t(0) >> (63 - (to - base));
            const int w = base >> 6, shift = base & 63;
            bits[w] |= mask << shift;
            if (shift && w + 1 < words)
                bits[w + 1] |= mask >> (64 - shift);
        }
    }

    void anyOrder(int lineFirst, int lineLast, int markFirst)
    {
        const int every = std::max(1, m_d.markerEvery);
        int untilMarker = (every - (lineFirst % every)) % every;
        bool have = false;
        int lastCol = 0, lastRow = 0;
        // Mapped a block at a time, eight points to a loop where the
        // processor allows, then walked one by one.
        const int kBlock = 512;
        double X[kBlock], Y[kBlock];
        int cx[kBlock], cy[kBlock];
        unsigned char finite[kBlock];
        const AxisMap xMap{m_m.xLower, m_m.xScale, m_m.xOrigin}, yMap{m_m.yLower, m_m.yScale, m_m.yOrigin};
        for (int from = lineFirst; from <= lineLast; from += kBlock) {
            const int n = std::min(kBlock, lineLast + 1 - from);
            Map_points(m_d.xs + from, m_d.ys + from, n, xMap, yMap, X, Y, cx, cy, finite);
            for (int k = 0; k < n; k++) {
                const int i = from + k;
                const bool marked = untilMarker == 0;
                untilMarker = marked ? every - 1 : untilMarker - 1;
                if (!finite[k]) {
                    m_line.gap();
                    have = false;
                    continue;
                }
                const int col = cx[k], row = cy[k];
                if (marked && m_markers && i >= markFirst)
                    markPixel(col, row);
                if (!m_lines)
                    continue;
                // Consecutive points on one pixel draw nothing new.
                if (have && col == lastCol && row == lastRow && i != lineLast)
                    continue;
                m_line.add(X[k], Y[k]);
                have = true;
                lastCol = col;
                lastRow = row;
            }
        }
    }

private:
    const CurveData &m_d;
    const CurveMapping &m_m;
    Part &m_part;
    PolylineRaster m_line;
    bool m_lines, m_markers, m_centresOnSide;
    int m_width, m_height;
    int m_top, m_bottom = -1;
    bool m_shortPlane; // the centres on their side in two words a column
    std::vector<int> m_cy;                // the pixel rows of one column's rows
    std::vector<unsigned char> m_finite;  // and whether each is drawn
};

int shapeReach(const std::vector<ShapeRun> &shape)
{
    int reach = 0;
    for (const ShapeRun &r : shape)
        reach = std::max({reach, std::abs(r.dy), std::abs(r.dx), std::abs(r.dx + r.width - 1)});
    return reach;
}

} // namespace

namespace {

// A curve drawn now and painted later, with the curves drawn after it: what
// it covers, in planes of its own that are kept clear between pictures.
struct Coverage {
    BitPlane line, marker;
    bool any = false; // whether there is anything to paint
    bool oneColour = true;
    uint32_t lineColour = 0, markerColour = 0;
    PaintTarget target{};
    int top = 0, bottom = -1; // the plane rows that may hold a pixel
};

// `shared`: both threads work on this curve, in `s`; else only the calling
// one, in its own `s`.  With `later`, what the curve covers is left there
// to be painted, not painted.
void drawCurve(const CurveData &data, const CurveMapping &mapping, const CurveLook &look, const CurveCanvas &canvas,
               Scratch &s, bool shared, Coverage *later = nullptr)
{
    if (later)
        later->any = false;
    const int n = data.last - data.first + 1;
    if (n <= 0 || !data.ys || canvas.clipLeft >= canvas.clipRight || canvas.clipTop >= canvas.clipBottom)
        return;
    const bool lines = look.lineWidth > 0, markers = !look.marker.empty();
    if (!lines && !markers)
        return;
    const std::vector<ShapeRun> lineShape = Square_shape(std::max(1, look.lineWidth));
    // A marker whose centre lies within this of the clip can show in it.
    const int margin = std::max(shapeReach(look.marker), shapeReach(lineShape)) + 1;
    const int left = canvas.clipLeft - margin, top = canvas.clipTop - margin;
    const int width = canvas.clipRight - canvas.clipLeft + 2 * margin;
    const int height = canvas.clipBottom - canvas.clipTop + 2 * margin;

    CurveMapping m = mapping;
    m.xOrigin -= left;
    m.yOrigin -= top;

    // Turning the centres back costs by the plot's area, and pays when the
    // rows are many for it: against the row number, more than one row for
    // every two pixels, as in a short plot of dense data (measured: a
    // hundred thousand rows in 1200 x 80 gain, in 1200 x 800 lose).
    const bool centresOnSide = !data.xs && int64_t(n) * 2 >= int64_t(width) * height;
    // A curve drawn by one thread uses the first part only.
    Part *const second = shared ? &s.parts[1] : nullptr;
    for (Part *part : {&s.parts[0], second}) {
        if (!part)
            continue;
        if (centresOnSide)
            prepare(part->centres, height, width);
        else
            prepare(part->centres, width, height);
        prepare(part->lines, height, width);
        part->top = height;
        part->bottom = -1;
    }
    auto prepareTurned = [&](BitPlane &plane, std::vector<unsigned char> &written) {
        if (plane.width() == width && plane.height() == height)
            return;
        plane.reset(width, height);
        written.assign(size_t((width + 63) / 64) * size_t((height + 63) / 64), 0);
    };
    prepareTurned(s.lineRows, s.lineWritten);
    if (centresOnSide)
        prepareTurned(s.centreRows, s.centreWritten);
    // A curve painted later stamps into planes of its own.
    if (!later) {
        prepare(s.lineOut, width, height);
        prepare(s.markerOut, width, height);
    }

    // The rows, in pieces taken by whichever thread is free, since values
    // that break the line cost more and may bunch up in one part of the
    // data.  A piece's line starts at the previous piece's last row, so no
    // segment is lost at the seam.
    const int pieces = shared && n >= kRowsWorthSplitting && Parallel_workers() == 2 ? 16 : 1;
    inPieces(shared, pieces, [&](int piece, int worker) {
        const int markFirst = data.first + int(int64_t(n) * piece / pieces);
        const int lineLast = data.first + int(int64_t(n) * (piece + 1) / pieces) - 1;
        const int lineFirst = piece == 0 ? markFirst : markFirst - 1;
        if (markFirst > lineLast)
            return;
        Scanner scanner(data, m, s.parts[worker], lines, markers, centresOnSide);
        if (!data.xs) // the row number only rises
            scanner.againstRow(lineFirst, lineLast, markFirst);
        else if (data.rising)
            scanner.rising<false>(lineFirst, lineLast, markFirst);
        else
            scanner.anyOrder(lineFirst, lineLast, markFirst);
    });

    const int srcTop = second ? std::min(s.parts[0].top, second->top) : s.parts[0].top;
    const int srcBottom = second ? std::max(s.parts[0].bottom, second->bottom) : s.parts[0].bottom;
    if (srcTop > srcBottom)
        return;
    const bool oneColour = look.lineColour == look.markerColour;
    const int reach = std::max(shapeReach(look.marker), shapeReach(lineShape));
    s.lineSpread.prepare(lineShape, width);
    s.markerSpread.prepare(look.marker, width);

    // Then the planes on their side turned back, in strips of 64 pixel
    // columns...
    const bool turn = lines || (markers && centresOnSide);
    const int strips = (width + 63) / 64;
    const int split = !turn ? 0 : shared && n >= kRowsWorthSplitting ? std::min(strips, 8) : 1;
    inPieces(shared, split, [&](int piece, int) {
        const int x0 = piece * strips / split * 64, x1 = (piece + 1) * strips / split * 64;
        if (lines)
            Transpose_columns(s.parts[0].lines, second ? &second->lines : nullptr, s.lineRows, srcTop, srcBottom + 1,
                              x0, x1, s.lineWritten.data());
        if (markers && centresOnSide)
            Transpose_columns(s.parts[0].centres, second ? &second->centres : nullptr, s.centreRows, srcTop,
                              srcBottom + 1, x0, x1, s.centreWritten.data());
    });
    // ...then the shapes stamped around them and written as colour, a band
    // at a time so that it stays in the cache from one step to the next.
    const int outTop = std::max(0, srcTop - reach), outBottom = std::min(height - 1, srcBottom + reach);
    const int outBands = (outBottom - outTop) / 64 + 1;
    const int outSplit = n >= kRowsWorthSplitting ? outBands : 1;
    const PaintTarget target{canvas.pixels, canvas.stride, left, top,
                             canvas.clipLeft, canvas.clipTop, canvas.clipRight, canvas.clipBottom};
    const BitPlane &centres = centresOnSide ? s.centreRows : s.parts[0].centres;
    const BitPlane *moreCentres = centresOnSide || !second ? nullptr : &second->centres;
    if (later) {
        prepare(later->line, width, height);
        if (!oneColour)
            prepare(later->marker, width, height);
        later->any = true;
        later->oneColour = oneColour;
        later->lineColour = look.lineColour;
        later->markerColour = look.markerColour;
        later->target = target;
        later->top = outTop;
        later->bottom = outBottom;
    }
    BitPlane &lineOut = later ? later->line : s.lineOut;
    BitPlane &markerOut = oneColour ? lineOut : later ? later->marker : s.markerOut;
    inPieces(shared, outSplit, [&](int piece, int worker) {
        const int y0 = outTop + int(int64_t(outBottom - outTop + 1) * piece / outSplit);
        const int y1 = outTop + int(int64_t(outBottom - outTop + 1) * (piece + 1) / outSplit);
        if (y0 >= y1)
            return;
        if (lines)
            s.lineSpread.stampRows(s.lineRows, nullptr, lineOut, y0, y1, srcTop, srcBottom, worker);
        if (markers)
            s.markerSpread.stampRows(centres, moreCentres, markerOut, y0, y1, srcTop, srcBottom, worker);
        if (later)
            return;
        Paint_plane_rows(s.lineOut, look.lineColour, target, y0, y1);
        if (!oneColour)
            Paint_plane_rows(s.markerOut, look.markerColour, target, y0, y1);
        s.lineOut.clearRows(y0, y1);
        if (!oneColour)
            s.markerOut.clearRows(y0, y1);
    });
    // The planes on their side were cleared as they were turned back.
    if (lines)
        Clear_written(s.lineRows, s.lineWritten.data());
    if (markers && centresOnSide)
        Clear_written(s.centreRows, s.centreWritten.data());
    if (!centresOnSide)
        for (Part *part : {&s.parts[0], second})
            if (part)
                part->centres.clearRows(srcTop, srcBottom + 1);
}

bool overlap(const CurveCanvas &a, const CurveCanvas &b)
{
    return a.pixels != b.pixels || (a.clipLeft < b.clipRight && b.clipLeft < a.clipRight && a.clipTop < b.clipBottom &&
                                     b.clipTop < a.clipBottom);
}

} // namespace

void Draw_curve(const CurveData &data, const CurveMapping &mapping, const CurveLook &look,
                const CurveCanvas &canvas)
{
    drawCurve(data, mapping, look, canvas, scratch(0), true);
}

bool Curves_apart(const CurveJob *jobs, int count)
{
    for (int i = 0; i < count; i++)
        for (int j = i + 1; j < count; j++)
            if (overlap(jobs[i].canvas, jobs[j].canvas))
                return false;
    return true;
}

namespace {

// Curves that may overlap, drawn in order: what each covers is gathered
// first, then the picture is painted a band of rows at a time, every curve
// in turn.  Noisy curves cover much of the picture each, so painting each
// whole in turn wrote the picture over from memory several times; a band
// stays in the cache while all the curves are painted into it.  The planes
// cost memory, so a long run of large curves goes in groups.
void drawOverlapping(const CurveJob *jobs, int count)
{
    static std::vector<Coverage> pool;
    const size_t kBudget = size_t(16) << 20; // bytes of planes at a time
    int from = 0;
    while (from < count) {
        size_t bytes = 0;
        int to = from;
        for (; to < count && (to == from || bytes < kBudget); to++) {
            const CurveCanvas &c = jobs[to].canvas;
            bytes += 2 * size_t(std::max(0, c.clipRight - c.clipLeft + 64)) *
                     size_t(std::max(0, c.clipBottom - c.clipTop + 64)) / 8;
        }
        if (pool.size() < size_t(to - from))
            pool.resize(size_t(to - from));
        int top = INT_MAX, bottom = -1;
        for (int i = from; i < to; i++) {
            Coverage &c = pool[size_t(i - from)];
            drawCurve(jobs[i].data, jobs[i].mapping, jobs[i].look, jobs[i].canvas, scratch(0), true, &c);
            if (c.any) {
                top = std::min(top, c.target.top + c.top);
                bottom = std::max(bottom, c.target.top + c.bottom);
            }
        }
        // Bands of picture rows small enough to stay in the second-level
        // cache at twice the pixels.
        const int kBand = 32;
        const int bands = top <= bottom ? (bottom - top) / kBand + 1 : 0;
        Run_in_pieces(bands, [&](int piece, int) {
            const int band0 = top + piece * kBand, band1 = std::min(bottom + 1, band0 + kBand);
            for (int i = from; i < to; i++) {
                Coverage &c = pool[size_t(i - from)];
                if (!c.any)
                    continue;
                const int y0 = std::max(c.top, band0 - c.target.top);
                const int y1 = std::min(c.bottom + 1, band1 - c.target.top);
                if (y0 >= y1)
                    continue;
                Paint_plane_rows(c.line, c.lineColour, c.target, y0, y1);
                c.line.clearRows(y0, y1);
                if (!c.oneColour) {
                    Paint_plane_rows(c.marker, c.markerColour, c.target, y0, y1);
                    c.marker.clearRows(y0, y1);
                }
            }
        });
        from = to;
    }
}

} // namespace

void Draw_curves(const CurveJob *jobs, int count)
{
    if (count < 2 || Parallel_workers() < 2) {
        for (int i = 0; i < count; i++)
            Draw_curve(jobs[i].data, jobs[i].mapping, jobs[i].look, jobs[i].canvas);
        return;
    }
    if (!Curves_apart(jobs, count)) {
        drawOverlapping(jobs, count);
        return;
    }
    Run_in_pieces(count, [&](int piece, int worker) {
        const CurveJob &job = jobs[piece];
        drawCurve(job.data, job.mapping, job.look, job.canvas, scratch(worker), false);
    });
}
