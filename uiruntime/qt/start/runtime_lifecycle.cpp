// runtime_lifecycle.cpp - InitUIRuntime, the panel registry and the event loop.
#include "display_probe.h"
#include "registry.h"
#include "event_bridge.h"
#include "start_guard.h"
#include "uirgraph.h"

#include "uiruntime.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QSettings>
#include <QSysInfo>
#include <QWindow>
#include <QWidget>

#include <clocale>

namespace uir {

namespace {

QApplication *app = nullptr;
int appArgc = 0;
QHash<int, Panel> panels;
int nextPanelHandle = 1;
int dispatchDepth = 0;

QEventLoop *runningLoop = nullptr;
bool quitPending = false;
int quitCode = 0;

// Why the last InitUIRuntime or LoadPanel failed; see GetUIRuntimeErrorText.
QByteArray errorText;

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

} // namespace

QApplication *application() { return app; }

void setErrorText(const QByteArray &text) { errorText = text; }

int addPanel(const Panel &p)
{
    const int handle = nextPanelHandle++;
    panels.insert(handle, p);
    return handle;
}

Panel *panel(int handle)
{
    auto it = panels.find(handle);
    if (it == panels.end() || it->window.isNull())
        return nullptr;
    return &it.value();
}

void removePanel(int handle) { panels.remove(handle); }

Panel *panelOrError(int handle, int *err)
{
    if (!app) {
        *err = UIR_ERR_NOT_INITIALISED;
        return nullptr;
    }
    Panel *p = panel(handle);
    if (!p)
        *err = UIR_ERR_BAD_PANEL;
    return p;
}

QWidget *control(int handle, int id, int *err)
{
    Panel *p = panelOrError(handle, err);
    if (!p)
        return nullptr;
    QWidget *w = p->controls.value(id);
    if (!w) {
        *err = UIR_ERR_BAD_CONTROL;
        return nullptr;
    }
    return w;
}

UirGraph *graph(int handle, int id, int *err)
{
    QWidget *w = control(handle, id, err);
    if (!w)
        return nullptr;
    auto *g = qobject_cast<UirGraph *>(w);
    if (!g)
        *err = UIR_ERR_BAD_CONTROL;
    return g;
}

DispatchGuard::DispatchGuard() { ++dispatchDepth; }
DispatchGuard::~DispatchGuard() { --dispatchDepth; }
bool dispatching() { return dispatchDepth > 0; }

namespace {
QByteArray currentDrop;
}
void setDroppedFile(const QByteArray &path) { currentDrop = path; }
QByteArray droppedFile() { return currentDrop; }

QStringList uiFileCandidates(const QString &name)
{
    if (name.isEmpty())
        return {};
    if (name.contains(QLatin1Char('/')))
        return {name};
    const QDir exeDir(QCoreApplication::applicationDirPath());
    return {QDir::cleanPath(exeDir.filePath(name)),
            QDir::cleanPath(exeDir.filePath(QStringLiteral("../share/colvantrix/") + name))};
}

QString resolveUiFile(const QString &name)
{
    for (const QString &c : uiFileCandidates(name))
        if (QFileInfo(c).isFile())
            return c;
    return QString();
}

} // namespace uir

using namespace uir;

int InitUIRuntime(void *module, char **argv, int reserved)
{
    if (module || reserved)
        return 0;
    if (app)
        return 1;
    // A host that already made its application (a test harness) keeps it.
    if (auto *existing = qobject_cast<QApplication *>(QCoreApplication::instance())) {
        app = existing;
        app->setQuitOnLastWindowClosed(false);
        keepNoSettings();
        return 1;
    }
    static char fallbackName[] = "colvantrix";
    static char *fallbackArgv[] = {fallbackName, nullptr};
    if (!argv || !argv[0])
        argv = fallbackArgv;
    QByteArray why;
    bool foreseen = true;
    if (!windowSystemCanStart(argv, &why, &foreseen)) {
        errorText = why;
        return 0;
    }
    errorText.clear();
    appArgc = 0;
    while (argv[appArgc])
        ++appArgc;
    beginStartGuard(why);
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
    endStartGuard(usable);
    if (!usable) {
        delete app;
        app = nullptr;
        errorText = why;
        return 0;
    }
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
    return 1;
}

const char *GetUIRuntimeErrorText(void) { return errorText.constData(); }

int RunUserInterface(void)
{
    if (!app)
        return UIR_ERR_NOT_INITIALISED;
    if (quitPending) {
        quitPending = false;
        return quitCode;
    }
    QEventLoop loop;
    QEventLoop *outer = runningLoop;
    runningLoop = &loop;
    const int code = loop.exec();
    runningLoop = outer;
    quitPending = false;
    return code;
}

int QuitUserInterface(int code)
{
    quitCode = code;
    if (runningLoop)
        runningLoop->exit(code);
    else
        quitPending = true;
    return 0;
}

int DisplayPanel(int handle)
{
    if (!app)
        return UIR_ERR_NOT_INITIALISED;
    Panel *p = panel(handle);
    if (!p)
        return UIR_ERR_BAD_PANEL;
    fitOnScreen(p->window);
    p->window->show();
    p->window->raise();
    p->window->activateWindow();
    return 0;
}

int DiscardPanel(int handle)
{
    if (!app)
        return UIR_ERR_NOT_INITIALISED;
    Panel *p = panel(handle);
    if (!p)
        return UIR_ERR_BAD_PANEL;
    QWidget *w = p->window;
    removePanel(handle);
    w->hide();
    // A handler of this very window may still be on the stack.
    if (dispatching())
        w->deleteLater();
    else
        delete w;
    return 0;
}
