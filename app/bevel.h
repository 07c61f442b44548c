#pragma once

#include <QFrame>
#include <QPainter>

// The thin grey rule that sets a group of the calculator's fields apart: a
// 1 px line of the classic button-shadow grey along the top of its frame,
// nothing else. It lets the mouse through to whatever lies under it.
class Bevel final : public QFrame
{
    Q_OBJECT

public:
    explicit Bevel(QWidget *parent = nullptr)
        : QFrame(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(0, 0, width(), 1), QColor(0x80, 0x80, 0x80));
    }
};
