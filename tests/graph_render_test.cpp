// The program's graph drawn by the real run-time, offscreen: which colours
// reach the picture in each mode, and that bad values leave the rest
// readable.
#include "support/viewer_panel.h"
#include "app/app.h"
#include "colvantrix_ids.h"
#include "dataset/dataset.h"
#include "graph/graph.h"
#include "registry.h"
#include "uirgraph.h"
#include "uiruntime.h"

#include <QImage>
#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// Colour expected in the picture for column k, as red, green and blue without alpha. No two are
// alike, so a pixel count can be put down to one column.
const QRgb kColours[10] = {0xFF0000, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF00FF,
                           0xFFFF00, 0x800000, 0x000080, 0x008000, 0x008080};

// Only exact matches count, so pixels blended at a curve's edge are left out. The scan lines are
// read as 32-bit pixels, which is why render() converts first; the mask drops the top byte, which
// that format fills with 0xFF.
int countColour(const QImage &img, QRgb rgb)
{
    int n = 0;
    for (int y = 0; y < img.height(); y++) {
        const QRgb *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < img.width(); x++)
            if ((line[x] & 0xFFFFFF) == rgb)
                n++;
    }
    return n;
}

// Looks the control up by the current panelHandle at each call. A control of another class would
// give null, which the callers do not test for.
UirGraph *graphWidget() { return qobject_cast<UirGraph *>(uir::panel(panelHandle)->controls.value(PANEL_GRAPH)); }

QImage render()
{
    UirGraph *g = graphWidget();
    return g->toPixmap(800, 500).toImage().convertToFormat(QImage::Format_RGB32);
}

// Column k swings k + 1 either side of 3k: column 2 runs between about 3 and 9. Column 0 stays
// within -1 to 1, which also bounds x in X-data mode.
void fill(int columns, int rows)
{
    for (int k = 0; k < columns; k++)
        for (int r = 0; r < rows; r++)
            data.column[k][r] = float(std::sin(r * 0.2 + k) * (k + 1) + 3 * k);
    data.numColumns = columns;
    data.numRows = rows;
}

} // namespace

class GraphRenderTest : public QObject {
    Q_OBJECT

private slots:
    // One panel serves all the tests here, so data, status and plots carry over; each test fills
    // the columns and sets the mode before it refreshes.
    void initTestCase()
    {
        QVERIFY(startViewerPanel("graph_render_test", false));
    }
    void cleanupTestCase()
    {
        DiscardPanel(panelHandle);
        Finish();
    }

    void drawnColumnsShowTheirColoursAndNoOthers_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("columns");
        QTest::newRow("rows, 3 columns") << 0 << 3;
        QTest::newRow("X data, 3 columns") << 1 << 3;
        QTest::newRow("rows, 10 columns") << 0 << 10;
        QTest::newRow("X data, 1 column") << 1 << 1;
    }
    void drawnColumnsShowTheirColoursAndNoOthers()
    {
        QFETCH(int, mode);
        QFETCH(int, columns);
        fill(columns, 60);
        status = mode;
        Refresh_Graph_all();
        const QImage img = render();
        // In X-data mode column 0 gives x and has no curve of its own: three columns make two
        // plots, and one column makes none.
        const int first = mode ? 1 : 0;
        QCOMPARE(graphWidget()->plotCount(), std::max(0, columns - first));
        for (int k = 0; k < 10; k++) {
            const bool drawn = k >= first && k < columns;
            const int n = countColour(img, kColours[k]);
            if (drawn)
                QVERIFY2(n > 50, qPrintable(QString("column %1 has %2 pixels").arg(k).arg(n)));
            else
                QVERIFY2(n == 0, qPrintable(QString("undrawn column %1 has %2 pixels").arg(k).arg(n)));
        }
        QCOMPARE(graphWidget()->xAxis->label(), QString(mode ? "Column 1" : "Row"));
    }

    // Counts the curves in three places, the graph's own plots, the plottables and the legend, so
    // an entry left behind in just one of them shows.
    void togglingLeavesExactlyTheExpectedPlots()
    {
        fill(4, 30);
        for (int mode : {1, 0, 1, 0, 1}) {
            status = mode;
            Refresh_Graph_all();
            QCOMPARE(graphWidget()->plotCount(), mode ? 3 : 4);
            QCOMPARE(graphWidget()->plottableCount(), mode ? 3 : 4);
            QCOMPARE(graphWidget()->legend->itemCount(), mode ? 3 : 4);
        }
    }

    void nanAndInfinityDoNotBreakTheOthersScale()
    {
        fill(2, 50);
        data.column[1][10] = std::numeric_limits<float>::quiet_NaN();
        data.column[1][20] = std::numeric_limits<float>::infinity();
        data.column[1][30] = -std::numeric_limits<float>::infinity();
        for (int mode : {0, 1}) {
            status = mode;
            Refresh_Graph_all();
            // The finite values run from about -1 to 5, so a span under 100 shows that neither
            // infinity stretched the scale.
            const QCPRange y = graphWidget()->yAxis->range();
            QVERIFY(std::isfinite(y.lower) && std::isfinite(y.upper));
            QVERIFY(y.upper - y.lower < 100);
            const QImage img = render();
            QVERIFY(countColour(img, kColours[1]) > 50);
        }
        // A bad x in X-data mode: that point goes, the curve stays.
        data.column[0][5] = std::numeric_limits<float>::infinity();
        // Column 1 still holds its three bad values, so this refresh meets bad x and bad y
        // together.
        status = 1;
        Refresh_Graph_all();
        const QCPRange x = graphWidget()->xAxis->range();
        QVERIFY(std::isfinite(x.lower) && std::isfinite(x.upper) && x.upper - x.lower < 100);
    }
};

QTEST_MAIN(GraphRenderTest)
#include "graph_render_test.moc"
