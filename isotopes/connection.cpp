#include "isotopes/connection.h"

#include "decay/error.h"
#include "isotopes/sqlerror.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUrl>

namespace isotopes {

namespace {

QString uniqueConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("halvora-isotopes-%1").arg(counter.fetchAndAddRelaxed(1));
}

// Another program that has the file open for writing holds its lock for a
// moment; waiting this long before reporting "locked" covers ordinary saves.
constexpr int busyTimeoutMs = 3000;

const QByteArray sqliteMagic("SQLite format 3\0", 16);

// An Access (Jet or ACE) file names its engine at offset 4.
bool isAccessFile(const QByteArray &head)
{
    const QByteArray engine = head.mid(4, 15);
    return engine == "Standard Jet DB" || engine == "Standard ACE DB";
}

QString accessFileReason()
{
    return QStringLiteral(
        "to plik bazy Microsoft Access (Jet/ACE), a program przechowuje izotopy w bazie SQLite; plik "
        "pozostał bez zmian. Aby przenieść jego wiersze: 1) wyeksportuj tabelę do pliku CSV programem "
        "mdb-export z pakietu mdbtools: mdb-export -d ';' BazaIzotopow.mdb Izotopy > izotopy.csv; "
        "2) przenieś plik Access w inne miejsce i umieść tu bazę programu (instalacja tworzy ją, gdy jej "
        "brak); 3) wczytaj plik izotopy.csv poleceniem „Importuj z CSV...” z menu kontekstowego tabeli "
        "izotopów");
}

// What the file's first bytes and its size say before SQLite reads it: an
// empty text when it may be opened, else why not. SQLite itself takes a
// file cut inside a page for a whole one (the missing bytes read as zeros),
// so the size is checked here.
QString fileFormatProblem(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (file.error() == QFileDevice::OpenError && !QFileInfo(path).isReadable())
            return QStringLiteral("brak prawa odczytu pliku");
        return QStringLiteral("nie można go odczytać (%1)").arg(file.errorString());
    }
    const QByteArray head = file.read(100);
    const qint64 size = file.size();
    if (file.error() != QFileDevice::NoError)
        return QStringLiteral("nie można go odczytać (%1)").arg(file.errorString());
    // An empty file is an empty database; the missing table is reported later.
    if (head.isEmpty())
        return QString();
    if (isAccessFile(head))
        return accessFileReason();
    const QString notADatabase = QStringLiteral(
        "plik nie jest bazą danych SQLite, w której program przechowuje izotopy; plik pozostał bez zmian");
    if (head.size() < sqliteMagic.size())
        return sqliteMagic.startsWith(head) ? damagedFileReason() : notADatabase;
    if (!head.startsWith(sqliteMagic))
        return notADatabase;
    if (head.size() < 100)
        return damagedFileReason();
    const int stored = (static_cast<uchar>(head.at(16)) << 8) | static_cast<uchar>(head.at(17));
    const qint64 pageSize = stored == 1 ? 65536 : stored;
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return damagedFileReason();
    // A database file holds whole pages; a part page is a file cut short.
    if (size % pageSize != 0)
        return damagedFileReason();
    return QString();
}

} // namespace

Connection::Connection(QObject *parent)
    : QObject(parent)
    , m_connectionName(uniqueConnectionName())
{
    setObjectName(QStringLiteral("ADOConnection1"));
}

Connection::~Connection()
{
    close();
    QSqlDatabase::removeDatabase(m_connectionName);
}

void Connection::close()
{
    if (QSqlDatabase::contains(m_connectionName))
        QSqlDatabase::database(m_connectionName, false).close();
}

void Connection::setDatabaseFolder(const QString &folder)
{
    m_filePath = folder;
    if (!m_filePath.endsWith(QLatin1Char('/')))
        m_filePath += QLatin1Char('/');
    m_filePath += QLatin1String(fileName);
}

void Connection::open()
{
    if (isOpen())
        return;

    const auto fail = [this](const QString &reason) {
        close();
        throw halvora::Error(QStringLiteral("Nie można otworzyć pliku bazy danych '%1': %2")
                                 .arg(m_filePath, reason)
                                 .toStdString());
    };
    const auto failWith = [&](const QSqlError &error) { fail(sqlErrorReason(error, m_filePath)); };

    if (m_filePath.isEmpty())
        fail(QStringLiteral("nie wskazano folderu bazy danych"));
    // SQLite's own "unable to open database file" does not say why; a missing
    // file is by far the commonest case, so name it.
    const QFileInfo info(m_filePath);
    if (!info.exists())
        fail(QStringLiteral("plik nie istnieje"));
    if (info.isDir())
        fail(QStringLiteral("to jest folder, nie plik"));
    if (!info.isFile())
        fail(QStringLiteral("to nie jest zwykły plik"));
    if (const QString problem = fileFormatProblem(m_filePath); !problem.isEmpty())
        fail(problem);

    QSqlDatabase db = QSqlDatabase::contains(m_connectionName)
                          ? QSqlDatabase::database(m_connectionName, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    if (!db.isValid())
        fail(QStringLiteral("brak sterownika SQLite biblioteki Qt"));

    // mode=rw in a URI is what keeps SQLite from creating the file if it
    // vanishes between the check above and the open.
    QUrl uri = QUrl::fromLocalFile(info.absoluteFilePath());
    uri.setQuery(QStringLiteral("mode=rw"));
    db.setDatabaseName(uri.toString(QUrl::FullyEncoded));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs));
    if (!db.open())
        failWith(db.lastError());

    // SQLite opens lazily: reading the schema is what tells a foreign file
    // from a database, and it reads only.
    {
        QSqlQuery probe(db);
        if (!probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")))
            failWith(probe.lastError());
        probe.finish();
    }

    // A damaged file must be refused before anything is written into it:
    // SQLite reads past much damage (a file cut inside its last page shows
    // every row) and would then write into it. quick_check reads every page
    // once but does not compare indexes with their tables, as the far
    // slower integrity_check does; it costs a small part of loading the rows
    // (see bench/isotopes_bench.cpp).
    {
        QSqlQuery check(db);
        if (!check.exec(QStringLiteral("PRAGMA quick_check")))
            failWith(check.lastError());
        QStringList findings;
        while (check.next())
            findings << check.value(0).toString();
        if (check.lastError().isValid())
            failWith(check.lastError());
        check.finish();
        if (findings != QStringList{QStringLiteral("ok")})
            fail(damagedFileReason());
    }

    // A posted row must survive a crash or power loss straight after the
    // post. The rollback journal is kept (no switch to WAL): WAL would change
    // the shared file's format for every other program that opens it and
    // needs -wal/-shm files and shared memory beside it.
    QSqlQuery pragma(db);
    if (!pragma.exec(QStringLiteral("PRAGMA synchronous = FULL")))
        failWith(pragma.lastError());
}

bool Connection::isOpen() const
{
    return QSqlDatabase::contains(m_connectionName) && QSqlDatabase::database(m_connectionName, false).isOpen();
}

QSqlDatabase Connection::database() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

} // namespace isotopes
