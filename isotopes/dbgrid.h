#pragma once

#include "isotopes/recordset.h"

#include <QAbstractItemDelegate>
#include <QPointer>
#include <QTableView>

QT_FORWARD_DECLARE_CLASS(QAction)

namespace isotopes {
class IsotopeTableModel;
}

class DbGridDelegate;

// The isotope table of the table page: an editable view of the shared record
// set. The grid's current row and the record set's current row are kept equal
// in both directions; moving to another row posts the row being edited, and an
// untouched new row is dropped when the user moves away or leaves the grid.
//
// Its context menu exchanges the table with a spreadsheet as CSV
// (isotopes/isotopecsv.h): "Eksportuj do CSV..." writes every row in the
// current order, "Importuj z CSV..." appends a file's rows, all or none. Both
// first bring the record set to browse mode the way a move to another row
// does: an open cell editor is committed, the edited row is posted (an
// untouched new row is dropped), and a post that fails stops the command with
// its error, the row still in edit mode. A successful import says how many
// rows it added, through the information box of the prompts
// (common/prompts.h).
class DbGrid final : public QTableView
{
    Q_OBJECT

public:
    explicit DbGrid(QWidget *parent = nullptr);
    ~DbGrid() override;

    static constexpr int RowHeight = 18;

    void setRecordSet(isotopes::RecordSet *recordSet);
    isotopes::RecordSet *recordSet() const { return m_recordSet; }

    // "Eksportuj do CSV..." and "Importuj z CSV...", in the menu's order;
    // enabled while the record set is open.
    QList<QAction *> csvActions() const;

    // The menu commands: ask for a file through the program's prompts
    // (common/prompts.h; a cancelled dialog does nothing), then export or
    // import; errors go to the error display.
    void exportToCsv();
    void importFromCsv();

    using QTableView::edit;

protected:
    // F2 puts the record set into edit mode as it opens the cell's editor,
    // before anything is typed; typing into a cell does so with its first key.
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

protected slots:
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    void followRecordSet(int column = -1);
    void commitOpenEditor();
    void dropOpenEditor();
    void onStateChanged();
    void onFocusChanged(QWidget *old, QWidget *now);
    void bringToBrowseMode();
    void updateCsvActions();

    isotopes::IsotopeTableModel *m_model;
    DbGridDelegate *m_delegate;
    QPointer<isotopes::RecordSet> m_recordSet;
    QList<QMetaObject::Connection> m_connections;
    bool m_following = false;
    QAction *m_exportAction = nullptr;
    QAction *m_importAction = nullptr;
};
