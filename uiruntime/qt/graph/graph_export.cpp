// graph_export.cpp - the graph control's pictures: drawn into a pixmap for a
// copy, and written to the file the user named as PNG, SVG or PDF.
#include "uirgraph.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>
#include <QSvgGenerator>
#include <QTemporaryFile>

#include <cassert>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

bool isPictureSuffix(const QString &suffix)
{
    return suffix == QLatin1String("png") || suffix == QLatin1String("svg") ||
           suffix == QLatin1String("pdf");
}

// Whether the process may create files in `folder`, as the kernel will
// judge it: by the effective user, root included.
bool folderWritable(const QString &folder)
{
#ifdef Q_OS_WIN
    return QFileInfo(folder).isWritable();
#else
    return faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK, AT_EACCESS) == 0;
#endif
}

// Why `path` could not be written with `bytes` bytes, looked for once the
// write failed: the cause the user can act on.
UirGraph::SaveResult whyNotSaved(const QString &path, qint64 bytes)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QFileInfo(folder).isDir())
        return UirGraph::SaveResult::NoFolder;
    if (!folderWritable(folder))
        return UirGraph::SaveResult::NoPermission;
    const QStorageInfo disk(folder);
    if (disk.isValid() && disk.bytesAvailable() < bytes)
        return UirGraph::SaveResult::NoRoom;
    return UirGraph::SaveResult::NotWritten;
}

} // namespace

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

bool UirGraph::writePicture(const QString &suffix, const QString &fileName)
{
    assert(isPictureSuffix(suffix));
    const int w = std::max(1, width()), h = std::max(1, height());
    if (suffix == QLatin1String("png"))
        return savePng(fileName, w, h);
    if (suffix == QLatin1String("pdf"))
        return savePdf(fileName, w, h);
    QSvgGenerator svg;
    svg.setFileName(fileName);
    svg.setSize(QSize(w, h));
    svg.setViewBox(QRect(0, 0, w, h));
    svg.setTitle(QStringLiteral("Colvantrix graph"));
    QCPPainter painter;
    if (!painter.begin(&svg))
        return false;
    toPainter(&painter, w, h);
    return painter.end();
}

bool UirGraph::renderPicture(const QString &suffix, QByteArray *bytes)
{
    assert(bytes);
    // QCustomPlot writes PNG and PDF only to a named file: the picture is
    // drawn into a scratch file of its own and read back, so that what
    // reaches the user's folder goes through one atomic writer.
    QTemporaryFile scratch(QDir::tempPath() + QStringLiteral("/colvantrix-XXXXXX.") + suffix);
    if (!scratch.open())
        return false;
    scratch.close();
    if (!writePicture(suffix, scratch.fileName()) || !scratch.open())
        return false;
    *bytes = scratch.readAll();
    return !bytes->isEmpty();
}

UirGraph::SaveResult UirGraph::saveTo(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (!isPictureSuffix(suffix))
        return SaveResult::OtherSuffix;
    // Written beside the target and put in its place on commit: a failed
    // write leaves neither a half file nor a spoilt old one.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return whyNotSaved(path, 0);
    QByteArray picture;
    if (!renderPicture(suffix, &picture))
        return SaveResult::NotWritten; // the unfinished file goes with `file`
    if (file.write(picture) != picture.size() || !file.commit())
        return whyNotSaved(path, picture.size());
    return SaveResult::Saved;
}
