// The soak test's invariants: what must hold after every step of the session
// (see tst_soak.cpp).

#include "tests/soak/soak.h"

#include "common/numbertext.h"
#include "isotopes/dbgrid.h"
#include "isotopes/dblookupcombobox.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <utility>

using isotopes::RecordSet;

namespace soak {

// Joins the three fields with a separator character, so a whole row compares as one string and
// rows can be sorted and matched as a multiset.
QString rowKey(const QString &name, const QString &activity, const QString &halfLife)
{
    return name + QChar(0x1f) + activity + QChar(0x1f) + halfLife;
}

// Swaps the separator for ';' so the log shows the fields; a key longer than 80 characters becomes
// its first 60 plus its length, e.g. a 200-character key ends in "...(200 chars)".
QString printable(QString key)
{
    key.replace(QChar(0x1f), QLatin1Char(';'));
    if (key.size() > 80)
        key = key.left(60) + QStringLiteral("...(%1 chars)").arg(key.size());
    return key;
}

QString difference(const QStringList &expected, const QStringList &actual)
{
    // removeOne takes away one match per actual row, so duplicates count: expected [a, a, b] and
    // actual [a, c] leave missing [a, b] and extra [c]; check passes the record set as expected,
    // hence the labels.
    QStringList missing = expected;
    QStringList extra;
    for (const QString &row : actual) {
        if (!missing.removeOne(row))
            extra << printable(row);
    }
    for (QString &row : missing)
        row = printable(row);
    return QStringLiteral("in the record set only: [%1]; in the file only: [%2]")
        .arg(missing.join(QStringLiteral(" | ")), extra.join(QStringLiteral(" | ")));
}

// Each pattern is anchored at both ends; the file path is escaped so its characters match
// literally, and DotMatchesEverythingOption lets a quoted value or a driver message span lines.
QList<QRegularExpression> allowedErrors(const QString &file)
{
    return {
        QRegularExpression(QStringLiteral("^'.*' is not a valid floating point value\\.$"),
                           QRegularExpression::DotMatchesEverythingOption),
        QRegularExpression(QStringLiteral("^Invalid floating point operation\\.$")),
        QRegularExpression(QStringLiteral("^Floating point division by zero\\.$")),
        QRegularExpression(QStringLiteral("^Floating point overflow\\.$")),
        QRegularExpression(QStringLiteral("^Invalid argument\\.$")),
        QRegularExpression(QStringLiteral("^ADODataSet1: Field '[^']*' not found\\.$")),
        QRegularExpression(QStringLiteral("^Nie można zapisać zmian w pliku bazy danych '%1': .+$")
                               .arg(QRegularExpression::escape(file)),
                           QRegularExpression::DotMatchesEverythingOption),
    };
}

} // namespace soak

