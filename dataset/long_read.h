/* long_read.h - a read of every row (READ_ALL) in the window: on a thread
 * of its own while the window waits, kept painted, with how far it has come
 * in the status line and Escape to stop it.
 *
 * A read of the format's 100000 rows takes a few tens of milliseconds; one
 * of every row of a logger's file can take seconds, and a window that
 * neither paints nor answers for that long looks hung. */
#ifndef COLVANTRIX_LONG_READ_H
#define COLVANTRIX_LONG_READ_H

#include "read_ahead.h"

#include <stddef.h>

/* How long a read goes before the status line says how far it has come. */
#define LONG_READ_TOLD_AFTER_MS 250

/* As Read_data_file, for the window.  Without READ_ALL, Read_data_file
 * itself.  With it, the read runs on a thread of its own while the window
 * waits (WaitWhileBusy): from LONG_READ_TOLD_AFTER_MS on the status line
 * says how far it has come, and Escape stops it, Open_failure() then
 * OPEN_FAILED_STOPPED and the file shown before kept.  When no thread can
 * be had, the read runs here. */
int Read_data_file_waiting(const char *path);

/* Read_ahead_wait, for the window: a read of every row the start began
 * is waited for as Read_data_file_waiting waits (`path` names it in the
 * status line); any other is joined at once. */
void Read_ahead_wait_shown(READ_AHEAD *ahead);

/* The status line while a read goes on: "Reading big.dat: 4500000 rows,
 * 39% of the file (Esc stops)", of `name`, at `bytes` of `size` bytes
 * (no share when the size is not known) and `rows` rows. */
void Long_read_words(const char *name, long long bytes, long long rows, long long size,
                     char *text, size_t size_of_text);

#endif
