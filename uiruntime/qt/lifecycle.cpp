// lifecycle.cpp - InitUIRuntime, the panel registry and the event loop.
#include "registry.h"
#include "event_bridge.h"
#include "uirgraph.h"

#include "uiruntime.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QWidget>

#include <clocale>
#include <cstdlib>

namespace uir {

namespace {

// Holds the process-wide state of the user interface: the application, the panels by handle and
// the event loop now running. InitUIRuntime must succeed before panels can be looked up, shown or
// discarded. Lookups narrow from panel to control to graph, each step passing on the error of the
// one before. RunUserInterface blocks until QuitUserInterface ends its loop, and DiscardPanel asks
// the dispatch count how a window may be deleted.
QApplication *app = nullptr;
// QApplication keeps a reference to this count, so it must live as long as the application.
int appArgc = 0;
QHash<int, Panel> panels;
int nextPanelHandle = 1;
int dispatchDepth = 0;

QEventLoop *runningLoop = nullptr;
bool quitPending = false;
int quitCode = 0;

// Without a display the platform plugin aborts the process from inside the
// QApplication constructor; ask first so the caller gets a failure instead.
bool displayReachable()
{
    // A platform named outright may need no display (offscreen, for one), so the display variables
    // are not consulted then.
    const char *forced = std::getenv("QT_QPA_PLATFORM");
    if (forced && *forced)
        return true;
    const char *x11 = std::getenv("DISPLAY");
    const char *wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

} // namespace

QApplication *application() { return app; }

int addPanel(const Panel &p)
{
    const int handle = nextPanelHandle++;
    panels.insert(handle, p);
    return handle;
}

// The pointer leads into the map: use it before panels are added or removed. An entry whose window
// is null counts as unknown, though it stays until removePanel.
Panel *panel(int handle)
{
    auto it = panels.find(handle);
    if (it == panels.end() || it->window.isNull())
        return nullptr;
    return &it.value();
}

void removePanel(int handle) { panels.remove(handle); }

// Writes `err` only on failure, so callers start it at 0.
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
    // A control that is no graph gives the same error as a missing one.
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

QString resolveUiFile(const QString &name)
{
    if (name.isEmpty())
        return QString();
    if (name.contains(QLatin1Char('/')))
        return QFileInfo(name).isFile() ? name : QString();
    const QDir exeDir(QCoreApplication::applicationDirPath());
    // With the program in /opt/app/bin, "main.ui" is tried there first, then in
    // /opt/app/share/colvantrix. A bare name is not looked for in the current directory.
    const QString candidates[] = {
        exeDir.filePath(name),
        exeDir.filePath(QStringLiteral("../share/colvantrix/") + name),
    };
    for (const QString &c : candidates)
        if (QFileInfo(c).isFile())
            return QDir::cleanPath(c);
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
        return 1;
    }
    if (!displayReachable())
        return 0;
    static char fallbackName[] = "colvantrix";
    static char *fallbackArgv[] = {fallbackName, nullptr};
    if (!argv || !argv[0])
        argv = fallbackArgv;
    appArgc = 0;
    while (argv[appArgc])
        ++appArgc;
    app = new QApplication(appArgc, argv);
    // The program keeps its windows until it discards them itself.
    app->setQuitOnLastWindowClosed(false);
    // Qt adopts the desktop's locale for the C library too; the program's
    // number handling must not depend on it.
    std::setlocale(LC_NUMERIC, "C");
    return 1;
}

int RunUserInterface(void)
{
    if (!app)
        return UIR_ERR_NOT_INITIALISED;
    // A quit asked for while no loop ran is honoured here, once: after QuitUserInterface(3), the
    // next run returns 3 without starting a loop.
    if (quitPending) {
        quitPending = false;
        return quitCode;
    }
    QEventLoop loop;
    // Runs can nest: a quit ends only the innermost loop, and the outer one is put back before
    // `loop` goes out of scope.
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
    // Taken out first, because removePanel destroys the entry `p` points to. From then on the
    // handle is unknown, even to handlers that run while the window closes.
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
