/* cell_text.h - a cell of the dataset as text, for --print. */
#ifndef COLVANTRIX_CELL_TEXT_H
#define COLVANTRIX_CELL_TEXT_H

#include <stddef.h>

/* Room Cell_text may need, NUL included: a double in full, in fixed
 * notation, at its finest. */
#define CELL_TEXT_SIZE 400

/* Writes the value of a cell stored as `cell`, kept less `offset` (0 for
 * none; finite), into `out` (`size` at least CELL_TEXT_SIZE), NUL-terminated,
 * and returns its length.
 * With `offset` 0: the shortest digits that read back to the same float,
 * in plain notation from 1e-4 up to 1e16 ("0.1", "100000", "0.0001") and
 * with an exponent outside it ("1e-05", "1e+16").  Otherwise the true value offset + cell, summed in
 * double, in fixed notation with as many decimals as the finer of the
 * offset's shortest double text and the cell's shortest float text needs,
 * but no more than the 17 significant digits a double holds
 * (1700000835.9 + 0.1f gives "1700000836.0").  Not-a-number is "nan" and
 * the infinities "inf" and "-inf", whatever the sign or payload. */
size_t Cell_text(float cell, double offset, char *out, size_t size);

#endif /* COLVANTRIX_CELL_TEXT_H */
