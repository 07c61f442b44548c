/*
 * Shows the isotope names of a record set in a read-only drop-down list, and a user's pick moves
 * the record set to that name. The model's reset, insert and remove signals clear the shown item
 * unless the user chose it and it still exists.
 */
#include "isotopes/dblookupcombobox.h"

#include "common/guard.h"
#include "isotopes/isotopemodels.h"
#include "isotopes/recordset.h"

DbLookupComboBox::DbLookupComboBox(QWidget *parent)
    : QComboBox(parent)
    , m_model(new isotopes::IsotopeNameModel(this))
{
    setEditable(false);
    setMaxVisibleItems(15);
    setModel(m_model);
    setCurrentIndex(-1);

    // activated is emitted only for a choice made by the user, so the setCurrentIndex(-1) calls
    // below never start a locate.
    connect(this, &QComboBox::activated, this, &DbLookupComboBox::chosen);

    // QComboBox picks an item by itself when its list is filled or when the
    // shown item goes away; the list must show only what the user chose.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        m_userChose = false;
        setCurrentIndex(-1);
    });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] {
        if (!m_userChose)
            setCurrentIndex(-1);
    });
    connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &, int first, int last) {
                const int shown = currentIndex();
                // The shown row is kept only if it is among those being removed: with item 3
                // shown, removing rows 2 to 4 keeps 3, while removing rows 5 to 6 gives -1.
                m_removedShownRow = (shown >= first && shown <= last) ? shown : -1;
            });
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, [this] {
        // Without this, QComboBox would move to a neighbouring item when the shown one is removed,
        // or when nothing was chosen.
        if (m_removedShownRow >= 0 || !m_userChose) {
            m_userChose = false;
            setCurrentIndex(-1);
        }
        m_removedShownRow = -1;
    });
}

DbLookupComboBox::~DbLookupComboBox() = default;

void DbLookupComboBox::setRecordSet(isotopes::RecordSet *recordSet)
{
    m_model->setRecordSet(recordSet);
}

isotopes::RecordSet *DbLookupComboBox::recordSet() const
{
    return m_model->recordSet();
}

void DbLookupComboBox::chosen(int index)
{
    isotopes::RecordSet *set = m_model->recordSet();
    if (!set || index < 0)
        return;
    // From here on, inserted rows leave the chosen item shown.
    m_userChose = true;
    const QString name = itemText(index);
    halvora::guarded([&] { set->locate(name); });
}
