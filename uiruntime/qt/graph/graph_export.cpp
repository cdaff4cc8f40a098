// graph_export.cpp - the graph control's pictures: drawn into a pixmap for a
// copy, and written to the file the user named in one of the picture
// formats of the table below.
#include "uirgraph.h"

#include <QBuffer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QSaveFile>
#include <QScreen>
#include <QStorageInfo>
#include <QSvgGenerator>

#include <cassert>
#include <iterator>

#ifndef Q_OS_WIN
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

// Everything else that names a format (the save dialog, and through
// PictureFormatExtension the program's words and --help) reads this table:
// a new format is its row and its writer.
const UirGraph::PictureFormat UirGraph::pictureFormats[] = {
    {"png", "PNG image", &UirGraph::renderPng},
    {"svg", "SVG drawing", &UirGraph::renderSvg},
    {"pdf", "PDF document", &UirGraph::renderPdf},
};
const int UirGraph::pictureFormatCount = int(std::size(pictureFormats));

namespace {

// The format whose extension `suffix` (lower case) is, or null.
const UirGraph::PictureFormat *formatFor(const QString &suffix)
{
    for (const UirGraph::PictureFormat &format : UirGraph::pictureFormats)
        if (suffix == QLatin1String(format.extension))
            return &format;
    return nullptr;
}

// Why the file `path` cannot be written before a byte is written, as the
// kernel will judge it: by the effective user, root included; Saved when
// nothing stands in the way.  A folder that is there but cannot be reached
// or entered is one without permission, not a missing one.  An existing
// file the user may not write is refused although renaming over it would
// succeed: QSaveFile refuses it too, but asks as the real user.
UirGraph::SaveResult whyNotWritable(const QString &path)
{
    const QString folder = QFileInfo(path).absolutePath();
#ifdef Q_OS_WIN
    if (QFileInfo::exists(folder) && !QFileInfo(folder).isDir())
        return UirGraph::SaveResult::NotAFolder;
    if (!QFileInfo(folder).isDir())
        return UirGraph::SaveResult::NoFolder;
    if (!QFileInfo(folder).isWritable())
        return UirGraph::SaveResult::NoPermission;
    const QFileInfo file(path);
    if (file.isDir())
        return UirGraph::SaveResult::IsFolder;
    if (file.exists() && !file.isWritable())
        return UirGraph::SaveResult::NoPermission;
#else
    const QByteArray where = QFile::encodeName(folder);
    struct stat info;
    if (stat(where.constData(), &info) != 0) {
        switch (errno) {
        case EACCES:
            return UirGraph::SaveResult::NoPermission;
        case ENOENT:
            return UirGraph::SaveResult::NoFolder;
        case ENOTDIR:
            return UirGraph::SaveResult::NotAFolder;
        case ENAMETOOLONG:
            return UirGraph::SaveResult::NameTooLong;
        }
        return UirGraph::SaveResult::NotWritten;
    }
    if (!S_ISDIR(info.st_mode))
        return UirGraph::SaveResult::NotAFolder;
    // A file is made in a folder by writing to it and entering it.
    if (faccessat(AT_FDCWD, where.constData(), W_OK | X_OK, AT_EACCESS) != 0)
        return UirGraph::SaveResult::NoPermission;
    const QByteArray file = QFile::encodeName(path);
    if (stat(file.constData(), &info) == 0) {
        if (S_ISDIR(info.st_mode))
            return UirGraph::SaveResult::IsFolder;
        if (faccessat(AT_FDCWD, file.constData(), W_OK, AT_EACCESS) != 0)
            return UirGraph::SaveResult::NoPermission;
    } else if (errno == ENAMETOOLONG) {
        return UirGraph::SaveResult::NameTooLong;
    }
#endif
    return UirGraph::SaveResult::Saved;
}

// Why `path` could not be written with `bytes` bytes, looked for once the
// write failed: the cause the user can act on.
UirGraph::SaveResult whyNotSaved(const QString &path, qint64 bytes)
{
    const UirGraph::SaveResult cause = whyNotWritable(path);
    if (cause != UirGraph::SaveResult::Saved)
        return cause;
    const QStorageInfo disk(QFileInfo(path).absolutePath());
    if (disk.isValid() && disk.bytesAvailable() < bytes)
        return UirGraph::SaveResult::NoRoom;
    return UirGraph::SaveResult::NotWritten;
}

// `size` times `scale`, at least a pixel a side.
QSize scaledSize(const QSize &size, double scale)
{
    return QSize(std::max(1, qRound(size.width() * scale)), std::max(1, qRound(size.height() * scale)));
}

// Lines grow with the rest of the picture above scale 1, as they do in the
// PNG QCustomPlot::toPixmap draws; below it they stay a device unit wide,
// lest they vanish.
void keepLineWidthsInScale(QCPPainter *painter, double scale)
{
    if (scale > 1.0)
        painter->setMode(QCPPainter::pmNonCosmetic);
}

} // namespace

int UirGraph::screenResolution()
{
    // What QPrinter::ScreenResolution gives a PDF, which the graph
    // library's PDF export asks for.
    if (QCoreApplication::testAttribute(Qt::AA_Use96Dpi))
        return 96;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return qRound(screen->logicalDotsPerInchY());
    return 100;
}

