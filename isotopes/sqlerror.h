#pragma once

#include <QSqlError>
#include <QString>

namespace isotopes {

// Why an operation on the database file failed, in plain Polish words for the
// error box ("plik jest tylko do odczytu", "w pliku nie ma tabeli Izotopy").
// SQLite gives a read-only file and a read-only folder the same text; its
// result code and the file's path tell them apart. Where SQLite's own words
// say more than a plain reason can (a table rule a value broke), they follow
// in parentheses; an error the program does not know keeps SQLite's text.
QString sqlErrorReason(const QSqlError &error, const QString &databaseFile);

// The reason given for a damaged file (cut short, overwritten, or not a
// database although it begins like one), wherever the damage shows.
QString damagedFileReason();

} // namespace isotopes
