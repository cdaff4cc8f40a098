/* platform_posix.cpp - the reader's door to a POSIX system. */
#include "../platform.h"

#include "../reader_types.h"

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <fcntl.h>
#include <locale.h>
#include <sys/stat.h>
#include <unistd.h>

static locale_t cLocale;

int Platform_open_regular(const char *path, int *failure)
{
    /* O_NONBLOCK so that a FIFO cannot hold the window; only regular files
     * are data files. */
    const int file = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (file < 0) {
        *failure = errno == ENOENT || errno == ENOTDIR ? OPEN_FAILED_MISSING
                   : errno == EACCES                   ? OPEN_FAILED_NO_PERMISSION
                   : errno == ENAMETOOLONG             ? OPEN_FAILED_NAME_TOO_LONG
                                                       : OPEN_FAILED_OTHER;
        return -1;
    }
    struct stat info;
    if (fstat(file, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(file);
        *failure = OPEN_FAILED_NOT_REGULAR;
        return -1;
    }
    return file;
}

long Platform_read(int file, char *buffer, size_t size)
{
    for (;;) {
        const ssize_t got = read(file, buffer, size);
        if (got >= 0)
            return (long)got;
        if (errno != EINTR)
            return -1;
    }
}

int Platform_file_state(int file, PLATFORM_FILE_STATE *state)
{
    struct stat info;
    *state = PLATFORM_FILE_STATE{0, 0, 0, 0};
    if (fstat(file, &info) != 0)
        return 0;
    state->volume = (unsigned long long)info.st_dev;
    state->index = (unsigned long long)info.st_ino;
    state->size = (long long)info.st_size;
    state->modified = (long long)info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec;
    return 1;
}

int Platform_seek(int file, long long offset)
{
    return lseek(file, (off_t)offset, SEEK_SET) == (off_t)offset;
}

/* pread moves no offset, so a copy of the descriptor, sharing the one
 * offset Platform_read moves, is all a second reader needs. */
int Platform_open_again(int file) { return fcntl(file, F_DUPFD_CLOEXEC, 0); }

long Platform_read_at(int file, char *buffer, size_t size, long long offset)
{
    for (;;) {
        const ssize_t got = pread(file, buffer, size, (off_t)offset);
        if (got >= 0)
            return (long)got;
        if (errno != EINTR)
            return -1;
    }
}

void Platform_close(int file) { close(file); }

int Platform_scan_float(const char *token, float *out)
{
    if (!cLocale)
        cLocale = newlocale(LC_ALL_MASK, "C", (locale_t)0);
    /* The desktop's locale may use a decimal comma; the format does not. */
    locale_t previous = cLocale ? uselocale(cLocale) : (locale_t)0;
    float value;
    const int converted = sscanf(token, "%f", &value) == 1;
    if (cLocale)
        uselocale(previous);
    if (converted)
        *out = value;
    return converted;
}
