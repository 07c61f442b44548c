#pragma once

// The statements that write the record set's rows to table Izotopy. Each
// call is one transaction of its own (writetransaction.h): on any failure it
// throws the write error and the file stays as it was. The connection must
// be open.
//
// A stored row is addressed by its rowid, since names may repeat, and by the
// values it was read with (optimistic locking): when another program changed
// or removed the row since, nothing is written and the error says so, so
// that program's change is never overwritten.

#include "isotopes/recordset.h"

#include <QVariant>

#include <array>
#include <vector>

namespace isotopes {

class Connection;

// Nazwa, Aktywnosc, Polrozpad; a null QVariant is NULL.
using RowValues = std::array<QVariant, RecordSet::columnCount>;

// Returns the new row's rowid.
qint64 insertRow(const Connection &connection, const RowValues &values);
void updateRow(const Connection &connection, qint64 rowid, const RowValues &read, const RowValues &values);
void deleteRow(const Connection &connection, qint64 rowid, const RowValues &read);
// All the rows or, on any failure, none; returns their rowids in order.
std::vector<qint64> insertRows(const Connection &connection, const std::vector<RowValues> &rows);

} // namespace isotopes
