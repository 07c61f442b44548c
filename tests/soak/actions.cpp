// The soak test's user: the actions drawn at random in every step of the
// session (see tst_soak.cpp), with the texts they type.

#include "tests/soak/soak.h"

#include "app/spinedit.h"
#include "isotopes/dbgrid.h"
#include "isotopes/dblookupcombobox.h"
#include "isotopes/dbnavigator.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

using isotopes::RecordSet;

void TestSoak::step()
{
    using Action = void (TestSoak::*)();
    struct Weighted
    {
        int weight;
        Action action;
    };
    static const Weighted actions[] = {
        {14, &TestSoak::typeIntoCalculationField},
        {12, &TestSoak::clickFlatButton},
        {3, &TestSoak::toggleFormula},
        {4, &TestSoak::stepSpinField},
        {7, &TestSoak::chooseInLookupList},
        {1, &TestSoak::clickLink},
        {6, &TestSoak::switchPage},
        {10, &TestSoak::clickGridCell},
        {10, &TestSoak::pressGridKey},
        {18, &TestSoak::typeIntoGridCell},
        {15, &TestSoak::clickNavigatorButton},
    };
    int total = 0;
    for (const Weighted &a : actions)
        total += a.weight;
    int roll = pick(total);
    for (const Weighted &a : actions) {
        if (roll < a.weight) {
            (this->*a.action)();
            return;
        }
        roll -= a.weight;
    }
}

// Brings a page to the front the way the user does, by clicking its tab.
bool TestSoak::showPage(QWidget *page)
{
    QTabWidget *tabs = m_window->form().PageControl1;
    if (tabs->currentWidget() == page)
        return true;
    const int index = tabs->indexOf(page);
    auto *bar = tabs->findChild<QTabBar *>();
    if (!bar || !bar->isTabVisible(index))
        return false;
    note(QStringLiteral("click tab %1").arg(index));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    return tabs->currentWidget() == page;
}

QString TestSoak::randomNumberText()
{
    QString text;
    if (chance(10))
        text += u' ';
    if (chance(25))
        text += chance(50) ? u'-' : u'+';
    const int whole = pick(6);
    for (int i = 0; i < whole; ++i)
        text += QChar(u'0' + pick(10));
    if (chance(60)) {
        text += chance(75) ? u',' : u'.';
        const int frac = pick(8);
        for (int i = 0; i < frac; ++i)
            text += QChar(u'0' + pick(10));
    }
    if (chance(20)) {
        text += chance(50) ? u'e' : u'E';
        if (chance(40))
            text += chance(50) ? u'-' : u'+';
        text += QString::number(pick(chance(80) ? 20 : 1000));
    }
    if (chance(5))
        text += u' ';
    return text;
}

QString TestSoak::randomText()
{
    static const QStringList specials = {
        QStringLiteral("NaN"),
        QStringLiteral("1e999"),
        QStringLiteral("-0"),
        QStringLiteral("-1e999"),
        QStringLiteral("1e-999"),
        QStringLiteral("1,7976931348623157e308"),
        QStringLiteral("4,9e-324"),
        QStringLiteral("0"),
        QStringLiteral("0,0"),
        QStringLiteral("-0,0"),
        QStringLiteral(""),
        QStringLiteral(" "),
        QStringLiteral("   "),
        QStringLiteral(","),
        QStringLiteral("."),
        QStringLiteral("1,5"),
        QStringLiteral("1.5"),
        QStringLiteral("1,2,3"),
        QStringLiteral("1.2.3"),
        QStringLiteral("--1"),
        QStringLiteral("+-1"),
        QStringLiteral("e5"),
        QStringLiteral("1e"),
        QStringLiteral("1e+"),
        QStringLiteral("Inf"),
        QStringLiteral("infinity"),
        QStringLiteral("0x10"),
        QStringLiteral("Żółć"),
        QStringLiteral("ąęłńóśźż ĄĘŁŃÓŚŹŻ"),
        QStringLiteral("☢️🧪👩‍🔬"),
        QStringLiteral("１２３"),
        QStringLiteral("٣٫٥"),
        QStringLiteral("1 000"),
        QStringLiteral("'; DROP TABLE Izotopy; --"),
        QStringLiteral("\"quoted\""),
        QStringLiteral("Tc-99m"),
        QStringLiteral("I-131"),
        QStringLiteral("%1%s%n"),
        QStringLiteral("100000000000000000000"),
        QStringLiteral("0,000000000000000000001"),
        QStringLiteral("1e308"),
        QStringLiteral("2"),
        QStringLiteral("20"),
        QStringLiteral("21"),
        QStringLiteral("-21"),
        QStringLiteral("1000"),
        QStringLiteral("999999"),
    };
    switch (pick(10)) {
    case 0:
    case 1:
        return specials.at(pick(int(specials.size())));
    case 2: {
        // A long text: digits, letters and separators.
        static const QString alphabet = QStringLiteral("0123456789,.eE+- abcxyząłż☢");
        QString text;
        const int length = chance(50) ? 1000 : 1 + pick(200);
        for (int i = 0; i < length; ++i)
            text += alphabet.at(pick(int(alphabet.size())));
        return text;
    }
    case 3: {
        QString text;
        const int length = 1 + pick(12);
        for (int i = 0; i < length; ++i)
            text += QChar(u'A' + pick(26));
        return text + QStringLiteral("-") + QString::number(pick(300));
    }
    default:
        return randomNumberText();
    }
}

