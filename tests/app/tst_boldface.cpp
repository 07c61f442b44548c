// Bold text is drawn bold: at every size the window uses and at one and two
// device pixels per pixel, the face that draws a bold control puts clearly
// more ink on the screen than the regular face, while the bold widths stay
// those of Tahoma Bold where Wine's Tahoma is installed.

#include "tests/windowfixture.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

namespace {

const QString Sample = QStringLiteral("Dokładność wyniku: Wybierz izotop");

// The ink of the text in logical pixels: the coverage of every device pixel,
// summed, over the number of device pixels per logical one.
double ink(const QFont &font, const QString &text, qreal dpr)
{
    const QFontMetricsF metrics(font);
    const QSizeF size(metrics.horizontalAdvance(text) + 2 * metrics.height(), 2 * metrics.height());
    QImage image((size * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(metrics.height(), metrics.height() / 2 + metrics.ascent()), text);
    painter.end();
    double sum = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            sum += qAlpha(line[x]);
    }
    return sum / 255.0 / (dpr * dpr);
}

} // namespace

class TestBoldFace final : public QObject
{
    Q_OBJECT

private:
    WindowFixture m_fixture;

private slots:
    void controlsDrawInTheirWeight_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<qreal>("dpr");

        struct Row
        {
            const char *name;
            const char *control; // empty: the window's own font
            int pixelSize;
            bool bold;
        };
        const Row rows[] = {
            {"window font", "", 11, true},
            {"About title", "Label17", 13, true},
            {"A of the formula", "Label1", 16, true},
            {"web link", "Label23", 19, true},
            {"equals button", "SpeedButton1", 40, true},
            {"the regular 2", "Label3", 107, false},
        };
        for (qreal dpr : {1.0, 2.0})
            for (const Row &row : rows)
                QTest::addRow("%s, %gx", row.name, dpr)
                    << QString::fromLatin1(row.control) << row.pixelSize << row.bold << dpr;
    }

    // The control's font has its weight, and its family has a distinct bold
    // face at that size and density: the one a bold control draws with (or,
    // for a regular control, the one it must not draw with).
    void controlsDrawInTheirWeight()
    {
        QFETCH(QString, control);
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        QFETCH(qreal, dpr);

        auto w = m_fixture.open();
        QWidget *widget = control.isEmpty() ? w.get() : w->findChild<QWidget *>(control);
        QVERIFY(widget);
        const QFont shown = widget->font();
        QCOMPARE(shown.pixelSize(), pixelSize);
        QCOMPARE(shown.bold(), bold);

        QFont regularFace = shown;
        regularFace.setBold(false);
        QFont boldFace = shown;
        boldFace.setBold(true);
        const double ratio = ink(boldFace, Sample, dpr) / ink(regularFace, Sample, dpr);
        QVERIFY2(ratio >= 1.3, qPrintable(QStringLiteral("bold ink %1 x the regular, %2")
                                              .arg(ratio, 0, 'f', 2)
                                              .arg(QFontInfo(shown).family())));
    }

    void boldWidthsAreTahomaBolds_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qreal>("width");

        // Advance widths of Wine's Tahoma Bold at 11 px.
        QTest::newRow("sample") << Sample << 196.19;
        QTest::newRow("Label6") << QStringLiteral("Dokładność wyniku:") << 111.48;
        QTest::newRow("Label9") << QStringLiteral("od 0 do 20 miejsc po przecinku!") << 174.45;
    }

    void boldWidthsAreTahomaBolds()
    {
        QFETCH(QString, text);
        QFETCH(qreal, width);

        auto w = m_fixture.open();
        if (QFontInfo(w->font()).family() != u"Tahoma")
            QSKIP("Wine's Tahoma is not installed");
        const qreal shown = QFontMetricsF(w->font()).horizontalAdvance(text);
        QVERIFY2(qAbs(shown - width) <= 2.0, qPrintable(QString::number(shown)));
    }
};

QTEST_MAIN(TestBoldFace)
#include "tst_boldface.moc"
