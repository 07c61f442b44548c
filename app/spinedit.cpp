#include "app/spinedit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>

#include <optional>

namespace {

std::optional<int> wholeNumber(const QString &text)
{
    bool ok = false;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed.at(i);
        if (!(c.isDigit() && c.unicode() < 128) && !(i == 0 && (c == u'+' || c == u'-')))
            return std::nullopt;
    }
    const int value = trimmed.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace

SpinEdit::SpinEdit(QWidget *parent)
    : QSpinBox(parent)
{
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setAccelerated(false);
    setKeyboardTracking(true);
    connect(qApp, &QApplication::focusChanged, this, &SpinEdit::onFocusChanged);
}

// ~QWidget clears the focus and so emits focusChanged after the SpinEdit part
// is gone; the connection would outlive it until ~QObject.
SpinEdit::~SpinEdit()
{
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

int SpinEdit::readValue() const
{
    return wholeNumber(text()).value_or(minimum());
}

QValidator::State SpinEdit::validate(QString &input, int &) const
{
    for (const QChar c : input) {
        const bool allowed = (c.isDigit() && c.unicode() < 128) || c == u'+' || c == u'-'
                             || m_decimalSeparator.contains(c);
        if (!allowed) {
            QApplication::beep();
            return QValidator::Invalid;
        }
    }
    const std::optional<int> value = wholeNumber(input);
    if (value && *value >= minimum() && *value <= maximum())
        return QValidator::Acceptable;
    return QValidator::Intermediate;
}

void SpinEdit::fixup(QString &input) const
{
    if (const std::optional<int> value = wholeNumber(input))
        input = QString::number(qBound(minimum(), *value, maximum()));
}

void SpinEdit::focusOutEvent(QFocusEvent *event)
{
    // The base class corrects the text; that belongs to the focus moving on
    // within the window. When another window or a popup takes it (the error
    // box, a context menu, another application), the field keeps its text,
    // cursor and selection. And the base class would put the last valid value
    // back over a text that is not a whole number: such a text always stays.
    const bool otherWindow = event->reason() == Qt::ActiveWindowFocusReason
                             || event->reason() == Qt::PopupFocusReason;
    m_correctionOwed = otherWindow;
    QLineEdit *const edit = lineEdit();
    const QString typed = edit->text();
    const bool keep = otherWindow || !wholeNumber(typed).has_value();
    const int cursor = edit->cursorPosition();
    const int selectionStart = edit->selectionStart();
    const int selectionLength = int(edit->selectedText().size());

    QSpinBox::focusOutEvent(event);

    if (!keep || edit->text() == typed)
        return;
    edit->setText(typed);
    if (selectionStart >= 0 && selectionLength > 0)
        edit->setSelection(selectionStart, selectionLength);
    else
        edit->setCursorPosition(cursor);
}

void SpinEdit::onFocusChanged(QWidget *, QWidget *now)
{
    if (!m_correctionOwed || !now)
        return;
    if (now == this || isAncestorOf(now)) {
        // The focus came back; leaving the field again corrects it.
        m_correctionOwed = false;
        return;
    }
    if (now->window() != window())
        return;
    // The window came back with another control focused (the click that
    // activated it landed there): the field has lost the focus to it.
    m_correctionOwed = false;
    if (wholeNumber(text()).has_value())
        interpretText();
}
