// curve_scan.cpp - the scanner: one thread's share of a curve's rows mapped
// to pixels, the line through them and the marker centres gathered as bits.
//
// The rows between two breaks are scanned as a curve of their own.  Three
// ways through them, by what is known of x: against the row
// number a pixel column's rows are found by arithmetic and run through the
// column loops of column_scan; with x rising each pixel column's rows are
// reduced to the four that decide what it shows; with x in any order only
// points that move to another pixel draw a segment.
#include "curve_scan.h"

#include "column_scan.h"
#include "line_raster.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

class Scanner {
public:
    Scanner(const CurveData &d, const CurveMapping &m, CurvePart &part, const ScanKinds &kinds)
        : m_d(d), m_m(m), m_part(part), m_line(part.lines, part.lines.height(), part.lines.width()),
          m_lines(kinds.lines), m_markers(kinds.markers), m_centresOnSide(kinds.centresOnSide),
          m_width(part.lines.height()), m_height(part.lines.width()), m_top(m_height),
          m_shortPlane(kinds.centresOnSide && m_height <= 128)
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

    // Rows [lineFirst, lineLast] join up, the way what is known of x
    // allows; markers go on the marked rows of [markFirst, lineLast].
    void scan(int lineFirst, int lineLast, int markFirst)
    {
        if (!m_d.xs) // the row number only rises
            againstRow(lineFirst, lineLast, markFirst);
        else if (m_d.rising)
            rising<false>(lineFirst, lineLast, markFirst);
        else
            anyOrder(lineFirst, lineLast, markFirst);
    }

    // The line stops after the rows scanned so far.
    void gap() { m_line.gap(); }

    // The marker centres of a block of mapped points: those k in [k0, n)
    // that are marked (the first `until` rows are not, then every
    // `every`th) and finite.  What the rows reach is kept in locals: as
    // members it went through memory after every bit set, one point
    // waiting on the one before.
    void markBlock(const int *cx, const int *cy, const unsigned char *finite, int n, int k0, int every, int until)
    {
        if (m_centresOnSide) { // as the layout has them only against the row number
            for (int k = 0; k < n; k++) {
                const bool marked = until == 0;
                until = marked ? every - 1 : until - 1;
                if (marked && finite[k] && k >= k0)
                    markPixel(cx[k], cy[k]);
            }
            return;
        }
        uint64_t *const bits = m_part.centres.row(0);
        const size_t words = size_t(m_part.centres.wordsPerRow());
        const unsigned width = unsigned(m_width), height = unsigned(m_height);
        int top = m_top, bottom = m_bottom;
        for (int k = 0; k < n; k++) {
            const bool marked = until == 0;
            until = marked ? every - 1 : until - 1;
            const int x = cx[k], y = cy[k];
            if (!marked || !finite[k] || k < k0 || unsigned(x) >= width || unsigned(y) >= height)
                continue;
            bits[size_t(y) * words + size_t(x >> 6)] |= uint64_t(1) << (x & 63);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
        m_top = top;
        m_bottom = bottom;
    }

    void anyOrder(int lineFirst, int lineLast, int markFirst)
    {
        const int every = std::max(1, m_d.markerEvery);
        int untilMarker = (every - (lineFirst % every)) % every;
        bool have = false;
        int lastCol = 0, lastRow = 0;
        // Mapped a block at a time, eight points to a loop where the
        // processor allows; then the markers, and the points the line goes
        // through handed over together, so that the line's walk runs in a
        // loop of its own.
        const int kBlock = 512;
        double X[kBlock], Y[kBlock], lineX[kBlock], lineY[kBlock];
        int cx[kBlock], cy[kBlock];
        unsigned char finite[kBlock];
        const double gapMark = std::numeric_limits<double>::quiet_NaN(); // a point that breaks the line
        const AxisMap xMap{m_m.xLower, m_m.xScale, m_m.xOrigin}, yMap{m_m.yLower, m_m.yScale, m_m.yOrigin};
        for (int from = lineFirst; from <= lineLast; from += kBlock) {
            const int n = std::min(kBlock, lineLast + 1 - from);
            Map_points(m_d.xs + from, m_d.ys + from, n, xMap, yMap, X, Y, cx, cy, finite);
            if (m_markers)
                markBlock(cx, cy, finite, n, std::max(0, markFirst - from), every, untilMarker);
            untilMarker = (untilMarker + (every - n % every) % every) % every;
            if (!m_lines)
                continue;
            int count = 0;
            for (int k = 0; k < n; k++) {
                if (!finite[k]) {
                    // One mark for a run of them: the line stops once.
                    if (count == 0 || !std::isnan(lineX[count - 1])) {
                        lineX[count] = lineY[count] = gapMark;
                        count++;
                    }
                    have = false;
                    continue;
                }
                const int col = cx[k], row = cy[k];
                // Consecutive points on one pixel draw nothing new.
                if (have && col == lastCol && row == lastRow && from + k != lineLast)
                    continue;
                lineX[count] = X[k];
                lineY[count] = Y[k];
                count++;
                have = true;
                lastCol = col;
                lastRow = row;
            }
            m_line.addPoints(lineX, lineY, count);
        }
    }

private:
    const CurveData &m_d;
    const CurveMapping &m_m;
    CurvePart &m_part;
    PolylineRaster m_line;
    bool m_lines, m_markers, m_centresOnSide;
    int m_width, m_height;
    int m_top, m_bottom = -1;
    bool m_shortPlane; // the centres on their side in two words a column
    std::vector<int> m_cy;                // the pixel rows of one column's rows
    std::vector<unsigned char> m_finite;  // and whether each is drawn
};

} // namespace

void Scan_curve_rows(const CurveData &data, const CurveMapping &mapping, CurvePart &part, const ScanKinds &kinds,
                     int lineFirst, int lineLast, int markFirst)
{
    assert(data.ys);
    assert(0 <= lineFirst && lineFirst <= markFirst && markFirst <= lineLast + 1 && lineLast <= data.last);
    assert(part.lines.width() >= 0 && part.lines.height() >= 0);
    assert(kinds.centresOnSide ? part.centres.width() == part.lines.width() && part.centres.height() == part.lines.height()
                               : part.centres.width() == part.lines.height() && part.centres.height() == part.lines.width());
    Scanner scanner(data, mapping, part, kinds);
    // Each stretch between breaks is scanned as a curve of its own would
    // be.  A break on the seam a piece closes leaves the row it starts
    // early with a stretch alone: one point, which draws no line.
    bool apart = false;
    Unbroken_runs(data.breaks, data.breakCount, lineFirst, lineLast, [&](int from, int to) {
        if (apart)
            scanner.gap();
        apart = true;
        scanner.scan(from, to, std::max(from, markFirst));
    });
}
