/* platform_windows.cpp - the reader's door to Windows.
 *
 * Paths arrive as UTF-8 and go to the wide-character API, so any name the
 * file dialog can give opens.  The file is read as bytes, not in the C
 * library's text mode, so that a file reads exactly as it does on Linux: a
 * carriage return is left to the reader (which already copes with it) and
 * a Ctrl-Z byte does not end the file early.  Numbers go through
 * Scan_c_float, not the C library's scanf, whose results differ from
 * glibc's and may follow the desktop's locale. */
#include "../platform.h"

#include "../reader_types.h"
#include "scan_c_float.h"

#include <windows.h>

#include <mutex>

/* Handles given out are indexes into this table: the reader's file, a
 * second read's on its thread, and one more handle for a long read of
 * each.  Reads on several threads open and close handles: a slot is
 * taken and given back under the lock, held only for that, so that a
 * slow opening (a network drive) holds up no other thread. */
#define OPEN_FILES_MAX 8
static HANDLE openFiles[OPEN_FILES_MAX];
static std::mutex openFilesLock;

/* Long enough for any path the wide API takes; each thread opens with its
 * own. */
static thread_local wchar_t widePath[32768];

/* Puts the open `file` in a free slot and returns it; -1, the file
 * closed, when every slot is taken. */
static int Take_slot(HANDLE file)
{
    {
        const std::lock_guard<std::mutex> hold(openFilesLock);
        for (int slot = 0; slot < OPEN_FILES_MAX; slot++)
            if (openFiles[slot] == NULL) {
                openFiles[slot] = file;
                return slot;
            }
    }
    CloseHandle(file);
    return -1;
}

/* The longest name a folder or file may have on the file systems Windows
 * writes: a longer one exists nowhere, and that, not its absence, is why
 * it cannot be opened. */
#define NAME_MAX_UNITS 255

static int Has_name_too_long(const wchar_t *path)
{
    int run = 0;
    for (const wchar_t *p = path; *p; p++) {
        run = *p == L'\\' || *p == L'/' ? 0 : run + 1;
        if (run > NAME_MAX_UNITS)
            return 1;
    }
    return 0;
}

static int Failure_of(DWORD error)
{
    if (Has_name_too_long(widePath))
        return OPEN_FAILED_NAME_TOO_LONG;
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_DIRECTORY:
        return OPEN_FAILED_MISSING;
    case ERROR_PIPE_BUSY:
        return OPEN_FAILED_NOT_REGULAR;
    case ERROR_FILENAME_EXCED_RANGE:
        return OPEN_FAILED_NAME_TOO_LONG;
    case ERROR_ACCESS_DENIED: {
        /* Opening a directory as a file is refused the same way. */
        const DWORD attributes = GetFileAttributesW(widePath);
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            return OPEN_FAILED_NOT_REGULAR;
        return OPEN_FAILED_NO_PERMISSION;
    }
    default:
        return OPEN_FAILED_OTHER;
    }
}

int Platform_open_regular(const char *path, int *failure)
{
    /* "\\.\" names devices (disks and volumes too, which the checks below
     * would take for files); a data file is never one. */
    if ((path[0] == '\\' || path[0] == '/') && (path[1] == '\\' || path[1] == '/') &&
        path[2] == '.' && (path[3] == '\\' || path[3] == '/')) {
        *failure = OPEN_FAILED_NOT_REGULAR;
        return -1;
    }
    if (MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path, -1, widePath,
                            (int)(sizeof widePath / sizeof widePath[0])) == 0) {
        /* Not UTF-8: no file can have that name.  Too long: none may. */
        *failure = GetLastError() == ERROR_INSUFFICIENT_BUFFER ? OPEN_FAILED_NAME_TOO_LONG
                                                               : OPEN_FAILED_MISSING;
        return -1;
    }
    /* Shared for writing and deleting, so that a logger writing the file
     * is never locked out by the viewer. */
    const HANDLE file = CreateFileW(widePath, GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                                    OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, NULL);
    if (file == INVALID_HANDLE_VALUE) {
        *failure = Failure_of(GetLastError());
        return -1;
    }
    BY_HANDLE_FILE_INFORMATION info;
    if (GetFileType(file) != FILE_TYPE_DISK || !GetFileInformationByHandle(file, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        CloseHandle(file);
        *failure = OPEN_FAILED_NOT_REGULAR;
        return -1;
    }
    const int slot = Take_slot(file);
    if (slot < 0)
        *failure = OPEN_FAILED_OTHER;
    return slot;
}

long Platform_read(int file, char *buffer, size_t size)
{
    /* ReadFile counts in DWORDs. */
    const DWORD ask = size > (1u << 30) ? (DWORD)(1u << 30) : (DWORD)size;
    DWORD got = 0;
    if (!ReadFile(openFiles[file], buffer, ask, &got, NULL))
        return GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
    return (long)got;
}

int Platform_file_state(int file, PLATFORM_FILE_STATE *state)
{
    BY_HANDLE_FILE_INFORMATION info;
    *state = PLATFORM_FILE_STATE{0, 0, 0, 0};
    if (!GetFileInformationByHandle(openFiles[file], &info))
        return 0;
    state->volume = info.dwVolumeSerialNumber;
    state->index = ((unsigned long long)info.nFileIndexHigh << 32) | info.nFileIndexLow;
    state->size = (long long)(((unsigned long long)info.nFileSizeHigh << 32) | info.nFileSizeLow);
    /* FILETIME counts 100-nanosecond steps from 1601; from 1970 they fit
     * in nanoseconds. */
    const unsigned long long written =
        ((unsigned long long)info.ftLastWriteTime.dwHighDateTime << 32) |
        info.ftLastWriteTime.dwLowDateTime;
    state->modified = ((long long)written - 116444736000000000LL) * 100;
    return 1;
}

int Platform_seek(int file, long long offset)
{
    LARGE_INTEGER to;
    to.QuadPart = offset;
    return SetFilePointerEx(openFiles[file], to, NULL, FILE_BEGIN) != 0;
}

int Platform_open_again(int file)
{
    /* A handle of its own has a file pointer of its own: a read at an
     * offset moves only that one. */
    const HANDLE again = ReOpenFile(openFiles[file], GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, 0);
    if (again == INVALID_HANDLE_VALUE)
        return -1;
    return Take_slot(again);
}

long Platform_read_at(int file, char *buffer, size_t size, long long offset)
{
    const DWORD ask = size > (1u << 30) ? (DWORD)(1u << 30) : (DWORD)size;
    OVERLAPPED at = {};
    at.Offset = (DWORD)((unsigned long long)offset & 0xFFFFFFFFu);
    at.OffsetHigh = (DWORD)((unsigned long long)offset >> 32);
    DWORD got = 0;
    if (!ReadFile(openFiles[file], buffer, ask, &got, &at))
        return GetLastError() == ERROR_HANDLE_EOF ? 0 : -1;
    return (long)got;
}

void Platform_close(int file)
{
    CloseHandle(openFiles[file]);
    const std::lock_guard<std::mutex> hold(openFilesLock);
    openFiles[file] = NULL;
}

int Platform_scan_float(const char *token, float *out) { return Scan_c_float(token, out); }
