// curve_schedule.cpp - drawing whole curves (curve_raster.h): where each
// curve's planes lie, and how the work is shared between the two cores, a
// curve's rows in pieces, then strips of pixel columns, then bands of pixel
// rows, or whole curves when there are several.
#include "curve_raster.h"

#include "curve_scan.h"
#include "line_raster.h"
#include "two_cores.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cstdlib>
#include <functional>

namespace {

// Below this many rows a second thread costs more than it saves.
const int kRowsWorthSplitting = 4096;

// Who scans a curve's rows.  The pieces both threads take meet at seams
// where each piece's line starts and ends anew, so a curve scanned alone in
// those pieces shows what the two threads show.
enum class Sharing {
    Alone,         // the calling thread, in one piece
    BothThreads,   // both threads, in pieces
    AloneInPieces, // the calling thread, in the pieces both threads would take
};

struct Scratch {
    CurvePart parts[2];            // one per thread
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

int shapeReach(const std::vector<ShapeRun> &shape)
{
    int reach = 0;
    for (const ShapeRun &r : shape)
        reach = std::max({reach, std::abs(r.dy), std::abs(r.dx), std::abs(r.dx + r.width - 1)});
    return reach;
}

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

// Where one curve's planes lie and how its work is shared.  The planes
// cover the clip and a margin around it, so that a marker whose centre
// lies just outside still shows its part inside.
struct Layout {
    int n = 0;                       // rows to scan
    int left = 0, top = 0;           // plane pixel (0, 0) in the picture
    int width = 0, height = 0;       // the planes' size
    CurveMapping mapping;            // data to plane pixels
    ScanKinds kinds;
    std::vector<ShapeRun> lineShape; // a square as wide as the line
    int reach = 0;                   // how far either shape reaches from its pixel
    bool shared = false;             // both threads work on this curve
    bool inPieces = false;           // its rows are scanned as both threads would
    // A one-pixel line is its own shape: turned back straight into the
    // output plane, with no plane between and no stamping.
    bool linesStraightOut = false;
};

// Lays the curve out; false when it draws nothing at all.
bool layOut(const CurveData &data, const CurveMapping &mapping, const CurveLook &look, const CurveCanvas &canvas,
            Sharing sharing, Layout &l)
{
    l.n = data.last - data.first + 1;
    if (l.n <= 0 || !data.ys || canvas.clipLeft >= canvas.clipRight || canvas.clipTop >= canvas.clipBottom)
        return false;
    l.kinds.lines = look.lineWidth > 0;
    l.kinds.markers = !look.marker.empty();
    if (!l.kinds.lines && !l.kinds.markers)
        return false;
    l.lineShape = Square_shape(std::max(1, look.lineWidth));
    l.linesStraightOut = l.kinds.lines && look.lineWidth == 1;
    l.reach = std::max(shapeReach(look.marker), shapeReach(l.lineShape));
    // A marker whose centre lies within this of the clip can show in it.
    const int margin = l.reach + 1;
    l.left = canvas.clipLeft - margin;
    l.top = canvas.clipTop - margin;
    l.width = canvas.clipRight - canvas.clipLeft + 2 * margin;
    l.height = canvas.clipBottom - canvas.clipTop + 2 * margin;
    l.mapping = mapping;
    l.mapping.xOrigin -= l.left;
    l.mapping.yOrigin -= l.top;
    // Turning the centres back costs by the plot's area, and pays when the
    // rows are many for it: against the row number, more than one row for
    // every two pixels, as in a short plot of dense data (measured: a
    // hundred thousand rows in 1200 x 80 gain, in 1200 x 800 lose).
    l.kinds.centresOnSide = !data.xs && int64_t(l.n) * 2 >= int64_t(l.width) * l.height;
    l.shared = sharing == Sharing::BothThreads;
    l.inPieces = sharing != Sharing::Alone;
    return true;
}

// The part of the second thread, when there is one.
CurvePart *secondPart(const Layout &l, Scratch &s) { return l.shared ? &s.parts[1] : nullptr; }

// Sizes the planes the curve needs, keeping them when the size is the same,
// and empties the parts' row ranges.  A curve painted later stamps into
// planes of its own, so does not need the output planes here.
void prepareScratch(const Layout &l, Scratch &s, bool later)
{
    for (CurvePart *part : {&s.parts[0], secondPart(l, s)}) {
        if (!part)
            continue;
        if (l.kinds.centresOnSide)
            prepare(part->centres, l.height, l.width);
        else
            prepare(part->centres, l.width, l.height);
        prepare(part->lines, l.height, l.width);
        part->top = l.height;
        part->bottom = -1;
    }
    auto prepareTurned = [&](BitPlane &plane, std::vector<unsigned char> &written) {
        if (plane.width() == l.width && plane.height() == l.height)
            return;
        plane.reset(l.width, l.height);
        written.assign(size_t((l.width + 63) / 64) * size_t((l.height + 63) / 64), 0);
    };
    prepareTurned(s.lineRows, s.lineWritten);
    if (l.kinds.centresOnSide)
        prepareTurned(s.centreRows, s.centreWritten);
    if (!later) {
        prepare(s.lineOut, l.width, l.height);
        prepare(s.markerOut, l.width, l.height);
    }
}

// The rows, in pieces taken by whichever thread is free, since values that
// break the line cost more and may bunch up in one part of the data.  A
// piece's line starts at the previous piece's last row, so no segment is
// lost at the seam; a break on the seam cuts it there as anywhere.
void scanRows(const CurveData &data, const Layout &l, Scratch &s)
{
    const int n = l.n;
    const int pieces = l.inPieces && n >= kRowsWorthSplitting && Parallel_workers() == 2 ? 16 : 1;
    inPieces(l.shared, pieces, [&](int piece, int worker) {
        const int markFirst = data.first + int(int64_t(n) * piece / pieces);
        const int lineLast = data.first + int(int64_t(n) * (piece + 1) / pieces) - 1;
        const int lineFirst = piece == 0 ? markFirst : markFirst - 1;
        if (markFirst > lineLast)
            return;
        Scan_curve_rows(data, l.mapping, s.parts[worker], l.kinds, lineFirst, lineLast, markFirst);
    });
}

// The plane rows [top, bottom] that hold a bit in either part.
struct RowSpan {
    int top, bottom;
};

RowSpan gathered(const Layout &l, Scratch &s)
{
    const CurvePart *second = secondPart(l, s);
    return RowSpan{second ? std::min(s.parts[0].top, second->top) : s.parts[0].top,
                   second ? std::max(s.parts[0].bottom, second->bottom) : s.parts[0].bottom};
}

// The planes on their side turned back, in strips of 64 pixel columns;
// the lines into `lineOut`, clear, when they go straight out.
void turnBack(const Layout &l, Scratch &s, RowSpan src, BitPlane &lineOut)
{
    BitPlane &lineRows = l.linesStraightOut ? lineOut : s.lineRows;
    const bool turn = l.kinds.lines || (l.kinds.markers && l.kinds.centresOnSide);
    const int strips = (l.width + 63) / 64;
    const int split = !turn ? 0 : l.shared && l.n >= kRowsWorthSplitting ? std::min(strips, 8) : 1;
    CurvePart *second = secondPart(l, s);
    inPieces(l.shared, split, [&](int piece, int) {
        const int x0 = piece * strips / split * 64, x1 = (piece + 1) * strips / split * 64;
        if (l.kinds.lines)
            Transpose_columns(s.parts[0].lines, second ? &second->lines : nullptr, lineRows, src.top,
                              src.bottom + 1, x0, x1, s.lineWritten.data());
        if (l.kinds.markers && l.kinds.centresOnSide)
            Transpose_columns(s.parts[0].centres, second ? &second->centres : nullptr, s.centreRows, src.top,
                              src.bottom + 1, x0, x1, s.centreWritten.data());
    });
}

// Hands the output planes over to a curve painted later, with what painting
// them needs.
void keepForLater(const Layout &l, const CurveLook &look, const PaintTarget &target, int outTop, int outBottom,
                  Coverage &later)
{
    const bool oneColour = look.lineColour == look.markerColour;
    prepare(later.line, l.width, l.height);
    if (!oneColour)
        prepare(later.marker, l.width, l.height);
    later.any = true;
    later.oneColour = oneColour;
    later.lineColour = look.lineColour;
    later.markerColour = look.markerColour;
    later.target = target;
    later.top = outTop;
    later.bottom = outBottom;
}

// The shapes stamped around the gathered pixels and written as colour (or
// left in `later` to be painted), a band at a time so that it stays in the
// cache from one step to the next.
void stampBands(const Layout &l, const CurveLook &look, const CurveCanvas &canvas, Scratch &s, RowSpan src,
                Coverage *later)
{
    const bool oneColour = look.lineColour == look.markerColour;
    const int outTop = std::max(0, src.top - l.reach), outBottom = std::min(l.height - 1, src.bottom + l.reach);
    const int outBands = (outBottom - outTop) / 64 + 1;
    const int outSplit = l.n >= kRowsWorthSplitting ? outBands : 1;
    const PaintTarget target{canvas.pixels, canvas.stride, l.left, l.top,
                             canvas.clipLeft, canvas.clipTop, canvas.clipRight, canvas.clipBottom};
    const CurvePart *second = secondPart(l, s);
    const BitPlane &centres = l.kinds.centresOnSide ? s.centreRows : s.parts[0].centres;
    const BitPlane *moreCentres = l.kinds.centresOnSide || !second ? nullptr : &second->centres;
    if (later)
        keepForLater(l, look, target, outTop, outBottom, *later);
    BitPlane &lineOut = later ? later->line : s.lineOut;
    BitPlane &markerOut = oneColour ? lineOut : later ? later->marker : s.markerOut;
    inPieces(l.shared, outSplit, [&](int piece, int worker) {
        const int y0 = outTop + int(int64_t(outBottom - outTop + 1) * piece / outSplit);
        const int y1 = outTop + int(int64_t(outBottom - outTop + 1) * (piece + 1) / outSplit);
        if (y0 >= y1)
            return;
        if (l.kinds.lines && !l.linesStraightOut)
            s.lineSpread.stampRows(s.lineRows, nullptr, lineOut, y0, y1, src.top, src.bottom, worker);
        if (l.kinds.markers)
            s.markerSpread.stampRows(centres, moreCentres, markerOut, y0, y1, src.top, src.bottom, worker);
        if (later)
            return;
        Paint_plane_rows(s.lineOut, look.lineColour, target, y0, y1);
        if (!oneColour)
            Paint_plane_rows(s.markerOut, look.markerColour, target, y0, y1);
        s.lineOut.clearRows(y0, y1);
        if (!oneColour)
            s.markerOut.clearRows(y0, y1);
    });
}

// Leaves the scratch planes clear for the next curve.  The planes on their
// side were cleared as they were turned back; lines that went straight out
// left only the flags.
void clearScratch(const Layout &l, Scratch &s, RowSpan src)
{
    if (l.linesStraightOut)
        std::fill(s.lineWritten.begin(), s.lineWritten.end(), 0);
    else if (l.kinds.lines)
        Clear_written(s.lineRows, s.lineWritten.data());
    if (l.kinds.markers && l.kinds.centresOnSide)
        Clear_written(s.centreRows, s.centreWritten.data());
    if (!l.kinds.centresOnSide)
        for (CurvePart *part : {&s.parts[0], secondPart(l, s)})
            if (part)
                part->centres.clearRows(src.top, src.bottom + 1);
}

// With Sharing::BothThreads both threads work on this curve, in `s`; else
// only the calling one, in its own `s`.  With `later`, what the curve
// covers is left there to be painted, not painted.
void drawCurve(const CurveData &data, const CurveMapping &mapping, const CurveLook &look, const CurveCanvas &canvas,
               Scratch &s, Sharing sharing, Coverage *later = nullptr)
{
    if (later)
        later->any = false;
    Layout l;
    if (!layOut(data, mapping, look, canvas, sharing, l))
        return;
    assert(canvas.pixels && canvas.clipLeft >= 0 && canvas.clipTop >= 0 && canvas.clipRight <= canvas.stride);
    assert(data.first >= 0);
    prepareScratch(l, s, later != nullptr);
    scanRows(data, l, s);
    const RowSpan src = gathered(l, s);
    if (src.top > src.bottom)
        return;
    s.lineSpread.prepare(l.lineShape, l.width);
    s.markerSpread.prepare(look.marker, l.width);
    // The output planes, clear, before the lines may be turned into them.
    if (later)
        prepare(later->line, l.width, l.height);
    turnBack(l, s, src, later ? later->line : s.lineOut);
    stampBands(l, look, canvas, s, src, later);
    clearScratch(l, s, src);
}

bool overlap(const CurveCanvas &a, const CurveCanvas &b)
{
    return a.pixels != b.pixels || (a.clipLeft < b.clipRight && b.clipLeft < a.clipRight && a.clipTop < b.clipBottom &&
                                     b.clipTop < a.clipBottom);
}

// Paints one band of picture rows [band0, band1) from every coverage in turn,
// and clears what it painted.
void paintBand(std::vector<Coverage> &pool, int count, int band0, int band1)
{
    for (int i = 0; i < count; i++) {
        Coverage &c = pool[size_t(i)];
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
}

// The end of the group of curves starting at `from` whose planes fit in the
// budget together (at least one curve).
int groupEnd(const CurveJob *jobs, int from, int count)
{
    const size_t kBudget = size_t(16) << 20; // bytes of planes at a time
    size_t bytes = 0;
    int to = from;
    for (; to < count && (to == from || bytes < kBudget); to++) {
        const CurveCanvas &c = jobs[to].canvas;
        bytes += 2 * size_t(std::max(0, c.clipRight - c.clipLeft + 64)) *
                 size_t(std::max(0, c.clipBottom - c.clipTop + 64)) / 8;
    }
    return to;
}

// What each of `count` curves covers, into pool[0 .. count).  Gathered in
// any order, since only the painting shows it: with many curves of about
// the same size, whole curves to a thread, the largest first, so that the
// threads meet once, not a few times a curve; the last, when one is left
// over, or curves of sizes too far apart to share out whole, by both
// threads.  Each is scanned in the pieces both threads would take, so the
// picture is the same either way.
void gather(const CurveJob *jobs, int count, std::vector<Coverage> &pool)
{
    std::vector<int> order(static_cast<size_t>(count));
    int64_t rows = 0, largest = 0;
    for (int i = 0; i < count; i++) {
        order[size_t(i)] = i;
        const int64_t n = std::max(0, jobs[i].data.last - jobs[i].data.first + 1);
        rows += n;
        largest = std::max(largest, n);
    }
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return jobs[a].data.last - jobs[a].data.first > jobs[b].data.last - jobs[b].data.first;
    });
    // One curve larger than a third of them all would keep one thread
    // waiting on the other.
    const int whole = count >= 3 && largest * 3 <= rows ? count / 2 * 2 : 0;
    Run_in_pieces(whole, [&](int piece, int worker) {
        const CurveJob &j = jobs[order[size_t(piece)]];
        drawCurve(j.data, j.mapping, j.look, j.canvas, scratch(worker), Sharing::AloneInPieces,
                  &pool[size_t(order[size_t(piece)])]);
    });
    for (int k = whole; k < count; k++) {
        const CurveJob &j = jobs[order[size_t(k)]];
        drawCurve(j.data, j.mapping, j.look, j.canvas, scratch(0), Sharing::BothThreads,
                  &pool[size_t(order[size_t(k)])]);
    }
}

// Curves that may overlap, drawn in order: what each covers is gathered
// first, then the picture is painted a band of rows at a time, every curve
// in turn.  Noisy curves cover much of the picture each, so painting each
// whole in turn wrote the picture over from memory several times; a band
// stays in the cache while all the curves are painted into it.  The planes
// cost memory, so a long run of large curves goes in groups.
void drawOverlapping(const CurveJob *jobs, int count)
{
    static std::vector<Coverage> pool;
    int from = 0;
    while (from < count) {
        const int to = groupEnd(jobs, from, count);
        if (pool.size() < size_t(to - from))
            pool.resize(size_t(to - from));
        gather(jobs + from, to - from, pool);
        int top = INT_MAX, bottom = -1;
        for (int i = from; i < to; i++) {
            const Coverage &c = pool[size_t(i - from)];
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
            const int band0 = top + piece * kBand;
            paintBand(pool, to - from, band0, std::min(bottom + 1, band0 + kBand));
        });
        from = to;
    }
}

} // namespace

void Draw_curve(const CurveData &data, const CurveMapping &mapping, const CurveLook &look,
                const CurveCanvas &canvas)
{
    drawCurve(data, mapping, look, canvas, scratch(0), Sharing::BothThreads);
}

bool Curves_apart(const CurveJob *jobs, int count)
{
    assert(count <= 0 || jobs);
    for (int i = 0; i < count; i++)
        for (int j = i + 1; j < count; j++)
            if (overlap(jobs[i].canvas, jobs[j].canvas))
                return false;
    return true;
}

void Draw_curves(const CurveJob *jobs, int count)
{
    assert(count <= 0 || jobs);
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
        drawCurve(job.data, job.mapping, job.look, job.canvas, scratch(worker), Sharing::Alone);
    });
}
