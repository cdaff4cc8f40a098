// launch_watcher.cpp - reads a few rows of the root window back from the X
// server and counts the viewer's curve colours in them: a handful of rows
// is cheap enough to look every 2 ms, and a curve crosses many of them.
#include "launch_watcher.h"

#include "launch_common.h"

#include <cstdint>
#include <cstdlib>

namespace launch_bench {

namespace {

// The viewer's colour table, in the order of the columns, then the white
// of an empty graph, which is most of the viewer's window without a file.
const int kCurves = 10;
const uint32_t kColours[kCurves + 1] = {0xFF0000, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF00FF,
                                        0xFFFF00, 0x800000, 0x000080, 0x008000, 0x008080,
                                        0xFFFFFF};

// The index of the pixel's colour in kColours, or -1.  24-bit depth in
// 32-bit pixels, blue first.
int colourOf(const uint8_t *pixel)
{
    const uint32_t rgb = uint32_t(pixel[2]) << 16 | uint32_t(pixel[1]) << 8 | pixel[0];
    for (int k = 0; k <= kCurves; k++)
        if (rgb == kColours[k])
            return k;
    return -1;
}

void countColours(const xcb_get_image_reply_t *reply, std::vector<int> &counts)
{
    const uint8_t *bytes = xcb_get_image_data(reply);
    const int n = xcb_get_image_data_length(reply) / 4;
    for (int i = 0; i < n; i++) {
        const int k = colourOf(bytes + 4 * i);
        if (k >= 0)
            counts[k]++;
    }
}

} // namespace

Watcher::Watcher(const std::string &display)
{
    m_c = xcb_connect(display.c_str(), nullptr);
    if (!m_c || xcb_connection_has_error(m_c))
        die("cannot connect to " + display);
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
    m_root = screen->root;
    m_width = screen->width_in_pixels;
    // Every eighth row: the curves of a noisy file overlap, and what shows
    // of the lower ones is the tips of their markers at the band's edges.
    for (int y = 4; y < screen->height_in_pixels; y += 8)
        m_rows.push_back(y);
}

Watcher::~Watcher() { xcb_disconnect(m_c); }

template <typename F> void Watcher::readRows(F use)
{
    // All the requests go out before the first answer is awaited: one round
    // trip for the screen instead of one per row.
    std::vector<xcb_get_image_cookie_t> cookies;
    for (int y : m_rows)
        cookies.push_back(xcb_get_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, 0, int16_t(y),
                                        uint16_t(m_width), 1, ~0u));
    for (size_t i = 0; i < cookies.size(); i++) {
        xcb_get_image_reply_t *reply = xcb_get_image_reply(m_c, cookies[i], nullptr);
        if (!reply)
            die("the X server stopped answering");
        use(reply, m_rows[i]);
        free(reply);
    }
}

std::vector<int> Watcher::count()
{
    std::vector<int> counts(kCurves + 1, 0);
    readRows([&](const xcb_get_image_reply_t *reply, int) { countColours(reply, counts); });
    return counts;
}

uint64_t Watcher::inkDigest()
{
    uint64_t h = 0;
    readRows([&](const xcb_get_image_reply_t *reply, int y) {
        const uint8_t *bytes = xcb_get_image_data(reply);
        const int n = xcb_get_image_data_length(reply) / 4;
        for (int x = 0; x < n; x++) {
            const int k = colourOf(bytes + 4 * x);
            if (k < 0 || k == kCurves)
                continue;
            // FNV-1a over (position, colour).
            const uint64_t item = uint64_t(y) << 32 | uint64_t(x) << 4 | uint64_t(k);
            h = (h ^ item) * 0x100000001b3ull;
        }
    });
    return h;
}

bool curvesShown(const std::vector<int> &counts)
{
    int colours = 0;
    for (int k = 0; k < kCurves; k++)
        colours += counts[size_t(k)] >= 2;
    return colours >= 6;
}

bool windowShown(const std::vector<int> &counts) { return counts[0] >= 1000; }

// The empty graph fills about 75000 of the sampled pixels on this screen;
// its window comes to the screen in one piece, so any large share of it
// means the frame is there, as the floor's first 1000 pixels do.
bool emptyWindowShown(const std::vector<int> &counts) { return counts[kCurves] >= 40000; }

bool anythingShown(const std::vector<int> &counts)
{
    for (int n : counts)
        if (n > 0)
            return true;
    return false;
}

} // namespace launch_bench
