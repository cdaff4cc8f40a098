// columns_popup.cpp - ColumnsPopup: the columns of a wide file, each with a
// check box, of which at most so many can be checked at once, for the user
// to pick the ones the viewer reads.
#include "registry.h"

#include "uiruntime.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cassert>

namespace {

// The parts of the dialog that follow what is checked.
struct ColumnsChoice {
    QListWidget *list = nullptr;
    QLabel *count = nullptr; // "3 of at most 10 checked"
    QPushButton *ok = nullptr;
    int maxChecked = 1;
};

int checkedCount(const QListWidget *list)
{
    int n = 0;
    for (int i = 0; i < list->count(); i++)
        n += list->item(i)->checkState() == Qt::Checked;
    return n;
}

// After each change: while the limit is reached, the items not checked
// cannot be; the line counts; OK once one is checked.
void followChecks(const ColumnsChoice &c)
{
    const int n = checkedCount(c.list);
    // A change of flags is a change of the item, which would call this again.
    const QSignalBlocker quiet(c.list);
    for (int i = 0; i < c.list->count(); i++) {
        QListWidgetItem *item = c.list->item(i);
        const bool enabled = item->checkState() == Qt::Checked || n < c.maxChecked;
        const Qt::ItemFlags flags = enabled ? item->flags() | Qt::ItemIsEnabled : item->flags() & ~Qt::ItemIsEnabled;
        if (flags != item->flags())
            item->setFlags(flags);
    }
    c.count->setText(QStringLiteral("%1 of at most %2 checked").arg(n).arg(c.maxChecked));
    c.ok->setEnabled(n > 0);
}

// The list, one line an item, checked where `checked` says, the first
// `maxChecked` of those at most.
QListWidget *columnsList(const char *const *items, int count, int maxChecked, const int *checked, QWidget *parent)
{
    auto *list = new QListWidget(parent);
    list->setObjectName(QStringLiteral("columnsList"));
    // Items that line up as the file's columns do.
    list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    int taken = 0;
    for (int i = 0; i < count; i++) {
        auto *item = new QListWidgetItem(QString::fromUtf8(items[i]), list);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        const bool on = checked[i] != 0 && taken < maxChecked;
        taken += on;
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    list->setCurrentRow(0);
    // Wide enough for the widest line, and high enough for a dozen before
    // it scrolls.
    const int rows = std::min(count, 12);
    list->setMinimumSize(list->sizeHintForColumn(0) + list->verticalScrollBar()->sizeHint().width() +
                             2 * list->frameWidth() + 8,
                         list->sizeHintForRow(0) * rows + 2 * list->frameWidth());
    return list;
}

} // namespace

int ColumnsPopup(int panel, const char *title, const char *const *items, int count, int maxChecked,
                 int *checked)
{
    int err = 0;
    uir::Panel *p = uir::panelOrError(panel, &err);
    if (!p)
        return err;
    if (!title || !items || !checked || count < 1 || maxChecked < 1 ||
        std::any_of(items, items + count, [](const char *item) { return !item; }))
        return UIR_ERR_BAD_ARGUMENT;

    QDialog dialog(p->window);
    dialog.setWindowTitle(QString::fromUtf8(title));
    auto *layout = new QVBoxLayout(&dialog);
    ColumnsChoice c;
    c.maxChecked = maxChecked;
    c.list = columnsList(items, count, maxChecked, checked, &dialog);
    c.count = new QLabel(&dialog);
    c.count->setObjectName(QStringLiteral("columnsCount"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    c.ok = buttons->button(QDialogButtonBox::Ok);
    layout->addWidget(c.list);
    layout->addWidget(c.count);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(c.list, &QListWidget::itemChanged, &dialog, [&c] { followChecks(c); });
    followChecks(c);
    // Enter is OK wherever the focus is, once OK can be chosen.
    c.ok->setDefault(true);
    c.list->setFocus();

    if (dialog.exec() != QDialog::Accepted)
        return 0;
    for (int i = 0; i < count; i++)
        checked[i] = c.list->item(i)->checkState() == Qt::Checked;
    return 1;
}