// ---------------------------------------------------------------------------
// Actions on the calculation page

void TestSoak::typeIntoCalculationField()
{
    Ui::TAOknoGl &ui = m_window->form();
    if (!showPage(ui.TabSheet1))
        return;
    QList<QLineEdit *> fields = {ui.Edit1, ui.Edit2, ui.Edit3, ui.SpinEdit1->lineEdit()};
    if (ui.Edit5->isVisible())
        fields << ui.Edit5;
    if (ui.SpinEdit2->isVisible())
        fields << ui.SpinEdit2->lineEdit();
    QLineEdit *field = fields.at(pick(int(fields.size())));
    QWidget *clickTarget = field;
    if (field == ui.SpinEdit1->lineEdit())
        clickTarget = ui.SpinEdit1;
    if (field == ui.SpinEdit2->lineEdit())
        clickTarget = ui.SpinEdit2;

    const QString text = randomText();
    const int how = pick(4);
    note(QStringLiteral("type into %1 (%2): \"%3\"")
             .arg(clickTarget->objectName())
             .arg(how)
             .arg(soak::printable(text)));
    QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
    if (how == 0) {
        pressKey(m_window.get(), Qt::Key_A, Qt::ControlModifier);
    } else if (how == 1) {
        pressKey(m_window.get(), Qt::Key_End);
        for (int i = pick(4); i > 0; --i)
            pressKey(m_window.get(), Qt::Key_Backspace);
    } else if (how == 2) {
        pressKey(m_window.get(), Qt::Key_Home);
    }
    typeText(m_window.get(), text);
    if (chance(20))
        pressKey(m_window.get(), Qt::Key_Return);
}

void TestSoak::clickFlatButton()
{
    Ui::TAOknoGl &ui = m_window->form();
    if (!showPage(ui.TabSheet1))
        return;
    QToolButton *const buttons[] = {ui.SpeedButton1, ui.SpeedButton2, ui.SpeedButton3, ui.SpeedButton4};
    QToolButton *button = buttons[pick(4)];
    if (!button->isVisible())
        return;
    if (button == ui.SpeedButton3 && ui.SpinEdit2->readValue() > 1000) {
        // A sample count typed past the range stays as typed while the field
        // has the focus, and the chart would then take millions of samples;
        // leaving the field first brings it back into the range.
        note(QStringLiteral("leave SpinEdit2 (\"%1\")").arg(soak::printable(ui.SpinEdit2->text())));
        click(ui.Edit5);
        if (ui.SpinEdit2->readValue() > 1000)
            return;
    }
    note(QStringLiteral("click %1").arg(button->objectName()));
    click(button);
}

void TestSoak::toggleFormula()
{
    Ui::TAOknoGl &ui = m_window->form();
    if (!showPage(ui.TabSheet1))
        return;
    note(QStringLiteral("click CheckBox1"));
    click(ui.CheckBox1);
}

