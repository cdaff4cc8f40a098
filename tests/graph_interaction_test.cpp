// Exploring the graph with mouse and keys, offscreen.
#include "axis_text.h"
#include "fast_plot.h"
#include "uirgraph.h"

#include <QtTest>

#include <cmath>

// Drives a UirGraph with synthetic wheel, mouse and key events and checks the axis ranges, curve
// visibility and readout text that follow. Qt Test calls init before and cleanup after each test
// function and each data row, so a test starts from a new, shown graph with two curves of 200
// points, whose fitted ranges are kept in fittedX and fittedY as the baseline. Tests turn
// coordinates into pixels and back through the axes, so they depend on the layout init has waited
// for. A function ending in _data fills the table that its namesake fetches from, row by row.
// Tests of offsets in the graph first remove init's curves and add their own.
class GraphInteractionTest : public QObject {
    Q_OBJECT

private:
    UirGraph *g = nullptr;
    QCPRange fittedX, fittedY;

    QPoint centre() const { return g->axisRect()->rect().center(); }

    // Sends a wheel turn of `steps` notches at `at`, in widget coordinates; positive steps zoom
    // in. Qt counts wheel angles in eighths of a degree, so the usual 15 degree notch is 120 and
    // two steps give 240.
    void wheel(const QPoint &at, int steps, Qt::KeyboardModifiers modifiers)
    {
        QWheelEvent e(at, g->mapToGlobal(at), QPoint(), QPoint(0, 120 * steps), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
        // sendEvent delivers at once and does not take ownership, so the event can live on the
        // stack and the caller can check the ranges straight after.
        QCoreApplication::sendEvent(g, &e);
    }

private slots:
    // Column 1 is a sine between -1 and 1, column 2 a ramp from 0 to 1.99. The different heights
    // matter: shownCurvesRefitOnlyAFittedView tells from the top of the y range which curves were
    // fitted. The empty x vector makes the row number the x value.
    void init()
    {
        g = new UirGraph;
        g->resize(600, 400);
        g->show();
        // Mouse positions are worked out from the axis and legend rectangles, so the window has to
        // be up before a test asks for them.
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
        // Taken after the refresh and the replot, when the view is fitted to both curves; taken
        // earlier they would not be the ranges that Home and double-click return to.
        fittedX = g->xAxis->range();
        fittedY = g->yAxis->range();
    }
    // Deleting here rather than in the tests matters because a failed QVERIFY or QCOMPARE returns
    // from the test function at once.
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
        // 100 pixels off the centre on purpose: a zoom about the middle of the plot would shift
        // the x under this pixel, and the last check would catch it.
        const QPoint at = centre() + QPoint(100, 0);
        const double xUnderPointer = g->xAxis->pixelToCoord(at.x());
        wheel(at, 2, Qt::KeyboardModifiers(modifiers));
        // A range that got smaller was zoomed in. With Ctrl the y range must not shrink, with
        // Shift the x range must not.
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
        // Dragging 120 pixels to the right pulls lower x values into view, so the lower bound
        // falls, while the unchanged width shows that the drag panned and did not zoom.
        QVERIFY(g->xAxis->range().lower < fittedX.lower - 1);
        QVERIFY(std::abs(g->xAxis->range().size() - fittedX.size()) < 1e-9);
        QTest::mouseDClick(g, Qt::LeftButton, {}, centre());
        QCOMPARE(g->xAxis->range(), fittedX);
        QCOMPARE(g->yAxis->range(), fittedY);
    }

    void ctrlDragZoomsToTheRectangleAndHomeRestores()
    {
        const QPoint from = centre() - QPoint(100, 50), to = centre() + QPoint(50, 60);
        // The rectangle's edges are turned into x values before the drag, because the zoom changes
        // what these pixels stand for.
        const double x0 = g->xAxis->pixelToCoord(from.x()), x1 = g->xAxis->pixelToCoord(to.x());
        QTest::mousePress(g, Qt::LeftButton, Qt::ControlModifier, from);
        QTest::mouseMove(g, (from + to) / 2);
        QTest::mouseMove(g, to);
        QTest::mouseRelease(g, Qt::LeftButton, Qt::ControlModifier, to);
        // Pixels are whole numbers and the zoom need not land exactly on the edges, so each bound
        // may be off by 2 % of the fitted width, about 4 rows of the 200.
        QVERIFY(std::abs(g->xAxis->range().lower - x0) < 0.02 * fittedX.size());
        QVERIFY(std::abs(g->xAxis->range().upper - x1) < 0.02 * fittedX.size());
        QTest::keyClick(g, Qt::Key_Home);
        QCOMPARE(g->xAxis->range(), fittedX);
    }

