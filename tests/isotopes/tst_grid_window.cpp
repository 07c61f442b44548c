// The grid, the navigator and the record set together in the real window:
// faults that only show with the whole window around them.

#include "tests/windowfixture.h"

#include "isotopes/dbgrid.h"
#include "isotopes/dbnavigator.h"

#include <QToolButton>

using isotopes::RecordSet;

class TestGridWindow final : public QObject
{
    Q_OBJECT

private:
    WindowFixture m_fixture;

private slots:
    void initTestCase()
    {
        m_fixture.prompts.deleteAnswer = [] { return true; };
    }

    // Found by the soak test (seed 6, step 2727): a new row typed into
    // through the grid and cancelled with the editor still open. The grid
    // committed the editor while the row was being removed, which started an
    // edit that the record set then carried over to the row that became
    // current: the next post renamed that unrelated row.
    void cancelNewRowWhileTyping_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("navigator cancel") << QStringLiteral("cancel");
        QTest::newRow("navigator delete") << QStringLiteral("delete");
    }

    void cancelNewRowWhileTyping()
    {
        QFETCH(QString, how);
        auto window = m_fixture.open();
        Ui::TAOknoGl &ui = window->form();
        RecordSet &set = window->ADODataSet1;
        QVERIFY(showActive(window.get()));
        ui.PageControl1->setCurrentWidget(ui.TabSheet2);
        const QByteArray before = [&] {
            QFile f(m_fixture.databasePath());
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();

        DbGrid *grid = ui.DBGrid1;
        const QModelIndex cell = grid->model()->index(8, 0);
        grid->scrollTo(cell);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        const QString rowBelow = set.fieldText(8, RecordSet::Nazwa);
        QTest::keyClick(grid, Qt::Key_Insert);
        QCOMPARE(set.state(), RecordSet::State::Insert);
        typeText(window.get(), QStringLiteral("Z-46"));
        QCOMPARE(set.fieldText(set.currentRow(), RecordSet::Nazwa), QStringLiteral("Z-46"));

        auto *button = ui.DBNavigator1->findChild<QToolButton *>(how);
        QVERIFY(button && button->isEnabled());
        click(button);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QCOMPARE(m_fixture.errors, QStringList());
        QCOMPARE(set.state(), RecordSet::State::Browse);
        QCOMPARE(set.currentRow(), 8);
        QCOMPARE(set.fieldText(8, RecordSet::Nazwa), rowBelow);
        QCOMPARE(grid->currentIndex().row(), 8);
        // Whatever the user does next, the row below keeps its name.
        click(ui.DBNavigator1->findChild<QToolButton *>(QStringLiteral("next")));
        QCOMPARE(m_fixture.errors, QStringList());
        QFile f(m_fixture.databasePath());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }
};

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    TestGridWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_grid_window.moc"