void TestSoak::stepSpinField()
{
    Ui::TAOknoGl &ui = m_window->form();
    if (!showPage(ui.TabSheet1))
        return;
    SpinEdit *spin = ui.SpinEdit2->isVisible() && chance(50) ? ui.SpinEdit2 : ui.SpinEdit1;
    static const Qt::Key keys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown};
    const Qt::Key key = keys[pick(4)];
    note(QStringLiteral("key %1 in %2").arg(int(key), 0, 16).arg(spin->objectName()));
    QTest::mouseClick(spin->lineEdit(), Qt::LeftButton, {}, spin->lineEdit()->rect().center());
    for (int i = 1 + pick(3); i > 0; --i)
        pressKey(m_window.get(), key);
}

void TestSoak::chooseInLookupList()
{
    Ui::TAOknoGl &ui = m_window->form();
    if (!showPage(ui.TabSheet1))
        return;
    QComboBox *list = ui.DBLookupComboBox1;
    note(QStringLiteral("lookup list"));
    click(list);
    // A click opens the list; the keyboard chooses in it.
    static const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_Home, Qt::Key_End, Qt::Key_PageDown};
    for (int i = pick(4); i > 0; --i) {
        const Qt::Key key = keys[pick(5)];
        note(QStringLiteral("  key %1").arg(int(key), 0, 16));
        pressKey(m_window.get(), key);
    }
    if (chance(15)) {
        const QString letter(QChar(u'A' + pick(26)));
        note(QStringLiteral("  type %1").arg(letter));
        typeText(m_window.get(), letter);
    }
    if (QApplication::activePopupWidget()) {
        const bool choose = chance(80);
        note(choose ? QStringLiteral("  Return") : QStringLiteral("  Escape"));
        pressKey(m_window.get(), choose ? Qt::Key_Return : Qt::Key_Escape);
    }
    if (QApplication::activePopupWidget())
        list->hidePopup();
}

void TestSoak::clickLink()
{
    Ui::TAOknoGl &ui = m_window->form();
    if (!showPage(ui.TabSheet4))
        return;
    note(QStringLiteral("click Label23"));
    const qsizetype before = m_openedUrls.size();
    click(ui.Label23);
    if (m_openedUrls.size() != before + 1 || m_openedUrls.constLast() != ui.Label23->text())
        m_actionFailure = QStringLiteral("the link did not open %1").arg(ui.Label23->text());
}

void TestSoak::switchPage()
{
    QTabWidget *tabs = m_window->form().PageControl1;
    showPage(tabs->widget(pick(tabs->count())));
}

// ---------------------------------------------------------------------------
// Actions on the table page

