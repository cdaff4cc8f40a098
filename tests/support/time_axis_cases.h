// time_axis_cases.h - what SetPlotTimeAxis takes and what it refuses, with
// the result each gives: one table for the real run-time's test and the
// recording one's, so that the fake refuses what the real one refuses.
#ifndef COLVANTRIX_TESTS_TIME_AXIS_CASES_H
#define COLVANTRIX_TESTS_TIME_AXIS_CASES_H

#include "uiruntime.h"

struct TimeAxisCase {
    const char *name;
    bool againstRow;  // the plot is a PlotY plot, else a PlotXY one
    bool unknownPlot; // the call names a handle the graph never gave
    int axis, kind, digits, utc;
    int expected;
};

inline const TimeAxisCase timeAxisCases[] = {
    {"date-times on x", false, false, UIR_AXIS_X, UIR_VALUES_DATE_TIMES, 3, 0, 0},
    {"times of day on y, in UTC", true, false, UIR_AXIS_Y, UIR_VALUES_TIMES_OF_DAY, 0, 1, 0},
    {"numbers again", false, false, UIR_AXIS_Y, UIR_VALUES_NUMBERS, 0, 0, 0},
    {"dates alone", false, false, UIR_AXIS_X, UIR_VALUES_DATE_TIMES, UIR_TIME_DAYS, 0, 0},
    {"nine digits", false, false, UIR_AXIS_X, UIR_VALUES_DATE_TIMES, 9, 0, 0},
    {"x of a plot against the row", true, false, UIR_AXIS_X, UIR_VALUES_DATE_TIMES, 0, 0,
     UIR_ERR_BAD_ARGUMENT},
    {"numbers on x of a plot against the row", true, false, UIR_AXIS_X, UIR_VALUES_NUMBERS, 0, 0,
     UIR_ERR_BAD_ARGUMENT},
    {"axis 2", false, false, 2, UIR_VALUES_DATE_TIMES, 0, 0, UIR_ERR_BAD_ARGUMENT},
    {"axis -1", false, false, -1, UIR_VALUES_DATE_TIMES, 0, 0, UIR_ERR_BAD_ARGUMENT},
    {"kind 3", false, false, UIR_AXIS_X, 3, 0, 0, UIR_ERR_BAD_ARGUMENT},
    {"kind -1", false, false, UIR_AXIS_Y, -1, 0, 0, UIR_ERR_BAD_ARGUMENT},
    {"ten digits", false, false, UIR_AXIS_X, UIR_VALUES_DATE_TIMES, 10, 0, UIR_ERR_BAD_ARGUMENT},
    {"digits below dates", false, false, UIR_AXIS_X, UIR_VALUES_DATE_TIMES, -3, 0,
     UIR_ERR_BAD_ARGUMENT},
    {"unknown plot", false, true, UIR_AXIS_X, UIR_VALUES_DATE_TIMES, 0, 0, UIR_ERR_BAD_PLOT},
    // The arguments are looked at before the plot.
    {"unknown plot and kind", false, true, UIR_AXIS_X, 7, 0, 0, UIR_ERR_BAD_ARGUMENT},
};

#endif
