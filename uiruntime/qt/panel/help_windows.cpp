// help_windows.cpp - ShowKeysAndMouse and AboutPopup.  The keys and mouse
// window is read off the window and the graph's own table each time it is
// made, never written down apart from them, so it cannot fall behind a
// menu or a key that changes.
#include "help_windows.h"

#include "graph_keys.h"
#include "registry.h"
#include "uirgraph.h"

#include "uiruntime.h"

#include <QAbstractButton>
#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cassert>

const char uir::kKeysWindowName[] = "keysAndMouse";

namespace {

// A menu or button text as the user reads it: the mnemonic marks gone
// ("&&" is a literal "&"), and no shortcut written after a tab.
QString plainText(const QString &text)
{
    QString out;
    const QString shown = text.section(QLatin1Char('\t'), 0, 0);
    for (int i = 0; i < shown.size(); i++) {
        if (shown[i] == QLatin1Char('&') && i + 1 < shown.size())
            i++;
        else if (shown[i] == QLatin1Char('&'))
            continue;
        out += shown[i];
    }
    return out;
}

QString shortcutsText(const QList<QKeySequence> &shortcuts)
{
    QStringList texts;
    for (const QKeySequence &k : shortcuts)
        texts << k.toString(QKeySequence::NativeText);
    return texts.join(QLatin1String(", "));
}

// The items of `menu` and its submenus that have a shortcut, each named by
// its path from the menu bar, which starts with `path`.
void addMenuItems(const QMenu *menu, const QString &path, QList<uir::HelpLine> *lines)
{
    assert(menu && lines);
    for (const QAction *a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible())
            continue;
        const QString name = path + QLatin1String(" > ") + plainText(a->text());
        if (a->menu())
            addMenuItems(a->menu(), name, lines);
        else if (!a->shortcuts().isEmpty())
            lines->append({shortcutsText(a->shortcuts()), name});
    }
}

uir::HelpSection windowSection(QWidget *window)
{
    uir::HelpSection section{QStringLiteral("Menus and the window"), {}};
    if (const QMenuBar *bar = window->findChild<QMenuBar *>())
        for (const QAction *top : bar->actions())
            if (top->menu() && top->isVisible())
                addMenuItems(top->menu(), plainText(top->text()), &section.lines);
    for (const QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
        const QKeySequence mnemonic = QKeySequence::mnemonic(b->text());
        if (!mnemonic.isEmpty() && b->isVisibleTo(window))
            section.lines.append({mnemonic.toString(QKeySequence::NativeText), plainText(b->text())});
    }
    return section;
}

// The graph's keys, those with the same step on one line.
uir::HelpSection graphKeySection()
{
    uir::HelpSection section{QStringLiteral("Keys for the graph"), {}};
    const graph_keys::Key *last = nullptr;
    for (const graph_keys::Key &k : graph_keys::keys()) {
        if (last && last->step == k.step)
            section.lines.last().keys += QLatin1String(" or ") + graph_keys::keyText(k);
        else
            section.lines.append({graph_keys::keyText(k), QString::fromUtf8(k.what)});
        last = &k;
    }
    return section;
}

uir::HelpSection graphMouseSection()
{
    uir::HelpSection section{QStringLiteral("Mouse on the graph"), {}};
    for (const graph_keys::Gesture &g : graph_keys::gestures())
        section.lines.append({graph_keys::gestureText(g), QString::fromUtf8(g.what)});
    return section;
}

} // namespace

QList<uir::HelpSection> uir::keysAndMouse(QWidget *window)
{
    assert(window);
    QList<HelpSection> sections{windowSection(window)};
    if (window->findChild<UirGraph *>())
        sections << graphKeySection() << graphMouseSection();
    sections.removeIf([](const HelpSection &s) { return s.lines.isEmpty(); });
    return sections;
}

namespace {

QTreeWidget *helpTree(const QList<uir::HelpSection> &sections)
{
    auto *tree = new QTreeWidget;
    tree->setColumnCount(2);
    tree->setHeaderLabels({QStringLiteral("Key or mouse"), QStringLiteral("What it does")});
    tree->setRootIsDecorated(false);
    tree->setSelectionMode(QAbstractItemView::NoSelection);
    for (const uir::HelpSection &s : sections) {
        auto *top = new QTreeWidgetItem(tree, {s.title});
        QFont bold = top->font(0);
        bold.setBold(true);
        top->setFont(0, bold);
        top->setFirstColumnSpanned(true);
        for (const uir::HelpLine &line : s.lines)
            new QTreeWidgetItem(top, {line.keys, line.what});
    }
    tree->expandAll();
    tree->resizeColumnToContents(0);
    tree->resizeColumnToContents(1);
    return tree;
}

// The keys and mouse window of `window`, made on first use; it belongs to
// `window` and goes when it is closed.
QDialog *keysWindow(QWidget *window)
{
    assert(window);
    if (auto *open = window->findChild<QDialog *>(QLatin1String(uir::kKeysWindowName),
                                                  Qt::FindDirectChildrenOnly))
        return open;
    auto *dialog = new QDialog(window);
    dialog->setObjectName(QLatin1String(uir::kKeysWindowName));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Closed, it is on its way out: the next request makes a new one.
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog] { dialog->setObjectName(QString()); });
    dialog->setWindowTitle(QStringLiteral("Keys and mouse"));
    QTreeWidget *tree = helpTree(uir::keysAndMouse(window));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(tree);
    layout->addWidget(buttons);
    // Wide enough for both columns, tall enough for most lines.
    const int width = tree->header()->length() + 2 * tree->frameWidth() + 40;
    dialog->resize(std::max(width, 480), 560);
    return dialog;
}

} // namespace

int ShowKeysAndMouse(int panel)
{
    int err = 0;
    uir::Panel *p = uir::panelOrError(panel, &err);
    if (!p)
        return err;
    QDialog *dialog = keysWindow(p->window);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return 0;
}

int AboutPopup(int panel, const char *program, const char *text)
{
    int err = 0;
    uir::Panel *p = uir::panelOrError(panel, &err);
    if (!p)
        return err;
    if (!program || !text)
        return UIR_ERR_BAD_ARGUMENT;
    QString libraries = QStringLiteral("It runs on Qt %1 and QCustomPlot %2.")
                            .arg(QLatin1String(qVersion()), QLatin1String(QCUSTOMPLOT_VERSION_STR));
    if (qstrcmp(qVersion(), QT_VERSION_STR) != 0)
        libraries += QStringLiteral(" It was built with Qt %1.").arg(QLatin1String(QT_VERSION_STR));
    const QString name = QString::fromUtf8(program);
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("About %1").arg(name),
                    QString::fromUtf8(text) + QLatin1String("\n\n") + libraries, QMessageBox::Ok,
                    p->window);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    return 0;
}
