// The build-time tool that makes the default database from the seed.

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

// Runs the build tool as a separate process and checks the database it makes; initTestCase builds
// one database that the half-life rows all read through the "seed" connection.
class TestMakeDb final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void createsTheSeededTable();
    void halfLivesFollowNubase2020_data();
    void halfLivesFollowNubase2020();
    void keepsAnExistingFile();
    void badSeedLeavesNothing();

private:
    // Gives the tool's exit code, or -1 if it did not finish within 30 seconds or crashed, so a
    // hang or crash can never pass as success (0).
    static int run(const QString &seed, const QString &target);

    // The default database built once from the seed, open as "seed".
    QTemporaryDir m_built;
};

int TestMakeDb::run(const QString &seed, const QString &target)
{
    QProcess tool;
    // MAKEDB and SEED_SQL are string macros set by the build.
    tool.start(QStringLiteral(MAKEDB), {seed, target});
    if (!tool.waitForFinished(30000))
        return -1;
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

void TestMakeDb::initTestCase()
{
    // m_built lives for the whole test case, so the file behind the "seed" connection stays until
    // cleanupTestCase.
    const QString target = m_built.filePath(QStringLiteral("BazaIzotopow.mdb"));
    QCOMPARE(run(QStringLiteral(SEED_SQL), target), 0);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("seed"));
    db.setDatabaseName(target);
    QVERIFY(db.open());
}

void TestMakeDb::cleanupTestCase()
{
    // The connection is closed before it is removed, so it is not still in use when removed.
    QSqlDatabase::database(QStringLiteral("seed")).close();
    QSqlDatabase::removeDatabase(QStringLiteral("seed"));
}

void TestMakeDb::createsTheSeededTable()
{
    QTemporaryDir dir;
    // The target sits in a subfolder that does not exist yet and has a space in its name; the tool
    // must create it and leave only the database file there.
    const QString target = dir.filePath(QStringLiteral("app dir/BazaIzotopow.mdb"));
    QCOMPARE(run(QStringLiteral(SEED_SQL), target), 0);
    QVERIFY(QFile::exists(target));
    QCOMPARE(QDir(dir.filePath(QStringLiteral("app dir"))).entryList(QDir::Files),
             QStringList{QStringLiteral("BazaIzotopow.mdb")});

    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        db.setDatabaseName(target);
        QVERIFY(db.open());
        QSqlQuery query(db);
        // One query checks that there are 40 rows with 40 distinct names, that both numeric
        // columns are stored as real in every row, that every half-life is positive and that the
        // largest is 5700 years.
        QVERIFY(query.exec(QStringLiteral("SELECT count(*), count(DISTINCT Nazwa), "
                                          "sum(typeof(Aktywnosc) = 'real'), sum(typeof(Polrozpad) = 'real'), "
                                          "min(Polrozpad), max(Polrozpad) FROM Izotopy")));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 40);
        QCOMPARE(query.value(1).toInt(), 40);
        QCOMPARE(query.value(2).toInt(), 40);
        QCOMPARE(query.value(3).toInt(), 40);
        QVERIFY(query.value(4).toDouble() > 0);
        QCOMPARE(query.value(5).toDouble(), 5700.0);
        QVERIFY(query.exec(QStringLiteral("SELECT Aktywnosc FROM Izotopy WHERE Nazwa = 'Tc-99m'")));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toDouble(), 740.0);
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
}

