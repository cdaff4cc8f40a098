// The program's graph laid out in its window, offscreen: one plot per column
// readable from 1 to 10 columns at every scale factor, and the legend inside
// the plot, outside it or hidden, in the window and in its pictures.
//
// A window of 1000 x 700 device pixels at scale factor s is 1000/s x 700/s
// to the layout, which sees sizes in device-independent pixels and fonts at
// the same size in them: that is the size each case lays the window out at.
#include "support/viewer_panel.h"
#include "app/app.h"
#include "colvantrix_ids.h"
#include "dataset/dataset.h"
#include "fast_plot.h"
#include "graph/graph.h"
#include "registry.h"
#include "uirgraph.h"
#include "uiruntime.h"

#include <QAction>
#include <QMainWindow>
#include <QPaintEngine>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

UirGraph *graph() { return qobject_cast<UirGraph *>(uir::panel(panelHandle)->controls.value(PANEL_GRAPH)); }
QMainWindow *window() { return qobject_cast<QMainWindow *>(uir::panel(panelHandle)->window.data()); }
QAction *item(int id) { return uir::panel(panelHandle)->menuItems.value(id); }
QScrollArea *scrollArea() { return qobject_cast<QScrollArea *>(graph()->parentWidget()->parentWidget()); }

void setChecked(int id, bool on)
{
    if (item(id)->isChecked() != on)
        item(id)->trigger();
}

// What the data looks like to the axes.
enum Shape {
    Waves,   // a wave a column, each about its own level
    Decades, // values over eight decades, for a log axis
    Offset,  // waves, and column 2 a small wave on 1e6, labelled by offset
};

// Draws `columns` columns of 60 rows of `shape`, against the row.
void draw(int columns, Shape shape)
{
    for (int k = 0; k < columns; k++)
        for (int r = 0; r < 60; r++) {
            const double wave = std::sin(r * 0.2 + k);
            double v = wave * (k + 1) + 3 * k;
            if (shape == Decades)
                v = std::pow(10.0, 4 * (wave + 1));
            else if (shape == Offset && k == 1)
                v = 1e6 + 10 * wave;
            data.column[k][r] = float(v);
        }
    data.numColumns = columns;
    data.numRows = 60;
    status = 0;
    Refresh_Graph_all();
}

// Lets the window lay itself out: the graph asks for the height its plots
// need once a layout has shown it, and the scroll area answers.
void settle()
{
    for (int i = 0; i < 4; i++) {
        QCoreApplication::processEvents();
        graph()->replot();
    }
}

// A text as drawn, and the box it covers in the widget's pixels.
struct DrawnText {
    QString text;
    QRectF box;
};

// A paint device that keeps the text drawn on it and nothing else.
class TextRecorder : public QPaintDevice {
public:
    TextRecorder(QSize size, const QWidget *like) : m_size(size), m_like(like), m_engine(&texts) {}
    QPaintEngine *paintEngine() const override { return &m_engine; }
    QList<DrawnText> texts;

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return m_like->logicalDpiX();
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return m_like->logicalDpiY();
        case PdmWidthMM:
            return qRound(m_size.width() * 25.4 / m_like->logicalDpiX());
        case PdmHeightMM:
            return qRound(m_size.height() * 25.4 / m_like->logicalDpiY());
        default: // colours
            return m_like->depth();
        }
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(QList<DrawnText> *texts) : QPaintEngine(AllFeatures), m_texts(texts) {}
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState &) override {}
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
        void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath &) override {}
        void drawRects(const QRectF *, int) override {}
        void drawLines(const QLineF *, int) override {}
        void drawEllipse(const QRectF &) override {}
        void drawPoints(const QPointF *, int) override {}
        void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
        void drawTextItem(const QPointF &at, const QTextItem &item) override
        {
            const QFontMetricsF metrics(item.font());
            const QRectF box(at.x(), at.y() - metrics.ascent(), metrics.horizontalAdvance(item.text()),
                             metrics.height());
            m_texts->append({item.text(), painter()->transform().mapRect(box)});
        }
        Type type() const override { return User; }

    private:
        QList<DrawnText> *m_texts;
    };
    QSize m_size;
    const QWidget *m_like;
    mutable Engine m_engine;
};

