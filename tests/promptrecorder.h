#pragma once

// Stands in for the user in the widget tests: installed as the program's
// prompts (common/prompts.h) for its lifetime, it records every error and
// question and answers as the test says, so no dialog ever waits for a
// click. A modal window that appears anyway (a dialog opened around the
// prompts) would block the test until ctest's time-out; a watchdog closes it
// instead and fails the running test, naming the test and the window.

#include "common/prompts.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>

class PromptRecorder : public halvora::Prompts
{
public:
    PromptRecorder()
        : m_previous(halvora::installPrompts(this))
    {
        m_watchdog.setInterval(100);
        QObject::connect(&m_watchdog, &QTimer::timeout, [this] {
            if (!expectModals)
                closeUnexpectedModal();
        });
        m_watchdog.start();
    }
    ~PromptRecorder() override
    {
        if (&halvora::prompts() == this)
            halvora::installPrompts(m_previous);
    }
    PromptRecorder(const PromptRecorder &) = delete;
    PromptRecorder &operator=(const PromptRecorder &) = delete;

    // Set while a test opens modal windows on purpose (the real error box,
    // say) and closes them itself; the watchdog then leaves them alone.
    bool expectModals = false;

    // The error messages, as raised, and the information messages.
    QStringList errors;
    QStringList informations;

    // The delete question: how often it was asked, and the answer, a
    // function for tests that act while the question is open.
    int deleteQuestions = 0;
    std::function<bool()> deleteAnswer = [] { return false; };

    // The file questions in the order asked, and the answers (empty: the
    // user cancelled).
    struct FileQuestion
    {
        QString caption;
        QString suggestedPath;
        QString filter;
    };
    QList<FileQuestion> saveQuestions;
    QList<FileQuestion> openQuestions;
    QString saveAnswer;
    QString openAnswer;

    // The web addresses handed to the desktop, and the parameters of each.
    QStringList openedUrls;
    QStringList openedUrlParams;

    // Forgets what was recorded; the answers stay.
    void forget()
    {
        errors.clear();
        informations.clear();
        deleteQuestions = 0;
        saveQuestions.clear();
        openQuestions.clear();
        openedUrls.clear();
        openedUrlParams.clear();
    }

    void showError(const QString &message) override { errors << message; }
    void showInformation(const QString &message) override { informations << message; }

    bool confirmDelete(QWidget *) override
    {
        ++deleteQuestions;
        return deleteAnswer();
    }

    QString saveFileName(QWidget *, const QString &caption, const QString &suggestedPath,
                         const QString &filter) override
    {
        saveQuestions.append({caption, suggestedPath, filter});
        return saveAnswer;
    }

    QString openFileName(QWidget *, const QString &caption, const QString &folder, const QString &filter) override
    {
        openQuestions.append({caption, folder, filter});
        return openAnswer;
    }

    void openUrl(const QString &url, const QString &params) override
    {
        openedUrls << url;
        openedUrlParams << params;
    }

private:
    static void closeUnexpectedModal()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        QString what = modal->windowTitle();
        if (const auto *box = qobject_cast<QMessageBox *>(modal))
            what += QStringLiteral(": ") + box->text();
        what += QStringLiteral(" (%1)").arg(QString::fromLatin1(modal->metaObject()->className()));
        const QString tag = QString::fromUtf8(QTest::currentDataTag());
        const QString test = QString::fromUtf8(QTest::currentTestFunction())
                             + (tag.isEmpty() ? QString() : QStringLiteral("(%1)").arg(tag));
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
        QTest::qFail(qPrintable(
                         QStringLiteral("%1 met a modal window nobody expected, closed it: %2").arg(test, what)),
                     __FILE__, __LINE__);
    }

    halvora::Prompts *m_previous;
    QTimer m_watchdog;
};
