#include "isotopes/sqlerror.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace isotopes {

namespace {

// SQLite's primary result codes (the low byte of an extended code).
enum : int {
    SqliteError = 1,
    SqlitePerm = 3,
    SqliteBusy = 5,
    SqliteLocked = 6,
    SqliteNoMem = 7,
    SqliteReadOnly = 8,
    SqliteIoErr = 10,
    SqliteCorrupt = 11,
    SqliteFull = 13,
    SqliteCantOpen = 14,
    SqliteTooBig = 18,
    SqliteConstraint = 19,
    SqliteMismatch = 20,
    SqliteAuth = 23,
    SqliteNotADb = 26,
    // The journal beside the file cannot be made: the folder is read-only.
    SqliteReadOnlyDirectory = SqliteReadOnly | (6 << 8),
};

int resultCode(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok ? code : -1;
}

QString sqliteText(const QSqlError &error)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.driverText().trimmed();
    return text;
}

QString readOnlyReason(int code, const QString &databaseFile)
{
    const QFileInfo file(databaseFile);
    const QString folder = file.absolutePath();
    const auto folderReason = [&] {
        return QStringLiteral("folder '%1' jest tylko do odczytu, a zapis zmian wymaga utworzenia w nim "
                              "na chwilę pliku pomocniczego %2-journal")
            .arg(folder, file.fileName());
    };
    if (code == SqliteReadOnlyDirectory)
        return folderReason();
    // Older SQLite versions answer both cases with the primary code; the
    // permissions then tell which of the two is read-only.
    if (file.isWritable() && !QFileInfo(folder).isWritable())
        return folderReason();
    return QStringLiteral("plik jest tylko do odczytu (brak prawa zapisu do niego)");
}

} // namespace

QString damagedFileReason()
{
    return QStringLiteral("plik jest uszkodzony (na przykład ucięty albo w części nadpisany). Program nie "
                          "zmienia uszkodzonego pliku; przywróć go z kopii zapasowej");
}

QString sqlErrorReason(const QSqlError &error, const QString &databaseFile)
{
    const int code = resultCode(error);
    const QString text = sqliteText(error);
    if (code < 0) {
        return text.isEmpty() ? QStringLiteral("nieznany błąd bazy danych")
                              : QStringLiteral("błąd bazy danych: %1").arg(text);
    }

    switch (code & 0xFF) {
    case SqliteError: {
        static const QRegularExpression noTable(QStringLiteral("^no such table: (.+)$"));
        static const QRegularExpression noColumn(QStringLiteral("^no such column: (.+)$"));
        if (const auto match = noTable.match(text); match.hasMatch())
            return QStringLiteral("w pliku nie ma tabeli %1").arg(match.captured(1));
        if (const auto match = noColumn.match(text); match.hasMatch()) {
            if (match.captured(1) == QLatin1String("rowid"))
                return QStringLiteral("tabela Izotopy nie ma numerów wierszy (rowid, tabela utworzona jako "
                                      "WITHOUT ROWID), a program potrzebuje ich do zapisu zmian");
            return QStringLiteral("w tabeli Izotopy nie ma kolumny %1").arg(match.captured(1));
        }
        break;
    }
    case SqliteBusy:
    case SqliteLocked:
        return QStringLiteral("plik jest zablokowany przez inny program, który właśnie w nim zapisuje; "
                              "spróbuj ponownie za chwilę");
    case SqliteReadOnly:
        return readOnlyReason(code, databaseFile);
    case SqlitePerm:
    case SqliteAuth:
    case SqliteCantOpen:
        if (!QFileInfo(databaseFile).isReadable())
            return QStringLiteral("brak prawa odczytu pliku");
        return QStringLiteral("system nie pozwolił otworzyć pliku (brak dostępu do pliku lub jego folderu)");
    case SqliteNoMem:
        return QStringLiteral("zabrakło pamięci");
    case SqliteIoErr:
        return QStringLiteral("system zgłosił błąd odczytu lub zapisu na dysku");
    case SqliteCorrupt:
    case SqliteNotADb:
        return damagedFileReason();
    case SqliteFull:
        return QStringLiteral("zabrakło miejsca na dysku albo plik osiągnął największy dopuszczalny rozmiar");
    case SqliteTooBig:
        return QStringLiteral("wartość jest za duża, by zapisać ją w bazie danych");
    case SqliteConstraint:
        return QStringLiteral("tabela Izotopy nie przyjmuje tej wartości (%1)").arg(text);
    case SqliteMismatch:
        return QStringLiteral("kolumna nie przyjmuje wartości tego typu (%1)").arg(text);
    default:
        break;
    }
    return QStringLiteral("błąd bazy danych SQLite: %1").arg(text);
}

} // namespace isotopes
