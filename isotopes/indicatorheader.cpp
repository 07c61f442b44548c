/*
 * Draws the grid's vertical header with fixed-height rows, then paints a state marker over the
 * record set's current row. The marker is a filled arrow while browsing, an I-beam in edit mode
 * and a three-stroke star for a new row; nothing is drawn when the set is inactive.
 */
#include "isotopes/indicatorheader.h"

#include <QPainter>
#include <QPainterPath>

namespace isotopes {

IndicatorHeader::IndicatorHeader(QWidget *parent)
    : QHeaderView(Qt::Vertical, parent)
{
    // Fixed sections stop the user from resizing rows.
    setSectionResizeMode(QHeaderView::Fixed);
    // The current row is shown only by the marker, not by highlighting its section.
    setHighlightSections(false);
}

// The marker is drawn over the finished header: drawn from paintSection() it
// never reached the screen.
void IndicatorHeader::paintEvent(QPaintEvent *event)
{
    QHeaderView::paintEvent(event);
    // Nothing is drawn without a set, without a current row, or when the current row is past the
    // header's sections.
    if (!m_recordSet || m_recordSet->currentRow() < 0 || m_recordSet->currentRow() >= count())
        return;
    const int row = m_recordSet->currentRow();
    // The rectangle spans the whole header width at the row's position in the viewport, so the
    // marker scrolls with the rows.
    const QRect rect(0, sectionViewportPosition(row), viewport()->width(), sectionSize(row));
    // The painter targets the viewport, which is where QHeaderView paints its sections.
    QPainter painterOnViewport(viewport());
    QPainter *painter = &painterOnViewport;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QColor ink = palette().color(QPalette::WindowText);
    const QPointF c = QRectF(rect).center();
    switch (m_recordSet->state()) {
    case RecordSet::State::Browse: {
        QPainterPath arrow;
        // The arrow is a triangle 5 wide and 8 tall, centred in the row and pointing right.
        arrow.moveTo(c.x() - 2.5, c.y() - 4);
        arrow.lineTo(c.x() + 2.5, c.y());
        arrow.lineTo(c.x() - 2.5, c.y() + 4);
        arrow.closeSubpath();
        painter->fillPath(arrow, ink);
        break;
    }
    case RecordSet::State::Edit:
        // The I-beam is a 9-pixel vertical stroke with 4-pixel serifs at both ends.
        painter->setPen(QPen(ink, 1.2));
        painter->drawLine(QPointF(c.x(), c.y() - 4.5), QPointF(c.x(), c.y() + 4.5));
        painter->drawLine(QPointF(c.x() - 2, c.y() - 4.5), QPointF(c.x() + 2, c.y() - 4.5));
        painter->drawLine(QPointF(c.x() - 2, c.y() + 4.5), QPointF(c.x() + 2, c.y() + 4.5));
        break;
    case RecordSet::State::Insert:
        // A vertical stroke and two diagonals crossing at the centre make a six-armed star.
        painter->setPen(QPen(ink, 1.2));
        painter->drawLine(QPointF(c.x(), c.y() - 3.5), QPointF(c.x(), c.y() + 3.5));
        painter->drawLine(QPointF(c.x() - 3, c.y() - 2), QPointF(c.x() + 3, c.y() + 2));
        painter->drawLine(QPointF(c.x() - 3, c.y() + 2), QPointF(c.x() + 3, c.y() - 2));
        break;
    case RecordSet::State::Inactive:
        break;
    }
    painter->restore();
}

} // namespace isotopes
