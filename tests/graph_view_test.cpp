// The program's graph in the real run-time, offscreen: the view through
// refreshes, the log axis and its note, stacked plots, one column alone,
// numbers on the axes and in the hover text, keys, saving the picture, and
// the status line left alone by menus.
#include "support/viewer_panel.h"
#include "app/app.h"
#include "axis_text.h"
#include "colvantrix_ids.h"
#include "dataset/dataset.h"
#include "event_bridge.h"
#include "fast_plot.h"
#include "graph/graph.h"
#include "registry.h"
#include "uirgraph.h"
#include "uiruntime.h"
#include "window_fit.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {

// The helpers below look the panel up through panelHandle at each call, so they follow whatever
// panel that global names at the moment. A test that points it elsewhere for a while, as
// pictureGraphDrawsWhatTheWindowShows does, has to fetch the window's graph before. The panel is
// dereferenced unchecked, so one must be open.
UirGraph *graph() { return qobject_cast<UirGraph *>(uir::panel(panelHandle)->controls.value(PANEL_GRAPH)); }
QMainWindow *window() { return qobject_cast<QMainWindow *>(uir::panel(panelHandle)->window.data()); }
QAction *item(int id) { return uir::panel(panelHandle)->menuItems.value(id); }

// The plot of "Column n" (n from 1).
FastPlot *column(int n)
{
    // Searching by name at each call spares the tests from holding a plot pointer across a
    // refresh. The number in the name counts the file's columns, so with column 1 as x the first
    // curve drawn is still "Column 2". Null when no plot has the name.
    UirGraph *g = graph();
    for (int h : g->plotHandles())
        if (g->plot(h)->name() == QStringLiteral("Column %1").arg(n))
            return g->plot(h);
    return nullptr;
}

// Row r holds r / 2, sin(r / 10) and r mod 7, so row 10 reads "5 0.841471 3". The values depend on
// r alone: appending rows 100 to 119 to a file of rows 0 to 99 gives the same bytes as writing 0
// to 119 in one go.
void writeRows(const QString &path, int from, int to, bool append)
{
    QFile f(path);
    QVERIFY(f.open(append ? QIODevice::Append : QIODevice::WriteOnly));
    for (int r = from; r < to; r++)
        f.write(QByteArray::number(r * 0.5) + " " + QByteArray::number(std::sin(r * 0.1)) + " " +
                QByteArray::number(r % 7) + "\n");
}

// The name written beside a stacked plot: in its row of the plots' grid.
QString nameBeside(QCPAxisRect *r)
{
    // The name is a text element in the cell directly left of the plot's own, so each text found
    // is accepted only if the next column holds r. An empty string comes back when r is not in a
    // grid or has no text beside it.
    auto *grid = qobject_cast<QCPLayoutGrid *>(r->layout());
    for (int row = 0; grid && row < grid->rowCount(); row++)
        for (int column = 0; column < grid->columnCount(); column++)
            if (auto *name = qobject_cast<QCPTextElement *>(grid->element(row, column)))
                if (grid->element(row, column + 1) == r)
                    return name->text();
    return QString();
}

// Compares two ranges end by end; b is the expected one and sets the tolerance, a billionth of its
// width but at least 1e-9. For 20 to 40 that allows 2e-8. A range of no width, such as 30 to 30,
// falls back on 1e-9, so single numbers can be compared this way too.
bool near(const QCPRange &a, const QCPRange &b)
{
    const double tol = 1e-9 * std::max(1.0, b.size());
    return std::abs(a.lower - b.lower) < tol && std::abs(a.upper - b.upper) < tol;
}

// Goes through trigger() because QAction::setChecked emits toggled but not triggered, and
// triggered is what a user's choice in the menu gives. Trigger flips the state, hence the test
// first: an item already as wanted is left alone and nothing runs.
void setChecked(int id, bool on)
{
    if (item(id)->isChecked() != on)
        item(id)->trigger();
}

// Counts the presses of one key that reach a widget.
class KeyCounter : public QObject {
public:
    explicit KeyCounter(int key) : m_key(key) {}
    int presses = 0;
    // The type is tested before the cast, since only then is the event known to be a key event.
    // Returning false passes the event on, so counting does not change what the widget does with
    // the key. A key taken by a menu shortcut does not arrive as a KeyPress and is not counted.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == m_key)
            presses++;
        return false;
    }

private:
    int m_key;
};

// Where a test saves the picture.
enum SaveFolder {
    FolderReady,   // an ordinary folder
    FolderMissing, // not there at all
    FolderLocked,  // there, but not writable by the one saving
    FolderClosed,  // there and writable, but not to be entered by the one saving
    FolderBehind,  // there, inside one the one saving cannot enter
    FolderFull,    // on a disk with no room left
    FolderShared,  // writable by the one saving, the file in it read-only
};

// A tiny disk mounted over a folder for as long as it lives; root only.
class TinyDisk {
public:
    bool mountOver(const QString &folder)
    {
        // The mount hides whatever the folder held, so it has to come before any file is put
        // there. m_where is set only once the mount has worked; left empty, it tells the
        // destructor that there is nothing to unmount.
        const QByteArray where = QFile::encodeName(folder);
        if (::mount("tmpfs", where.constData(), "tmpfs", 0, "size=4k") != 0)
            return false;
        m_where = where;
        return true;
    }
    ~TinyDisk()
    {
        // MNT_DETACH takes the disk out of the tree at once even if a file on it is still open; a
        // plain unmount would fail as busy.
        if (!m_where.isEmpty())
            ::umount2(m_where.constData(), MNT_DETACH);
    }

private:
    QByteArray m_where;
};

// Root writes anywhere: while one lives, a process run by root acts as an
// unprivileged user, so that file permissions apply to it.
class Unprivileged {
public:
    // The tests run left to right: not wanted or not root, and no switch is tried. Only the
    // effective user changes; the real one stays root, which is what lets the destructor switch
    // back. Under Linux the switch also drops root's effective capabilities, without which
    // permission bits would still be ignored.
    explicit Unprivileged(bool wanted) : m_switched(wanted && geteuid() == 0 && seteuid(65534) == 0) {}
    ~Unprivileged()
    {
        // Going on as the other user would make later tests fail for reasons of their own, so the
        // run is aborted instead.
        if (m_switched && seteuid(0) != 0)
            qFatal("could not become root again");
    }

private:
    bool m_switched;
};

// Points the temporary folder (QDir::tempPath) at `folder` while one lives.
class TempFolderAt {
public:
    explicit TempFolderAt(const QString &folder)
        : m_had(qEnvironmentVariableIsSet("TMPDIR")), m_old(qgetenv("TMPDIR"))
    {
        // Both initialisers have read the old state by now. m_had is kept beside m_old because
        // qgetenv gives an empty array for an unset variable as well as for an empty one, and the
        // destructor has to put back the right one of the two.
        qputenv("TMPDIR", QFile::encodeName(folder));
    }
    ~TempFolderAt()
    {
        if (m_had)
            qputenv("TMPDIR", m_old);
        else
            qunsetenv("TMPDIR");
    }

private:
    bool m_had;
    QByteArray m_old;
};

