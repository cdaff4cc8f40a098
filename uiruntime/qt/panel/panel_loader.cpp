// panel_loader.cpp - LoadPanel: builds a panel from a Qt Designer form and
// binds the handlers it names.
//
// The form marks what the program addresses with two dynamic properties:
//   uirId        the panel, control, menu bar, menu or menu item id (int);
//   uirCallback  the name of the handler in uirHandlers;
// and, on the panel, uirDropCallback and uirWatchCallback: the panel-form
// handlers for a file dropped on it and for changes of a watched file.
// A form that names a handler the program lacks, or names one where it can
// never be called (on an item with no id, on the menu bar), is refused
// whole, so a mismatch between form and program shows at start, not as a
// control that silently does nothing.
#include "error_text.h"
#include "event_bridge.h"
#include "handler_lookup.h"
#include "registry.h"
#include "runtime_start.h"
#include "start_guard.h"
#include "status_notes.h"
#include "ui_file_lookup.h"
#include "uirgraph.h"

#include "uiruntime.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QUiLoader>
#include <QWidget>

#include <cassert>
#include <memory>

using namespace uir;

namespace {

const char kIdProperty[] = "uirId";
const char kCallbackProperty[] = "uirCallback";
const char kDropCallbackProperty[] = "uirDropCallback";
const char kWatchCallbackProperty[] = "uirWatchCallback";

// Only Qt's own widget classes and ours: no designer plugins from the
// system.  QUiLoader's constructor loads every designer plugin on Qt's
// library path at once, before any path can be cleared, and on a machine
// with Qt's tools one of them brings in Qt Quick and QML, some 10 ms of a
// start.  So the loader is made while that path is empty, and the path is
// put back right after.
class FormLoader : public QUiLoader {
public:
    static std::unique_ptr<FormLoader> make()
    {
        const QStringList paths = QCoreApplication::libraryPaths();
        QCoreApplication::setLibraryPaths(QStringList());
        std::unique_ptr<FormLoader> loader(new FormLoader);
        QCoreApplication::setLibraryPaths(paths);
        return loader;
    }

    QWidget *createWidget(const QString &className, QWidget *parent,
                          const QString &name) override
    {
        if (className == QLatin1String("UirGraph")) {
            auto *g = new UirGraph(parent);
            g->setObjectName(name);
            return g;
        }
        return QUiLoader::createWidget(className, parent, name);
    }

private:
    FormLoader() { clearPluginPaths(); }
};

// The id an object carries, or -1 when it carries none.
int idOf(const QObject *o)
{
    const QVariant v = o->property(kIdProperty);
    bool ok = false;
    const int id = v.toInt(&ok);
    return (v.isValid() && ok && id >= 0) ? id : -1;
}

QString callbackOf(const QObject *o) { return o->property(kCallbackProperty).toString(); }

// Sets the text GetUIRuntimeErrorText gives and returns `code`.
int fail(int code, const QString &text)
{
    setErrorText(text.toUtf8());
    return code;
}

// Refuses the form at `path` for naming `name`, which uirHandlers lacks or
// has in another form.
int unknownHandler(const QString &path, const QString &name)
{
    return fail(UIR_ERR_UNKNOWN_HANDLER,
                QStringLiteral("%1 names the handler %2, which the program does not have in that "
                               "form").arg(path, name));
}

// The class and object name of `o`, for an error text.
QString describe(const QObject *o)
{
    return QStringLiteral("%1 \"%2\"").arg(QString::fromLatin1(o->metaObject()->className()),
                                            o->objectName());
}

// A handler name the loader would bind nowhere: on anything but the panel,
// a control or a menu item with an id, or a panel-only handler elsewhere.
// Returns "" when there is none, else what is wrong.
QString unboundHandler(QWidget *window)
{
    const char *panelOnly[] = {kDropCallbackProperty, kWatchCallbackProperty};
    for (QObject *o : window->findChildren<QObject *>()) {
        for (const char *property : panelOnly)
            if (!o->property(property).toString().isEmpty())
                return QStringLiteral("%1 carries %2, which only the panel takes")
                    .arg(describe(o), QLatin1String(property));
        const QString name = callbackOf(o);
        if (name.isEmpty())
            continue;
        const bool control = o->isWidgetType() && !qobject_cast<QMenuBar *>(o);
        if (!control && !qobject_cast<QAction *>(o))
            return QStringLiteral("%1 names the handler %2, but it takes none")
                .arg(describe(o), name);
        if (idOf(o) < 0)
            return QStringLiteral("%1 names the handler %2 but has no uirId, so it could "
                                  "never be called")
                .arg(describe(o), name);
    }
    return QString();
}


// Reads the UI description at `path` into a window, hidden and owned by the
// caller.  On failure returns nullptr, with the error text set and the
// negative error in *err.
std::unique_ptr<QWidget> readForm(const QString &path, int *err)
{
    assert(err);
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *err = fail(UIR_ERR_FILE, QStringLiteral("cannot read %1: %2").arg(path, f.errorString()));
        return nullptr;
    }
    const std::unique_ptr<FormLoader> loader = FormLoader::make();
    // The loader also warns of what it could not read, in words of its
    // own; a refusal says it in the one line a failed start leaves, so its
    // messages are given on only when the form was read.
    beginStartGuard(QStringLiteral("cannot build the window from %1").arg(path).toUtf8());
    std::unique_ptr<QWidget> window(loader->load(&f));
    endStartGuard(window != nullptr);
    if (!window)
        *err = fail(UIR_ERR_FILE, QStringLiteral("%1 is not a UI description: %2")
                                      .arg(path, loader->errorString().simplified()));
    return window;
}

