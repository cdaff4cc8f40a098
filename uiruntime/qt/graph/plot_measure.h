// plot_measure.h - what measuring a plot's cells found, kept by the graph
// across a refresh for a plot whose cells begin with the same rows (a
// followed file that grew), so that only the rows after them are looked at.
#ifndef COLVANTRIX_PLOT_MEASURE_H
#define COLVANTRIX_PLOT_MEASURE_H

#include "value_range.h"

#include <cstddef>

struct PlotMeasure {
    size_t rows = 0;         // the cells measured: valid for a plot as long as this
    bool againstRow = true;  // no xs
    bool rising = true;      // the xs of rows 0..rows-1 never go back
    bool byRow = false;      // the ranges below were measured (against the row, no offsets)
    size_t first = 0, last = 0; // the finite ys are within rows first..last-1
    ValueRange ys;
};

#endif