void TestSoak::clickGridCell()
{
    Ui::TAOknoGl &ui = m_window->form();
    if (!showPage(ui.TabSheet2))
        return;
    DbGrid *grid = ui.DBGrid1;
    const int rows = grid->model()->rowCount();
    if (rows == 0) {
        note(QStringLiteral("click the empty grid"));
        click(grid->viewport());
        return;
    }
    const QModelIndex index = grid->model()->index(pick(rows), pick(RecordSet::columnCount));
    grid->scrollTo(index);
    const QRect cell = grid->visualRect(index);
    if (!cell.isValid())
        return;
    const bool twice = chance(10);
    note(QStringLiteral("%1 cell %2,%3")
             .arg(twice ? "double-click" : "click")
             .arg(index.row())
             .arg(index.column()));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    if (twice)
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

void TestSoak::pressGridKey()
{
    Ui::TAOknoGl &ui = m_window->form();
    if (!showPage(ui.TabSheet2))
        return;
    DbGrid *grid = ui.DBGrid1;
    QWidget *focus = keyboardTarget(m_window.get());
    if (!focus || (focus != grid && !grid->isAncestorOf(focus)))
        grid->setFocus(Qt::MouseFocusReason);
    struct Key
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *name;
    };
    static const Key keys[] = {
        {Qt::Key_Up, Qt::NoModifier, "Up"},
        {Qt::Key_Down, Qt::NoModifier, "Down"},
        {Qt::Key_Down, Qt::NoModifier, "Down"},
        {Qt::Key_PageUp, Qt::NoModifier, "PageUp"},
        {Qt::Key_PageDown, Qt::NoModifier, "PageDown"},
        {Qt::Key_Home, Qt::ControlModifier, "Ctrl+Home"},
        {Qt::Key_End, Qt::ControlModifier, "Ctrl+End"},
        {Qt::Key_Tab, Qt::NoModifier, "Tab"},
        {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
        {Qt::Key_Left, Qt::NoModifier, "Left"},
        {Qt::Key_Right, Qt::NoModifier, "Right"},
        {Qt::Key_Insert, Qt::NoModifier, "Insert"},
        {Qt::Key_Insert, Qt::NoModifier, "Insert"},
        {Qt::Key_Delete, Qt::ControlModifier, "Ctrl+Delete"},
        {Qt::Key_Escape, Qt::NoModifier, "Escape"},
        {Qt::Key_F2, Qt::NoModifier, "F2"},
        {Qt::Key_Return, Qt::NoModifier, "Return"},
    };
    const Key &key = keys[pick(int(std::size(keys)))];
    note(QStringLiteral("grid key %1").arg(QLatin1String(key.name)));
    pressKey(m_window.get(), key.key, key.modifiers);
}

void TestSoak::typeIntoGridCell()
{
    Ui::TAOknoGl &ui = m_window->form();
    if (!showPage(ui.TabSheet2))
        return;
    DbGrid *grid = ui.DBGrid1;
    const int rows = grid->model()->rowCount();
    QWidget *focus = keyboardTarget(m_window.get());
    const bool inEditor = focus && grid->viewport()->isAncestorOf(focus);
    // Mostly a cell is clicked first; sometimes the typing goes on where the
    // keyboard already is.
    // A new row just inserted is typed into where it is.
    const bool newRow = m_window->ADODataSet1.state() == RecordSet::State::Insert;
    if ((!inEditor && !(newRow && chance(80))) || chance(30)) {
        if (rows > 0) {
            const QModelIndex index = grid->model()->index(pick(rows), pick(RecordSet::columnCount));
            grid->scrollTo(index);
            const QRect cell = grid->visualRect(index);
            note(QStringLiteral("click cell %1,%2").arg(index.row()).arg(index.column()));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        } else {
            click(grid->viewport());
        }
    }
    if (chance(20)) {
        note(QStringLiteral("  F2, End"));
        pressKey(m_window.get(), Qt::Key_F2);
        pressKey(m_window.get(), Qt::Key_End);
        for (int i = pick(3); i > 0; --i)
            pressKey(m_window.get(), Qt::Key_Backspace);
    }
    // Mostly what a user means to enter, so that rows do get posted; the
    // rest is the hostile mix of the calculation fields.
    const int column = grid->currentIndex().column();
    QString text;
    if (chance(35))
        text = randomText();
    else if (column == RecordSet::Nazwa)
        text = QStringLiteral("%1-%2").arg(QChar(u'A' + pick(26))).arg(pick(1000));
    else
        text = QStringLiteral("%1,%2").arg(pick(100000)).arg(pick(1000));
    if (text.isEmpty())
        text = QStringLiteral("7");
    note(QStringLiteral("  type \"%1\"").arg(soak::printable(text)));
    typeText(m_window.get(), text);

    switch (pick(8)) {
    case 0:
    case 1:
        note(QStringLiteral("  Return"));
        pressKey(m_window.get(), Qt::Key_Return);
        break;
    case 2:
        note(QStringLiteral("  Tab"));
        pressKey(m_window.get(), Qt::Key_Tab);
        break;
    case 3:
        note(QStringLiteral("  Down"));
        pressKey(m_window.get(), Qt::Key_Down);
        break;
    case 4:
        note(QStringLiteral("  Up"));
        pressKey(m_window.get(), Qt::Key_Up);
        break;
    case 5:
        note(QStringLiteral("  Escape"));
        pressKey(m_window.get(), Qt::Key_Escape);
        break;
    default:
        break;
    }
}

void TestSoak::clickNavigatorButton()
{
    Ui::TAOknoGl &ui = m_window->form();
    if (!showPage(ui.TabSheet2))
        return;
    static const char *const names[] = {"first", "prior", "next", "last",   "insert", "delete",
                                        "edit",  "post",  "post", "cancel", "cancel"};
    const char *name = names[pick(int(std::size(names)))];
    auto *button = ui.DBNavigator1->findChild<QToolButton *>(QLatin1String(name));
    if (!button || !button->isEnabled())
        return;
    note(QStringLiteral("navigator %1").arg(QLatin1String(name)));
    if (qstrcmp(name, "post") == 0)
        ++m_counts.posts;
    click(button);
}
