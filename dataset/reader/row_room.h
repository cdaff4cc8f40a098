/* row_room.h - READ_ALL: room for more rows than the format's 100000, in
 * the store's column buffers and in the reader's tables of a value a row.
 *
 * Without READ_ALL nothing here allocates: the store holds maxRows rows
 * and the tables are the READER's own arrays.  With it, the read asks for
 * room whenever the rows reach the end of what there is, and the columns
 * and the tables the read writes grow by an eighth (at least 65536 rows):
 * what is held stays within about an eighth of the cells themselves, and
 * growing costs a few moves of the whole, not one a row.  Only the
 * columns the first row fixed grow; past them nothing is stored (nothing
 * shows it). */
#ifndef COLVANTRIX_ROW_ROOM_H
#define COLVANTRIX_ROW_ROOM_H

#include "reader.h"

/* Points r's tables at its own arrays, freeing any on the heap: a READER
 * that Reader_start never saw, zero-filled, is fine. */
void Room_reset(READER *r);

/* The rows column k of `store` holds: maxRows, or more when it grew. */
long long Room_of_column(const DATA *store, int k);

/* Gives back what the store's columns grew past maxRows (each shrinks to
 * maxRows rows; one that cannot stays as it is, still large enough), and
 * r's tables go back to its own arrays.  For a read without READ_ALL. */
void Room_give_back(READER *r);

/* The rows the read under way may take before it needs more room: the
 * least of what the columns it writes (the first row's, all ten before
 * it) and the tables it writes hold, at most DATA_ALL_MAX_ROWS. */
long long Room_rows(const READER *r);

/* READ_ALL, the rows have reached r->rowLimit: grows the columns and the
 * tables the read writes and raises r->rowLimit.  Returns 1 when there is
 * room for one row more at least (short of memory for a whole step, it
 * halves the step until one fits); 0 at DATA_ALL_MAX_ROWS, and 0 with
 * r->outOfMemory set when memory has no room for a row more.  Rows held are never touched,
 * whatever grew stays grown. */
int Room_grow(READER *r);

/* READ_ALL, with the first row's columns fixed: grows them to `rows` rows
 * at least (<= DATA_ALL_MAX_ROWS), the new ones as they come: the caller
 * writes or zeroes every one before anything reads it, or gives them back
 * (Room_shrink).  r->rowLimit is left to the caller.  Returns 0 when
 * memory has not the room, the columns then holding what Room_rows gave
 * before, at least. */
int Room_reserve(READER *r, long long rows);

/* With the first row's columns fixed: they give back what they hold past
 * `rows` rows (never fewer than the store's maxRows, so a store that never
 * grew, as without READ_ALL, is left as it is); one that cannot keeps its
 * room, with the rows past `rows` 0.  r->rowLimit is left to the caller. */
void Room_shrink(READER *r, long long rows);

/* READ_ALL: the bytes the rows are held in, the store's ten columns and
 * the tables on the heap. */
long long Room_bytes(const READER *r);

#endif
