// The record set when things go wrong: missing or foreign files, a table
// without the expected columns, a read-only file, a lock held by another
// program, a full disk, a crash right after posting and a row changed by
// another program. Each case checks the file afterwards.

#include "isotopefixture.h"

#include "decay/error.h"
#include "isotopes/connection.h"
#include "isotopes/recordset.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <grp.h>
#include <memory>
#include <signal.h>
#include <unistd.h>

using isotopes::Connection;
using isotopes::RecordSet;

namespace {

using fixture::errorOf;

constexpr uid_t nobody = 65534;

} // namespace

class TestRecordSetFaults final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void missingFileIsNotCreated();
    void foreignFileIsLeftUnchanged_data();
    void foreignFileIsLeftUnchanged();
    void accessFileIsNamed_data();
    void accessFileIsNamed();
    void damagedFileIsRefused_data();
    void damagedFileIsRefused();
    void missingTableOrColumn_data();
    void missingTableOrColumn();
    void readOnlyFileRefusesPost_data();
    void readOnlyFileRefusesPost();
    void lockHeldByAnotherProgram();
    void fullDisk();
    void postedRowSurvivesKill();
    void changedByAnotherProgram_data();
    void changedByAnotherProgram();

private:
    void openSample();

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_file;
    std::unique_ptr<Connection> m_connection;
    std::unique_ptr<RecordSet> m_set;
};

void TestRecordSetFaults::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_file = fixture::databasePath(m_dir->path());
    m_connection = std::make_unique<Connection>();
    m_connection->setDatabaseFolder(m_dir->path());
    m_set = std::make_unique<RecordSet>();
    m_set->setDecimalSeparator(QStringLiteral(","));
}

void TestRecordSetFaults::cleanup()
{
    m_set.reset();
    m_connection.reset();
    if (m_dir) {
        QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(m_file, QFile::ReadOwner | QFile::WriteOwner);
    }
    m_dir.reset();
}

void TestRecordSetFaults::openSample()
{
    fixture::makeDatabase(m_dir->path(), fixture::sampleRows());
    m_connection->open();
    m_set->open(*m_connection);
}

void TestRecordSetFaults::missingFileIsNotCreated()
{
    const QString message = errorOf([&] { m_connection->open(); });
    QCOMPARE(message, QStringLiteral("Nie można otworzyć pliku bazy danych '%1': plik nie istnieje").arg(m_file));
    QVERIFY(!m_connection->isOpen());
    QVERIFY(!QFile::exists(m_file));
    QVERIFY(QDir(m_dir->path()).isEmpty());

    // The record set stays closed and says so in its own words.
    QCOMPARE(errorOf([&] { m_set->open(*m_connection); }),
             QStringLiteral("ADODataSet1: Połączenie z plikiem bazy danych nie jest otwarte"));
    QVERIFY(!m_set->isOpen());
    QCOMPARE(errorOf([&] { m_set->fieldText(QStringLiteral("Aktywnosc")); }),
             QStringLiteral("ADODataSet1: Field 'Aktywnosc' not found"));
    QVERIFY(QDir(m_dir->path()).isEmpty());
}

void TestRecordSetFaults::foreignFileIsLeftUnchanged_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QByteArray jet(4096, '\0');
    jet.replace(4, 15, "Standard Jet DB");
    QTest::newRow("Jet database") << jet;
    QTest::newRow("text file") << QByteArray("Nazwa;Aktywnosc;Polrozpad\nF-18;370;0,0002\n");
    QTest::newRow("empty file is read as an empty database") << QByteArray();
}

void TestRecordSetFaults::foreignFileIsLeftUnchanged()
{
    QFETCH(QByteArray, bytes);
    {
        QFile file(m_file);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const QString message = errorOf([&] {
        m_connection->open();
        m_set->open(*m_connection);
    });
    QVERIFY2(!message.isEmpty(), "a foreign file was opened");
    QVERIFY2(message.contains(m_file), qPrintable(message));
    QVERIFY(!m_set->isOpen());
    QCOMPARE(fixture::fileBytes(m_file), bytes);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QString::fromLatin1(Connection::fileName)});
}

