// The spin fields: what may be typed, what losing the focus corrects, and
// what the handlers read. The fields are given a comma for the decimal
// separator, as the window gives them on a Polish desktop.

#include "app/spinedit.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

class TestSpinEdit final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland)); }

    void readValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("in range") << "7" << 7;
        QTest::newRow("signed") << "+3" << 3;
        QTest::newRow("above the range, not yet corrected") << "25" << 25;
        QTest::newRow("negative") << "-2" << -2;
        QTest::newRow("cleared") << "" << 0;
        QTest::newRow("not whole") << "4,5" << 0;
        QTest::newRow("sign alone") << "-" << 0;
        QTest::newRow("too long for a whole number") << "99999999999" << 0;
    }

    void readValue()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        SpinEdit spin;
        spin.setRange(0, 20);
        spin.lineEdit()->setText(text);
        QCOMPARE(spin.readValue(), value);
    }

    void typing_data()
    {
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("digits") << ","
                                << "12"
                                << "12";
        QTest::newRow("letters refused") << ","
                                         << "1a2"
                                         << "12";
        QTest::newRow("point refused on a comma locale") << ","
                                                         << "4.5"
                                                         << "45";
        QTest::newRow("comma and sign allowed") << ","
                                                << "-4,5"
                                                << "-4,5";
        // The separator given counts, not the locale's.
        QTest::newRow("point allowed when given") << "."
                                                  << "4.5"
                                                  << "4.5";
        QTest::newRow("comma refused when a point is given") << "."
                                                             << "4,5"
                                                             << "45";
    }

    void typing()
    {
        QFETCH(QString, separator);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        SpinEdit spin;
        spin.setDecimalSeparator(separator);
        spin.setRange(0, 100);
        spin.lineEdit()->clear();
        QTest::keyClicks(&spin, typed);
        QCOMPARE(spin.lineEdit()->text(), shown);
    }

    void leavingTheField_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::newRow("above the range") << "25"
                                         << "20";
        QTest::newRow("below the range") << "-3"
                                         << "0";
        QTest::newRow("in range") << "9"
                                  << "9";
        QTest::newRow("not whole stays") << "4,5"
                                         << "4,5";
    }

    void leavingTheField()
    {
        QFETCH(QString, typed);
        QFETCH(QString, after);
        QWidget window;
        auto *spin = new SpinEdit(&window);
        spin->setDecimalSeparator(QStringLiteral(","));
        spin->setRange(0, 20);
        auto *other = new QLineEdit(&window);
        other->move(0, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        spin->setFocus();
        spin->lineEdit()->setText(typed);
        other->setFocus();
        QCOMPARE(spin->lineEdit()->text(), after);
    }

    // Only the focus moving to another control of the window corrects the
    // text; a box, a popup or another window taking it leaves the text alone,
    // and the correction still comes when the focus moves on in the window.
    void otherWindowKeepsTheText_data()
    {
        QTest::addColumn<QString>("taker");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("backToOther");
        for (const char *taker : {"message box", "context menu", "another window"}) {
            QTest::addRow("%s, above the range", taker) << taker << "25"
                                                        << "20" << false;
            QTest::addRow("%s, below the range", taker) << taker << "-3"
                                                        << "0" << false;
            QTest::addRow("%s, not whole", taker) << taker << "4,5"
                                                  << "4,5" << false;
        }
        // The click that brings the window back lands on another control.
        QTest::newRow("message box, back to another control") << "message box"
                                                              << "25"
                                                              << "20" << true;
        QTest::newRow("another window, back to another control") << "another window"
                                                                 << "-3"
                                                                 << "0" << true;
        QTest::newRow("another window, not whole, back to another control") << "another window"
                                                                            << "4,5"
                                                                            << "4,5" << true;
    }

    void otherWindowKeepsTheText()
    {
        QFETCH(QString, taker);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        QFETCH(bool, backToOther);
        QWidget window;
        auto *spin = new SpinEdit(&window);
        spin->setDecimalSeparator(QStringLiteral(","));
        spin->setRange(0, 20);
        spin->setValue(7);
        auto *other = new QLineEdit(&window);
        other->move(0, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        spin->setFocus();
        spin->lineEdit()->selectAll();
        QTest::keyClicks(spin, typed);
        QCOMPARE(spin->lineEdit()->text(), typed);

        // Whatever takes the focus is closed again as soon as it is up.
        bool taken = false;
        const auto closeWhenUp = [&taken] {
            QTimer::singleShot(0, [&taken] {
                QWidget *up = QApplication::activePopupWidget();
                if (!up)
                    up = QApplication::activeModalWidget();
                taken = up != nullptr;
                if (up)
                    up->close();
            });
        };
        if (taker == u"message box") {
            QMessageBox box(QMessageBox::Critical, QStringLiteral("Halvora"), QStringLiteral("x"),
                            QMessageBox::Ok, &window);
            closeWhenUp();
            box.exec();
        } else if (taker == u"context menu") {
            QContextMenuEvent menuEvent(QContextMenuEvent::Keyboard, spin->rect().center(),
                                        spin->mapToGlobal(spin->rect().center()));
            closeWhenUp();
            QApplication::sendEvent(spin, &menuEvent);
        } else {
            QWidget elsewhere;
            elsewhere.show();
            elsewhere.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
            QVERIFY(!window.isActiveWindow());
            taken = true;
        }
        QVERIFY(taken);
        QCOMPARE(spin->lineEdit()->text(), typed);
        QCOMPARE(spin->readValue(), QLocale().toInt(typed));

        if (backToOther) {
            QVERIFY(!window.isActiveWindow());
            other->setFocus(Qt::MouseFocusReason);
            QCOMPARE(spin->lineEdit()->text(), typed);
            window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&window));
            QCOMPARE(QApplication::focusWidget(), other);
            QCOMPARE(spin->lineEdit()->text(), after);
            return;
        }
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(QApplication::focusWidget(), spin);
        QCOMPARE(spin->lineEdit()->text(), typed);
        other->setFocus();
        QCOMPARE(spin->lineEdit()->text(), after);
    }

    void arrowsStayInRange()
    {
        SpinEdit spin;
        spin.setRange(1, 1000);
        spin.setValue(1000);
        QTest::keyClick(&spin, Qt::Key_Up);
        QCOMPARE(spin.readValue(), 1000);
        QTest::keyClick(&spin, Qt::Key_Down);
        QCOMPARE(spin.readValue(), 999);
    }
};

QTEST_MAIN(TestSpinEdit)
#include "tst_spinedit.moc"
