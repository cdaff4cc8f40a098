// check_marks.cpp - the check marks the program reads and sets: the check
// box (GetCtrlVal, SetCtrlVal) and checkable menu items (GetMenuItemVal).
#include "registry.h"

#include "uiruntime.h"

#include <QAbstractButton>
#include <QAction>

#include <cassert>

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

int GetMenuItemVal(int panel, int menuItem, int *value)
{
    int err = 0;
    uir::Panel *p = uir::panelOrError(panel, &err);
    if (!p)
        return err;
    QAction *a = p->menuItems.value(menuItem);
    if (!a || !a->isCheckable())
        return UIR_ERR_BAD_CONTROL;
    if (!value)
        return UIR_ERR_BAD_ARGUMENT;
    *value = a->isChecked() ? 1 : 0;
    return 0;
}
