// The graph's pictures from the program, offscreen: an SVG and a PDF are
// vector pictures of what the PNG shows (lines as lines, markers as shapes
// at their points, no embedded bitmaps), and View > Markers turns the
// markers off and on in the window, the copy and the saved files alike.
#include "support/viewer_panel.h"
#include "app/app.h"
#include "colvantrix_ids.h"
#include "dataset/dataset.h"
#include "graph/graph.h"
#include "registry.h"
#include "uirgraph.h"
#include "uiruntime.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

const QSize kSize(800, 500);

UirGraph *graph() { return qobject_cast<UirGraph *>(uir::panel(panelHandle)->controls.value(PANEL_GRAPH)); }
QAction *item(int id) { return uir::panel(panelHandle)->menuItems.value(id); }

void setChecked(int id, bool on)
{
    if (item(id)->isChecked() != on)
        item(id)->trigger();
}

// Curves that wander and cross; `flat` ones are level lines, one a column.
void fill(int columns, int rows, bool flat = false)
{
    for (int k = 0; k < columns; k++)
        for (int r = 0; r < rows; r++)
            data.column[k][r] = flat ? float(k + 1) : float(std::sin(r * 0.2 + k) * (k + 1) + 3 * k);
    data.numColumns = columns;
    data.numRows = rows;
}

QColor columnColour(int k) { return QColor(QRgb(data.plotColor[k])); }

// How much of `colour` over the white background pixel `p` holds, from 0
// to 1, or 0 when `p` is no blend of the two (text, grid, another curve).
double share(QRgb p, const QColor &colour)
{
    const int want[3] = {colour.red(), colour.green(), colour.blue()};
    const int got[3] = {qRed(p), qGreen(p), qBlue(p)};
    double sum = 0, lo = 2, hi = -1;
    int counted = 0;
    for (int c = 0; c < 3; c++) {
        if (255 - want[c] < 100) {
            if (got[c] < 255 - 60)
                return 0;
            continue;
        }
        const double a = double(255 - got[c]) / double(255 - want[c]);
        sum += a;
        lo = std::min(lo, a);
        hi = std::max(hi, a);
        counted++;
    }
    return counted && hi - lo < 0.25 ? sum / counted : 0;
}

// The pixels mostly of `colour`.
QVector<QPoint> inked(const QImage &image, const QColor &colour)
{
    QVector<QPoint> points;
    for (int y = 0; y < image.height(); y++)
        for (int x = 0; x < image.width(); x++)
            if (share(image.pixel(x, y), colour) >= 0.5)
                points.append(QPoint(x, y));
    return points;
}

// How many of `points` have none of `image`'s pixels of `colour` within one
// pixel: ink that is in one picture and nowhere near in the other.
int strays(const QVector<QPoint> &points, const QImage &image, const QColor &colour)
{
    int n = 0;
    for (const QPoint &p : points) {
        bool near = false;
        for (int dy = -1; dy <= 1 && !near; dy++)
            for (int dx = -1; dx <= 1 && !near; dx++)
                near = image.rect().contains(p + QPoint(dx, dy)) &&
                       share(image.pixel(p + QPoint(dx, dy)), colour) >= 0.5;
        n += !near;
    }
    return n;
}

