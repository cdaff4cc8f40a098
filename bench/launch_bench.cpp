// launch_bench.cpp - from launch to picture: how long the viewer takes from
// the start of its process to the first frame on the screen that shows the
// curves of a 100000 x 10 file, against the floor Qt itself sets (a program
// that only shows an empty window), in the same run, and where the time
// goes.
//
// It starts a private Xvfb (1280x1024x24), then runs the floor program and
// the viewer in turn, each with launch_shim.so preloaded, which reports the
// phases through an inherited pipe (see launch_shim.cpp).  The screen is
// watched from outside: every 2 ms a few rows of the root window are read
// back and searched for the curve colours.  Once seen, the process is
// killed and the screen left to clear before the next run.
//
// usage: launch_bench [--runs N] [--verbose] [--viewer PATH]... [--floor PATH] [--shim PATH]
// --verbose lists every mark of every run of the viewer, in order.  Given
// more than once, --viewer times each (two builds, say) in the same run,
// alternated, so that a busy machine weighs on all of them alike.
// Exit status 0 when every run was seen, 1 otherwise.
#include "bench_data.h"

#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

const int kScreenWidth = 1280, kScreenHeight = 1024;
const int kReportFd = 100;         // where the shim finds its pipe
const double kPollSeconds = 0.002; // between two looks at the screen
const double kGiveUpSeconds = 20;  // a start slower than this is a failure

// The viewer's colour table, in the order of the columns.
const uint32_t kCurveColours[10] = {0xFF0000, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF00FF,
                                    0xFFFF00, 0x800000, 0x000080, 0x008000, 0x008080};

double now()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void sleepFor(double seconds)
{
    timespec t{time_t(seconds), long((seconds - double(time_t(seconds))) * 1e9)};
    while (nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

[[noreturn]] void die(const std::string &why)
{
    std::fprintf(stderr, "launch_bench: %s\n", why.c_str());
    std::exit(1);
}

// ---- The X server ----

struct Server {
    pid_t pid = -1;
    std::string display;
    std::string runtimeDir; // XDG_RUNTIME_DIR for the programs, emptied at the end
};

Server startServer()
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        die("no pipe");
    Server s;
    s.pid = fork();
    if (s.pid == 0) {
        const std::string fd = std::to_string(fds[1]);
        fcntl(fds[1], F_SETFD, 0);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 2);
        const std::string screen =
            std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24";
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
               "-nolisten", "tcp", (char *)nullptr);
        _exit(127);
    }
    close(fds[1]);
    std::string number;
    char ch;
    while (read(fds[0], &ch, 1) == 1 && ch != '\n')
        number += ch;
    close(fds[0]);
    if (number.empty())
        die("Xvfb did not start (is it installed?)");
    s.display = ":" + number;
    char dir[] = "/tmp/launch_bench_XXXXXX";
    if (!mkdtemp(dir))
        die("no temporary folder");
    s.runtimeDir = dir;
    return s;
}

void stopServer(const Server &s)
{
    kill(s.pid, SIGTERM);
    waitpid(s.pid, nullptr, 0);
    std::error_code failed;
    std::filesystem::remove_all(s.runtimeDir, failed);
    if (failed)
        std::fprintf(stderr, "launch_bench: could not remove %s\n", s.runtimeDir.c_str());
}

// ---- Looking at the screen ----

class Watcher {
public:
    explicit Watcher(const std::string &display)
    {
        m_c = xcb_connect(display.c_str(), nullptr);
        if (!m_c || xcb_connection_has_error(m_c))
            die("cannot connect to " + display);
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        m_root = screen->root;
        m_width = screen->width_in_pixels;
        for (int y = 16; y < screen->height_in_pixels; y += 32)
            m_rows.push_back(y);
    }
    ~Watcher() { xcb_disconnect(m_c); }

    // How many pixels of each curve colour the sampled rows hold now.
    std::vector<int> count()
    {
        std::vector<xcb_get_image_cookie_t> cookies;
        for (int y : m_rows)
            cookies.push_back(xcb_get_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, 0, int16_t(y),
                                            uint16_t(m_width), 1, ~0u));
        std::vector<int> counts(10, 0);
        for (auto cookie : cookies) {
            xcb_get_image_reply_t *reply = xcb_get_image_reply(m_c, cookie, nullptr);
            if (!reply)
                die("the X server stopped answering");
            const uint8_t *bytes = xcb_get_image_data(reply);
            const int n = xcb_get_image_data_length(reply) / 4;
            for (int i = 0; i < n; i++) {
                // 24-bit depth in 32-bit pixels, blue first.
                const uint32_t rgb = uint32_t(bytes[4 * i + 2]) << 16 |
                                     uint32_t(bytes[4 * i + 1]) << 8 | bytes[4 * i];
                for (int k = 0; k < 10; k++)
                    if (rgb == kCurveColours[k])
                        counts[k]++;
            }
            free(reply);
        }
        return counts;
    }