// Someone moving from an Access database copies their old file beside the
// program. It is named for what it is, with the way to move its rows, and
// left as it was.
void TestRecordSetFaults::accessFileIsNamed_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("Jet") << QByteArray("\x00\x01\x00\x00Standard Jet DB\x00\x01\x00\x00\x00", 24);
    QTest::newRow("ACE") << QByteArray("\x00\x01\x00\x00Standard ACE DB\x00\x02\x00\x00\x00", 24);
}

void TestRecordSetFaults::accessFileIsNamed()
{
    QFETCH(QByteArray, bytes);
    {
        QFile file(m_file);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const QString message = errorOf([&] { m_connection->open(); });
    QVERIFY2(message.startsWith(QStringLiteral("Nie można otworzyć pliku bazy danych '%1': to plik bazy "
                                               "Microsoft Access (Jet/ACE), a program przechowuje izotopy "
                                               "w bazie SQLite; plik pozostał bez zmian.")
                                    .arg(m_file)),
             qPrintable(message));
    QVERIFY2(message.contains(QLatin1String("mdb-export -d ';' BazaIzotopow.mdb Izotopy > izotopy.csv")),
             qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("„Importuj z CSV...”")), qPrintable(message));
    QVERIFY(!m_connection->isOpen());
    QCOMPARE(fixture::fileBytes(m_file), bytes);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QString::fromLatin1(Connection::fileName)});
}

// A damaged file is refused before anything reads rows from it or writes to
// it, with the way to recover, and stays byte for byte as it was. The file
// is the default database (two pages of 4096 bytes) cut short or with a page
// overwritten; SQLite alone shows all 40 rows of the file cut at 5000 bytes
// and then writes into it.
void TestRecordSetFaults::damagedFileIsRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray whole = fixture::fileBytes(QStringLiteral(HALVORA_DEFAULT_DB));
    QCOMPARE(whole.size(), 8192);
    for (const int length : {10, 16, 99, 2000, 4096, 4097, 5000, 8000, 8191})
        QTest::addRow("cut at %d bytes", length) << whole.left(length);
    QByteArray overwritten = whole;
    overwritten.replace(4096, 4096, QByteArray(4096, '\xAA'));
    QTest::newRow("table page overwritten") << overwritten;
    overwritten = whole;
    overwritten.replace(4096, 4096, QByteArray(4096, '\0'));
    QTest::newRow("table page zeroed") << overwritten;
    overwritten = whole;
    overwritten.replace(100, 3996, QByteArray(3996, '\x55'));
    QTest::newRow("schema page overwritten after the header") << overwritten;
}

void TestRecordSetFaults::damagedFileIsRefused()
{
    QFETCH(QByteArray, bytes);
    {
        QFile file(m_file);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    QCOMPARE(errorOf([&] { m_connection->open(); }),
             QStringLiteral("Nie można otworzyć pliku bazy danych '%1': plik jest uszkodzony (na przykład "
                            "ucięty albo w części nadpisany). Program nie zmienia uszkodzonego pliku; "
                            "przywróć go z kopii zapasowej")
                 .arg(m_file));
    QVERIFY(!m_connection->isOpen());
    QVERIFY(!errorOf([&] { m_set->open(*m_connection); }).isEmpty());
    QVERIFY(!m_set->isOpen());
    QCOMPARE(m_set->rowCount(), 0);
    QVERIFY(!errorOf([&] { m_set->append(); }).isEmpty());
    QCOMPARE(fixture::fileBytes(m_file), bytes);
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QString::fromLatin1(Connection::fileName)});

    // The undamaged file opens as before.
    QFile::remove(m_file);
    QVERIFY(QFile::copy(QStringLiteral(HALVORA_DEFAULT_DB), m_file));
    QVERIFY(QFile::setPermissions(m_file, QFile::ReadOwner | QFile::WriteOwner));
    m_connection->open();
    m_set->open(*m_connection);
    QCOMPARE(m_set->rowCount(), 40);
}

