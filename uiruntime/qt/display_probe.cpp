// display_probe.cpp - see display_probe.h.
#include "display_probe.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QList>
#include <QPluginLoader>
#include <QStringList>
#include <QWindow>

#include <xcb/xcb.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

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

// Whether a platform plugin with key `name` is where Qt looks for one.
bool pluginExists(char **argv, const QByteArray &name)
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
    const QString key = QString::fromLocal8Bit(name);
    for (const QString &dir : dirs) {
        for (const QFileInfo &file : QDir(dir).entryInfoList(QDir::Files)) {
            // Reads the plugin's metadata from the file; nothing is loaded.
            const QJsonObject meta = QPluginLoader(file.absoluteFilePath()).metaData();
            const QJsonArray keys = meta.value(QLatin1String("MetaData")).toObject()
                                        .value(QLatin1String("Keys")).toArray();
            for (const QJsonValue &k : keys)
                if (k.toString().compare(key, Qt::CaseInsensitive) == 0)
                    return true;
        }
    }
    return false;
}

bool xDisplayAnswers(const char *displayName)
{
    xcb_connection_t *c = xcb_connect(displayName, nullptr);
    const bool ok = c && xcb_connection_has_error(c) == 0;
    if (c)
        xcb_disconnect(c);
    return ok;
}

// Starts Qt's GUI side once in a child, with the same arguments and
// environment, and reports whether it came up with a screen and a window
// the widgets can paint on.  The child's output is
// thrown away, and a child that hangs is ended after ten seconds.
bool startsInChild(char **argv)
{
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid < 0)
        return true; // cannot tell; let Qt try
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
        }
        alarm(10);
        int argc = 0;
        while (argv[argc])
            ++argc;
        QGuiApplication probe(argc, argv);
        // Some plugins come up with no screen, or without windows the
        // widgets can paint on; the program could show nothing there.
        if (!QGuiApplication::primaryScreen())
            _exit(3);
        QWindow window;
        window.setSurfaceType(QSurface::RasterSurface);
        window.create();
        _exit(window.handle() ? 0 : 4);
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return true;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

bool windowSystemCanStart(char **argv, QByteArray *why)
{
    const char *source = "";
    const QList<QByteArray> names = platformNames(argv, &source);
    QList<QByteArray> reasons;
    for (const QByteArray &entry : names) {
        const QByteArray name = entry.split(':').first();
        if (!pluginExists(argv, name)) {
            reasons << "there is no Qt platform plugin \"" + name + "\"" + source;
            continue;
        }
        if (name == "offscreen" || name == "minimal")
            return true;
        if (name == "xcb") {
            const char *display = optionValue(argv, "-display");
            if (!display)
                display = std::getenv("DISPLAY");
            if (xDisplayAnswers(display))
                return true;
            if (!display || !*display)
                reasons << QByteArray("no X display is named (DISPLAY is not set)");
            else
                reasons << "cannot reach the X display \"" + QByteArray(display) + "\"";
            continue;
        }
        // A plugin whose start cannot be foreseen from here.
        if (startsInChild(argv))
            return true;
        reasons << "the Qt platform plugin \"" + name + "\"" + source + " cannot start";
        break;
    }
    if (reasons.isEmpty())
        reasons << QByteArray("no window system is named");
    *why = reasons.join("; ") + kHowWithout;
    return false;
}

} // namespace uir
