// The graph's plottable against a reference that draws every segment and
// every marker: for each kind of data the two pictures must agree on the
// pixels of each colour, to within 1%.
#include "axis_text.h"
#include "fast_grid.h"
#include "fast_plot.h"
#include "uirgraph.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

const QColor kColour(0, 0, 255);
// The marker at scale factor 1: a round disc 5 pixels across.
const char *const kDisc[] = {".###.", "#####", "#####", "#####", ".###."};
const int kMarker = 5;

struct Dataset {
    std::vector<float> xs, ys;
    std::vector<int> breaks; // rows where the line starts anew
};

Dataset make(const QString &kind)
{
    Dataset d;
    std::mt19937 rng(11);
    std::normal_distribution<float> noise(0.f, 1.f);
    const int n = 4000;
    for (int i = 0; i < n; i++) {
        const float t = float(i) * 0.01f;
        if (kind == "smooth") {
            d.ys.push_back(std::sin(t) * 3);
        } else if (kind == "noisy") {
            d.ys.push_back(std::sin(t) + noise(rng));
        } else if (kind == "stretches") { // blank lines between levels far apart
            if (i > 0 && i % 500 == 0)
                d.breaks.push_back(i);
            d.ys.push_back((i / 500 % 2 ? 3.f : -3.f) + 1.5f * std::sin(t * 2));
        } else if (kind == "islands") { // outlines apart, x back and forth round each
            if (i > 0 && i % 500 == 0)
                d.breaks.push_back(i);
            const int island = i / 500;
            d.xs.push_back(float(-6 + island % 4 * 4) + 1.2f * std::cos(float(i) * 0.05f));
            d.ys.push_back((island < 4 ? 2.f : -2.f) + 1.2f * std::sin(float(i) * 0.05f));
        } else if (kind == "holes") {
            d.ys.push_back(i % 97 < 5 ? std::numeric_limits<float>::quiet_NaN()
                                      : (i % 301 == 0 ? std::numeric_limits<float>::infinity()
                                                      : std::cos(t * 2)));
        } else { // x goes back and forth: a Lissajous figure
            d.xs.push_back(std::sin(t * 3));
            d.ys.push_back(std::sin(t * 2 + 0.5f) + 0.02f * noise(rng));
        }
    }
    return d;
}

QImage drawPlot(UirGraph &g, bool visible)
{
    for (int h : g.plotHandles())
        g.plot(h)->setVisible(visible);
    return g.toPixmap(600, 400).toImage().convertToFormat(QImage::Format_RGB32);
}

// Every segment and every marker, straight from the data (the true values
// offset + value, in double).
QImage drawReference(UirGraph &g, const Dataset &d, int markerEvery, QImage base, double xOffset = 0,
                     double yOffset = 0)
{
    QPainter p(&base);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setClipRect(g.axisRect()->rect());
    QPen pen(kColour, 1.0);
    pen.setCosmetic(true);
    p.setPen(pen);
    QImage disc(kMarker, kMarker, QImage::Format_ARGB32);
    for (int y = 0; y < kMarker; y++)
        for (int x = 0; x < kMarker; x++)
            disc.setPixelColor(x, y, kDisc[y][x] == '#' ? kColour : QColor(Qt::transparent));
    std::vector<QPointF> points;
    auto flush = [&] {
        if (points.size() >= 2)
            p.drawPolyline(points.data(), int(points.size()));
        points.clear();
    };
    std::vector<QPoint> markers;
    for (size_t i = 0; i < d.ys.size(); i++) {
        if (std::binary_search(d.breaks.begin(), d.breaks.end(), int(i)))
            flush();
        const double x = xOffset + (d.xs.empty() ? double(i) : d.xs[i]);
        const double y = yOffset + d.ys[i];
        // A log axis leaves out values at or below 0, as if missing.
        const bool logY = g.yAxis->scaleType() == QCPAxis::stLogarithmic;
        if (!std::isfinite(x) || !std::isfinite(y) || (logY && y <= 0)) {
            flush();
            continue;
        }
        const QPointF px(g.xAxis->coordToPixel(x), g.yAxis->coordToPixel(y));
        points.push_back(px);
        if (i % size_t(markerEvery) == 0)
            markers.emplace_back(int(std::floor(px.x())), int(std::floor(px.y())));
    }
    flush();
    for (const QPoint &m : markers)
        p.drawImage(m.x() - kMarker / 2, m.y() - kMarker / 2, disc);
    return base;
}

// The pixels of `colour` within `within`, cut to their bounding box, on
// white.
QImage footprint(const QImage &image, const QRect &within, const QColor &colour)
{
    QRect box;
    for (int y = within.top(); y <= within.bottom(); y++)
        for (int x = within.left(); x <= within.right(); x++)
            if (image.pixel(x, y) == colour.rgb())
                box |= QRect(x, y, 1, 1);
    QImage cut(box.size(), QImage::Format_RGB32);
    for (int y = 0; y < box.height(); y++)
        for (int x = 0; x < box.width(); x++) {
            const bool in = image.pixel(box.topLeft() + QPoint(x, y)) == colour.rgb();
            cut.setPixel(x, y, in ? colour.rgb() : QColor(Qt::white).rgb());
        }
    return cut;
}

