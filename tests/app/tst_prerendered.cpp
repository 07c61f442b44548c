// The pictures the build decodes and renders in advance are the very ones
// the program's decoders make at run time: the page background, the chart's
// pale-grey picture and the window icon at the sizes the window system gets.

#include "app/prerendered.h"
#include "resources/prerenderedimages.h"

#include <QIcon>
#include <QImage>
#include <QTest>

class TestPrerendered final : public QObject
{
    Q_OBJECT

private slots:
    void picturesAsDecoded_data()
    {
        QTest::addColumn<QString>("prerendered");
        QTest::addColumn<QString>("source");
        QTest::newRow("page background") << ":/prerendered/background.px"
                                         << ":/background.jpg";
        QTest::newRow("chart's grey picture") << ":/prerendered/background-grey.px"
                                              << ":/background-grey.png";
    }

    void picturesAsDecoded()
    {
        QFETCH(QString, prerendered);
        QFETCH(QString, source);
        const QList<QImage> images = halvora::prerenderedImages(prerendered);
        QCOMPARE(images.size(), 1);
        const QImage decoded(source);
        QVERIFY(!decoded.isNull());
        QCOMPARE(images.first().format(), decoded.format());
        QCOMPARE(images.first(), decoded);
    }

    void pageBackgroundAtEitherDensity()
    {
        const QPixmap ordinary = halvora::pageBackground(1.0);
        QCOMPARE(ordinary.toImage().convertToFormat(QImage::Format_RGB32), QImage(":/background.jpg"));
        QCOMPARE(ordinary.devicePixelRatio(), 1.0);
        const QPixmap dense = halvora::pageBackground(2.0);
        QCOMPARE(dense.size(), QSize(1346, 904));
        QCOMPARE(dense.deviceIndependentSize(), QSizeF(673, 452));
    }

    // What the window system is given: the same sizes, in the same order,
    // with the same pixels as the scalable icon rendered for it.
    void iconAsRendered()
    {
        const QIcon icon = halvora::programIcon();
        const QIcon svg(QStringLiteral(":/halvora.svg"));
        const QList<QSize> sizes = {{16, 16}, {32, 32}, {64, 64}, {128, 128}};
        QCOMPARE(icon.availableSizes(), sizes);
        for (const QSize &size : sizes)
            QCOMPARE(icon.pixmap(size).toImage(), svg.pixmap(size).toImage());
    }

    void otherResourcesAreNotPictures()
    {
        QVERIFY(halvora::prerenderedImages(QStringLiteral(":/halvora.svg")).isEmpty());
        QVERIFY(halvora::prerenderedImages(QStringLiteral(":/no/such/picture.px")).isEmpty());
    }
};

QTEST_MAIN(TestPrerendered)
#include "tst_prerendered.moc"
