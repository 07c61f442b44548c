#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QWidget>

QT_FORWARD_DECLARE_CLASS(QAction)

class DecayChartDrawing;

namespace chartexport {
struct Point;
}

// The decay chart as the window knows it: a plain widget that owns its
// drawing (DecayChartDrawing, decaychartdrawing.h), made when first needed
// from the library beside the program, and adds the ways the data leave the
// program.
//
// The window talks to it only through clearSeries(), addPoint() and the point
// accessors. A context menu (right click or the Menu key) copies the data to
// the clipboard, saves them as a CSV file or saves the chart as a PNG
// picture, and Ctrl+C copies them while the chart is on screen. The 25 sample
// points shown before the first preparation are no data, so the three items
// stay disabled until then; after a failed preparation they hold whatever
// points the chart shows. The file names are asked through the program's
// prompts (common/prompts.h), and errors of these items go to its error
// display (common/guard.h).
class DecayChart final : public QWidget
{
    Q_OBJECT

public:
    explicit DecayChart(QWidget *parent = nullptr);
    ~DecayChart() override;

    void clearSeries();
    void addPoint(double value, const QString &label);
    // A point with the time of its sample, in the time unit of the inputs.
    void addPoint(double value, const QString &label, double time);
    // The decimal separator of the exported numbers; "." until the owner
    // passes the locale's.
    void setDecimalSeparator(const QString &separator);
    // The unit of the activity values, named in the exported data's header.
    void setActivityUnit(const QString &unit);
    QString activityUnit() const;

    int pointCount() const;
    double pointValue(int i) const;
    QString pointLabel(int i) const;
    // NaN for a point added without a time.
    double pointTime(int i) const;

    // True once the owner cleared the sample points and added its own.
    bool hasData() const;
    // The points as a CSV file (chart/chartexport.h) and as the clipboard's
    // tab-separated text, numbers with the decimal separator given.
    QByteArray dataAsCsv() const;
    QString dataAsText() const;
    // "Kopiuj dane", "Zapisz dane jako CSV...", "Zapisz wykres jako PNG...",
    // in the order of the context menu.
    QList<QAction *> exportActions() const;

    // The chart as it would appear on screen at the widget's size, with any
    // points added since the last event-loop turn already drawn.
    QImage renderToImage(qreal devicePixelRatio) const;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The drawing, made on the first call; throws halvora::Error when its
    // library cannot be loaded.
    DecayChartDrawing &drawing() const;
    QList<chartexport::Point> exportedPoints() const;
    void copyData();
    void saveDataAsCsv();
    void saveImageAsPng();
    QString askFileName(const QString &caption, const QString &suggestedName, const QString &filter);
    void updateActions();

    mutable DecayChartDrawing *m_drawing = nullptr;
    bool m_hasData = false;
    QString m_activityUnit;
    QString m_decimalSeparator = QStringLiteral(".");
    QAction *m_copyAction = nullptr;
    QAction *m_saveCsvAction = nullptr;
    QAction *m_savePngAction = nullptr;
};
