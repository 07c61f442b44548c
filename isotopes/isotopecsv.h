#pragma once

// The isotope table as a CSV file, for exchange with a spreadsheet.
//
// The file holds a header row "Nazwa;Aktywnosc;Polrozpad" and one row per
// isotope, numbers written by the program's number-to-text rule with the
// record set's decimal separator (the texts the grid shows). File rules are
// those of common/csvfile.h and common/fileio.h. The file may be opened on
// another workstation than the one where a name was typed, so a text that a
// spreadsheet would run as a formula is written with a leading apostrophe
// (csvfile::markedText), and the import removes exactly that mark: the names
// come back as they were.

#include "isotopes/recordset.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <vector>

namespace isotopes {

using IsotopeRows = std::vector<std::array<QVariant, RecordSet::columnCount>>;

// The header and every row of the record set in its current order. The record
// set must be open and in browse mode, so that what is written is what the
// database holds.
QList<QStringList> isotopeTable(const RecordSet &recordSet);
void exportIsotopes(const RecordSet &recordSet, const QString &path);

// Checks every record of a CSV text and returns the rows to insert; the first
// bad record throws "Błąd w wierszu <n> pliku CSV: <reason>". Fields are
// separated by ";" or a tab (or the CSV separator that goes with the decimal
// separator, see csvfile::detectSeparator). A first record naming Nazwa,
// Aktywnosc and Polrozpad (in any order and case, among other columns) is the
// header and says where each column is; a first record whose first field is
// "Nazwa" is a header of the three columns in that order; without a header a
// record holds the three in that order. Every record needs as many fields as
// the header (three without one) and a non-empty name. Numbers are read by
// the program's text-to-number rule with the given decimal separator or, for
// a field without that separator, in C form with "." (as mdb-export writes
// them); an empty field stands for NULL. Every field loses the apostrophe the
// export marks texts with (csvfile::unmarkedText).
IsotopeRows isotopeRowsFromText(const QString &text, const QString &decimalPoint);

// Reads, checks and appends the file's rows to the record set in one
// transaction; nothing is written unless every record is good. A file
// without rows (empty, or only a header) is refused. Returns the number of
// rows added.
int importIsotopes(RecordSet &recordSet, const QString &path);

// "Dodano do tabeli izotopów <n> wiersz/wiersze/wierszy z pliku '<path>'."
QString importedRowsText(int count, const QString &path);

} // namespace isotopes
