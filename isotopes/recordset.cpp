/*
 * Implements the isotope record set. open() reads every row of Izotopy with its rowid into memory
 * once; navigation, editing and deletion then work on that vector and a current index, and each
 * posted change is written through rowwrites.h. A row being edited keeps its typed text in
 * m_editText and its set fields in m_editTouched; post() turns the set fields into values and
 * writes them, cancel() discards them. Changes that views hear about mid-way are bracketed by
 * ChangeGuard, and row signals come in about-to/done pairs around each change of m_rows.
 */
#include "isotopes/recordset.h"

#include "common/numbertext.h"
#include "decay/error.h"
#include "isotopes/connection.h"
#include "isotopes/rowwrites.h"
#include "isotopes/sqlerror.h"

#include <QMetaType>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <utility>

namespace isotopes {

namespace {

// fieldIndex and fieldName both index this array, so its order must match the Column enum.
const std::array<QString, RecordSet::columnCount> &fieldNames()
{
    static const std::array<QString, RecordSet::columnCount> names{
        QStringLiteral("Nazwa"), QStringLiteral("Aktywnosc"), QStringLiteral("Polrozpad")};
    return names;
}

// Only these types take the number-to-text route in valueText; anything else, strings included, is
// shown by toString().
bool isNumber(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}

} // namespace

// Views get the record set's signals while it is half-way through a change;
// this marks that span so they do not feed moves back into it.
class RecordSet::ChangeGuard final
{
public:
    explicit ChangeGuard(RecordSet &set)
        : m_set(set)
    {
        // A counter rather than a flag, so nested guards keep isChanging() true until the
        // outermost one ends.
        ++m_set.m_changing;
    }
    ~ChangeGuard() { --m_set.m_changing; }
    ChangeGuard(const ChangeGuard &) = delete;
    ChangeGuard &operator=(const ChangeGuard &) = delete;

private:
    RecordSet &m_set;
};

RecordSet::RecordSet(QObject *parent)
    : QObject(parent)
{
    // The object name prefixes every message thrown by fail().
    setObjectName(QStringLiteral("ADODataSet1"));
}

RecordSet::~RecordSet() = default;

void RecordSet::fail(const QString &message) const
{
    throw halvora::Error((objectName() + QStringLiteral(": ") + message).toStdString());
}

void RecordSet::requireOpen() const
{
    if (!isOpen())
        fail(QStringLiteral("Tabela izotopów nie jest otwarta"));
}

void RecordSet::requireRows() const
{
    if (m_rows.empty() || m_current < 0)
        fail(QStringLiteral("Tabela izotopów jest pusta"));
}

Connection &RecordSet::openConnection() const
{
    if (!m_connection || !m_connection->isOpen())
        fail(QStringLiteral("Połączenie z plikiem bazy danych nie jest otwarte"));
    return *m_connection;
}

void RecordSet::open(Connection &connection)
{
    close();
    if (!connection.isOpen())
        fail(QStringLiteral("Połączenie z plikiem bazy danych nie jest otwarte"));

    QSqlQuery query(connection.database());
    query.setForwardOnly(true);
    // mid(7) drops the leading "select " of commandText, so rowid is read at index 0 and the three
    // columns at 1 to 3.
    const QString sql = QStringLiteral("select rowid, ") + QString::fromLatin1(commandText).mid(7);
    const auto readFail = [&](const QSqlError &error) {
        throw halvora::Error(QStringLiteral("Nie można odczytać tabeli Izotopy z pliku '%1': %2")
                                 .arg(connection.filePath(), sqlErrorReason(error, connection.filePath()))
                                 .toStdString());
    };
    if (!query.exec(sql))
        readFail(query.lastError());

    std::vector<Row> rows;
    while (query.next()) {
        Row row;
        row.rowid = query.value(0).toLongLong();
        for (int c = 0; c < columnCount; ++c) {
            const QVariant value = query.value(c + 1);
            // A NULL column keeps the default invalid QVariant, the one form of NULL the rest of
            // the class tests with isNull().
            if (!value.isNull())
                row.values[c] = value;
        }
        rows.push_back(std::move(row));
    }
    // next() returns false both at the end and on a failure, so the error is checked after the
    // loop.
    if (query.lastError().isValid())
        readFail(query.lastError());
    // Ends the read transaction, so other programs can write again.
    query.finish();

    // Nothing changes until the whole read has succeeded; a throw above leaves the record set
    // closed, since close() ran first.
    ChangeGuard guard(*this);
    emit aboutToOpen();
    m_connection = &connection;
    m_rows = std::move(rows);
    m_current = m_rows.empty() ? -1 : 0;
    m_state = State::Browse;
    emit opened();
    emit stateChanged(m_state);
    emit currentRowChanged(m_current);
}

void RecordSet::close()
{
    if (!isOpen())
        return;
    ChangeGuard guard(*this);
    emit aboutToClose();
    m_rows.clear();
    m_current = -1;
    m_state = State::Inactive;
    m_modified = false;
    m_editTouched = {};
    m_connection = nullptr;
    emit closed();
    emit stateChanged(m_state);
    emit currentRowChanged(m_current);
}

void RecordSet::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    emit stateChanged(state);
}

