/* dataset.h - the numbers of the last data file, and how they get there.
 *
 * `data` holds up to DATA_MAX_COLUMNS columns of up to DATA_MAX_ROWS
 * single-precision values in buffers allocated once at start, beside each
 * column's plot handle and colour.  Open reads a data file into it and
 * redraws the graph, which reads the columns where they lie.  Nothing here
 * is reentrant: it all runs on the one thread that runs the event loop,
 * but for the read of the file named at start, which runs on a thread of
 * its own until it is joined (read_ahead.h says what it owns meanwhile).
 */
#ifndef COLVANTRIX_DATASET_H
#define COLVANTRIX_DATASET_H

#include "reader/read_report.h"
#include "reader/reader_types.h"

extern DATA data;

/* Allocates the ten zero-filled column buffers and fills the colour table.
 * When any allocation fails it shows "Memory Allocation Error", frees the
 * buffers it did get and ends the process with status 1; it does not return. */
void Initialize_DATA(void);

/* As Initialize_DATA, without a word to the user and without ending the
 * process: returns 1 when the buffers are there, 0, with every buffer it
 * got freed (column pointers NULL), when any allocation fails. */
int Allocate_DATA(void);

/* The ten zero-filled column buffers of `store`, DATA_MAX_ROWS rows each,
 * with no rows in them (its plot handles and colours are not touched).
 * Returns 1 when all are there; 0, every one freed and NULL, when any
 * allocation fails. */
int Store_allocate(DATA *store);

/* Frees the column buffers of `store` (NULL ones too) and leaves them NULL. */
void Store_free(DATA *store);

/* Frees the column buffers and leaves their pointers NULL.  Call after the
 * event loop has ended and the graph's plots are gone (DiscardPanel): the
 * graph reads the buffers in place. */
void Finish(void);

/* Fresh buffers hold no read: the names, offsets, table of lines and report
 * of the last read are forgotten, Row_first() is 0 and the next Follow_file
 * reads whole.  The reading options stay as set. */
void Forget_last_read(void);

/* Reads the data file at `path` (read only, owned by the caller) into `data`
 * and redraws the graph.
 *
 * Format: one row per line; items separated by spaces or tabs; each of a
 * row's first 10 items converted as sscanf "%f" would in the C locale (an
 * item that does not convert leaves its cell 0 and the row still counts);
 * the first line fixes numColumns.  Reading stops at the end of the file, at
 * the first line with no item (see Count_item_in_string) or after
 * DATA_MAX_ROWS rows (READ_NEWEST: the last DATA_MAX_ROWS before the stop
 * are kept instead).  A line of any length is one row, and an item of any
 * length converts as sscanf reads it whole; a NUL byte ends a line's
 * content.  Cells the file does not write read 0.
 *
 * Returns 1 when the file was read and plotted.  Returns 0, with `data` and
 * the graph untouched, when the path cannot be opened for reading or is not
 * a regular file.  Memory use does not depend on the file. */
int Open(const char *path);

/* As Open, without redrawing the graph: for the modes without a window.
 * Same results; Open_failure, Open_left_out and the report as after Open. */
int Read_data_file(const char *path);

int Open_failure(void);

/* The rows of `data` the last read left as they were, cell for cell: the
 * rows before a Follow_file that read on from where the last read stopped
 * (none going round under READ_NEWEST); 0 after a whole read. */
int Rows_kept(void);

/* Whether a read of every row replaced the store's buffers (and the
 * reader's tables) since the graph was last given them (Store_shown): the
 * graph must be given them again before anything can draw, since it reads
 * them where they lie.  Refresh_Graph_all calls Store_shown. */
int Store_replaced_unshown(void);
void Store_shown(void);

/* For any thread: how far the read of every row (READ_ALL) under way has
 * come, in bytes and rows of its file, and the file's size.  Returns 1;
 * 0, with nothing written, when no such read is under way.  Any pointer
 * may be NULL. */
int Read_progress(long long *bytes, long long *rows, long long *size);

/* For any thread: the read of every row under way, if any, stops soon,
 * and its read gives 0 with Open_failure() OPEN_FAILED_STOPPED, the file
 * shown before kept.  A read that has not begun yet forgets it: ask until
 * the read is over. */
void Read_ask_to_stop(void);

/* Why a file could not be opened, in the status line's words with no full
 * stop ("no such file"), for `failure`, an Open_failure() result.  The
 * text is static. */
const char *Open_failure_words(int failure);

/* A file as the status line and the title name it: the last part of
 * `path` (which it points into). */
const char *Shown_file_name(const char *path);

int Open_left_out(void);

