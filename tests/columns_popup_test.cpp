// ColumnsPopup, and NumberPopup beside it, on the real run-time, offscreen,
// answered from the keyboard as a user would: at most so many columns can
// be checked, OK writes what was checked, Cancel and Escape leave it, a
// number typed comes back within its bounds, and bad arguments open
// nothing.
#include "support/viewer_panel.h"
#include "uiruntime.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

#include <vector>

namespace {

const char *const kItems[] = {"1  time  0.5", "2  temp  21.5", "3  wind  4", "4  rain  0", "5  sun  1"};
const int kCount = 5;

// The items that cannot be checked now.
QList<int> disabledItems(const QListWidget *list)
{
    QList<int> out;
    for (int i = 0; i < list->count(); i++)
        if (!(list->item(i)->flags() & Qt::ItemIsEnabled))
            out << i;
    return out;
}

// Once the call under test is running: closes a dialog it opened, and
// says so in `opened`.  Bound to `guard`, which goes with the test, so
// that it never meets a later dialog.
void closeAnyDialogOpened(QObject &guard, bool &opened)
{
    QTimer::singleShot(0, &guard, [&opened] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            opened = true;
            w->close();
        }
    });
}

} // namespace

class ColumnsPopupTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(startViewerPanel("columns_popup_test", true)); }
    void cleanupTestCase()
    {
        DiscardPanel(panelHandle);
        Finish();
    }

    // What the user presses, a word a key: "space", "down", "enter",
    // "escape", "ok" and "cancel" (the buttons), or a number, the item a
    // click on its words makes the current one.  The last one ends it.
    void keepsToItsLimitAndAnswers_data()
    {
        QTest::addColumn<QList<int>>("given"); // checked[] before
        QTest::addColumn<int>("maxChecked");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("countLine");   // what it says before the last key
        QTest::addColumn<QList<int>>("disabled"); // the items that cannot be checked then
        QTest::addColumn<int>("result");
        QTest::addColumn<QList<int>>("after"); // checked[] after
        const QList<int> none{0, 0, 0, 0, 0};
        QTest::newRow("Space checks, Down moves on, Enter is OK")
            << none << 3 << "space down down space enter" << "2 of at most 3 checked" << QList<int>() << 1
            << QList<int>{1, 0, 1, 0, 0};
        QTest::newRow("at the limit the others cannot be checked")
            << QList<int>{1, 0, 0, 0, 0} << 2 << "1 space 3 space enter" << "2 of at most 2 checked"
            << QList<int>{2, 3, 4} << 1 << QList<int>{1, 1, 0, 0, 0};
        QTest::newRow("clearing one frees the others")
            << QList<int>{1, 1, 0, 0, 0} << 2 << "0 space 3 space enter" << "2 of at most 2 checked"
            << QList<int>{0, 2, 4} << 1 << QList<int>{0, 1, 0, 1, 0};
        QTest::newRow("more given than the limit: the first are kept")
            << QList<int>{1, 7, -1, 0, 1} << 2 << "ok" << "2 of at most 2 checked" << QList<int>{2, 3, 4} << 1
            << QList<int>{1, 1, 0, 0, 0};
        QTest::newRow("none checked: Enter waits for one") << none << 3 << "enter space enter"
                                                           << "1 of at most 3 checked" << QList<int>() << 1
                                                           << QList<int>{1, 0, 0, 0, 0};
        QTest::newRow("Escape cancels") << QList<int>{0, 1, 0, 0, 0} << 3 << "space escape"
                                        << "2 of at most 3 checked" << QList<int>() << 0
                                        << QList<int>{0, 1, 0, 0, 0};
        QTest::newRow("Cancel leaves checked[] as it was")
            << QList<int>{0, 5, 0, 0, 0} << 1 << "1 space 2 space cancel" << "1 of at most 1 checked"
            << QList<int>{0, 1, 3, 4} << 0 << QList<int>{0, 5, 0, 0, 0};
    }
    void keepsToItsLimitAndAnswers()
    {
        QFETCH(QList<int>, given);
        QFETCH(int, maxChecked);
        QFETCH(QString, keys);
        QFETCH(QString, countLine);
        QFETCH(QList<int>, disabled);
        QFETCH(int, result);
        QFETCH(QList<int>, after);
        QString title, line;
        QStringList shown;
        QList<int> cannot;
        bool stayed = false, endedEarly = false;
        whenModal([&](QWidget *w) {
            auto *dialog = qobject_cast<QDialog *>(w);
            auto *list = w->findChild<QListWidget *>(QStringLiteral("columnsList"));
            auto *count = w->findChild<QLabel *>(QStringLiteral("columnsCount"));
            auto *buttons = w->findChild<QDialogButtonBox *>();
            if (!dialog || !list || !count || !buttons) {
                w->close();
                return;
            }
            title = dialog->windowTitle();
            for (int i = 0; i < list->count(); i++)
                shown << list->item(i)->text();
            const QStringList steps = keys.split(' ');
            for (int s = 0; s < steps.size(); s++) {
                if (!dialog->isVisible()) {
                    endedEarly = true;
                    break;
                }
                if (s == steps.size() - 1) {
                    line = count->text();
                    cannot = disabledItems(list);
                }
                const QString &step = steps[s];
                bool isRow = false;
                const int row = step.toInt(&isRow);
                if (isRow)
                    list->setCurrentRow(row);
                else if (step == "space")
                    QTest::keyClick(list, Qt::Key_Space);
                else if (step == "down")
                    QTest::keyClick(list, Qt::Key_Down);
                else if (step == "enter")
                    QTest::keyClick(list, Qt::Key_Return);
                else if (step == "escape")
                    QTest::keyClick(list, Qt::Key_Escape);
                else
                    buttons->button(step == "ok" ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel)->click();
            }
            // A last key that did not end it would leave the test waiting.
            stayed = dialog->isVisible();
            if (stayed)
                dialog->reject();
        });
        std::vector<int> checked(given.begin(), given.end());
        QCOMPARE(ColumnsPopup(panelHandle, "Columns to read", kItems, kCount, maxChecked, checked.data()), result);
        QVERIFY2(!endedEarly, "a key before the last ended the dialog");
        QVERIFY2(!stayed, "the last key left the dialog open");
        QCOMPARE(title, QString("Columns to read"));
        QCOMPARE(shown, QStringList(std::begin(kItems), std::end(kItems)));
        QCOMPARE(line, countLine);
        QCOMPARE(cannot, disabled);
        QCOMPARE(QList<int>(checked.begin(), checked.end()), after);
    }

    // The number a user types, or the one it starts with, within bounds.
    void numberPopupAnswersWithinItsBounds_data()
    {
        QTest::addColumn<int>("value");   // what the field holds at first
        QTest::addColumn<QString>("typed"); // "" types nothing
        QTest::addColumn<bool>("ok");       // Enter, else Escape
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("number");    // *number after; -7 untouched
        QTest::newRow("typed and Enter") << 1000 << "2500" << true << 1 << 2500;
        QTest::newRow("the first value, Enter") << 1000 << "" << true << 1 << 1000;
        QTest::newRow("a first value below the bounds") << 0 << "" << true << 1 << 1;
        QTest::newRow("Escape") << 1000 << "2500" << false << 0 << -7;
    }
    void numberPopupAnswersWithinItsBounds()
    {
        QFETCH(int, value);
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        QFETCH(int, result);
        QFETCH(int, number);
        QString title, label;
        QObject guard;
        QTimer::singleShot(0, &guard, [&] {
            QWidget *dialog = QApplication::activeModalWidget();
            QSpinBox *field = dialog ? dialog->findChild<QSpinBox *>() : nullptr;
            if (!field) {
                if (dialog)
                    dialog->close();
                return;
            }
            title = dialog->windowTitle();
            if (QLabel *l = dialog->findChild<QLabel *>())
                label = l->text();
            if (!typed.isEmpty()) {
                field->selectAll();
                QTest::keyClicks(field, typed);
            }
            QTest::keyClick(field, ok ? Qt::Key_Return : Qt::Key_Escape);
        });
        int got = -7;
        QCOMPARE(NumberPopup(panelHandle, "Last rows", "Rows to show:", value, 1, 100000, &got), result);
        QCOMPARE(got, number);
        QCOMPARE(title, QString("Last rows"));
        QCOMPARE(label, QString("Rows to show:"));
    }

    void numberPopupRefusesBadArguments()
    {
        int got = -7;
        bool opened = false;
        QObject guard;
        closeAnyDialogOpened(guard, opened);
        QCOMPARE(NumberPopup(panelHandle, nullptr, "l", 1, 1, 9, &got), UIR_ERR_BAD_ARGUMENT);
        QCOMPARE(NumberPopup(panelHandle, "t", nullptr, 1, 1, 9, &got), UIR_ERR_BAD_ARGUMENT);
        QCOMPARE(NumberPopup(panelHandle, "t", "l", 1, 1, 9, nullptr), UIR_ERR_BAD_ARGUMENT);
        QCOMPARE(NumberPopup(panelHandle, "t", "l", 1, 0, 9, &got), UIR_ERR_BAD_ARGUMENT);
        QCOMPARE(NumberPopup(panelHandle, "t", "l", 1, 9, 8, &got), UIR_ERR_BAD_ARGUMENT);
        QCOMPARE(NumberPopup(-5, "t", "l", 1, 1, 9, &got), UIR_ERR_BAD_PANEL);
        QVERIFY(!opened);
        QCOMPARE(got, -7);
    }

    // A bad argument is refused before any dialog opens; checked[] stays.
    void badArgumentsOpenNothing_data()
    {
        QTest::addColumn<QString>("bad");
        for (const char *bad : {"title", "items", "an item", "checked", "count 0", "count -1", "limit 0"})
            QTest::newRow(bad) << QString(bad);
    }
    void badArgumentsOpenNothing()
    {
        QFETCH(QString, bad);
        const char *items[] = {"1  a", "2  b", "3  c"};
        if (bad == "an item")
            items[1] = nullptr;
        int checked[] = {1, 0, 1};
        bool opened = false;
        QObject guard;
        closeAnyDialogOpened(guard, opened);
        const int got = ColumnsPopup(panelHandle, bad == "title" ? nullptr : "Columns", bad == "items" ? nullptr : items,
                                     bad == "count 0" ? 0 : bad == "count -1" ? -1 : 3, bad == "limit 0" ? 0 : 2,
                                     bad == "checked" ? nullptr : checked);
        QCOMPARE(got, UIR_ERR_BAD_ARGUMENT);
        QVERIFY(!opened);
        QCOMPARE(QList<int>(std::begin(checked), std::end(checked)), QList<int>({1, 0, 1}));
    }
};

QTEST_MAIN(ColumnsPopupTest)
#include "columns_popup_test.moc"
