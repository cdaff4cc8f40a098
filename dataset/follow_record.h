/* follow_record.h - between the reader (open.cpp) and Follow_file
 * (follow.cpp): what each read leaves behind for the next Follow_file to
 * compare the file against, and a read that can go on from where the last
 * one stopped.  For the reader's own files only. */
#ifndef COLVANTRIX_FOLLOW_RECORD_H
#define COLVANTRIX_FOLLOW_RECORD_H

#include "platform.h"

#include <stddef.h>

/* Bytes kept of the file's start, and of what lies just before the point a
 * read would go on from: enough to tell another file or a rewrite, few
 * enough to read back on every change. */
#define FOLLOW_SAMPLE 4096

typedef struct FOLLOW_RECORD {
    int valid;                 /* a read has left it */
    PLATFORM_FILE_STATE state; /* the file as it was when it was opened */
    int options;               /* Open_options() of that read */
    int tookUnfinished;        /* a last line without newline was read as a row */
    int atRowLimit;            /* stopped at DATA_MAX_ROWS rows, more to come (no READ_NEWEST) */
    int resumable;             /* a read can go on from resumeAt (see Read_open_file) */
    long long resumeAt;        /* the first byte of the first line not taken */
    char head[FOLLOW_SAMPLE];  /* the file's first bytes */
    size_t headLength;
    char tail[FOLLOW_SAMPLE];  /* the bytes just before resumeAt */
    size_t tailLength;
} FOLLOW_RECORD;

/* The record the last successful read left; valid is 0 before any.  Owned
 * by the reader, changed by the next read. */
const FOLLOW_RECORD *Follow_record(void);

/* Reads the open regular `file` (from Platform_open_regular, whose state
 * is *state) into `data`, and closes it.  With `resume` set (only when
 * Follow_record()->resumable and the options are the record's), goes on
 * from the record's resumeAt, the rows, report and options' state carrying
 * on exactly as one read of the whole file would; otherwise reads the whole
 * file.  With `completeLinesOnly` set, a last line without newline is left
 * out.  Returns 1; a file whose reading fails part way is read up to there,
 * as Open does. */
int Read_open_file(int file, const PLATFORM_FILE_STATE *state, int resume, int completeLinesOnly);

/* Reads the `n` bytes at `offset` of the open `file` into `out`, moving
 * its position.  Returns 1 when all of them came, 0 otherwise (`out` then
 * holds an unknown part of them). */
int Read_bytes_at(int file, long long offset, char *out, size_t n);

/* Fresh buffers hold no read: the record is forgotten (the next
 * Follow_file reads whole) and Row_first() is 0. */
void Reader_forget(void);

/* Open_failure() is to say `failure` (OPEN_FAILED_*). */
void Open_note_failure(int failure);

#endif
