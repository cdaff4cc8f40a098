// panel_extras.cpp - the window title, text controls, checkable menu items,
// dropped files, watched files and the clipboard.
#include "event_bridge.h"
#include "registry.h"
#include "uirgraph.h"

#include "uiruntime.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QStatusBar>
#include <QTextDocument>

#include <cstring>

using namespace uir;

// Looks up the panel, control or menu item a call names through the registry, then reads or
// changes the Qt object behind it. A failed lookup returns its negative error before the other
// arguments are looked at, so a bad handle wins over a null text. GetDroppedFile takes no handle
// and answers 1 or 0 instead of an error code.
int SetPanelTitle(int panel, const char *title)
{
    int err = 0;
    Panel *p = panelOrError(panel, &err);
    if (!p)
        return err;
    if (!title)
        return UIR_ERR_BAD_ARGUMENT;
    p->window->setWindowTitle(QString::fromUtf8(title));
    return 0;
}

int SetCtrlString(int panel, int control, const char *text)
{
    int err = 0;
    QWidget *w = uir::control(panel, control, &err);
    if (!w)
        return err;
    if (!text)
        return UIR_ERR_BAD_ARGUMENT;
    if (auto *label = qobject_cast<QLabel *>(w))
        label->setText(QString::fromUtf8(text));
    else if (auto *bar = qobject_cast<QStatusBar *>(w))
        bar->showMessage(QString::fromUtf8(text));
    else
        return UIR_ERR_BAD_CONTROL;
    return 0;
}

int GetMenuItemVal(int panel, int menuItem, int *value)
{
    int err = 0;
    Panel *p = panelOrError(panel, &err);
    if (!p)
        return err;
    // An unknown id and an action deleted since both come out as null here, so one test covers
    // them.
    QAction *a = p->menuItems.value(menuItem);
    if (!a || !a->isCheckable())
        return UIR_ERR_BAD_CONTROL;
    if (!value)
        return UIR_ERR_BAD_ARGUMENT;
    *value = a->isChecked() ? 1 : 0;
    return 0;
}

int GetDroppedFile(char *pathName)
{
    if (!pathName)
        return 0;
    pathName[0] = '\0';
    const QByteArray path = droppedFile();
    // The size leaves out the closing NUL, so the longest path accepted has UIR_MAX_PATHNAME_LEN -
    // 1 bytes. A NUL inside would make a C caller read a shorter, different path.
    if (path.isEmpty() || path.size() + 1 > UIR_MAX_PATHNAME_LEN || path.contains('\0'))
        return 0;
    std::memcpy(pathName, path.constData(), size_t(path.size()) + 1);
    return 1;
}

int WatchFile(int panel, const char *path)
{
    int err = 0;
    Panel *p = panelOrError(panel, &err);
    if (!p)
        return err;
    // The old watch goes first whatever follows, so a null or empty path just stops watching. The
    // QPointer turns null with the delete, which leaves nothing dangling.
    delete p->watch;
    if (!path || !*path)
        return 0;
    p->watch = new FileWatch(p->window, panel, p->watchHandler, QString::fromUtf8(path));
    return 0;
}

int CopyGraphToClipboard(int panel, int control)
{
    int err = 0;
    UirGraph *g = uir::graph(panel, control, &err);
    if (!g)
        return err;
    QApplication::clipboard()->setPixmap(g->toPixmap());
    return 0;
}

// ---- Tooltips ----

int SetCtrlTooltip(int panel, int control, const char *text)
{
    int err = 0;
    QWidget *w = uir::control(panel, control, &err);
    if (!w)
        return err;
    if (!text)
        return UIR_ERR_BAD_ARGUMENT;
    // Plain text, whatever it holds: an item of a data file may look like markup.
    w->setToolTip(*text ? Qt::convertFromPlainText(QString::fromUtf8(text), Qt::WhiteSpacePre)
                        : QString());
    return 0;
}