// Stops at the first problem in this order: a failure an action recorded, each new error box, the
// views against the record set, the record set against the file, and with full the integrity
// check.
QString TestSoak::check(bool full)
{
    const RecordSet &set = m_window->ADODataSet1;
    Ui::TAOknoGl &ui = m_window->form();

    if (!m_actionFailure.isEmpty())
        return std::exchange(m_actionFailure, QString());
    // m_errorsSeen remembers how many of the fixture's error texts earlier calls already checked,
    // so each box is counted and matched once.
    for (; m_errorsSeen < m_fixture.errors.size(); ++m_errorsSeen) {
        const QString &text = m_fixture.errors.at(m_errorsSeen);
        ++m_counts.errors;
        note(QStringLiteral("  error box: ") + soak::printable(text));
        const bool known = std::any_of(m_allowedErrors.begin(), m_allowedErrors.end(),
                                       [&](const QRegularExpression &re) { return re.match(text).hasMatch(); });
        if (!known)
            return QStringLiteral("unknown error text: ") + text;
        // A write failure is allowed here but counted; the session fails at the end if any
        // occurred.
        if (text.startsWith(QStringLiteral("Nie można zapisać zmian")))
            ++m_counts.writeErrors;
    }

    if (!set.isOpen())
        return QStringLiteral("the record set closed");

    // The views follow the record set.
    if (ui.DBGrid1->model()->rowCount() != set.rowCount())
        return QStringLiteral("the grid shows %1 rows, the record set holds %2")
            .arg(ui.DBGrid1->model()->rowCount())
            .arg(set.rowCount());
    if (ui.DBLookupComboBox1->count() != set.rowCount())
        return QStringLiteral("the lookup list shows %1 names, the record set holds %2 rows")
            .arg(ui.DBLookupComboBox1->count())
            .arg(set.rowCount());
    // The grid's current row is compared only when the record set has one.
    if (set.currentRow() >= 0 && ui.DBGrid1->currentIndex().row() != set.currentRow())
        return QStringLiteral("the grid is on row %1, the record set on row %2")
            .arg(ui.DBGrid1->currentIndex().row())
            .arg(set.currentRow());
    // An empty record set must have no current row, and a non-empty one must have one.
    if ((set.rowCount() == 0) != (set.currentRow() < 0))
        return QStringLiteral("current row %1 of %2 rows").arg(set.currentRow()).arg(set.rowCount());

    QString error;
    QStringList inFile = fileRows(&error);
    if (!error.isEmpty())
        return QStringLiteral("cannot read the file: ") + error;
    QStringList held = recordSetRows();
    held.sort();
    inFile.sort();
    // Counts each distinct sorted snapshot of the file; the first check already counts one, which
    // the final summary subtracts.
    if (inFile != m_lastFileRows) {
        ++m_counts.fileChanges;
        m_lastFileRows = inFile;
    }
    // Both lists are sorted, so row order does not matter, only which rows and how often.
    if (held != inFile)
        return QStringLiteral("the record set (state %1) and the file differ: %2")
            .arg(int(set.state()))
            .arg(soak::difference(held, inFile));

    if (full) {
        const QString result = integrity();
        if (result != QLatin1String("ok"))
            return QStringLiteral("integrity_check: ") + result;
    }
    return QString();
}

QStringList TestSoak::recordSetRows() const
{
    const RecordSet &set = m_window->ADODataSet1;
    QStringList rows;
    // A row the user is still typing has not reached the file, so the view is rebuilt as it stands
    // stored.
    for (int r = 0; r < set.rowCount(); ++r) {
        // A new row in Insert state is not stored yet and is left out.
        if (r == set.currentRow() && set.state() == RecordSet::State::Insert)
            continue;
        if (r == set.currentRow() && set.state() == RecordSet::State::Edit) {
            // The edited row counts with the stored texts taken when editing began; value() gives
            // an empty text for a missing entry.
            rows << soak::rowKey(m_storedOfEdited.value(0), m_storedOfEdited.value(1), m_storedOfEdited.value(2));
            continue;
        }
        rows << soak::rowKey(set.fieldText(r, RecordSet::Nazwa), set.fieldText(r, RecordSet::Aktywnosc),
                             set.fieldText(r, RecordSet::Polrozpad));
    }
    return rows;
}

QStringList TestSoak::fileRows(QString *error) const
{
    // Numbers as the program writes them: 15 significant digits with the
    // Polish decimal comma; NULL as an empty field.
    const auto text = [](const QVariant &value) -> QString {
        if (value.isNull())
            return QString();
        switch (value.typeId()) {
        case QMetaType::Double:
            return halvora::numberToText(value.toDouble(), QStringLiteral(","));
        case QMetaType::LongLong:
        case QMetaType::Int:
            return halvora::numberToText(value.toLongLong(), QStringLiteral(","));
        default:
            return value.toString();
        }
    };
    QStringList rows;
    // Uses the read-only connection randomSession opens per seed; false keeps database() from
    // opening it.
    QSqlQuery query(QSqlDatabase::database(m_checkConnection, false));
    query.setForwardOnly(true);
    // On failure the error is set and an empty list returned, so check reports the error instead
    // of a difference.
    if (!query.exec(QStringLiteral("SELECT Nazwa, Aktywnosc, Polrozpad FROM Izotopy"))) {
        *error = query.lastError().text();
        return rows;
    }
    while (query.next())
        rows << soak::rowKey(text(query.value(0)), text(query.value(1)), text(query.value(2)));
    // An error during iteration is reported while the rows read so far are still returned.
    if (query.lastError().isValid())
        *error = query.lastError().text();
    return rows;
}

QString TestSoak::integrity() const
{
    QSqlQuery query(QSqlDatabase::database(m_checkConnection, false));
    if (!query.exec(QStringLiteral("PRAGMA integrity_check")))
        return query.lastError().text();
    QStringList lines;
    while (query.next())
        lines << query.value(0).toString();
    return lines.join(u'\n');
}
