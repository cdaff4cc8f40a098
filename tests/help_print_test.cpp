// Help, the Read menu and File > Print with the program's handlers in the
// real run-time, offscreen: the Read menu holds an item an option, the keys
// and mouse window lists everything the window and the graph answer to,
// every key of the graph's table does its step, About names the versions
// and the licence, and the graph prints to a PDF.
#include "support/panel_fixture.h"
#include "support/viewer_panel.h"
#include "app/app.h"
#include "colvantrix_ids.h"
#include "dataset/dataset.h"
#include "graph/graph.h"
#include "graph_keys.h"
#include "graph_print.h"
#include "help_windows.h"
#include "registry.h"
#include "uirgraph.h"
#include "uiruntime.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <cmath>
#include <functional>

namespace {

using Row = QPair<QString, QString>; // keys, what

// Reads exactly two levels: the top-level items count as headings and their own text is left out,
// and only their direct children become rows, in the order shown.
QList<Row> rowsOf(const QTreeWidget *tree)
{
    QList<Row> rows;
    for (int i = 0; i < tree->topLevelItemCount(); i++)
        for (int j = 0; j < tree->topLevelItem(i)->childCount(); j++) {
            const QTreeWidgetItem *line = tree->topLevelItem(i)->child(j);
            rows << Row(line->text(0), line->text(1));
        }
    return rows;
}

// The PDF's page content, unpacked: its streams packed with zlib, leaving
// out pictures and fonts.
QByteArray pdfContent(const QByteArray &pdf)
{
    // Finds each stream by the text that ends its dictionary. That text is 10 bytes long, so the
    // data begins at `at + 10`. A stream that is skipped or does not unpack adds nothing, so the
    // result is empty when no stream qualifies.
    QByteArray content;
    for (qsizetype at = 0; (at = pdf.indexOf(">>\nstream\n", at)) >= 0; at++) {
        // The nearest "<<" before the stream opens the dictionary, or its innermost nested part,
        // and the filters below see only the text from there on.
        const qsizetype open = pdf.lastIndexOf("<<", at);
        const QByteArray dictionary = pdf.mid(open, at - open);
        const qsizetype begin = at + 10, end = pdf.indexOf("endstream", begin);
        if (open < 0 || end < 0 || !dictionary.contains("/FlateDecode") ||
            dictionary.contains("/Subtype") || dictionary.contains("/Length1"))
            continue;
        // qUncompress wants the size first; any size does as a first guess.
        content += qUncompress(QByteArray("\x00\x01\x00\x00", 4) + pdf.mid(begin, end - begin));
    }
    return content;
}

// A word on a PDF's page and its box, in parts of the box that all the
// page's words take together: pages of other sizes, with the picture
// placed elsewhere on them, compare.
struct Word {
    QString text;
    QRectF box;
};

// The words of the PDF at `path`, as poppler's pdftotext reads them, in
// reading order, and in `all` (when not null) the box they take together,
// in points; empty when it cannot be read.
QList<Word> wordsOf(const QString &path, QRectF *all = nullptr)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(reader.readAllStandardOutput());
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" "
                       "yMax=\"([-0-9.]+)\">([^<]*)</word>"));
    QList<Word> words;
    QRectF box;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QRectF at(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                        QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
        words << Word{m.captured(5), at};
        box = box.united(at);
    }
    for (Word &w : words)
        w.box = QRectF((w.box.left() - box.left()) / box.width(), (w.box.top() - box.top()) / box.height(),
                       w.box.width() / box.width(), w.box.height() / box.height());
    if (all)
        *all = box;
    return words;
}

