// bench_data.h - the benchmark's data file: 100000 rows of 10 columns with
// 6 to 7 significant digits, written once to a temporary file.
#ifndef COLVANTRIX_BENCH_DATA_H
#define COLVANTRIX_BENCH_DATA_H

#include <string>

// Writes the file if it is not there yet and returns its path.
std::string Bench_data_file();

// A logger's 100000 rows, written once each way: with `dated`, a CSV file
// with a header and ISO 8601 date-times to the millisecond in column 1
// ("2026-12-18T10:00:00.250,21.53,1013.2,..."); without, the same rows as
// plain numbers separated by spaces, the times as seconds.  Returns the
// path, "" when it cannot be written.
std::string Bench_logger_file(bool dated);

#endif