void TestRecordSetFaults::missingTableOrColumn_data()
{
    QTest::addColumn<QString>("schema");
    QTest::addColumn<QString>("reason");

    QTest::newRow("no table") << "CREATE TABLE Inne (Nazwa TEXT)"
                              << "w pliku nie ma tabeli Izotopy";
    QTest::newRow("no Polrozpad") << "CREATE TABLE Izotopy (Nazwa TEXT, Aktywnosc REAL)"
                                  << "w tabeli Izotopy nie ma kolumny Polrozpad";
    QTest::newRow("no Nazwa") << "CREATE TABLE Izotopy (Nazwisko TEXT, Aktywnosc REAL, Polrozpad REAL)"
                              << "w tabeli Izotopy nie ma kolumny Nazwa";
    QTest::newRow("table without rowid")
        << "CREATE TABLE Izotopy (Nazwa TEXT PRIMARY KEY, Aktywnosc REAL, Polrozpad REAL) WITHOUT ROWID"
        << "tabela Izotopy nie ma numerów wierszy (rowid, tabela utworzona jako WITHOUT ROWID), "
           "a program potrzebuje ich do zapisu zmian";
}

void TestRecordSetFaults::missingTableOrColumn()
{
    QFETCH(QString, schema);
    QFETCH(QString, reason);
    fixture::withDatabase(m_file, [&](QSqlDatabase &db) { fixture::exec(db, schema); });
    const QByteArray before = fixture::fileBytes(m_file);

    m_connection->open();
    QCOMPARE(errorOf([&] { m_set->open(*m_connection); }),
             QStringLiteral("Nie można odczytać tabeli Izotopy z pliku '%1': %2").arg(m_file, reason));
    QVERIFY(!m_set->isOpen());
    QCOMPARE(errorOf([&] { m_set->fieldText(QStringLiteral("Polrozpad")); }),
             QStringLiteral("ADODataSet1: Field 'Polrozpad' not found"));
    QCOMPARE(fixture::fileBytes(m_file), before);
}

// Root ignores file permissions, so a read-only file is only read-only for
// another user. As root the test therefore runs the posting program as
// "nobody"; as any other user it runs it directly. The build folder may lie
// where "nobody" cannot go (a checkout in /root, mode 700), so the program is
// run from a copy beside the database, in a temporary folder open to all.
// SQLite gives both cases the same words; the message must say which of file
// and folder keeps the post out.
void TestRecordSetFaults::readOnlyFileRefusesPost_data()
{
    QTest::addColumn<bool>("folderReadOnly");
    QTest::addColumn<QString>("reason"); // %1 is the folder
    QTest::newRow("read-only file") << false << "plik jest tylko do odczytu (brak prawa zapisu do niego)";
    QTest::newRow("read-only folder")
        << true
        << "folder '%1' jest tylko do odczytu, a zapis zmian wymaga utworzenia w nim na chwilę pliku "
           "pomocniczego BazaIzotopow.mdb-journal";
}

void TestRecordSetFaults::readOnlyFileRefusesPost()
{
    QFETCH(bool, folderReadOnly);
    QFETCH(QString, reason);
    const bool asRoot = getuid() == 0;
    // Every folder on the way must be searchable by the other user.
    for (QDir up(m_dir->path()); asRoot && !up.isRoot() && up.cdUp();) {
        QVERIFY2(QFileInfo(up.path()).permission(QFile::ExeOther),
                 qPrintable(QStringLiteral("the temporary folder %1 lies in %2, which other users cannot "
                                           "enter; point TMPDIR elsewhere")
                                .arg(m_dir->path(), up.path())));
    }
    fixture::makeDatabase(m_dir->path(), fixture::sampleRows());
    const QString program = m_dir->filePath(QStringLiteral("isotopes_post_helper"));
    QVERIFY(QFile::copy(QStringLiteral(POST_HELPER), program));
    const auto readAll = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    const auto writeAll = QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    const auto enterAll = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    QVERIFY(QFile::setPermissions(program, readAll | enterAll | QFile::WriteOwner));
    QVERIFY(QFile::setPermissions(m_file, folderReadOnly ? readAll | writeAll : readAll));
    QVERIFY(QFile::setPermissions(m_dir->path(),
                                  folderReadOnly ? readAll | enterAll : readAll | enterAll | writeAll));
    const QByteArray before = fixture::fileBytes(m_file);

    QProcess helper;
    if (asRoot) {
        helper.setChildProcessModifier([] {
            if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0)
                _exit(99);
        });
    }
    helper.start(program, {m_dir->path(), QStringLiteral("Nowy")});
    QVERIFY2(helper.waitForStarted(30000),
             qPrintable(QStringLiteral("cannot start %1: %2").arg(program, helper.errorString())));
    QVERIFY2(helper.waitForFinished(30000), qPrintable(helper.errorString()));
    QCOMPARE(helper.exitStatus(), QProcess::NormalExit);
    if (helper.exitCode() == 99)
        QSKIP("cannot switch to user nobody to make the file read-only for the writer");
    const QString output = QString::fromUtf8(helper.readAllStandardOutput());
    if (asRoot)
        QVERIFY2(output.startsWith(QStringLiteral("uid %1\n").arg(nobody)), qPrintable(output));
    QCOMPARE(helper.exitCode(), 2);
    QCOMPARE(output.section(QLatin1Char('\n'), 1, 1),
             QStringLiteral("error: Nie można zapisać zmian w pliku bazy danych '%1': %2")
                 .arg(m_file, folderReadOnly ? reason.arg(m_dir->path()) : reason));
    QCOMPARE(fixture::fileBytes(m_file), before);
}

