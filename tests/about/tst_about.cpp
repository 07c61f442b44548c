// The About page and its web link.

#include "tests/windowfixture.h"

#include "common/version.h"

#include <QMouseEvent>

// Checks the About page: its captions, fonts, colours and picture, that none of its labels is
// clipped, and that clicking the web link opens the label's own text. Every slot opens a fresh
// window from the fixture.
class TestAbout final : public QObject
{
    Q_OBJECT

private:
    WindowFixture m_fixture;

private slots:
    void pageTexts()
    {
        auto w = m_fixture.open();
        Ui::TAOknoGl &ui = w->form();
        // Label17 and Label21 both end in HALVORA_VERSION from common/version.h, so changing the
        // version changes these expected texts with it.
        QCOMPARE(ui.Label17->text(), QStringLiteral("Halvora - Wersja " HALVORA_VERSION));
        QCOMPARE(ui.Label20->text(), QStringLiteral("Kompilacja oprogramowania: 2015-09-01"));
        QCOMPARE(ui.Label21->text(), QStringLiteral("Wersja: " HALVORA_VERSION));
        QCOMPARE(ui.Label22->text(), QStringLiteral("Najnowsze wersja oprogramowania dostępne na stronie:"));
        QCOMPARE(ui.Label23->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(ui.Label23->font().pixelSize(), 19);
        QCOMPARE(ui.Label17->font().pixelSize(), 13);
        QCOMPARE(ui.Label17->palette().color(QPalette::WindowText), QColor(192, 192, 192));
        QCOMPARE(ui.Label22->palette().color(QPalette::WindowText), QColor(255, 255, 0));
        // Image2 must carry a picture, and at exactly 673 by 452 pixels.
        QVERIFY(!ui.Image2->pixmap().isNull());
        QCOMPARE(ui.Image2->pixmap().size(), QSize(673, 452));
    }

    // Every caption is as wide as its text on the page the window opens on,
    // and on the About page once it is shown, whatever the font's widths.
    void labelsFitTheirTexts()
    {
        const auto clipped = [](QWidget *page) {
            // Collects the names of labels narrower than their size hint. Labels with empty text
            // are not counted, since they draw nothing that could be cut off.
            QStringList names;
            for (const QLabel *label : page->findChildren<QLabel *>()) {
                if (!label->text().isEmpty() && label->width() < label->sizeHint().width())
                    names << label->objectName();
            }
            return names;
        };
        auto w = m_fixture.open();
        Ui::TAOknoGl &ui = w->form();
        QCOMPARE(clipped(ui.TabSheet1), QStringList());

        ui.PageControl1->setCurrentWidget(ui.TabSheet4);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QCOMPARE(clipped(ui.TabSheet4), QStringList());
    }

    void linkOpensTheShownAddress()
    {
        auto w = m_fixture.open();
        Ui::TAOknoGl &ui = w->form();
        // Each address opened, followed by its parameters.
        const auto opened = [this] {
            // openedUrls and openedUrlParams are read at the same index, so each recorded address
            // is expected to have its parameters recorded beside it.
            QStringList both;
            for (qsizetype i = 0; i < m_fixture.prompts.openedUrls.size(); ++i)
                both << m_fixture.prompts.openedUrls.at(i) << m_fixture.prompts.openedUrlParams.at(i);
            return both;
        };
        ui.PageControl1->setCurrentWidget(ui.TabSheet4);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));

        QTest::mouseClick(ui.Label23, Qt::LeftButton, {}, ui.Label23->rect().center());
        // A left click at the label's centre opens exactly one address, the label's text, with
        // empty parameters.
        QCOMPARE(opened(), (QStringList{ui.Label23->text(), QString()}));

        // Whatever the label holds is what opens.
        m_fixture.prompts.forget();
        ui.Label23->setText(QStringLiteral("https://example.org/inny"));
        QTest::mouseClick(ui.Label23, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(opened(), (QStringList{"https://example.org/inny", QString()}));

        // Another button does not follow the link.
        m_fixture.prompts.forget();
        // A right click on the same spot must open nothing and report no error.
        QTest::mouseClick(ui.Label23, Qt::RightButton, {}, QPoint(2, 2));
        QCOMPARE(opened(), QStringList());
        QCOMPARE(m_fixture.errors, QStringList());
    }
};

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    TestAbout test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_about.moc"
