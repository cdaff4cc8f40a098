/* read_split.h - the far part of a long file read on a second core while
 * the reader reads the near part, so that a whole read of a logger's file
 * takes about half the time.
 *
 * The far part begins at the first line that starts past READ_SPLIT_NEAR
 * hundredths of the file, and takes only lines that the reader's plain way takes as rows
 * of plain numbers and nothing more: bytes that make items, spaces and
 * tabs (and a \r ending the last item just before the newline), 1 to 10
 * tokens that each convert whole (Scan_float_plain), as many on every line
 * as on its first, no space or tab last.  Such a line leaves nothing in
 * the read but its cells and one row more, so the rows taken apart are the
 * rows the reader would take, cell for cell.  At the first line that is
 * anything else (a blank line, a word, another number of columns, a NUL, a
 * line with no newline yet) the far part stops, and the reader reads on
 * from there itself, as it would have.
 *
 * The reader takes the far part's rows only when it comes to the part's
 * first line in its plain way, with rows of as many columns; otherwise
 * (the data ended earlier, the options' way read that far, a stop was
 * asked) they are thrown away, and nothing of them shows.  Without a
 * second core, or for a file shorter than r->splitFrom, nothing of this
 * runs. */
#ifndef COLVANTRIX_READ_SPLIT_H
#define COLVANTRIX_READ_SPLIT_H

#include "reader.h"

/* The near part's share of the file, in hundredths.  The far part's loop,
 * which knows only plain rows, takes about four fifths of the reader's
 * time a byte, so the two end together with the far part the larger. */
#define READ_SPLIT_NEAR 44

/* The whole read of r's open file that Read_from began, r->splitSize
 * bytes long (0 for none), has taken its first rows, and its columns are
 * fixed.  Starts the far part's read on a thread of its own when it is
 * worth it: plain reading (r->ways.options 0, no list of columns)
 * without READ_NEWEST, a file at least r->splitFrom long, two cores, and
 * the far part past the bytes the report and the follow record look at.
 * Under READ_ALL the store then holds room for the whole file, as far as
 * the lines' length at the split tells, the near part's share of it
 * cleared as its rows come (Split_room); otherwise the far part fills what
 * the near part leaves of the store's rows.  r->rowLimit is how far the
 * near part may go, and r->splitAt is where it ends.  Nothing fails: short
 * of a thread, a handle or memory, the reader reads alone.  r->splitSize
 * is 0 after. */
void Split_begin(READER *r);

/* The reader has just taken the row whose line ends at r->splitAt, in its
 * plain way: waits for the far part, and unless it read nothing or a stop
 * was asked, puts its rows after r's and moves the read on to where the
 * far part stopped.  Either way the far part is over, the store's room
 * past its rows given back, and r->splitAt -1. */
void Split_join(READER *r);

/* The near part's rows have reached r->rowLimit while a far part is
 * under way: clears more of the near part's room for them, or, at its end,
 * throws the far part away (Split_end) for the store to grow as ever. */
void Split_room(READER *r);

/* At every read's end: a far part not joined is stopped, waited for and
 * thrown away, the store's room past what the near part may have reached
 * given back, and r->rowLimit the room the store has.  Does nothing when
 * there is none. */
void Split_end(READER *r);

#endif
