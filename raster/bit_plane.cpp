// bit_plane.cpp - bit planes and the two steps after a curve is gathered
// into them: shapes stamped around every set pixel (markers, thick lines)
// and the set pixels written into the picture as colour.
#include "bit_plane.h"

#include "column_scan.h"
#include "column_scan_plain.h"

#include <algorithm>
#include <cassert>
#include <cstring>

void BitPlane::reset(int width, int height)
{
    m_width = std::max(0, width);
    m_height = std::max(0, height);
    m_words = (m_width + 63) / 64;
    // And the spare word past the last row.
    m_bits.assign(size_t(m_words) * size_t(m_height) + 1, 0);
}

void BitPlane::clearRows(int y0, int y1)
{
    y0 = std::max(0, y0);
    y1 = std::min(m_height, y1);
    // An empty band must stop here, since a negative y1 - y0 would become a huge size_t.
    if (y0 < y1)
        std::memset(row(y0), 0, size_t(y1 - y0) * size_t(m_words) * sizeof(uint64_t));
}

std::vector<ShapeRun> Square_shape(int side)
{
    side = std::max(1, side);
    std::vector<ShapeRun> runs;
    // An even side leans up and left: side 4 covers offsets -2 to 1, side 3 covers -1 to 1.
    for (int i = 0; i < side; i++)
        runs.push_back(ShapeRun{i - side / 2, -(side / 2), side});
    return runs;
}


void ShapeSpreader::prepare(const std::vector<ShapeRun> &shape, int width)
{
    m_kinds.clear();
    m_runs.clear();
    m_up = m_down = 0;
    for (const ShapeRun &run : shape) {
        // Each shift dx to dx + width - 1 must stay within -63 to 63, because widening looks no
        // further than the neighbouring word; other runs are dropped.
        if (run.width <= 0 || run.dx <= -64 || run.dx + run.width > 64)
            continue;
        // Runs with the same dx and width share one kind, so a square of side 3 has three runs but
        // is widened once per source row.
        size_t k = 0;
        while (k < m_kinds.size() && (m_kinds[k].dx != run.dx || m_kinds[k].width != run.width))
            k++;
        if (k == m_kinds.size())
            m_kinds.push_back(ShapeRun{0, run.dx, run.width});
        m_runs.push_back(Run{run.dy, int(k)});
        m_up = std::max(m_up, -run.dy);
        m_down = std::max(m_down, run.dy);
    }
    m_minShift = m_maxShift = 0;
    m_centred = true;
    for (const ShapeRun &kind : m_kinds) {
        m_minShift = std::min(m_minShift, kind.dx);
        m_maxShift = std::max(m_maxShift, kind.dx + kind.width - 1);
        m_centred = m_centred && kind.dx <= 0 && kind.dx + kind.width - 1 >= 0;
    }
    m_left.clear();
    m_right.clear();
    for (const ShapeRun &kind : m_kinds) {
        // For dx -1 and width 3 both reaches are 1. A kind that misses shift 0 is overstated by
        // the clamp, so widenRow uses these only when m_centred holds.
        m_left.push_back(std::max(0, -kind.dx));
        m_right.push_back(std::max(0, kind.dx + kind.width - 1));
    }
    m_words = (std::max(0, width) + 63) / 64;
}

namespace {

// The word moved by shift s (> 0: toward higher bits), with what its
// neighbours bring in.
inline uint64_t shifted(uint64_t here, uint64_t before, uint64_t after, int s)
{
    // s must not be 0: the neighbour's word would then shift by 64, which C++ leaves undefined.
    return s > 0 ? (here << s) | (before >> (64 - s)) : (here >> -s) | (after << (64 + s));
}

} // namespace

void ShapeSpreader::widenRow(const uint64_t *src, int words, uint64_t *const *out) const
{
    if (m_centred && std::max(-m_minShift, m_maxShift) <= 8) {
        // Discs and squares at scale 1, 2 or 3, and thin lines.
        Widen_row(src, words, m_left.data(), m_right.data(), int(m_kinds.size()), out);
        return;
    }
    for (size_t k = 0; k < m_kinds.size(); k++)
        std::memset(out[k], 0, size_t(words) * sizeof(uint64_t));
    // A curve crosses most rows in a few places: only the words with a
    // bit, or a bit next door that a shift brings in, are worked on.
    for (int i = 0; i < words; i++) {
        const uint64_t here = src[i], before = src[i - 1], after = src[i + 1];
        if (!(here | before | after))
            continue;
        for (size_t k = 0; k < m_kinds.size(); k++) {
            uint64_t word = 0;
            // ORs one copy per shift: with dx -1 and width 3, bit 10 sets bits 9, 10 and 11.
            for (int j = 0; j < m_kinds[k].width; j++)
                word |= m_kinds[k].dx + j == 0 ? here : shifted(here, before, after, m_kinds[k].dx + j);
            out[k][i] = word;
        }
    }
}