    // The overlay gets its buffer only at the first Ctrl+drag: the rectangle
    // must still show then, and from the second move on follow the pointer
    // without the curves being drawn again.
    void theFirstRectangleShowsAndMovesWithoutARedrawOfTheCurves()
    {
        const QPoint from = centre() - QPoint(100, 50), to = centre() + QPoint(50, 60);
        // The picture without a rectangle, to be compared pixel by pixel with the one taken while
        // the button is still down.
        const QImage before = g->grab().toImage();
        int replots = 0;
        connect(g, &QCustomPlot::afterReplot, g, [&replots] { replots++; });
        QTest::mousePress(g, Qt::LeftButton, Qt::ControlModifier, from);
        QTest::mouseMove(g, from + QPoint(10, 10));
        // The count is read after the first move, so a replot needed to set up the overlay is
        // allowed; steps 2 to 5 must then add none. The drag spans 150 by 110 pixels, so step 2 is
        // at (60, 44) from the start and step 5 at `to`.
        const int afterFirstMove = replots;
        for (int step = 2; step <= 5; step++)
            QTest::mouseMove(g, from + (to - from) * step / 5);
        QCOMPARE(replots, afterFirstMove);
        // Along the rectangle's top edge (a curve may cross it here and there).
        const QImage during = g->grab().toImage();
        int changed = 0;
        for (int x = from.x() + 5; x < to.x() - 5; x++)
            changed += during.pixel(x, from.y()) != before.pixel(x, from.y());
        // The loop looks at 140 pixels of the 150 pixel edge, leaving out 5 at either end. More
        // than 150 / 4 = 37 must differ, which leaves room for an edge that is not solid or that
        // crosses something of its own colour.
        QVERIFY2(changed > (to.x() - from.x()) / 4, qPrintable(QString::number(changed)));
        QTest::mouseRelease(g, Qt::LeftButton, Qt::ControlModifier, to);
    }