// The half-life of every default row as the NUBASE2020 evaluation states it
// (F. G. Kondev et al., Chinese Physics C 45 (2021) 030001), in the
// evaluation's own unit. The stored value in years must be this one
// converted with 365.2422 days to the year.
void TestMakeDb::halfLivesFollowNubase2020_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("unit");
    QTest::newRow("F-18") << 109.734 << QStringLiteral("min");
    QTest::newRow("Tc-99m") << 6.0066 << QStringLiteral("h");
    QTest::newRow("I-131") << 8.0249 << QStringLiteral("d");
    QTest::newRow("I-125") << 59.392 << QStringLiteral("d");
    QTest::newRow("Co-60") << 5.2714 << QStringLiteral("y");
    QTest::newRow("Cs-137") << 30.04 << QStringLiteral("y");
    QTest::newRow("Ir-192") << 73.820 << QStringLiteral("d");
    QTest::newRow("Am-241") << 432.6 << QStringLiteral("y");
    QTest::newRow("Sr-90") << 28.91 << QStringLiteral("y");
    QTest::newRow("Y-90") << 64.05 << QStringLiteral("h");
    QTest::newRow("Lu-177") << 6.6443 << QStringLiteral("d");
    QTest::newRow("Ga-68") << 67.842 << QStringLiteral("min");
    QTest::newRow("Ra-223") << 11.4352 << QStringLiteral("d");
    QTest::newRow("C-14") << 5700.0 << QStringLiteral("y");
    QTest::newRow("H-3") << 12.32 << QStringLiteral("y");
    QTest::newRow("P-32") << 14.269 << QStringLiteral("d");
    QTest::newRow("Tl-201") << 3.0421 << QStringLiteral("d");
    QTest::newRow("In-111") << 2.8048 << QStringLiteral("d");
    QTest::newRow("Xe-133") << 5.2474 << QStringLiteral("d");
    QTest::newRow("Se-75") << 119.780 << QStringLiteral("d");
    QTest::newRow("Ra-226") << 1.600 << QStringLiteral("ky");
    QTest::newRow("Kr-85") << 10.728 << QStringLiteral("y");
    QTest::newRow("Na-22") << 2.6019 << QStringLiteral("y");
    QTest::newRow("Ba-133") << 10.5379 << QStringLiteral("y");
    QTest::newRow("Eu-152") << 13.517 << QStringLiteral("y");
    QTest::newRow("Mn-54") << 312.081 << QStringLiteral("d");
    QTest::newRow("Zn-65") << 243.94 << QStringLiteral("d");
    QTest::newRow("Co-57") << 271.811 << QStringLiteral("d");
    QTest::newRow("Fe-55") << 2.7562 << QStringLiteral("y");
    QTest::newRow("Ni-63") << 101.2 << QStringLiteral("y");
    QTest::newRow("Pu-238") << 87.7 << QStringLiteral("y");
    QTest::newRow("Cf-252") << 2.645 << QStringLiteral("y");
    QTest::newRow("Mo-99") << 65.932 << QStringLiteral("h");
    QTest::newRow("Sm-153") << 46.2846 << QStringLiteral("h");
    QTest::newRow("Rb-82") << 1.2575 << QStringLiteral("min");
    QTest::newRow("N-13") << 9.965 << QStringLiteral("min");
    QTest::newRow("O-15") << 122.266 << QStringLiteral("s");
    QTest::newRow("Cu-64") << 12.7004 << QStringLiteral("h");
    QTest::newRow("Zr-89") << 78.360 << QStringLiteral("h");
    QTest::newRow("Ge-68") << 271.05 << QStringLiteral("d");
}

void TestMakeDb::halfLivesFollowNubase2020()
{
    QFETCH(double, value);
    QFETCH(QString, unit);
    // The length of one day in years; e.g. 8.0249 d times this gives about 0.021971 y.
    constexpr double day = 1 / 365.2422;
    const QHash<QString, double> years = {{"s", day / 86400}, {"min", day / 1440}, {"h", day / 24},
                                          {"d", day},         {"y", 1.0},          {"ky", 1000.0}};
    QVERIFY2(years.contains(unit), qPrintable(unit));
    const double expected = value * years.value(unit);

    // The data tag is the isotope name, so every row tag must match a Nazwa value in the table
    // exactly.
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    QSqlQuery query(QSqlDatabase::database(QStringLiteral("seed")));
    QVERIFY(query.prepare(QStringLiteral("SELECT Polrozpad FROM Izotopy WHERE Nazwa = ?")));
    query.addBindValue(name);
    QVERIFY(query.exec());
    QVERIFY2(query.next(), "no such row");
    const double stored = query.value(0).toDouble();
    // A second matching row would mean a duplicated name, which fails the test.
    QVERIFY(!query.next());
    // Shorter units are kept to 7 significant digits.
    QVERIFY2(std::abs(stored - expected) <= 5e-7 * expected,
             qPrintable(
                 QStringLiteral("%1 y stored, %2 y expected").arg(stored, 0, 'g', 10).arg(expected, 0, 'g', 10)));
}

// An existing file at the target is left byte for byte as it was, and the tool still exits with 0.
void TestMakeDb::keepsAnExistingFile()
{
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("BazaIzotopow.mdb"));
    {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("the user's own data");
    }
    QCOMPARE(run(QStringLiteral(SEED_SQL), target), 0);
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("the user's own data"));
}

void TestMakeDb::badSeedLeavesNothing()
{
    QTemporaryDir dir;
    const QString seed = dir.filePath(QStringLiteral("bad.sql"));
    {
        QFile file(seed);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The INSERT gives three values for a one-column table, so running the seed fails part way
        // through.
        file.write("CREATE TABLE Izotopy (Nazwa TEXT);\nINSERT INTO Izotopy VALUES ('a', 'b', 'c');\n");
    }
    const QString target = dir.filePath(QStringLiteral("BazaIzotopow.mdb"));
    QVERIFY(run(seed, target) != 0);
    // After the failure the tool must exit non-zero and leave no database file behind, so only the
    // seed file remains in the folder.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("bad.sql")});
}

QTEST_GUILESS_MAIN(TestMakeDb)
#include "tst_makedb.moc"
