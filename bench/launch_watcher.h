// launch_watcher.h - looks at the private X server's screen from outside,
// so that the time to the picture is the time a user would see it, not
// the time a program believes it drew it.
#ifndef COLVANTRIX_BENCH_LAUNCH_WATCHER_H
#define COLVANTRIX_BENCH_LAUNCH_WATCHER_H

#include <xcb/xcb.h>

#include <cstdint>
#include <string>
#include <vector>

namespace launch_bench {

class Watcher {
public:
    explicit Watcher(const std::string &display);
    ~Watcher();
    Watcher(const Watcher &) = delete;
    Watcher &operator=(const Watcher &) = delete;

    // How many pixels of each curve colour the sampled rows hold now, in
    // the order of the columns, then (at index 10) of an empty graph's
    // white.
    std::vector<int> count();

    // A hash of where the curve colours are in the sampled rows (0 when
    // there are none): it changes when the curves move, and not when only
    // text such as the status line does.
    uint64_t inkDigest();

private:
    // The sampled rows, read back in one round trip; `use` sees each
    // reply and its row's y.
    template <typename F> void readRows(F use);

    xcb_connection_t *m_c;
    xcb_window_t m_root;
    int m_width;
    std::vector<int> m_rows;
};

// Whether the counts of Watcher::count show the picture being waited for.
using PictureTest = bool (*)(const std::vector<int> &counts);

// The viewer's picture: most of the curves show (a row may miss a few).
bool curvesShown(const std::vector<int> &counts);

// The floor's picture: its window, all in the first curve colour.
bool windowShown(const std::vector<int> &counts);

// The viewer's window without a file: its empty graph.
bool emptyWindowShown(const std::vector<int> &counts);

// Any colour counted at all: a window is still there.
bool anythingShown(const std::vector<int> &counts);

} // namespace launch_bench

#endif