void RecordSet::setCurrent(int row)
{
    m_current = row;
    emit currentRowChanged(row);
}

void RecordSet::checkBrowseMode()
{
    if (!isEditing())
        return;
    // A row with set fields is posted, which may throw and keep edit mode; an untouched one is
    // cancelled, so an untouched new row disappears.
    if (m_modified)
        post();
    else
        cancel();
}

void RecordSet::setCurrentRow(int row)
{
    requireOpen();
    if (row == m_current)
        return;

    if (isEditing()) {
        // Dropping an untouched new row shifts the rows after it up by one;
        // the target is the row the user pointed at, so it shifts too.
        const bool dropsPendingRow = m_state == State::Insert && !m_modified;
        const int pending = m_current;
        checkBrowseMode();
        // Example: new row at 2, user points at row 5; dropping the new row makes old row 5 index
        // 4, so 4 becomes current.
        if (dropsPendingRow && row > pending)
            --row;
    }
    if (m_rows.empty())
        return;
    // A target past either end lands on the first or last row.
    row = std::clamp(row, 0, rowCount() - 1);
    if (row != m_current) {
        ChangeGuard guard(*this);
        setCurrent(row);
    }
}

void RecordSet::first()
{
    requireOpen();
    checkBrowseMode();
    if (!m_rows.empty() && m_current != 0) {
        ChangeGuard guard(*this);
        setCurrent(0);
    }
}

void RecordSet::prior()
{
    requireOpen();
    // At the first row prior() does not move but still leaves edit mode, as next() does at the
    // last row.
    if (m_current > 0)
        setCurrentRow(m_current - 1);
    else
        checkBrowseMode();
}

void RecordSet::next()
{
    requireOpen();
    if (m_current + 1 < rowCount())
        setCurrentRow(m_current + 1);
    else
        checkBrowseMode();
}

void RecordSet::last()
{
    requireOpen();
    checkBrowseMode();
    if (!m_rows.empty() && m_current != rowCount() - 1) {
        ChangeGuard guard(*this);
        setCurrent(rowCount() - 1);
    }
}

bool RecordSet::locate(const QString &name)
{
    requireOpen();
    checkBrowseMode();
    // The lookup list shows each name as fieldText() gives it (a number by
    // the number-to-text rule: 1.5 reads "1,5" with a decimal comma), and
    // that text is what it asks for.
    const auto it = std::find_if(m_rows.begin(), m_rows.end(),
                                 [&](const Row &row) { return valueText(row.values[Nazwa]) == name; });
    if (it == m_rows.end())
        return false;
    const int row = static_cast<int>(it - m_rows.begin());
    if (row != m_current) {
        ChangeGuard guard(*this);
        setCurrent(row);
    }
    return true;
}

