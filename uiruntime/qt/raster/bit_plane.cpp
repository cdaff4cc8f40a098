// bit_plane.cpp - see bit_plane.h.
#include "bit_plane.h"

#include <algorithm>
#include <cstring>

// Keeps images of one bit per pixel in 64-bit words, thickens their set bits to a shape made of
// horizontal runs, and paints the result in one colour. ShapeSpreader works in three steps:
// prepare reduces a shape to its distinct runs, widenRows smears source rows sideways into one
// plane per distinct run, and spreadRows ORs those planes up and down into a target. The widened
// planes are the state the steps share, so a row must be widened before it is spread. Bit 0 of a
// word is its leftmost pixel, which both the shifts and Paint_plane_rows rely on.
void BitPlane::reset(int width, int height)
{
    m_width = std::max(0, width);
    m_height = std::max(0, height);
    // Rounded up to whole words: a width of 65 gives (65 + 63) / 64 = 2.
    m_words = (m_width + 63) / 64;
    m_bits.assign(size_t(m_words) * size_t(m_height), 0);
}

void BitPlane::clearRows(int y0, int y1)
{
    y0 = std::max(0, y0);
    y1 = std::min(m_height, y1);
    if (y0 < y1)
        std::memset(row(y0), 0, size_t(y1 - y0) * size_t(m_words) * sizeof(uint64_t));
}

std::vector<ShapeRun> Square_shape(int side)
{
    side = std::max(1, side);
    std::vector<ShapeRun> runs;
    // An even side reaches one further up and left: side 4 covers -2 to 1, side 3 covers -1 to 1.
    // The runs differ only in dy, so prepare needs a single widened plane for them.
    for (int i = 0; i < side; i++)
        runs.push_back(ShapeRun{i - side / 2, -(side / 2), side});
    return runs;
}


void ShapeSpreader::prepare(const std::vector<ShapeRun> &shape, int width, int height)
{
    m_kinds.clear();
    m_runs.clear();
    m_up = m_down = 0;
    for (const ShapeRun &run : shape) {
        // Keeps each shift within -63 to 63, since shifted() takes bits from the directly
        // neighbouring words only; a run reaching further is dropped.
        if (run.width <= 0 || run.dx <= -64 || run.dx + run.width > 64)
            continue;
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
        // widenCentred uses -dx and dx + width - 1 as array indices, so neither may be negative
        // for any kind.
        m_centred = m_centred && kind.dx <= 0 && kind.dx + kind.width - 1 >= 0;
    }
    if (m_widened.size() < m_kinds.size())
        m_widened.resize(m_kinds.size());
    // A plane of the right size keeps its old bits. Rows not widened since are therefore stale,
    // and the srcTop and srcBottom given to spreadRows must leave them out.
    for (size_t k = 0; k < m_kinds.size(); k++)
        if (m_widened[k].width() != width || m_widened[k].height() != height)
            m_widened[k].reset(width, height);
}

namespace {

// The word moved by shift s (> 0: toward higher bits), with what its
// neighbours bring in.
inline uint64_t shifted(uint64_t here, uint64_t before, uint64_t after, int s)
{
    // s must not be 0, as a 64-bit word cannot be shifted by 64. With s = 1, bit 63 of the word
    // before arrives in bit 0.
    return s > 0 ? (here << s) | (before >> (64 - s)) : (here >> -s) | (after << (64 + s));
}

// For a shape whose every kind spans shift 0 (discs and squares): ORs grown
// out from the word both ways, reach R known to the compiler so that they
// stay in registers, then each kind takes the two it spans.
template <int R>
void widenCentred(const uint64_t *src, int words, const ShapeRun *kinds, size_t kindCount, uint64_t *const *out)
{
    for (int i = 0; i < words; i++) {
        const uint64_t here = src[i];
        const uint64_t before = i > 0 ? src[i - 1] : 0, after = i + 1 < words ? src[i + 1] : 0;
        // No shift can bring a bit in here, but the zeros must still be written over what an
        // earlier pass left.
        if (!(here | before | after)) {
            for (size_t k = 0; k < kindCount; k++)
                out[k][i] = 0;
            continue;
        }
        uint64_t left[R + 1], right[R + 1];
        left[0] = right[0] = here;
        for (int j = 1; j <= R; j++) {
            left[j] = left[j - 1] | shifted(here, before, after, -j);
            right[j] = right[j - 1] | shifted(here, before, after, j);
        }
        // left[n] holds shifts 0 to -n and right[n] shifts 0 to n. A kind with dx = -2 and width 5
        // takes left[2] | right[2], which is shifts -2 to 2.
        for (size_t k = 0; k < kindCount; k++)
            out[k][i] = left[-kinds[k].dx] | right[kinds[k].dx + kinds[k].width - 1];
    }
}

} // namespace

