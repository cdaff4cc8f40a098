// follow_viewer.cpp - starts, drives, measures and stops the viewer of the
// follow benchmark.
#include "follow_viewer.h"

#include "launch_common.h"
#include "launch_server.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace launch_bench {

namespace {

// Runs `command` through the shell with the private server as the display
// and returns what it printed.
std::string capture(const Server &server, const std::string &command)
{
    // The DISPLAY assignment and the redirection each reach just one simple command, so a pipeline
    // or a list passed in would run partly without them.
    const std::string line = "DISPLAY=" + server.display + " " + command + " 2>/dev/null";
    FILE *p = popen(line.c_str(), "r");
    if (!p)
        return {};
    std::string out;
    char buffer[512];
    for (size_t got; (got = fread(buffer, 1, sizeof buffer, p)) > 0;)
        out.append(buffer, got);
    pclose(p);
    return out;
}

} // namespace

ViewerOptions viewerOptions(const std::string &program)
{
    std::string help;
    // Standard error is merged in, so help printed there is found too; if the shell cannot be
    // started, help stays empty and every option reads as false.
    if (FILE *p = popen(("'" + program + "' --help 2>&1").c_str(), "r")) {
        char buffer[512];
        for (size_t got; (got = fread(buffer, 1, sizeof buffer, p)) > 0;)
            help.append(buffer, got);
        pclose(p);
    }
    ViewerOptions o;
    o.follow = help.find("--follow") != std::string::npos;
    o.newest = help.find("--newest") != std::string::npos;
    // The trailing space keeps a longer option that merely begins with --all from matching.
    o.all = help.find("--all ") != std::string::npos;
    return o;
}

pid_t startViewer(const Server &server, const std::string &program,
                  const std::vector<std::string> &args)
{
    // The pointers borrow the strings of program and args, which must stay unchanged until execv;
    // the closing null ends the list.
    std::vector<char *> argv;
    argv.push_back(const_cast<char *>(program.c_str()));
    for (const std::string &a : args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0)
        die("cannot start " + program);
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        setenv("DISPLAY", server.display.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", server.runtimeDir.c_str(), 1);
        useOnlyX();
        execv(argv[0], argv.data());
        // _exit leaves the parent's buffered output and exit handlers, copied by fork, alone. The
        // parent still gets a valid pid, so a failed exec shows only later, as a missing window or
        // a time of -1.
        _exit(127);
    }
    return pid;
}

bool prepareWindow(const Server &server, bool followByKeys, double waitSeconds)
{
    std::string window;
    for (const double start = now(); window.empty() && now() - start < waitSeconds;) {
        const std::string ids = capture(server, "xdotool search --onlyvisible --name '^Colvantrix'");
        // Output of "123\n456\n" gives "123"; no output gives an empty string, and the search goes
        // on.
        window = ids.substr(0, ids.find_first_of(" \n"));
        if (window.empty())
            sleepFor(0.05);
    }
    if (window.empty())
        return false;
    capture(server, "xdotool mousemove 0 0");
    if (!followByKeys)
        return true;
    // The keys below name no window and so go to the focused one, hence the wait for focus.
    capture(server, "xdotool windowfocus --sync " + window);
    for (const char *key : {"alt+f", "f"}) {
        capture(server, std::string("xdotool key --clearmodifiers ") + key);
        sleepFor(0.15);
    }
    return true;
}

double cpuSeconds(pid_t pid)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", int(pid));
    FILE *f = std::fopen(path, "r");
    if (!f)
        return -1;
    char text[1024];
    const size_t n = std::fread(text, 1, sizeof text - 1, f);
    std::fclose(f);
    text[n] = '\0';
    // The name in parentheses may hold spaces: the fields count from its end.
    const char *p = std::strrchr(text, ')');
    if (!p)
        return -1;
    char state;
    unsigned long long utime = 0, stime = 0;
    // p + 2 skips ") " to the state, field 3; ten fields are passed over, then come utime and
    // stime, fields 14 and 15. A zombie keeps its entry until reaped, so state Z counts as ended.
    if (std::sscanf(p + 2, "%c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &state,
                    &utime, &stime) != 3 ||
        state == 'Z')
        return -1;
    // Both are in clock ticks: at 100 a second, 150 + 50 ticks give 2.0 seconds.
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

void stopViewer(pid_t pid)
{
    kill(pid, SIGKILL);
    // Once reaped, the pid may be given to another process, so it must not be passed to cpuSeconds
    // or here again.
    waitpid(pid, nullptr, 0);
}

} // namespace launch_bench
