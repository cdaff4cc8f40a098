// ui_file_lookup.cpp - where LoadPanel looks for a UI description; see
// ui_file_lookup.h.
#include "ui_file_lookup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

// Turns a UI file name into candidate paths, in order of preference, and picks the first that is a
// regular file.
QStringList uir::uiFileCandidates(const QString &name)
{
    if (name.isEmpty())
        return {};
    if (name.contains(QLatin1Char('/')))
        return {name};
    const QDir exeDir(QCoreApplication::applicationDirPath());
    // With the executable in /opt/x/bin, main.ui yields /opt/x/bin/main.ui, then
    // /opt/x/share/colvantrix/main.ui.
    return {QDir::cleanPath(exeDir.filePath(name)),
            QDir::cleanPath(exeDir.filePath(QStringLiteral("../share/colvantrix/") + name))};
}

QString uir::resolveUiFile(const QString &name)
{
    for (const QString &c : uiFileCandidates(name))
        if (QFileInfo(c).isFile())
            return c;
    return QString();
}
