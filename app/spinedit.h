#pragma once

#include <QSpinBox>

// A spin field that, like the classic desktop spin edit, lets the user type
// only digits, signs and the decimal separator, clamps a whole number to its
// range when the focus moves to another control of its window, and leaves any
// other text as typed. Another window taking the focus (the error box, a
// context menu, another application) changes nothing: a precision typed out
// of range and not yet corrected stays as it is. The correction then comes
// when the window's focus moves on to another of its controls, be it when the
// window is active again or with the click that makes it so.
// readValue() is what the handlers use: the text as a whole number, or the
// lower end of the range when the text is not one, without a range check.
class SpinEdit final : public QSpinBox
{
    Q_OBJECT

public:
    explicit SpinEdit(QWidget *parent = nullptr);
    ~SpinEdit() override;

    int readValue() const;

    // The decimal separator the field lets through with the digits and
    // signs; "." until the window passes the locale's.
    void setDecimalSeparator(const QString &separator) { m_decimalSeparator = separator; }

    // The editor itself, for the tests that type into the field.
    using QAbstractSpinBox::lineEdit;

protected:
    QValidator::State validate(QString &input, int &pos) const override;
    void fixup(QString &input) const override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void onFocusChanged(QWidget *old, QWidget *now);

    QString m_decimalSeparator = QStringLiteral(".");

    // Set while another window has the focus that this field had: the field
    // is still its window's focused control, and owes the correction to the
    // moment that changes.
    bool m_correctionOwed = false;
};