// The names of the files made or opened in a folder while one lives (the
// folder itself opened shows as ""), a file made and removed again or one
// made without a name included: the kernel queues each as it happens.
class FilesMade {
public:
    // Events are queued from the moment the watch is added, so this object has to exist before the
    // action it observes. IN_NONBLOCK lets names() stop at an empty queue where a plain read would
    // wait for the next event.
    explicit FilesMade(const QString &folder) : m_fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        // If the watch cannot be added, the descriptor is closed and set to -1, so that watching()
        // tells the test. Otherwise an empty list could mean that nothing was being watched.
        if (m_fd >= 0 &&
            inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO | IN_OPEN) < 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~FilesMade()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    bool watching() const { return m_fd >= 0; }
    // Empties the queue, so a second call gives only what happened since the first.
    QStringList names()
    {
        QStringList made;
        alignas(inotify_event) char buffer[4096];
        ssize_t got;
        while ((got = ::read(m_fd, buffer, sizeof buffer)) > 0) {
            // One read can return several events, each a fixed header followed by len bytes of
            // name, padding included. The step is therefore header plus len: with a 16-byte header
            // and len 16 the next event starts 32 bytes on. An event about the folder itself has
            // len 0 and no name to read.
            for (ssize_t at = 0; at < got;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                made << QFile::decodeName(event->len ? event->name : "");
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return made;
    }

private:
    int m_fd;
};

} // namespace

class GraphViewTest : public QObject {
    Q_OBJECT

private:
    // Both files live in this folder, which is removed with the test object. Tests may overwrite
    // them freely, as openFresh writes them anew.
    QTemporaryDir dir;
    QString fileA, fileB;

    void openFresh()
    {
        // The views are reset before any file is opened, and following is off before the files are
        // rewritten. Not reset here are the legend's place and the window's size: a test that
        // changes those has to put them back or be ready for the next one to see them.
        setChecked(MENUBAR_FILE_FOLLOW, false);
        setChecked(MENUBAR_VIEW_LOG_Y, false);
        setChecked(MENUBAR_VIEW_STACKED, false);
        SetCtrlVal(panelHandle, PANEL_CHK_XDATA, 0);
        status = 0;
        writeRows(fileA, 0, 100, false);
        writeRows(fileB, 0, 40, false);
        // Another file first, so that A is new data.
        QCOMPARE(Open_file(fileB.toUtf8().constData()), 1);
        // Leaves 100 rows of three columns open, numbered 0 to 99, with a fitted view. The replot
        // after it lays out axes and legend, so that tests can turn values into pixels and find
        // legend entries at once.
        QCOMPARE(Open_file(fileA.toUtf8().constData()), 1);
        graph()->replot();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(startViewerPanel("graph_view_test", true));
        QVERIFY(dir.isValid());
        fileA = dir.filePath("a.dat");
        fileB = dir.filePath("b.dat");
        QVERIFY(QTest::qWaitForWindowExposed(window()));
    }
    void cleanupTestCase()
    {
        DiscardPanel(panelHandle);
        Finish();
    }

    // ---- The view through refreshes --------------------------------------

    void refreshKeepsOrFitsTheView_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<double>("zoomFrom"); // x range the user zoomed to; -1: none
        QTest::addColumn<double>("zoomTo");
        QTest::addColumn<QString>("expectX"); // kept, moved, fitted
        QTest::addColumn<bool>("column2Hidden");
        QTest::newRow("F5 while zoomed keeps zoom and hidden curve")
            << "reload" << 20.0 << 40.0 << "kept" << true;
        QTest::newRow("following, view in the middle stays") << "follow" << 20.0 << 40.0 << "kept" << true;
        QTest::newRow("following, view on the last row moves as a strip chart")
            << "follow" << 80.0 << 99.5 << "moved" << true;
        QTest::newRow("following a fitted view keeps fitting") << "follow" << -1.0 << -1.0 << "fitted" << true;
        QTest::newRow("another file fits and shows all") << "other" << 20.0 << 40.0 << "fitted" << false;
        QTest::newRow("X toggle fits, hidden stays hidden") << "xdata" << 20.0 << 40.0 << "fitted" << true;
        // A logger starting its file again writes the same columns.
        QTest::newRow("a followed file emptied and written again fits, hidden stays hidden")
            << "restart" << 20.0 << 40.0 << "fitted" << true;
        QTest::newRow("a followed file rotated away and made anew fits, hidden stays hidden")
            << "rotate" << 20.0 << 40.0 << "fitted" << true;
    }
    void refreshKeepsOrFitsTheView()
    {
        QFETCH(QString, action);
        QFETCH(double, zoomFrom);
        QFETCH(double, zoomTo);
        QFETCH(QString, expectX);
        QFETCH(bool, column2Hidden);
        openFresh();
        UirGraph *g = graph();
        // Column 3 is hidden by the user (column 2 is the first drawn in
        // X-data mode, where column 1 is x).
        g->toggleShown(column(3));
        const QCPRange y(-0.5, 0.25);
        if (zoomFrom >= 0) {
            g->xAxis->setRange(zoomFrom, zoomTo);
            g->yAxis->setRange(y);
        }
        QCOMPARE(g->viewIsFitted(), zoomFrom < 0);
        if (action == "reload") {
            writeRows(fileA, 100, 120, true);
            mnuReload(1, MENUBAR_FILE_RELOAD, nullptr, panelHandle);
        } else if (action == "follow") {
            setChecked(MENUBAR_FILE_FOLLOW, true);
            writeRows(fileA, 100, 120, true);
            Panel_FileChanged(panelHandle, UIR_EVENT_FILE_CHANGED, nullptr, 0, 0);
        } else if (action == "other") {
            QCOMPARE(Open_file(fileB.toUtf8().constData()), 1);
        } else if (action == "restart" || action == "rotate") {
            setChecked(MENUBAR_FILE_FOLLOW, true);
            if (action == "restart")
                writeRows(fileA, 0, 0, false);
            else
                QVERIFY(QFile::rename(fileA, fileA + ".1"));
            Panel_FileChanged(panelHandle, UIR_EVENT_FILE_CHANGED, nullptr, 0, 0);
            writeRows(fileA, 0, 30, false);
            Panel_FileChanged(panelHandle, UIR_EVENT_FILE_CHANGED, nullptr, 0, 0);
            QFile::remove(fileA + ".1");
            QCOMPARE(data.numRows, 30);
        } else {
            SetCtrlVal(panelHandle, PANEL_CHK_XDATA, 1);
            chkXdata(panelHandle, PANEL_CHK_XDATA, UIR_EVENT_COMMIT, nullptr, 0, 0);
        }
        QCOMPARE(!column(3)->visible(), column2Hidden);
        const QCPRange x = g->xAxis->range();
        if (expectX == "kept") {
            QVERIFY(near(x, QCPRange(zoomFrom, zoomTo)));
            QVERIFY(near(g->yAxis->range(), y));
        } else if (expectX == "moved") {
            QVERIFY2(near(x, QCPRange(zoomFrom + 20, zoomTo + 20)),
                     qPrintable(QString("%1 %2").arg(x.lower).arg(x.upper)));
            QVERIFY(near(g->yAxis->range(), y));
        } else {
            QVERIFY(g->viewIsFitted());
            g->restoreView();
            QVERIFY(near(x, g->xAxis->range()));
        }
        if (action == "follow" && expectX == "fitted")
            QVERIFY(x.upper > 119); // the new rows are in view
    }

