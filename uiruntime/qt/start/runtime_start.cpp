// runtime_start.cpp - InitUIRuntime and InitUIRuntimeForPictures: brings
// Qt's application up, on a display or offscreen, or says why it cannot,
// and sets it up the way the program needs it; InitUIRuntime also begins
// what the window's first build would wait for (start_warmup.h).
#include "runtime_start.h"
#include "display_probe.h"
#include "error_text.h"
#include "start_warmup.h"
#include "start_guard.h"

#include "uiruntime.h"

#include <QApplication>
#include <QSettings>
#include <QSysInfo>
#include <QThread>
#include <QWindow>

#include <cassert>
#include <clocale>

namespace {

QApplication *app = nullptr;
// QApplication keeps a reference to its argc for as long as it lives.
int appArgc = 0;
// Begun by InitUIRuntime for the window's first build, which ends it.
uir::Warmup buildWarmup;

// Qt's file dialog saves its history and last folder to the user's
// settings whenever one closes, and nothing in it can be told not to.  The
// program keeps no state, so the user's settings are sent where nothing can
// be made: under the executable, a file, no folder can be created.  Reading
// them finds nothing, and writing them fails quietly.
void keepNoSettings()
{
    const QString nowhere = QCoreApplication::applicationFilePath() + QStringLiteral("/settings");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, nowhere);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, nowhere);
}

// Makes the application from main's `argv` (NULL-terminated, at least one
// entry) once the window system has been asked whether it can start.
// Qt's messages while it starts are passed on once it is up, or with `quiet`
// dropped.  Returns false, with the error text set and no application, when
// it cannot or turns out unusable; a window system that gives up while
// starting ends the process instead (see start_guard.h).
bool makeApplication(char **argv, bool quiet)
{
    assert(!app && argv && argv[0]);
    QByteArray why;
    bool foreseen = true;
    if (!uir::windowSystemCanStart(argv, &why, &foreseen)) {
        uir::setErrorText(why);
        return false;
    }
    uir::setErrorText(QByteArray());
    appArgc = 0;
    while (argv[appArgc])
        ++appArgc;
    uir::Warmup fontConfig;
    uir::beginFontConfigWarmup(&fontConfig);
    uir::beginStartGuard(why);
    app = new QApplication(appArgc, argv);
    // Some plugins come up with no screen, or without windows the widgets
    // can paint on; the program could show nothing there.  A plugin that
    // was asked beforehand has a screen and raster windows.
    bool usable = QGuiApplication::primaryScreen() != nullptr;
    if (usable && !foreseen) {
        QWindow window;
        window.setSurfaceType(QSurface::RasterSurface);
        window.create();
        usable = window.handle() != nullptr;
    }
    uir::endStartGuard(usable && !quiet);
    uir::endWarmup(&fontConfig);
    if (!usable) {
        delete app;
        app = nullptr;
        uir::setErrorText(why);
        return false;
    }
    return true;
}

// Sets the application just made up for the program, and gives `argv`
// (main's) back in UTF-8 where the system handed it over in another
// encoding; the replacements are owned here.
void settleApplication(char **argv)
{
    assert(app);
    // The program keeps its windows until it discards them itself.
    app->setQuitOnLastWindowClosed(false);
    keepNoSettings();
    // Wayland compositors match the window to its desktop entry (icon, name)
    // by this id.
    QGuiApplication::setDesktopFileName(QStringLiteral("colvantrix"));
    // The program takes paths as UTF-8.  Windows hands main its arguments in
    // the ANSI code page; Qt has them as Unicode from the system, so they
    // are given back in UTF-8.  Elsewhere they stay the bytes they were.
    if (QSysInfo::kernelType() == QLatin1String("winnt")) {
        static QByteArrayList utf8Arguments;
        utf8Arguments.clear();
        for (const QString &a : QCoreApplication::arguments())
            utf8Arguments.append(a.toUtf8());
        for (int i = 0; argv[i] && i < utf8Arguments.size(); i++)
            argv[i] = utf8Arguments[i].data();
    }
    // Qt adopts the desktop's locale for the C library too; the program's
    // number handling must not depend on it.
    std::setlocale(LC_NUMERIC, "C");
}

// Takes the application a host already made (a test harness), if any.
bool adoptExistingApplication()
{
    auto *existing = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!existing)
        return false;
    app = existing;
    app->setQuitOnLastWindowClosed(false);
    keepNoSettings();
    return true;
}

} // namespace

QApplication *uir::application() { return app; }

bool uir::onApplicationThread()
{
    return !app || QThread::currentThread() == app->thread();
}

int InitUIRuntime(void *module, char **argv, int reserved)
{
    if (module || reserved)
        return 0;
    if (app || adoptExistingApplication())
        return 1;
    static char fallbackName[] = "colvantrix";
    static char *fallbackArgv[] = {fallbackName, nullptr};
    if (!argv || !argv[0])
        argv = fallbackArgv;
    if (!makeApplication(argv, false))
        return 0;
    settleApplication(argv);
    uir::beginBuildWarmup(&buildWarmup);
    return 1;
}

void uir::endStartWarmup() { endWarmup(&buildWarmup); }

int InitUIRuntimeForPictures(void)
{
    if (app || adoptExistingApplication())
        return 1;
    // The platform is named as the command line would name it, which wins
    // over QT_QPA_PLATFORM; DISPLAY and WAYLAND_DISPLAY are then never
    // looked at.  QApplication keeps the vector, and takes the option out.
    static char name[] = "colvantrix", option[] = "-platform", platform[] = "offscreen";
    static char *offscreenArgv[] = {name, option, platform, nullptr};
    // A picture written says nothing; what Qt has to say while it starts
    // (such as that XDG_RUNTIME_DIR is not set, as under cron) is dropped.
    if (!makeApplication(offscreenArgv, true)) {
        uir::setErrorText("pictures are drawn on Qt's platform plugin \"offscreen\", which "
                          "cannot be found or cannot start");
        return 0;
    }
    settleApplication(offscreenArgv);
    return 1;
}
