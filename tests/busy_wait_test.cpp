// WaitWhileBusy on the real run-time, offscreen: the window waits for work
// done elsewhere, polled until it is done; Escape asks to stop, and every
// other input, a click or an attempt to close, is dropped.
#include "support/viewer_panel.h"
#include "uiruntime.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include <vector>

namespace {

// Counts the input that reaches a widget past the run-time's own filter.
class InputSeen : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::KeyPress:
        case QEvent::Close:
            count++;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, e);
    }
};

// What the test's work does at each poll, and what it saw.
struct Work {
    QWidget *window = nullptr;
    int polls = 0;
    int stopSeenAt = 0;  // the poll that was asked to stop, 0 for none
    bool pressEscape = true;
    int doneAfter = 50;  // without Escape, the work is done at this poll
};

int pollWork(void *context, int stopAsked)
{
    Work *w = static_cast<Work *>(context);
    w->polls++;
    if (stopAsked) {
        w->stopSeenAt = w->polls;
        return 1;
    }
    if (w->polls == 2) {
        // What a user does while waiting: a click on the box, a close, and
        // then, maybe, Escape.
        if (QCheckBox *box = w->window->findChild<QCheckBox *>())
            QTest::mouseClick(box, Qt::LeftButton);
        w->window->close();
        if (w->pressEscape)
            QTest::keyClick(w->window, Qt::Key_Escape);
    }
    return w->polls >= w->doneAfter;
}

// The viewer's window: the shown one that holds the X-data box.
QWidget *viewerWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->findChild<QCheckBox *>())
            return w;
    return nullptr;
}

// What the menu test saw at each step.
struct MenuWork {
    QWidget *window = nullptr;
    QMenuBar *bar = nullptr;
    QAction *menuTitle = nullptr; // the menu bar's item of the menu below
    QAction *command = nullptr;   // a check item in that menu
    int polls = 0, stopSeenAt = 0, triggered = 0;
    bool opened = false, commandWasOn = true, closedByEscape = false;
};

int pollMenus(void *context, int stopAsked)
{
    MenuWork *w = static_cast<MenuWork *>(context);
    w->polls++;
    if (stopAsked) {
        w->stopSeenAt = w->polls;
        return 1;
    }
    if (w->polls == 2) {
        // The user opens a menu, clicks a command in it, and presses
        // Escape, which closes the menu.
        QTest::mouseClick(w->bar, Qt::LeftButton, {}, w->bar->actionGeometry(w->menuTitle).center());
        QMenu *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        w->opened = menu == w->menuTitle->menu();
        if (menu) {
            w->commandWasOn = w->command->isEnabled();
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(w->command).center());
            QTest::keyClick(menu, Qt::Key_Escape);
            w->closedByEscape = QApplication::activePopupWidget() == nullptr;
        }
    } else if (w->polls == 3) {
        QTest::keyClick(w->window, Qt::Key_Escape);
    }
    return w->polls >= 50;
}

} // namespace

class BusyWaitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(startViewerPanel("busy_wait_test", true)); }
    void cleanupTestCase()
    {
        DiscardPanel(panelHandle);
        Finish();
    }

    void escapeAsksToStopAndTheRestIsDropped_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Escape pressed") << true;
        QTest::newRow("no Escape") << false;
    }
    void escapeAsksToStopAndTheRestIsDropped()
    {
        QFETCH(bool, escape);
        Work w;
        w.window = viewerWindow();
        QVERIFY(w.window);
        w.pressEscape = escape;
        InputSeen seen;
        w.window->installEventFilter(&seen);
        QCheckBox *box = w.window->findChild<QCheckBox *>();
        box->installEventFilter(&seen);
        QCOMPARE(WaitWhileBusy(panelHandle, 10, pollWork, &w), 0);
        box->removeEventFilter(&seen);
        w.window->removeEventFilter(&seen);
        QCOMPARE(w.stopSeenAt, escape ? 3 : 0);
        QCOMPARE(w.polls, escape ? 3 : w.doneAfter);
        QCOMPARE(seen.count, 0);
        QVERIFY(w.window->isVisible());
    }

    // The menus open while the work runs, every command in them off, so a
    // click on one does nothing; Escape then closes the menu and asks
    // nothing, the next one asks to stop.  After the wait the commands are
    // as they were: on, or off when they were off.
    void menusOpenWithTheirCommandsOff()
    {
        MenuWork w;
        w.window = viewerWindow();
        QVERIFY(w.window);
        w.bar = w.window->findChild<QMenuBar *>();
        QVERIFY(w.bar);
        // A check item and another command of its menu: a click on a check
        // item that got through would only toggle it, not wait in a dialog.
        QAction *off = nullptr;
        for (QAction *m : w.bar->actions()) {
            std::vector<QAction *> commands;
            for (QAction *a : m->menu() ? m->menu()->actions() : QList<QAction *>())
                if (!a->menu() && !a->isSeparator())
                    commands.push_back(a);
            for (QAction *a : commands)
                if (a->isCheckable() && commands.size() >= 2) {
                    w.menuTitle = m;
                    w.command = a;
                    off = a == commands[0] ? commands[1] : commands[0];
                    break;
                }
            if (w.command)
                break;
        }
        QVERIFY(w.command && off);
        QVERIFY(w.command->isEnabled());
        off->setEnabled(false);
        QObject::connect(w.command, &QAction::triggered, [&] { w.triggered++; });
        QCOMPARE(WaitWhileBusy(panelHandle, 10, pollMenus, &w), 0);
        QVERIFY(w.opened);
        QVERIFY(!w.commandWasOn);
        QCOMPARE(w.triggered, 0);
        QVERIFY(!w.command->isChecked());
        QVERIFY(w.closedByEscape);
        QCOMPARE(w.stopSeenAt, 4);
        QVERIFY(w.command->isEnabled());
        QVERIFY(!off->isEnabled());
        off->setEnabled(true);
        QObject::disconnect(w.command, &QAction::triggered, nullptr, nullptr);
    }

    // Work done at once is polled once, with no wait at all.
    void workDoneAtOnceIsPolledOnce()
    {
        Work w;
        w.window = viewerWindow();
        w.doneAfter = 1;
        QCOMPARE(WaitWhileBusy(panelHandle, 10, pollWork, &w), 0);
        QCOMPARE(w.polls, 1);
    }

    void refusesBadArguments()
    {
        Work w;
        QCOMPARE(WaitWhileBusy(panelHandle, 10, nullptr, &w), UIR_ERR_BAD_ARGUMENT);
        QCOMPARE(WaitWhileBusy(-5, 10, pollWork, &w), UIR_ERR_BAD_PANEL);
        QCOMPARE(w.polls, 0);
    }
};

QTEST_MAIN(BusyWaitTest)
#include "busy_wait_test.moc"
