#include "isotopes/writetransaction.h"

#include "isotopes/sqlerror.h"

#include <QSqlError>

#include <utility>

namespace isotopes {

halvora::Error writeError(const QString &path, const QString &reason)
{
    return halvora::Error(
        QStringLiteral("Nie można zapisać zmian w pliku bazy danych '%1': %2").arg(path, reason).toStdString());
}

WriteTransaction::WriteTransaction(QSqlDatabase db, QString path)
    : m_db(std::move(db))
    , m_path(std::move(path))
    , m_statement(m_db)
{
    QSqlQuery begin(m_db);
    if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE")))
        throwWriteError(begin.lastError());
    m_open = true;
}

WriteTransaction::~WriteTransaction()
{
    if (m_open)
        rollback();
}

QSqlQuery &WriteTransaction::prepare(const QString &sql)
{
    if (!m_statement.prepare(sql))
        abort(m_statement.lastError());
    return m_statement;
}

void WriteTransaction::exec()
{
    if (!m_statement.exec())
        abort(m_statement.lastError());
}

void WriteTransaction::commit()
{
    m_statement.finish();
    QSqlQuery commit(m_db);
    if (!commit.exec(QStringLiteral("COMMIT")))
        abort(commit.lastError());
    m_open = false;
}

void WriteTransaction::abort(const QSqlError &error)
{
    rollback();
    throwWriteError(error);
}

void WriteTransaction::rollback()
{
    // SQLite may already have rolled back (disk full, I/O error); the
    // "no transaction is active" answer is then expected.
    m_statement.finish();
    QSqlQuery undo(m_db);
    undo.exec(QStringLiteral("ROLLBACK"));
    m_open = false;
}

void WriteTransaction::throwWriteError(const QSqlError &error) const
{
    throw writeError(m_path, sqlErrorReason(error, m_path));
}

} // namespace isotopes
