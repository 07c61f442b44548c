// The grid, navigator and lookup list driven like a user would, on the
// offscreen platform, with the delete question and the error display replaced
// by recorders.

#include "isotopefixture.h"

#include "isotopes/connection.h"
#include "isotopes/dbgrid.h"
#include "isotopes/dblookupcombobox.h"
#include "isotopes/dbnavigator.h"
#include "isotopes/recordset.h"
#include "tests/promptrecorder.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using isotopes::Connection;
using isotopes::RecordSet;

// Each test slot gets a fresh database folder, record set and window from init(), so no edit,
// insert or delete carries over to the next slot. The grid, navigator and lookup list are all
// bound to one record set, and the tests check that a move or edit made through any one of them
// shows in the others.
class TestIsotopeWidgets final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void gridLayout();
    void gridAndRecordSetShareTheCurrentRow();
    void editInGridPostsOnRowChange();
    void escapeCancelsTheRow();
    void f2StartsEditing_data();
    void f2StartsEditing();
    void navigatorPostAndCancel_data();
    void navigatorPostAndCancel();
    void insertKeyAndUntouchedRowDropped_data();
    void insertKeyAndUntouchedRowDropped();
    void downOnLastRowAppends();
    void deleteAskedBothWays_data();
    void deleteAskedBothWays();
    void deleteQuestionOnNewRowDeletesNothingStored();
    void badNumberKeepsRowInEditMode();
    void navigatorButtons();
    void navigatorEnablement_data();
    void navigatorEnablement();
    void lookupList();

private:
    QLineEdit *openEditor(int row, int column);
    void typeIntoGrid(const QString &text);
    void clickNavigator(const char *name);

    // Owns the temporary folder that holds the database file; resetting it last in cleanup()
    // removes the folder after everything that uses the file is gone.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Path of the database file, read back raw or as rows to check whether anything was written.
    QString m_file;
    std::unique_ptr<Connection> m_connection;
    std::unique_ptr<RecordSet> m_set;
    std::unique_ptr<QWidget> m_window;
    // The widgets are children of m_window, which owns and deletes them; these pointers are only
    // valid between init() and cleanup().
    DbGrid *m_grid = nullptr;
    DbNavigator *m_navigator = nullptr;
    DbLookupComboBox *m_lookup = nullptr;
    // Gives the tests somewhere to move the focus to when they take it out of the grid.
    QLineEdit *m_elsewhere = nullptr;
    PromptRecorder m_prompts;
    // References into the recorder, bound once at construction, so clearing them in init() clears
    // the recorder's own list and counter.
    QStringList &m_errors = m_prompts.errors;
    int &m_questions = m_prompts.deleteQuestions;
    // Value the delete question answers with, set per data row in deleteAskedBothWays.
    bool m_answer = false;
};

void TestIsotopeWidgets::initTestCase()
{
    // The lambda reads m_answer at call time, so tests only change m_answer and never rebind the
    // callback, except where a test swaps it and puts it back.
    m_prompts.deleteAnswer = [this] { return m_answer; };
}

void TestIsotopeWidgets::init()
{
    // A new folder per test means every test starts from the same three rows on disk.
    m_dir = std::make_unique<QTemporaryDir>();
    // The rows are written as C, A, B, yet the grid's row 0 is A ("1,5") and the file reads back
    // as A, B, C, so the tests rely on the rows being ordered by name.
    m_file = fixture::makeDatabase(m_dir->path(), {{QStringLiteral("C"), 3.0, 30.0},
                                                   {QStringLiteral("A"), 1.5, 10.0},
                                                   {QStringLiteral("B"), 2.0, 20.0}});
    m_connection = std::make_unique<Connection>();
    m_connection->setDatabaseFolder(m_dir->path());
    m_connection->open();
    m_set = std::make_unique<RecordSet>();
    // With a comma separator, stored 1.5 is shown as "1,5", and typed "7,25" is written to the
    // file as 7.25.
    m_set->setDecimalSeparator(QStringLiteral(","));
    m_set->open(*m_connection);

    m_window = std::make_unique<QWidget>();
    // The program's window font, which the grid's titles take.
    QFont windowFont(QStringLiteral("Tahoma"));
    windowFont.setPixelSize(11);
    windowFont.setBold(true);
    m_window->setFont(windowFont);
    auto *layout = new QVBoxLayout(m_window.get());
    m_lookup = new DbLookupComboBox(m_window.get());
    m_grid = new DbGrid(m_window.get());
    m_navigator = new DbNavigator(m_window.get());
    m_elsewhere = new QLineEdit(m_window.get());
    layout->addWidget(m_lookup);
    layout->addWidget(m_grid);
    layout->addWidget(m_navigator);
    layout->addWidget(m_elsewhere);
    // Binding all three widgets to one record set is what lets the grid, navigator and lookup list
    // share the current row.
    m_lookup->setRecordSet(m_set.get());
    m_grid->setRecordSet(m_set.get());
    m_navigator->setRecordSet(m_set.get());
    m_window->resize(560, 500);
    m_window->show();
    // Key clicks and focus changes, such as leaving the grid, depend on the window really being
    // active, so the test waits for that before going on.
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    m_grid->setFocus();
    // Anything reported while the window was being set up is cleared, so each test sees only its
    // own errors and questions.
    m_errors.clear();
    m_questions = 0;
}