    // The entry's position is worked out once and clicked twice, so hiding a curve must leave its
    // legend entry in place for the click that brings it back.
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
        // Each action runs once on a fitted and once on a zoomed view, six rows in all; the
        // stacked row after the loop makes seven.
        for (bool zoomed : {false, true}) {
            const char *view = zoomed ? "zoomed" : "fitted";
            QTest::addRow("legend click hides column 2, %s", view) << "hide" << zoomed << false;
            QTest::addRow("double-click shows column 1 alone, %s", view) << "only" << zoomed << false;
            QTest::addRow("show all after column 2 was hidden, %s", view) << "all" << zoomed << false;
        }
        QTest::newRow("stacked, column 1 alone, fitted") << "only" << false << true;
    }
    // Brings the graph into the row's starting state, performs one action, then checks visibility
    // and view. A zoomed view must keep its ranges exactly; a fitted one must equal what
    // restoreView gives afterwards.
    void shownCurvesRefitOnlyAFittedView()
    {
        QFETCH(QString, action);
        QFETCH(bool, zoomed);
        QFETCH(bool, stacked);
        g->setStacked(stacked);
        g->replot();
        FastPlot *second = g->plot(g->plotHandles().last());
        // Showing all again proves something only if a curve is hidden first, so column 2 is
        // hidden before the view is set.
        if (action == "all")
            g->toggleShown(second);
        if (zoomed) {
            // Well inside both fitted ranges, so a refit by mistake would change the numbers
            // clearly.
            g->xAxis->setRange(20, 60);
            g->yAxis->setRange(0.2, 0.4);
        }
        g->replot();
        // Read after the replot and just before the action, so a difference found later comes from
        // the action itself.
        const QCPRange x = g->xAxis->range(), y = g->yAxis->range();
        if (action == "hide")
            QTest::mouseClick(g, Qt::LeftButton, {}, g->legend->item(1)->rect().center());
        else if (action == "only")
            QTest::mouseDClick(g, Qt::LeftButton, {}, g->legend->item(0)->rect().center());
        else
            g->showAll();
        // Column 2 is hidden both by the click on its own entry and by the double-click on column
        // 1's; it is visible only after showAll.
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
        // Column 2 reaches 1.99 and the sine stops at 1, so a top above 1.5 means that column 2
        // took part in the fit.
        QCOMPARE(yNow.upper > 1.5, action == "all");
    }

    void hoverNamesTheNearestPoint()
    {
        // Row 50 of the sine is sin(50 * 0.05) = sin(2.5), about 0.598. The pointer is put 2
        // pixels right and 1 down of it, so the readout must find the nearest point without an
        // exact hit.
        const QPointF onPoint(g->xAxis->coordToPixel(50), g->yAxis->coordToPixel(std::sin(2.5)));
        const QString text = g->describePointAt(onPoint + QPointF(2, 1));
        QVERIFY2(text.startsWith("Column 1, row 50 (line 51 of the file)\nx = 50\ny = 0.598"), qPrintable(text));
        // The top left corner has no curve near it, and there the readout must be empty rather
        // than name a distant point.
        QCOMPARE(g->describePointAt(QPointF(g->axisRect()->rect().topLeft()) + QPointF(1, 1)), QString());
    }

    // ---- True values: offset + value, and the file's lines -----------------

    void trueValueTextHasTheDigitsItNeeds_data()
    {
        QTest::addColumn<double>("offset");
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("no offset: the float's own text") << 0.0 << 0.1f << "0.1";
        // Floats of this size are 128 apart, so 1702700000, only 32 away from the stored value,
        // already reads back as the same float and no further digits are shown.
        QTest::newRow("no offset, Unix time") << 0.0 << 1702700032.0f << "1702700000";
        QTest::newRow("offset -0 is none") << -0.0 << 0.30000004f << "0.30000004";
        QTest::newRow("Unix time, first row") << 1700000835.9 << 0.0f << "1700000835.9";
        QTest::newRow("Unix time, 0.1 later") << 1700000835.9 << 0.1f << "1700000836.0";
        QTest::newRow("Unix time, an hour later") << 1700000835.9 << 3600.1f << "1700004436";
        QTest::newRow("negative offset") << -1700000835.9 << 0.1f << "-1700000835.8";
        QTest::newRow("negative offset, sum above 0") << -0.25 << 0.5f << "0.25";
        // The decimals follow the finer part: the offset has one and the value three, so 1000.5 +
        // 0.125 is shown as 1000.625.
        QTest::newRow("value finer than the offset") << 1000.5 << 0.125f << "1000.625";
        // The float nearest to 123456.7 is 123456.703125. With 0.001 added it is 123456.704125,
        // which at the offset's three decimals reads 123456.704.
        QTest::newRow("large value, small offset") << 0.001 << 123456.7f << "123456.704";
        // 7 decimals asked, 4 left once 13 digits stand before the point.
        QTest::newRow("no digits past what a double holds") << 1234567890123.25 << 1e-7f << "1234567890123.2500";
        QTest::newRow("sum exactly 0") << -2.5 << 2.5f << "0";
        QTest::newRow("not a number") << 5.0 << std::nanf("") << "nan";
    }
    void trueValueTextHasTheDigitsItNeeds()
    {
        QFETCH(double, offset);
        QFETCH(float, value);
        QFETCH(QString, text);
        QCOMPARE(trueValueText(offset, value), text);
    }

    // The readout names the true values and the line of the file the row
    // came from; rows past the table of lines are counted on from it.  A
    // row the file gave words has them on a line of their own.
    void hoverNamesTrueValuesAndFileLines_data()
    {
        QTest::addColumn<bool>("againstX");
        QTest::addColumn<double>("xOffset");
        QTest::addColumn<double>("yOffset");
        QTest::addColumn<int>("tableRows"); // row i came from line 2 i + 3
        QTest::addColumn<QStringList>("labels"); // row i's words, 12 bytes a row
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::newRow("no offsets, no table") << false << 0.0 << 0.0 << 0 << QStringList() << 50
                                              << "Curve, row 50 (line 51 of the file)\nx = 50\ny = 12.5";
        QTest::newRow("y offset, line from the table")
            << false << 0.0 << 1700000835.9 << 200 << QStringList() << 50
            << "Curve, row 50 (line 103 of the file)\nx = 50\ny = 1700000848.4";
        QTest::newRow("row past the table") << false << 0.0 << -1e6 << 10 << QStringList() << 50
                                            << "Curve, row 50 (line 51 of the file)\nx = 50\ny = -999987.5";
        // Row 199 has x = 19.9 and y = 49.75, which the offsets turn into 1700000855.8 and 50.25.
        QTest::newRow("x and y offsets") << true << 1700000835.9 << 0.5 << 200 << QStringList() << 199
                                         << "Curve, row 199 (line 401 of the file)\nx = 1700000855.8\ny = 50.25";
        QStringList cities;
        // Sixty labels for 200 rows, so that row 60 is the first without any. Rows 5 to 8 hold the
        // special cases: a letter of two bytes in UTF-8, empty words, words like a tag, and 13
        // letters where 12 fit.
        for (int i = 0; i < 60; i++)
            cities << (i == 5 ? "Zürich" : i == 6 ? "" : i == 7 ? "<b>Paris</b>" : i == 8 ? "Abcdefghijklm" : "Row words");
        QTest::newRow("words") << false << 0.0 << 0.0 << 0 << cities << 5
                               << "Curve, row 5 (line 6 of the file)\nZürich\nx = 5\ny = 1.25";
        QTest::newRow("words against x") << true << 0.0 << 0.0 << 0 << cities << 5
                                         << "Curve, row 5 (line 6 of the file)\nZürich\nx = 0.5\ny = 1.25";
        QTest::newRow("words \"\"") << false << 0.0 << 0.0 << 0 << cities << 6
                                    << "Curve, row 6 (line 7 of the file)\nx = 6\ny = 1.5";
        // Below the first line, where the tip does not look for a tag: as
        // rich text its lines would run together.
        QTest::newRow("words that look like a tag") << false << 0.0 << 0.0 << 0 << cities << 7
                                                    << "Curve, row 7 (line 8 of the file)\n<b>Paris</b>\nx = 7\ny = 1.75";
        QTest::newRow("words as long as their room") << false << 0.0 << 0.0 << 0 << cities << 8
                                                     << "Curve, row 8 (line 9 of the file)\nAbcdefghijkl\nx = 8\ny = 2";
        QTest::newRow("a row past the words") << false << 0.0 << 0.0 << 0 << cities << 60
                                              << "Curve, row 60 (line 61 of the file)\nx = 60\ny = 15";
    }
    // Builds one curve and its tables from the data row, then asks for the readout exactly at that
    // row's point. The curve is given no name, so the text begins with "Curve".
    void hoverNamesTrueValuesAndFileLines()
    {
        QFETCH(bool, againstX);
        QFETCH(double, xOffset);
        QFETCH(double, yOffset);
        QFETCH(int, tableRows);
        QFETCH(QStringList, labels);
        QFETCH(int, row);
        QFETCH(QString, text);
        // Each row's words in 12 bytes, a NUL after them where they leave
        // room for it.
        const int stride = 12;
        // Filled with X so that reading on past a label's NUL would show in the text. A label of
        // 12 bytes or more fills its slot and has no NUL, so a reader has to stop at the stride.
        QByteArray block(labels.size() * stride, 'X');
        for (int i = 0; i < labels.size(); i++) {
            const QByteArray words = labels[i].toUtf8().left(stride);
            block.replace(i * stride, int(words.size()), words);
            if (words.size() < stride)
                block[i * stride + int(words.size())] = '\0';
        }
        std::vector<float> xs, ys;
        std::vector<int> lines;
        for (int i = 0; i < 200; i++) {
            if (againstX)
                xs.push_back(float(double(i) * 0.1));
            ys.push_back(float(i) * 0.25f);
        }
        for (int i = 0; i < tableRows; i++)
            lines.push_back(2 * i + 3);
        // init's two curves go first, or the readout could name one of them instead.
        g->removeAllPlots();
        UirGraph::Style style;
        style.color = Qt::red;
        const int h = g->addPlot(xs, ys, style);
        QVERIFY(g->setPlotOffsets(h, xOffset, yOffset));
        g->setRowLines(lines.data(), int(lines.size()));
        g->setRowLabels(labels.isEmpty() ? RowLabels() : RowLabels(block.constData(), stride, int(labels.size())));
        g->refresh();
        g->replot();
        const FastPlot *p = g->plot(h);
        // keyAt and valueAt are in axis coordinates, so the pixel falls on the point whether or
        // not the row has offsets.
        const QPointF at(g->xAxis->coordToPixel(p->keyAt(row)), g->yAxis->coordToPixel(p->valueAt(row)));
        QCOMPARE(g->describePointAt(at), text);
        // A tool tip shows text that Qt takes for rich text as HTML, which would join the lines
        // and swallow the tag-like words of row 7.
        QVERIFY(!Qt::mightBeRichText(text));
    }

    // Read again with more rows, a view that showed the newest point moves
    // on by the true x of the new ones, and keeps its y; the plots come back
    // as the program draws them: the plot, its offsets, its name.
    void aViewAtTheNewestPointMovesOnInTrueValues()
    {
        const double xOffset = 1700000835.9, yOffset = 20.5;
        // Loads `rows` points 0.1 apart in x, with offsets and name set only after the second
        // refresh, so the view has to come out right although both refreshes run before the
        // offsets are known. A QVERIFY that fails in here leaves just the lambda, not the test.
        const auto read = [&](int rows) {
            std::vector<float> xs, ys;
            for (int i = 0; i < rows; i++) {
                xs.push_back(float(double(i) * 0.1));
                ys.push_back(float(std::sin(i * 0.1)));
            }
            g->removeAllPlots();
            g->refresh();
            UirGraph::Style style;
            style.color = Qt::red;
            const int h = g->addPlot(xs, ys, style);
            g->refresh();
            QVERIFY(g->setPlotOffsets(h, xOffset, yOffset));
            QVERIFY(g->setPlotName(h, "Column 2"));
        };
        read(100);
        QVERIFY(g->viewIsFitted());
        // 100 rows end at x = 9.9, so a fitted view must reach past the offset plus 9.8: the axes
        // run in true values, not in the small stored ones.
        QVERIFY(g->xAxis->range().lower < xOffset && g->xAxis->range().upper > xOffset + 9.8);
        // The last second and a bit, and part of y.
        const QCPRange x(xOffset + 8.85, xOffset + 10.05), y(yOffset - 0.5, yOffset + 0.5);
        g->xAxis->setRange(x);
        g->yAxis->setRange(y);
        // Has to come before the reload. The first refresh in read() finds no plots, and the view
        // must still move on once the new ones are there.
        QVERIFY(g->setNextRefreshKind(UirGraph::SameSource));
        read(150);
        // By 5 s less a float's rounding, to well within a microsecond.
        const double moved = double(float(14.9)) - double(float(9.9));
        // Near 1.7e9 neighbouring doubles are about 2.4e-7 apart, so 1e-6 allows a few steps of
        // rounding and no more.
        QVERIFY(std::abs(g->xAxis->range().lower - (x.lower + moved)) < 1e-6);
        QVERIFY(std::abs(g->xAxis->range().upper - (x.upper + moved)) < 1e-6);
        QCOMPARE(g->yAxis->range().lower, y.lower);
        QCOMPARE(g->yAxis->range().upper, y.upper);
    }
};

// Widgets need the QApplication that this macro sets up. As the Q_OBJECT class is defined in a
// .cpp, moc's output has to be included after it, or its meta-object code would be missing at link
// time.
QTEST_MAIN(GraphInteractionTest)
#include "graph_interaction_test.moc"
