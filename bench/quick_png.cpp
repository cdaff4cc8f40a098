// quick_png.cpp - writes the benchmark's graph as a PNG without the filter
// search that makes Qt's writer slow.  The format: signature, IHDR, one IDAT
// holding the zlib stream of the rows (each led by filter byte 0), IEND.
#include "quick_png.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QtEndian>

#include <cstdint>

namespace {

uint32_t crc32(const QByteArray &bytes)
{
    static uint32_t table[256];
    static const bool filled = [] {
        for (uint32_t n = 0; n < 256; n++) {
            uint32_t c = n;
            for (int k = 0; k < 8; k++)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        return true;
    }();
    (void)filled;
    uint32_t c = 0xFFFFFFFFu;
    for (char b : bytes)
        c = table[(c ^ uint8_t(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void chunk(QByteArray &out, const char *type, const QByteArray &body)
{
    char length[4];
    qToBigEndian<uint32_t>(uint32_t(body.size()), length);
    out.append(length, 4);
    QByteArray typed(type, 4);
    typed.append(body);
    out.append(typed);
    char crc[4];
    qToBigEndian<uint32_t>(crc32(typed), crc);
    out.append(crc, 4);
}

} // namespace

bool Quick_png_write(const QImage &source, const QString &path)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    const int w = image.width(), h = image.height();
    QByteArray rows;
    rows.reserve((w * 3 + 1) * h);
    for (int y = 0; y < h; y++) {
        rows.append('\0');
        rows.append(reinterpret_cast<const char *>(image.constScanLine(y)), w * 3);
    }
    // qCompress gives a 4-byte length and then exactly the zlib stream.
    const QByteArray zlib = qCompress(rows, 1).mid(4);

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray header(13, '\0');
    qToBigEndian<uint32_t>(uint32_t(w), header.data());
    qToBigEndian<uint32_t>(uint32_t(h), header.data() + 4);
    header[8] = 8; // bits per channel
    header[9] = 2; // RGB
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", zlib);
    chunk(png, "IEND", QByteArray());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(png) == png.size();
}
