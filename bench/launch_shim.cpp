// launch_shim.cpp - preloaded by launch_bench into the viewer (and into the
// floor program) to tell where the start-up time goes, without any timing
// code in the program itself.
//
// It stands in front of a few shared-library calls that mark the phases of
// a start and writes one line per mark, "name nanoseconds\n" on
// CLOCK_MONOTONIC, to the pipe whose descriptor LAUNCH_SHIM_FD names, from
// the process whose id LAUNCH_SHIM_PID gives:
//   main         the process has loaded its libraries and enters main
//   qt_begin     the QApplication constructor is entered ...
//   qt_end       ... and returns
//   ui_begin     QUiLoader::load is entered ...
//   ui_end       ... and returns
//   read_begin   the file LAUNCH_SHIM_DATA is opened ...
//   read_end     ... and closed again
//   loop         an event loop starts (QEventLoop::exec)
//   replot       the graph draws itself (QCustomPlot::replot, each time) ...
//   replot_end   ... and is done
//   frame        a picture goes to the X server (each time)
// Each call is passed on unchanged.  Without LAUNCH_SHIM_FD it only passes
// calls on.  One write() per line: lines from two threads never mix.
#include <dlfcn.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/types.h>
#include <time.h>
#include <unistd.h>

#include <atomic>

namespace {

int reportFd()
{
    static int fd = [] {
        const char *v = getenv("LAUNCH_SHIM_FD");
        return v && *v ? atoi(v) : -1;
    }();
    return fd;
}

// Only the process started by the harness reports: the preload and the
// pipe are inherited by whatever it starts in turn (Qt's D-Bus client forks
// a helper when there is no session bus), and a forked child goes on with
// the parent's state.
bool isReporter()
{
    static const long reporter = [] {
        const char *v = getenv("LAUNCH_SHIM_PID");
        return v && *v ? atol(v) : -1L;
    }();
    return reporter == (long)getpid();
}

void mark(const char *name)
{
    const int fd = reportFd();
    if (fd < 0 || !isReporter())
        return;
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    char line[96];
    const int n = snprintf(line, sizeof line, "%s %lld\n", name,
                           (long long)t.tv_sec * 1000000000LL + t.tv_nsec);
    if (n > 0 && write(fd, line, (size_t)n) < 0) {
        // Nobody listens any more; the program must go on regardless.
    }
}

template <typename F> F next(const char *symbol)
{
    void *f = dlsym(RTLD_NEXT, symbol);
    if (!f) {
        fprintf(stderr, "launch_shim: %s not found\n", symbol);
        abort();
    }
    return reinterpret_cast<F>(f);
}

// For a library Qt loads privately (its X plugin's), which RTLD_NEXT does not
// search: it is loaded by the time the call comes here.
template <typename F> F inLibrary(const char *library, const char *symbol)
{
    void *lib = dlopen(library, RTLD_NOW | RTLD_NOLOAD);
    void *f = lib ? dlsym(lib, symbol) : nullptr;
    if (!f) {
        fprintf(stderr, "launch_shim: %s not found in %s\n", symbol, library);
        abort();
    }
    return reinterpret_cast<F>(f);
}

// The descriptor the data file was opened on, while it is open.
std::atomic<int> dataFd{-1};

void noteOpen(const char *path, int fd)
{
    static const char *wanted = getenv("LAUNCH_SHIM_DATA");
    if (fd >= 0 && wanted && path && strcmp(path, wanted) == 0) {
        dataFd = fd;
        mark("read_begin");
    }
}

// Marks the first few frames only: the first one that shows the curves is
// what counts, and a stuck program must not fill the pipe.
void noteFrame()
{
    static std::atomic<int> frames{0};
    if (frames++ < 16)
        mark("frame");
}

using MainFn = int (*)(int, char **, char **);
MainFn realMain;

int markedMain(int argc, char **argv, char **envp)
{
    mark("main");
    return realMain(argc, argv, envp);
}

} // namespace

extern "C" {

int __libc_start_main(MainFn main, int argc, char **argv, void (*init)(), void (*fini)(),
                      void (*rtldFini)(), void *stackEnd)
{
    using Start = int (*)(MainFn, int, char **, void (*)(), void (*)(), void (*)(), void *);
    realMain = main;
    return next<Start>("__libc_start_main")(markedMain, argc, argv, init, fini, rtldFini,
                                            stackEnd);
}

// The reader opens with constant flags; the fortified and 64-bit names are
// covered too, whichever the build picks.
int open(const char *path, int flags, ...)
{
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list ap;
        va_start(ap, flags);
        mode = (mode_t)va_arg(ap, int);
        va_end(ap);
    }
    static auto real = next<int (*)(const char *, int, ...)>("open");
    const int fd = real(path, flags, mode);
    noteOpen(path, fd);
    return fd;
}