double maskDifference(const QImage &a, const QImage &b)
{
    const QRgb want = kColour.rgb() & 0xFFFFFF;
    long differ = 0, either = 0;
    for (int y = 0; y < a.height(); y++) {
        const QRgb *la = reinterpret_cast<const QRgb *>(a.constScanLine(y));
        const QRgb *lb = reinterpret_cast<const QRgb *>(b.constScanLine(y));
        for (int x = 0; x < a.width(); x++) {
            const bool ina = (la[x] & 0xFFFFFF) == want, inb = (lb[x] & 0xFFFFFF) == want;
            either += ina || inb;
            differ += ina != inb;
        }
    }
    return either ? double(differ) / double(either) : 0.0;
}

// Values as the reader stores them under offsets: small, on a grid of
// 1/16 (so that 1024 plus one is still exactly a float), or steps of 0.1;
// x against the row, rising or back and forth.
Dataset offsetData(const QString &kind)
{
    Dataset d;
    std::mt19937 rng(5);
    std::normal_distribution<double> noise(0.0, 4.0);
    for (int i = 0; i < 3000; i++) {
        if (kind == "steps")
            d.ys.push_back(float(double(i) * 0.1));
        else
            d.ys.push_back(float(std::round(std::sin(i * 0.013) * 32 + noise(rng)) / 16));
        if (kind == "rising x")
            d.xs.push_back(float(i) * 0.25f);
        else if (kind == "back and forth")
            d.xs.push_back(float(std::round(std::sin(i * 0.03) * 64) / 16));
    }
    return d;
}

// One plot of `d` for each y offset, drawn at 600 x 400 with the plot area
// fixed (so that tick labels cannot move it) and the view set to x in
// [xOffset + xl, xOffset + xu], each plot's y in [yOffset + yl, yOffset + yu].
// With `offsets` false the plots hold the true values instead, on a linear
// axis as the values on axes moved by the offsets, on a log axis as the
// sums themselves (exact in the cases below).
QImage drawWithOffsets(const Dataset &d, double xOffset, const std::vector<double> &yOffsets, bool logY,
                       bool stacked, const QRectF &view, bool offsets, bool painter)
{
    UirGraph g;
    UirGraph::Style style;
    style.color = kColour;
    style.markerEvery = 7;
    QList<int> handles;
    for (double yOffset : yOffsets) {
        std::vector<float> xs = d.xs, ys = d.ys;
        if (!offsets && logY) {
            for (float &x : xs)
                x = float(xOffset + x);
            for (float &y : ys)
                y = float(yOffset + y);
        }
        handles << g.addPlot(xs, ys, style);
        if (offsets)
            g.setPlotOffsets(handles.last(), xOffset, yOffset);
    }
    g.setLogY(logY);
    g.setStacked(stacked);
    g.refresh();
    g.legend->setVisible(false);
    // Tick marks are drawn over the curve, and the ticks of the true values
    // lie elsewhere than the plain values' ones: only the curves are compared.
    for (QCPAxisRect *r : g.axisRects()) {
        r->setAutoMargins(QCP::msNone);
        r->setMargins(QMargins(80, 10, 10, 40));
        for (QCPAxis *axis : r->axes())
            axis->setTicks(false);
    }
    // Stacked plots are named beside them, the true values' offset under the
    // name: one width for those names, so that both pictures lay the plots
    // out alike.
    for (QCPLayoutElement *e : g.plotLayout()->elements(true))
        if (auto *name = qobject_cast<QCPTextElement *>(e)) {
            name->setMinimumSize(90, 0);
            name->setMaximumSize(90, QWIDGETSIZE_MAX);
        }
    // The true view; the values on axes moved by the offsets see it less
    // the offsets, taken off in double as the mapping takes them.
    const bool moved = !offsets && !logY;
    const auto range = [moved](double offset, double lower, double upper) {
        const QCPRange r(offset + lower, offset + upper);
        return moved ? QCPRange(r.lower - offset, r.upper - offset) : r;
    };
    g.xAxis->setRange(range(xOffset, view.left(), view.right()));
    for (int k = 0; k < handles.size(); k++)
        g.plot(handles[k])->valueAxis()->setRange(range(yOffsets[size_t(k)], view.top(), view.bottom()));
    if (!painter)
        return g.toPixmap(600, 400).toImage().convertToFormat(QImage::Format_RGB32);
    QImage painted(600, 400, QImage::Format_RGB888);
    painted.fill(Qt::white);
    QCPPainter p(&painted);
    g.toPainter(&p, 600, 400);
    p.end();
    return painted.convertToFormat(QImage::Format_RGB32);
}

long colourCount(const QImage &image)
{
    long count = 0;
    for (int y = 0; y < image.height(); y++)
        for (int x = 0; x < image.width(); x++)
            count += (image.pixel(x, y) & 0xFFFFFF) == (kColour.rgb() & 0xFFFFFF);
    return count;
}

} // namespace

