// The write transaction on its own: either every statement reaches the file
// or none does, whatever step fails (the begin, a statement, the commit, or
// the caller between two statements), the error names the file and the
// reason, and the connection is ready for the next write afterwards.

#include "isotopefixture.h"

#include "decay/error.h"
#include "isotopes/writetransaction.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using isotopes::WriteTransaction;

namespace {

using fixture::errorOf;

// Where the write goes wrong.
enum class Fault {
    WriteLockHeld, // another program is writing: the begin fails
    MissingTable, // a statement cannot be prepared
    TableRule, // a statement breaks a rule of the table
    FileFull, // a statement finds no room in the file
    CallerGivesUp, // the caller throws between two statements
    ReaderAtCommit, // another program reads: the commit cannot write the file
};

const QString schema =
    QStringLiteral("CREATE TABLE Izotopy (Nazwa TEXT NOT NULL, Aktywnosc REAL, Polrozpad REAL)");
const QString insertSql = QStringLiteral("INSERT INTO Izotopy (Nazwa, Aktywnosc, Polrozpad) VALUES (?, ?, ?)");

// A connection of its own to the file, giving up on a lock after a moment
// instead of Qt's five seconds; removed when the last handle goes.
class TestConnection final
{
public:
    TestConnection(const QString &file, const QString &name)
        : m_name(name)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=200"));
        if (!db.open())
            qFatal("cannot open %s", qPrintable(file));
    }
    ~TestConnection()
    {
        database().close();
        QSqlDatabase::removeDatabase(m_name);
    }
    TestConnection(const TestConnection &) = delete;
    TestConnection &operator=(const TestConnection &) = delete;

    QSqlDatabase database() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
};

void insert(WriteTransaction &transaction, const QVariant &name, const QVariant &activity = 1.0)
{
    QSqlQuery &statement = transaction.prepare(insertSql);
    statement.addBindValue(name);
    statement.addBindValue(activity);
    statement.addBindValue(10.0);
    transaction.exec();
}

} // namespace

Q_DECLARE_METATYPE(Fault)

class TestWriteTransaction final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void commitWritesEveryStatement();
    void failureLeavesTheFileAsItWas_data();
    void failureLeavesTheFileAsItWas();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_file;
};

void TestWriteTransaction::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_file = fixture::makeDatabase(m_dir->path(), fixture::sampleRows(), schema);
}

void TestWriteTransaction::cleanup()
{
    m_dir.reset();
}

void TestWriteTransaction::commitWritesEveryStatement()
{
    TestConnection connection(m_file, QStringLiteral("tested"));
    TestConnection other(m_file, QStringLiteral("other"));
    QSqlDatabase otherDb = other.database();
    {
        WriteTransaction transaction(connection.database(), m_file);
        insert(transaction, QStringLiteral("Nowy"));
        QSqlQuery &update =
            transaction.prepare(QStringLiteral("UPDATE Izotopy SET Aktywnosc = ? WHERE Nazwa = ?"));
        update.addBindValue(7.0);
        update.addBindValue(QStringLiteral("A"));
        transaction.exec();
        // Nothing reaches the file before the commit.
        QCOMPARE(fixture::fileRows(m_file), fixture::sampleFileRows);
        transaction.commit();
    }
    QCOMPARE(fixture::fileRows(m_file), QStringLiteral("A;7;10|B;2;20|C;3;30|Dup;4;40|Dup;5;50|Nowy;1;10"));
    // The write lock went with the commit: another program writes at once.
    fixture::exec(otherDb, QStringLiteral("DELETE FROM Izotopy WHERE Nazwa = 'Nowy'"));
    QCOMPARE(fixture::fileRows(m_file), QStringLiteral("A;7;10|B;2;20|C;3;30|Dup;4;40|Dup;5;50"));
}