// Every text the graph draws at its own size, as the screen shows it.
QList<DrawnText> textsDrawn(UirGraph *g)
{
    TextRecorder device(g->size(), g);
    QCPPainter painter(&device);
    g->toPainter(&painter, g->width(), g->height());
    painter.end();
    return device.texts;
}

// Where two texts drawn in the graph overlap, or one reaches outside it:
// "" when none does.
QString misplacedText(const UirGraph *g, const QList<DrawnText> &texts)
{
    const QRectF inside = QRectF(g->rect()).adjusted(-0.5, -0.5, 0.5, 0.5);
    for (int i = 0; i < texts.size(); i++) {
        if (!inside.contains(texts[i].box))
            return texts[i].text + " outside the graph";
        for (int j = 0; j < i; j++)
            if (texts[i].box.adjusted(0.5, 0.5, -0.5, -0.5).intersects(texts[j].box))
                return texts[i].text + " over " + texts[j].text;
    }
    return QString();
}

// The words of `texts`, in the order drawn.
QStringList wordsOf(const QList<DrawnText> &texts)
{
    QStringList words;
    for (const DrawnText &t : texts)
        words << t.text;
    return words;
}

// The seconds of 2026-12-18 10:00:00 UTC, where the time cases start.
const double kMorning = 1797588000;

// Draws in X-data mode `columns` columns of 60 rows of which the first is
// the x: times of `kind` from `from` over `span` seconds, against which
// column 2 is a wave and column 3, when there is one, times of day about
// noon.  The true values are set as the reading would set them: the
// offsets, then what they are.
void drawTimes(int kind, double from, double span, int columns)
{
    for (int r = 0; r < 60; r++) {
        data.column[0][r] = float(span * r / 59);
        data.column[1][r] = float(std::sin(r * 0.2));
        data.column[2][r] = float(3600 * std::sin(r * 0.1));
    }
    data.numColumns = columns;
    data.numRows = 60;
    status = 1;
    Refresh_Graph_all();
    for (int k = 1; k < columns; k++) {
        const int h = data.plotHandle[k];
        QCOMPARE(SetPlotOffsets(panelHandle, PANEL_GRAPH, h, from, k == 2 ? 12 * 3600 : 0), 0);
        QCOMPARE(SetPlotTimeAxis(panelHandle, PANEL_GRAPH, h, UIR_AXIS_X, kind, 3, 0), 0);
        if (k == 2)
            QCOMPARE(SetPlotTimeAxis(panelHandle, PANEL_GRAPH, h, UIR_AXIS_Y, UIR_VALUES_TIMES_OF_DAY, 0, 0), 0);
    }
}

// The tick labels a value axis shows (blank ones left out).
int labelsShown(const QCPAxis *axis)
{
    int n = 0;
    for (const QString &label : axis->tickVectorLabels())
        n += !label.isEmpty();
    return n;
}

} // namespace

class GraphLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(startViewerPanel("graph_layout_test", true));
        QVERIFY(QTest::qWaitForWindowExposed(window()));
    }
    void cleanupTestCase()
    {
        DiscardPanel(panelHandle);
        Finish();
    }
    void cleanup()
    {
        status = 0;
        setChecked(MENUBAR_VIEW_STACKED, false);
        setChecked(MENUBAR_VIEW_LOG_Y, false);
        item(MENUBAR_VIEW_LEGEND_OUTSIDE)->trigger();
    }

    // Before anything is chosen: the menu and the graph agree.
    void legendStartsOutsideAndTakesNoOtherPlace()
    {
        QCOMPARE(graph()->legendPlacement(), int(UIR_LEGEND_OUTSIDE));
        QVERIFY(item(MENUBAR_VIEW_LEGEND_OUTSIDE)->isChecked());
        QVERIFY(!item(MENUBAR_VIEW_LEGEND_INSIDE)->isChecked());
        QVERIFY(!item(MENUBAR_VIEW_LEGEND_HIDDEN)->isChecked());
        for (int place : {-1, 3})
            QCOMPARE(SetGraphAttribute(panelHandle, PANEL_GRAPH, UIR_GRAPH_LEGEND, place), UIR_ERR_BAD_ARGUMENT);
        QCOMPARE(graph()->legendPlacement(), int(UIR_LEGEND_OUTSIDE));
    }

    // ---- One plot per column, at every size ----------------------------------

    void stackedPlotsStayReadable_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("shape");
        QTest::addColumn<bool>("logY");
        for (double scale : {1.0, 1.5, 2.0})
            for (int columns = 1; columns <= 10; columns++)
                QTest::addRow("%d columns at scale %g", columns, scale)
                    << columns << scale << int(columns == 10 ? Offset : Waves) << false;
        QTest::newRow("log axis over 8 decades, 10 columns at scale 2") << 10 << 2.0 << int(Decades) << true;
        QTest::newRow("log axis over 8 decades, 3 columns at scale 1") << 3 << 1.0 << int(Decades) << true;
    }
    void stackedPlotsStayReadable()
    {
        QFETCH(int, columns);
        QFETCH(double, scale);
        QFETCH(int, shape);
        QFETCH(bool, logY);
        window()->resize(qRound(1000 / scale), qRound(700 / scale));
        draw(columns, Shape(shape));
        setChecked(MENUBAR_VIEW_STACKED, true);
        setChecked(MENUBAR_VIEW_LOG_Y, logY);
        settle();
        UirGraph *g = graph();
        const QList<QCPAxisRect *> plots = g->axisRects();
        QCOMPARE(plots.size(), columns);

        // Every plot tall enough to read its curve, or the view scrolls.
        QVERIFY(g->minimumPlotHeight() >= 2 * QFontMetrics(g->yAxis->tickLabelFont()).height());
        for (QCPAxisRect *r : plots)
            QVERIFY2(r->rect().height() >= g->minimumPlotHeight(),
                     qPrintable(QString("a plot %1 high").arg(r->rect().height())));
        QScrollArea *area = scrollArea();
        QVERIFY(area);
        QCOMPARE(g->width(), area->viewport()->width());
        QCOMPARE(area->verticalScrollBar()->isVisible(), g->height() > area->viewport()->height());
        QVERIFY(g->height() >= area->viewport()->height());

        // Two labels on every value axis, so that its scale can be read.
        for (QCPAxis *y : g->valueAxes())
            QVERIFY2(labelsShown(y) >= 2, qPrintable(y->tickVectorLabels().join(' ')));

        // Every text inside the graph, none over another, and each plot's
        // name whole beside it.
        const QList<DrawnText> texts = textsDrawn(g);
        const QString misplaced = misplacedText(g, texts);
        QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced));
        const QStringList seen = wordsOf(texts);
        // Beside its plot (along it when alone) and in the legend.
        for (int n = 1; n <= columns; n++)
            QVERIFY2(seen.count(QString("Column %1").arg(n)) == 2, qPrintable(seen.join('|')));
        QVERIFY(seen.contains("Row"));
        if (shape == Offset)
            QVERIFY2(seen.contains("+1e6"), qPrintable(seen.join('|')));
    }

    // ---- Times on the axes ----------------------------------------------------------

    // Time labels, longer than most numbers, keep as clear of each other
    // and of the titles, in one plot and stacked, at every scale.
    void timeLabelsStayReadable_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("span");
        QTest::addColumn<double>("scale");
        QTest::addColumn<bool>("stacked");
        QTest::addColumn<QString>("shared"); // written by the x title
        const struct {
            const char *name;
            int kind;
            double from, span;
            const char *shared;
        } ranges[] = {
            {"2 s", UIR_VALUES_DATE_TIMES, kMorning, 2, "2026-12-18"},
            {"10 min", UIR_VALUES_DATE_TIMES, kMorning, 600, "2026-12-18"},
            {"6 h", UIR_VALUES_DATE_TIMES, kMorning - 4 * 3600, 6 * 3600, "2026-12-18"},
            {"3 days", UIR_VALUES_DATE_TIMES, kMorning, 3 * 86400, "2026"},
            {"2 months", UIR_VALUES_DATE_TIMES, kMorning - 60 * 86400, 60 * 86400, "2026"},
            {"5 years", UIR_VALUES_DATE_TIMES, kMorning - 5 * 365 * 86400.0, 5 * 365 * 86400.0, ""},
            {"times of day across midnight", UIR_VALUES_TIMES_OF_DAY, 22 * 3600, 4 * 3600, ""},
        };
        for (const auto &r : ranges)
            for (double scale : {1.0, 2.0})
                for (bool stacked : {false, true})
                    QTest::addRow("%s at scale %g%s", r.name, scale, stacked ? ", stacked" : "")
                        << r.kind << r.from << r.span << scale << stacked << QString(r.shared);
    }
    void timeLabelsStayReadable()
    {
        QFETCH(int, kind);
        QFETCH(double, from);
        QFETCH(double, span);
        QFETCH(double, scale);
        QFETCH(bool, stacked);
        QFETCH(QString, shared);
        window()->resize(qRound(1000 / scale), qRound(700 / scale));
        drawTimes(kind, from, span, 3);
        setChecked(MENUBAR_VIEW_STACKED, stacked);
        settle();
        UirGraph *g = graph();
        const QList<DrawnText> texts = textsDrawn(g);
        const QString misplaced = misplacedText(g, texts);
        QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced));
        // Times along x, and in the times of day of column 3 when it has a
        // plot of its own; what the x labels share by its title.
        const QStringList seen = wordsOf(texts);
        const QRegularExpression time("^(\\+1d )?\\d\\d:\\d\\d(:\\d\\d(\\.\\d+)?)?$");
        QVERIFY2(seen.filter(time).size() >= (stacked || span < 86400 ? 2 : 0), qPrintable(seen.join('|')));
        QVERIFY2(shared.isEmpty() || seen.filter(shared).size() >= 1, qPrintable(seen.join('|')));
        // Two labels on x where it has room for four of the longest: the
        // ticks at its ends may have none, as their labels would reach out.
        QCPAxis *x = g->axisRects().last()->axis(QCPAxis::atBottom);
        int labelled = 0;
        for (const QString &label : x->tickVectorLabels())
            labelled += !label.isEmpty();
        const double room = 4 * QFontMetricsF(x->tickLabelFont()).horizontalAdvance("+1d 00:00:00.0");
        QVERIFY2(labelled >= (x->axisRect()->width() >= room ? 2 : 1), qPrintable(x->tickVectorLabels().join(' ')));
    }

    // ---- The legend --------------------------------------------------------------

    void legendStandsWhereTheMenuSays_data()
    {
        QTest::addColumn<int>("menuItem");
        QTest::addColumn<bool>("stacked");
        QTest::addColumn<int>("shown"); // curves shown of 4: 1 shows only column 3
        const struct {
            const char *name;
            int id;
        } places[] = {{"inside", MENUBAR_VIEW_LEGEND_INSIDE},
                      {"outside", MENUBAR_VIEW_LEGEND_OUTSIDE},
                      {"hidden", MENUBAR_VIEW_LEGEND_HIDDEN}};
        for (const auto &p : places) {
            QTest::addRow("%s, one plot", p.name) << p.id << false << 4;
            QTest::addRow("%s, stacked", p.name) << p.id << true << 4;
            QTest::addRow("%s, stacked, one column shown", p.name) << p.id << true << 1;
        }
    }
    void legendStandsWhereTheMenuSays()
    {
        QFETCH(int, menuItem);
        QFETCH(bool, stacked);
        QFETCH(int, shown);
        window()->resize(1000, 700);
        draw(4, Waves);
        setChecked(MENUBAR_VIEW_STACKED, stacked);
        item(menuItem)->trigger();
        UirGraph *g = graph();
        FastPlot *third = nullptr;
        for (int h : g->plotHandles())
            if (g->plot(h)->name() == "Column 3")
                third = g->plot(h);
        QVERIFY(third);
        if (shown == 1)
            g->showOnly(third);
        settle();
        // One place checked, the one chosen.
        for (int id : {MENUBAR_VIEW_LEGEND_INSIDE, MENUBAR_VIEW_LEGEND_OUTSIDE, MENUBAR_VIEW_LEGEND_HIDDEN})
            QCOMPARE(item(id)->isChecked(), id == menuItem);
        const QRect legend = g->legend->outerRect();
        QCOMPARE(g->legend->visible(), menuItem != MENUBAR_VIEW_LEGEND_HIDDEN);
        if (menuItem == MENUBAR_VIEW_LEGEND_HIDDEN) {
            // The plots take the room.
            for (QCPAxisRect *r : g->axisRects())
                QVERIFY(r->outerRect().right() >= g->width() - 1);
            return;
        }
        // Never gone while a curve is shown, whole and opaque, listing every
        // column.
        QVERIFY(!legend.isEmpty() && g->rect().contains(legend));
        QCOMPARE(g->legend->itemCount(), 4);
        QCOMPARE(g->legend->brush().style(), Qt::SolidPattern);
        QCOMPARE(g->legend->brush().color().alpha(), 255);
        if (menuItem == MENUBAR_VIEW_LEGEND_INSIDE) {
            QVERIFY(g->axisRect()->rect().contains(legend));
        } else {
            // Right of every plot, over none of the data.
            for (QCPAxisRect *r : g->axisRects())
                QVERIFY(legend.left() > r->rect().right());
        }
    }

    // The picture saved shows the legend where the window does.
    void savedPictureFollowsTheLegend_data()
    {
        QTest::addColumn<int>("menuItem");
        QTest::newRow("inside") << int(MENUBAR_VIEW_LEGEND_INSIDE);
        QTest::newRow("outside") << int(MENUBAR_VIEW_LEGEND_OUTSIDE);
        QTest::newRow("hidden") << int(MENUBAR_VIEW_LEGEND_HIDDEN);
    }
    void savedPictureFollowsTheLegend()
    {
        QFETCH(int, menuItem);
        window()->resize(1000, 700);
        draw(4, Waves);
        item(MENUBAR_VIEW_LEGEND_INSIDE)->trigger();
        settle();
        // Where the legend's frame stands inside and outside.
        const QRect inside = graph()->legend->outerRect();
        item(MENUBAR_VIEW_LEGEND_OUTSIDE)->trigger();
        settle();
        const QRect outside = graph()->legend->outerRect();
        QVERIFY(inside.left() != outside.left());
        item(menuItem)->trigger();
        settle();
        QTemporaryDir dir;
        const QString path = dir.filePath("g.png");
        QCOMPARE(SaveGraphToFile(panelHandle, PANEL_GRAPH, path.toUtf8().constData()), 0);
        const QImage saved(path);
        QCOMPARE(saved.size(), graph()->size());
        // The frame's left edge, a black line where the legend is.
        const auto frameAt = [&](const QRect &r) {
            int black = 0;
            for (int y = r.top() + 2; y < r.bottom() - 2; y++)
                black += saved.pixelColor(r.left(), y) == QColor(Qt::black);
            return black > 0.9 * (r.height() - 4);
        };
        QCOMPARE(frameAt(inside), menuItem == MENUBAR_VIEW_LEGEND_INSIDE);
        QCOMPARE(frameAt(outside), menuItem == MENUBAR_VIEW_LEGEND_OUTSIDE);
    }
};

QTEST_MAIN(GraphLayoutTest)
#include "graph_layout_test.moc"