void RecordSet::startInsert(int position)
{
    ChangeGuard guard(*this);
    m_editText = {};
    m_editTouched = {};
    m_modified = false;
    emit rowAboutToBeInserted(position);
    m_rows.insert(m_rows.begin() + position, Row{});
    // The new row is not current yet, so views show it empty while they
    // insert it; it becomes the edited row just below.
    if (m_current >= position)
        ++m_current;
    emit rowInserted(position);
    m_state = State::Insert;
    setCurrent(position);
    emit stateChanged(m_state);
    emit rowChanged(position);
}

void RecordSet::insert()
{
    requireOpen();
    checkBrowseMode();
    // With no current row (-1) the new row goes to index 0.
    const int position = std::max(m_current, 0);
    // After a cancel, the row that was current comes back to this index.
    m_rowBeforeInsert = m_rows.empty() ? -1 : position;
    startInsert(position);
}

void RecordSet::append()
{
    requireOpen();
    checkBrowseMode();
    // The new row goes after every loaded row; a cancel returns to the row that was current, or to
    // none.
    m_rowBeforeInsert = m_current;
    startInsert(rowCount());
}

void RecordSet::edit()
{
    requireOpen();
    if (isEditing())
        return;
    // On an empty table edit() starts an insert instead, so typing into an empty grid creates a
    // row.
    if (m_rows.empty()) {
        insert();
        return;
    }
    const Row &row = m_rows[m_current];
    for (int c = 0; c < columnCount; ++c)
        m_editText[c] = valueText(row.values[c]);
    m_editTouched = {};
    m_modified = false;
    setState(State::Edit);
    emit rowChanged(m_current);
}

void RecordSet::setFieldText(int column, const QString &text)
{
    requireOpen();
    if (!isEditing())
        fail(QStringLiteral("Wiersz tabeli izotopów nie jest edytowany"));
    if (column < 0 || column >= columnCount)
        fail(QStringLiteral("Tabela izotopów nie ma pola o numerze %1").arg(column));
    m_editText[column] = text;
    m_editTouched[column] = true;
    // Any call marks the row modified, even with unchanged text, so post() will write it.
    m_modified = true;
    emit rowChanged(m_current);
}

std::array<QVariant, RecordSet::columnCount> RecordSet::valuesFromBuffer() const
{
    std::array<QVariant, columnCount> values = m_rows[m_current].values;
    for (int c = 0; c < columnCount; ++c) {
        // An untouched field keeps its stored value exactly; going through the
        // 15-digit text would round it.
        if (!m_editTouched[c])
            continue;
        const QString &text = m_editText[c];
        // An empty text becomes NULL in any column; textToNumber may throw here, before post()
        // changes anything.
        if (text.isEmpty())
            values[c] = QVariant();
        else if (c == Nazwa)
            values[c] = text;
        else
            values[c] = halvora::textToNumber(text, m_decimalSeparator);
    }
    return values;
}

void RecordSet::post()
{
    requireOpen();
    if (!isEditing())
        return;

    // Conversion errors leave the row in edit mode with the typed text.
    const std::array<QVariant, columnCount> values = valuesFromBuffer();
    Row &row = m_rows[m_current];

    // A new row is inserted even if nothing was typed and gets its rowid here. An edited row is
    // written only when a field was set.
    if (m_state == State::Insert)
        row.rowid = insertRow(openConnection(), values);
    else if (m_modified)
        updateRow(openConnection(), row.rowid, row.values, values);

    // The in-memory row changes only after the write returned, so a failed write keeps the old
    // values and edit mode.
    row.values = values;
    m_editTouched = {};
    m_modified = false;
    setState(State::Browse);
    emit rowChanged(m_current);
}