// How many pixels of the PDF at `path`, drawn by poppler's pdftoppm at
// `dpi`, are of a curve's colour (red or blue); -1 when it cannot be drawn.
long long curvePixels(const QString &path, double dpi)
{
    const QString png = path + QStringLiteral(".drawn");
    if (QProcess::execute(QStringLiteral("pdftoppm"),
                          {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                           QStringLiteral("-singlefile"), path, png}) != 0)
        return -1;
    const QImage image(png + QStringLiteral(".png"));
    if (image.isNull())
        return -1;
    long long n = 0;
    for (int y = 0; y < image.height(); y++)
        for (int x = 0; x < image.width(); x++) {
            const QColor c = image.pixelColor(x, y);
            n += c.green() < 100 && (c.red() > 200) != (c.blue() > 200);
        }
    return n;
}

} // namespace

class HelpPrintTest : public PanelTest {
    Q_OBJECT

private:
    // Holds the data file and the printed PDF, and is deleted with its contents when the test
    // object goes.
    QTemporaryDir dir;

private slots:
    void initTestCase()
    {
        QVERIFY(startViewerPanel("help_print_test", true));
        panel = panelHandle;
        QVERIFY(QTest::qWaitForWindowExposed(window()));
        QVERIFY(dir.isValid());
        QFile f(dir.filePath("a.dat"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        for (int r = 0; r < 200; r++)
            f.write(QByteArray::number(std::sin(r * 0.05)) + " " + QByteArray::number(r % 9) + "\n");
        f.close();
        QCOMPARE(Open_file(QFile::encodeName(f.fileName()).constData()), 1);
        graph()->replot();
    }
    void cleanupTestCase()
    {
        DiscardPanel(panelHandle);
        Finish();
    }

    void helpIsTheLastMenuAndPrintFollowsSave()
    {
        const QList<QAction *> menus = window()->menuBar()->actions();
        QCOMPARE(menus.last()->text(), QString("&Help"));
        QCOMPARE(item(MENUBAR_HELP_KEYS)->text(), QString("&Keys and mouse"));
        QCOMPARE(item(MENUBAR_HELP_KEYS)->shortcut(), QKeySequence(Qt::Key_F1));
        QCOMPARE(item(MENUBAR_HELP_ABOUT)->text(), QString("&About Colvantrix"));
        QVERIFY(menus.last()->menu()->actions().contains(item(MENUBAR_HELP_KEYS)));
        QVERIFY(menus.last()->menu()->actions().contains(item(MENUBAR_HELP_ABOUT)));
        const QList<QAction *> file = menus.first()->menu()->actions();
        // indexOf gives -1 for a missing item. The right-hand side is at least 0, so a menu
        // without Print cannot pass.
        QCOMPARE(file.indexOf(item(MENUBAR_FILE_PRINT)), file.indexOf(item(MENUBAR_FILE_SAVE_GRAPH)) + 1);
        QCOMPARE(item(MENUBAR_FILE_PRINT)->text(), QString("&Print..."));
        QCOMPARE(item(MENUBAR_FILE_PRINT)->shortcut(), QKeySequence("Ctrl+P"));
    }

    // ---- The Read menu ---------------------------------------------------------

    // Read, right after File: one check item an option, clear at start,
    // with keys no other item of the window answers to, turning its option
    // on and off.
    void readMenuHoldsAnItemForEachOptionWithItsKeys_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<QString>("keys");
        QTest::newRow("names") << 0 << "Ctrl+Shift+N";
        QTest::newRow("comments") << 1 << "Ctrl+Shift+C";
        QTest::newRow("decimal comma") << 2 << "Ctrl+Shift+D";
        QTest::newRow("commas separate") << 3 << "Ctrl+Shift+S";
        QTest::newRow("relative") << 4 << "Ctrl+Shift+R";
        QTest::newRow("newest rows") << 5 << "Ctrl+Shift+L";
        QTest::newRow("gaps") << 6 << "Ctrl+Shift+G";
        QTest::newRow("times") << 7 << "Ctrl+Shift+T";
        QTest::newRow("labels") << 8 << "Ctrl+Shift+X";
        QTest::newRow("missing values") << 9 << "Ctrl+Shift+M";
    }

    void readMenuHoldsAnItemForEachOptionWithItsKeys()
    {
        QFETCH(int, place);
        QFETCH(QString, keys);
        const QList<QAction *> menus = window()->menuBar()->actions();
        QVERIFY(menus.size() > 1);
        QCOMPARE(menus[1]->text(), QString("&Read"));
        QList<QAction *> items = menus[1]->menu()->actions();
        // As suggested and Columns... come first, and are commands.
        QVERIFY(items.size() > 2 && !items[0]->isCheckable() && !items[1]->isCheckable());
        QCOMPARE(items[0]->shortcut(), QKeySequence("Ctrl+R"));
        items.removeIf([](const QAction *a) { return a->isSeparator() || !a->isCheckable(); });
        QCOMPARE(int(items.size()), READ_OPTION_COUNT);
        QAction *item = items[place];
        QVERIFY(item->isCheckable());
        QVERIFY(!item->isChecked());
        QCOMPARE(item->shortcut(), QKeySequence(keys));
        const int id = uir::panel(panel)->menuItems.key(item);
        char text[64];
        QCOMPARE(GetMenuItemShortcut(panelHandle, id, text, int(sizeof text)), 0);
        QCOMPARE(QString::fromUtf8(text), QKeySequence(keys).toString(QKeySequence::NativeText));
        for (QAction *other : window()->findChildren<QAction *>())
            QVERIFY2(other == item || other->shortcut() != item->shortcut(),
                     qPrintable(other->text()));
        item->trigger();
        QCOMPARE(Open_options(), 1 << place);
        item->trigger();
        QCOMPARE(Open_options(), 0);
    }

    // ---- Keys and mouse ----------------------------------------------------

    void keysWindowListsEveryShortcutAndGesture()
    {
        item(MENUBAR_HELP_KEYS)->trigger();
        auto *help = window()->findChild<QDialog *>(uir::kKeysWindowName);
        QVERIFY(help);
        QVERIFY(help->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(help));
        const QList<Row> rows = rowsOf(help->findChild<QTreeWidget *>());
        // Every menu item with a shortcut, whichever menu holds it, by its
        // path and its key as this platform writes it; no two items share
        // a key, which would make it choose neither.
        int items = 0;
        QList<QKeySequence> taken;
        for (const QAction *a : window()->findChildren<QAction *>()) {
            if (a->shortcut().isEmpty())
                continue;
            items++;
            QVERIFY2(!taken.contains(a->shortcut()), qPrintable(a->text()));
            taken << a->shortcut();
            const QString keys = a->shortcut().toString(QKeySequence::NativeText);
            const QString name = QString(a->text()).remove('&');
            const bool listed = std::any_of(rows.begin(), rows.end(), [&](const Row &r) {
                return r.first == keys && r.second.endsWith(" > " + name);
            });
            QVERIFY2(listed, qPrintable(keys + " " + name));
        }
        QVERIFY(items >= 10);
        QVERIFY(rows.contains(Row("F1", "Help > Keys and mouse")));
        QVERIFY(rows.contains(Row("Ctrl+P", "File > Print...")));
        // The Read menu's items, which the program makes at start.
        QVERIFY(rows.contains(Row("Ctrl+Shift+N", "Read > Line 1 holds column names")));
        QVERIFY(rows.contains(Row("Ctrl+Shift+L", "Read > Newest 100000 rows")));
        // The X-data box's mnemonic.
        QVERIFY(rows.contains(Row("Alt+X", "X data: plot columns 2 onward against column 1")));
        // Every key and gesture of the graph's own table.
        for (const graph_keys::Key &k : graph_keys::keys()) {
            const bool listed = std::any_of(rows.begin(), rows.end(), [&](const Row &r) {
                return r.second == QString(k.what) &&
                       r.first.split(" or ").contains(graph_keys::keyText(k));
            });
            QVERIFY2(listed, k.what);
        }
        for (const graph_keys::Gesture &g : graph_keys::gestures())
            QVERIFY2(rows.contains(Row(graph_keys::gestureText(g), g.what)), g.what);
        QVERIFY(rows.contains(Row("Ctrl+Wheel", "zoom x only")));

        // Asked again, the one window comes to the front; Escape closes it.
        item(MENUBAR_HELP_KEYS)->trigger();
        QCOMPARE(window()->findChildren<QDialog *>(uir::kKeysWindowName).size(), 1);
        QTest::keyClick(help, Qt::Key_Escape);
        QVERIFY(!help->isVisible());
    }

    void everyKeyOfTheGraphTableDoesItsStep_data()
    {
        QTest::addColumn<int>("entry");
        for (size_t i = 0; i < graph_keys::keys().size(); i++)
            QTest::newRow(qPrintable(graph_keys::keyText(graph_keys::keys()[i]))) << int(i);
    }
    void everyKeyOfTheGraphTableDoesItsStep()
    {
        QFETCH(int, entry);
        const graph_keys::Key &k = graph_keys::keys()[size_t(entry)];
        UirGraph *g = graph();
        g->xAxis->setRange(50, 100);
        g->yAxis->setRange(-0.5, 0.5);
        QVERIFY(!g->viewIsFitted());
        if (k.step == graph_keys::Step::CancelRectangle) {
            // Ctrl is still down from the drag when Escape comes.
            const QPoint from = g->axisRect()->rect().center(), to = from + QPoint(80, 40);
            QTest::mousePress(g, Qt::LeftButton, Qt::ControlModifier, from);
            QMouseEvent move(QEvent::MouseMove, to, g->mapToGlobal(to), Qt::NoButton,
                             Qt::LeftButton, Qt::ControlModifier);
            QCoreApplication::sendEvent(g, &move);
            QVERIFY(g->selectionRect()->isActive());
            QTest::keyClick(g, k.key, Qt::ControlModifier);
            QVERIFY(!g->selectionRect()->isActive());
            QTest::mouseRelease(g, Qt::LeftButton, Qt::ControlModifier, to);
            QCOMPARE(g->xAxis->range(), QCPRange(50, 100));
            return;
        }
        // Wherever the focus is in the window: through the graph's own
        // shortcut, or for a key the window's menus take (Home, View > Fit),
        // through the menu item, which must do the same step.
        QVERIFY(k.windowWide || k.step == graph_keys::Step::Fit);
        window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window()));
        QWidget *box = control(PANEL_CHK_XDATA);
        box->setFocus();
        QTest::keyClick(box, k.key);
        const QCPRange x = g->xAxis->range(), y = g->yAxis->range();
        using graph_keys::Step;
        switch (k.step) {
        case Step::Fit: QVERIFY(g->viewIsFitted()); break;
        case Step::ZoomIn: QVERIFY(x.size() < 50 && std::abs(x.center() - 75) < 1e-9); break;
        case Step::ZoomOut: QVERIFY(x.size() > 50 && std::abs(x.center() - 75) < 1e-9); break;
        case Step::PanLeft: QVERIFY(std::abs(x.lower - 45) < 1e-9 && x.size() == 50); break;
        case Step::PanRight: QVERIFY(std::abs(x.lower - 55) < 1e-9 && x.size() == 50); break;
        case Step::PanUp: QVERIFY(std::abs(y.lower + 0.4) < 1e-9 && x.lower == 50); break;
        case Step::PanDown: QVERIFY(std::abs(y.lower + 0.6) < 1e-9 && x.lower == 50); break;
        case Step::CancelRectangle: break;
        }
    }

    // ---- About -------------------------------------------------------------

    void aboutNamesVersionLicenceAndLibraries()
    {
        const auto [title, text] = messageBoxOf([this] { item(MENUBAR_HELP_ABOUT)->trigger(); });
        QCOMPARE(title, QString("About Colvantrix"));
        for (const QString &part : {QString("Colvantrix " COLVANTRIX_VERSION), QString("GPL-3.0-or-later"),
                                    QString("no warranty"), QString("Qt ") + qVersion(),
                                    QString("QCustomPlot " QCUSTOMPLOT_VERSION_STR)})
            QVERIFY2(text.contains(part), qPrintable(part + " missing from: " + text));
    }

    // ---- Printing ------------------------------------------------------------

    void graphIsPlacedAsLargeAsThePageAllows_data()
    {
        QTest::addColumn<QSizeF>("picture");
        QTest::addColumn<QRectF>("page");
        // Width is the limit here: the scale is min(4500/1000, 6600/700) = 4.5, giving 4500 x
        // 3150. In the next row height is, with 4500/800 = 5.625, giving 1687.5 x 4500.
        QTest::newRow("wide graph, upright page") << QSizeF(1000, 700) << QRectF(0, 0, 4500, 6600);
        QTest::newRow("tall graph, lying page") << QSizeF(300, 800) << QRectF(0, 0, 6600, 4500);
        // Scaled by 2 the picture fills the page exactly. The page starts at (10, 20), so the
        // centre must be (410, 320), which a placement that ignored the page's origin would miss.
        QTest::newRow("same shape") << QSizeF(400, 300) << QRectF(10, 20, 800, 600);
    }
    void graphIsPlacedAsLargeAsThePageAllows()
    {
        QFETCH(QSizeF, picture);
        QFETCH(QRectF, page);
        const QRectF placed = graph_print::placeOnPage(picture, page);
        // The tolerance grows with the page: 0.0045 units on one 4500 wide.
        const double tolerance = 1e-6 * page.width();
        // Its shape kept, in the middle, touching two opposite edges.
        QVERIFY(std::abs(placed.width() / placed.height() - picture.width() / picture.height()) < 1e-9);
        QVERIFY((placed.center() - page.center()).manhattanLength() < tolerance);
        QVERIFY(placed.width() <= page.width() + tolerance && placed.height() <= page.height() + tolerance);
        QVERIFY(std::abs(placed.width() - page.width()) < tolerance ||
                std::abs(placed.height() - page.height()) < tolerance);
    }

    void graphPrintsToAPdfAsVectors()
    {
        graph_print::Printer printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString path = dir.filePath("graph.pdf");
        printer.setOutputFileName(path);
        QVERIFY(graph_print::printGraph(graph(), &printer));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray pdf = f.readAll();
        QVERIFY(pdf.startsWith("%PDF-"));
        QCOMPARE(QString::fromLatin1(pdf).count(QRegularExpression("/Type\\s*/Page[^s]")), 1);
        const QByteArray content = pdfContent(pdf);
        QVERIFY(content.size() > 1000);
        // Column 1 is red and column 2 blue: each curve is stroked as a
        // path in its colour, and the tick labels are text.
        QVERIFY(content.contains("1 0 0 SCN"));
        QVERIFY(content.contains("0 0 1 SCN"));
        QVERIFY(content.contains(" Tf"));
        // The markers too are shapes on paper, not pictures of them.
        QVERIFY(!pdf.contains("/Subtype /Image"));
    }

    // Printed to a PDF through the print dialog, the page holds what Save
    // graph as writes to a PDF: every word, the legend's and the axis
    // titles too, each as large and where it is there, relative to the
    // others, and curves as wide, relative to the picture.
    void printingToAPdfGivesTheSavedPicture()
    {
        const QString printed = dir.filePath("printed.pdf"), saved = dir.filePath("saved.pdf");
        // Lines alone, whose width is what is measured.
        QCOMPARE(SetGraphAttribute(panelHandle, PANEL_GRAPH, UIR_GRAPH_MARKERS, 0), 0);
        whenModal([&](QWidget *w) {
            auto *dialog = qobject_cast<QPrintDialog *>(w);
            // The dialog's own printer for a file, with its file name typed.
            auto *file = dialog ? dialog->findChild<QLineEdit *>("filename") : nullptr;
            if (file && file->isEnabled())
                file->setText(printed);
            if (dialog && file && file->isEnabled())
                dialog->accept();
            else if (auto *modal = qobject_cast<QDialog *>(w))
                modal->reject();
        });
        QCOMPARE(PrintGraph(panelHandle, PANEL_GRAPH), 1);
        QCOMPARE(SaveGraphToFile(panelHandle, PANEL_GRAPH, QFile::encodeName(saved).constData()), 0);
        QCOMPARE(SetGraphAttribute(panelHandle, PANEL_GRAPH, UIR_GRAPH_MARKERS, 1), 0);
        QRectF savedBox, printedBox;
        const QList<Word> expected = wordsOf(saved, &savedBox), got = wordsOf(printed, &printedBox);
        QStringList names;
        for (const Word &w : expected)
            names << w.text;
        QVERIFY2(names.contains("Row") && names.contains("Column") && names.contains("100"),
                 qPrintable("pdftotext (poppler-utils) read: " + names.join(' ')));
        QCOMPARE(got.size(), expected.size());
        for (int i = 0; i < expected.size(); i++) {
            const QRectF a = expected[i].box, b = got[i].box;
            const QString what = QStringLiteral("\"%1\" printed at %2,%3 %4x%5, saved at %6,%7 %8x%9")
                                     .arg(got[i].text).arg(b.x()).arg(b.y()).arg(b.width()).arg(b.height())
                                     .arg(a.x()).arg(a.y()).arg(a.width()).arg(a.height());
            QVERIFY2(got[i].text == expected[i].text, qPrintable(what));
            QVERIFY2(std::abs(a.left() - b.left()) < 0.01 && std::abs(a.top() - b.top()) < 0.01 &&
                         std::abs(a.right() - b.right()) < 0.01 && std::abs(a.bottom() - b.bottom()) < 0.01,
                     qPrintable(what));
        }
        // Drawn with the picture as many pixels across on both, the curves
        // take about as many pixels: on paper a line is a pixel of the
        // graph wide, as on the screen, not the printer's finest line.  (The
        // saved PDF draws it a pixel of its own 96-dpi page wide, which is
        // 3/4 of a pixel of the graph.)
        const double dpi = 2400 * 72 / savedBox.width();
        const long long onSaved = curvePixels(saved, dpi);
        const long long onPrinted = curvePixels(printed, dpi * savedBox.width() / printedBox.width());
        QVERIFY(onSaved > 0);
        QVERIFY2(onPrinted > 0.9 * onSaved && onPrinted < 1.5 * onSaved,
                 qPrintable(QStringLiteral("%1 pixels of curves printed, %2 saved").arg(onPrinted).arg(onSaved)));
    }

    void printingWherePrintingFailsSaysSo()
    {
        graph_print::Printer printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath("no such folder/graph.pdf"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(".*"));
        QVERIFY(!graph_print::printGraph(graph(), &printer));
    }

    void cancelledPrintDialogPrintsNothing()
    {
        QString title;
        // A message after the dialog would say the print failed.
        bool told = false;
        // The timer starts only once the print dialog has been rejected. From then on it closes
        // any message box that appears, so an unwanted message fails the check on `told` instead
        // of blocking trigger() for good.
        QTimer messages;
        messages.setInterval(10);
        connect(&messages, &QTimer::timeout, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                told = true;
                box->accept();
            }
        });
        whenModal([&](QWidget *w) {
            title = w->windowTitle();
            QVERIFY(qobject_cast<QPrintDialog *>(w));
            static_cast<QDialog *>(w)->reject();
            messages.start();
        });
        // The list is taken before printing because earlier tests may have left files here. Only a
        // change in it counts.
        const QStringList before = QDir(dir.path()).entryList(QDir::Files);
        item(MENUBAR_FILE_PRINT)->trigger();
        messages.stop();
        QCOMPARE(title, QString("Print Graph"));
        QVERIFY(!told);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), before);
    }
};

// Supplies main() with a QApplication. The include below is needed because a Q_OBJECT class
// defined in a .cpp file must have its moc output compiled with it.
QTEST_MAIN(HelpPrintTest)
#include "help_print_test.moc"
