#pragma once

// Shared set-up for the tests that drive the real window: a Polish locale (so
// the decimal separator is a comma), the program's fonts, the prompts
// replaced by a recorder (with the watchdog for unexpected modal windows), a
// temporary folder that plays the part of the executable's folder, and the
// user's hands: clicks and keys as the user gives them.

#include "app/application.h"
#include "app/desktopprompts.h"
#include "app/oknogl.h"
#include "tests/promptrecorder.h"
#include "ui_oknogl.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Records the error texts as the program's error box shows them.
class ErrorBoxRecorder final : public PromptRecorder
{
public:
    void showError(const QString &message) override { errors << halvora::errorBoxText(message); }
};

class WindowFixture
{
public:
    WindowFixture()
    {
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        halvora::registerFonts();
    }

    // A window over a copy of the default isotope database, or over an empty
    // folder when withDatabase is false, with nothing recorded yet.
    std::unique_ptr<TAOknoGl> open(bool withDatabase = true)
    {
        folder = std::make_unique<QTemporaryDir>();
        if (withDatabase)
            QFile::copy(QStringLiteral(HALVORA_DEFAULT_DB), databasePath());
        QFile::setPermissions(databasePath(), QFile::ReadOwner | QFile::WriteOwner);
        prompts.forget();
        return reopen();
    }

    // Another window over the folder of the last open(), as it is now.
    std::unique_ptr<TAOknoGl> reopen() { return std::make_unique<TAOknoGl>(folder->path(), &prompts); }

    QString databasePath() const { return folder->filePath(QStringLiteral("BazaIzotopow.mdb")); }

    ErrorBoxRecorder prompts;
    // The texts of the error boxes shown.
    QStringList &errors = prompts.errors;
    std::unique_ptr<QTemporaryDir> folder;
};

// Shows the window and makes it the active one, as the desktop does for the
// window the user works in; false when it did not become active.
inline bool showActive(QWidget *window)
{
    window->show();
    QApplication::setActiveWindow(window);
    return QTest::qWaitForWindowActive(window);
}

// Clicks a control (a flat button, say) in its middle, the way the user does.
inline void click(QWidget *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

// Where the keyboard goes: an open popup, else the focused control of the
// window; nullptr when the focus is in another window.
inline QWidget *keyboardTarget(const QWidget *window)
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus->window() == window)
        return focus;
    return nullptr;
}

inline void pressKey(const QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    if (QWidget *target = keyboardTarget(window))
        QTest::keyClick(target, key, modifiers);
}

// Types text key by key into whatever has the focus; characters outside
// ASCII arrive as the keyboard layout would deliver them, as text with no
// key code of their own.
inline void typeText(const QWidget *window, const QString &text)
{
    const QList<uint> codePoints = text.toUcs4();
    for (const uint cp : codePoints) {
        QWidget *target = keyboardTarget(window);
        if (!target)
            return;
        if (cp >= 0x20 && cp < 0x7f) {
            QTest::keyClick(target, char(cp));
        } else {
            const QString ch = QString::fromUcs4(reinterpret_cast<const char32_t *>(&cp), 1);
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, ch, Qt::NoModifier);
        }
    }
}
