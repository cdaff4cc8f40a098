// controls.cpp - GetCtrlVal and SetCtrlVal for the check box.
#include "registry.h"

#include "uiruntime.h"

#include <QAbstractButton>

namespace {

// Both callers pass *err on as their own result, so each nullptr return must leave a negative code
// there.
QAbstractButton *checkBox(int panel, int control, int *err)
{
    QWidget *w = uir::control(panel, control, err);
    if (!w)
        return nullptr;
    auto *b = qobject_cast<QAbstractButton *>(w);
    // A plain push button passes the cast too; isCheckable turns it away.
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
    // Any nonzero value checks the box: after 2, GetCtrlVal reads 1.
    b->setChecked(value != 0);
    return 0;
}
