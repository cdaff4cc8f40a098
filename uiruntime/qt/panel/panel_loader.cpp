// panel_loader.cpp - LoadPanel: builds a panel from a Qt Designer form and
// binds the handlers it names.
//
// The form marks what the program addresses with two dynamic properties:
//   uirId        the panel, control, menu bar or menu item id (int);
//   uirCallback  the name of the handler in uirHandlers;
// and, on the panel, uirDropCallback and uirWatchCallback: the panel-form
// handlers for a file dropped on it and for changes of a watched file.
// A form that names a handler the program lacks, or names one where it can
// never be called (on an item with no id, on the menu bar), is refused
// whole, so a mismatch between form and program shows at start, not as a
// control that silently does nothing.
#include "event_bridge.h"
#include "registry.h"
#include "uirgraph.h"

#include "uiruntime.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QMenuBar>
#include <QStringList>
#include <QUiLoader>
#include <QWidget>

#include <cstring>
#include <memory>

namespace {

const char kIdProperty[] = "uirId";
const char kCallbackProperty[] = "uirCallback";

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

const UirHandler *findHandler(const QString &name)
{
    const QByteArray wanted = name.toUtf8();
    for (const UirHandler *h = uirHandlers; h->name; ++h)
        if (std::strcmp(h->name, wanted.constData()) == 0)
            return h;
    return nullptr;
}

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
    uir::setErrorText(text.toUtf8());
    return code;
}

int unknownHandler(const QString &path, const QString &name)
{
    return fail(UIR_ERR_UNKNOWN_HANDLER,
                QStringLiteral("%1 names the handler %2, which the program does not have in that "
                               "form").arg(path, name));
}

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
    const char *panelOnly[] = {"uirDropCallback", "uirWatchCallback"};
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

} // namespace

using namespace uir;

int LoadPanel(int parent, const char *file, int panelId)
{
    if (!application())
        return fail(UIR_ERR_NOT_INITIALISED, QStringLiteral("the run-time is not initialised"));
    if (parent != 0 || !file)
        return fail(UIR_ERR_BAD_ARGUMENT, QStringLiteral("LoadPanel needs parent 0 and a file"));

    const QString name = QString::fromUtf8(file);
    const QString path = resolveUiFile(name);
    if (path.isEmpty())
        return fail(UIR_ERR_FILE, QStringLiteral("cannot find the UI description %1; looked for %2")
                                      .arg(name, uiFileCandidates(name).join(QLatin1String(" and "))));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return fail(UIR_ERR_FILE, QStringLiteral("cannot read %1: %2").arg(path, f.errorString()));

    const std::unique_ptr<FormLoader> loader = FormLoader::make();
    std::unique_ptr<QWidget> window(loader->load(&f));
    if (!window)
        return fail(UIR_ERR_FILE, QStringLiteral("%1 is not a UI description: %2")
                                      .arg(path, loader->errorString().simplified()));
    if (idOf(window.get()) != panelId)
        return fail(UIR_ERR_RESOURCE, QStringLiteral("%1 holds no panel %2").arg(path).arg(panelId));
    const QString unbound = unboundHandler(window.get());
    if (!unbound.isEmpty())
        return fail(UIR_ERR_UNKNOWN_HANDLER, path + QStringLiteral(": ") + unbound);

    Panel p;
    p.resourceId = panelId;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        const int id = idOf(w);
        if (id < 0)
            continue;
        if (qobject_cast<QMenuBar *>(w)) {
            p.menuBarId = id;
            continue;
        }
        if (p.controls.contains(id))
            return fail(UIR_ERR_RESOURCE,
                        QStringLiteral("%1 gives the id %2 to two controls").arg(path).arg(id));
        p.controls.insert(id, w);
    }
    for (QAction *a : window->findChildren<QAction *>()) {
        const int id = idOf(a);
        if (id < 0)
            continue;
        if (p.menuItems.contains(id))
            return fail(UIR_ERR_RESOURCE,
                        QStringLiteral("%1 gives the id %2 to two menu items").arg(path).arg(id));
        p.menuItems.insert(id, a);
    }

    // Resolve every handler before binding any, so a refused form leaves
    // nothing behind.
    const UirHandler *panelHandler = nullptr;
    const QString panelCallback = callbackOf(window.get());
    if (!panelCallback.isEmpty()) {
        panelHandler = findHandler(panelCallback);
        if (!panelHandler || !panelHandler->panel)
            return unknownHandler(path, panelCallback);
    }
    const UirHandler *extraHandlers[2] = {nullptr, nullptr};
    const char *extraProperties[2] = {"uirDropCallback", "uirWatchCallback"};
    for (int i = 0; i < 2; i++) {
        const QString name = window->property(extraProperties[i]).toString();
        if (name.isEmpty())
            continue;
        extraHandlers[i] = findHandler(name);
        if (!extraHandlers[i] || !extraHandlers[i]->panel)
            return unknownHandler(path, name);
    }
    p.dropHandler = extraHandlers[0] ? extraHandlers[0]->panel : nullptr;
    p.watchHandler = extraHandlers[1] ? extraHandlers[1]->panel : nullptr;
    QHash<int, const UirHandler *> controlHandlers, menuHandlers;
    for (auto it = p.controls.cbegin(); it != p.controls.cend(); ++it) {
        const QString name = callbackOf(it.value());
        if (name.isEmpty())
            continue;
        const UirHandler *h = findHandler(name);
        if (!h || !h->control)
            return unknownHandler(path, name);
        controlHandlers.insert(it.key(), h);
    }
    for (auto it = p.menuItems.cbegin(); it != p.menuItems.cend(); ++it) {
        const QString name = callbackOf(it.value());
        if (name.isEmpty())
            continue;
        const UirHandler *h = findHandler(name);
        if (!h || !h->menu)
            return unknownHandler(path, name);
        menuHandlers.insert(it.key(), h);
    }

    p.window = window.get();
    const int handle = addPanel(p);
    new PanelEvents(window.get(), handle, panelHandler ? panelHandler->panel : nullptr,
                    p.dropHandler);
    bindGraphNotes(window.get());
    for (auto it = p.controls.cbegin(); it != p.controls.cend(); ++it)
        new ControlEvents(it.value(), handle, it.key(),
                          controlHandlers.contains(it.key())
                              ? controlHandlers.value(it.key())->control
                              : nullptr);
    for (auto it = menuHandlers.cbegin(); it != menuHandlers.cend(); ++it)
        bindMenuItem(p.menuItems.value(it.key()), p.menuBarId, it.key(), handle,
                     it.value()->menu);
    // A graph asks, as it is made, for a drawing on the next turn of the
    // event loop.  Showing it draws it anyway and drops that request's mark
    // but not the request, so a file opened before the loop runs would be
    // drawn twice before the first frame: once for that stale request and
    // once for its own.  Delivered here, it draws an empty graph, which
    // costs next to nothing.
    for (UirGraph *g : window->findChildren<UirGraph *>())
        QCoreApplication::sendPostedEvents(g, QEvent::MetaCall);
    window.release();
    setErrorText(QByteArray());
    return handle;
}
