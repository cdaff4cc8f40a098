// bench_data.h - the benchmark's data file: 100000 rows of 10 columns with
// 6 to 7 significant digits, written once to a temporary file.
#ifndef COLVANTRIX_BENCH_DATA_H
#define COLVANTRIX_BENCH_DATA_H

#include <string>

// Writes the file if it is not there yet and returns its path.
std::string Bench_data_file();

#endif