void TestWriteTransaction::failureLeavesTheFileAsItWas_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("reason"); // the caller's own message where the caller gives up

    const QString locked = QStringLiteral("plik jest zablokowany przez inny program, który właśnie w nim "
                                          "zapisuje; spróbuj ponownie za chwilę");
    QTest::newRow("another program holds the write lock") << Fault::WriteLockHeld << locked;
    QTest::newRow("a statement names a missing table")
        << Fault::MissingTable << QStringLiteral("w pliku nie ma tabeli Inne");
    QTest::newRow("a statement breaks a table rule")
        << Fault::TableRule
        << QStringLiteral("tabela Izotopy nie przyjmuje tej wartości "
                          "(NOT NULL constraint failed: Izotopy.Nazwa)");
    QTest::newRow("the file has no room left")
        << Fault::FileFull
        << QStringLiteral("zabrakło miejsca na dysku albo plik osiągnął największy dopuszczalny rozmiar");
    QTest::newRow("the caller gives up before the commit")
        << Fault::CallerGivesUp << QStringLiteral("Wiersz 2: zła wartość");
    QTest::newRow("another program reading keeps the commit out") << Fault::ReaderAtCommit << locked;
}

void TestWriteTransaction::failureLeavesTheFileAsItWas()
{
    QFETCH(Fault, fault);
    QFETCH(QString, reason);
    // The caller's own error passes through as it is; every other failure is
    // the write error.
    const QString message =
        fault == Fault::CallerGivesUp
            ? reason
            : QStringLiteral("Nie można zapisać zmian w pliku bazy danych '%1': %2").arg(m_file, reason);
    const QByteArray before = fixture::fileBytes(m_file);

    TestConnection connection(m_file, QStringLiteral("tested"));
    QSqlDatabase db = connection.database();
    TestConnection other(m_file, QStringLiteral("other"));
    QSqlDatabase otherDb = other.database();
    if (fault == Fault::WriteLockHeld)
        fixture::exec(otherDb, QStringLiteral("BEGIN IMMEDIATE"));
    if (fault == Fault::ReaderAtCommit) {
        // A read inside a transaction keeps its shared lock until the end.
        fixture::exec(otherDb, QStringLiteral("BEGIN"));
        QSqlQuery read(otherDb);
        QVERIFY(read.exec(QStringLiteral("SELECT count(*) FROM Izotopy")) && read.next());
    }
    if (fault == Fault::FileFull) {
        // The file may not grow beyond the pages it has.
        QSqlQuery pages(db);
        QVERIFY(pages.exec(QStringLiteral("PRAGMA page_count")) && pages.next());
        const int pageCount = pages.value(0).toInt();
        pages.finish();
        fixture::exec(db, QStringLiteral("PRAGMA max_page_count = %1").arg(pageCount));
    }

    const QString error = errorOf([&] {
        WriteTransaction transaction(db, m_file);
        insert(transaction, QStringLiteral("Pierwszy"));
        switch (fault) {
        case Fault::MissingTable:
            transaction.prepare(QStringLiteral("INSERT INTO Inne VALUES (1)"));
            break;
        case Fault::TableRule:
            insert(transaction, QVariant());
            break;
        case Fault::FileFull:
            insert(transaction, QString(20000, QLatin1Char('x')));
            break;
        case Fault::CallerGivesUp:
            throw halvora::Error(reason.toStdString());
        case Fault::WriteLockHeld:
        case Fault::ReaderAtCommit:
            insert(transaction, QStringLiteral("Drugi"));
            break;
        }
        transaction.commit();
    });
    QCOMPARE(error, message);

    // Neither the first row nor the second reached the file, and no journal
    // was left beside it.
    QCOMPARE(fixture::fileBytes(m_file), before);
    if (fault == Fault::WriteLockHeld || fault == Fault::ReaderAtCommit)
        fixture::exec(otherDb, QStringLiteral("ROLLBACK"));
    QCOMPARE(fixture::fileBytes(m_file), before);
    QCOMPARE(fixture::fileRows(m_file), fixture::sampleFileRows);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QString::fromLatin1(isotopes::Connection::fileName)});

    // Nothing of the failed transaction is left open on either connection:
    // the next write goes through, and then another program's.
    if (fault == Fault::FileFull)
        fixture::exec(db, QStringLiteral("PRAGMA max_page_count = 1000000"));
    {
        WriteTransaction transaction(db, m_file);
        insert(transaction, QStringLiteral("Następny"));
        transaction.commit();
    }
    fixture::exec(otherDb, QStringLiteral("DELETE FROM Izotopy WHERE Nazwa = 'A'"));
    QCOMPARE(fixture::fileRows(m_file), QStringLiteral("B;2;20|C;3;30|Dup;4;40|Dup;5;50|Następny;1;10"));
}

QTEST_GUILESS_MAIN(TestWriteTransaction)
#include "tst_writetransaction.moc"