void ShapeSpreader::widenRows(const BitPlane &a, const BitPlane *b, int y0, int y1)
{
    const int words = a.wordsPerRow();
    if (words == 0)
        return;
    // Scratch space is local and only rows y0 to y1 - 1 of the widened planes are written, so
    // calls on separate row ranges do not write the same memory.
    std::vector<uint64_t> merged(size_t(words), 0);
    std::vector<uint64_t *> out(m_kinds.size());
    const int reach = std::max(-m_minShift, m_maxShift);
    y0 = std::max(0, y0);
    y1 = std::min(a.height(), y1);
    for (int y = y0; y < y1; y++) {
        const uint64_t *src = a.row(y);
        if (b) {
            const uint64_t *other = b->row(y);
            for (int i = 0; i < words; i++)
                merged[size_t(i)] = src[i] | other[i];
            src = merged.data();
        }
        for (size_t k = 0; k < m_kinds.size(); k++)
            out[k] = m_widened[k].row(y);
        if (m_centred && reach <= 8) {
            // The markers of a screen at scale 1, 2 or 3, and thin lines.
            switch (reach) {
            case 0: widenCentred<0>(src, words, m_kinds.data(), m_kinds.size(), out.data()); break;
            case 1: widenCentred<1>(src, words, m_kinds.data(), m_kinds.size(), out.data()); break;
            case 2: widenCentred<2>(src, words, m_kinds.data(), m_kinds.size(), out.data()); break;
            case 3: widenCentred<3>(src, words, m_kinds.data(), m_kinds.size(), out.data()); break;
            case 4: widenCentred<4>(src, words, m_kinds.data(), m_kinds.size(), out.data()); break;
            case 5: widenCentred<5>(src, words, m_kinds.data(), m_kinds.size(), out.data()); break;
            case 6: widenCentred<6>(src, words, m_kinds.data(), m_kinds.size(), out.data()); break;
            case 7: widenCentred<7>(src, words, m_kinds.data(), m_kinds.size(), out.data()); break;
            default: widenCentred<8>(src, words, m_kinds.data(), m_kinds.size(), out.data()); break;
            }
            continue;
        }
        // The loop below skips words with nothing near them, so old bits have to be cleared
        // beforehand.
        for (size_t k = 0; k < m_kinds.size(); k++)
            std::memset(out[k], 0, size_t(words) * sizeof(uint64_t));
        // A curve crosses most rows in a few places: only the words with a
        // bit, or a bit next door that a shift brings in, are worked on.
        for (int i = 0; i < words; i++) {
            const uint64_t here = src[i];
            const uint64_t before = i > 0 ? src[i - 1] : 0, after = i + 1 < words ? src[i + 1] : 0;
            if (!(here | before | after))
                continue;
            for (size_t k = 0; k < m_kinds.size(); k++) {
                uint64_t word = 0;
                for (int j = 0; j < m_kinds[k].width; j++)
                    word |= m_kinds[k].dx + j == 0 ? here : shifted(here, before, after, m_kinds[k].dx + j);
                out[k][i] = word;
            }
        }
    }
}

void ShapeSpreader::spreadRows(BitPlane &target, int y0, int y1, int srcTop, int srcBottom) const
{
    const int words = target.wordsPerRow();
    y0 = std::max(0, y0);
    y1 = std::min(target.height(), y1);
    for (int y = y0; y < y1; y++) {
        uint64_t *dst = target.row(y);
        for (const Run &run : m_runs) {
            // A run with dy = -1 draws one row above its source, so target row 9 reads widened row
            // 10.
            const int from = y - run.dy;
            // srcBottom is itself included, unlike y1.
            if (from < srcTop || from > srcBottom || from < 0 || from >= target.height())
                continue;
            const uint64_t *src = m_widened[size_t(run.widened)].row(from);
            for (int i = 0; i < words; i++)
                dst[i] |= src[i];
        }
    }
}

void Paint_plane_rows(const BitPlane &plane, uint32_t colour, const PaintTarget &t, int y0, int y1)
{
    // Plane columns and rows that land inside the clip.
    const int xFrom = std::max(0, t.clipLeft - t.left);
    // Plane column 0 lands on t.left: with left 10 and clipLeft 15, painting starts at column 5.
    const int xTo = std::min(plane.width(), t.clipRight - t.left);
    y0 = std::max({y0, 0, t.clipTop - t.top});
    y1 = std::min({y1, plane.height(), t.clipBottom - t.top});
    if (xFrom >= xTo)
        return;
    const int firstWord = xFrom >> 6, lastWord = (xTo - 1) >> 6;
    // For columns 5 to 69, the first mask drops bits 0 to 4 of word 0 and the last keeps bits 0 to
    // 5 of word 1.
    const uint64_t firstMask = ~uint64_t(0) << (xFrom & 63);
    const uint64_t lastMask = ~uint64_t(0) >> (63 - ((xTo - 1) & 63));
    auto write = [colour](uint32_t *px, uint64_t word) {
        if (word == ~uint64_t(0)) {
            std::fill_n(px, 64, colour);
            return;
        }
        while (word) {
            px[__builtin_ctzll(word)] = colour;
            // Clears the lowest set bit, so the loop runs once per set pixel and ends before
            // __builtin_ctzll could be given 0.
            word &= word - 1;
        }
    };
    for (int y = y0; y < y1; y++) {
        const uint64_t *bits = plane.row(y);
        uint32_t *line = t.pixels + ptrdiff_t(y + t.top) * t.stride + t.left;
        // When both edges fall in one word, both masks must apply to it together.
        if (firstWord == lastWord) {
            write(line + firstWord * 64, bits[firstWord] & firstMask & lastMask);
            continue;
        }
        write(line + firstWord * 64, bits[firstWord] & firstMask);
        for (int w = firstWord + 1; w < lastWord; w++)
            if (bits[w])
                write(line + w * 64, bits[w]);
        write(line + lastWord * 64, bits[lastWord] & lastMask);
    }
}