void TestIsotopeWidgets::cleanup()
{
    // Teardown runs in reverse dependency order: widgets that point at the record set go first,
    // then the record set, then its connection, and the folder last.
    m_window.reset();
    m_set.reset();
    m_connection.reset();
    m_dir.reset();
}

QLineEdit *TestIsotopeWidgets::openEditor(int row, int column)
{
    // Setting the grid's current cell also moves the record set to that row before F2 opens the
    // editor.
    m_grid->setCurrentIndex(m_grid->model()->index(row, column));
    QTest::keyClick(m_grid, Qt::Key_F2);
    // The editor lives under the viewport; the first visible line edit is returned, or null if F2
    // opened none, which callers check with QVERIFY.
    const auto editors = m_grid->viewport()->findChildren<QLineEdit *>();
    for (QLineEdit *editor : editors) {
        if (editor->isVisible())
            return editor;
    }
    return nullptr;
}

// The first key opens the cell's editor, the rest go to the editor, as with a
// real keyboard where the editor has the focus from then on.
void TestIsotopeWidgets::typeIntoGrid(const QString &text)
{
    QTest::keyClicks(m_grid, text.left(1));
    QWidget *editor = QApplication::focusWidget();
    QVERIFY(editor && m_grid->viewport()->isAncestorOf(editor));
    QTest::keyClicks(editor, text.mid(1));
}