class FastPlotTest : public QObject {
    Q_OBJECT

private slots:
    void pictureMatchesEveryPointDrawn_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("zoom"); // the part of the x range in view
        QTest::addColumn<int>("markerEvery");
        for (const char *kind : {"smooth", "noisy", "holes", "back and forth", "noisy, log y",
                                 "back and forth, log y", "stretches", "islands"}) {
            for (int every : {1, 200}) {
                // Sparse markers leave the lines to be compared.
                const QString name = QString("%1, markers every %2").arg(kind).arg(every);
                QTest::newRow(qPrintable(name)) << QString(kind) << 1.0 << every;
                // Zoomed, the stretches' bands lie across the cut y, whose
                // edges the reference cuts a pixel otherwise, so often that
                // their thin lines cannot be compared.
                if (QLatin1String(kind) != QLatin1String("stretches"))
                    QTest::newRow(qPrintable(name + ", zoomed")) << QString(kind) << 0.1 << every;
            }
        }
    }

    void pictureMatchesEveryPointDrawn()
    {
        QFETCH(QString, kind);
        QFETCH(double, zoom);
        QFETCH(int, markerEvery);
        const Dataset d = make(kind.section(',', 0, 0).trimmed());
        UirGraph g;
        g.setLogY(kind.endsWith("log y"));
        g.legend->setVisible(false);
        UirGraph::Style style;
        style.color = kColour;
        style.markerEvery = markerEvery;
        g.addPlot(d.xs, d.ys, style);
        g.setRowBreaks(d.breaks);
        g.refresh();
        g.legend->setVisible(false);
        if (zoom < 1.0) {
            const QCPRange r = g.xAxis->range();
            const double centre = r.center() + r.size() * 0.13;
            g.xAxis->setRange(centre - r.size() * zoom / 2, centre + r.size() * zoom / 2);
            g.yAxis->scaleRange(0.5); // and points off the top and bottom
        }
        const QImage fast = drawPlot(g, true);
        const QImage reference = drawReference(g, d, markerEvery, drawPlot(g, false));
        const double difference = maskDifference(fast, reference);
        QVERIFY2(difference < 0.01, qPrintable(QString("%1% of the pixels differ").arg(difference * 100)));
        if (d.breaks.empty())
            return;
        // The lines the breaks leave out are more than the tolerance.
        g.setRowBreaks({});
        const double joined = maskDifference(drawPlot(g, true), reference);
        QVERIFY2(joined > 0.03, qPrintable(QString("joined, %1% of the pixels differ").arg(joined * 100)));
    }

    void aViewFarFromTheDataDrawsNothing_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        for (const char *kind : {"smooth", "back and forth"}) {
            QTest::newRow(qPrintable(QString(kind) + ", far right")) << QString(kind) << 1e12 << 3e12;
            QTest::newRow(qPrintable(QString(kind) + ", far left")) << QString(kind) << -3e40 << -1e40;
        }
    }
    void aViewFarFromTheDataDrawsNothing()
    {
        QFETCH(QString, kind);
        QFETCH(double, lower);
        QFETCH(double, upper);
        const Dataset d = make(kind);
        UirGraph g;
        UirGraph::Style style;
        style.color = kColour;
        const int h = g.addPlot(d.xs, d.ys, style);
        g.refresh();
        g.legend->setVisible(false);
        g.xAxis->setRange(lower, upper);
        QCOMPARE(maskDifference(drawPlot(g, true), drawPlot(g, false)), 0.0);
        QCOMPARE(g.plot(h)->nearestPoint(QPointF(g.axisRect()->rect().center()), 8), -1);
    }

    // What goes to a PDF, an SVG or a printer is drawn by the painter, the
    // screen by writing pixels: the two must show the same curve.
    void painterAndPixelsDrawTheSame_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char *kind : {"noisy", "holes", "back and forth", "stretches", "islands"})
            QTest::newRow(kind) << QString(kind);
    }
    void painterAndPixelsDrawTheSame()
    {
        QFETCH(QString, kind);
        const Dataset d = make(kind);
        UirGraph g;
        UirGraph::Style style;
        style.color = kColour;
        style.markerEvery = 50;
        g.setRowBreaks(d.breaks);
        g.addPlot(d.xs, d.ys, style);
        g.refresh();
        g.legend->setVisible(false);
        const QImage pixels = g.toPixmap(600, 400).toImage().convertToFormat(QImage::Format_RGB32);
        // A pixel format the curve does not write itself.
        QImage painted(600, 400, QImage::Format_RGB888);
        painted.fill(Qt::white);
        QCPPainter painter(&painted);
        g.toPainter(&painter, 600, 400);
        painter.end();
        const double difference = maskDifference(pixels, painted.convertToFormat(QImage::Format_RGB32));
        QVERIFY2(difference < 0.01, qPrintable(QString("%1% of the pixels differ").arg(difference * 100)));
    }

    // The plots are drawn together: with one plot per column a whole curve
    // to a thread, on one axis each gathered first and all painted a band at
    // a time.  The picture must be the one each drawn on its own gives, in
    // the same order where they overlap.
    void plotsDrawnTogetherAsOneByOne_data()
    {
        QTest::addColumn<bool>("stacked");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("hidden"); // a plot not shown, or -1
        for (const bool stacked : {true, false}) {
            const QString view = stacked ? "stacked, " : "one axis, ";
            for (const char *kind : {"noisy", "holes", "back and forth"})
                QTest::newRow(qPrintable(view + kind)) << stacked << QString(kind) << 1.0 << -1;
            QTest::newRow(qPrintable(view + "noisy, scale 2")) << stacked << "noisy" << 2.0 << -1;
            QTest::newRow(qPrintable(view + "noisy, one hidden")) << stacked << "noisy" << 1.0 << 1;
        }
    }
    void plotsDrawnTogetherAsOneByOne()
    {
        QFETCH(bool, stacked);
        QFETCH(QString, kind);
        QFETCH(double, scale);
        QFETCH(int, hidden);
        const QColor colours[] = {Qt::red, Qt::blue, Qt::darkGreen, Qt::magenta};
        UirGraph g;
        g.setBufferDevicePixelRatio(scale);
        // Enough rows that a curve drawn on its own is shared by the threads.
        Dataset d = make(kind);
        for (int copy = 0; copy < 3; copy++) {
            d.ys.insert(d.ys.end(), d.ys.begin(), d.ys.begin() + 4000);
            if (!d.xs.empty())
                d.xs.insert(d.xs.end(), d.xs.begin(), d.xs.begin() + 4000);
        }
        QList<int> handles;
        for (int k = 0; k < 4; k++) {
            UirGraph::Style style;
            style.color = colours[k];
            std::vector<float> ys = d.ys;
            for (float &y : ys)
                y = y * float(k + 1) + float(k);
            handles << g.addPlot(d.xs, ys, style);
        }
        // Markers in a colour of their own, painted over the line.
        g.plot(handles[2])->setMarker(Qt::cyan, 5, 7);
        g.setStacked(stacked);
        g.refresh();
        g.legend->setVisible(false);
        if (hidden >= 0)
            g.plot(handles[hidden])->setVisible(false);
        FastPlot::setDrawnTogetherAllowed(false);
        const QImage alone = g.toPixmap(600, 400, scale).toImage().convertToFormat(QImage::Format_RGB32);
        FastPlot::setDrawnTogetherAllowed(true);
        const QImage together = g.toPixmap(600, 400, scale).toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(together, alone);
        // Every plot shown is there, and so are the markers of their own.
        for (int k = 0; k < 5; k++) {
            const QRgb want = k < 4 ? QColor(colours[k]).rgb() : QColor(Qt::cyan).rgb();
            bool found = false;
            for (int y = 0; y < together.height() && !found; y++)
                for (int x = 0; x < together.width() && !found; x++)
                    found = together.pixel(x, y) == want;
            QCOMPARE(found, k != hidden && (k < 4 || hidden != 2));
        }
        // And nothing is left over from that picture for the next, drawn
        // without the first plot.
        g.plot(handles[0])->setVisible(false);
        const QImage next = g.toPixmap(600, 400, scale).toImage().convertToFormat(QImage::Format_RGB32);
        FastPlot::setDrawnTogetherAllowed(false);
        QCOMPARE(next, g.toPixmap(600, 400, scale).toImage().convertToFormat(QImage::Format_RGB32));
        FastPlot::setDrawnTogetherAllowed(true);
    }

    // The grids are drawn from strips the painter drew once; the picture must
    // be the one the axes' own grids give, zero lines, log axes, one plot per
    // column and odd sizes included, and a grid the strips cannot copy (a
    // see-through pen, a sub grid) is left to the grid.
    void gridsDrawAsTheAxesOwnWould_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        for (const char *view : {"plain", "across zero", "log", "stacked", "see-through pen", "sub grid"})
            QTest::newRow(view) << QString(view) << 600 << 400;
        QTest::newRow("stacked, odd size") << "stacked" << 517 << 389;
        QTest::newRow("tiny") << "across zero" << 90 << 70;
    }
    void gridsDrawAsTheAxesOwnWould()
    {
        QFETCH(QString, view);
        QFETCH(int, width);
        QFETCH(int, height);
        UirGraph g;
        UirGraph::Style style;
        style.color = kColour;
        const int plots = view == "stacked" ? 4 : 1;
        for (int k = 0; k < plots; k++) {
            std::vector<float> ys(200);
            for (size_t i = 0; i < ys.size(); i++)
                ys[i] = float(std::sin(double(i) * 0.05 + k) * (k + 1) + (view == "log" ? 3 : 0));
            g.addPlot({}, ys, style);
        }
        g.setLogY(view == "log");
        g.setStacked(view == "stacked");
        g.refresh();
        g.legend->setVisible(false);
        if (view == "across zero")
            g.xAxis->setRange(-37.5, 180);
        if (view == "see-through pen")
            g.yAxis->grid()->setPen(QPen(QColor(0, 0, 0, 100), 0, Qt::DotLine));
        if (view == "sub grid")
            g.xAxis->grid()->setSubGridVisible(true);
        auto *grid = g.findChild<FastGrid *>();
        QVERIFY(grid);
        grid->setStripsAllowed(true);
        const QImage strips = g.toPixmap(width, height).toImage();
        grid->setStripsAllowed(false);
        const QImage own = g.toPixmap(width, height).toImage();
        QCOMPARE(strips, own);
        // And the grid is there at all.
        QVERIFY(own != QImage(own.size(), own.format()));
    }

    // On a screen at scale factor 2 the curve keeps its size and stays sharp:
    // twice the pixels each way, and no pixel blended with the background.
    void keepsItsSizeAndSharpnessAtAnyScale_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("disc");
        QTest::addColumn<int>("line");
        // A disc an odd number of pixels across, to sit on its point's pixel.
        QTest::newRow("scale 1") << 1.0 << 5 << 1;
        QTest::newRow("scale 2") << 2.0 << 11 << 2;
        QTest::newRow("scale 3") << 3.0 << 15 << 3;
    }
    void keepsItsSizeAndSharpnessAtAnyScale()
    {
        QFETCH(double, scale);
        QFETCH(int, disc);
        QFETCH(int, line);
        UirGraph g;
        g.setBufferDevicePixelRatio(scale);
        g.legend->setVisible(false);
        UirGraph::Style style;
        style.color = kColour;
        // A lone point (a marker alone) and a level line with one marker at
        // its start.
        const int lone = g.addPlot({}, {1.5f}, style);
        style.markerEvery = 1000;
        std::vector<float> level(200, 0.5f);
        g.addPlot({}, level, style);
        g.refresh();
        g.xAxis->setRange(-10, 210);
        g.yAxis->setRange(0, 2);
        const QImage both = g.toPixmap(600, 400, scale).toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(both.width(), qRound(600 * scale));
        g.plot(lone)->setVisible(false);
        const QImage levelOnly = g.toPixmap(600, 400, scale).toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb want = kColour.rgb();
        // The lone marker: what the level line does not explain.
        QRect box;
        for (int y = 0; y < both.height(); y++)
            for (int x = 0; x < both.width(); x++)
                if (both.pixel(x, y) == want && levelOnly.pixel(x, y) != want)
                    box |= QRect(x, y, 1, 1);
        QCOMPARE(box.size(), QSize(disc, disc));
        // The line's thickness, well away from its marker.
        const int column = levelOnly.width() / 2;
        int thickness = 0;
        for (int y = 0; y < levelOnly.height(); y++)
            thickness += levelOnly.pixel(column, y) == want;
        QCOMPARE(thickness, line);
        // Sharp: inside the plot every pixel of the curve's hue is the curve's
        // own colour, none half mixed with the white behind it.
        const QRect plot(g.axisRect()->rect().topLeft() * scale, g.axisRect()->rect().size() * scale);
        for (int y = plot.top() + 2; y < plot.bottom() - 2; y++)
            for (int x = plot.left() + 2; x < plot.right() - 2; x++) {
                const QRgb p = both.pixel(x, y);
                if (qBlue(p) > qRed(p) + 20)
                    QCOMPARE(p, want);
            }
    }

    // The marker is one round disc at every scale factor, whether the
    // picture's pixels are written straight (the screen, a copy, a PNG) or
    // through the painter (a printer, an unusual pixel format), and in the
    // legend: symmetric every way, its corners empty, and about the area of
    // a circle as wide.
    void markerIsOneRoundDiscAtEveryScale_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("across");
        QTest::newRow("scale 1") << 1.0 << 5;
        QTest::newRow("scale 1.25") << 1.25 << 7;
        QTest::newRow("scale 1.5") << 1.5 << 7;
        QTest::newRow("scale 2") << 2.0 << 11;
        QTest::newRow("scale 3") << 3.0 << 15;
    }
    void markerIsOneRoundDiscAtEveryScale()
    {
        QFETCH(double, scale);
        QFETCH(int, across);
        const QColor marker(Qt::cyan);
        UirGraph g;
        UirGraph::Style style;
        style.color = kColour;
        // A lone point: its marker alone in the plot.
        const int h = g.addPlot({}, {1.5f}, style);
        g.plot(h)->setName("lone");
        g.plot(h)->setMarker(marker, kMarker, 1);
        g.refresh();
        g.xAxis->setRange(-1, 1);
        g.yAxis->setRange(0, 2);
        const QImage pixels = g.toPixmap(400, 300, scale).toImage().convertToFormat(QImage::Format_RGB32);
        QImage painted(pixels.size(), QImage::Format_RGB888);
        painted.fill(Qt::white);
        {
            QCPPainter painter(&painted);
            painter.scale(scale, scale);
            g.toPainter(&painter, 400, 300);
        }
        const QPoint point = (QPointF(g.xAxis->coordToPixel(0), g.yAxis->coordToPixel(1.5)) * scale).toPoint();
        const QRect around(point - QPoint(2 * across, 2 * across), QSize(4 * across, 4 * across));
        const QRect legend(g.legend->outerRect().topLeft() * scale, g.legend->outerRect().size() * scale);
        QVERIFY(!around.intersects(legend));
        const QImage disc = footprint(pixels, around, marker);
        QCOMPARE(disc.size(), QSize(across, across));
        QCOMPARE(footprint(painted.convertToFormat(QImage::Format_RGB32), around, marker), disc);
        QCOMPARE(footprint(pixels, legend, marker), disc);
        QCOMPARE(disc.mirrored(true, false), disc);
        QCOMPARE(disc.mirrored(false, true), disc);
        QCOMPARE(disc.transformed(QTransform(0, 1, 1, 0, 0, 0)).convertToFormat(disc.format()), disc);
        const int last = across - 1;
        for (const QPoint corner : {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
            QCOMPARE(disc.pixel(corner), QColor(Qt::white).rgb());
        int area = 0;
        for (int y = 0; y < across; y++)
            for (int x = 0; x < across; x++)
                area += disc.pixel(x, y) != QColor(Qt::white).rgb();
        const double circle = M_PI * across * across / 4;
        QVERIFY2(std::abs(area - circle) < 0.1 * circle, qPrintable(QString("%1 pixels").arg(area)));
    }

    void nonFiniteValuesNeitherDrawNorScale()
    {
        UirGraph g;
        UirGraph::Style style;
        style.color = kColour;
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float inf = std::numeric_limits<float>::infinity();
        g.addPlot({}, {1, nan, 2, inf, -inf, 3}, style);
        g.addPlot({0, inf, 2, 1}, {5, 6, nan, 4}, style);
        g.refresh();
        QCOMPARE(g.xAxis->range().lower < 0.0 && g.xAxis->range().upper > 5.0, true);
        QVERIFY(g.xAxis->range().upper < 6.0);
        QVERIFY(g.yAxis->range().lower > 0.5 && g.yAxis->range().upper < 5.5);
        // Nothing but NaN: no range, and drawing it is harmless.
        UirGraph empty;
        empty.addPlot({}, {nan, nan}, style);
        empty.refresh();
        QVERIFY(!empty.toPixmap(200, 100).isNull());
    }

    // Values that stand for offset + value land where the plain values land
    // on axes moved by the offsets, pixel for pixel, by either way of
    // drawing; on a log axis where the sums land (exact floats here), to
    // within the rounding of the sums' logarithms.
    void offsetsDrawTheTrueValues_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("xOffset");
        QTest::addColumn<double>("yOffset");
        QTest::addColumn<QString>("view");
        QTest::addColumn<QRectF>("range"); // x and y about the offsets
        const double unix = 1700000835.9, negative = -2.5e7 - 0.3;
        const QRectF whole(QPointF(-20, -4), QPointF(3020, 4));
        QTest::newRow("row, Unix-time y") << "noisy" << 0.0 << unix << "" << whole;
        QTest::newRow("row, 0.1 steps zoomed to a few") << "steps" << 0.0 << unix << ""
                                                         << QRectF(QPointF(95, 9.55), QPointF(125, 12.45));
        QTest::newRow("row, negative offset zoomed") << "noisy" << 0.0 << negative << ""
                                                      << QRectF(QPointF(1000, -1), QPointF(1100, 1));
        QTest::newRow("rising x, both offsets") << "rising x" << 1700000000.3 << negative << ""
                                                << QRectF(QPointF(-10, -4), QPointF(760, 4));
        QTest::newRow("rising x, zoomed far in") << "rising x" << 1700000000.3 << unix << ""
                                                 << QRectF(QPointF(200.1, -2.5), QPointF(230.3, 2.5));
        QTest::newRow("back and forth, both offsets") << "back and forth" << 1e6 + 0.1 << unix << ""
                                                      << QRectF(QPointF(-5, -4), QPointF(5, 4));
        QTest::newRow("stacked, offsets of either sign") << "noisy" << 0.0 << unix << "stacked" << whole;
        QTest::newRow("log y") << "noisy" << 0.0 << 1024.0 << "log y" << QRectF(QPointF(-20, -30), QPointF(3020, 20));
        QTest::newRow("log y, back and forth") << "back and forth" << 512.0 << 1024.0 << "log y"
                                               << QRectF(QPointF(-5, -30), QPointF(5, 20));
    }
    void offsetsDrawTheTrueValues()
    {
        QFETCH(QString, kind);
        QFETCH(double, xOffset);
        QFETCH(double, yOffset);
        QFETCH(QString, view);
        QFETCH(QRectF, range);
        const Dataset d = offsetData(kind);
        const bool logY = view == "log y", stacked = view == "stacked";
        std::vector<double> yOffsets{yOffset};
        if (stacked)
            yOffsets.push_back(-2.5e7 - 0.3);
        for (const bool painter : {false, true}) {
            const QImage withOffsets = drawWithOffsets(d, xOffset, yOffsets, logY, stacked, range, true, painter);
            const QImage plain = drawWithOffsets(d, xOffset, yOffsets, logY, stacked, range, false, painter);
            QVERIFY(colourCount(plain) > 300);
            const double difference = maskDifference(withOffsets, plain);
            QVERIFY2(logY ? difference < 0.01 : difference == 0,
                     qPrintable(QString("%1: %2% of the pixels differ")
                                    .arg(painter ? "painter" : "pixels")
                                    .arg(difference * 100)));
        }
    }

    // On a log axis the values' logarithms are held relative to the
    // offset's, so steps of 0.1 at 1.7e9 (a billionth of a decade apart) stay
    // where every point drawn from the true values puts them.
    void logAxisAtALargeOffsetKeepsFineSteps()
    {
        const Dataset d = offsetData("steps");
        const double offset = 1700000835.9;
        UirGraph g;
        g.setLogY(true);
        g.legend->setVisible(false);
        UirGraph::Style style;
        style.color = kColour;
        g.setPlotOffsets(g.addPlot({}, d.ys, style), 0, offset);
        g.legend->setVisible(false);
        g.xAxis->setRange(95, 125);
        g.yAxis->setRange(offset + 9.55, offset + 12.45);
        const QImage fast = drawPlot(g, true);
        QVERIFY(colourCount(fast) > 300);
        const QImage reference = drawReference(g, d, 1, drawPlot(g, false), 0, offset);
        const double difference = maskDifference(fast, reference);
        QVERIFY2(difference < 0.01, qPrintable(QString("%1% of the pixels differ").arg(difference * 100)));
    }

    // Fitted, the view covers the true values, offset + least to offset +
    // greatest, with only the usual room around them; a log axis counts what
    // it leaves out by the true values too.
    void fittedViewCoversTheTrueValues_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("xOffset");
        QTest::addColumn<double>("yOffset");
        QTest::addColumn<bool>("logY");
        QTest::newRow("row, Unix-time y") << "steps" << 0.0 << 1700000835.9 << false;
        QTest::newRow("rising x, both offsets") << "rising x" << 1700000000.3 << -2.5e7 - 0.3 << false;
        QTest::newRow("back and forth, both offsets") << "back and forth" << -1e6 << 1e-3 << false;
        QTest::newRow("log y, Unix-time y") << "steps" << 0.0 << 1700000835.9 << true;
        // True values either side of 0: only those above it count.
        QTest::newRow("log y, small positive offset") << "noisy" << 0.0 << 1.0 << true;
        QTest::newRow("log y, small negative offset") << "rising x" << 3.0 << -0.5 << true;
    }
    void fittedViewCoversTheTrueValues()
    {
        QFETCH(QString, kind);
        QFETCH(double, xOffset);
        QFETCH(double, yOffset);
        QFETCH(bool, logY);
        const Dataset d = offsetData(kind);
        UirGraph g;
        UirGraph::Style style;
        style.color = kColour;
        const int h = g.addPlot(d.xs, d.ys, style);
        g.setLogY(logY);
        QVERIFY(g.setPlotOffsets(h, xOffset, yOffset));
        double xLo = INFINITY, xHi = -INFINITY, yLo = INFINITY, yHi = -INFINITY;
        long long left = 0;
        for (size_t i = 0; i < d.ys.size(); i++) {
            const double x = xOffset + (d.xs.empty() ? double(i) : double(d.xs[i]));
            const double y = yOffset + double(d.ys[i]);
            left += !(y > 0);
            if (logY && !(y > 0))
                continue;
            xLo = std::min(xLo, x);
            xHi = std::max(xHi, x);
            yLo = std::min(yLo, y);
            yHi = std::max(yHi, y);
        }
        QCOMPARE(g.plot(h)->nonPositiveCount(), left);
        QCOMPARE(g.note().isEmpty(), !logY || left == 0);
        const QCPRange x = g.xAxis->range(), y = g.yAxis->range();
        // All the data, and no more than 5% of its span beside it.
        QVERIFY2(x.lower <= xLo && x.lower >= xLo - 0.05 * (xHi - xLo) && x.upper >= xHi &&
                     x.upper <= xHi + 0.05 * (xHi - xLo),
                 qPrintable(QString("x %1 .. %2").arg(x.lower, 0, 'f', 6).arg(x.upper, 0, 'f', 6)));
        // Log y: in decades.
        const auto at = [logY](double v) { return logY ? std::log10(v) : v; };
        const double span = at(yHi) - at(yLo);
        QVERIFY2(at(y.lower) <= at(yLo) && at(y.lower) >= at(yLo) - 0.05 * span && at(y.upper) >= at(yHi) &&
                     at(y.upper) <= at(yHi) + 0.05 * span,
                 qPrintable(QString("y %1 .. %2").arg(y.lower, 0, 'f', 6).arg(y.upper, 0, 'f', 6)));
        // Ticks of large values with small steps read relative to a common
        // offset, written after the axis title (a log axis has ticks of its own).
        g.toPixmap(600, 400);
        for (QCPAxis *axis : {g.xAxis, g.yAxis}) {
            auto ticker = axis->ticker().dynamicCast<OffsetTicker>();
            if (axis == g.yAxis && logY)
                continue;
            QVERIFY(ticker);
            const QCPRange r = axis->range();
            const bool sliver = r.size() < 1e-3 * std::max(std::abs(r.lower), std::abs(r.upper));
            QCOMPARE(ticker->offsetText().isEmpty(), !sliver);
            QVERIFY(axis->label().endsWith(ticker->offsetText()));
        }
    }

    // A followed file that grew: measuring only the rows after those kept
    // gives what measuring them all does, wherever the values that are not
    // finite lie and whether x keeps rising; kept rows that do not fit the
    // cells, or a refresh not told of them, have the cells measured whole.
    void rowsKeptAreNotMeasuredAgain_data()
    {
        QTest::addColumn<QVector<float>>("xs"); // empty: against the row
        QTest::addColumn<QVector<float>>("ys");
        QTest::addColumn<int>("kept");
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const QVector<float> ys = {nan, 2, -1, 5, nan, 3, -7, nan};
        for (int kept = 0; kept <= ys.size(); kept++)
            QTest::addRow("against the row, %d kept", kept) << QVector<float>() << ys << kept;
        QTest::newRow("nothing finite kept") << QVector<float>() << QVector<float>{nan, nan, 4, 1} << 2;
        QTest::newRow("nothing finite after") << QVector<float>() << QVector<float>{4, 1, nan, nan} << 2;
        QTest::newRow("x rising on") << QVector<float>{0, 1, 2, 3, 4} << QVector<float>{1, 2, 3, 4, 5} << 3;
        QTest::newRow("x back at the join") << QVector<float>{0, 1, 2, 1, 4} << QVector<float>{1, 2, 3, 4, 5} << 3;
        QTest::newRow("x back after") << QVector<float>{0, 1, 2, 3, 0} << QVector<float>{1, 2, 3, 4, 5} << 3;
        QTest::newRow("x back in the kept") << QVector<float>{1, 0, 2, 3, 4} << QVector<float>{1, 2, 3, 4, 5} << 3;
    }
    void rowsKeptAreNotMeasuredAgain()
    {
        QFETCH(QVector<float>, xs);
        QFETCH(QVector<float>, ys);
        QFETCH(int, kept);
        const std::vector<float> allX(xs.begin(), xs.end()), allY(ys.begin(), ys.end());
        const std::vector<float> keptX(xs.begin(), xs.begin() + (xs.isEmpty() ? 0 : kept));
        const std::vector<float> keptY(ys.begin(), ys.begin() + kept);
        UirGraph::Style style;
        style.color = kColour;
        UirGraph whole, grown;
        const int w = whole.addPlot(allX, allY, style);
        grown.addPlot(keptX, keptY, style);
        grown.setNextRowsKept(kept);
        grown.removeAllPlots();
        const int g = grown.addPlot(allX, allY, style);
        const FastPlot *a = whole.plot(w), *b = grown.plot(g);
        QCOMPARE(b->rising(), a->rising());
        QCOMPARE(b->nonPositiveCount(), a->nonPositiveCount());
        for (const QCP::SignDomain sign : {QCP::sdBoth, QCP::sdPositive}) {
            bool foundA = false, foundB = false;
            const QCPRange keysA = a->getKeyRange(foundA, sign), keysB = b->getKeyRange(foundB, sign);
            QCOMPARE(foundB, foundA);
            QCOMPARE(keysB, keysA);
            const QCPRange valuesA = a->getValueRange(foundA, sign), valuesB = b->getValueRange(foundB, sign);
            QCOMPARE(foundB, foundA);
            QCOMPARE(valuesB, valuesA);
        }
    }

    // A long column is measured in pieces on both cores: its extremes and
    // its count of values at or below 0 are the whole column's, wherever
    // they lie, at the pieces' edges too.
    void aLongColumnIsMeasuredWhole()
    {
        const size_t piece = size_t(1) << 20, n = 2 * piece + 12345;
        UirGraph::Style style;
        style.color = kColour;
        for (const size_t at : {size_t(0), piece - 1, piece, 2 * piece, n - 1}) {
            std::vector<float> ys(n, 1.0f);
            ys[at] = -5;
            ys[(at + piece + 3) % n] = 9;
            ys[(at + 2 * piece + 7) % n] = 0.5f;
            UirGraph g;
            const FastPlot *p = g.plot(g.addPlot(std::vector<float>(), ys, style));
            bool found = false;
            const QCPRange values = p->getValueRange(found, QCP::sdBoth);
            QVERIFY(found);
            QCOMPARE(values, QCPRange(-5, 9));
            QCOMPARE(p->getValueRange(found, QCP::sdPositive), QCPRange(0.5, 9));
            QCOMPARE(p->nonPositiveCount(), 1LL);
        }
    }

    // What was measured of the rows kept is taken as the caller says: so
    // a refresh told of them does not look at them again, and one that was
    // not told, or told of more rows than the plot before had, does.
    void onlyARefreshToldOfTheRowsTakesTheirMeasure()
    {
        UirGraph::Style style;
        style.color = kColour;
        for (const int told : {0, 3, 4}) {
            UirGraph g;
            g.addPlot(std::vector<float>(), std::vector<float>{1, 2, 3}, style);
            g.setNextRowsKept(told);
            g.removeAllPlots();
            // Not the rows measured: only a graph that measures again sees 100.
            const int h = g.addPlot(std::vector<float>(), std::vector<float>{100, 2, 3, 4}, style);
            bool found = false;
            const QCPRange values = g.plot(h)->getValueRange(found, QCP::sdBoth);
            QVERIFY(found);
            QCOMPARE(values.upper, told == 3 ? 4.0 : 100.0);
        }
    }
};

QTEST_MAIN(FastPlotTest)
#include "fast_plot_test.moc"