    // A view that follows the last row, x zoomed alone, fits y to the rows
    // it shows after each move (column 1 rises out of the old range), plot
    // by plot when stacked; a y the user zoomed stays, a y panned does not.
    void aStripViewFitsYToTheRowsItShows_data()
    {
        QTest::addColumn<bool>("stacked");
        QTest::addColumn<QString>("yChange"); // done to column 2's y: none, pan, zoom
        QTest::newRow("one plot, y as fitted") << false << "none";
        QTest::newRow("one plot, y panned") << false << "pan";
        QTest::newRow("one plot, y zoomed") << false << "zoom";
        QTest::newRow("stacked, y as fitted") << true << "none";
        QTest::newRow("stacked, one plot's y zoomed") << true << "zoom";
    }
    void aStripViewFitsYToTheRowsItShows()
    {
        QFETCH(bool, stacked);
        QFETCH(QString, yChange);
        openFresh();
        setChecked(MENUBAR_VIEW_STACKED, stacked);
        setChecked(MENUBAR_FILE_FOLLOW, true);
        UirGraph *g = graph();
        g->replot();
        // Ctrl+wheel over the last row zooms x in around it.
        QCPAxis *x = column(1)->keyAxis();
        const QPointF at(x->coordToPixel(99), column(1)->valueAxis()->axisRect()->center().y());
        QWheelEvent wheel(at, g->mapToGlobal(at), QPoint(), QPoint(0, 120 * 10), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(g, &wheel);
        const QCPRange zoomed = g->xAxis->range();
        QVERIFY2(zoomed.size() < 40 && zoomed.contains(99), qPrintable(QString("%1 %2").arg(zoomed.lower).arg(zoomed.upper)));
        QCPAxis *y2 = column(2)->valueAxis();
        const QCPRange y = y2->range();
        if (yChange == "pan")
            y2->setRange(y.lower + y.size() / 3, y.upper + y.size() / 3);
        else if (yChange == "zoom")
            y2->setRange(y.lower, y.lower + y.size() / 2);
        const QCPRange y2Before = y2->range();

        writeRows(fileA, 100, 120, true);
        Panel_FileChanged(panelHandle, UIR_EVENT_FILE_CHANGED, nullptr, 0, 0);
        QVERIFY(near(g->xAxis->range(), QCPRange(zoomed.lower + 20, zoomed.upper + 20)));
        const QCPRange shown = g->xAxis->range();
        for (QCPAxis *axis : g->valueAxes()) {
            const bool zoomedByUser = yChange == "zoom" && axis == column(2)->valueAxis();
            if (zoomedByUser) {
                QVERIFY(near(axis->range(), y2Before));
                continue;
            }
            // Every value of the rows in view shows, with little room left.
            double lo = INFINITY, hi = -INFINITY;
            for (int n = 1; n <= 3; n++)
                for (int row = 0; row < column(n)->pointCount() && column(n)->valueAxis() == axis; row++)
                    if (shown.contains(column(n)->keyAt(row))) {
                        lo = std::min(lo, column(n)->valueAt(row));
                        hi = std::max(hi, column(n)->valueAt(row));
                    }
            const QCPRange r = axis->range();
            QVERIFY2(lo < hi && r.lower <= lo && r.upper >= hi && r.size() < (hi - lo) * 1.1,
                     qPrintable(QString("%1 to %2 shown for values %3 to %4")
                                    .arg(r.lower).arg(r.upper).arg(lo).arg(hi)));
        }
    }

    // View > Last rows draws the newest rows where they stand: against the
    // row number at their rows, against column 1 at its values (not moved
    // by the rows left out), and the view fitted to them.
    void lastRowsAreDrawnWhereTheyStand_data()
    {
        QTest::addColumn<bool>("xData");
        QTest::newRow("against the row") << false;
        QTest::newRow("against column 1") << true;
    }
    void lastRowsAreDrawnWhereTheyStand()
    {
        QFETCH(bool, xData);
        openFresh();
        SetCtrlVal(panelHandle, PANEL_CHK_XDATA, xData);
        status = xData;
        Show_last_rows(10);
        QCOMPARE(Open_file(fileA.toUtf8().constData()), 1);
        Show_last_rows(0);
        UirGraph *g = graph();
        g->replot();
        const FastPlot *p = column(2);
        QVERIFY(p);
        QCOMPARE(p->pointCount(), 10);
        // Rows 90 to 99; column 1 holds row * 0.5.
        const double first = xData ? 45 : 90, last = xData ? 49.5 : 99;
        QCOMPARE(p->keyAt(0), first);
        QCOMPARE(p->keyAt(9), last);
        const QCPRange x = g->xAxis->range();
        QVERIFY2(x.lower <= first && x.upper >= last && x.size() < (last - first) * 1.2,
                 qPrintable(QString("%1 to %2").arg(x.lower).arg(x.upper)));
        SetCtrlVal(panelHandle, PANEL_CHK_XDATA, 0);
        status = 0;
    }

    // ---- Log axis --------------------------------------------------------

    void logAxisLeavesOutValuesAtOrBelowZeroAndSaysSo_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("note");
        QTest::newRow("none") << QByteArray("1 10\n2 100\n3 1000\n") << "";
        QTest::newRow("one zero") << QByteArray("1 0\n2 100\n3 1000\n")
                                  << "Log scale: 1 value at or below 0 not drawn";
        // Column 1 is a curve here like the others, since X-data mode is off. The three values
        // counted are -1, -5 and 0, from both columns; nan is not at or below 0 and is left out of
        // the count.
        QTest::newRow("negatives, nan not counted")
            << QByteArray("-1 -5\n2 nan\n0 1000\n") << "Log scale: 3 values at or below 0 not drawn";
    }
    void logAxisLeavesOutValuesAtOrBelowZeroAndSaysSo()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, note);
        // Leaves A open, so that B, overwritten next, is opened as another file.
        openFresh();
        QFile f(fileB);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file);
        f.close();
        QCOMPARE(Open_file(fileB.toUtf8().constData()), 1);
        // Taken after the file is read and before the log axis is switched on, so that any change
        // the switch makes to the message shows.
        const QString report = window()->statusBar()->currentMessage();
        setChecked(MENUBAR_VIEW_LOG_Y, true);
        UirGraph *g = graph();
        QCOMPARE(g->yAxis->scaleType(), QCPAxis::stLogarithmic);
        QVERIFY(g->yAxis->range().lower > 0);
        // The note has a label of its own in the status bar, apart from the bar's message, so both
        // can be read at the same time. With nothing left out the label is hidden as well as
        // empty.
        auto *label = window()->statusBar()->findChild<QLabel *>("graphNote");
        QVERIFY(label);
        QCOMPARE(label->text(), note);
        QCOMPARE(label->isVisibleTo(window()), !note.isEmpty());
        // The read report stays where it was.
        QCOMPARE(window()->statusBar()->currentMessage(), report);
        // Draws the curves with the left-out values among them, to see that painting gets through
        // on the log axis.
        QVERIFY(!g->toPixmap(400, 300).isNull());
        setChecked(MENUBAR_VIEW_LOG_Y, false);
        QCOMPARE(g->yAxis->scaleType(), QCPAxis::stLinear);
        QCOMPARE(label->isVisibleTo(window()), false);
    }

    // ---- One plot per column ---------------------------------------------

    void stackedPlotsShareXAndKeepTheirOwnY()
    {
        openFresh();
        QFile f(fileB);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The three columns differ by many orders of magnitude: about a million, a few
        // thousandths, and 0 to 49. On one shared y axis the second would be a flat line. number()
        // keeps six digits, so column 1 is written from 1e+06 to 1.00005e+06 in steps of 10.
        for (int r = 0; r < 50; r++)
            f.write(QByteArray::number(1e6 + r) + " " + QByteArray::number(1e-3 * (r % 5)) + " " +
                    QByteArray::number(r) + "\n");
        f.close();
        QCOMPARE(Open_file(fileB.toUtf8().constData()), 1);
        setChecked(MENUBAR_VIEW_STACKED, true);
        UirGraph *g = graph();
        QCOMPARE(g->axisRects().size(), 3);
        QCOMPARE(g->valueAxes().size(), 3);
        // Each curve is fitted on its own axis, named beside it.
        g->replot();
        for (int n = 1; n <= 3; n++) {
            FastPlot *p = column(n);
            bool found = false;
            const QCPRange data = p->getValueRange(found);
            QVERIFY(p->valueAxis()->range().contains(data.lower));
            // A fit may add a margin, but the axis must stay within 1.2 times the curve's own
            // spread: 0.0048 for column 2, whose values span 0.004, and 58.8 for column 3, which
            // spans 49. An axis shared with column 1 would be far wider. The 1e-9 allows for
            // rounding.
            QVERIFY(p->valueAxis()->range().size() < data.size() * 1.2 + 1e-9);
            QVERIFY2(nameBeside(p->valueAxis()->axisRect()).startsWith(p->name()),
                     qPrintable(nameBeside(p->valueAxis()->axisRect())));
        }
        // X moves together, whichever plot it is zoomed in.
        column(3)->keyAxis()->setRange(10, 20);
        for (QCPAxisRect *r : g->axisRects())
            QVERIFY(near(r->axis(QCPAxis::atBottom)->range(), QCPRange(10, 20)));
        // A hidden curve gives up its plot; the others keep their y zoom.
        column(3)->valueAxis()->setRange(5, 6);
        // Hiding column 2 takes its plot out of the stack, and the 5 to 6 set on column 3 has to
        // come through that change of layout.
        g->toggleShown(column(2));
        QCOMPARE(g->axisRects().size(), 2);
        QVERIFY(near(column(3)->valueAxis()->range(), QCPRange(5, 6)));
        // The zoom survives F5 in the stacked view too.
        const QCPRange y3 = column(3)->valueAxis()->range();
        mnuReload(1, MENUBAR_FILE_RELOAD, nullptr, panelHandle);
        QVERIFY(near(g->xAxis->range(), QCPRange(10, 20)));
        QVERIFY(near(column(3)->valueAxis()->range(), y3));
        QVERIFY(!column(2)->visible());
        QVERIFY(!g->toPixmap(600, 500).isNull());
        // Back in one plot, the curves share the graph's own y axis again.
        setChecked(MENUBAR_VIEW_STACKED, false);
        QCOMPARE(g->axisRects().size(), 1);
        QCOMPARE(column(3)->valueAxis(), g->yAxis);
    }

    // ---- One column alone ------------------------------------------------

    void showOnlyOneColumnAndAllAgain_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("double-click on its legend entry") << "double-click";
        QTest::newRow("legend entry's menu") << "menu";
    }
    void showOnlyOneColumnAndAllAgain()
    {
        QFETCH(QString, how);
        openFresh();
        UirGraph *g = graph();
        g->replot();
        // Null if the column has no entry in the legend, which would leave nothing to click on.
        QCPAbstractLegendItem *entry = g->legend->itemWithPlottable(column(2));
        QVERIFY(entry);
        if (how == "double-click") {
            QTest::mouseDClick(g, Qt::LeftButton, {}, entry->rect().center());
        } else {
            // The menu is built but not popped up, so no menu loop has to be ended. The test
            // counts on "show only this" being its first action, and the caller owns the menu and
            // deletes it.
            QMenu *menu = g->legendMenu(column(2));
            menu->actions().first()->trigger();
            delete menu;
        }
        QVERIFY(!column(1)->visible());
        QVERIFY(column(2)->visible());
        QVERIFY(!column(3)->visible());
        item(MENUBAR_VIEW_SHOW_ALL)->trigger();
        QVERIFY(column(1)->visible() && column(2)->visible() && column(3)->visible());
    }

    // ---- Numbers ---------------------------------------------------------

    void tickLabelsShowACommonOffset_data()
    {
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        QTest::addColumn<QString>("offset");
        QTest::addColumn<double>("labelsBelow"); // every label's size
        QTest::newRow("Unix times over 100 s") << 1702700000.0 << 1702700100.0 << "+1.7027e9" << 1e3;
        // A day is 86400 s, so the labels run from about 700000 to 786400 over an offset of
        // 1.702e9, which keeps them under 1e6.
        QTest::newRow("Unix times over a day") << 1702700000.0 << 1702786400.0 << "+1.702e9" << 1e6;
        QTest::newRow("just under a round number") << 1699999990.0 << 1700002000.0 << "+1.7e9" << 1e4;
        QTest::newRow("across a round number") << 1699999000.0 << 1700001000.0 << "+1.7e9" << 1e4;
        QTest::newRow("just over a round number") << 1700000010.0 << 1700002000.0 << "+1.7e9" << 1e4;
        // The range ends below 1.7e9, so the offset is the shorter value under it, and the labels
        // run from about 90000 to 99000.
        QTest::newRow("under a round number, short of it") << 1699990000.0 << 1699999000.0 << "+1.6999e9"
                                                             << 1e5;
        QTest::newRow("negative, across a round number") << -1700002000.0 << -1699999990.0 << "-1.7e9" << 1e4;
        QTest::newRow("across a small round number") << 99999.99 << 100000.01 << "+1e5" << 1.0;
        // Rows read whole where they are short enough to.
        QTest::newRow("rows across a round number: whole") << 99990.0 << 100010.0 << "" << 1e6;
        // The offset lies below the range, so the labels are positive although the values are not:
        // -5001 + 0.98 is -5000.02.
        QTest::newRow("negative") << -5000.02 << -5000.01 << "-5001" << 1.0;
        QTest::newRow("ordinary range: none") << 0.0 << 100.0 << "" << 1e3;
        QTest::newRow("wide around a large value: none") << 1e6 << 2e6 << "" << 1e7;
    }
    void tickLabelsShowACommonOffset()
    {
        QFETCH(double, lower);
        QFETCH(double, upper);
        QFETCH(QString, offset);
        QFETCH(double, labelsBelow);
        UirGraph *g = graph();
        openFresh();
        // Set after openFresh, which fits the view and would overwrite it. No data need lie in
        // this range; the ticks depend on the axis alone.
        g->xAxis->setRange(lower, upper);
        g->replot();
        // Null if the axis has a ticker of another type.
        auto ticker = g->xAxis->ticker().dynamicCast<OffsetTicker>();
        QVERIFY(ticker);
        QCOMPARE(ticker->offsetText(), offset);
        QCOMPARE(g->xAxis->label(), offset.isEmpty() ? QString("Row") : "Row   " + offset);
        // Every label differs from its neighbours, offset + label is the
        // tick, and the labels are small numbers.  A tick whose label would
        // reach past the plot's end has none.
        const QVector<QString> labels = g->xAxis->tickVectorLabels();
        const QVector<double> ticks = g->xAxis->tickVector();
        // At least two ticks must have a label, or the checks on neighbours and sizes below would
        // have next to nothing to look at.
        QVERIFY(labels.size() - labels.count(QString()) >= 2);
        // Two blank labels side by side count as equal and fail here, so a blank is accepted only
        // between labelled ticks or at an end.
        for (int i = 1; i < labels.size(); i++)
            QVERIFY2(labels[i] != labels[i - 1], qPrintable(labels[i]));
        for (int i = 0; i < labels.size(); i++) {
            if (labels[i].isEmpty() || labels[i].contains(QChar(0x00B7))) // plain numbers only
                continue;
            const double label = labels[i].toDouble();
            // The allowance grows with the tick: near 1.7e9 it is about 1.7, while for small ticks
            // the fixed 1e-9 takes over.
            QVERIFY(std::abs(ticker->offset() + label - ticks[i]) <= 1e-9 * std::abs(ticks[i]) + 1e-9);
            QVERIFY2(std::abs(label) < labelsBelow, qPrintable(labels[i]));
        }
    }

    void shortestFloatTextReadsBackExactly_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("0.1") << 0.1f << "0.1";
        QTest::newRow("a third") << 1.0f / 3 << "0.33333334";
        QTest::newRow("next float after 1") << std::nextafter(1.0f, 2.0f) << "1.0000001";
        // Plain notation where people write numbers so, the shortest
        // digits padded with zeros; an exponent below 1e-4 and from 1e16.
        QTest::newRow("Unix time") << 1702700032.0f << "1702700000";
        QTest::newRow("a hundred thousand") << 100000.0f << "100000";
        QTest::newRow("1e-4") << 0.0001f << "0.0001";
        QTest::newRow("negative, small") << -0.00012345f << "-0.00012345";
        QTest::newRow("below 1e-4") << 1e-5f << "1e-05";
        QTest::newRow("1e15") << 1e15f << "1000000000000000";
        QTest::newRow("1e16") << 1e16f << "1e+16";
        // 1604895.2 and 1604895.3 both read back as 1604895.25: the tie goes up.
        QTest::newRow("tie between two shortest texts") << 1604895.25f << "1604895.3";
        QTest::newRow("smallest normal") << 1.17549435e-38f << "1.1754944e-38";
        QTest::newRow("negative zero") << -0.0f << "-0";
        QTest::newRow("nan") << std::nanf("") << "nan";
        QTest::newRow("-inf") << -INFINITY << "-inf";
    }
    void shortestFloatTextReadsBackExactly()
    {
        QFETCH(float, value);
        QFETCH(QString, text);
        QCOMPARE(shortestFloatText(value), text);
    }

    void hoverNamesRowAndLineWithEveryDigitNeeded()
    {
        openFresh();
        QFile f(fileB);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Single precision: x of row 1 is the float 1702700160, y the float
        // next above 0.3.
        f.write("1702700000 0.1\n1702700128 0.30000004\n1702700256 0.2\n");
        f.close();
        QCOMPARE(Open_file(fileB.toUtf8().constData()), 1);
        SetCtrlVal(panelHandle, PANEL_CHK_XDATA, 1);
        chkXdata(panelHandle, PANEL_CHK_XDATA, UIR_EVENT_COMMIT, nullptr, 0, 0);
        UirGraph *g = graph();
        g->replot();
        const QPointF at(g->xAxis->coordToPixel(1702700160.0), g->yAxis->coordToPixel(0.30000004));
        QCOMPARE(g->describePointAt(at),
                 QString("Column 2, row 1 (line 2 of the file)\nx = 1702700200\ny = 0.30000004"));
    }

    // ---- Keys ------------------------------------------------------------

    void viewKeysWorkWithoutAClickOnTheGraph_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("effect");
        QTest::newRow("+") << int(Qt::Key_Plus) << "narrower";
        QTest::newRow("-") << int(Qt::Key_Minus) << "wider";
        QTest::newRow("Left") << int(Qt::Key_Left) << "left";
        QTest::newRow("Right") << int(Qt::Key_Right) << "right";
        QTest::newRow("Home") << int(Qt::Key_Home) << "fitted";
    }
    void viewKeysWorkWithoutAClickOnTheGraph()
    {
        QFETCH(int, key);
        QFETCH(QString, effect);
        openFresh();
        UirGraph *g = graph();
        g->xAxis->setRange(20, 40);
        // Shortcuts work in the active window only, so the test waits until the window is active.
        window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window()));
        // The key goes to the check box, so any effect on the view has to come through the window
        // and not through the graph's own key handling.
        QWidget *box = uir::panel(panelHandle)->controls.value(PANEL_CHK_XDATA);
        box->setFocus();
        QVERIFY(!g->hasFocus());
        QTest::keyClick(box, Qt::Key(key));
        const QCPRange x = g->xAxis->range();
        // The view starts as 20 to 40. Zooming in has to keep its centre, 30; the arrows move it
        // by a tenth of its width, 2, giving 18 to 38 or 22 to 42.
        if (effect == "narrower")
            QVERIFY(x.size() < 20 - 1e-9 && near(QCPRange(x.center(), x.center()), QCPRange(30, 30)));
        else if (effect == "wider")
            QVERIFY(x.size() > 20 + 1e-9);
        else if (effect == "left")
            QVERIFY(near(x, QCPRange(18, 38)));
        else if (effect == "right")
            QVERIFY(near(x, QCPRange(22, 42)));
        else
            QVERIFY(g->viewIsFitted());
    }

    // One fit, by one way, however it is asked for and wherever the focus is.
    void fitComesOneWay_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("menuFits"); // times View > Fit ran
        QTest::newRow("View > Fit") << "menu" << 1;
        QTest::newRow("Home, focus on the graph") << "home on graph" << 1;
        QTest::newRow("Home, focus on the check box") << "home elsewhere" << 1;
        QTest::newRow("the run-time's call") << "call" << 0;
    }
    void fitComesOneWay()
    {
        QFETCH(QString, how);
        QFETCH(int, menuFits);
        openFresh();
        UirGraph *g = graph();
        // Kept before the zoom, as what each way of asking has to bring back.
        const QCPRange fitted = g->xAxis->range();
        g->xAxis->setRange(20, 40);
        QVERIFY(!g->viewIsFitted());
        window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window()));
        // Home is the shortcut of this menu item, so pressing it must count here just as choosing
        // the item does. The run-time's call goes straight to the graph and leaves the count at 0.
        QSignalSpy fits(item(MENUBAR_VIEW_FIT), &QAction::triggered);
        // Home reaching the graph as a key press would be a second way.
        KeyCounter homes(Qt::Key_Home);
        g->installEventFilter(&homes);
        if (how == "menu") {
            item(MENUBAR_VIEW_FIT)->trigger();
        } else if (how == "call") {
            QCOMPARE(FitGraphView(panelHandle, PANEL_GRAPH), 0);
        } else {
            QWidget *target = how == "home on graph" ? g : uir::panel(panelHandle)->controls.value(PANEL_CHK_XDATA);
            target->setFocus();
            QVERIFY(target->hasFocus());
            QTest::keyClick(target, Qt::Key_Home);
        }
        g->removeEventFilter(&homes);
        QVERIFY(g->viewIsFitted());
        QVERIFY(near(g->xAxis->range(), fitted));
        QCOMPARE(fits.count(), menuFits);
        // The shortcut took the key before the graph could see it, so there was one fit and not a
        // second from the graph itself.
        QCOMPARE(homes.presses, 0);
    }

    void graphShowsWhenItHasTheFocus()
    {
        openFresh();
        UirGraph *g = graph();
        window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window()));
        const QColor highlight = g->palette().color(QPalette::Highlight);
        // One pixel in from the left edge, half way down, where the focus frame runs. The colour
        // must be missing while the check box has the focus, or finding it afterwards would prove
        // nothing.
        const QPoint edge(1, g->height() / 2);
        uir::panel(panelHandle)->controls.value(PANEL_CHK_XDATA)->setFocus();
        QVERIFY(g->grab().toImage().pixelColor(edge) != highlight);
        g->setFocus();
        QVERIFY(g->hasFocus());
        QCOMPARE(g->grab().toImage().pixelColor(edge), highlight);
    }

    void escapeCancelsARectangleZoom()
    {
        openFresh();
        UirGraph *g = graph();
        const QCPRange before = g->xAxis->range();
        const QPoint from = g->axisRect()->rect().center() - QPoint(60, 30);
        const QPoint to = from + QPoint(100, 60);
        QTest::mousePress(g, Qt::LeftButton, Qt::ControlModifier, from);
        QTest::mouseMove(g, to);
        // This move states for itself that the left button and Ctrl are held, which
        // QTest::mouseMove has no arguments for.
        QMouseEvent move(QEvent::MouseMove, to, g->mapToGlobal(to), Qt::NoButton, Qt::LeftButton,
                         Qt::ControlModifier);
        QCoreApplication::sendEvent(g, &move);
        // Shows that the drag really began; without it the test would pass with no rectangle to
        // cancel.
        QVERIFY(g->selectionRect()->isActive());
        QTest::keyClick(g, Qt::Key_Escape);
        QVERIFY(!g->selectionRect()->isActive());
        // The release comes after Escape, as it would from a user still holding the button, and
        // must not zoom to the rectangle either.
        QTest::mouseRelease(g, Qt::LeftButton, Qt::ControlModifier, to);
        QVERIFY(near(g->xAxis->range(), before));
    }

    void legendInsideCanBeDraggedAwayWithoutHidingACurve_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<bool>("moves");
        QTest::newRow("inside: dragged") << int(MENUBAR_VIEW_LEGEND_INSIDE) << true;
        QTest::newRow("outside: stays") << int(MENUBAR_VIEW_LEGEND_OUTSIDE) << false;
    }
    void legendInsideCanBeDraggedAwayWithoutHidingACurve()
    {
        QFETCH(int, place);
        QFETCH(bool, moves);
        openFresh();
        item(place)->trigger();
        UirGraph *g = graph();
        g->replot();
        const QRect before = g->legend->outerRect();
        // The press lands on the entry of the first curve, where a mere click could act on that
        // curve. That is why column 1 must still be visible after the drag.
        const QPoint grab = g->legend->item(0)->rect().center();
        QTest::mousePress(g, Qt::LeftButton, {}, grab);
        QMouseEvent move(QEvent::MouseMove, grab - QPoint(150, -40), g->mapToGlobal(grab - QPoint(150, -40)),
                         Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(g, &move);
        QTest::mouseRelease(g, Qt::LeftButton, {}, grab - QPoint(150, -40));
        g->replot();
        QVERIFY(column(1)->visible());
        const QRect after = g->legend->outerRect();
        // The pointer went 150 to the left and 40 down. An inside legend follows by as much,
        // within 2 pixels for rounding; an outside one stays where it was.
        const QPoint moved = moves ? QPoint(-150, 40) : QPoint();
        QVERIFY2(std::abs(after.left() - (before.left() + moved.x())) <= 2 &&
                     std::abs(after.top() - (before.top() + moved.y())) <= 2,
                 qPrintable(QString("%1,%2").arg(after.left()).arg(after.top())));
        // openFresh does not touch the legend's place, so it is set back here for the tests that
        // follow.
        item(MENUBAR_VIEW_LEGEND_OUTSIDE)->trigger();
    }

    // ---- Saving the picture ----------------------------------------------

    void saveGraphWritesTheChosenFormat_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("folder"); // a SaveFolder
        QTest::addColumn<bool>("existing"); // a file of that name is there before
        QTest::addColumn<int>("result");
        QTest::addColumn<QByteArray>("magic");
        QTest::newRow("png") << "g.png" << int(FolderReady) << false << 0 << QByteArray("\x89PNG");
        // The format is chosen by the extension whatever its case.
        QTest::newRow("svg, upper case") << "g.SVG" << int(FolderReady) << false << 0 << QByteArray("<?xml");
        QTest::newRow("pdf") << "g.pdf" << int(FolderReady) << false << 0 << QByteArray("%PDF");
        QTest::newRow("existing file replaced") << "g.png" << int(FolderReady) << true << 0 << QByteArray("\x89PNG");
        QTest::newRow("other extension") << "g.gif" << int(FolderReady) << true << UIR_ERR_BAD_ARGUMENT << QByteArray();
        QTest::newRow("folder that does not exist") << "missing/g.png" << int(FolderMissing) << false
                                                    << UIR_ERR_NO_FOLDER << QByteArray();
        QTest::newRow("folder without write permission") << "locked/g.svg" << int(FolderLocked) << false
                                                         << UIR_ERR_NO_PERMISSION << QByteArray();
        QTest::newRow("no permission, existing file kept") << "locked/g.png" << int(FolderLocked) << true
                                                           << UIR_ERR_NO_PERMISSION << QByteArray();
        QTest::newRow("folder that cannot be entered") << "closed/g.png" << int(FolderClosed) << false
                                                       << UIR_ERR_NO_PERMISSION << QByteArray();
        QTest::newRow("folder inside one that cannot be entered")
            << "outer/inner/g.svg" << int(FolderBehind) << false << UIR_ERR_NO_PERMISSION << QByteArray();
        QTest::newRow("read-only file kept") << "shared/g.pdf" << int(FolderShared) << true << UIR_ERR_NO_PERMISSION
                                             << QByteArray();
        // An SVG: the PDF of this small graph, all vectors, fits in the
        // tiny disk.
        QTest::newRow("full disk") << "full/g.svg" << int(FolderFull) << false << UIR_ERR_NO_ROOM << QByteArray();
        QTest::newRow("full disk, existing file kept") << "full/g.png" << int(FolderFull) << true << UIR_ERR_NO_ROOM
                                                       << QByteArray();
    }
    void saveGraphWritesTheChosenFormat()
    {
        QFETCH(QString, name);
        QFETCH(int, folder);
        QFETCH(bool, existing);
        QFETCH(int, result);
        QFETCH(QByteArray, magic);
        openFresh();
        QTemporaryDir out;
        // Reachable by the unprivileged user the locked cases save as (whose
        // group may still be root's).
        const QFileDevice::Permissions reach = QFileDevice::ExeGroup | QFileDevice::ExeOther;
        QVERIFY(QFile::setPermissions(out.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ExeOwner | reach));
        const QString path = out.filePath(name);
        // The folder the picture goes to, which for most failing cases is a subfolder of out.
        // Within this test the name hides the member dir.
        const QString dir = QFileInfo(path).absolutePath();
        // The missing folder is the one case where nothing is made beforehand.
        if (folder != FolderMissing)
            QVERIFY(QDir().mkpath(dir));
        // Declared after out and before the files, so that on leaving the test the files are
        // closed first, then the disk is unmounted, and the folder under it is removed last.
        TinyDisk disk;
        if (folder == FolderFull && (geteuid() != 0 || !disk.mountOver(dir)))
            QSKIP("a full disk is made with a tiny tmpfs, which needs root");
        const QByteArray before("the picture that was there before");
        QFile old(path);
        if (existing) {
            QVERIFY(old.open(QIODevice::WriteOnly));
            QCOMPARE(old.write(before), before.size());
            old.close();
            // Read once the save is over: a file replaced in one step still
            // reads as it was through a handle opened before.
            QVERIFY(old.open(QIODevice::ReadOnly));
        }
        // What the one saving is refused: in which folder, or the file.
        const QFileDevice::Permissions owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
        const QFileDevice::Permissions readWrite = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                                   QFileDevice::ReadOther | QFileDevice::WriteOther;
        // The folder whose permissions are narrowed. Emptied by the cases that narrow none, it
        // also decides further down whether to save as the unprivileged user and whether there are
        // permissions to put back.
        QString closed = dir;
        QFileDevice::Permissions allowed = owner;
        switch (folder) {
        case FolderLocked:
            // Others may enter the folder but not write to it, so no file can be made there.
            allowed = QFileDevice::ReadOwner | QFileDevice::ExeOwner | reach;
            break;
        case FolderClosed:
            // Others may read and write but not enter: without the execute bit no path through the
            // folder can be used.
            allowed = owner | readWrite;
            break;
        case FolderBehind:
            // The bar is one level up; the inner folder keeps its own ordinary permissions.
            closed = QFileInfo(dir).absolutePath();
            allowed = owner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
            break;
        case FolderShared:
            allowed = owner | readWrite | reach;
            // The folder lets anyone replace the files in it, whatever the permissions of the
            // file. Only a look at the file itself can find that it is read-only, so a save that
            // just renames a new file over it would wrongly succeed.
            QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                    QFileDevice::ReadOther));
            break;
        default:
            closed.clear();
        }
        if (!closed.isEmpty())
            QVERIFY(QFile::setPermissions(closed, allowed));
        // The temporary folder while saving: open to anyone, so that a file
        // made there by the one saving would show.
        QTemporaryDir temp;
        QVERIFY(QFile::setPermissions(temp.path(), owner | readWrite | reach));
        // Made after the folder's permissions are set and before the save, so that the queue
        // covers the whole of it.
        FilesMade made(temp.path());
        QVERIFY(made.watching());
        int got = 0;
        {
            // The block ends both changes before anything is checked. They are undone in reverse
            // order: root again first, then the old temporary folder.
            TempFolderAt tempFolder(temp.path());
            // Makes sure the variable has taken effect; otherwise the watched folder would stay
            // empty however the save worked.
            QCOMPARE(QDir::tempPath(), QFileInfo(temp.path()).canonicalFilePath());
            Unprivileged user(!closed.isEmpty());
            got = SaveGraphToFile(panelHandle, PANEL_GRAPH, path.toUtf8().constData());
        }
        // Given back before the checks, which have to list the folder and read the file, and
        // before the temporary folder is removed.
        if (!closed.isEmpty())
            QFile::setPermissions(closed, owner | reach);
        // Nothing is made or opened in the temporary folder, even for a moment.
        QCOMPARE(made.names(), QStringList());
        // This listing opens the folder, which would itself be queued as an event, so it has to
        // come after the events are read.
        QCOMPARE(QDir(temp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        QCOMPARE(got, result);
        // The handle opened before the save still gives the old bytes even where the save
        // succeeded, which shows that the picture was put in the file's place in one step and not
        // written over it.
        if (existing)
            QCOMPARE(old.readAll(), before);
        QFile f(path);
        if (result == 0) {
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY(f.read(magic.size()) == magic);
            // More than a header, so that a file cut off after its first bytes does not pass.
            QVERIFY(f.size() > 200);
        } else if (existing) {
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), before);
        } else {
            QVERIFY(!f.exists());
        }
        // Nothing else is left in the folder.
        const QStringList left = QDir(dir).entryList(QDir::Files | QDir::Hidden);
        // A half-written or temporary file left beside the picture would make the count 2, or 1
        // where there should be no file.
        QCOMPARE(left.size(), f.exists() ? 1 : 0);
    }

    // A graph made for a picture, with no window, draws the file as the
    // window's graph does when the program's own refresh reads it there;
    // at scale 2 as the window's would at that scale, on twice the pixels.
    void pictureGraphDrawsWhatTheWindowShows_data()
    {
        QTest::addColumn<bool>("views"); // stacked, log y, against column 1
        QTest::addColumn<double>("scale");
        QTest::newRow("as opened") << false << 1.0;
        QTest::newRow("every view, scale 2") << true << 2.0;
    }
    void pictureGraphDrawsWhatTheWindowShows()
    {
        QFETCH(bool, views);
        QFETCH(double, scale);
        openFresh();
        setChecked(MENUBAR_VIEW_LOG_Y, views);
        setChecked(MENUBAR_VIEW_STACKED, views);
        if (views) {
            SetCtrlVal(panelHandle, PANEL_CHK_XDATA, 1);
            chkXdata(panelHandle, PANEL_CHK_XDATA, UIR_EVENT_COMMIT, nullptr, 0, 0);
        }
        // Fetched while panelHandle still names the window's panel; graph() would look in the
        // picture's panel further down.
        UirGraph *shown = graph();
        // Where a new graph has its legend: a test before may have dragged it.
        shown->axisRect()->insetLayout()->setInsetPlacement(0, QCPLayoutInset::ipBorderAligned);
        QTemporaryDir out;
        const QString ours = out.filePath("window.png"), picture = out.filePath("picture.png");
        QCOMPARE(shown->saveTo(ours, scale), UirGraph::SaveResult::Saved);

        const int windowPanel = panelHandle;
        // The same size as the window's graph, since both pictures are compared pixel by pixel.
        const int picturePanel = NewPictureGraph(PANEL_GRAPH, shown->width(), shown->height());
        QVERIFY(picturePanel >= 0);
        QCOMPARE(SetGraphAttribute(picturePanel, PANEL_GRAPH, UIR_GRAPH_LOG_Y, views), 0);
        QCOMPARE(SetGraphAttribute(picturePanel, PANEL_GRAPH, UIR_GRAPH_STACKED, views), 0);
        // The program reads a file into the panel that panelHandle names, so the picture's panel
        // stands in for the window's. No check is made until the handle is back: a failing one
        // would leave the test at once, with later tests working on the wrong panel.
        panelHandle = picturePanel;
        const int opened = Open(fileA.toUtf8().constData());
        const int saved = SaveGraphPicture(picturePanel, PANEL_GRAPH, picture.toUtf8().constData(), scale);
        panelHandle = windowPanel;
        QCOMPARE(DiscardPanel(picturePanel), 0);
        QCOMPARE(opened, 1);
        QCOMPARE(saved, 0);
        const QImage a(ours), b(picture);
        QCOMPARE(b.size(), shown->size() * scale);
        // Brought to one format first, so that what counts is the pixels and not how each image
        // stores them.
        QVERIFY(a.convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32));
        // The program has just read A for another panel, so the window's graph is opened anew.
        openFresh();
    }

    // The picture saved is the one the graph library's own export draws:
    // the same pixels and resolution; the same PDF but for when it was made.
    void savedPictureIsTheGraphLibrarysExport_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("png") << "png";
        QTest::newRow("pdf") << "pdf";
    }
    void savedPictureIsTheGraphLibrarysExport()
    {
        QFETCH(QString, suffix);
        openFresh();
        UirGraph *g = graph();
        QTemporaryDir out;
        const QString ours = out.filePath("ours." + suffix), theirs = out.filePath("theirs." + suffix);
        QCOMPARE(SaveGraphToFile(panelHandle, PANEL_GRAPH, ours.toUtf8().constData()), 0);
        if (suffix == "png") {
            QVERIFY(g->savePng(theirs, g->width(), g->height()));
            const QImage a(ours), b(theirs);
            QVERIFY(!a.isNull());
            QCOMPARE(a.size(), b.size());
            QCOMPARE(a.dotsPerMeterX(), b.dotsPerMeterX());
            QCOMPARE(a.dotsPerMeterY(), b.dotsPerMeterY());
            QVERIFY(a.convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32));
        } else {
            QVERIFY(g->savePdf(theirs, g->width(), g->height()));
            // The time it was made is all that may differ.
            const auto undated = [](const QString &path) {
                QFile f(path);
                if (!f.open(QIODevice::ReadOnly))
                    return QByteArray();
                QByteArray bytes = f.readAll();
                const QByteArray key("/CreationDate (");
                const int at = bytes.indexOf(key);
                if (at >= 0)
                    bytes.remove(at, bytes.indexOf(')', at) + 1 - at);
                return bytes;
            };
            const QByteArray a = undated(ours);
            // Two files that could not be read would both be empty and so equal; the check on the
            // first bytes rules that out.
            QVERIFY(a.startsWith("%PDF"));
            QCOMPARE(a, undated(theirs));
        }
    }

    void saveDialogGivesTheTypeChosenAsExtension_data()
    {
        QTest::addColumn<int>("filter"); // -1: cancel
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("PNG by default") << 0 << "picture" << "picture.png";
        QTest::newRow("SVG chosen") << 1 << "picture" << "picture.svg";
        QTest::newRow("PDF chosen") << 2 << "picture" << "picture.pdf";
        QTest::newRow("extension typed") << 0 << "picture.pdf" << "picture.pdf";
        QTest::newRow("cancel") << -1 << "picture" << "";
    }
    void saveDialogGivesTheTypeChosenAsExtension()
    {
        QFETCH(int, filter);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QTemporaryDir out;
        QString title;
        QStringList offered;
        // The timer keeps trying until the dialog is gone: a dialog whose
        // folder is still being listed may not take the first accept.
        QTimer timer;
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [&] {
            auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!d)
                return;
            title = d->windowTitle();
            offered = d->nameFilters();
            if (filter < 0) {
                d->reject();
                return;
            }
            d->selectNameFilter(d->nameFilters().at(filter));
            emit d->filterSelected(d->nameFilters().at(filter));
            d->selectFile(out.filePath(typed));
            // selectFile leaves the name field alone while it has the focus,
            // which it may or may not have by now: type the name as a user does.
            if (auto *name = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                name->setText(typed);
            static_cast<QDialog *>(d)->accept();
        });
        timer.start();
        char path[UIR_MAX_PATHNAME_LEN];
        const QByteArray start = out.path().toUtf8();
        const int chosen = GraphSavePopup(start.constData(), "Save Graph", path);
        timer.stop();
        QCOMPARE(chosen, filter < 0 ? 0 : 1);
        QCOMPARE(title, QString("Save Graph"));
        QCOMPARE(offered, QStringList({"PNG image (*.png)", "SVG drawing (*.svg)", "PDF document (*.pdf)"}));
        QCOMPARE(QString::fromUtf8(path), expected.isEmpty() ? QString() : out.filePath(expected));
        // Naming a file writes nothing.
        QVERIFY(QDir(out.path()).isEmpty());
    }

    // ---- The window ------------------------------------------------------

    void newMenuItemsHaveMnemonicsAndShortcuts()
    {
        QMenuBar *bar = window()->menuBar();
        QStringList menus;
        for (QAction *a : bar->actions())
            menus << a->text();
        QVERIFY(menus.contains("&View"));
        const struct {
            int id;
            const char *text, *keys;
            bool checkable;
        } items[] = {
            {MENUBAR_FILE_SAVE_GRAPH, "&Save graph as...", "Ctrl+S", false},
            {MENUBAR_VIEW_LOG_Y, "&Logarithmic Y axis", "Ctrl+L", true},
            {MENUBAR_VIEW_STACKED, "&One plot per column", "Ctrl+T", true},
            {MENUBAR_VIEW_MARKERS, "&Markers", "Ctrl+M", true},
            {MENUBAR_VIEW_SHOW_ALL, "Show &all columns", "Ctrl+Shift+A", false},
            {MENUBAR_VIEW_FIT, "&Fit", "Home", false},
            {MENUBAR_VIEW_LEGEND_INSIDE, "&Inside the plot", "", true},
            {MENUBAR_VIEW_LEGEND_OUTSIDE, "&Outside the plot", "", true},
            {MENUBAR_VIEW_LEGEND_HIDDEN, "&Hidden", "", true},
        };
        // The texts are compared with their ampersands, which set the mnemonic letters. An empty
        // entry for the keys makes an empty key sequence and so demands that the item has no
        // shortcut.
        for (const auto &i : items) {
            QCOMPARE(item(i.id)->text(), QString(i.text));
            QCOMPARE(item(i.id)->shortcut(), QKeySequence(i.keys));
            QCOMPARE(item(i.id)->isCheckable(), i.checkable);
        }
    }

    void menusDoNotEraseTheStatusLine()
    {
        QCOMPARE(SetCtrlString(panelHandle, PANEL_STATUS, "100 rows x 3 columns"), 0);
        // What Qt sends when the pointer rests on a menu item without a tip.
        QStatusTipEvent tip(QString{});
        // The menu bar passes the event up to the main window, where Qt would by default show the
        // empty tip and so wipe out the message.
        QCoreApplication::sendEvent(window()->menuBar(), &tip);
        QCOMPARE(window()->statusBar()->currentMessage(), QString("100 rows x 3 columns"));
    }

    void windowFitsItsScreen()
    {
        QWidget *w = window();
        // Asks for more than an ordinary screen has, so that fitOnScreen has to shrink the window.
        // The limit is the available area, which leaves out panels and docks.
        w->resize(5000, 4000);
        uir::fitOnScreen(w);
        const QRect free = w->screen()->availableGeometry();
        QVERIFY(w->width() <= free.width() && w->height() <= free.height());
    }
};

// QTEST_MAIN makes the application object that widgets need before the tests run. The .moc file
// comes last because it holds the generated code for the class declared in this source file and
// needs to see its full definition.
QTEST_MAIN(GraphViewTest)
#include "graph_view_test.moc"
