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

// Clicks a flat button the way the user does.
inline void click(QWidget *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}
