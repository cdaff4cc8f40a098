// help_windows.h - what the Help menu shows: the keys and mouse window,
// built from what the window really answers to, and About.  Internal to
// uiruntime/qt; tests may include it to read what the window lists.
#ifndef COLVANTRIX_UIRUNTIME_QT_HELP_WINDOWS_H
#define COLVANTRIX_UIRUNTIME_QT_HELP_WINDOWS_H

#include <QList>
#include <QString>

class QWidget;

namespace uir {

// One line of the keys and mouse window: the keys or gesture as the user
// reads them on this platform, and what they do or the menu item they
// choose ("File > Open...").
struct HelpLine {
    QString keys;
    QString what;
};

struct HelpSection {
    QString title;
    QList<HelpLine> lines;
};

// Everything `window` (not null) answers to, read from it now: each menu
// item with a shortcut under its menu path, each button's mnemonic, and,
// when it holds a graph, the graph's keys and gestures from their table.
// Sections without lines are left out.
QList<HelpSection> keysAndMouse(QWidget *window);

// The object name of the keys and mouse window among the children of the
// panel's window; there is at most one a panel.
extern const char kKeysWindowName[];

} // namespace uir

#endif
