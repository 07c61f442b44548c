/*
 * Adapts the shared RecordSet to Qt item views. RecordSetModel turns the record set's open, close,
 * insert and remove signals into Qt's begin/end reset, insert and remove calls, and each concrete
 * model turns a changed row into its own dataChanged. IsotopeTableModel shows all three columns
 * and sends cell edits into the record set's edit buffer. IsotopeNameModel shows only Nazwa, for
 * the lookup list. Both read text straight from RecordSet::fieldText, so the row being edited
 * shows what was typed.
 */
#include "isotopes/isotopemodels.h"

#include "common/guard.h"
#include "isotopes/recordset.h"

namespace isotopes {

// Drops every connection made by setRecordSet, so a replaced or destroyed record set no longer
// reaches this model's begin/end calls.
template<typename Base>
void RecordSetModel<Base>::disconnectAll()
{
    for (const auto &connection : std::as_const(m_connections))
        QObject::disconnect(connection);
    m_connections.clear();
}

template<typename Base>
void RecordSetModel<Base>::setRecordSet(RecordSet *recordSet)
{
    // The whole switch runs inside one reset, so views never pair the old record set's rows with
    // the new one's count. A null recordSet leaves the model empty.
    this->beginResetModel();
    disconnectAll();
    m_recordSet = recordSet;
    if (recordSet) {
        // Each about-to/done pair of the record set maps to one begin/end pair of Qt's model API.
        // The record set emits the pair around its own change of m_rows, so rowCount() is already
        // right when the end call reaches the views.
        m_connections
            << QObject::connect(recordSet, &RecordSet::aboutToOpen, this, [this] { this->beginResetModel(); })
            << QObject::connect(recordSet, &RecordSet::opened, this, [this] { this->endResetModel(); })
            << QObject::connect(recordSet, &RecordSet::aboutToClose, this, [this] { this->beginResetModel(); })
            << QObject::connect(recordSet, &RecordSet::closed, this, [this] { this->endResetModel(); })
            << QObject::connect(recordSet, &RecordSet::rowAboutToBeInserted, this,
                                [this](int row) { this->beginInsertRows({}, row, row); })
            << QObject::connect(recordSet, &RecordSet::rowInserted, this, [this] { this->endInsertRows(); })
            << QObject::connect(recordSet, &RecordSet::rowAboutToBeRemoved, this,
                                [this](int row) { this->beginRemoveRows({}, row, row); })
            << QObject::connect(recordSet, &RecordSet::rowRemoved, this, [this] { this->endRemoveRows(); })
            << QObject::connect(recordSet, &RecordSet::rowChanged, this,
                                [this](int row) {
                                    // Only rows inside the model's current count are passed on,
                                    // since index() gives no valid index outside it.
                                    if (row >= 0 && row < this->rowCount())
                                        rowValuesChanged(row);
                                })
            << QObject::connect(recordSet, &QObject::destroyed, this, [this] {
                   // A destroyed record set ends every connection inside one reset, so the views
                   // drop its rows.
                   this->beginResetModel();
                   disconnectAll();
                   this->endResetModel();
               });
    }
    this->endResetModel();
}

// The template's member definitions live only in this file, so these two bases are the ones that
// can be used.
template class RecordSetModel<QAbstractTableModel>;
template class RecordSetModel<QAbstractListModel>;

IsotopeTableModel::IsotopeTableModel(QObject *parent)
    : RecordSetModel(parent)
{
}

void IsotopeTableModel::rowValuesChanged(int row)
{
    // Every column of the row is reported because edit(), post() and cancel() switch the whole row
    // between its stored values and the typed buffer at once.
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    emit headerDataChanged(Qt::Vertical, row, row);
}

int IsotopeTableModel::rowCount(const QModelIndex &parent) const
{
    // A table has no child rows, so a valid parent gets 0; without a record set the table is
    // empty.
    if (parent.isValid() || !m_recordSet)
        return 0;
    return m_recordSet->rowCount();
}

int IsotopeTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : RecordSet::columnCount;
}

QVariant IsotopeTableModel::data(const QModelIndex &index, int role) const
{
    if (!m_recordSet || !index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // fieldText gives the typed text for the row being edited and the number-to-text form
        // otherwise, so an editor opens on exactly what the cell shows.
        return m_recordSet->fieldText(index.row(), index.column());
    case Qt::TextAlignmentRole:
        return index.column() == RecordSet::Nazwa ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                                  : QVariant(Qt::AlignCenter);
    default:
        return {};
    }
}

QVariant IsotopeTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        switch (section) {
        case RecordSet::Nazwa:
            return QStringLiteral("Nazwa izotopu");
        case RecordSet::Aktywnosc:
            return QStringLiteral("Aktywność początkowa [MBq]");
        case RecordSet::Polrozpad:
            return QStringLiteral("Okres półrozpadu [lat]");
        default:
            return {};
        }
    case Qt::TextAlignmentRole:
        return QVariant(Qt::AlignCenter);
    default:
        return {};
    }
}

Qt::ItemFlags IsotopeTableModel::flags(const QModelIndex &index) const
{
    // A closed record set makes every cell neither editable nor selectable.
    if (!index.isValid() || !m_recordSet || !m_recordSet->isOpen())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

bool IsotopeTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !m_recordSet || !m_recordSet->isOpen())
        return false;
    // A view commits its open editor when the record set takes the row away
    // or moves off it (a cancelled new row being removed, say). Every
    // keystroke is already in the record set; starting an edit in the middle
    // of that change would leave the edit on whichever row becomes current.
    if (m_recordSet->isChanging())
        return false;
    const QString text = value.toString();
    // Closing an editor without a change must not put the row into edit
    // mode, or an untouched new row would no longer count as untouched.
    if (text == m_recordSet->fieldText(index.row(), index.column()))
        return true;
    // guarded shows any exception thrown while moving, posting the row left behind or starting the
    // edit, instead of letting it unwind through the view.
    return halvora::guarded([&] {
        m_recordSet->setCurrentRow(index.row());
        // Leaving an untouched new row removes it and shifts later rows up. Example: new row at 2,
        // user edits row 4; current becomes 3, and 3 != 4, so the text is dropped rather than
        // written into a neighbouring row.
        if (m_recordSet->currentRow() != index.row())
            return;
        m_recordSet->edit();
        m_recordSet->setFieldText(index.column(), text);
    });
}

IsotopeNameModel::IsotopeNameModel(QObject *parent)
    : RecordSetModel(parent)
{
}

void IsotopeNameModel::rowValuesChanged(int row)
{
    // The list has one column, so one index covers the change.
    emit dataChanged(index(row), index(row));
}

int IsotopeNameModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_recordSet)
        return 0;
    return m_recordSet->rowCount();
}

QVariant IsotopeNameModel::data(const QModelIndex &index, int role) const
{
    if (!m_recordSet || !index.isValid())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return m_recordSet->fieldText(index.row(), RecordSet::Nazwa);
    return {};
}

} // namespace isotopes
