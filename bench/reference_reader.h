// reference_reader.h - the plain reader the benchmark measures Open
// against: fgets into a 512-byte line, the item counter, strtok and sscanf,
// one line at a time.
#ifndef COLVANTRIX_BENCH_REFERENCE_READER_H
#define COLVANTRIX_BENCH_REFERENCE_READER_H

// Reads `path` into `columns` (10 buffers of 100000 floats); returns the rows
// read, or -1 when the file cannot be opened.  *numColumns gets the first
// row's column count.
int Reference_read(const char *path, float *columns[10], int *numColumns);

#endif
