// unopenable_paths_windows.cpp - a named pipe with a listening server (so
// that opening it would connect), the NUL device and a volume among the
// paths Open refuses.
#include "unopenable_paths.h"

#include <filesystem>

#include <windows.h>

namespace {

HANDLE pipeServer = INVALID_HANDLE_VALUE;

std::string pipeName() { return "\\\\.\\pipe\\colvantrix_test_" + std::to_string(GetCurrentProcessId()); }

} // namespace

std::vector<std::string> unopenablePaths(const std::string &scratch)
{
    (void)scratch;
    pipeServer = CreateNamedPipeA(pipeName().c_str(), PIPE_ACCESS_OUTBOUND,
                                  PIPE_TYPE_BYTE | PIPE_NOWAIT, 1, 4096, 4096, 0, NULL);
    if (pipeServer == INVALID_HANDLE_VALUE)
        return {};
    return {"C:/nonexistent/colvantrix/file.dat",
            std::filesystem::temp_directory_path().generic_string(),
            pipeName(),
            "NUL",
            "\\\\.\\C:",
            "//./C:",
            ""};
}

void removeUnopenablePaths(const std::string &scratch)
{
    (void)scratch;
    if (pipeServer != INVALID_HANDLE_VALUE)
        CloseHandle(pipeServer);
    pipeServer = INVALID_HANDLE_VALUE;
}