private:
    xcb_connection_t *m_c;
    xcb_window_t m_root;
    int m_width;
    std::vector<int> m_rows;
};

// The viewer's picture: most of the curves show (a row may miss a few).
bool curvesShown(const std::vector<int> &counts)
{
    int colours = 0;
    for (int n : counts)
        colours += n >= 2;
    return colours >= 6;
}

// The floor's picture: its window, all in the first curve colour.
bool windowShown(const std::vector<int> &counts) { return counts[0] >= 1000; }

bool anythingShown(const std::vector<int> &counts)
{
    for (int n : counts)
        if (n > 0)
            return true;
    return false;
}

// ---- One start ----

struct Run {
    bool seen = false;
    double total = 0; // start to picture seen
    // Each mark's times from the start, in order, up to the picture.
    std::map<std::string, std::vector<double>> marks;

    bool has(const char *name) const { return marks.count(name) > 0; }
    double first(const char *name) const { return marks.at(name).front(); }
    double last(const char *name) const { return marks.at(name).back(); }
    int count(const char *name) const { return has(name) ? int(marks.at(name).size()) : 0; }
};

Run launch(const Server &server, Watcher &watcher, const std::string &program,
           const std::vector<std::string> &args, const std::string &shim,
           const std::string &dataPath, bool (*shown)(const std::vector<int> &))
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        die("no pipe");
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(program.c_str()));
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);

    Run run;
    const double start = now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], kReportFd);
        setenv("DISPLAY", server.display.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", server.runtimeDir.c_str(), 1);
        setenv("LD_PRELOAD", shim.c_str(), 1);
        setenv("LAUNCH_SHIM_FD", std::to_string(kReportFd).c_str(), 1);
        setenv("LAUNCH_SHIM_DATA", dataPath.c_str(), 1);
        setenv("LAUNCH_SHIM_PID", std::to_string(getpid()).c_str(), 1);
        unsetenv("QT_QPA_PLATFORM");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("WAYLAND_SOCKET");
        unsetenv("XDG_SESSION_TYPE");
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    close(fds[1]);
    if (pid < 0)
        die("cannot start " + program);

    double seenAt = 0;
    for (;;) {
        const double looked = now();
        if (shown(watcher.count())) {
            seenAt = looked;
            break;
        }
        int status;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "launch_bench: %s ended before its picture showed\n",
                         program.c_str());
            close(fds[0]);
            return run;
        }
        if (looked - start > kGiveUpSeconds) {
            std::fprintf(stderr, "launch_bench: no picture from %s after %.0f s\n",
                         program.c_str(), kGiveUpSeconds);
            break;
        }
        sleepFor(kPollSeconds);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);

    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(got));
    close(fds[0]);
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end == std::string::npos ? end : end - at);
        at = end == std::string::npos ? text.size() : end + 1;
        const size_t space = line.find(' ');
        if (space == std::string::npos)
            continue;
        const std::string name = line.substr(0, space);
        const double t = std::strtoll(line.c_str() + space + 1, nullptr, 10) * 1e-9 - start;
        if (seenAt > 0 && t <= seenAt - start)
            run.marks[name].push_back(t);
    }

    // Leave the screen as it was before the next start.
    const double clearing = now();
    while (anythingShown(watcher.count()) && now() - clearing < 5)
        sleepFor(0.01);
    sleepFor(0.05);

    if (seenAt > 0) {
        run.seen = true;
        run.total = seenAt - start;
    }
    return run;
}

// ---- Reporting ----

struct Spread {
    double median = 0, low = 0, high = 0;
    int n = 0;
};

Spread spreadOf(std::vector<double> v)
{
    Spread s;
    s.n = int(v.size());
    if (v.empty())
        return s;
    std::sort(v.begin(), v.end());
    s.low = v.front();
    s.high = v.back();
    const size_t m = v.size() / 2;
    s.median = v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
    return s;
}

// A value per run, from the runs that have every mark it needs.
template <typename F> Spread across(const std::vector<Run> &runs, F value)
{
    std::vector<double> v;
    for (const Run &r : runs) {
        double x;
        if (value(r, &x))
            v.push_back(x);
    }
    return spreadOf(v);
}

bool has(const Run &r, std::initializer_list<const char *> names)
{
    for (const char *n : names)
        if (!r.has(n))
            return false;
    return true;
}