/* With `on` set, Opens leave out a last line that has no newline yet: the
 * half-written end of a file that is still being written.  Open_left_out()
 * then holds OPEN_LEFT_UNFINISHED when such a line was left out. */
void Open_set_complete_lines_only(int on);

/* ---- Reading options (all off by default) ----
 *
 * Each widens the format for the files people have; with none set, Open
 * reads exactly as described above, cell for cell.  The READ_* bits, and
 * what each does, are the rows of reader/read_option_table.h. */

/* Sets the options the next Opens read with (a mask of READ_*); bits
 * outside them are ignored. */
void Open_set_options(int options);
int Open_options(void);

/* Sets the file's columns the next Opens read (column_list.h checks a
 * list the user wrote): list->count 0 for the format's first ten.  The
 * list is copied. */
void Open_set_columns(const READ_COLUMN_LIST *list);
const READ_COLUMN_LIST *Open_columns(void);

/* What the last successful Open read besides the cells.  Valid until the
 * next Open; owned by the reader.
 * Column_name: the name line 1 gave column `column` (0..9) under
 * READ_NAMES, "" when none (no option, or the line had fewer items).
 * Column_offset: what READ_RELATIVE took off column `column`: the true
 * value of a cell is Column_offset + the cell, in double; 0 without it.
 * Row_lines: the line of the file (from 1) each row 0..numRows-1 was read
 * from, or NULL when row r is line Row_first() + r + 1, as it is with no
 * option on.
 * Row_first: the file's row (from 0) that row 0 is; 0 unless READ_NEWEST
 * left out the rows before it.  READ_RELATIVE's offsets stay the file's
 * first row's even then. */
const char *Column_name(int column);
double Column_offset(int column);
const int *Row_lines(void);
long long Row_first(void);

/* Column_place: where column `column` (0..9) stands in its file's lines,
 * from 1 (the user's "column 12"): column + 1 unless a column list or
 * labels moved it.
 * Row_labels: READ_LABELS' words of each row 0..numRows-1, row r's the
 * NUL-terminated text at Row_labels() + r * READ_LABEL_BYTES; NULL when the
 * file has no label column.
 * Row_breaks: READ_GAPS' breaks, each a row after a gap (1..numRows-1,
 * rising): returns how many, with *rows the rows and *newSets whether each
 * begins a new data set (two blank lines or more). */
int Column_place(int column);

/* READ_TIMES: what column `column` (0..9) holds, judged by its first row:
 * TIME_DATE, TIME_DATE_TIME or TIME_OF_DAY (reader/time_token.h), its
 * values seconds (Column_offset + the cell); 0 for numbers.  *digits is
 * how finely its times were written (the finest of them, TIME_DIGITS_*),
 * *zoned whether a zone was written and taken off (so they are UTC). */
int Column_time(int column, int *digits, int *zoned);
const char *Row_labels(void);
int Row_breaks(const int **rows, const unsigned char **newSets);

/* The file's columns as the last read saw them in its first row, for the
 * user to pick from: how many (at most READ_FILE_COLUMNS), and of the one
 * at place t (from 0) its name ("" for none) and its first value, as the
 * user is shown it. */
int File_columns(void);
const char *File_column_name(int t);
const char *File_column_first(int t);

/* The report of the last successful read (read_report.h); all zero before
 * any.  Owned by the reader, changed by the next read. */
const READ_REPORT *Read_report(void);

/* How the command line asks a file to be read: the options, the columns,
 * and whether the options the report suggests are turned on too (--auto). */
typedef struct READ_ASKED {
    int options;
    READ_COLUMN_LIST columns;
    int suggested;
} READ_ASKED;

/* Sets the options and columns `asked` gives, then reads `path` with
 * Read_data_file, or, when asked, with Read_as_suggested and the keys of
 * `keys`.  Returns Read_data_file's result; *turnedOn holds the options
 * the suggestions turned on (suggested.cpp). */
int Read_as_asked(const char *path, const READ_ASKED *asked, const REPORT_HINTS *keys,
                  int *turnedOn);

/* Read > As suggested and --auto: reads `path` with `read` (Read_data_file,
 * or a follow of it, returning 1 when it read), then, as long as the read
 * report's words offer options (with the keys of `keys`), turns those on
 * (and those offered off, off) and reads again, a few rounds at most: the
 * options stay as if chosen one by one.  Returns the last read's result,
 * and the options turned on in *turnedOn; *stored, when not NULL, says
 * whether any read wrote rows into `data` (the first opened), even when a
 * later one could not open the file (suggested.cpp). */
int Read_as_suggested(const char *path, const REPORT_HINTS *keys, int (*read)(const char *path),
                      int *turnedOn, int *stored);

