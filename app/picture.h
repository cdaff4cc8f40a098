/* picture.h - a picture of a data file drawn without a window, for
 * `colvantrix FILE --save PICTURE`. */
#ifndef COLVANTRIX_PICTURE_H
#define COLVANTRIX_PICTURE_H

/* How the picture shows the columns: what the window's menus and X-data
 * box would be set to. */
typedef struct PICTURE_VIEW {
    int width, height; /* in pixels at scale 1; 0 each for the window's first size */
    double scale;      /* device pixels a pixel, above 0 (1 for plain) */
    int xData;         /* columns 2 onward against column 1 */
    int logY;          /* logarithmic y axis */
    int stacked;       /* one plot per column */
    int markers;       /* a marker at every point (on by default) */
} PICTURE_VIEW;

/* Reads `dataFile` as `asked` says (the reading options, the columns,
 * --auto) and
 * writes its picture, as `view` says, to `picture` in the picture format its
 * extension names; writes no other file and needs no display.  Returns the exit
 * status: 0 when written, 2 when not, after one line on standard error
 * that says why (the data file cannot be opened, an unknown extension, a
 * place that cannot be written, a picture above UIR_MAX_PICTURE_SIDE pixels
 * a side once scaled).  The extension, size and scale are judged before
 * anything is read.  All three pointers are not null.  It brings up the
 * run-time (InitUIRuntimeForPictures) and sets panelHandle and the X-data
 * flag for the program's own drawing: it is for a process that shows no
 * window. */
int Save_picture(const char *dataFile, const struct READ_ASKED *asked, const char *picture,
                 const PICTURE_VIEW *view);

#endif /* COLVANTRIX_PICTURE_H */
