#pragma once

#include "decay/error.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

QT_FORWARD_DECLARE_CLASS(QSqlError)

namespace isotopes {

// The error of a write to the database file that did not happen:
// "Nie można zapisać zmian w pliku bazy danych '<path>': <reason>".
halvora::Error writeError(const QString &path, const QString &reason);

// One write to the file: BEGIN IMMEDIATE, the statements, COMMIT. IMMEDIATE
// takes the write lock up front, so a lock held by another program makes us
// wait the busy timeout before anything changed. Any failure (the begin, a
// statement, the commit) rolls back and throws the write error with the
// reason in plain words (sqlerror.h); so does leaving the scope without
// commit(), without the throw. Either all the statements reach the file or
// none does.
class WriteTransaction final
{
public:
    // path is the database file, named in the error text.
    WriteTransaction(QSqlDatabase db, QString path);
    ~WriteTransaction();

    WriteTransaction(const WriteTransaction &) = delete;
    WriteTransaction &operator=(const WriteTransaction &) = delete;

    // The one statement of the transaction, prepared from sql, for the
    // caller to bind its values to; prepare again for another statement.
    QSqlQuery &prepare(const QString &sql);
    // Runs the prepared statement with the values bound.
    void exec();
    void commit();

private:
    [[noreturn]] void abort(const QSqlError &error);
    void rollback();
    [[noreturn]] void throwWriteError(const QSqlError &error) const;

    QSqlDatabase m_db;
    QString m_path;
    QSqlQuery m_statement;
    bool m_open = false;
};

} // namespace isotopes