void TestRecordSetFaults::lockHeldByAnotherProgram()
{
    openSample();
    const QByteArray before = fixture::fileBytes(m_file);

    QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
    other.setDatabaseName(m_file);
    QVERIFY(other.open());
    fixture::exec(other, QStringLiteral("BEGIN IMMEDIATE"));
    fixture::exec(other, QStringLiteral("INSERT INTO Izotopy (Nazwa) VALUES ('Theirs')"));

    m_set->edit();
    m_set->setFieldText(RecordSet::Aktywnosc, QStringLiteral("99"));
    QElapsedTimer timer;
    timer.start();
    const QString message = errorOf([&] { m_set->post(); });
    const qint64 waited = timer.elapsed();
    QCOMPARE(message, QStringLiteral("Nie można zapisać zmian w pliku bazy danych '%1': plik jest zablokowany "
                                     "przez inny program, który właśnie w nim zapisuje; spróbuj ponownie za "
                                     "chwilę")
                          .arg(m_file));
    QVERIFY2(waited >= 2500, qPrintable(QStringLiteral("gave up after %1 ms").arg(waited)));
    QCOMPARE(m_set->state(), RecordSet::State::Edit);
    QCOMPARE(m_set->fieldText(QStringLiteral("Aktywnosc")), QStringLiteral("99"));

    fixture::exec(other, QStringLiteral("ROLLBACK"));
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    QCOMPARE(fixture::fileBytes(m_file), before);

    // Once the lock is gone the same post goes through.
    m_set->post();
    QVERIFY(fixture::fileRows(m_file).startsWith(QStringLiteral("A;99;10|")));
}

void TestRecordSetFaults::fullDisk()
{
    openSample();
    const QByteArray before = fixture::fileBytes(m_file);
    QSqlDatabase db = m_connection->database();
    QSqlQuery pages(db);
    QVERIFY(pages.exec(QStringLiteral("PRAGMA page_count")) && pages.next());
    const int pageCount = pages.value(0).toInt();
    pages.finish();
    fixture::exec(db, QStringLiteral("PRAGMA max_page_count = %1").arg(pageCount));

    m_set->append();
    m_set->setFieldText(RecordSet::Nazwa, QString(20000, QLatin1Char('x')));
    QCOMPARE(errorOf([&] { m_set->post(); }),
             QStringLiteral("Nie można zapisać zmian w pliku bazy danych '%1': zabrakło miejsca na dysku "
                            "albo plik osiągnął największy dopuszczalny rozmiar")
                 .arg(m_file));
    QCOMPARE(m_set->state(), RecordSet::State::Insert);
    QCOMPARE(m_set->rowCount(), 6);
    QCOMPARE(fixture::fileBytes(m_file), before);
    QCOMPARE(fixture::fileRows(m_file), fixture::sampleFileRows);

    fixture::exec(db, QStringLiteral("PRAGMA max_page_count = 1000000"));
    m_set->post();
    QCOMPARE(m_set->state(), RecordSet::State::Browse);
    QVERIFY(fixture::fileRows(m_file).contains(QString(20000, QLatin1Char('x'))));
}

