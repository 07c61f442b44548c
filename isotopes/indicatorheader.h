#pragma once

#include "isotopes/recordset.h"

#include <QHeaderView>
#include <QPointer>

namespace isotopes {

// The grid's narrow row-marker column (DbGrid's vertical header): an arrow
// on the current row while browsing, an I-beam while it is edited and an
// asterisk while it is a new row. It follows the record set's current row
// and state; the grid repaints it when either changes.
class IndicatorHeader final : public QHeaderView
{
    Q_OBJECT

public:
    explicit IndicatorHeader(QWidget *parent);

    void setRecordSet(RecordSet *recordSet) { m_recordSet = recordSet; }

    QSize sizeHint() const override { return {indicatorWidth, defaultSectionSize()}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static constexpr int indicatorWidth = 12;
    QPointer<RecordSet> m_recordSet;
};

} // namespace isotopes
