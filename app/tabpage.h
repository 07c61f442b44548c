#pragma once

#include <QApplication>
#include <QWidget>

// A page of the window's page control. The form builds each page on its own
// and only then hands it to the page control, so the controls on a page are
// made before the page knows the window's face, and each would lay its text
// out in the desktop's face first, loading that face for nothing. The window
// gives this class its face (QApplication::setFont(font, "TabPage")), and a
// page takes it as it is made, before its controls are: a widget made without
// a parent otherwise takes its class's face only when it is polished, when it
// is first shown.
class TabPage final : public QWidget
{
    Q_OBJECT

public:
    explicit TabPage(QWidget *parent = nullptr)
        : QWidget(parent)
    {
        setFont(QApplication::font(this));
    }
};