/* What Read_as_suggested would turn on (*on) and off (*off) for the file
 * at `path` just read: the options the last read's report offers (with
 * the keys of `keys`), and those its offers lead to, as a read of the
 * file's first rows with them on shows (names once its commas separate
 * items, say).  Reads only those rows, apart from `data`; both 0 when the
 * report offers nothing. */
void Suggested_options(const char *path, const REPORT_HINTS *keys, int *on, int *off);

/* ---- Following a file that is being written ---- */


/* Reads the file at `path` again after it changed on disk, into `data`, as
 * cheaply as the change allows; never redraws (the caller does).  Only
 * complete lines are read: a last line without newline is left out
 * (Open_left_out() holds OPEN_LEFT_UNFINISHED, and the report says it waits
 * for its newline).  The file is compared with what the last Open,
 * Read_data_file or Follow_file left: its identity (device and inode, or
 * volume and file index), size, time, and a few kilobytes kept of its
 * start and of the bytes before where the last read stopped.  Another
 * file, a smaller one or a changed start is read whole as FOLLOW_NEW_FILE.
 * The same size and time, or a read that stopped at the most rows the
 * store holds (DATA_MAX_ROWS without READ_NEWEST; under READ_ALL what
 * memory had room for, until the file is read whole again) over an
 * unchanged start, give FOLLOW_UNCHANGED.  A
 * file that only grew is read on from the first line not yet taken;
 * anything else is read whole; both give FOLLOW_GREW.  Either way the
 * cells, rows, names, offsets, row lines, Open_left_out and report are
 * what one read of the whole file, complete lines only, gives.  No memory
 * is allocated. */
int Follow_file(const char *path);

/* Follow_file, but that a file to be read whole is left unread: *plan says
 * what the follow found (FOLLOW_PLAN_*, or FOLLOW_FAILED with
 * Open_failure() saying why), and with FOLLOW_PLAN_NEW or
 * FOLLOW_PLAN_WHOLE nothing is read and FOLLOW_UNCHANGED is returned, for
 * the caller to read the file whole apart (a read of every row). */
int Follow_file_on(const char *path, int *plan);

/* The number of items in the NUL-terminated `line`: runs of bytes from 33
 * to 126 ('!' to '~').  Every other byte, the ones above 127 included,
 * separates items.  Note that Open splits a line into tokens at space and
 * tab only, so a row may hold fewer tokens than this count.  A string of
 * more than INT_MAX items counts INT_MAX. */
int Count_item_in_string(const char *line);

/* ---- The current file and the commands on it (file_commands.cpp) ---- */

/* Reads `path` with Open as the current file: on success it becomes the
 * file Reload and Follow changes act on, and the title and status line
 * name it; on failure the data stays and the status line says why.
 * Returns Open's result. */
int Open_file(const char *path);

/* Reads the current file again as other data, the view fitted again:
 * for a change of the reading options.  Returns Open's result, 0 when
 * there is no current file. */
int Read_current_file_anew(void);

/* Read > As suggested: reads the current file again with every option its
 * report offers turned on (Read_as_suggested; complete lines only while
 * following), as new data; the status line then names the options turned
 * on, and the Read menu checks them.  Returns the read's result, 0 when
 * there is no current file. */
int Read_current_file_suggested(void);

/* Forgets the current file, the dialog's last directory and Follow changes,
 * as at a fresh start.  Nothing is read, drawn or shown; the caller turns
 * off any watch it started. */
void Forget_current_file(void);

/* The Open menu item: asks for a file, starting in the last directory
 * chosen, and reads it with Open_file. */
void mnuOpen(int menuBar, int menuItem, void *callbackData, int panel);

/* File > Reload: Open_file on the current file again. */
void mnuReload(int menuBar, int menuItem, void *callbackData, int panel);

/* File > Follow changes: while checked, the current file is followed by
 * its name and read with Follow_file whenever it changes, its half-written
 * last line left out; the view is kept as Follow_file's result allows.
 * Unchecked, a last line left out waiting for its newline is read as the
 * format says. */
void mnuFollow(int menuBar, int menuItem, void *callbackData, int panel);

/* --follow: turns Follow changes on for `path`, the file the window opened
 * at start (or tried to: one that cannot be read yet is read once it
 * appears), its menu item checked.  Does nothing for NULL or "". */
void Follow_from_start(const char *path);

/* A file dropped on the panel: read with Open_file.  Returns 0. */
int Panel_Drop(int panel, int event, void *callbackData, int eventData1, int eventData2);

/* The followed file changed on disk: reads what is new in it, complete
 * lines only, and redraws when anything was read.  Returns 0. */
int Panel_FileChanged(int panel, int event, void *callbackData, int eventData1,
                      int eventData2);

#endif /* COLVANTRIX_DATASET_H */
