/*
 * Converts between the isotope record set and CSV. Export builds a header of field names, then
 * each row's field text, and writes it with a field separator based on the set's decimal
 * separator. Import parses the text into rows of values, finding the columns through a header that
 * names all of them, and checks every record before the rows are appended in one appendRows call.
 * Both directions need an open record set that is not being edited.
 */
#include "isotopes/isotopecsv.h"

#include "common/csvfile.h"
#include "common/fileio.h"
#include "common/numbertext.h"
#include "decay/error.h"

#include <algorithm>

namespace isotopes {

namespace {

// A closed set is reported before an edited row is.
void requireBrowse(const RecordSet &recordSet)
{
    if (!recordSet.isOpen())
        throw halvora::Error("Tabela izotopów nie jest otwarta");
    if (recordSet.isEditing())
        throw halvora::Error("Najpierw zatwierdź lub anuluj edycję wiersza tabeli");
}

// A number column may hold text written by another program; only a number
// goes out unmarked.
bool isNumberText(const QString &text, const QString &decimalPoint)
{
    // The parsed value is thrown away; only whether the parse throws matters.
    try {
        halvora::textToNumber(text, decimalPoint);
        return true;
    } catch (const halvora::Error &) {
        return false;
    }
}

// A number of the file: in the record set's form, as the grid shows it, or
// in the C form with "." that other programs write (mdb-export prints
// 3.7000000000000000e+02). A field holding the decimal separator is read in
// that form only, so "1.500,5" is refused rather than misread.
QVariant csvNumber(const QString &field, const QString &decimalPoint)
{
    try {
        return halvora::textToNumber(field, decimalPoint);
    } catch (const halvora::Error &) {
        // The first error stands when "." is already the separator or when the field contains the
        // separator. With ",", "370.5" is read again in "." form, but "1.500,5" is refused.
        if (decimalPoint == QLatin1String(".") || field.contains(decimalPoint))
            throw;
        return halvora::textToNumber(field, QStringLiteral("."));
    }
}

} // namespace

QList<QStringList> isotopeTable(const RecordSet &recordSet)
{
    requireBrowse(recordSet);
    QList<QStringList> table;
    // One extra row for the header.
    table.reserve(recordSet.rowCount() + 1);
    QStringList header;
    for (int c = 0; c < RecordSet::columnCount; ++c)
        header << RecordSet::fieldName(c);
    table << header;
    const QString separator = recordSet.decimalSeparator();
    for (int row = 0; row < recordSet.rowCount(); ++row) {
        QStringList fields;
        for (int c = 0; c < RecordSet::columnCount; ++c) {
            const QString text = recordSet.fieldText(row, c);
            // The name column is always passed through markedText; a number column is marked only
            // when its text does not parse as a number in the set's decimal form.
            fields << (c != RecordSet::Nazwa && isNumberText(text, separator) ? text : csvfile::markedText(text));
        }
        table << fields;
    }
    return table;
}

void exportIsotopes(const RecordSet &recordSet, const QString &path)
{
    const QList<QStringList> table = isotopeTable(recordSet);
    fileio::writeFile(path, csvfile::csvBytes(table, csvfile::fieldSeparatorFor(recordSet.decimalSeparator())));
}

IsotopeRows isotopeRowsFromText(const QString &text, const QString &decimalPoint)
{
    // The separator is detected from the text itself, with the decimal point passed in.
    const std::vector<csvfile::Record> records = csvfile::parse(text,
                                                                csvfile::detectSeparator(text, decimalPoint));

    // Where each column's field is in a record, and how many fields a record
    // has; a header naming the three columns may put them anywhere among
    // others (an exported Access table may have an ID column, say).
    std::array<qsizetype, RecordSet::columnCount> position{0, 1, 2};
    // Without a full header, the columns are taken in order and each record must have exactly
    // columnCount fields.
    qsizetype fieldCount = RecordSet::columnCount;
    auto first = records.begin();
    if (first != records.end()) {
        const QStringList &fields = first->fields;
        std::array<qsizetype, RecordSet::columnCount> named{-1, -1, -1};
        for (int c = 0; c < RecordSet::columnCount; ++c) {
            // The first matching field wins, compared trimmed and case-insensitively. For example,
            // an extra ID column before the three names gives positions 1, 2, 3 and a field count
            // of 4.
            for (qsizetype i = 0; i < fields.size() && named[c] < 0; ++i) {
                if (fields.at(i).trimmed().compare(RecordSet::fieldName(c), Qt::CaseInsensitive) == 0)
                    named[c] = i;
            }
        }
        if (std::find(named.begin(), named.end(), -1) == named.end()) {
            position = named;
            fieldCount = fields.size();
            ++first;
        } else if (fields.at(0).trimmed() == RecordSet::fieldName(RecordSet::Nazwa)) {
            // A header that starts with the name column's name but lacks another column is
            // skipped, and the default positions are kept.
            ++first;
        }
    }

    IsotopeRows rows;
    rows.reserve(records.size());
    for (auto record = first; record != records.end(); ++record) {
        // bad always throws, naming the record's line, so the loop does not go on after it.
        const auto bad = [&record](const QString &reason) {
            throw halvora::Error(csvfile::lineErrorText(record->line, reason).toStdString());
        };
        // Every data record must have as many fields as the header, or columnCount when there is
        // no full header.
        if (record->fields.size() != fieldCount)
            bad(QStringLiteral("oczekiwano %1 pól, jest %2").arg(fieldCount).arg(record->fields.size()));
        const QString &name = record->fields.at(position[RecordSet::Nazwa]);
        if (name.trimmed().isEmpty())
            bad(QStringLiteral("brak nazwy izotopu"));

        std::array<QVariant, RecordSet::columnCount> values;
        values[RecordSet::Nazwa] = csvfile::unmarkedText(name);
        for (const int c : {int(RecordSet::Aktywnosc), int(RecordSet::Polrozpad)}) {
            const QString field = csvfile::unmarkedText(record->fields.at(position[c]));
            // An empty number field leaves its QVariant null.
            if (field.isEmpty())
                continue; // NULL
            try {
                values[c] = csvNumber(field, decimalPoint);
            } catch (const halvora::Error &error) {
                // A number error is thrown again with the record's line added.
                bad(QString::fromUtf8(error.what()));
            }
        }
        rows.push_back(std::move(values));
    }
    return rows;
}

int importIsotopes(RecordSet &recordSet, const QString &path)
{
    requireBrowse(recordSet);
    const QString text = fileio::readTextFile(path);
    const IsotopeRows rows = isotopeRowsFromText(text, recordSet.decimalSeparator());
    // An empty result is either a blank file or a file holding only a header line, and each gets
    // its own message.
    if (rows.empty()) {
        throw halvora::Error(
            (text.trimmed().isEmpty()
                 ? QStringLiteral("Plik '%1' jest pusty; nie ma w nim izotopów do zaimportowania")
                 : QStringLiteral("Plik '%1' zawiera tylko wiersz nagłówka; nie ma w nim izotopów do "
                                  "zaimportowania"))
                .arg(path)
                .toStdString());
    }
    // Appending starts only after every record has been checked, so a bad line throws before any
    // row is added.
    recordSet.appendRows(rows);
    return static_cast<int>(rows.size());
}

QString importedRowsText(int count, const QString &path)
{
    // Polish plural: 1 wiersz, 2-4 wiersze (but 12-14 wierszy), 5 wierszy.
    const int lastTwo = count % 100;
    // Examples: 1 gives wiersz; 3 and 22 give wiersze; 12 (lastTwo 12) and 21 (last 1) give
    // wierszy. 101 also gives wierszy, because only a count of exactly 1 takes wiersz.
    const int last = count % 10;
    const QString rows = count == 1                                                   ? QStringLiteral("wiersz")
                         : (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) ? QStringLiteral("wiersze")
                                                                                      : QStringLiteral("wierszy");
    return QStringLiteral("Dodano do tabeli izotopów %1 %2 z pliku '%3'.").arg(count).arg(rows, path);
}

} // namespace isotopes
