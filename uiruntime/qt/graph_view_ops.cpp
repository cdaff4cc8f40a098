// graph_view_ops.cpp - keeping the user's view across refreshes, the graph's
// view attributes, and writing its picture to a file the user names.
#include "registry.h"
#include "uirgraph.h"

#include "uiruntime.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

#include <cstring>

// Lets a program steer a graph by panel and control number, and choose and write a picture file.
// The calls that act on a graph first look it up through uir::graph, hand back its error code when
// that fails, and otherwise leave the work to UirGraph. GraphSavePopup touches no graph: it only
// gets a path from the user, which the caller can then pass to SaveGraphToFile.
int SetGraphRefreshKind(int panel, int control, int kind)
{
    int err = 0;
    UirGraph *g = uir::graph(panel, control, &err);
    if (!g)
        return err;
    return g->setNextRefreshKind(kind) ? 0 : UIR_ERR_BAD_ARGUMENT;
}

// Any non-zero `value` switches the attribute on; an unknown attribute changes nothing.
int SetGraphAttribute(int panel, int control, int attribute, int value)
{
    int err = 0;
    UirGraph *g = uir::graph(panel, control, &err);
    if (!g)
        return err;
    switch (attribute) {
    case UIR_GRAPH_LOG_Y:
        g->setLogY(value != 0);
        return 0;
    case UIR_GRAPH_STACKED:
        g->setStacked(value != 0);
        return 0;
    default:
        return UIR_ERR_BAD_ARGUMENT;
    }
}

int ShowAllGraphPlots(int panel, int control)
{
    int err = 0;
    UirGraph *g = uir::graph(panel, control, &err);
    if (!g)
        return err;
    g->showAll();
    return 0;
}

int GraphSavePopup(const char *defaultDirectory, const char *title, char *pathName)
{
    if (!uir::application())
        return UIR_ERR_NOT_INITIALISED;
    if (!pathName)
        return UIR_ERR_BAD_ARGUMENT;
    // Emptied before the dialog opens, so a caller that gets 0 back finds an empty string, not old
    // contents.
    pathName[0] = '\0';
    const QString dir = (defaultDirectory && *defaultDirectory)
                            ? QFile::decodeName(defaultDirectory)
                            : QDir::currentPath();
    QFileDialog dialog(QApplication::activeWindow(), QString::fromUtf8(title ? title : ""), dir);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList filters{QStringLiteral("PNG image (*.png)"),
                              QStringLiteral("SVG drawing (*.svg)"),
                              QStringLiteral("PDF document (*.pdf)")};
    const QStringList suffixes{QStringLiteral("png"), QStringLiteral("svg"), QStringLiteral("pdf")};
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(suffixes.first());
    // Qt adds the default suffix only to a name typed without one, so it must follow the chosen
    // filter: with the SVG filter, index 1, "plot" comes back as "plot.svg".
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&](const QString &filter) {
                         const int i = filters.indexOf(filter);
                         if (i >= 0)
                             dialog.setDefaultSuffix(suffixes[i]);
                     });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().size() != 1)
        return 0;
    const QByteArray bytes =
        QFile::encodeName(QFileInfo(dialog.selectedFiles().first()).absoluteFilePath());
    // A path that does not fit is not silently cut to another one.
    if (bytes.size() + 1 > UIR_MAX_PATHNAME_LEN || bytes.contains('\0'))
        return 0;
    // The extra byte is the terminator QByteArray keeps after its data. The caller's buffer needs
    // room for UIR_MAX_PATHNAME_LEN bytes, terminator included.
    std::memcpy(pathName, bytes.constData(), size_t(bytes.size()) + 1);
    return 1;
}

int SaveGraphToFile(int panel, int control, const char *path)
{
    int err = 0;
    UirGraph *g = uir::graph(panel, control, &err);
    if (!g)
        return err;
    if (!path || !*path)
        return UIR_ERR_BAD_ARGUMENT;
    switch (g->saveTo(QFile::decodeName(path))) {
    case 0:
        return 0;
    case -1:
        return UIR_ERR_BAD_ARGUMENT;
    default:
        return UIR_ERR_WRITE;
    }
}