// A phase boundary that is missing means the breakdown is broken ("not
// seen", which the smoke test fails on); the graph's drawings and the
// frames are only details of the last phase, and depend on how the graph
// and Qt's X plugin happen to draw ("none").
void printLine(const char *what, const Spread &s, bool detail = false)
{
    if (s.n == 0) {
        std::printf("  %-44s      (%s)\n", what, detail ? "none" : "not seen");
        return;
    }
    std::printf("  %-44s %6.3f s   (%.3f to %.3f)\n", what, s.median, s.low, s.high);
}

std::string besideSelf(const char *name)
{
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0)
        return name;
    self[n] = '\0';
    std::string dir(self);
    return dir.substr(0, dir.rfind('/') + 1) + name;
}

// Prints the times of one viewer's runs `v` beside the floor's `f`.
void report(const std::string &viewer, const std::vector<Run> &f, const std::vector<Run> &v,
            int runs, bool verbose)
{
    auto first = [](const char *name) {
        return [name](const Run &r, double *x) {
            if (!r.has(name))
                return false;
            *x = r.first(name);
            return true;
        };
    };
    // The last before the picture: the event loop that shows it, the
    // drawing that it shows.
    auto last = [](const char *name) {
        return [name](const Run &r, double *x) {
            if (!r.has(name))
                return false;
            *x = r.last(name);
            return true;
        };
    };
    auto total = [](const Run &r, double *x) {
        *x = r.total;
        return true;
    };
    const Spread floorTotal = across(f, total), viewerTotal = across(v, total);
    const Spread qt = across(v, first("qt_end"));
    // Qt made, to the form built: the rest of the run-time's start, the
    // loader's making and the loading itself.
    const Spread ui = across(v, [](const Run &r, double *x) {
        if (!has(r, {"qt_end", "ui_end"}))
            return false;
        *x = r.first("ui_end") - r.first("qt_end");
        return true;
    });
    const Spread uiLoad = across(v, [](const Run &r, double *x) {
        if (!has(r, {"ui_begin", "ui_end"}))
            return false;
        *x = r.first("ui_end") - r.first("ui_begin");
        return true;
    });
    // The part of the reading that the start had to wait for: what was
    // left of it once the form was built.
    const Spread waited = across(v, [](const Run &r, double *x) {
        if (!has(r, {"read_begin", "read_end", "ui_end"}))
            return false;
        *x = std::max(0.0, r.first("read_end") - std::max(r.first("read_begin"),
                                                            r.first("ui_end")));
        return true;
    });
    const Spread reading = across(v, [](const Run &r, double *x) {
        if (!has(r, {"read_begin", "read_end"}))
            return false;
        *x = r.first("read_end") - r.first("read_begin");
        return true;
    });
    // From the moment the data is in and the event loop runs.
    const Spread paint = across(v, [](const Run &r, double *x) {
        if (!has(r, {"read_end", "loop"}))
            return false;
        *x = r.total - std::max(r.first("read_end"), r.last("loop"));
        return true;
    });
    const Spread drawing = across(v, [](const Run &r, double *x) {
        if (!has(r, {"replot", "replot_end"}))
            return false;
        *x = r.last("replot_end") - r.last("replot");
        return true;
    });

    if (verbose)
        for (const Run &r : v) {
            std::vector<std::pair<double, std::string>> all;
            for (const auto &m : r.marks)
                for (double t : m.second)
                    all.push_back({t, m.first});
            std::sort(all.begin(), all.end());
            std::printf("run:");
            for (const auto &m : all)
                std::printf(" %s %.4f", m.second.c_str(), m.first);
            std::printf(" seen %.4f\n", r.total);
        }
    std::printf("From launch to picture: %s with a 100000 x 10 file, on Xvfb %dx%d, "
                "%d runs each, alternated\n",
                viewer.c_str(), kScreenWidth, kScreenHeight, runs);
    std::printf("medians (lowest to highest); times from the start of the process\n");
    std::printf("floor, a Qt program that shows an empty window:\n");
    printLine("libraries loaded, main entered", across(f, first("main")));
    printLine("QApplication made", across(f, first("qt_end")));
    printLine("window seen", floorTotal);
    std::printf("the viewer:\n");
    printLine("libraries loaded, main entered", across(v, first("main")));
    printLine("QApplication constructor entered", across(v, first("qt_begin")));
    printLine("QApplication made", qt);
    printLine("UI file loading starts", across(v, first("ui_begin")));
    printLine("UI file loaded", across(v, first("ui_end")));
    printLine("data file opened", across(v, first("read_begin")));
    printLine("data file read and closed", across(v, first("read_end")));
    printLine("event loop entered", across(v, last("loop")));
    printLine("graph drawn with the curves: starts", across(v, last("replot")), true);
    printLine("graph drawn with the curves: done", across(v, last("replot_end")), true);
    printLine("first frame sent to the X server", across(v, first("frame")), true);
    printLine("last frame sent before the curves were seen", across(v, last("frame")), true);
    printLine("curves seen on the screen", viewerTotal);
    std::printf("durations:\n");
    printLine("Qt start (process start to QApplication made)", qt);
    printLine("UI file (Qt made to form built)", ui);
    printLine("  of which QUiLoader::load", uiLoad);
    printLine("reading (open to close of the data file)", reading);
    printLine("  of which after the form was built", waited);
    printLine("first paint (data in, loop running: to seen)", paint);
    printLine("  of which the graph's drawing (replot)", drawing, true);
    auto count = [&v](const char *name) {
        return across(v, [name](const Run &r, double *x) {
            *x = r.count(name);
            return true;
        });
    };
    // Drawings begun once the data was in draw the curves; the first frame
    // needs one.
    const Spread withData = across(v, [](const Run &r, double *x) {
        if (!has(r, {"read_end", "replot"}))
            return false;
        const double in = r.first("read_end");
        const std::vector<double> &t = r.marks.at("replot");
        *x = double(std::count_if(t.begin(), t.end(), [in](double a) { return a >= in; }));
        return true;
    });
    std::printf("before the curves were seen, per run: %.0f graph drawing(s), %.0f of them "
                "with the data in, %.0f frame(s) sent (medians)\n",
                count("replot").median, withData.median, count("frame").median);
    std::printf("Qt start %.3f s, UI file %.3f s, reading %.3f s (waited for: %.3f s), "
                "first paint %.3f s, total %.3f s (median of %d)\n",
                qt.median, ui.median, reading.median, waited.median, paint.median,
                viewerTotal.median, viewerTotal.n);
    std::printf("floor %.3f s; ours/floor = %.2f (goal: total under 0.2 s)\n", floorTotal.median,
                floorTotal.median > 0 ? viewerTotal.median / floorTotal.median : 0.0);
}

} // namespace

