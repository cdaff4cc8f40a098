/* picture.cpp - pictures from the command line, without a window: the data
 * file is read as the window reads it, drawn on a hidden graph by the
 * program's own refresh, and written to the one file the user named. */
#include "picture.h"

#include "app.h"
#include "command_line.h"
#include "file_name_text.h"
#include "../dataset/dataset.h"
#include "../graph/graph.h"
#include "colvantrix_ids.h"
#include "uiruntime.h"

#include <cassert>
#include <cctype>
#include <cstdio>
#include <cstring>

/* The graph's size in the window as it first opens. */
#define PICTURE_WIDTH 1000
#define PICTURE_HEIGHT 700

/* One line on standard error about `subject`; the exit status of a picture
 * not written. */
static int Not_written(const char *subject, const char *why)
{
    char shown[1024];
    fprintf(stderr, "colvantrix: %s: %s\n", File_name_text(subject, shown, sizeof shown), why);
    return 2;
}

/* Whether `name` ends in a dot and the extension of one of the run-time's
 * picture formats, in any case, as the run-time tells them apart. */
static int Has_picture_extension(const char *name)
{
    const size_t length = strlen(name);
    for (int f = 0; f < PictureFormatCount(); f++) {
        const char *extension = PictureFormatExtension(f);
        const size_t size = strlen(extension);
        if (length <= size || name[length - size - 1] != '.')
            continue;
        const char *end = name + length - size;
        size_t same = 0;
        while (same < size && tolower((unsigned char)end[same]) == extension[same])
            same++;
        if (same == size)
            return 1;
    }
    return 0;
}

/* The picture's size at scale 1 into *width and *height, the window's when
 * `view` gives none.  Returns 0, or the exit status after saying why the
 * size or scale cannot be drawn. */
static int Picture_size(const char *picture, const PICTURE_VIEW *view, int *width, int *height)
{
    char why[160];
    /* Written this way round, a scale that is no number is refused too. */
    if (!(view->scale > 0))
        return Not_written(picture, "the scale must be a number above 0");
    *width = view->width == 0 ? PICTURE_WIDTH : view->width;
    *height = view->height == 0 ? PICTURE_HEIGHT : view->height;
    const double w = *width * view->scale, h = *height * view->scale;
    if (*width < 0 || *height < 0 || w < 0.5 || h < 0.5 || w > UIR_MAX_PICTURE_SIDE ||
        h > UIR_MAX_PICTURE_SIDE) {
        /* At a scale of its own, the scale is what to change. */
        if (view->scale != 1.0)
            snprintf(why, sizeof why,
                     "at --scale %g the picture would be %.0f x %.0f pixels; it can be 1 to %d "
                     "a side",
                     view->scale, w, h, UIR_MAX_PICTURE_SIDE);
        else
            snprintf(why, sizeof why,
                     "the picture would be %.0f x %.0f pixels; it can be 1 to %d a side", w, h,
                     UIR_MAX_PICTURE_SIDE);
        return Not_written(picture, why);
    }
    return 0;
}

/* Sets the graph up as the window's menus would: the log y axis, one plot
 * per column, the markers.  Returns 0, or the exit status after saying why
 * the picture cannot be drawn as asked. */
static int Set_view(const char *picture, const PICTURE_VIEW *view)
{
    status = view->xData != 0;
    if (SetGraphAttribute(panelHandle, PANEL_GRAPH, UIR_GRAPH_LOG_Y, view->logY) < 0 ||
        SetGraphAttribute(panelHandle, PANEL_GRAPH, UIR_GRAPH_STACKED, view->stacked) < 0)
        return Not_written(picture, "it could not be drawn");
    /* A graph that does not know the attribute draws its markers anyway,
     * which is only what was asked when they are on. */
    const int markers =
        SetGraphAttribute(panelHandle, PANEL_GRAPH, UIR_GRAPH_MARKERS, view->markers);
    if (markers < 0 && !(markers == UIR_ERR_BAD_ARGUMENT && view->markers))
        return Not_written(picture, "this build cannot draw the lines without markers");
    return 0;
}

/* With the run-time up and the data allocated: makes the graph, reads the
 * data file onto it and writes the picture.  Returns the exit status. */
static int Draw_and_write(const char *dataFile, const READ_ASKED *asked, const char *picture,
                          const PICTURE_VIEW *view, int width, int height)
{
    panelHandle = NewPictureGraph(PANEL_GRAPH, width, height);
    if (panelHandle < 0)
        return Not_written(picture, "it could not be drawn");
    int result = Set_view(picture, view);
    if (result == 0) {
        const REPORT_HINTS keys = Flag_hints();
        int turnedOn = 0;
        if (Read_as_asked(dataFile, asked, &keys, &turnedOn)) {
            Refresh_Graph_all();
        } else {
            Say_not_opened(stderr, dataFile);
            result = 2;
        }
    }
    if (result == 0) {
        const int saved = SaveGraphPicture(panelHandle, PANEL_GRAPH, picture, view->scale);
        if (saved < 0)
            result = Not_written(picture, Save_failure_words(saved));
    }
    DiscardPanel(panelHandle);
    return result;
}

int Save_picture(const char *dataFile, const READ_ASKED *asked, const char *picture,
                 const PICTURE_VIEW *view)
{
    assert(dataFile && asked && picture && view);
    if (!Has_picture_extension(picture))
        return Not_written(picture, Save_failure_words(UIR_ERR_BAD_ARGUMENT));
    int width = 0, height = 0;
    const int unfit = Picture_size(picture, view, &width, &height);
    if (unfit)
        return unfit;
    /* Nothing is shown without a window, so there is no message box for
     * the memory either. */
    if (!Allocate_DATA())
        return Not_written(dataFile, "not enough memory to read it");
    int result;
    if (InitUIRuntimeForPictures()) {
        result = Draw_and_write(dataFile, asked, picture, view, width, height);
    } else {
        const char *why = GetUIRuntimeErrorText();
        result = Not_written(picture, why && why[0] ? why : "it could not be drawn");
    }
    Finish();
    return result;
}
