// popups.cpp - the modal dialogs: FileSelectPopup, GraphSavePopup and
// MessagePopup.
#include "registry.h"
#include "runtime_start.h"
#include "uirgraph.h"

#include "uiruntime.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>

#include <algorithm>
#include <cassert>
#include <cstring>

namespace {

// Runs Qt dialogs through exec(), so a caller gets control back only once the user has answered,
// while the event loop keeps turning underneath. The file choosers and the number prompt return 1
// with the result in the caller's buffer and 0 when nothing was chosen; errors come back as
// UIR_ERR codes before a dialog is made. Both file choosers share startDirectory for where they
// open and givePath for handing the path out. Except for the number prompt, which hangs on its
// panel's window, dialogs take the active window as parent, or none when no window of the program
// is active.
QWidget *dialogParent() { return QApplication::activeWindow(); }

// Where a file dialog opens: the directory asked for, or the current one.
QString startDirectory(const char *defaultDirectory)
{
    return (defaultDirectory && *defaultDirectory) ? QString::fromUtf8(defaultDirectory)
                                                   : QDir::currentPath();
}

// Writes the chosen file's full path in UTF-8 to pathName (not null, with
// UIR_MAX_PATHNAME_LEN bytes) and returns 1.  A path that does not fit is
// not silently cut to another one: it gives 0, as nothing chosen.
int givePath(const QString &chosen, char *pathName)
{
    assert(pathName);
    const QByteArray bytes = QFileInfo(chosen).absoluteFilePath().toUtf8();
    // Counted in UTF-8 bytes, not characters, with one more for the terminator: a path of
    // UIR_MAX_PATHNAME_LEN - 1 bytes just fits. An embedded null would make a C caller read a
    // shorter path, so it is refused too.
    if (bytes.size() + 1 > UIR_MAX_PATHNAME_LEN || bytes.contains('\0'))
        return 0;
    // The extra byte copied is the terminator QByteArray keeps behind its data.
    std::memcpy(pathName, bytes.constData(), size_t(bytes.size()) + 1);
    return 1;
}

} // namespace

int FileSelectPopup(const char *defaultDirectory, const char *defaultFileSpec,
                    const char *fileTypeList, const char *title, int buttonLabel,
                    int restrictDirectory, int restrictExtension, int allowCancel,
                    int allowMakeDirectory, char *pathName)
{
    if (!uir::application())
        return UIR_ERR_NOT_INITIALISED;
    assert(uir::onApplicationThread());
    if (!pathName)
        return UIR_ERR_BAD_ARGUMENT;
    // Emptied up front, so that each later return of 0 leaves the caller an empty string and not
    // an old path.
    pathName[0] = '\0';

    const QString dir = startDirectory(defaultDirectory);
    QFileDialog dialog(dialogParent(), QString::fromUtf8(title ? title : ""), dir);
    // Qt's own dialog on every desktop, so that the button label and the
    // filters below are honoured the same way everywhere.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::ReadOnly, !allowMakeDirectory);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (buttonLabel == UIR_BUTTON_LOAD)
        dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Load"));

    QStringList filters;
    const QString types = QString::fromUtf8(fileTypeList ? fileTypeList : "");
    for (const QString &t : types.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        filters << t.trimmed();
    // The list is never left empty: with restrictExtension set but no types given, all files are
    // still offered.
    if (!restrictExtension || filters.isEmpty())
        filters << QStringLiteral("All files (*)");
    dialog.setNameFilters(filters);
    const QString pattern = QString::fromUtf8(defaultFileSpec ? defaultFileSpec : "");
    // Takes effect only when the pattern equals one of the trimmed filters exactly; otherwise the
    // first filter stays selected.
    if (filters.contains(pattern))
        dialog.selectNameFilter(pattern);
    if (restrictDirectory) {
        const QString root = dir;
        QObject::connect(&dialog, &QFileDialog::directoryEntered, &dialog,
                         [&dialog, root](const QString &entered) {
                             if (!QDir::cleanPath(entered).startsWith(QDir::cleanPath(root)))
                                 dialog.setDirectory(root);
                         });
    }

    // Without allowCancel a dismissed dialog is simply shown again. An accepted one ends the loop
    // either way, even when givePath finds the path too long and gives 0.
    for (;;) {
        if (dialog.exec() == QDialog::Accepted) {
            const QStringList chosen = dialog.selectedFiles();
            if (chosen.size() == 1 && QFileInfo(chosen.first()).isFile())
                return givePath(chosen.first(), pathName);
            return 0;
        }
        if (allowCancel)
            return 0;
    }
}

int GraphSavePopup(const char *defaultDirectory, const char *title, char *pathName)
{
    if (!uir::application())
        return UIR_ERR_NOT_INITIALISED;
    assert(uir::onApplicationThread());
    if (!pathName)
        return UIR_ERR_BAD_ARGUMENT;
    pathName[0] = '\0';
    QFileDialog dialog(dialogParent(), QString::fromUtf8(title ? title : ""),
                       startDirectory(defaultDirectory));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList filters, suffixes;
    for (int i = 0; i < UirGraph::pictureFormatCount; i++) {
        const UirGraph::PictureFormat &format = UirGraph::pictureFormats[i];
        // Filters and suffixes grow in step, so an index into one serves for the other.
        suffixes << QLatin1String(format.extension);
        filters << QStringLiteral("%1 (*.%2)").arg(QLatin1String(format.description),
                                                   suffixes.last());
    }
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(suffixes.first());
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&](const QString &filter) {
                         // Choosing the second filter gives i = 1 and so suffixes[1], which the
                         // dialog appends to a name typed without an extension.
                         const int i = filters.indexOf(filter);
                         if (i >= 0)
                             dialog.setDefaultSuffix(suffixes[i]);
                     });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().size() != 1)
        return 0;
    return givePath(dialog.selectedFiles().first(), pathName);
}

int MessagePopup(const char *title, const char *message)
{
    if (!uir::application())
        return UIR_ERR_NOT_INITIALISED;
    assert(uir::onApplicationThread());
    QMessageBox box(QMessageBox::NoIcon, QString::fromUtf8(title ? title : ""),
                    QString::fromUtf8(message ? message : ""), QMessageBox::Ok, dialogParent());
    box.exec();
    return 0;
}

int NumberPopup(int panel, const char *title, const char *label, int value, int minimum,
                int maximum, int *number)
{
    int err = 0;
    uir::Panel *p = uir::panelOrError(panel, &err);
    if (!p)
        return err;
    // The order of the bounds is checked here because std::clamp below requires minimum <=
    // maximum.
    if (!title || !label || !number || minimum < 1 || maximum < minimum)
        return UIR_ERR_BAD_ARGUMENT;
    QInputDialog dialog(p->window);
    dialog.setWindowTitle(QString::fromUtf8(title));
    dialog.setLabelText(QString::fromUtf8(label));
    dialog.setInputMode(QInputDialog::IntInput);
    // The range goes in before the value, since the dialog holds a value to its current range, 0
    // to 99 at first: 500 set ahead of a range of 1 to 1000 would be cut to 99.
    dialog.setIntRange(minimum, maximum);
    dialog.setIntValue(std::clamp(value, minimum, maximum));
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    *number = dialog.intValue();
    return 1;
}
