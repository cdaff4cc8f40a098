// status_notes.cpp - a place in the status bar for each graph's note; see
// status_notes.h.
#include "status_notes.h"
#include "uirgraph.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

#include <cassert>

// Hooks each graph's noteChanged signal to a label of its own in the main window's status bar,
// hidden while the text is empty.
void uir::bindGraphNotes(QWidget *window)
{
    assert(window);
    auto *main = qobject_cast<QMainWindow *>(window);
    QStatusBar *bar = main ? main->findChild<QStatusBar *>() : nullptr;
    if (!bar)
        return;
    for (UirGraph *graph : window->findChildren<UirGraph *>()) {
        auto *note = new QLabel(bar);
        note->setObjectName(QStringLiteral("graphNote"));
        note->setVisible(false);
        bar->addPermanentWidget(note);
        // With note as the context object, the connection ends when the label is destroyed, so the
        // captured pointer is not used afterwards.
        QObject::connect(graph, &UirGraph::noteChanged, note, [note](const QString &text) {
            note->setText(text);
            note->setVisible(!text.isEmpty());
        });
    }
}
