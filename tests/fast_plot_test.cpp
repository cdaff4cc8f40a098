// The graph's plottable against a reference that draws every segment and
// every marker: for each kind of data the two pictures must agree on the
// pixels of each colour, to within 1%.
#include "fast_plot.h"
#include "uirgraph.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

const QColor kColour(0, 0, 255);
const int kMarker = 5;

struct Dataset {
    std::vector<float> xs, ys;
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

// Every segment and every marker, straight from the data.
QImage drawReference(UirGraph &g, const Dataset &d, int markerEvery, QImage base)
{
    QPainter p(&base);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setClipRect(g.axisRect()->rect());
    QPen pen(kColour, 1.0);
    pen.setCosmetic(true);
    p.setPen(pen);
    QPixmap disc(kMarker, kMarker);
    disc.fill(Qt::transparent);
    {
        QPainter dp(&disc);
        dp.setPen(Qt::NoPen);
        dp.setBrush(kColour);
        dp.drawEllipse(QRectF(0, 0, kMarker, kMarker));
    }
    std::vector<QPointF> points;
    auto flush = [&] {
        if (points.size() >= 2)
            p.drawPolyline(points.data(), int(points.size()));
        points.clear();
    };
    std::vector<QPoint> markers;
    for (size_t i = 0; i < d.ys.size(); i++) {
        const double x = d.xs.empty() ? double(i) : d.xs[i];
        const double y = d.ys[i];
        if (!std::isfinite(x) || !std::isfinite(y)) {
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
        p.drawPixmap(m.x() - kMarker / 2, m.y() - kMarker / 2, disc);
    return base;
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

} // namespace

class FastPlotTest : public QObject {
    Q_OBJECT

private slots:
    void pictureMatchesEveryPointDrawn_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("zoom"); // the part of the x range in view
        QTest::addColumn<int>("markerEvery");
        for (const char *kind : {"smooth", "noisy", "holes", "back and forth"}) {
            for (int every : {1, 200}) {
                // Sparse markers leave the lines to be compared.
                const QString name = QString("%1, markers every %2").arg(kind).arg(every);
                QTest::newRow(qPrintable(name)) << QString(kind) << 1.0 << every;
                QTest::newRow(qPrintable(name + ", zoomed")) << QString(kind) << 0.1 << every;
            }
        }
    }

    void pictureMatchesEveryPointDrawn()
    {
        QFETCH(QString, kind);
        QFETCH(double, zoom);
        QFETCH(int, markerEvery);
        const Dataset d = make(kind);
        UirGraph g;
        g.legend->setVisible(false);
        UirGraph::Style style;
        style.color = kColour;
        style.markerEvery = markerEvery;
        g.addPlot(d.xs, d.ys, style);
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
};

QTEST_MAIN(FastPlotTest)
#include "fast_plot_test.moc"
