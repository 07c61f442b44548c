#include "chart/decaychartview.h"

#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QLineSeries>
#include <QTest>

#include <cmath>

// The window's largest chart: 1000 samples and the closing point, added one
// by one, then drawn at the size of the chart page: prepared again (its
// labels measured for the chart before), as the session's first chart, and
// exported at twice the density.
class BenchDecayChart final : public QObject
{
    Q_OBJECT

private slots:
    void prepareLargestChart();
    void prepareFirstLargestChart();
    void exportLargestChart();
    void baselinePlainLineChart();

private:
    static void fillLargest(DecayChartView &view);
};

void BenchDecayChart::fillLargest(DecayChartView &view)
{
    view.clearSeries();
    for (int i = 1; i <= 1000; ++i)
        view.addPoint(370.0 * std::exp2(-(i - 1) / 200.0), QStringLiteral("+%1").arg(i));
    view.addPoint(0.0, QStringLiteral("+..."));
}

namespace {

// The view at the size of the chart page, laid out but never put on screen:
// it paints only when asked to, so each measurement holds exactly the one
// paint the window makes after a preparation, and never a second one from
// the screen's refresh coming due.
void layOutOffScreen(QChartView &view)
{
    view.resize(552, 439);
    const QPixmap first = view.grab();
    QCoreApplication::processEvents();
}

// Counts a widget's paint events.
struct PaintCounter final : QObject
{
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
    int count = 0;
};

} // namespace

void BenchDecayChart::prepareLargestChart()
{
    DecayChartView view;
    layOutOffScreen(view);

    PaintCounter painted(view.viewport());
    int iterations = 0;
    QBENCHMARK
    {
        fillLargest(view);
        // What follows the click in the window: the event-loop turn that
        // rebuilds the series, then the chart drawn at the size of its page.
        QCoreApplication::processEvents();
        const QPixmap shot = view.grab();
        QVERIFY(!shot.isNull());
        ++iterations;
    }
    QCOMPARE(view.pointCount(), 1001);
    QCOMPARE(painted.count, iterations);
}

// The session's first chart: the window makes its drawing for it, and none
// of the labels has been measured before.
void BenchDecayChart::prepareFirstLargestChart()
{
    QBENCHMARK
    {
        DecayChartView view;
        view.resize(552, 439);
        fillLargest(view);
        QCoreApplication::processEvents();
        const QImage shot = view.renderToImage(1.0);
        QVERIFY(!shot.isNull());
    }
}

void BenchDecayChart::exportLargestChart()
{
    DecayChartView view;
    view.resize(552, 439);

    QBENCHMARK
    {
        fillLargest(view);
        const QImage image = view.renderToImage(2.0);
        QVERIFY(!image.isNull());
    }
}

// Baseline: the charting toolkit alone, one plain line through the same
// number of vertices, with default axes and no pictures.
void BenchDecayChart::baselinePlainLineChart()
{
    QChartView view;
    auto *const line = new QLineSeries;
    view.chart()->addSeries(line);
    view.chart()->createDefaultAxes();
    layOutOffScreen(view);

    QList<QPointF> vertices;
    for (int i = 0; i < 1001; ++i) {
        const double v = 370.0 * std::exp2(-i / 200.0);
        vertices << QPointF(i, v) << QPointF(i + 1, v);
    }
    PaintCounter painted(view.viewport());
    int iterations = 0;
    QBENCHMARK
    {
        line->replace(vertices);
        QCoreApplication::processEvents();
        const QPixmap shot = view.grab();
        QVERIFY(!shot.isNull());
        ++iterations;
    }
    QCOMPARE(painted.count, iterations);
}

QTEST_MAIN(BenchDecayChart)
#include "chart_bench.moc"