QPixmap UirGraph::toPixmap(int width, int height, double scale)
{
    assert(width >= 0 && height >= 0 && scale > 0);
    const int w = width > 0 ? width : this->width(), h = height > 0 ? height : this->height();
    QPixmap result(qRound(scale * w), qRound(scale * h));
    // At the screen's own pixel ratio the picture is drawn as the screen's
    // is, cached labels and all.
    const bool asOnScreen = qFuzzyCompare(scale, bufferDevicePixelRatio());
    if (asOnScreen)
        result.setDevicePixelRatio(scale);
    const bool solid = mBackgroundBrush.style() == Qt::SolidPattern;
    result.fill(solid ? mBackgroundBrush.color() : QColor(Qt::transparent));
    QCPPainter painter;
    if (!painter.begin(&result))
        return QPixmap();
    const QRect oldViewport = viewport();
    setViewport(QRect(0, 0, w, h));
    if (!asOnScreen) {
        painter.setMode(QCPPainter::pmNoCaching);
        if (scale > 1.0)
            painter.setMode(QCPPainter::pmNonCosmetic);
        painter.scale(scale, scale);
    }
    if (!solid && mBackgroundBrush.style() != Qt::NoBrush)
        painter.fillRect(mViewport, mBackgroundBrush);
    draw(&painter);
    setViewport(oldViewport);
    painter.end();
    return result;
}

bool UirGraph::renderPicture(const PictureFormat &format, double scale, QByteArray *bytes)
{
    assert(format.write && scale > 0 && bytes);
    // Drawn into memory, never into a file of its own: the user's file is
    // the only one written, and the temporary folder plays no part.
    bytes->clear();
    QBuffer out(bytes);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const QSize size(std::max(1, width()), std::max(1, height()));
    const bool drawn = (this->*format.write)(size, scale, &out);
    return drawn && !bytes->isEmpty();
}

bool UirGraph::renderPng(const QSize &size, double scale, QIODevice *out)
{
    // The pixels and the 96 DPI of QCustomPlot::savePng, drawn by the
    // library's own toPixmap rather than the screen's way of this one.
    QImage image = QCustomPlot::toPixmap(size.width(), size.height(), scale).toImage();
    if (image.isNull())
        return false;
    const int dotsPerMeter = int(96 / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image.save(out, "PNG");
}

bool UirGraph::renderSvg(const QSize &size, double scale, QIODevice *out)
{
    QSvgGenerator svg;
    svg.setOutputDevice(out);
    // Drawn in the graph's own units; the picture's declared size scales it.
    svg.setSize(scaledSize(size, scale));
    svg.setViewBox(QRect(QPoint(0, 0), size));
    // The screen's, as for a PDF: text takes the room it takes on the
    // screen, where the layout measured it.
    svg.setResolution(screenResolution());
    svg.setTitle(QStringLiteral("Colvantrix graph"));
    QCPPainter painter;
    if (!painter.begin(&svg))
        return false;
    keepLineWidthsInScale(&painter, scale);
    toPainter(&painter, size.width(), size.height());
    return painter.end();
}

bool UirGraph::renderPdf(const QSize &size, double scale, QIODevice *out)
{
    // As QCustomPlot::savePdf draws it: one page of the widget's size in
    // points, no margins, at the screen's resolution, vectors without the
    // label cache, cosmetic pens kept, no creator or title.
    QPdfWriter pdf(out);
    pdf.setResolution(screenResolution());
    pdf.setCreator(QString());
    pdf.setTitle(QString());
    QPageLayout page;
    page.setMode(QPageLayout::FullPageMode);
    page.setOrientation(QPageLayout::Portrait);
    page.setMargins(QMarginsF(0, 0, 0, 0));
    // The page is scaled; the picture, drawn in the graph's own units through
    // the painter's window below, fills it.
    page.setPageSize(QPageSize(scaledSize(size, scale), QPageSize::Point, QString(),
                               QPageSize::ExactMatch));
    if (!pdf.setPageLayout(page))
        return false;
    const QRect oldViewport = viewport();
    setViewport(QRect(QPoint(0, 0), size));
    QCPPainter painter;
    bool drawn = painter.begin(&pdf);
    if (drawn) {
        painter.setMode(QCPPainter::pmVectorized);
        painter.setMode(QCPPainter::pmNoCaching);
        keepLineWidthsInScale(&painter, scale);
        painter.setWindow(mViewport);
        // White is the page's own colour.
        const QColor background = mBackgroundBrush.color();
        if (mBackgroundBrush.style() != Qt::NoBrush && background != Qt::white &&
            background != Qt::transparent && background.alpha() > 0)
            painter.fillRect(viewport(), mBackgroundBrush);
        draw(&painter);
        drawn = painter.end();
    }
    setViewport(oldViewport);
    return drawn;
}

UirGraph::SaveResult UirGraph::saveTo(const QString &path, double scale)
{
    assert(scale > 0);
    const PictureFormat *format = formatFor(QFileInfo(path).suffix().toLower());
    if (!format)
        return SaveResult::OtherSuffix;
    const SaveResult refused = whyNotWritable(path);
    if (refused != SaveResult::Saved)
        return refused;
    // Written beside the target and put in its place on commit: a failed
    // write leaves neither a half file nor a spoilt old one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return whyNotSaved(path, 0);
    QByteArray picture;
    if (!renderPicture(*format, scale, &picture))
        return SaveResult::NotWritten; // the unfinished file goes with `file`
    if (file.write(picture) != picture.size() || !file.commit())
        return whyNotSaved(path, picture.size());
    return SaveResult::Saved;
}
