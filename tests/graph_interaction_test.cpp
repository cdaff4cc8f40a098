// Exploring the graph with mouse and keys, offscreen.
#include "fast_plot.h"
#include "uirgraph.h"

#include <QtTest>

#include <cmath>

class GraphInteractionTest : public QObject {
    Q_OBJECT

private:
    UirGraph *g = nullptr;
    QCPRange fittedX, fittedY;

    QPoint centre() const { return g->axisRect()->rect().center(); }

    void wheel(const QPoint &at, int steps, Qt::KeyboardModifiers modifiers)
    {
        QWheelEvent e(at, g->mapToGlobal(at), QPoint(), QPoint(0, 120 * steps), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(g, &e);
    }

private slots:
    void init()
    {
        g = new UirGraph;
        g->resize(600, 400);
        g->show();
        QVERIFY(QTest::qWaitForWindowExposed(g));
        std::vector<float> ys, ys2;
        for (int i = 0; i < 200; i++) {
            ys.push_back(float(std::sin(i * 0.05)));
            ys2.push_back(float(i) / 100.0f);
        }
        UirGraph::Style style;
        style.color = Qt::red;
        g->setPlotName(g->addPlot({}, ys, style), "Column 1");
        style.color = Qt::blue;
        g->setPlotName(g->addPlot({}, ys2, style), "Column 2");
        g->refresh();
        g->replot();
        fittedX = g->xAxis->range();
        fittedY = g->yAxis->range();
    }
    void cleanup() { delete g; }

    void wheelZoomsAroundThePointer_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("xChanges");
        QTest::addColumn<bool>("yChanges");
        QTest::newRow("both") << int(Qt::NoModifier) << true << true;
        QTest::newRow("Ctrl: x only") << int(Qt::ControlModifier) << true << false;
        QTest::newRow("Shift: y only") << int(Qt::ShiftModifier) << false << true;
    }
    void wheelZoomsAroundThePointer()
    {
        QFETCH(int, modifiers);
        QFETCH(bool, xChanges);
        QFETCH(bool, yChanges);
        const QPoint at = centre() + QPoint(100, 0);
        const double xUnderPointer = g->xAxis->pixelToCoord(at.x());
        wheel(at, 2, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(g->xAxis->range().size() < fittedX.size(), xChanges);
        QCOMPARE(g->yAxis->range().size() < fittedY.size(), yChanges);
        // The point under the pointer stays there.
        QVERIFY(std::abs(g->xAxis->pixelToCoord(at.x()) - xUnderPointer) < 1e-6 * fittedX.size());
    }

    void dragPansAndDoubleClickRestores()
    {
        const QPoint from = centre();
        QTest::mousePress(g, Qt::LeftButton, {}, from);
        QTest::mouseMove(g, from + QPoint(60, 0));
        QTest::mouseMove(g, from + QPoint(120, 30));
        QTest::mouseRelease(g, Qt::LeftButton, {}, from + QPoint(120, 30));
        QVERIFY(g->xAxis->range().lower < fittedX.lower - 1);
        QVERIFY(std::abs(g->xAxis->range().size() - fittedX.size()) < 1e-9);
        QTest::mouseDClick(g, Qt::LeftButton, {}, centre());
        QCOMPARE(g->xAxis->range(), fittedX);
        QCOMPARE(g->yAxis->range(), fittedY);
    }

    void ctrlDragZoomsToTheRectangleAndHomeRestores()
    {
        const QPoint from = centre() - QPoint(100, 50), to = centre() + QPoint(50, 60);
        const double x0 = g->xAxis->pixelToCoord(from.x()), x1 = g->xAxis->pixelToCoord(to.x());
        QTest::mousePress(g, Qt::LeftButton, Qt::ControlModifier, from);
        QTest::mouseMove(g, (from + to) / 2);
        QTest::mouseMove(g, to);
        QTest::mouseRelease(g, Qt::LeftButton, Qt::ControlModifier, to);
        QVERIFY(std::abs(g->xAxis->range().lower - x0) < 0.02 * fittedX.size());
        QVERIFY(std::abs(g->xAxis->range().upper - x1) < 0.02 * fittedX.size());
        QTest::keyClick(g, Qt::Key_Home);
        QCOMPARE(g->xAxis->range(), fittedX);
    }

    void legendClickHidesAndShowsACurve()
    {
        FastPlot *first = g->plot(g->plotHandles().first());
        const QPoint entry = g->legend->item(0)->rect().center();
        QTest::mouseClick(g, Qt::LeftButton, {}, entry);
        QVERIFY(!first->visible());
        QTest::mouseClick(g, Qt::LeftButton, {}, entry);
        QVERIFY(first->visible());
    }

    // Hiding a curve, showing one alone or all again fits a fitted view to
    // what is shown, so that a curve alone is not flat, and leaves a zoomed
    // view as the user left it.
    void shownCurvesRefitOnlyAFittedView_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("zoomed");
        QTest::addColumn<bool>("stacked");
        for (bool zoomed : {false, true}) {
            const char *view = zoomed ? "zoomed" : "fitted";
            QTest::addRow("legend click hides column 2, %s", view) << "hide" << zoomed << false;
            QTest::addRow("double-click shows column 1 alone, %s", view) << "only" << zoomed << false;
            QTest::addRow("show all after column 2 was hidden, %s", view) << "all" << zoomed << false;
        }
        QTest::newRow("stacked, column 1 alone, fitted") << "only" << false << true;
    }
    void shownCurvesRefitOnlyAFittedView()
    {
        QFETCH(QString, action);
        QFETCH(bool, zoomed);
        QFETCH(bool, stacked);
        g->setStacked(stacked);
        g->replot();
        FastPlot *second = g->plot(g->plotHandles().last());
        if (action == "all")
            g->toggleShown(second);
        if (zoomed) {
            g->xAxis->setRange(20, 60);
            g->yAxis->setRange(0.2, 0.4);
        }
        g->replot();
        const QCPRange x = g->xAxis->range(), y = g->yAxis->range();
        if (action == "hide")
            QTest::mouseClick(g, Qt::LeftButton, {}, g->legend->item(1)->rect().center());
        else if (action == "only")
            QTest::mouseDClick(g, Qt::LeftButton, {}, g->legend->item(0)->rect().center());
        else
            g->showAll();
        QCOMPARE(second->visible(), action == "all");
        QCOMPARE(g->viewIsFitted(), !zoomed);
        if (zoomed) {
            QCOMPARE(g->xAxis->range(), x);
            QCOMPARE(g->yAxis->range(), y);
            return;
        }
        // The view is the one Home gives for what is shown: column 1 alone
        // (a sine) is no longer held to column 2's range up to 2.
        const QCPRange xNow = g->xAxis->range(), yNow = g->yAxis->range();
        g->restoreView();
        QCOMPARE(g->xAxis->range(), xNow);
        QCOMPARE(g->yAxis->range(), yNow);
        QCOMPARE(yNow.upper > 1.5, action == "all");
    }

    void hoverNamesTheNearestPoint()
    {
        const QPointF onPoint(g->xAxis->coordToPixel(50), g->yAxis->coordToPixel(std::sin(2.5)));
        const QString text = g->describePointAt(onPoint + QPointF(2, 1));
        QVERIFY2(text.startsWith("Column 1, row 50 (line 51 of the file)\nx = 50\ny = 0.598"), qPrintable(text));
        QCOMPARE(g->describePointAt(QPointF(g->axisRect()->rect().topLeft()) + QPointF(1, 1)), QString());
    }
};

QTEST_MAIN(GraphInteractionTest)
#include "graph_interaction_test.moc"
