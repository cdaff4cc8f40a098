/* picture.cpp - pictures from the command line, without a window. */
#include "picture.h"

#include <cstdio>

int Save_picture(const char *dataFile, int readOptions, const char *picture,
                 const PICTURE_VIEW *view)
{
    (void)dataFile;
    (void)readOptions;
    (void)view;
    fprintf(stderr, "colvantrix: %s was not written: pictures without a window are not drawn yet\n",
            picture ? picture : "");
    return 2;
}
