// The window and the "=" command, driven through the real controls.

#include "tests/windowfixture.h"

#include "common/version.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTimer>

// Drives the main window through its real controls. It checks the fixed size and captions, fonts
// that ignore the desktop's, the results, rounding and messages of "=", focus and tab order,
// accessible names and the wording of error boxes. Every slot opens its own window from m_fixture,
// whose errors list is compared with the messages each case expects.
class TestCalculator final : public QObject
{
    Q_OBJECT

private:
    WindowFixture m_fixture;

    // Types the three inputs and the precision, then presses "=".
    void compute(TAOknoGl &w, const QString &a0, const QString &t, const QString &halfLife,
                 const QString &precision = QStringLiteral("4"), bool logarithmic = false)
    {
        Ui::TAOknoGl &ui = w.form();
        ui.Edit1->setText(a0);
        ui.Edit2->setText(t);
        ui.Edit3->setText(halfLife);
        // The precision goes in as text, so an empty field or a fractional "4,5" reaches the
        // window exactly as written.
        ui.SpinEdit1->lineEdit()->setText(precision);
        // The check box is set on every call, so the logarithmic mode of one case never carries
        // over into the next.
        ui.CheckBox1->setChecked(logarithmic);
        click(ui.SpeedButton1);
    }

private slots:
    void windowSettings()
    {
        auto w = m_fixture.open();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QCOMPARE(m_fixture.errors, QStringList());
        // Minimum and maximum both equal the size, so the window stays at 560 by 467. The flags
        // below allow minimizing but not maximizing.
        QCOMPARE(w->size(), QSize(560, 467));
        QCOMPARE(w->minimumSize(), QSize(560, 467));
        QCOMPARE(w->maximumSize(), QSize(560, 467));
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(w->windowFlags() & Qt::WindowMinimizeButtonHint);
        QCOMPARE(w->windowTitle(),
                 QStringLiteral("Halvora - Pracownia Halvora - Toruń 2015 - Wersja " HALVORA_VERSION));
        // The window's own font is Tahoma at 11 px, bold, whatever the desktop's default is.
        QCOMPARE(w->font().family(), QStringLiteral("Tahoma"));
        QCOMPARE(w->font().pixelSize(), 11);
        QVERIFY(w->font().bold());

        Ui::TAOknoGl &ui = w->form();
        // The labels really draw with Tahoma where the system has it.
        if (QFontDatabase::hasFamily(QStringLiteral("Tahoma"))) {
            const QFontInfo shown(ui.Label6->font());
            QCOMPARE(shown.family(), QStringLiteral("Tahoma"));
            QVERIFY(shown.bold());
            QCOMPARE(shown.pixelSize(), 11);
            QCOMPARE(QFontInfo(ui.Label3->font()).pixelSize(), 107);
        }
        const QStringList captions = {QStringLiteral("Obliczanie aktywności izotopów"),
                                      QStringLiteral("Tabela izotopów"), QStringLiteral("Wykres rozpadu"),
                                      QStringLiteral("O programie...")};
        QCOMPARE(ui.PageControl1->count(), 4);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(ui.PageControl1->tabText(i), captions.at(i));
        QCOMPARE(ui.PageControl1->currentWidget(), ui.TabSheet1);
        // The third tab is hidden in a normal start. missingDatabaseLeavesTheCalculatorWorking
        // expects it visible when the database is missing.
        QVERIFY(!ui.PageControl1->isTabVisible(2));
        // Measured on each page as it is shown: the style's tab frame must not
        // change the room a page offers.
        for (QWidget *page : {ui.TabSheet2, ui.TabSheet3, ui.TabSheet4, ui.TabSheet1}) {
            // TabSheet1 comes last, so the window is left on the page it opens with. All four
            // pages must offer 552 by 439.
            ui.PageControl1->setCurrentWidget(page);
            QVERIFY2(page->size() == QSize(552, 439), qPrintable(page->objectName()));
        }
    }

