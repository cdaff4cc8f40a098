// check_marks.cpp - the check marks the program reads and sets: the check
// box (GetCtrlVal, SetCtrlVal) and checkable menu items (GetMenuItemVal,
// SetMenuItemVal), and the shortcut a menu item answers to.
#include "registry.h"

#include "uiruntime.h"

#include <QAbstractButton>
#include <QAction>

#include <cassert>
#include <cstring>

namespace {

// The checkable button `control` of panel `panel`; on failure nullptr and
// *err (not null) set to a negative UIR_ERR_*.
QAbstractButton *checkBox(int panel, int control, int *err)
{
    assert(err);
    QWidget *w = uir::control(panel, control, err);
    if (!w)
        return nullptr;
    auto *b = qobject_cast<QAbstractButton *>(w);
    if (!b || !b->isCheckable()) {
        *err = UIR_ERR_BAD_CONTROL;
        return nullptr;
    }
    return b;
}

} // namespace

int GetCtrlVal(int panel, int control, int *value)
{
    if (!value)
        return UIR_ERR_BAD_ARGUMENT;
    int err = 0;
    QAbstractButton *b = checkBox(panel, control, &err);
    if (!b)
        return err;
    *value = b->isChecked() ? 1 : 0;
    return 0;
}

int SetCtrlVal(int panel, int control, int value)
{
    int err = 0;
    QAbstractButton *b = checkBox(panel, control, &err);
    if (!b)
        return err;
    b->setChecked(value != 0);
    return 0;
}

namespace {

// Menu item `menuItem` of panel `panel`, checkable when `checkable`; on
// failure nullptr and *err (not null) set to a negative UIR_ERR_*.
QAction *menuItemOf(int panel, int menuItem, bool checkable, int *err)
{
    assert(err);
    uir::Panel *p = uir::panelOrError(panel, err);
    if (!p)
        return nullptr;
    QAction *a = p->menuItems.value(menuItem);
    if (!a || (checkable && !a->isCheckable())) {
        *err = UIR_ERR_BAD_CONTROL;
        return nullptr;
    }
    return a;
}

} // namespace

int GetMenuItemVal(int panel, int menuItem, int *value)
{
    int err = 0;
    QAction *a = menuItemOf(panel, menuItem, true, &err);
    if (!a)
        return err;
    if (!value)
        return UIR_ERR_BAD_ARGUMENT;
    *value = a->isChecked() ? 1 : 0;
    return 0;
}

int SetMenuItemVal(int panel, int menuItem, int value)
{
    int err = 0;
    QAction *a = menuItemOf(panel, menuItem, true, &err);
    if (!a)
        return err;
    // setChecked emits toggled only, never triggered: no handler runs.
    a->setChecked(value != 0);
    return 0;
}

int GetMenuItemShortcut(int panel, int menuItem, char *text, int size)
{
    if (!text || size < 1)
        return UIR_ERR_BAD_ARGUMENT;
    text[0] = '\0';
    int err = 0;
    QAction *a = menuItemOf(panel, menuItem, false, &err);
    if (!a)
        return err;
    const QByteArray shown = a->shortcut().toString(QKeySequence::NativeText).toUtf8();
    // Cut on a character boundary: never leave half of a UTF-8 sequence.
    int n = int(shown.size()) < size - 1 ? int(shown.size()) : size - 1;
    if (n < int(shown.size()))
        while (n > 0 && (uchar(shown[n]) & 0xC0) == 0x80)
            n--;
    memcpy(text, shown.constData(), size_t(n));
    text[n] = '\0';
    return 0;
}
