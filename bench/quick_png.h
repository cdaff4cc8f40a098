// quick_png.h - writes an RGB image as a PNG quickly: no per-row filter
// search, the lowest zlib level.  Qt's writer spends longer choosing
// filters for a 1200 x 800 graph than the viewer spends drawing it.
#ifndef COLVANTRIX_BENCH_QUICK_PNG_H
#define COLVANTRIX_BENCH_QUICK_PNG_H

class QImage;
class QString;

// Writes `image` to `path`; false when the file cannot be written.
bool Quick_png_write(const QImage &image, const QString &path);

#endif