    // The window is drawn in its own faces at fixed sizes: a desktop with
    // another default font, larger or smaller, changes no control's face or
    // place and no row of the isotope grid.
    void desktopFontLeavesTheWindowAlone_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixelSize");
        // One desktop font larger and one smaller than the window's 11 px, in different families,
        // so both directions of change are covered.
        QTest::newRow("large serif") << QStringLiteral("DejaVu Serif") << 24;
        QTest::newRow("small sans") << QStringLiteral("DejaVu Sans") << 8;
    }

    void desktopFontLeavesTheWindowAlone()
    {
        QFETCH(QString, family);
        QFETCH(int, pixelSize);

        // Every control by name: its face and its place, with the grid's rows,
        // each page shown once as a user would.
        const auto layout = [](TAOknoGl &w) {
            QStringList out;
            Ui::TAOknoGl &ui = w.form();
            // Showing TabSheet2 and TabSheet4 lays them out before the capture. Ending on
            // TabSheet1 leaves both windows on the same page.
            for (QWidget *page : {ui.TabSheet2, ui.TabSheet4, ui.TabSheet1})
                ui.PageControl1->setCurrentWidget(page);
            for (const QWidget *control : w.findChildren<QWidget *>()) {
                // Only named controls are compared, so unnamed helper widgets do not enter the
                // comparison.
                if (control->objectName().isEmpty())
                    continue;
                const QRect g = control->geometry();
                // Each entry holds the name, the full font description, the pixel size and the
                // geometry. A change in any one of them breaks the equality.
                out << QStringLiteral("%1 %2 %3 %4,%5 %6x%7")
                           .arg(control->objectName(), control->font().toString())
                           .arg(control->font().pixelSize())
                           .arg(g.x())
                           .arg(g.y())
                           .arg(g.width())
                           .arg(g.height());
            }
            // The grid's default section size and first row height are captured too, since rows
            // can grow with the font while no widget moves.
            out << QStringLiteral("rows %1 %2")
                       .arg(ui.DBGrid1->verticalHeader()->defaultSectionSize())
                       .arg(ui.DBGrid1->rowHeight(0));
            // Sorting makes the comparison independent of the order in which findChildren returns
            // the widgets.
            out.sort();
            return out;
        };

        auto usual = m_fixture.open();
        usual->show();
        QVERIFY(QTest::qWaitForWindowExposed(usual.get()));
        const QStringList expected = layout(*usual);
        // The first window is destroyed before the desktop font changes, so the second window is
        // the only one open.
        usual.reset();

        const QFont desktop = QApplication::font();
        // The guard puts the desktop font back even when a check below returns early, so later
        // slots see the usual font again.
        const auto restore = qScopeGuard([&] { QApplication::setFont(desktop); });
        QFont other(family);
        other.setPixelSize(pixelSize);
        QApplication::setFont(other);
        // The window is built only after the other desktop font is set, so it is created under
        // that font from the start.
        auto w = m_fixture.reopen();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QCOMPARE(layout(*w), expected);
        // Whatever the desktop font, grid rows stay exactly 18 pixels high.
        QCOMPARE(w->form().DBGrid1->rowHeight(0), 18);
    }

    void missingDatabaseLeavesTheCalculatorWorking()
    {
        // After open(false), exactly one error must be reported, ending in a full stop, and the
        // database file must not exist. The window must still open on TabSheet1.
        auto w = m_fixture.open(false);
        QCOMPARE(m_fixture.errors.size(), 1);
        QVERIFY(m_fixture.errors.first().endsWith(u'.'));
        QVERIFY(!QFile::exists(m_fixture.databasePath()));
        Ui::TAOknoGl &ui = w->form();
        QVERIFY(ui.PageControl1->isTabVisible(2));
        QCOMPARE(ui.PageControl1->currentWidget(), ui.TabSheet1);
        // "=" works without the database: 100 over one half-life gives 50.
        compute(*w, QStringLiteral("100"), QStringLiteral("1"), QStringLiteral("1"));
        QCOMPARE(ui.Edit4->text(), QStringLiteral("50"));
    }

    void equals_data()
    {
        QTest::addColumn<QString>("a0");
        QTest::addColumn<QString>("t");
        QTest::addColumn<QString>("halfLife");
        QTest::addColumn<QString>("precision");
        QTest::addColumn<bool>("logarithmic");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("shownT");

        // The expected results fit A0 · 2^(−t/T), rounded to the precision and written with a
        // comma and without trailing zeros. For example, 100 · 2^(−1) = 50 and 1000 · 2^(−1/3) ≈
        // 793.7005.
        QTest::newRow("one half-life") << "100"
                                       << "1"
                                       << "1"
                                       << "4" << false << "50"
                                       << "1";
        QTest::newRow("logarithmic constant") << "100"
                                              << "1"
                                              << "1"
                                              << "4" << true << "50,0074"
                                              << "1";
        QTest::newRow("cube root") << "1000"
                                   << "1"
                                   << "3"
                                   << "4" << false << "793,7005"
                                   << "1";
        // 1 · 2^(−20) ≈ 9.537e−7 rounds to 0 at four decimals. At ten decimals it is shown in
        // scientific form as 9,537E-7.
        QTest::newRow("rounds to zero") << "1"
                                        << "20"
                                        << "1"
                                        << "4" << false << "0"
                                        << "20";
        QTest::newRow("scientific result") << "1"
                                           << "20"
                                           << "1"
                                           << "10" << false << "9,537E-7"
                                           << "20";
        // t typed as 1.5 is shown back as 1,5, while T is already written with a comma. The result
        // is 100 · 2^(−1.5/1.5) = 50.
        QTest::newRow("point normalised") << "100"
                                          << "1.5"
                                          << "1,5"
                                          << "4" << false << "50"
                                          << "1,5";
        // A zero half-life gives 0 with no error. This holds also when it is written 0,0, and with
        // a negative A0 and the logarithmic box checked.
        QTest::newRow("zero half-life") << "123"
                                        << "7"
                                        << "0"
                                        << "4" << false << "0"
                                        << "7";
        QTest::newRow("zero half-life written 0,0") << "-5"
                                                    << "7"
                                                    << "0,0"
                                                    << "4" << true << "0"
                                                    << "7";
        // At precision 0 a tie goes to the even neighbour: 5 · 2^(−1) = 2.5 gives 2 and 7 · 2^(−1)
        // = 3.5 gives 4. An empty precision and 4,5 give the same whole numbers as 0 does.
        QTest::newRow("tie to even down") << "5"
                                          << "2"
                                          << "2"
                                          << "0" << false << "2"
                                          << "2";
        QTest::newRow("tie to even up") << "7"
                                        << "2"
                                        << "2"
                                        << "0" << false << "4"
                                        << "2";
        QTest::newRow("precision cleared") << "7"
                                           << "2"
                                           << "2"
                                           << "" << false << "4"
                                           << "2";
        QTest::newRow("precision not whole") << "5"
                                             << "2"
                                             << "2"
                                             << "4,5" << false << "2"
                                             << "2";
        // A0 typed as -0 gives a plain 0, without a minus sign.
        QTest::newRow("negative zero") << "-0"
                                       << "1"
                                       << "1"
                                       << "4" << false << "0"
                                       << "1";
        // 2^(−1e300) underflows to 0 with no error, and t keeps its own text 1e300.
        QTest::newRow("underflow is zero") << "1"
                                           << "1e300"
                                           << "1"
                                           << "4" << false << "0"
                                           << "1e300";
        // 1 · 2^(−1/3) = 0.79370052598409…, yet at precision 20 the expected text ends after 13
        // decimals.
        QTest::newRow("precision 20") << "1"
                                      << "1"
                                      << "3"
                                      << "20" << false << "0,7937005259841"
                                      << "3";
    }

    void equals()
    {
        QFETCH(QString, a0);
        QFETCH(QString, t);
        QFETCH(QString, halfLife);
        QFETCH(QString, precision);
        QFETCH(bool, logarithmic);
        QFETCH(QString, result);
        QFETCH(QString, shownT);

        auto w = m_fixture.open();
        compute(*w, a0, t, halfLife, precision, logarithmic);
        // A valid case reports no error at all, and Edit4 holds exactly the expected text.
        QCOMPARE(m_fixture.errors, QStringList());
        QCOMPARE(w->form().Edit4->text(), result);
        // Edit2 is checked only when t was typed with a point, the one case where the window
        // rewrites the field.
        if (t.contains(u'.'))
            QCOMPARE(w->form().Edit2->text(), shownT);
    }

    void emptyInputDoesNothing_data()
    {
        QTest::addColumn<int>("emptyField");
        // The value is an index into Edit1, Edit2 and Edit3, in that order.
        QTest::newRow("A0") << 0;
        QTest::newRow("t") << 1;
        QTest::newRow("T") << 2;
    }

    void emptyInputDoesNothing()
    {
        QFETCH(int, emptyField);
        auto w = m_fixture.open();
        Ui::TAOknoGl &ui = w->form();
        compute(*w, QStringLiteral("100"), QStringLiteral("1"), QStringLiteral("1"));
        QCOMPARE(ui.Edit4->text(), QStringLiteral("50"));
        QLineEdit *fields[] = {ui.Edit1, ui.Edit2, ui.Edit3};
        fields[emptyField]->clear();
        // t gets 1.5 unless t is the field emptied. If "=" went past the empty check, t would
        // become 1,5 and the result would no longer be 50.
        ui.Edit2->setText(emptyField == 1 ? QString() : QStringLiteral("1.5"));
        click(ui.SpeedButton1);
        QCOMPARE(m_fixture.errors, QStringList());
        // An empty field stops "=" silently: there is no error and the earlier 50 stays.
        QCOMPARE(ui.Edit4->text(), QStringLiteral("50"));
        // Stopped before the normalisation, too.
        if (emptyField != 1)
            QCOMPARE(ui.Edit2->text(), QStringLiteral("1.5"));
    }

    void badInput_data()
    {
        QTest::addColumn<QString>("a0");
        QTest::addColumn<QString>("t");
        QTest::addColumn<QString>("halfLife");
        QTest::addColumn<QString>("precision");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("logarithmic");

        // 5000 nines followed by an x check that the whole long input is quoted in the message,
        // not shortened.
        const QString longText(5000, u'9');
        QTest::newRow("letters") << "abc"
                                 << "1"
                                 << "1"
                                 << "4"
                                 << "'abc' is not a valid floating point value." << false;
        QTest::newRow("blank") << " "
                               << "1"
                               << "1"
                               << "4"
                               << "' ' is not a valid floating point value." << false;
        QTest::newRow("Polish letters") << "1"
                                        << "zażółć"
                                        << "1"
                                        << "4"
                                        << "'zażółć' is not a valid floating point value." << false;
        QTest::newRow("too large") << "1e999"
                                   << "1"
                                   << "1"
                                   << "4"
                                   << "'1e999' is not a valid floating point value." << false;
        QTest::newRow("NaN") << "1"
                             << "1"
                             << "NaN"
                             << "4"
                             << "'NaN' is not a valid floating point value." << false;
        QTest::newRow("Inf") << "Inf"
                             << "1"
                             << "1"
                             << "4"
                             << "'Inf' is not a valid floating point value." << false;
        // The message quotes 1.2.3 as 1,2,3, with its points already turned into commas.
        QTest::newRow("two separators") << "1"
                                        << "1.2.3"
                                        << "1"
                                        << "4"
                                        << "'1,2,3' is not a valid floating point value." << false;
        // A blank used as a thousands separator makes the text invalid rather than being skipped.
        QTest::newRow("thousands separator") << "1 000"
                                             << "1"
                                             << "1"
                                             << "4"
                                             << "'1 000' is not a valid floating point value." << false;
        QTest::newRow("very long text") << "1"
                                        << "1" << (longText + u'x') << "4"
                                        << ("'" + longText + "x' is not a valid floating point value.") << false;
        // Precision 25 is above the 20 the field allows, and it is answered with Invalid argument.
        QTest::newRow("precision out of range") << "100"
                                                << "1"
                                                << "1"
                                                << "25"
                                                << "Invalid argument." << false;
        // 1e308 · 2^10 exceeds the double range. In the next row, 2^(1e300) overflows in the power
        // itself.
        QTest::newRow("overflow") << "1e308"
                                  << "-10"
                                  << "1"
                                  << "4"
                                  << "Floating point overflow." << false;
        QTest::newRow("exponent overflow") << "1"
                                           << "-1e300"
                                           << "1"
                                           << "4"
                                           << "Floating point overflow." << false;
        // e^13860 overflows first; the 0 * inf after it must not be blamed.
        QTest::newRow("overflow before 0 * inf") << "0"
                                                 << "-20000"
                                                 << "1"
                                                 << "4"
                                                 << "Floating point overflow." << true;
    }

    void badInput()
    {
        QFETCH(QString, a0);
        QFETCH(QString, t);
        QFETCH(QString, halfLife);
        QFETCH(QString, precision);
        QFETCH(QString, message);
        QFETCH(bool, logarithmic);

        auto w = m_fixture.open();
        Ui::TAOknoGl &ui = w->form();
        // Edit4 is given "previous" first, so the test can see that a failed "=" leaves the old
        // result untouched.
        ui.Edit4->setText(QStringLiteral("previous"));
        compute(*w, a0, t, halfLife, precision, logarithmic);
        // Exactly one error is expected, with this exact text, with or without the full stop
        // added.
        QCOMPARE(m_fixture.errors, QStringList{message});
        QCOMPARE(ui.Edit4->text(), QStringLiteral("previous"));
    }

    void flatButtonsKeepTheFocus()
    {
        // Clicking the flat "=" button must not take the focus from Edit2, and Edit4 must stay
        // read-only.
        auto w = m_fixture.open();
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        Ui::TAOknoGl &ui = w->form();
        ui.Edit2->setFocus();
        compute(*w, QStringLiteral("100"), QStringLiteral("1"), QStringLiteral("1"));
        QCOMPARE(ui.Edit4->text(), QStringLiteral("50"));
        QCOMPARE(QApplication::focusWidget(), ui.Edit2);
        QVERIFY(ui.Edit4->isReadOnly());
    }

    // The spin fields let through the decimal separator the window read
    // from the locale (a comma here), as its number fields read it.
    void spinFieldsTakeTheWindowSeparator()
    {
        auto w = m_fixture.open();
        Ui::TAOknoGl &ui = w->form();
        // In both spin fields a typed comma is kept, while a typed point is dropped, so 4.5
        // becomes 45.
        for (SpinEdit *spin : {ui.SpinEdit1, ui.SpinEdit2}) {
            spin->lineEdit()->clear();
            QTest::keyClicks(spin, QStringLiteral("4,5"));
            QCOMPARE(spin->lineEdit()->text(), QStringLiteral("4,5"));
            spin->lineEdit()->clear();
            QTest::keyClicks(spin, QStringLiteral("4.5"));
            QCOMPARE(spin->lineEdit()->text(), QStringLiteral("45"));
        }
    }

    // The real error box takes the focus from the precision field; that is
    // not the focus moving on within the window, so a precision typed out of
    // range stays as typed and reaches the rounding. Moving on to another
    // field of the window corrects it.
    void errorBoxLeavesThePrecisionAsTyped()
    {
        auto w = m_fixture.open();
        w->show();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        Ui::TAOknoGl &ui = w->form();

        // The desktop's own error box, closed below as its user would.
        halvora::DesktopPrompts desktop;
        // installPrompts returns the prompts it replaces. The guard reinstalls them and clears
        // expectModals, even when a check fails.
        halvora::Prompts *const recorder = halvora::installPrompts(&desktop);
        m_fixture.prompts.expectModals = true;
        const auto restoreRecorder = qScopeGuard([this, recorder] {
            halvora::installPrompts(recorder);
            m_fixture.prompts.expectModals = false;
        });
        QStringList boxes;
        // The timer looks for an active modal QMessageBox every 10 ms, records its text and
        // accepts it. Without it, the box would keep click() from returning.
        QTimer closer;
        connect(&closer, &QTimer::timeout, &closer, [&boxes] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                boxes << box->text();
                box->accept();
            }
        });
        closer.start(10);

        ui.SpinEdit1->setFocus();
        ui.SpinEdit1->lineEdit()->selectAll();
        // Typing replaces the selected text, leaving 21, one more than the 20 the field corrects
        // to below.
        QTest::keyClicks(ui.SpinEdit1, QStringLiteral("21"));
        ui.Edit1->setText(QStringLiteral("x"));
        ui.Edit2->setText(QStringLiteral("1"));
        ui.Edit3->setText(QStringLiteral("1"));
        ui.Edit4->setText(QStringLiteral("previous"));
        // The first "=" fails on A0 = x, and its box is the only one so far.
        click(ui.SpeedButton1);
        QCOMPARE(boxes, QStringList{QStringLiteral("'x' is not a valid floating point value.")});
        // The window manager gives the window back its activation.
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QCOMPARE(QApplication::focusWidget(), ui.SpinEdit1);
        QCOMPARE(ui.SpinEdit1->lineEdit()->text(), QStringLiteral("21"));

        ui.Edit1->setText(QStringLiteral("100"));
        // With A0 valid, the precision of 21 reaches the rounding and is refused with Invalid
        // argument, and Edit4 keeps its old text.
        click(ui.SpeedButton1);
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(boxes.last(), QStringLiteral("Invalid argument."));
        QCOMPARE(ui.Edit4->text(), QStringLiteral("previous"));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QCOMPARE(ui.SpinEdit1->lineEdit()->text(), QStringLiteral("21"));

        // Moving the focus to another field of the window corrects the precision to 20. "=" then
        // gives 50 without opening a third box.
        ui.Edit2->setFocus();
        QCOMPARE(ui.SpinEdit1->lineEdit()->text(), QStringLiteral("20"));
        click(ui.SpeedButton1);
        QCOMPARE(boxes.size(), 2);
        QCOMPARE(ui.Edit4->text(), QStringLiteral("50"));
    }

    void tabOrder()
    {
        auto w = m_fixture.open();
        Ui::TAOknoGl &ui = w->form();
        const QList<QWidget *> expected = {
            ui.Edit1, ui.Edit2, ui.Edit3, ui.Edit4, ui.SpinEdit1, ui.CheckBox1, ui.DBLookupComboBox1};
        // For each pair, the focus chain is walked from the first control. Widgets that take no
        // focus and widgets whose focus proxy is that control are skipped, and the next stop must
        // be the second control.
        for (qsizetype i = 0; i + 1 < expected.size(); ++i) {
            QWidget *next = expected.at(i)->nextInFocusChain();
            while (next->focusPolicy() == Qt::NoFocus || next->focusProxy() == expected.at(i))
                next = next->nextInFocusChain();
            QCOMPARE(next, expected.at(i + 1));
        }
    }

    // A screen reader must be able to announce every control the user can
    // operate, in Polish.
    void accessibleNames()
    {
        auto w = m_fixture.open();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QStringList unnamed;
        const QList<QWidget *> controls = w->findChildren<QWidget *>();
        for (QWidget *control : controls) {
            // Operable means a line edit, button, combo box, item view or spin box. Widgets named
            // with a qt_ prefix are skipped.
            const bool operable = qobject_cast<QLineEdit *>(control) || qobject_cast<QAbstractButton *>(control)
                                  || qobject_cast<QComboBox *>(control)
                                  || qobject_cast<QAbstractItemView *>(control)
                                  || qobject_cast<QAbstractSpinBox *>(control);
            if (!operable || control->objectName().startsWith(u"qt_"))
                continue;
            // The inner parts of the spin boxes, the combo box and the grid
            // (editors, headers, the drop-down list) are announced through
            // their owner.
            bool inner = false;
            // The walk stops at the window, so only the control's ancestors inside it decide
            // whether it is an inner part.
            for (QWidget *up = control->parentWidget(); up && up != w.get(); up = up->parentWidget())
                inner = inner || qobject_cast<QAbstractSpinBox *>(up) || qobject_cast<QComboBox *>(up)
                        || qobject_cast<QAbstractItemView *>(up);
            // Widgets that belong to another top-level window are left out.
            if (inner || control->window() != w.get())
                continue;
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(control);
            QVERIFY(iface);
            // A blank or whitespace-only name counts as missing. The failure lists object names,
            // or class names for unnamed widgets.
            if (iface->text(QAccessible::Name).trimmed().isEmpty())
                unnamed << (control->objectName().isEmpty()
                                ? QString::fromLatin1(control->metaObject()->className())
                                : control->objectName());
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u',')));
        // Edit3 must carry its exact Polish name.
        QCOMPARE(QAccessible::queryAccessibleInterface(w->form().Edit3)->text(QAccessible::Name),
                 QStringLiteral("Okres półrozkładu"));
    }

    void errorBoxText_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // The rows show that a full stop is added after a letter, a digit, a slash or a Polish
        // letter. It is not added after a full stop, exclamation mark, quote or blank, and an
        // empty message stays empty.
        QTest::newRow("letter") << "Invalid argument"
                                << "Invalid argument.";
        QTest::newRow("digit") << "Error 5"
                               << "Error 5.";
        QTest::newRow("full stop") << "Done."
                                   << "Done.";
        QTest::newRow("exclamation") << "Stop!"
                                     << "Stop!";
        QTest::newRow("quote") << "'abc' is 'x'"
                               << "'abc' is 'x'";
        QTest::newRow("blank") << "trailing "
                               << "trailing ";
        QTest::newRow("slash is code 47") << "a/"
                                          << "a/.";
        QTest::newRow("Polish letter") << "zażółć"
                                       << "zażółć.";
        QTest::newRow("empty") << ""
                               << "";
    }

    void errorBoxText()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        // errorBoxText is checked on its own, without opening a window.
        QCOMPARE(halvora::errorBoxText(message), shown);
    }
};

int main(int argc, char *argv[])
{
    // The application is created before TestCalculator, so the test object and its fixture are
    // destroyed while the application still exists.
    Application app(argc, argv);
    TestCalculator test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_calculator.moc"