// Fills p's controls, menu bar id, menus and menu items from the ids the
// objects of `window` carry.  Returns 0, or UIR_ERR_RESOURCE with the error
// text set when two controls, two menus or two menu items share an id.
int collectIds(QWidget *window, const QString &path, Panel *p)
{
    assert(window && p);
    for (QWidget *w : window->findChildren<QWidget *>()) {
        const int id = idOf(w);
        if (id < 0)
            continue;
        if (qobject_cast<QMenuBar *>(w)) {
            p->menuBarId = id;
            continue;
        }
        if (auto *menu = qobject_cast<QMenu *>(w)) {
            if (p->menus.contains(id))
                return fail(UIR_ERR_RESOURCE,
                            QStringLiteral("%1 gives the id %2 to two menus").arg(path).arg(id));
            p->menus.insert(id, menu);
            continue;
        }
        if (p->controls.contains(id))
            return fail(UIR_ERR_RESOURCE,
                        QStringLiteral("%1 gives the id %2 to two controls").arg(path).arg(id));
        p->controls.insert(id, w);
    }
    for (QAction *a : window->findChildren<QAction *>()) {
        const int id = idOf(a);
        if (id < 0)
            continue;
        if (p->menuItems.contains(id))
            return fail(UIR_ERR_RESOURCE,
                        QStringLiteral("%1 gives the id %2 to two menu items").arg(path).arg(id));
        p->menuItems.insert(id, a);
    }
    return 0;
}

// The handlers a form names, all found before any is bound, so that a
// refused form leaves nothing behind.
struct Handlers {
    UirPanelHandler panel = nullptr;
    QHash<int, UirCtrlHandler> controls; // control id -> handler
    QHash<int, UirMenuHandler> menuItems; // menu item id -> handler
};

// Finds the panel-form handler the property `property` of `window` names
// into *handler (nullptr when it names none).  Returns 0, or
// UIR_ERR_UNKNOWN_HANDLER with the error text set.
int findPanelHandler(QWidget *window, const char *property, const QString &path,
                     UirPanelHandler *handler)
{
    assert(window && handler);
    *handler = nullptr;
    const QString name = window->property(property).toString();
    if (name.isEmpty())
        return 0;
    const UirHandler *h = findHandler(name);
    if (!h || !h->panel)
        return unknownHandler(path, name);
    *handler = h->panel;
    return 0;
}

// Finds every handler the form names: the panel's own, its drop and watch
// handlers (into p), and those of its controls and menu items (into *out).
// Returns 0, or UIR_ERR_UNKNOWN_HANDLER with the error text set.
int findHandlers(QWidget *window, const QString &path, Panel *p, Handlers *out)
{
    assert(window && p && out);
    int err = findPanelHandler(window, kCallbackProperty, path, &out->panel);
    if (!err)
        err = findPanelHandler(window, kDropCallbackProperty, path, &p->dropHandler);
    if (!err)
        err = findPanelHandler(window, kWatchCallbackProperty, path, &p->watchHandler);
    if (err)
        return err;
    for (auto it = p->controls.cbegin(); it != p->controls.cend(); ++it) {
        const QString name = callbackOf(it.value());
        if (name.isEmpty())
            continue;
        const UirHandler *h = findHandler(name);
        if (!h || !h->control)
            return unknownHandler(path, name);
        out->controls.insert(it.key(), h->control);
    }
    for (auto it = p->menuItems.cbegin(); it != p->menuItems.cend(); ++it) {
        const QString name = callbackOf(it.value());
        if (name.isEmpty())
            continue;
        const UirHandler *h = findHandler(name);
        if (!h || !h->menu)
            return unknownHandler(path, name);
        out->menuItems.insert(it.key(), h->menu);
    }
    return 0;
}