int open64(const char *path, int flags, ...)
{
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list ap;
        va_start(ap, flags);
        mode = (mode_t)va_arg(ap, int);
        va_end(ap);
    }
    static auto real = next<int (*)(const char *, int, ...)>("open64");
    const int fd = real(path, flags, mode);
    noteOpen(path, fd);
    return fd;
}

int __open_2(const char *path, int flags)
{
    static auto real = next<int (*)(const char *, int)>("__open_2");
    const int fd = real(path, flags);
    noteOpen(path, fd);
    return fd;
}

int __open64_2(const char *path, int flags)
{
    static auto real = next<int (*)(const char *, int)>("__open64_2");
    const int fd = real(path, flags);
    noteOpen(path, fd);
    return fd;
}

int close(int fd)
{
    static auto real = next<int (*)(int)>("close");
    int expected = fd;
    if (fd >= 0 && dataFd.compare_exchange_strong(expected, -1))
        mark("read_end");
    return real(fd);
}

// Qt's entry points, by their mangled names: the shim needs no Qt header,
// only the calling convention of a member function (this first).

void shimQApplication(void *self, int &argc, char **argv, int flags)
    __asm__("_ZN12QApplicationC1ERiPPci");
void shimQApplication(void *self, int &argc, char **argv, int flags)
{
    static auto real = next<void (*)(void *, int &, char **, int)>("_ZN12QApplicationC1ERiPPci");
    mark("qt_begin");
    real(self, argc, argv, flags);
    mark("qt_end");
}

void *shimUiLoad(void *self, void *device, void *parent)
    __asm__("_ZN9QUiLoader4loadEP9QIODeviceP7QWidget");
void *shimUiLoad(void *self, void *device, void *parent)
{
    static auto real = next<void *(*)(void *, void *, void *)>(
        "_ZN9QUiLoader4loadEP9QIODeviceP7QWidget");
    mark("ui_begin");
    void *w = real(self, device, parent);
    mark("ui_end");
    return w;
}

int shimLoopExec(void *self, int flags) __asm__("_ZN10QEventLoop4execE6QFlagsINS_17ProcessEventsFlagEE");
int shimLoopExec(void *self, int flags)
{
    static auto real =
        next<int (*)(void *, int)>("_ZN10QEventLoop4execE6QFlagsINS_17ProcessEventsFlagEE");
    mark("loop");
    return real(self, flags);
}

void shimReplot(void *self, int priority) __asm__("_ZN11QCustomPlot6replotENS_15RefreshPriorityE");
void shimReplot(void *self, int priority)
{
    static auto real = next<void (*)(void *, int)>("_ZN11QCustomPlot6replotENS_15RefreshPriorityE");
    // A queued replot only asks for one later; the drawing is the others.
    if (priority == 3) {
        real(self, priority);
        return;
    }
    mark("replot");
    real(self, priority);
    mark("replot_end");
}

// Qt's X backing store sends a picture with one of these.  The cookie they
// return is a plain struct of one unsigned int.
struct Cookie {
    unsigned int sequence;
};

Cookie xcb_shm_put_image(void *c, uint32_t drawable, uint32_t gc, uint16_t totalWidth,
                         uint16_t totalHeight, uint16_t srcX, uint16_t srcY, uint16_t srcWidth,
                         uint16_t srcHeight, int16_t dstX, int16_t dstY, uint8_t depth,
                         uint8_t format, uint8_t sendEvent, uint32_t shmseg, uint32_t offset)
{
    using Fn = Cookie (*)(void *, uint32_t, uint32_t, uint16_t, uint16_t, uint16_t, uint16_t,
                          uint16_t, uint16_t, int16_t, int16_t, uint8_t, uint8_t, uint8_t,
                          uint32_t, uint32_t);
    static auto real = inLibrary<Fn>("libxcb-shm.so.0", "xcb_shm_put_image");
    noteFrame();
    return real(c, drawable, gc, totalWidth, totalHeight, srcX, srcY, srcWidth, srcHeight, dstX,
                dstY, depth, format, sendEvent, shmseg, offset);
}

Cookie xcb_put_image(void *c, uint8_t format, uint32_t drawable, uint32_t gc, uint16_t width,
                     uint16_t height, int16_t dstX, int16_t dstY, uint8_t leftPad, uint8_t depth,
                     uint32_t dataLen, const uint8_t *data)
{
    using Fn = Cookie (*)(void *, uint8_t, uint32_t, uint32_t, uint16_t, uint16_t, int16_t,
                          int16_t, uint8_t, uint8_t, uint32_t, const uint8_t *);
    static auto real = inLibrary<Fn>("libxcb.so.1", "xcb_put_image");
    noteFrame();
    return real(c, format, drawable, gc, width, height, dstX, dstY, leftPad, depth, dataLen, data);
}

} // extern "C"
