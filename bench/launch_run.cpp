// launch_run.cpp - starts one program with the shim preloaded, watches the
// screen for its picture, then collects the shim's marks from the pipe.
// The marks are read once the program is dead: only then has the pipe
// everything it will get, and the read ends instead of waiting.
#include "launch_run.h"

#include "launch_common.h"
#include "launch_server.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace launch_bench {

namespace {

const int kReportFd = 100;         // where the shim finds its pipe
const double kPollSeconds = 0.002; // between two looks at the screen
const double kGiveUpSeconds = 20;  // a start slower than this is a failure

// What the watch of one start came to.
struct Sighting {
    bool ended = false; // the program ended before its picture showed
    double at = 0;      // when the picture was seen; 0 when it was not
};

std::vector<char *> argvOf(const std::string &program, const std::vector<std::string> &args)
{
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(program.c_str()));
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// In the child: the program must find the private server and the shim its
// pipe, and must not pick a Wayland session the benchmark cannot watch.
[[noreturn]] void execWithShim(const Server &server, const std::string &shim,
                               const std::string &dataPath, int reportFd,
                               const std::vector<char *> &argv)
{
    dup2(reportFd, kReportFd);
    setenv("DISPLAY", server.display.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", server.runtimeDir.c_str(), 1);
    setenv("LD_PRELOAD", shim.c_str(), 1);
    setenv("LAUNCH_SHIM_FD", std::to_string(kReportFd).c_str(), 1);
    setenv("LAUNCH_SHIM_DATA", dataPath.c_str(), 1);
    setenv("LAUNCH_SHIM_PID", std::to_string(getpid()).c_str(), 1);
    useOnlyX();
    execv(argv[0], argv.data());
    _exit(127);
}

// The time of a sighting is that of the look that found it, not of the
// answer: the read-back itself takes a while.
Sighting watchFor(Watcher &watcher, PictureTest shown, pid_t pid, const std::string &program,
                  double start)
{
    Sighting s;
    for (;;) {
        const double looked = now();
        if (shown(watcher.count())) {
            s.at = looked;
            return s;
        }
        int status;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "launch_bench: %s ended before its picture showed\n",
                         program.c_str());
            s.ended = true;
            return s;
        }
        if (looked - start > kGiveUpSeconds) {
            std::fprintf(stderr, "launch_bench: no picture from %s after %.0f s\n",
                         program.c_str(), kGiveUpSeconds);
            return s;
        }
        sleepFor(kPollSeconds);
    }
}

std::string readAll(int fd)
{
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(got));
    return text;
}

// The shim's "name nanoseconds" lines as times from `start`; marks after
// the picture belong to what the user sees next, not to the start.
std::map<std::string, std::vector<double>> marksOf(const std::string &text, double start,
                                                   double seenAt)
{
    std::map<std::string, std::vector<double>> marks;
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
            marks[name].push_back(t);
    }
    return marks;
}

// Leave the screen as it was before the next start.
void waitForEmptyScreen(Watcher &watcher)
{
    const double clearing = now();
    while (anythingShown(watcher.count()) && now() - clearing < 5)
        sleepFor(0.01);
    sleepFor(0.05);
}

} // namespace

Run launch(const Server &server, Watcher &watcher, const std::string &program,
           const std::vector<std::string> &args, const std::string &shim,
           const std::string &dataPath, PictureTest shown)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        die("no pipe");
    const std::vector<char *> argv = argvOf(program, args);

    Run run;
    const double start = now();
    const pid_t pid = fork();
    if (pid == 0)
        execWithShim(server, shim, dataPath, fds[1], argv);
    close(fds[1]);
    if (pid < 0)
        die("cannot start " + program);

    const Sighting sighting = watchFor(watcher, shown, pid, program, start);
    if (sighting.ended) {
        close(fds[0]);
        return run;
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    run.marks = marksOf(readAll(fds[0]), start, sighting.at);
    close(fds[0]);
    waitForEmptyScreen(watcher);

    if (sighting.at > 0) {
        run.seen = true;
        run.total = sighting.at - start;
    }
    return run;
}

} // namespace launch_bench
