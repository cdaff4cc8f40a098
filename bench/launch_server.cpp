// launch_server.cpp - starts and stops the private Xvfb of the launch
// benchmark, with a runtime folder of its own for the programs.
#include "launch_server.h"

#include "launch_common.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace launch_bench {

namespace {

// Xvfb writes its display number to the pipe once it accepts clients,
// which spares guessing a free display and polling for the socket.
[[noreturn]] void execServer(int displayFd)
{
    const std::string fd = std::to_string(displayFd);
    fcntl(displayFd, F_SETFD, 0);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 2);
    const std::string screen =
        std::to_string(kScreenWidth) + "x" + std::to_string(kScreenHeight) + "x24";
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
           "-nolisten", "tcp", (char *)nullptr);
    _exit(127);
}

} // namespace

Server startServer()
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        die("no pipe");
    Server s;
    s.pid = fork();
    if (s.pid == 0)
        execServer(fds[1]);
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

} // namespace launch_bench
