/*
 * Builds the nine-button record navigator. Each button gets a drawn glyph, a Polish tooltip and a
 * click handler that runs one RecordSet command. setRecordSet drops the connections to the
 * previous set and connects each change of the new set (opened, closed, mode, current row, rows
 * added or removed, or destruction) to updateButtons, which works out which buttons are enabled. A
 * click runs its command inside halvora::guarded and then refreshes the buttons.
 */
#include "isotopes/dbnavigator.h"

#include "common/guard.h"
#include "common/prompts.h"
#include "isotopes/recordset.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolButton>

using isotopes::RecordSet;

namespace {

// The glyph coordinates below are in this 12-by-12 pixel square.
constexpr int glyphSize = 12;

// The glyphs are drawn rather than taken from a font or a theme, so they look
// the same on every machine, the offscreen test platform included.
QIcon drawGlyph(int button, const QColor &ink)
{
    QPixmap pixmap(glyphSize, glyphSize);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(ink, 1.6, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // The base is a vertical edge at baseX from y 2 to 10, and the tip is at (tipX, 6). A tip left
    // of the base points left, so triangle(3, 8.5) is "prior" and triangle(9, 3.5) is "next".
    const auto triangle = [&](qreal tipX, qreal baseX) {
        QPainterPath path;
        path.moveTo(baseX, 2);
        path.lineTo(tipX, 6);
        path.lineTo(baseX, 10);
        path.closeSubpath();
        p.fillPath(path, ink);
    };
    // The cases follow the Button enum order, because the constructor passes its loop index as the
    // button number.
    switch (button) {
    case 0: // first
        // The bar spans x 2 to 3.6 and the triangle's tip touches it at x 4.
        p.fillRect(QRectF(2, 2, 1.6, 8), ink);
        triangle(4, 9);
        break;
    case 1: // prior
        triangle(3, 8.5);
        break;
    case 2: // next
        triangle(9, 3.5);
        break;
    case 3: // last
        triangle(8, 3);
        // This is the mirror of "first": the bar spans x 8.4 to 10, just right of the tip at 8.
        p.fillRect(QRectF(8.4, 2, 1.6, 8), ink);
        break;
    case 4: // insert
        p.drawLine(QPointF(6, 2), QPointF(6, 10));
        p.drawLine(QPointF(2, 6), QPointF(10, 6));
        break;
    case 5: // delete
        p.drawLine(QPointF(2, 6), QPointF(10, 6));
        break;
    case 6: { // edit
        QPainterPath path;
        path.moveTo(2, 9);
        path.lineTo(6, 3);
        path.lineTo(10, 9);
        path.closeSubpath();
        p.fillPath(path, ink);
        break;
    }
    case 7: // post
        p.drawPolyline(QPolygonF({QPointF(2, 6.5), QPointF(5, 9.5), QPointF(10, 2.5)}));
        break;
    case 8: // cancel
        p.drawLine(QPointF(3, 3), QPointF(9, 9));
        p.drawLine(QPointF(9, 3), QPointF(3, 9));
        break;
    }
    return QIcon(pixmap);
}

} // namespace

DbNavigator::DbNavigator(QWidget *parent)
    : QWidget(parent)
{
    // Both arrays are indexed by Button, so their order must match the enum and the glyph switch.
    static const std::array<const char *, ButtonCount> names{"first",  "prior", "next", "last",  "insert",
                                                             "delete", "edit",  "post", "cancel"};
    static const std::array<QString, ButtonCount> tooltips{
        QStringLiteral("Pierwszy"),      QStringLiteral("Poprzedni"),         QStringLiteral("Następny"),
        QStringLiteral("Ostatni"),       QStringLiteral("Wstaw nowy izotop"), QStringLiteral("Usuń izotop"),
        QStringLiteral("Edytuj izotop"), QStringLiteral("Zatwierdź zmiany"),  QStringLiteral("Anuluj edycję")};

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The glyphs take the button-text colour the palette has at construction.
    const QColor ink = palette().color(QPalette::ButtonText);
    for (int i = 0; i < ButtonCount; ++i) {
        auto *button = new QToolButton(this);
        button->setObjectName(QLatin1String(names[i]));
        button->setToolTip(tooltips[i]);
        // Screen readers announce the button by the same Polish text.
        button->setAccessibleName(tooltips[i]);
        button->setAutoRaise(true);
        // Like the buttons of a classic navigator they take no focus, so a
        // click does not pull the focus out of the grid's editor.
        button->setFocusPolicy(Qt::NoFocus);
        button->setIcon(drawGlyph(i, ink));
        button->setIconSize(QSize(glyphSize, glyphSize));
        // Expanding lets the nine buttons share the navigator's width.
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // Buttons start disabled until updateButtons sees an open record set.
        button->setEnabled(false);
        // The loop index is cast back to Button; this is valid because names, tooltips and glyphs
        // use the enum's order.
        connect(button, &QToolButton::clicked, this, [this, i] { clicked(static_cast<Button>(i)); });
        layout->addWidget(button);
        m_buttons[i] = button;
    }
}

DbNavigator::~DbNavigator() = default;

QSize DbNavigator::sizeHint() const
{
    // At 552 pixels, the nine buttons get about 61 pixels each.
    return {552, 19};
}

void DbNavigator::setRecordSet(RecordSet *recordSet)
{
    // Disconnecting first stops an earlier record set's signals from updating this navigator.
    for (const auto &connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_recordSet = recordSet;
    if (recordSet) {
        const auto update = [this] { updateButtons(); };
        // destroyed is included so that the QPointer, now null, leads updateButtons to disable
        // every button.
        m_connections << connect(recordSet, &RecordSet::opened, this, update)
                      << connect(recordSet, &RecordSet::closed, this, update)
                      << connect(recordSet, &RecordSet::stateChanged, this, update)
                      << connect(recordSet, &RecordSet::currentRowChanged, this, update)
                      << connect(recordSet, &RecordSet::rowInserted, this, update)
                      << connect(recordSet, &RecordSet::rowRemoved, this, update)
                      << connect(recordSet, &QObject::destroyed, this, update);
    }
    // The buttons are refreshed at once for the new set, including a null one, which disables them
    // all.
    updateButtons();
}

void DbNavigator::updateButtons()
{
    RecordSet *set = m_recordSet;
    const bool open = set && set->isOpen();
    const bool editing = open && set->isEditing();
    // A closed or missing set counts as having no current row and zero rows.
    const int row = open ? set->currentRow() : -1;
    const int rows = open ? set->rowCount() : 0;
    const bool canGoBack = open && row > 0;
    // With 5 rows, row 2 gives 2 < 4, so the user can move on; the last row (4) and an empty set
    // (row -1) cannot.
    const bool canGoOn = open && row >= 0 && row < rows - 1;

    m_buttons[First]->setEnabled(canGoBack);
    m_buttons[Prior]->setEnabled(canGoBack);
    m_buttons[Next]->setEnabled(canGoOn);
    m_buttons[Last]->setEnabled(canGoOn);
    m_buttons[Insert]->setEnabled(open);
    m_buttons[Delete]->setEnabled(open && rows > 0);
    // Edit is offered only while not editing, and Post and Cancel only while editing.
    m_buttons[Edit]->setEnabled(open && !editing);
    m_buttons[Post]->setEnabled(editing);
    m_buttons[Cancel]->setEnabled(editing);
}

void DbNavigator::clicked(Button button)
{
    RecordSet *set = m_recordSet;
    if (!set)
        return;
    // Delete asks for confirmation first; a declined prompt does nothing.
    if (button == Delete && !halvora::prompts().confirmDelete(this))
        return;
    halvora::guarded([&] {
        switch (button) {
        case First:
            set->first();
            break;
        case Prior:
            set->prior();
            break;
        case Next:
            set->next();
            break;
        case Last:
            set->last();
            break;
        case Insert:
            set->insert();
            break;
        case Delete:
            set->remove();
            break;
        case Edit:
            set->edit();
            break;
        case Post:
            set->post();
            break;
        case Cancel:
            set->cancel();
            break;
        // ButtonCount is not a button; its case keeps the switch covering every enumerator.
        case ButtonCount:
            break;
        }
    });
    // The buttons are refreshed after the command, whether it succeeded or failed.
    updateButtons();
}
