/* file_name_text.h - file names as the command line's messages show them,
 * and the one way those messages say a data file could not be opened. */
#ifndef COLVANTRIX_FILE_NAME_TEXT_H
#define COLVANTRIX_FILE_NAME_TEXT_H

#include <stdio.h>

/* Room File_name_text needs beyond the name's own bytes, NUL included. */
#define FILE_NAME_TEXT_EXTRA 3

/* Writes `name` into `out` (`size` bytes, NUL included) as a message shows
 * it: as it is when it reads plainly, in double quotes when it would not:
 * empty, or beginning or ending with a space, or holding a character below
 * a space.  Cut to fit `size` (at least FILE_NAME_TEXT_EXTRA).  Returns out. */
char *File_name_text(const char *name, char *out, size_t size);

/* The one line for a data file that could not be opened (Open_failure
 * gives why): "colvantrix: NAME could not be opened: WHY" on `err`. */
void Say_not_opened(FILE *err, const char *path);

#endif /* COLVANTRIX_FILE_NAME_TEXT_H */
