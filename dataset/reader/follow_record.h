/* follow_record.h - between the reader's read (read_file.cpp) and its
 * follow (follow.cpp): what each read leaves behind for the next follow to
 * compare the file against, and whether a read can go on from where the
 * last one stopped. */
#ifndef COLVANTRIX_FOLLOW_RECORD_H
#define COLVANTRIX_FOLLOW_RECORD_H

#include "platform.h"
#include "reader_types.h"

#include <stddef.h>

/* Bytes kept of the file's start, and of what lies just before the point a
 * read would go on from: enough to tell another file or a rewrite, few
 * enough to read back on every change. */
#define FOLLOW_SAMPLE 4096

typedef struct FOLLOW_RECORD {
    int valid;                 /* a read has left it */
    PLATFORM_FILE_STATE state; /* the file as it was when it was opened */
    int options;               /* the options of that read */
    READ_COLUMN_LIST columnList; /* and its columns */
    int tookUnfinished;        /* a last line without newline was read as a row */
    int atRowLimit;            /* stopped at the most rows the store holds, more to come
                                  (no READ_NEWEST; READ_ALL: memory had no room) */
    int resumable;             /* a read can go on from resumeAt (see Read_open_file) */
    long long resumeAt;        /* the first byte of the first line not taken */
    char head[FOLLOW_SAMPLE];  /* the file's first bytes */
    size_t headLength;
    char tail[FOLLOW_SAMPLE];  /* the bytes just before resumeAt */
    size_t tailLength;
} FOLLOW_RECORD;

#endif