void ShapeSpreader::stampRows(const BitPlane &a, const BitPlane *b, BitPlane &target, int y0, int y1, int srcTop,
                              int srcBottom, int worker)
{
    assert(worker == 0 || worker == 1);
    assert(a.height() == target.height());
    assert(m_kinds.empty() || (a.wordsPerRow() == m_words && target.wordsPerRow() == m_words));
    assert(!b || (b->wordsPerRow() == a.wordsPerRow() && b->height() == a.height()));
    const int words = m_words, kinds = int(m_kinds.size());
    if (words == 0 || kinds == 0 || a.wordsPerRow() != words || target.wordsPerRow() != words ||
        (b && (b->wordsPerRow() != words || b->height() != a.height())))
        return;
    y0 = std::max(0, y0);
    y1 = std::min(target.height(), y1);
    // Only source rows that can reach the band: for target rows 10 to 19 with up 2 and down 3,
    // rows 7 to 21.
    srcTop = std::max({srcTop, 0, y0 - m_down});
    srcBottom = std::min({srcBottom, a.height() - 1, y1 - 1 + m_up});
    if (y0 >= y1 || srcTop > srcBottom)
        return;
    // Target row y reads source rows y - down .. y + up, so that many
    // widened rows are all that need be kept.  Rows are padded for the
    // widening, which reads a word either side and writes whole vectors.
    const int slots = m_up + m_down + 1;
    const size_t padded = size_t(words + 3) & ~size_t(3);
    const size_t rowWords = padded * size_t(kinds);
    std::vector<uint64_t> &ring = m_ring[worker & 1], &source = m_source[worker & 1];
    if (ring.size() < rowWords * size_t(slots))
        ring.resize(rowWords * size_t(slots));
    // One clear word in front makes src[-1] readable, and four follow the row.
    source.assign(size_t(words) + 5, 0);
    uint64_t *const src = source.data() + 1;
    std::vector<uint64_t *> &outs = m_outs[worker & 1];
    outs.resize(size_t(kinds));
    std::vector<const uint64_t *> &ins = m_ins[worker & 1];
    ins.resize(m_runs.size());
    // With up 2 and down 3 there are 6 slots: row 13 replaces row 7 at target row 11, just after
    // row 10 used it last.
    auto widened = [&](int row, int kind) { return ring.data() + size_t(row % slots) * rowWords + size_t(kind) * padded; };
    int next = srcTop; // the next source row to widen
    for (int y = y0; y < y1; y++) {
        // next carries over between target rows, so a band widens each source row once.
        for (const int last = std::min(srcBottom, y + m_up); next <= last; next++) {
            const uint64_t *rowA = a.row(next), *rowB = b ? b->row(next) : nullptr;
            for (int i = 0; i < words; i++)
                src[i] = rowB ? rowA[i] | rowB[i] : rowA[i];
            for (int k = 0; k < kinds; k++)
                outs[size_t(k)] = widened(next, k);
            widenRow(src, words, outs.data());
        }
        int count = 0;
        for (const Run &run : m_runs) {
            const int from = y - run.dy;
            // Rows outside the range count as clear and were never widened; their slots may hold
            // another row.
            if (from >= srcTop && from <= srcBottom)
                ins[size_t(count++)] = widened(from, run.kind);
        }
        if (count)
            Or_rows(target.row(y), ins.data(), count, words);
    }
}

void Paint_plane_rows(const BitPlane &plane, uint32_t colour, const PaintTarget &t, int y0, int y1)
{
    assert(t.clipLeft >= 0 && t.clipTop >= 0);
    assert(t.clipLeft >= t.clipRight || t.clipTop >= t.clipBottom || (t.pixels && t.clipRight <= t.stride));
    // Plane columns and rows that land inside the clip.
    const int xFrom = std::max(0, t.clipLeft - t.left);
    const int xTo = std::min(plane.width(), t.clipRight - t.left);
    y0 = std::max({y0, 0, t.clipTop - t.top});
    y1 = std::min({y1, plane.height(), t.clipBottom - t.top});
    if (xFrom >= xTo)
        return;
    const int firstWord = xFrom >> 6, lastWord = (xTo - 1) >> 6;
    const uint64_t firstMask = ~uint64_t(0) << (xFrom & 63);
    const uint64_t lastMask = ~uint64_t(0) >> (63 - ((xTo - 1) & 63));
    auto write = [colour](uint32_t *px, uint64_t word) { scan_plain::paintWord(px, word, colour); };
    for (int y = y0; y < y1; y++) {
        const uint64_t *bits = plane.row(y);
        uint32_t *line = t.pixels + ptrdiff_t(y + t.top) * t.stride + t.left;
        if (firstWord == lastWord) {
            write(line + firstWord * 64, bits[firstWord] & firstMask & lastMask);
            continue;
        }
        write(line + firstWord * 64, bits[firstWord] & firstMask);
        // The words between lie wholly inside the clip.
        Paint_words(line + (firstWord + 1) * 64, bits + firstWord + 1, lastWord - firstWord - 1, colour);
        write(line + lastWord * 64, bits[lastWord] & lastMask);
    }
}
