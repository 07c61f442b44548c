#pragma once

// The random-user soak test, in four files: the seeds it runs (seeds.h), the
// session that plays them against the real window and checks the end state
// (tst_soak.cpp), the user's actions (actions.cpp) and the invariants checked
// after every step (invariants.cpp).

#include "tests/windowfixture.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>

#include <deque>
#include <memory>

namespace soak {

// Every this many steps, and at the end, the file must also pass
// PRAGMA integrity_check.
constexpr int integrityEvery = 100;

// One row as the user sees it, fields joined by a separator no field holds.
QString rowKey(const QString &name, const QString &activity, const QString &halfLife);
// A row key or a typed text shortened for the log.
QString printable(QString key);
// The difference of two sorted lists of row keys, for failure messages.
QString difference(const QStringList &expected, const QStringList &actual);
// The error texts the program may show during a session over the database
// file.
QList<QRegularExpression> allowedErrors(const QString &file);

} // namespace soak

class TestSoak final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void randomSession_data();
    void randomSession();

private:
    // --- the session (tst_soak.cpp) -----------------------------------------
    void note(const QString &action);

    // --- the invariants (invariants.cpp) -----------------------------------
    // What is wrong after the last step, or an empty text; full adds the
    // integrity check of the file.
    QString check(bool full);
    QStringList recordSetRows() const;
    QStringList fileRows(QString *error) const;
    QString integrity() const;

    // --- the user's actions (actions.cpp) -----------------------------------
    // One action, drawn by weight.
    void step();
    void typeIntoCalculationField();
    void clickFlatButton();
    void toggleFormula();
    void stepSpinField();
    void chooseInLookupList();
    void clickLink();
    void switchPage();
    void clickGridCell();
    void pressGridKey();
    void typeIntoGridCell();
    void clickNavigatorButton();

    bool showPage(QWidget *page);
    QString randomText();
    QString randomNumberText();
    int pick(int n) { return static_cast<int>(m_random.bounded(quint32(n))); }
    bool chance(int percent) { return pick(100) < percent; }

    WindowFixture m_fixture;
    std::unique_ptr<TAOknoGl> m_window;
    QRandomGenerator m_random;
    quint64 m_seed = 0;
    int m_step = 0;
    std::deque<QString> m_recent;
    bool m_trace = qEnvironmentVariableIsSet("HALVORA_SOAK_TRACE");
    int m_errorsSeen = 0;
    QList<QRegularExpression> m_allowedErrors;
    QString m_checkConnection;
    // The stored texts of the row being edited, taken when editing starts.
    QStringList m_storedOfEdited;
    QStringList &m_openedUrls = m_fixture.prompts.openedUrls;
    // What an action itself found wrong, reported by the next check.
    QString m_actionFailure;
    QStringList m_lastFileRows;

    struct Counts
    {
        int steps = 0;
        int errors = 0;
        int writeErrors = 0;
        int posts = 0;
        int fileChanges = 0;
        int deletesAsked = 0;
        int deletesConfirmed = 0;
        int rowsBefore = 0;
        int rowsAfter = 0;
    } m_counts;
};