// Connects the window of the registered panel `handle` and everything on it
// to the handlers found for them.  The connections belong to the widgets.
void bindHandlers(int handle, const Panel &p, const Handlers &handlers)
{
    assert(p.window);
    new PanelEvents(p.window, handle, handlers.panel, p.dropHandler);
    bindGraphNotes(p.window);
    for (auto it = p.controls.cbegin(); it != p.controls.cend(); ++it)
        new ControlEvents(it.value(), handle, it.key(), handlers.controls.value(it.key()));
    for (auto it = handlers.menuItems.cbegin(); it != handlers.menuItems.cend(); ++it)
        bindMenuItem(p.menuItems.value(it.key()), p.menuBarId, it.key(), handle, it.value(),
                     nullptr);
}

// A graph asks, as it is made, for a drawing on the next turn of the event
// loop.  Showing it draws it anyway and drops that request's mark but not
// the request, so a file opened before the loop runs would be drawn twice
// before the first frame: once for that stale request and once for its
// own.  Delivered here, it draws an empty graph, which costs next to
// nothing.
void drawGraphsEmpty(QWidget *window)
{
    for (UirGraph *g : window->findChildren<UirGraph *>())
        QCoreApplication::sendPostedEvents(g, QEvent::MetaCall);
}

// The window of the UI description at `path` as panel `panelId`, checked
// to be one, with every handler it names found.  On failure returns
// nullptr, with the error text set and the negative error in *err.
std::unique_ptr<QWidget> buildPanel(const QString &path, int panelId, Panel *p,
                                    Handlers *handlers, int *err)
{
    std::unique_ptr<QWidget> window = readForm(path, err);
    if (!window)
        return nullptr;
    if (idOf(window.get()) != panelId) {
        *err = fail(UIR_ERR_RESOURCE, QStringLiteral("%1 holds no panel %2").arg(path).arg(panelId));
        return nullptr;
    }
    const QString unbound = unboundHandler(window.get());
    if (!unbound.isEmpty()) {
        *err = fail(UIR_ERR_UNKNOWN_HANDLER, path + QStringLiteral(": ") + unbound);
        return nullptr;
    }
    p->resourceId = panelId;
    *err = collectIds(window.get(), path, p);
    if (!*err)
        *err = findHandlers(window.get(), path, p, handlers);
    if (*err)
        return nullptr;
    return window;
}

} // namespace

int LoadPanel(int parent, const char *file, int panelId)
{
    // Whatever comes of it, the start's warm-up is over when this returns:
    // a start that fails here ends the process, which must not find it
    // still going.
    struct EndsWarmup {
        ~EndsWarmup() { endStartWarmup(); }
    } endsWarmup;
    if (!application())
        return fail(UIR_ERR_NOT_INITIALISED, QStringLiteral("the run-time is not initialised"));
    assert(onApplicationThread());
    if (parent != 0 || !file)
        return fail(UIR_ERR_BAD_ARGUMENT, QStringLiteral("LoadPanel needs parent 0 and a file"));

    const QString name = QString::fromUtf8(file);
    const QString path = resolveUiFile(name);
    if (path.isEmpty())
        return fail(UIR_ERR_FILE, QStringLiteral("cannot find the UI description %1; looked for %2")
                                      .arg(name, uiFileCandidates(name).join(QLatin1String(" and "))));
    Panel p;
    Handlers handlers;
    int err = 0;
    std::unique_ptr<QWidget> window = buildPanel(path, panelId, &p, &handlers, &err);
    if (!window) {
        assert(err < 0);
        return err;
    }
    p.window = window.get();
    const int handle = addPanel(p);
    bindHandlers(handle, p, handlers);
    drawGraphsEmpty(window.get());
    window.release();
    setErrorText(QByteArray());
    return handle;
}
