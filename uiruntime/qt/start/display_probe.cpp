// display_probe.cpp - asks the window system Qt would pick whether it can
// come up, before any QApplication exists; see display_probe.h.
#include "display_probe.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QLibraryInfo>
#include <QList>
#include <QPluginLoader>
#include <QStringList>
#include <QSysInfo>

#include <cstdlib>
#include <cstring>

namespace uir {

namespace {

const char kHowWithout[] =
    "; to run without a display, start it under xvfb-run -a, or with QT_QPA_PLATFORM=offscreen";

// The value after option `name` (given with one dash or two), or null.
const char *optionValue(char **argv, const char *name)
{
    const char *value = nullptr;
    for (int i = 1; argv[i]; i++) {
        const char *arg = argv[i];
        if (arg[0] == '-' && arg[1] == '-')
            ++arg;
        if (std::strcmp(arg, name) == 0 && argv[i + 1])
            value = argv[++i];
    }
    return value;
}

// What Qt would try, in order, and where that came from.
QList<QByteArray> platformNames(char **argv, const char **source)
{
    QByteArray names;
    *source = "";
    if (const char *arg = optionValue(argv, "-platform")) {
        names = arg;
        *source = " (named by -platform)";
    } else if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") &&
               !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        names = qgetenv("QT_QPA_PLATFORM");
        *source = " (named by QT_QPA_PLATFORM)";
    } else if (QSysInfo::kernelType() == QLatin1String("winnt")) {
        names = "windows";
    } else if (QSysInfo::kernelType() == QLatin1String("darwin")) {
        names = "cocoa";
    } else {
        names = "xcb";
        const QByteArray session = qgetenv("XDG_SESSION_TYPE");
        const QByteArray desktops =
            qgetenv("XDG_CURRENT_DESKTOP").toLower() + qgetenv("XDG_SESSION_DESKTOP").toLower();
        // Qt itself stays on X11 in a GNOME Wayland session.
        if (session == "wayland" && !desktops.contains("gnome"))
            names = "wayland;xcb";
    }
    QList<QByteArray> out;
    for (const QByteArray &entry : names.split(';'))
        if (!entry.trimmed().isEmpty())
            out << entry.trimmed();
    return out;
}

// The folders Qt looks in for platform plugins.
QStringList pluginFolders(char **argv)
{
    QStringList dirs;
    if (const char *arg = optionValue(argv, "-platformpluginpath"))
        dirs << QFile::decodeName(arg);
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM_PLUGIN_PATH"))
        dirs << qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    QStringList roots = qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(),
                                                                      Qt::SkipEmptyParts);
    roots << QLibraryInfo::path(QLibraryInfo::PluginsPath);
    for (const QString &root : roots)
        dirs << root + QStringLiteral("/platforms");
    return dirs;
}