void TestRecordSetFaults::postedRowSurvivesKill()
{
    fixture::makeDatabase(m_dir->path(), fixture::sampleRows());
    QProcess helper;
    helper.start(QStringLiteral(POST_HELPER),
                 {m_dir->path(), QStringLiteral("Przeżył"), QStringLiteral("--wait")});
    QVERIFY(helper.waitForStarted());
    QByteArray output;
    QElapsedTimer timer;
    timer.start();
    while (!output.contains("posted\n") && !output.contains("error") && timer.elapsed() < 30000) {
        helper.waitForReadyRead(1000);
        output += helper.readAllStandardOutput();
    }
    QVERIFY2(output.contains("posted\n"), output.constData());
    QCOMPARE(::kill(static_cast<pid_t>(helper.processId()), SIGKILL), 0);
    QVERIFY(helper.waitForFinished(10000));
    QCOMPARE(helper.exitStatus(), QProcess::CrashExit);

    m_connection->open();
    m_set->open(*m_connection);
    QVERIFY(m_set->locate(QStringLiteral("Przeżył")));
    QCOMPARE(m_set->fieldText(QStringLiteral("Aktywnosc")), QStringLiteral("1,5"));
    QCOMPARE(m_set->rowCount(), 6);
}

void TestRecordSetFaults::changedByAnotherProgram_data()
{
    QTest::addColumn<QString>("theirChange");
    QTest::addColumn<bool>("weDelete");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("fileAfter");

    const QString updating = QStringLiteral("Nie można zapisać zmian w pliku bazy danych '%1': inny program "
                                            "zmienił lub usunął ten wiersz w pliku, odkąd został wczytany; "
                                            "anuluj edycję (Esc) i uruchom program ponownie, aby zobaczyć "
                                            "aktualną tabelę");
    const QString deleting = QStringLiteral("Nie można zapisać zmian w pliku bazy danych '%1': inny program "
                                            "zmienił lub usunął ten wiersz w pliku, odkąd został wczytany, więc "
                                            "go nie usunięto; uruchom program ponownie, aby zobaczyć aktualną "
                                            "tabelę");
    QTest::newRow("they update, we update") << "UPDATE Izotopy SET Aktywnosc = 77 WHERE Nazwa = 'B'" << false
                                            << updating << "A;1;10|B;77;20|C;3;30|Dup;4;40|Dup;5;50";
    QTest::newRow("they set NULL, we update") << "UPDATE Izotopy SET Polrozpad = NULL WHERE Nazwa = 'B'" << false
                                              << updating << "A;1;10|B;2;NULL|C;3;30|Dup;4;40|Dup;5;50";
    QTest::newRow("they delete, we update")
        << "DELETE FROM Izotopy WHERE Nazwa = 'B'" << false << updating << "A;1;10|C;3;30|Dup;4;40|Dup;5;50";
    QTest::newRow("they update, we delete") << "UPDATE Izotopy SET Nazwa = 'Bee' WHERE Nazwa = 'B'" << true
                                            << deleting << "A;1;10|Bee;2;20|C;3;30|Dup;4;40|Dup;5;50";
}

void TestRecordSetFaults::changedByAnotherProgram()
{
    QFETCH(QString, theirChange);
    QFETCH(bool, weDelete);
    QFETCH(QString, message);
    QFETCH(QString, fileAfter);

    message = message.arg(m_file);
    openSample();
    m_set->setCurrentRow(1);
    fixture::withDatabase(m_file, [&](QSqlDatabase &db) { fixture::exec(db, theirChange); });

    if (weDelete) {
        QCOMPARE(errorOf([&] { m_set->remove(); }), message);
        QCOMPARE(m_set->rowCount(), 5);
        QCOMPARE(m_set->state(), RecordSet::State::Browse);
    } else {
        m_set->edit();
        m_set->setFieldText(RecordSet::Aktywnosc, QStringLiteral("12"));
        QCOMPARE(errorOf([&] { m_set->next(); }), message);
        QCOMPARE(m_set->state(), RecordSet::State::Edit);
        QCOMPARE(m_set->currentRow(), 1);
        QCOMPARE(m_set->fieldText(QStringLiteral("Aktywnosc")), QStringLiteral("12"));
    }
    QCOMPARE(fixture::fileRows(m_file), fileAfter);
}

QTEST_GUILESS_MAIN(TestRecordSetFaults)
#include "tst_recordset_faults.moc"