QByteArray saved(const QString &path)
{
    if (SaveGraphToFile(panelHandle, PANEL_GRAPH, path.toUtf8().constData()) != 0)
        return QByteArray();
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QImage rasterised(const QByteArray &svg, const QSize &size)
{
    QSvgRenderer renderer(svg);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (!renderer.isValid())
        return QImage();
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

// How many polylines an SVG draws with square ends in `colour`: the lines
// of its curve, drawn in groups that give their stroke.
int curveLines(const QByteArray &svg, const QColor &colour)
{
    const QRegularExpression group(
        QString("<g [^>]*stroke=\"%1\"[^>]*stroke-linecap=\"square\"[^>]*>(.*?)</g>").arg(colour.name()),
        QRegularExpression::DotMatchesEverythingOption);
    int lines = 0;
    for (auto it = group.globalMatch(QString::fromUtf8(svg)); it.hasNext();)
        lines += int(it.next().captured(1).count(QLatin1String("<polyline")));
    return lines;
}

// The tallest run of `colour` in any pixel column: 1 for a level line, the
// marker's height where a marker sits on it.
int tallest(const QImage &image, const QColor &colour)
{
    int best = 0;
    for (int x = 0; x < image.width(); x++) {
        int run = 0;
        for (int y = 0; y < image.height(); y++) {
            run = image.pixel(x, y) == colour.rgb() ? run + 1 : 0;
            best = std::max(best, run);
        }
    }
    return best;
}

} // namespace

class GraphPictureTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(startViewerPanel("graph_picture_test", false));
        graph()->resize(kSize);
    }
    void cleanupTestCase()
    {
        DiscardPanel(panelHandle);
        Finish();
    }
    void cleanup()
    {
        status = 0;
        QCOMPARE(SetGraphRowBreaks(panelHandle, PANEL_GRAPH, nullptr, 0), 0);
        setChecked(MENUBAR_VIEW_STACKED, false);
        setChecked(MENUBAR_VIEW_MARKERS, true);
    }

    // The SVG, drawn at the PNG's size, puts each curve's ink where the PNG
    // has it, and both vector files hold no bitmap.
    void vectorPicturesShowWhatThePngShows_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<int>("rows");
        for (const char *view : {"rows", "zoomed in", "X data", "stacked", "no markers", "blank lines",
                                 "X data, blank lines"})
            QTest::newRow(view) << QString(view) << 60;
        QTest::newRow("dense") << "rows" << 20000;
    }
    void vectorPicturesShowWhatThePngShows()
    {
        QFETCH(QString, view);
        QFETCH(int, rows);
        fill(3, rows);
        status = view.startsWith("X data");
        setChecked(MENUBAR_VIEW_STACKED, view == "stacked");
        setChecked(MENUBAR_VIEW_MARKERS, view != "no markers");
        Refresh_Graph_all();
        // Rows in three stretches, as a file with two blank lines gives them.
        const int breaks[] = {20, 40};
        const bool blankLines = view.endsWith("blank lines");
        if (blankLines)
            QCOMPARE(SetGraphRowBreaks(panelHandle, PANEL_GRAPH, breaks, 2), 0);
        if (view == "zoomed in") {
            // Lines and markers run out of the plot on every side.
            graph()->xAxis->setRange(10.5, 30.5);
            graph()->yAxis->setRange(-0.5, 4.5);
        }
        QTemporaryDir out;
        QVERIFY(out.isValid());
        const QByteArray pngBytes = saved(out.filePath("g.png"));
        const QByteArray svg = saved(out.filePath("g.svg"));
        const QByteArray pdf = saved(out.filePath("g.pdf"));
        QVERIFY(!pngBytes.isEmpty() && !svg.isEmpty() && !pdf.isEmpty());
        QVERIFY2(!svg.contains("<image"), "the SVG holds a bitmap");
        QVERIFY2(!pdf.contains("/Subtype /Image"), "the PDF holds a bitmap");
        QVERIFY2(svg.contains("<text"), "the SVG's words are not text");

        const QImage png = QImage::fromData(pngBytes).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(png.size(), kSize);
        const QImage drawn = rasterised(svg, png.size());
        QVERIFY(!drawn.isNull());
        for (int k = status ? 1 : 0; k < 3; k++) {
            const QColor colour = columnColour(k);
            const QVector<QPoint> inPng = inked(png, colour), inSvg = inked(drawn, colour);
            QVERIFY(inPng.size() > 100);
            const int apart = strays(inPng, drawn, colour) + strays(inSvg, png, colour);
            const double share = double(apart) / double(inPng.size() + inSvg.size());
            QVERIFY2(share < 0.02, qPrintable(QString("column %1: %2 of %3 + %4 pixels apart")
                                                  .arg(k + 1).arg(apart).arg(inPng.size()).arg(inSvg.size())));
            const double ratio = double(inSvg.size()) / double(inPng.size());
            QVERIFY2(ratio > 0.85 && ratio < 1.15, qPrintable(QString("column %1: %2 pixels in the SVG, %3 in the PNG")
                                                                  .arg(k + 1).arg(inSvg.size()).arg(inPng.size())));
            // Markers are round dots in the curve's colour; its lines end
            // square.
            const QRegularExpression dots(QString("stroke=\"%1\"[^>]*stroke-linecap=\"round\"").arg(colour.name()));
            QCOMPARE(QString::fromUtf8(svg).contains(dots), view != "no markers");
            // Each stretch of rows is a line of its own; in view whole, one
            // line joins all the rows.  The legend's sample is one more.
            if ((view == "rows" && rows == 60) || blankLines)
                QCOMPARE(curveLines(svg, colour), (blankLines ? 3 : 1) + 1);
        }
    }

    // View > Markers: on at start; off draws the lines alone in the window's
    // picture, its copy and the saved file, and stays off through a refresh.
    void markersItemTurnsMarkersOffAndOn()
    {
        QVERIFY(item(MENUBAR_VIEW_MARKERS)->isCheckable());
        QVERIFY(item(MENUBAR_VIEW_MARKERS)->isChecked());
        QCOMPARE(item(MENUBAR_VIEW_MARKERS)->shortcut(), QKeySequence("Ctrl+M"));
        fill(2, 12, true);
        Refresh_Graph_all();
        const QColor colour = columnColour(1);
        auto shown = [&] { return graph()->toPixmap(kSize.width(), kSize.height()).toImage(); };
        QCOMPARE(tallest(shown(), colour), 5);

        setChecked(MENUBAR_VIEW_MARKERS, false);
        QCOMPARE(tallest(shown(), colour), 1);
        Refresh_Graph_all();
        QCOMPARE(tallest(shown(), colour), 1);
        mnuCopy(0, MENUBAR_EDIT_COPY, nullptr, panelHandle);
        QCOMPARE(tallest(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), colour), 1);
        QTemporaryDir out;
        const QByteArray png = saved(out.filePath("off.png"));
        QCOMPARE(tallest(QImage::fromData(png).convertToFormat(QImage::Format_RGB32), colour), 1);

        setChecked(MENUBAR_VIEW_MARKERS, true);
        QCOMPARE(tallest(shown(), colour), 5);
    }
};

QTEST_MAIN(GraphPictureTest)
#include "graph_picture_test.moc"