bool metaHasKey(const QJsonObject &meta, const QString &key)
{
    const QJsonArray keys = meta.value(QLatin1String("MetaData")).toObject()
                                .value(QLatin1String("Keys")).toArray();
    for (const QJsonValue &k : keys)
        if (k.toString().compare(key, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool hasKey(const QFileInfo &file, const QString &key)
{
    // Reads the plugin's metadata from the file; nothing is loaded.
    return metaHasKey(QPluginLoader(file.absoluteFilePath()).metaData(), key);
}

// Whether a platform plugin with key `name` is where Qt looks for one.
// Reading a plugin's metadata costs a file mapping and a parse, so only the
// files whose names contain the key are read first (Qt's own plugins are
// named after their keys); the rest are read only when none of those has
// it, which is when Qt would be about to give up anyway, or for a plugin
// named otherwise.
bool pluginExists(const QStringList &dirs, const QByteArray &name)
{
    const QString key = QString::fromLocal8Bit(name);
    // A Qt built statically carries its platform plugin inside the program.
    for (const QStaticPlugin &plugin : QPluginLoader::staticPlugins())
        if (metaHasKey(plugin.metaData(), key))
            return true;
    QList<QFileInfo> others;
    for (const QString &dir : dirs) {
        for (const QFileInfo &file : QDir(dir).entryInfoList(QDir::Files)) {
            if (!file.fileName().contains(key, Qt::CaseInsensitive))
                others << file;
            else if (hasKey(file, key))
                return true;
        }
    }
    for (const QFileInfo &file : others)
        if (hasKey(file, key))
            return true;
    return false;
}

// The client libraries are loaded at run time, as Qt's own plugins need
// them: where one is missing, the plugin could not have started either.
struct XcbConnection;
using XcbConnect = XcbConnection *(*)(const char *, int *);
using XcbHasError = int (*)(XcbConnection *);
using XcbDisconnect = void (*)(XcbConnection *);

struct WlDisplay;
using WlConnect = WlDisplay *(*)(const char *);
using WlDisconnect = void (*)(WlDisplay *);

// Why the X display cannot be used, or "" when it answers.
QByteArray xDisplayProblem(const char *display)
{
    const QByteArray named = display ? QByteArray(display) : QByteArray();
    QLibrary lib(QStringLiteral("xcb"), 1);
    auto connect = reinterpret_cast<XcbConnect>(lib.resolve("xcb_connect"));
    auto hasError = reinterpret_cast<XcbHasError>(lib.resolve("xcb_connection_has_error"));
    auto disconnect = reinterpret_cast<XcbDisconnect>(lib.resolve("xcb_disconnect"));
    if (!connect || !hasError || !disconnect) {
        if (named.isEmpty())
            return "no X display is named (DISPLAY is not set)";
        return "the X display \"" + named + "\" cannot be used: the X client library (libxcb) "
               "is missing";
    }
    XcbConnection *c = connect(display, nullptr);
    const bool ok = c && hasError(c) == 0;
    if (c)
        disconnect(c);
    if (ok)
        return {};
    if (named.isEmpty())
        return "no X display is named (DISPLAY is not set)";
    return "cannot reach the X display \"" + named + "\"";
}

// Why no Wayland compositor can be used, or "" when one answers.  The
// client library finds the compositor itself, from WAYLAND_DISPLAY and
// XDG_RUNTIME_DIR, exactly as Qt's plugin will.
QByteArray waylandProblem()
{
    QLibrary lib(QStringLiteral("wayland-client"), 0);
    auto connect = reinterpret_cast<WlConnect>(lib.resolve("wl_display_connect"));
    auto disconnect = reinterpret_cast<WlDisconnect>(lib.resolve("wl_display_disconnect"));
    if (!connect || !disconnect)
        return "cannot start: the Wayland client library (libwayland-client) is missing";
    if (WlDisplay *d = connect(nullptr)) {
        disconnect(d);
        return {};
    }
    QByteArray name = qgetenv("WAYLAND_DISPLAY");
    if (name.isEmpty())
        name = "wayland-0";
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && !name.startsWith('/'))
        return "cannot reach the Wayland compositor \"" + name + "\" (XDG_RUNTIME_DIR is not set)";
    return "cannot reach the Wayland compositor \"" + name + "\"";
}

} // namespace

bool windowSystemCanStart(char **argv, QByteArray *why, bool *foreseen)
{
    const char *source = "";
    const QList<QByteArray> names = platformNames(argv, &source);
    const QStringList dirs = pluginFolders(argv);
    QList<QByteArray> reasons;
    *foreseen = true;
    for (const QByteArray &entry : names) {
        const QByteArray name = entry.split(':').first();
        if (!pluginExists(dirs, name)) {
            reasons << "there is no Qt platform plugin \"" + name + "\"" + source;
            continue;
        }
        // Should it not start after all, Qt ends the process; this is the
        // line to give then.
        const QByteArray cannotStart =
            "the Qt platform plugin \"" + name + "\"" + source + " cannot start";
        *why = (QList<QByteArray>(reasons) << cannotStart).join("; ") + kHowWithout;
        if (name == "offscreen" || name == "minimal")
            return true;
        QByteArray problem;
        if (name == "xcb") {
            const char *display = optionValue(argv, "-display");
            if (!display)
                display = std::getenv("DISPLAY");
            problem = xDisplayProblem(display);
        } else if (name.startsWith("wayland")) {
            // A socket handed over by WAYLAND_SOCKET can be taken only once,
            // and Qt must be the one to take it.
            if (!qEnvironmentVariableIsSet("WAYLAND_SOCKET")) {
                problem = waylandProblem();
                if (!problem.isEmpty())
                    problem = "the Qt platform plugin \"" + name + "\"" + source + " " + problem;
            } else
                *foreseen = false;
        } else {
            *foreseen = false;
        }
        if (problem.isEmpty())
            return true;
        reasons << problem;
    }
    *foreseen = true;
    if (reasons.isEmpty())
        reasons << QByteArray("no window system is named");
    *why = reasons.join("; ") + kHowWithout;
    return false;
}

} // namespace uir
