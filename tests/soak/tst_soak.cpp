// A long random session with the real window: thousands of keystrokes and
// clicks drawn from a seeded generator (seeds.h), over a copy of the default
// isotope database. After every step the test checks the invariants of
// invariants.cpp:
//   - every message shown is one of the program's own error texts,
//   - the rows the record set holds as stored (the row being edited counts
//     with its stored values, a new row not at all) are exactly the rows of
//     the file, compared as a multiset,
//   - the grid, the lookup list and the record set agree on rows and the
//     current row;
// every few steps and at the end the file must pass PRAGMA integrity_check,
// and at the end a new window over the same file must show the same rows.
// The user's actions are in actions.cpp.
//
// Environment (besides seeds.h):
//   HALVORA_SOAK_TRACE  print every action as it happens

#include "tests/soak/seeds.h"
#include "tests/soak/soak.h"

#include <QApplication>
#include <QSqlDatabase>

namespace {

QtMessageHandler previousHandler = nullptr;

// The offscreen platform says on every popup of the lookup list that it
// cannot grab the keyboard or raise a window; that noise would drown the
// log and the test's own output.
void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    previousHandler(type, context, message);
}

} // namespace

using isotopes::RecordSet;

void TestSoak::initTestCase()
{
    previousHandler = qInstallMessageHandler(quietHandler);
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
    QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false);
    m_fixture.prompts.deleteAnswer = [this] {
        ++m_counts.deletesAsked;
        const bool yes = chance(40);
        m_counts.deletesConfirmed += yes;
        note(yes ? QStringLiteral("  delete question: yes") : QStringLiteral("  delete question: no"));
        return yes;
    };
}

void TestSoak::cleanupTestCase()
{
    qInstallMessageHandler(previousHandler);
}

void TestSoak::randomSession_data()
{
    QTest::addColumn<quint64>("seed");
    for (const quint64 seed : soak::seedsToRun())
        QTest::addRow("seed %llu", static_cast<unsigned long long>(seed)) << seed;
}

void TestSoak::randomSession()
{
    QFETCH(quint64, seed);
    const int steps = soak::stepsPerSeed();
    m_seed = seed;
    m_random.seed(seed);
    m_recent.clear();
    m_counts = {};
    m_openedUrls.clear();
    m_storedOfEdited.clear();
    m_actionFailure.clear();
    m_lastFileRows.clear();

    m_window = m_fixture.open();
    QVERIFY2(m_fixture.errors.isEmpty(), qPrintable(m_fixture.errors.join(u'\n')));
    m_errorsSeen = 0;
    const QString file = m_fixture.databasePath();

    m_allowedErrors = soak::allowedErrors(file);

    // A private read-only connection that sees the file as another program
    // would.
    m_checkConnection = QStringLiteral("soak-check-%1").arg(seed);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_checkConnection);
        db.setDatabaseName(file);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=3000"));
        QVERIFY(db.open());
    }
    const auto dropCheckConnection = qScopeGuard([this] {
        QSqlDatabase::database(m_checkConnection, false).close();
        QSqlDatabase::removeDatabase(m_checkConnection);
    });

    RecordSet &set = m_window->ADODataSet1;
    connect(&set, &RecordSet::stateChanged, m_window.get(), [this, &set](RecordSet::State state) {
        if (state != RecordSet::State::Edit)
            return;
        // edit() fills the typed text from the stored values before it
        // announces the state, so this is the stored row.
        m_storedOfEdited.clear();
        for (int c = 0; c < RecordSet::columnCount; ++c)
            m_storedOfEdited << set.fieldText(set.currentRow(), c);
    });
    m_counts.rowsBefore = set.rowCount();

    QVERIFY(showActive(m_window.get()));

    QString failure = check(true);
    if (!failure.isEmpty())
        QFAIL(qPrintable(QStringLiteral("seed %1, before the first step: %2").arg(seed).arg(failure)));

    for (m_step = 0; m_step < steps; ++m_step) {
        // The offscreen platform does not give the activation back to the
        // window when the lookup list's popup closes; a desktop would.
        if (!QApplication::activePopupWidget() && QApplication::activeWindow() != m_window.get())
            QApplication::setActiveWindow(m_window.get());
        step();
        if (m_trace) {
            QWidget *focus = QApplication::focusWidget();
            note(QStringLiteral("  -> state %1, row %2, focus %3 %4")
                     .arg(int(set.state()))
                     .arg(set.currentRow())
                     .arg(focus ? QLatin1String(focus->metaObject()->className()) : QLatin1String("none"),
                          focus ? focus->objectName() : QString()));
        }
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        failure = check(m_step % soak::integrityEvery == soak::integrityEvery - 1);
        if (!failure.isEmpty()) {
            QStringList recent(m_recent.begin(), m_recent.end());
            QFAIL(qPrintable(QStringLiteral("seed %1, step %2: %3\nreplay: HALVORA_SOAK_SEED=%1 "
                                            "HALVORA_SOAK_STEPS=%4\nlast actions:\n%5")
                                 .arg(seed)
                                 .arg(m_step)
                                 .arg(failure)
                                 .arg(m_step + 1)
                                 .arg(recent.join(u'\n'))));
        }
    }
    m_counts.steps = steps;

    // The user leaves: a pending edit is cancelled, then everything that was
    // posted must come back in a new window over the same file.
    if (set.isEditing()) {
        note(QStringLiteral("end: cancel the pending edit"));
        set.cancel();
    }
    failure = check(true);
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("seed %1, at the end: %2").arg(seed).arg(failure)));
    QStringList before = recordSetRows();
    before.sort();
    m_counts.rowsAfter = set.rowCount();
    m_window.reset();

    auto reopened = m_fixture.reopen();
    QStringList after;
    for (int r = 0; r < reopened->ADODataSet1.rowCount(); ++r)
        after << soak::rowKey(reopened->ADODataSet1.fieldText(r, RecordSet::Nazwa),
                              reopened->ADODataSet1.fieldText(r, RecordSet::Aktywnosc),
                              reopened->ADODataSet1.fieldText(r, RecordSet::Polrozpad));
    after.sort();
    QVERIFY2(after == before,
             qPrintable(QStringLiteral("seed %1, reopened: %2").arg(seed).arg(soak::difference(before, after))));
    reopened.reset();

    // With nobody else writing the file, every post and delete finds its row
    // and every write succeeds.
    QVERIFY2(m_counts.writeErrors == 0,
             qPrintable(QStringLiteral("seed %1: %2 write errors").arg(seed).arg(m_counts.writeErrors)));
    for (const QString &url : std::as_const(m_openedUrls))
        QVERIFY(!url.isEmpty());

    qInfo("seed %llu: %d steps, %d error boxes, %d navigator posts, %d writes to the file, "
          "%d delete questions (%d yes), rows %d -> %d, links opened %lld, 0 rows lost",
          static_cast<unsigned long long>(seed), m_counts.steps, m_counts.errors, m_counts.posts,
          m_counts.fileChanges - 1, m_counts.deletesAsked, m_counts.deletesConfirmed, m_counts.rowsBefore,
          m_counts.rowsAfter, static_cast<long long>(m_openedUrls.size()));
}

void TestSoak::note(const QString &action)
{
    m_recent.push_back(QStringLiteral("%1: %2").arg(m_step).arg(action));
    if (m_trace)
        qInfo("%s", qPrintable(m_recent.back()));
    if (m_recent.size() > 25)
        m_recent.pop_front();
}

QTEST_MAIN(TestSoak)
