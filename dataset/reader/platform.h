/* platform.h - what the reader needs from the operating system: reading a
 * file that is a regular file, and converting a number the way sscanf "%f"
 * does in the C locale.
 *
 * Two implementations, one picked by the build when the program is linked:
 * posix/platform_posix.cpp (open, fstat, read, sscanf under the C locale)
 * and windows/platform_windows.cpp (the wide-character file API, and a
 * conversion of our own that needs neither scanf nor a locale).  Both give
 * the same results for the same bytes; where C libraries disagree, the
 * POSIX build on glibc is the reference.  Threads may open, read and
 * close files of their own at the same time, and Platform_read_at a
 * handle from Platform_open_again beside another thread's reads of the
 * first; Platform_scan_float is for one thread at a time. */
#ifndef COLVANTRIX_PLATFORM_H
#define COLVANTRIX_PLATFORM_H

#include <stddef.h>

/* Opens the file at `path` (UTF-8, read only, owned by the caller) for
 * reading, only when it is a regular file: never a directory, FIFO, pipe,
 * socket or device, and without waiting on one.  Returns a handle >= 0 for
 * Platform_read and Platform_close.  Returns -1 when it cannot, with
 * *failure set to why: OPEN_FAILED_MISSING, OPEN_FAILED_NOT_REGULAR,
 * OPEN_FAILED_NO_PERMISSION, OPEN_FAILED_NAME_TOO_LONG or OPEN_FAILED_OTHER
 * (see dataset.h).  At most
 * a few files are open at once; the reader keeps one. */
int Platform_open_regular(const char *path, int *failure);

/* Reads up to `size` bytes of the file into `buffer`.  Returns how many it
 * read (> 0), 0 at the end of the file, -1 on a read error.  An interrupted
 * read is tried again, not reported. */
long Platform_read(int file, char *buffer, size_t size);

/* What tells one file from another, and a file from itself a moment ago. */
typedef struct PLATFORM_FILE_STATE {
    unsigned long long volume; /* device (POSIX) or volume serial number (Windows) */
    unsigned long long index;  /* inode (POSIX) or file index (Windows) on that volume */
    long long size;            /* bytes */
    long long modified;        /* last write, in nanoseconds (any epoch, the same each call) */
} PLATFORM_FILE_STATE;

/* Fills *state for the open `file`.  Returns 1, or 0 with *state all zero
 * when the system cannot say. */
int Platform_file_state(int file, PLATFORM_FILE_STATE *state);

/* Moves the open `file` to byte `offset` (>= 0), where the next
 * Platform_read starts.  Returns 1, or 0 when it cannot. */
int Platform_seek(int file, long long offset);

/* A second handle to the open `file`, for a thread of its own to read with
 * Platform_read_at while this one goes on with Platform_read: neither
 * moves where the other reads.  Returns it (>= 0), or -1 when the system
 * gives none (the caller then reads with one thread).  Close it with
 * Platform_close, on the thread that opened it. */
int Platform_open_again(int file);

/* Reads up to `size` bytes at byte `offset` of a handle from
 * Platform_open_again.  Returns as Platform_read does. */
long Platform_read_at(int file, char *buffer, size_t size, long long offset);

/* Closes a handle from Platform_open_regular or Platform_open_again. */
void Platform_close(int file);

/* Converts the NUL-terminated `token` as sscanf(token, "%f", out) does in
 * the C locale, whatever the process's locale: hex floats, inf, infinity,
 * nan (any "(...)" after it left unread) and out-of-range values included.
 * Returns 1 and stores the value in *out when that sscanf would store one,
 * bit for bit the same; returns 0 and leaves *out alone when it would not. */
int Platform_scan_float(const char *token, float *out);

#endif
