#include "isotopes/rowwrites.h"

#include "isotopes/connection.h"
#include "isotopes/writetransaction.h"

#include <QSqlQuery>

namespace isotopes {

namespace {

const QString insertSql = QStringLiteral("INSERT INTO Izotopy (Nazwa, Aktywnosc, Polrozpad) VALUES (?, ?, ?)");

// One statement in a transaction of its own; returns the rowid of the row it
// inserted, if any. A statement given a lostRowReason must change exactly one
// row: when the row it addresses is no longer as it was read, it changes
// none, and the reason is reported (the transaction rolls back on the way out).
qint64 writeOne(const Connection &connection, const QString &sql, const std::vector<QVariant> &bindings,
                const QString &lostRowReason = QString())
{
    WriteTransaction transaction(connection.database(), connection.filePath());
    QSqlQuery &statement = transaction.prepare(sql);
    for (const QVariant &value : bindings)
        statement.addBindValue(value);
    transaction.exec();
    const int affected = statement.numRowsAffected();
    const qint64 rowid = statement.lastInsertId().toLongLong();
    if (!lostRowReason.isEmpty() && affected != 1)
        throw writeError(connection.filePath(), lostRowReason);
    transaction.commit();
    return rowid;
}

} // namespace

qint64 insertRow(const Connection &connection, const RowValues &values)
{
    return writeOne(connection, insertSql, {values[0], values[1], values[2]});
}

void updateRow(const Connection &connection, qint64 rowid, const RowValues &read, const RowValues &values)
{
    writeOne(connection,
             QStringLiteral("UPDATE Izotopy SET Nazwa = ?, Aktywnosc = ?, Polrozpad = ? "
                            "WHERE rowid = ? AND Nazwa IS ? AND Aktywnosc IS ? AND Polrozpad IS ?"),
             {values[0], values[1], values[2], rowid, read[0], read[1], read[2]},
             QStringLiteral("inny program zmienił lub usunął ten wiersz w pliku, odkąd został "
                            "wczytany; anuluj edycję (Esc) i uruchom program ponownie, aby zobaczyć "
                            "aktualną tabelę"));
}

void deleteRow(const Connection &connection, qint64 rowid, const RowValues &read)
{
    writeOne(connection,
             QStringLiteral("DELETE FROM Izotopy "
                            "WHERE rowid = ? AND Nazwa IS ? AND Aktywnosc IS ? AND Polrozpad IS ?"),
             {rowid, read[0], read[1], read[2]},
             QStringLiteral("inny program zmienił lub usunął ten wiersz w pliku, odkąd został wczytany, "
                            "więc go nie usunięto; uruchom program ponownie, aby zobaczyć aktualną tabelę"));
}

std::vector<qint64> insertRows(const Connection &connection, const std::vector<RowValues> &rows)
{
    WriteTransaction transaction(connection.database(), connection.filePath());
    QSqlQuery &statement = transaction.prepare(insertSql);
    std::vector<qint64> rowids;
    rowids.reserve(rows.size());
    for (const RowValues &values : rows) {
        for (int c = 0; c < RecordSet::columnCount; ++c)
            statement.bindValue(c, values[c]);
        transaction.exec();
        rowids.push_back(statement.lastInsertId().toLongLong());
    }
    transaction.commit();
    return rowids;
}

} // namespace isotopes