void RecordSet::cancel()
{
    if (!isEditing())
        return;
    ChangeGuard guard(*this);
    const bool wasInsert = m_state == State::Insert;
    m_editTouched = {};
    m_modified = false;
    m_state = State::Browse;
    if (wasInsert) {
        // Example: row 3 current, insert() puts the new row at 3 with m_rowBeforeInsert 3;
        // removing it brings old row 3 back to index 3, which becomes current.
        removeRowAt(m_current);
        setCurrent(m_rows.empty() ? -1 : std::clamp(m_rowBeforeInsert, 0, rowCount() - 1));
    } else {
        emit rowChanged(m_current);
    }
    emit stateChanged(m_state);
}

void RecordSet::removeRowAt(int row)
{
    emit rowAboutToBeRemoved(row);
    m_rows.erase(m_rows.begin() + row);
    // Keeps m_current inside the rows while rowRemoved is handled; callers set the final current
    // row afterwards.
    if (m_current >= rowCount())
        m_current = rowCount() - 1;
    emit rowRemoved(row);
}

void RecordSet::remove()
{
    requireOpen();
    // A row still being inserted has no database row, so deleting it only cancels it.
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    // A plain edit is discarded, not posted, before the stored row is deleted.
    cancel();
    requireRows();

    const Row &row = m_rows[m_current];
    // The database row goes first; if deleteRow throws, the row stays in memory and current.
    deleteRow(openConnection(), row.rowid, row.values);

    ChangeGuard guard(*this);
    const int removed = m_current;
    removeRowAt(removed);
    // The row that followed takes the removed one's index; removing the last row moves to the new
    // last one.
    setCurrent(m_rows.empty() ? -1 : std::min(removed, rowCount() - 1));
}

void RecordSet::appendRows(const std::vector<std::array<QVariant, columnCount>> &rows)
{
    requireOpen();
    if (isEditing())
        fail(QStringLiteral("Najpierw zatwierdź lub anuluj edycję wiersza tabeli"));
    if (rows.empty())
        return;
    // Every row is written before any enters memory, so a failed transaction leaves the record set
    // unchanged; rowids[i] is paired with rows[i].
    const std::vector<qint64> rowids = insertRows(openConnection(), rows);

    ChangeGuard guard(*this);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        Row row{rowids[i], rows[i]};
        // NULL is held as an invalid QVariant, as open() holds it.
        for (QVariant &value : row.values) {
            if (value.isNull())
                value = QVariant();
        }
        const int position = rowCount();
        emit rowAboutToBeInserted(position);
        m_rows.push_back(std::move(row));
        emit rowInserted(position);
    }
    // Rows added to an empty table make the first one current; otherwise the current row stays.
    if (m_current < 0)
        setCurrent(0);
}

int RecordSet::fieldIndex(const QString &fieldName)
{
    const auto &names = fieldNames();
    for (int c = 0; c < columnCount; ++c) {
        if (names[c].compare(fieldName, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

QString RecordSet::fieldName(int column)
{
    if (column < 0 || column >= columnCount)
        return QString();
    return fieldNames()[column];
}

QString RecordSet::valueText(const QVariant &value) const
{
    if (value.isNull())
        return QString();
    if (isNumber(value)) {
        const bool whole = value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int;
        const long double number = whole ? static_cast<long double>(value.toLongLong())
                                         : static_cast<long double>(value.toDouble());
        return halvora::numberToText(number, m_decimalSeparator);
    }
    return value.toString();
}

QString RecordSet::fieldText(const QString &fieldName) const
{
    const int column = fieldIndex(fieldName);
    if (!isOpen() || column < 0)
        fail(QStringLiteral("Field '%1' not found").arg(fieldName)); // the data layer's own text
    return fieldText(m_current, column);
}

QString RecordSet::fieldText(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount)
        return QString();
    // Only the current row in Edit or Insert state shows the buffer; every other row shows its
    // stored values.
    if (row == m_current && isEditing())
        return m_editText[column];
    return valueText(m_rows[row].values[column]);
}

} // namespace isotopes