void TestIsotopeWidgets::clickNavigator(const char *name)
{
    // Buttons are found by object name; a missing or disabled button fails the test under that
    // name instead of the click doing nothing.
    auto *button = m_navigator->findChild<QToolButton *>(QLatin1String(name));
    QVERIFY2(button, name);
    QVERIFY2(button->isEnabled(), name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Checks the fixed column widths, the header font taken over from the window, the narrow row
// indicator column and the comma in a shown number.
void TestIsotopeWidgets::gridLayout()
{
    QCOMPARE(m_grid->model()->headerData(1, Qt::Horizontal).toString(),
             QStringLiteral("Aktywność początkowa [MBq]"));
    QCOMPARE(m_grid->columnWidth(0), 130);
    QCOMPARE(m_grid->columnWidth(1), 200);
    QCOMPARE(m_grid->columnWidth(2), 165);
    QCOMPARE(m_grid->horizontalHeader()->font().pixelSize(), 11);
    QVERIFY(m_grid->horizontalHeader()->font().bold());
    QCOMPARE(m_grid->horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    QVERIFY(m_grid->tabKeyNavigation());
    QVERIFY(!m_grid->showGrid());
    QVERIFY(m_grid->verticalHeader()->isVisible());
    QVERIFY(m_grid->verticalHeader()->width() <= 16);
    QCOMPARE(m_grid->model()->index(0, 1).data().toString(), QStringLiteral("1,5"));
    // Grab once so that the painting code (indicator, vertical lines) runs.
    QVERIFY(!m_grid->grab().isNull());
}

// Trace: starts on row 0; last() puts the grid on row 2; Up moves the record set to 1; a click in
// cell (0,2) moves it to row 0, column 2; Tab from that last column wraps to (1,0) and row 1.
void TestIsotopeWidgets::gridAndRecordSetShareTheCurrentRow()
{
    QCOMPARE(m_grid->currentIndex().row(), 0);
    m_set->last();
    QCOMPARE(m_grid->currentIndex().row(), 2);
    QTest::keyClick(m_grid, Qt::Key_Up);
    QCOMPARE(m_set->currentRow(), 1);
    const QRect cell = m_grid->visualRect(m_grid->model()->index(0, 2));
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(m_set->currentRow(), 0);
    QCOMPARE(m_grid->currentIndex().column(), 2);
    QTest::keyClick(m_grid, Qt::Key_Tab);
    QCOMPARE(m_grid->currentIndex(), m_grid->model()->index(1, 0));
    QCOMPARE(m_set->currentRow(), 1);
    QVERIFY(m_errors.isEmpty());
}

void TestIsotopeWidgets::editInGridPostsOnRowChange()
{
    QLineEdit *editor = openEditor(0, 1);
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("1,5"));
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("7,25"));
    // Typing puts the row into Edit, but nothing reaches the file until the row changes.
    QCOMPARE(m_set->state(), RecordSet::State::Edit);
    QCOMPARE(fixture::fileRows(m_file), QStringLiteral("A;1.5;10|B;2;20|C;3;30"));

    // Leaving the row with Down posts it: the file gets 7.25 with a point, while the grid shows
    // "7,25".
    QTest::keyClick(editor, Qt::Key_Down);
    QCOMPARE(m_set->state(), RecordSet::State::Browse);
    QCOMPARE(m_set->currentRow(), 1);
    QCOMPARE(m_grid->currentIndex().row(), 1);
    QCOMPARE(fixture::fileRows(m_file), QStringLiteral("A;7.25;10|B;2;20|C;3;30"));
    QCOMPARE(m_grid->model()->index(0, 1).data().toString(), QStringLiteral("7,25"));

    // Typing straight into a cell starts editing too.
    typeIntoGrid(QStringLiteral("X"));
    QCOMPARE(m_set->state(), RecordSet::State::Edit);
    QCOMPARE(m_set->fieldText(QStringLiteral("Aktywnosc")), QStringLiteral("X"));
    QVERIFY(m_errors.isEmpty());
}

void TestIsotopeWidgets::escapeCancelsTheRow()
{
    const QByteArray before = fixture::fileBytes(m_file);
    QLineEdit *editor = openEditor(1, 0);
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Zmiana"));
    // Return only closes the cell's editor; the row itself stays in Edit.
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(m_set->state(), RecordSet::State::Edit);
    // The first cell is done; the second Esc, in the grid, drops the row.
    editor = openEditor(1, 2);
    QVERIFY(editor);
    QTest::keyClicks(editor, QStringLiteral("5"));
    QTest::keyClick(editor, Qt::Key_Escape);
    QCOMPARE(m_set->state(), RecordSet::State::Browse);
    QCOMPARE(m_set->fieldText(QStringLiteral("Nazwa")), QStringLiteral("B"));

    // This time the cell is committed with Return, so the following Esc goes to the grid and must
    // drop the whole row, leaving column 2 at "20" and the file untouched.
    typeIntoGrid(QStringLiteral("Q"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(m_set->state(), RecordSet::State::Edit);
    QTest::keyClick(m_grid, Qt::Key_Escape);
    QCOMPARE(m_set->state(), RecordSet::State::Browse);
    QCOMPARE(m_grid->model()->index(1, 2).data().toString(), QStringLiteral("20"));
    QCOMPARE(fixture::fileBytes(m_file), before);
}

// F2 alone puts the row into edit mode; nothing typed, it ends without a
// write however the edit ends.
void TestIsotopeWidgets::f2StartsEditing_data()
{
    QTest::addColumn<QString>("ending");
    QTest::newRow("Esc") << "escape";
    QTest::newRow("another row") << "down";
    QTest::newRow("navigator cancel") << "cancel";
}

// Row 1 is B with activity 2; whichever way the edit ends, the file bytes must not change.
void TestIsotopeWidgets::f2StartsEditing()
{
    QFETCH(QString, ending);
    const QByteArray before = fixture::fileBytes(m_file);
    QLineEdit *editor = openEditor(1, 1);
    QVERIFY(editor);
    QCOMPARE(m_set->state(), RecordSet::State::Edit);
    QCOMPARE(m_set->currentRow(), 1);
    QVERIFY(!m_set->isModified());
    QCOMPARE(editor->text(), QStringLiteral("2"));
    auto *cancel = m_navigator->findChild<QToolButton *>(QStringLiteral("cancel"));
    QVERIFY(cancel && cancel->isEnabled());

    if (ending == u"escape")
        QTest::keyClick(editor, Qt::Key_Escape);
    else if (ending == u"down")
        QTest::keyClick(editor, Qt::Key_Down);
    else
        clickNavigator("cancel");
    QCOMPARE(m_set->state(), RecordSet::State::Browse);
    // Only Down moves to another row (2); Esc and the navigator's cancel stay on row 1.
    QCOMPARE(m_set->currentRow(), ending == u"down" ? 2 : 1);
    QCOMPARE(fixture::fileBytes(m_file), before);
    QVERIFY(m_errors.isEmpty());
}

void TestIsotopeWidgets::navigatorPostAndCancel_data()
{
    QTest::addColumn<bool>("post");
    QTest::addColumn<QString>("file");
    QTest::newRow("post") << true << "A;1.5;10|B;2;20|C;3;0.5";
    QTest::newRow("cancel") << false << "A;1.5;10|B;2;20|C;3;30";
}

// Row 2 is C; posting writes 0.5 into its third column, cancelling keeps 30, and in both cases the
// editor closes.
void TestIsotopeWidgets::navigatorPostAndCancel()
{
    QFETCH(bool, post);
    QFETCH(QString, file);
    // The editor stays open while the button is pressed: its text must count.
    QLineEdit *editor = openEditor(2, 2);
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("0,5"));
    clickNavigator(post ? "post" : "cancel");
    QCOMPARE(m_set->state(), RecordSet::State::Browse);
    QCOMPARE(m_set->currentRow(), 2);
    QCOMPARE(fixture::fileRows(m_file), file);
    QCOMPARE(m_grid->model()->index(2, 2).data().toString(), post ? QStringLiteral("0,5") : QStringLiteral("30"));
    QVERIFY(!editor->isVisible());
}

void TestIsotopeWidgets::insertKeyAndUntouchedRowDropped_data()
{
    QTest::addColumn<QString>("leave");
    QTest::newRow("key up") << "up";
    QTest::newRow("mouse on another row") << "click";
    QTest::newRow("focus leaves the grid") << "focus";
    QTest::newRow("navigator next") << "next";
}

// Insert on row 1 puts a new empty row there, pushing B down to row 2, so there are 4 rows while
// in Insert; any way of leaving the untouched row must drop it without writing.
void TestIsotopeWidgets::insertKeyAndUntouchedRowDropped()
{
    QFETCH(QString, leave);
    const QByteArray before = fixture::fileBytes(m_file);
    m_set->setCurrentRow(1);
    QTest::keyClick(m_grid, Qt::Key_Insert);
    QCOMPARE(m_set->state(), RecordSet::State::Insert);
    QCOMPARE(m_set->rowCount(), 4);
    QCOMPARE(m_set->currentRow(), 1);
    QCOMPARE(m_grid->currentIndex().row(), 1);
    QCOMPARE(m_grid->model()->index(2, 0).data().toString(), QStringLiteral("B"));

    // An editor opened and closed without typing still leaves the row untouched.
    QLineEdit *editor = openEditor(1, 0);
    QVERIFY(editor);
    // Return closes the editor without typing, so the record set must still report no change.
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(m_set->isModified(), false);

    // Up from row 1 lands on A, row 0, which is the default here.
    int expectedRow = 0;
    if (leave == "up") {
        QTest::keyClick(m_grid, Qt::Key_Up);
    } else if (leave == "click") {
        const QRect cell = m_grid->visualRect(m_grid->model()->index(3, 0));
        QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, cell.center());
        expectedRow = 2; // C, which moved up into the dropped row's place
    } else if (leave == "focus") {
        // Moving the focus out of the grid counts as leaving the row, which stays on B, now back
        // at row 1.
        m_elsewhere->setFocus();
        expectedRow = 1;
    } else {
        clickNavigator("next");
        expectedRow = 1; // B, the row that was below the new one
    }
    QCOMPARE(m_set->state(), RecordSet::State::Browse);
    QCOMPARE(m_set->rowCount(), 3);
    QCOMPARE(m_set->currentRow(), expectedRow);
    QCOMPARE(m_grid->currentIndex().row(), expectedRow);
    QCOMPARE(m_grid->model()->rowCount(), 3);
    QCOMPARE(fixture::fileBytes(m_file), before);
    QVERIFY(m_errors.isEmpty());
}

// Down on the last row appends a new row at index 3 in Insert state.
void TestIsotopeWidgets::downOnLastRowAppends()
{
    m_set->last();
    QTest::keyClick(m_grid, Qt::Key_Down);
    QCOMPARE(m_set->state(), RecordSet::State::Insert);
    QCOMPARE(m_set->rowCount(), 4);
    QCOMPARE(m_grid->currentIndex().row(), 3);
    // Down again on the untouched new row does nothing.
    QTest::keyClick(m_grid, Qt::Key_Down);
    QCOMPARE(m_set->rowCount(), 4);

    // The name goes into column 0, Tab moves to column 1, and Up from there posts the new row; the
    // third column was never typed into, so it is stored as NULL.
    typeIntoGrid(QStringLiteral("Ra-226"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(m_grid->currentIndex(), m_grid->model()->index(3, 1));
    typeIntoGrid(QStringLiteral("0,037"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    QCOMPARE(m_set->state(), RecordSet::State::Browse);
    QCOMPARE(m_set->currentRow(), 2);
    QCOMPARE(fixture::fileRows(m_file), QStringLiteral("A;1.5;10|B;2;20|C;3;30|Ra-226;0.037;NULL"));
    QVERIFY(m_errors.isEmpty());
}

void TestIsotopeWidgets::deleteAskedBothWays_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("file");
    QTest::newRow("grid, OK") << "grid" << true << "A;1.5;10|C;3;30";
    QTest::newRow("grid, Cancel") << "grid" << false << "A;1.5;10|B;2;20|C;3;30";
    QTest::newRow("navigator, OK") << "navigator" << true << "A;1.5;10|C;3;30";
    QTest::newRow("navigator, Cancel") << "navigator" << false << "A;1.5;10|B;2;20|C;3;30";
}

// A delete from either place asks exactly once; on OK, B is removed and C moves up to row 1, on
// Cancel all rows stay, so the current row is 1 either way.
void TestIsotopeWidgets::deleteAskedBothWays()
{
    QFETCH(QString, from);
    QFETCH(bool, answer);
    QFETCH(QString, file);
    m_answer = answer;
    m_set->setCurrentRow(1);
    if (from == "grid")
        QTest::keyClick(m_grid, Qt::Key_Delete, Qt::ControlModifier);
    else
        clickNavigator("delete");
    QCOMPARE(m_questions, 1);
    QCOMPARE(fixture::fileRows(m_file), file);
    QCOMPARE(m_set->rowCount(), answer ? 2 : 3);
    QCOMPARE(m_grid->model()->rowCount(), m_set->rowCount());
    QCOMPARE(m_set->currentRow(), 1);
    QCOMPARE(m_grid->currentIndex().row(), 1);
}

// The question box takes the focus; that must not count as leaving the grid,
// or the untouched new row would be dropped and the row under it deleted.
void TestIsotopeWidgets::deleteQuestionOnNewRowDeletesNothingStored()
{
    const QByteArray before = fixture::fileBytes(m_file);
    m_set->setCurrentRow(1);
    QTest::keyClick(m_grid, Qt::Key_Insert);
    QCOMPARE(m_set->state(), RecordSet::State::Insert);

    // A second top-level window with its own line edit is shown, activated and focused from inside
    // the answer callback, so the focus really leaves the grid while the question is asked.
    QWidget question;
    auto *answerField = new QLineEdit(&question);
    m_prompts.deleteAnswer = [&] {
        question.show();
        QApplication::setActiveWindow(&question);
        answerField->setFocus();
        QCoreApplication::processEvents();
        return true;
    };
    QTest::keyClick(m_grid, Qt::Key_Delete, Qt::ControlModifier);
    // The callback captures local widgets by reference, so it is put back before any check that
    // could end the test early and leave later tests calling into destroyed widgets.
    m_prompts.deleteAnswer = [this] { return m_answer; };

    QCOMPARE(m_questions, 1);
    // Deleting the unsaved new row only drops it: three rows remain, the current one is B, and the
    // file is unchanged.
    QCOMPARE(m_set->state(), RecordSet::State::Browse);
    QCOMPARE(m_set->rowCount(), 3);
    QCOMPARE(m_set->fieldText(QStringLiteral("Nazwa")), QStringLiteral("B"));
    QCOMPARE(fixture::fileBytes(m_file), before);
}

void TestIsotopeWidgets::badNumberKeepsRowInEditMode()
{
    const QByteArray before = fixture::fileBytes(m_file);
    QLineEdit *editor = openEditor(0, 1);
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("abc"));
    // "abc" in the number column cannot be posted, so moving down is refused with one error, and
    // the row stays current and in Edit, with the typed text still shown.
    QTest::keyClick(editor, Qt::Key_Down);

    QCOMPARE(m_errors, QStringList{QStringLiteral("'abc' is not a valid floating point value")});
    QCOMPARE(m_set->state(), RecordSet::State::Edit);
    QCOMPARE(m_set->currentRow(), 0);
    QCOMPARE(m_grid->currentIndex().row(), 0);
    QCOMPARE(m_grid->model()->index(0, 1).data().toString(), QStringLiteral("abc"));
    QCOMPARE(fixture::fileBytes(m_file), before);

    // The same refusal from the navigator and from a click on another row.
    m_errors.clear();
    // The navigator's post and a click on row 2 each give one error, two in all, and neither moves
    // off row 0.
    clickNavigator("post");
    const QRect cell = m_grid->visualRect(m_grid->model()->index(2, 0));
    QTest::mouseClick(m_grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(m_errors.size(), 2);
    QCOMPARE(m_set->currentRow(), 0);
    QCOMPARE(m_grid->currentIndex().row(), 0);
    QCOMPARE(m_set->state(), RecordSet::State::Edit);
    QCOMPARE(fixture::fileBytes(m_file), before);

    // Corrected, it posts.
    editor = openEditor(0, 1);
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("abc"));
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("4"));
    QTest::keyClick(editor, Qt::Key_Down);
    QCOMPARE(m_set->state(), RecordSet::State::Browse);
    QCOMPARE(fixture::fileRows(m_file), QStringLiteral("A;4;10|B;2;20|C;3;30"));
}

void TestIsotopeWidgets::navigatorButtons()
{
    const QStringList names{"first", "prior", "next", "last", "insert", "delete", "edit", "post", "cancel"};
    const QStringList tips{"Pierwszy",      "Poprzedni",         "Następny",
                           "Ostatni",       "Wstaw nowy izotop", "Usuń izotop",
                           "Edytuj izotop", "Zatwierdź zmiany",  "Anuluj edycję"};
    // Exactly nine buttons are expected; findChildren does not give them in screen order, so they
    // are sorted by x to check the left-to-right order, names and tooltips.
    const auto buttons = m_navigator->findChildren<QToolButton *>();
    QCOMPARE(buttons.size(), 9);
    QList<QToolButton *> ordered(buttons.begin(), buttons.end());
    std::sort(ordered.begin(), ordered.end(), [](QToolButton *a, QToolButton *b) { return a->x() < b->x(); });
    for (int i = 0; i < 9; ++i) {
        QCOMPARE(ordered[i]->objectName(), names[i]);
        QCOMPARE(ordered[i]->toolTip(), tips[i]);
        QVERIFY(ordered[i]->autoRaise());
        QVERIFY(!ordered[i]->icon().isNull());
    }

    clickNavigator("last");
    QCOMPARE(m_grid->currentIndex().row(), 2);
    clickNavigator("prior");
    QCOMPARE(m_set->currentRow(), 1);
    // first then next ends on row 1, which shows that first really went to row 0.
    clickNavigator("first");
    clickNavigator("next");
    QCOMPARE(m_set->currentRow(), 1);
    clickNavigator("insert");
    QCOMPARE(m_set->state(), RecordSet::State::Insert);
    QCOMPARE(m_grid->currentIndex().row(), 1);
    // Cancel drops the inserted row, so edit then applies to a stored row.
    clickNavigator("cancel");
    clickNavigator("edit");
    QCOMPARE(m_set->state(), RecordSet::State::Edit);
}

// Each expected value lists the enabled button names, separated by spaces and in navigator order,
// so it can be compared with the joined result directly.
void TestIsotopeWidgets::navigatorEnablement_data()
{
    QTest::addColumn<QString>("situation");
    QTest::addColumn<QString>("enabled");
    QTest::newRow("unbound") << "unbound"
                             << "";
    QTest::newRow("record set closed") << "closed"
                                       << "";
    QTest::newRow("first row") << "first"
                               << "next last insert delete edit";
    QTest::newRow("middle row") << "middle"
                                << "first prior next last insert delete edit";
    QTest::newRow("last row") << "last"
                              << "first prior insert delete edit";
    QTest::newRow("editing") << "editing"
                             << "first prior next last insert delete post cancel";
    QTest::newRow("empty table") << "empty"
                                 << "insert edit";
}

void TestIsotopeWidgets::navigatorEnablement()
{
    QFETCH(QString, situation);
    QFETCH(QString, enabled);
    if (situation == "unbound") {
        m_navigator->setRecordSet(nullptr);
    } else if (situation == "closed") {
        m_set->close();
    } else if (situation == "middle") {
        m_set->next();
    } else if (situation == "last") {
        m_set->last();
    } else if (situation == "editing") {
        m_set->next();
        m_set->edit();
    } else if (situation == "empty") {
        m_set->first();
        // Three removes on the three rows empty the table.
        m_set->remove();
        m_set->remove();
        m_set->remove();
    }
    QStringList actual;
    // The same fixed order as in the data strings makes the joined list comparable as one string.
    for (const char *name : {"first", "prior", "next", "last", "insert", "delete", "edit", "post", "cancel"}) {
        if (m_navigator->findChild<QToolButton *>(QLatin1String(name))->isEnabled())
            actual << QLatin1String(name);
    }
    QCOMPARE(actual.join(QLatin1Char(' ')), enabled);
    // Closing the record set also empties the grid's model.
    if (situation == "closed")
        QCOMPARE(m_grid->model()->rowCount(), 0);
}

void TestIsotopeWidgets::lookupList()
{
    // The list starts with no item chosen (-1), even though the record set is on row 0.
    QVERIFY(!m_lookup->isEditable());
    QCOMPARE(m_lookup->maxVisibleItems(), 15);
    QCOMPARE(m_lookup->count(), 3);
    QCOMPARE(m_lookup->itemText(0), QStringLiteral("A"));
    QCOMPARE(m_lookup->itemText(2), QStringLiteral("C"));
    QCOMPARE(m_lookup->currentIndex(), -1);
    QCOMPARE(m_set->currentRow(), 0);

    // Keyboard choice on the closed list locates the row; the grid follows.
    m_lookup->setFocus();
    // End picks the last name, C, and the record set and grid both move to row 2.
    QTest::keyClick(m_lookup, Qt::Key_End);
    QCOMPARE(m_lookup->currentText(), QStringLiteral("C"));
    QCOMPARE(m_set->currentRow(), 2);
    QCOMPARE(m_grid->currentIndex().row(), 2);

    // Moving in the grid does not change the name shown.
    m_set->first();
    QCOMPARE(m_lookup->currentText(), QStringLiteral("C"));

    // The list follows inserts, renames and deletes.
    m_set->insert();
    // A second row named C is inserted and posted; the list grows to 4 and still shows C.
    m_set->setFieldText(RecordSet::Nazwa, QStringLiteral("C"));
    m_set->post();
    QCOMPARE(m_lookup->count(), 4);
    QCOMPARE(m_lookup->itemText(0), QStringLiteral("C"));
    QCOMPARE(m_lookup->currentText(), QStringLiteral("C"));
    m_set->last();
    // Choosing a repeated name goes to the first row with it.
    m_lookup->activated(3);
    QCOMPARE(m_set->currentRow(), 0);
    // remove() deletes the current row, and the list drops back to three names.
    m_set->remove();
    QCOMPARE(m_lookup->count(), 3);
    QVERIFY(m_errors.isEmpty());
}

QTEST_MAIN(TestIsotopeWidgets)
#include "tst_isotopes_widgets.moc"
