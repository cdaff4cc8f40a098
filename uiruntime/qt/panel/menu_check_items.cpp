// menu_check_items.cpp - AddMenuCheckItem: a check item the program makes
// in one of the panel's menus at run time, bound as the UI description's
// items are, so that nothing after it can tell the two kinds apart.
#include "error_text.h"
#include "event_bridge.h"
#include "handler_lookup.h"
#include "registry.h"

#include "uiruntime.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

#include <algorithm>

using namespace uir;

namespace {

// Sets the text GetUIRuntimeErrorText gives and returns `code`.
int fail(int code, const QString &text)
{
    setErrorText(text.toUtf8());
    return code;
}

// `key` read as one key with its modifiers into *sequence (empty for none).
// False when it cannot be read so.
bool readKey(const char *key, QKeySequence *sequence)
{
    *sequence = QKeySequence();
    if (!key || !*key)
        return true;
    *sequence = QKeySequence::fromString(QString::fromUtf8(key), QKeySequence::PortableText);
    return sequence->count() == 1 && (*sequence)[0].key() != Qt::Key_unknown;
}

// The item of `window` that answers to `sequence` already, or nullptr.
const QAction *itemWithKey(const QWidget *window, const QKeySequence &sequence)
{
    if (sequence.isEmpty())
        return nullptr;
    for (const QAction *a : window->findChildren<QAction *>())
        if (a->shortcuts().contains(sequence))
            return a;
    return nullptr;
}

// One more than the highest id of p's menu bar, menus and menu items.
int freeItemId(const Panel &p)
{
    int highest = p.menuBarId;
    for (auto it = p.menuItems.cbegin(); it != p.menuItems.cend(); ++it)
        highest = std::max(highest, it.key());
    for (auto it = p.menus.cbegin(); it != p.menus.cend(); ++it)
        highest = std::max(highest, it.key());
    return highest + 1;
}

// What is wrong with the item asked for, as an error with its text set;
// 0 when nothing is.  The handler found goes to *menuHandler.
int checkItem(const Panel &p, int menuId, const char *label, const char *handler,
              const QKeySequence &sequence, UirMenuHandler *menuHandler)
{
    if (!p.menus.value(menuId))
        return fail(UIR_ERR_BAD_CONTROL, QStringLiteral("the panel has no menu %1").arg(menuId));
    if (!label || !*label || !handler)
        return fail(UIR_ERR_BAD_ARGUMENT,
                    QStringLiteral("a menu item needs a label and a handler's name"));
    if (const QAction *other = itemWithKey(p.window, sequence))
        return fail(UIR_ERR_BAD_ARGUMENT,
                    QStringLiteral("the menu item \"%1\" would answer to %2, which \"%3\" has "
                                   "already")
                        .arg(QString::fromUtf8(label), sequence.toString(),
                             other->text()));
    const UirHandler *h = findHandler(QString::fromUtf8(handler));
    if (!h || !h->menu)
        return fail(UIR_ERR_UNKNOWN_HANDLER,
                    QStringLiteral("the menu item \"%1\" names the handler %2, which the program "
                                   "does not have in that form")
                        .arg(QString::fromUtf8(label), QString::fromUtf8(handler)));
    *menuHandler = h->menu;
    return 0;
}

} // namespace

int AddMenuCheckItem(int panel, int menu, const char *label, const char *key,
                     int separatorBefore, const char *handler, void *callbackData)
{
    int err = 0;
    Panel *p = panelOrError(panel, &err);
    if (!p)
        return err;
    QKeySequence sequence;
    if (!readKey(key, &sequence))
        return fail(UIR_ERR_BAD_ARGUMENT,
                    QStringLiteral("the key %1 cannot be read as one key").arg(QString::fromUtf8(key)));
    UirMenuHandler menuHandler = nullptr;
    err = checkItem(*p, menu, label, handler, sequence, &menuHandler);
    if (err)
        return err;
    QMenu *m = p->menus.value(menu);
    // Owned by the window, as the UI description's items are.
    auto *item = new QAction(QString::fromUtf8(label), p->window);
    item->setCheckable(true);
    item->setShortcut(sequence);
    if (separatorBefore)
        m->addSeparator();
    m->addAction(item);
    const int id = freeItemId(*p);
    p->menuItems.insert(id, item);
    bindMenuItem(item, p->menuBarId, id, panel, menuHandler, callbackData);
    return id;
}