int main(int argc, char **argv)
{
    int runs = 15;
    bool verbose = false;
    std::vector<std::string> viewers;
    std::string floorProgram = besideSelf("launch_floor");
    std::string shim = LAUNCH_SHIM_PATH;
    for (int i = 1; i < argc; i++) {
        const std::string a = argv[i];
        if (a == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--verbose")
            verbose = true;
        else if (a == "--viewer" && i + 1 < argc)
            viewers.push_back(argv[++i]);
        else if (a == "--floor" && i + 1 < argc)
            floorProgram = argv[++i];
        else if (a == "--shim" && i + 1 < argc)
            shim = argv[++i];
        else
            die("usage: launch_bench [--runs N] [--verbose] [--viewer PATH] [--floor PATH] "
                "[--shim PATH]");
    }
    if (viewers.empty())
        viewers.push_back(besideSelf("colvantrix"));
    const std::string data = Bench_data_file();
    if (data.empty())
        die("cannot write the data file");

    Server server = startServer();
    std::vector<Run> floorRuns;
    std::vector<std::vector<Run>> viewerRuns(viewers.size());
    bool allSeen = true;
    {
        Watcher watcher(server.display);
        // One start of each first, not counted: the disk cache and the
        // server's first client are not what a user meets twice.
        launch(server, watcher, floorProgram, {}, shim, data, windowShown);
        for (const std::string &viewer : viewers)
            launch(server, watcher, viewer, {data}, shim, data, curvesShown);
        // Alternated, so that all meet the same load on the machine.
        for (int i = 0; i < runs; i++) {
            floorRuns.push_back(launch(server, watcher, floorProgram, {}, shim, data, windowShown));
            allSeen = allSeen && floorRuns.back().seen;
            for (size_t n = 0; n < viewers.size(); n++) {
                viewerRuns[n].push_back(
                    launch(server, watcher, viewers[n], {data}, shim, data, curvesShown));
                allSeen = allSeen && viewerRuns[n].back().seen;
            }
        }
    }
    stopServer(server);
    unlink(data.c_str());

    auto seen = [](const std::vector<Run> &rs) {
        std::vector<Run> out;
        for (const Run &r : rs)
            if (r.seen)
                out.push_back(r);
        return out;
    };
    const std::vector<Run> f = seen(floorRuns);
    for (size_t n = 0; n < viewers.size(); n++) {
        const std::vector<Run> v = seen(viewerRuns[n]);
        report(viewers[n], f, v, runs, verbose);
        allSeen = allSeen && !v.empty();
    }
    if (!allSeen)
        std::printf("NOT every run showed its picture\n");
    return allSeen && !f.empty() ? 0 : 1;
}
