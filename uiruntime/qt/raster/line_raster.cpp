// line_raster.cpp - see line_raster.h.
#include "line_raster.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Liang-Barsky: cuts [(x1, y1), (x2, y2)] to the box; false when nothing
// is left.  Sets the flags when an end was moved.
bool clipToBox(double &x1, double &y1, double &x2, double &y2, double left, double top, double right,
               double bottom, bool *movedStart, bool *movedEnd)
{
    const double dx = x2 - x1, dy = y2 - y1;
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 - left, right - x1, y1 - top, bottom - y1};
    for (int i = 0; i < 4; i++) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    *movedStart = t0 > 0;
    *movedEnd = t1 < 1;
    const double sx = x1, sy = y1;
    x1 = sx + t0 * dx;
    y1 = sy + t0 * dy;
    x2 = sx + t1 * dx;
    y2 = sy + t1 * dy;
    return true;
}

// 26.6 fixed point, cut toward zero as the toolkit does.
int toFixed(double v) { return int(v * 64.0); }

} // namespace

PolylineRaster::PolylineRaster(BitPlane &plane)
    : m_plane(plane), m_boxLeft(-2), m_boxTop(-2), m_boxRight(plane.width() + 2.0),
      m_boxBottom(plane.height() + 2.0), m_top(plane.height())
{
}

void PolylineRaster::add(double x, double y)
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
        const bool moved = segment(m_px1, m_py1, m_x, m_y, m_pendingCaps);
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

void PolylineRaster::gap()
{
    if (m_havePending)
        segment(m_px1, m_py1, m_x, m_y, m_pendingCaps | CapEnd);
    m_have = m_havePending = false;
    m_haveLastPixel = false;
    m_lastDirection = NoDirection;
}

template <bool Steep>
void PolylineRaster::run(int first, int end, int64_t v, int64_t inc)
{
    // Steps outside the plane along the walking axis are skipped at once.
    const int limit = Steep ? m_plane.height() : m_plane.width();
    if (first < 0) {
        v += int64_t(-first) * inc;
        first = 0;
    }
    end = std::min(end, limit);
    if (first >= end)
        return;
    const unsigned across = unsigned(Steep ? m_plane.width() : m_plane.height());
    int top = m_top, bottom = m_bottom;
    for (int u = first; u < end; u++, v += inc) {
        const int w = int(v >> 16);
        if (unsigned(w) >= across)
            continue;
        const int x = Steep ? w : u, y = Steep ? u : w;
        m_plane.set(x, y);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    m_top = top;
    m_bottom = bottom;
}

bool PolylineRaster::segment(double x1, double y1, double x2, double y2, int caps)
{
    const bool longEnough = std::abs(x2 - x1) + std::abs(y2 - y1) >= 1.0;
    const bool inside = x1 >= m_boxLeft && x1 <= m_boxRight && x2 >= m_boxLeft && x2 <= m_boxRight &&
                        y1 >= m_boxTop && y1 <= m_boxBottom && y2 >= m_boxTop && y2 <= m_boxBottom;
    if (!inside) {
        bool movedStart = false, movedEnd = false;
        if (!clipToBox(x1, y1, x2, y2, m_boxLeft, m_boxTop, m_boxRight, m_boxBottom, &movedStart, &movedEnd)) {
            m_haveLastPixel = false;
            return true;
        }
        if (movedStart)
            caps &= ~CapBegin;
        if (movedEnd) {
            caps &= ~CapEnd;
            m_haveLastPixel = false;
        }
    }
    const int ax = toFixed(x1), ay = toFixed(y1), bx = toFixed(x2), by = toFixed(y2);
    const bool steep = std::abs(bx - ax) < std::abs(by - ay);
    if (!steep && ax == bx)
        return longEnough;
    // Walk along the longer axis: u is that axis, v the other.
    int u1 = steep ? ay : ax, v1 = steep ? ax : ay, u2 = steep ? by : bx, v2 = steep ? bx : by;
    const bool swapped = u1 > u2;
    if (swapped) {
        std::swap(u1, u2);
        std::swap(v1, v2);
        caps = ((caps & CapBegin) ? CapEnd : 0) | ((caps & CapEnd) ? CapBegin : 0);
    }
    const int direction = steep ? (swapped ? Up : Down) : (swapped ? Left : Right);
    // Turning back along the same axis: the turning point gets a cap.
    if ((m_lastDirection ^ (steep ? Vertical : Horizontal)) == direction)
        caps |= swapped ? CapEnd : CapBegin;
    // Fixed point as the painter has it: 26.6 ends, a 16.16 step per pixel
    // along the longer axis, the other coordinate taken at the middle of a
    // step when it grows and at its start when it shrinks.
    const int64_t inc = (int64_t(v2 - v1) * 65536) / int64_t(u2 - u1);
    int64_t v = int64_t(v1) * 1024;
    if (caps & CapBegin) {
        u1 -= 32;
        v -= inc >> 1;
    }
    if (caps & CapEnd)
        u2 += 32;
    int first = (u1 + 32) >> 6, end = (u2 + 32) >> 6;
    if (first == end)
        return longEnough;
    v += ((int64_t(first) * 64 + (inc > 0 ? 32 : 0) - u1) * inc) >> 6;

    int firstX = steep ? int(v >> 16) : first, firstY = steep ? first : int(v >> 16);
    const int64_t vLast = v + int64_t(end - first - 1) * inc;
    int lastX = steep ? int(vLast >> 16) : end - 1, lastY = steep ? end - 1 : int(vLast >> 16);
    if (swapped) {
        std::swap(firstX, lastX);
        std::swap(firstY, lastY);
    }
    const bool axisAligned = std::abs(inc) < (1 << 14);
    if (m_haveLastPixel && !(firstX == m_lastPixelX && firstY == m_lastPixelY) && m_lastDirection != direction &&
        ((axisAligned && m_lastAxisAligned && m_lastPixelX != firstX && m_lastPixelY != firstY) ||
         std::abs(m_lastPixelX - firstX) > 1 || std::abs(m_lastPixelY - firstY) > 1)) {
        // A corner pixel would be missing: one more step at the start.
        if (swapped) {
            end++;
        } else {
            first--;
            v -= inc;
        }
    }
    m_lastDirection = direction;
    m_lastAxisAligned = axisAligned;
    if (steep)
        run<true>(first, end, v, inc);
    else
        run<false>(first, end, v, inc);
    m_haveLastPixel = true;
    m_lastPixelX = lastX;
    m_lastPixelY = lastY;
    return true;
}
