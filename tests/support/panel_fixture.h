// panel_fixture.h - what the Qt tests that drive a loaded panel share: the
// panel under test and its parts by id, and the words of the message box a
// step opens.
#ifndef COLVANTRIX_TESTS_PANEL_FIXTURE_H
#define COLVANTRIX_TESTS_PANEL_FIXTURE_H

#include "colvantrix_ids.h"
#include "registry.h"
#include "uirgraph.h"
#include "uiruntime.h"

#include "when_modal.h"

#include <QAction>
#include <QMainWindow>
#include <QMessageBox>
#include <QObject>
#include <QPair>
#include <QString>

#include <functional>

// A test class on a panel: set `panel` to the handle, then reach its parts.
class PanelTest : public QObject {
protected:
    int panel = -1;

    // Loads the viewer's UI file into `panel` and shows it.  False when the
    // panel cannot be had or shown.
    bool showPanel()
    {
        panel = LoadPanel(0, UIR_FILE_NAME, PANEL);
        return panel >= 0 && DisplayPanel(panel) == 0;
    }

    QMainWindow *window() const { return qobject_cast<QMainWindow *>(uir::panel(panel)->window.data()); }
    QWidget *control(int id) const { return uir::panel(panel)->controls.value(id); }
    UirGraph *graph() const { return qobject_cast<UirGraph *>(control(PANEL_GRAPH)); }
    QAction *item(int id) const { return uir::panel(panel)->menuItems.value(id); }

    // The title and text of the message box `step` opens, which is then
    // accepted; both "" when what opens is no message box (it is closed).
    static QPair<QString, QString> messageBoxOf(const std::function<void()> &step)
    {
        QPair<QString, QString> words;
        whenModal([&words](QWidget *w) {
            if (auto *box = qobject_cast<QMessageBox *>(w)) {
                words = {box->windowTitle(), box->text()};
                box->accept();
            } else {
                w->close();
            }
        });
        step();
        return words;
    }
};

#endif
