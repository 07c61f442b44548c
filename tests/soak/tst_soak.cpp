// A long random session with the real window: thousands of keystrokes and
// clicks drawn from a seeded generator, over a copy of the default isotope
// database. After every step the test checks that
//   - every message shown is one of the program's own error texts,
//   - the rows the record set holds as stored (the row being edited counts
//     with its stored values, a new row not at all) are exactly the rows of
//     the file, compared as a multiset,
//   - the grid, the lookup list and the record set agree on rows and the
//     current row;
// every few steps and at the end the file must pass PRAGMA integrity_check,
// and at the end a new window over the same file must show the same rows.
//
// Environment:
//   HALVORA_SOAK_SEED   run this one seed instead of the fixed list
//   HALVORA_SOAK_STEPS  steps per seed (default 1200); a failure names its
//                       seed and step, so a run with that seed and step+1
//                       steps replays it.
//   HALVORA_SOAK_TRACE  print every action as it happens

#include "tests/windowfixture.h"

#include "app/spinedit.h"

#include "about/shellopen.h"
#include "decay/decaymodel.h"
#include "isotopes/dbgrid.h"
#include "isotopes/dblookupcombobox.h"
#include "isotopes/dbnavigator.h"
#include "isotopes/deleteconfirmation.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <deque>
#include <functional>

using isotopes::RecordSet;

namespace {

constexpr int defaultSteps = 1200;
constexpr int integrityEvery = 100;
// Seed 6 is the session that found the cancelled-new-row fault.
const QList<quint64> defaultSeeds = {1, 6, 20240611, 987654321};

int envInt(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

// One row as the user sees it, fields joined by a separator no field holds.
QString rowKey(const QString &name, const QString &activity, const QString &halfLife)
{
    return name + QChar(0x1f) + activity + QChar(0x1f) + halfLife;
}

QString printable(QString key)
{
    key.replace(QChar(0x1f), QLatin1Char(';'));
    if (key.size() > 80)
        key = key.left(60) + QStringLiteral("...(%1 chars)").arg(key.size());
    return key;
}

// The difference of two sorted lists, for failure messages.
QString difference(const QStringList &expected, const QStringList &actual)
{
    QStringList missing = expected;
    QStringList extra;
    for (const QString &row : actual) {
        if (!missing.removeOne(row))
            extra << printable(row);
    }
    for (QString &row : missing)
        row = printable(row);
    return QStringLiteral("in the record set only: [%1]; in the file only: [%2]")
        .arg(missing.join(QStringLiteral(" | ")), extra.join(QStringLiteral(" | ")));
}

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

class TestSoak final : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void randomSession_data();
    void randomSession();
    void cancelNewRowWhileTyping_data();
    void cancelNewRowWhileTyping();

private:
    // --- the session -------------------------------------------------------
    void step();
    void note(const QString &action);
    QString check(bool full);

    // --- user actions ------------------------------------------------------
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

    // --- helpers -----------------------------------------------------------
    bool showPage(QWidget *page);
    void clickWidget(QWidget *widget);
    void typeText(const QString &text);
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    QWidget *keyboardTarget() const;
    QString randomText();
    QString randomNumberText();
    int pick(int n) { return static_cast<int>(m_random.bounded(quint32(n))); }
    bool chance(int percent) { return pick(100) < percent; }

    QStringList recordSetRows() const;
    QStringList fileRows(QString *error) const;
    QString integrity() const;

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
    QStringList m_openedUrls;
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

void TestSoak::initTestCase()
{
    previousHandler = qInstallMessageHandler(quietHandler);
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
    QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false);
    about::setOpener([this](const QString &url, const QString &) { m_openedUrls << url; });
    isotopes::setDeleteConfirmation([this](QWidget *) {
        ++m_counts.deletesAsked;
        const bool yes = chance(40);
        m_counts.deletesConfirmed += yes;
        note(yes ? QStringLiteral("  delete question: yes") : QStringLiteral("  delete question: no"));
        return yes;
    });
}

void TestSoak::cleanupTestCase()
{
    qInstallMessageHandler(previousHandler);
    about::setOpener({});
    isotopes::setDeleteConfirmation({});
}

void TestSoak::randomSession_data()
{
    QTest::addColumn<quint64>("seed");
    bool ok = false;
    const quint64 chosen = qEnvironmentVariable("HALVORA_SOAK_SEED").toULongLong(&ok);
    const QList<quint64> seeds = ok ? QList<quint64>{chosen} : defaultSeeds;
    for (const quint64 seed : seeds)
        QTest::addRow("seed %llu", static_cast<unsigned long long>(seed)) << seed;
}

void TestSoak::randomSession()
{
    QFETCH(quint64, seed);
    const int steps = envInt("HALVORA_SOAK_STEPS", defaultSteps);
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

    m_allowedErrors = {
        QRegularExpression(QStringLiteral("^'.*' is not a valid floating point value\\.$"),
                           QRegularExpression::DotMatchesEverythingOption),
        QRegularExpression(QStringLiteral("^Invalid floating point operation\\.$")),
        QRegularExpression(QStringLiteral("^Floating point division by zero\\.$")),
        QRegularExpression(QStringLiteral("^Floating point overflow\\.$")),
        QRegularExpression(QStringLiteral("^Invalid argument\\.$")),
        QRegularExpression(QStringLiteral("^ADODataSet1: Field '[^']*' not found\\.$")),
        QRegularExpression(QStringLiteral("^Nie można zapisać zmian w pliku bazy danych '%1': .+$")
                               .arg(QRegularExpression::escape(file)),
                           QRegularExpression::DotMatchesEverythingOption),
    };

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

    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));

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
        failure = check(m_step % integrityEvery == integrityEvery - 1);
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

    auto reopened = std::make_unique<TAOknoGl>(m_fixture.folder->path());
    QStringList after;
    for (int r = 0; r < reopened->ADODataSet1.rowCount(); ++r)
        after << rowKey(reopened->ADODataSet1.fieldText(r, RecordSet::Nazwa),
                        reopened->ADODataSet1.fieldText(r, RecordSet::Aktywnosc),
                        reopened->ADODataSet1.fieldText(r, RecordSet::Polrozpad));
    after.sort();
    QVERIFY2(after == before, qPrintable(QStringLiteral("seed %1, reopened: %2")
                                             .arg(seed)
                                             .arg(difference(before, after))));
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
          m_counts.fileChanges - 1,
          m_counts.deletesAsked, m_counts.deletesConfirmed, m_counts.rowsBefore, m_counts.rowsAfter,
          static_cast<long long>(m_openedUrls.size()));
}

// Found by the session (seed 6, step 2727): a new row typed into through
// the grid and cancelled with the editor still open. The grid committed the
// editor while the row was being removed, which started an edit that the
// record set then carried over to the row that became current: the next
// post renamed that unrelated row.
void TestSoak::cancelNewRowWhileTyping_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("navigator cancel") << QStringLiteral("cancel");
    QTest::newRow("navigator delete") << QStringLiteral("delete");
}

void TestSoak::cancelNewRowWhileTyping()
{
    QFETCH(QString, how);
    isotopes::setDeleteConfirmation([](QWidget *) { return true; });
    const auto restore = qScopeGuard([this] {
        isotopes::setDeleteConfirmation([this](QWidget *) { return chance(40); });
    });
    m_window = m_fixture.open();
    const auto close = qScopeGuard([this] { m_window.reset(); });
    Ui::TAOknoGl &ui = m_window->form();
    RecordSet &set = m_window->ADODataSet1;
    m_window->show();
    QApplication::setActiveWindow(m_window.get());
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    ui.PageControl1->setCurrentWidget(ui.TabSheet2);
    const QByteArray before = [&] {
        QFile f(m_fixture.databasePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();

    DbGrid *grid = ui.DBGrid1;
    const QModelIndex cell = grid->model()->index(8, 0);
    grid->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    const QString rowBelow = set.fieldText(8, RecordSet::Nazwa);
    QTest::keyClick(grid, Qt::Key_Insert);
    QCOMPARE(set.state(), RecordSet::State::Insert);
    typeText(QStringLiteral("Z-46"));
    QCOMPARE(set.fieldText(set.currentRow(), RecordSet::Nazwa), QStringLiteral("Z-46"));

    auto *button = ui.DBNavigator1->findChild<QToolButton *>(how);
    QVERIFY(button && button->isEnabled());
    clickWidget(button);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QCOMPARE(m_fixture.errors, QStringList());
    QCOMPARE(set.state(), RecordSet::State::Browse);
    QCOMPARE(set.currentRow(), 8);
    QCOMPARE(set.fieldText(8, RecordSet::Nazwa), rowBelow);
    QCOMPARE(grid->currentIndex().row(), 8);
    // Whatever the user does next, the row below keeps its name.
    clickWidget(ui.DBNavigator1->findChild<QToolButton *>(QStringLiteral("next")));
    QCOMPARE(m_fixture.errors, QStringList());
    QFile f(m_fixture.databasePath());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
}

// ---------------------------------------------------------------------------

void TestSoak::note(const QString &action)
{
    m_recent.push_back(QStringLiteral("%1: %2").arg(m_step).arg(action));
    if (m_trace)
        qInfo("%s", qPrintable(m_recent.back()));
    if (m_recent.size() > 25)
        m_recent.pop_front();
}

void TestSoak::step()
{
    using Action = void (TestSoak::*)();
    struct Weighted
    {
        int weight;
        Action action;
    };
    static const Weighted actions[] = {
        {14, &TestSoak::typeIntoCalculationField},
        {12, &TestSoak::clickFlatButton},
        {3, &TestSoak::toggleFormula},
        {4, &TestSoak::stepSpinField},
        {7, &TestSoak::chooseInLookupList},
        {1, &TestSoak::clickLink},
        {6, &TestSoak::switchPage},
        {10, &TestSoak::clickGridCell},
        {10, &TestSoak::pressGridKey},
        {18, &TestSoak::typeIntoGridCell},
        {15, &TestSoak::clickNavigatorButton},
    };
    int total = 0;
    for (const Weighted &a : actions)
        total += a.weight;
    int roll = pick(total);
    for (const Weighted &a : actions) {
        if (roll < a.weight) {
            (this->*a.action)();
            return;
        }
        roll -= a.weight;
    }
}

QString TestSoak::check(bool full)
{
    const RecordSet &set = m_window->ADODataSet1;
    Ui::TAOknoGl &ui = m_window->form();

    if (!m_actionFailure.isEmpty())
        return std::exchange(m_actionFailure, QString());
    for (; m_errorsSeen < m_fixture.errors.size(); ++m_errorsSeen) {
        const QString &text = m_fixture.errors.at(m_errorsSeen);
        ++m_counts.errors;
        note(QStringLiteral("  error box: ") + printable(text));
        const bool known = std::any_of(m_allowedErrors.begin(), m_allowedErrors.end(),
                                       [&](const QRegularExpression &re) { return re.match(text).hasMatch(); });
        if (!known)
            return QStringLiteral("unknown error text: ") + text;
        if (text.startsWith(QStringLiteral("Nie można zapisać zmian")))
            ++m_counts.writeErrors;
    }

    if (!set.isOpen())
        return QStringLiteral("the record set closed");

    // The views follow the record set.
    if (ui.DBGrid1->model()->rowCount() != set.rowCount())
        return QStringLiteral("the grid shows %1 rows, the record set holds %2")
            .arg(ui.DBGrid1->model()->rowCount())
            .arg(set.rowCount());
    if (ui.DBLookupComboBox1->count() != set.rowCount())
        return QStringLiteral("the lookup list shows %1 names, the record set holds %2 rows")
            .arg(ui.DBLookupComboBox1->count())
            .arg(set.rowCount());
    if (set.currentRow() >= 0 && ui.DBGrid1->currentIndex().row() != set.currentRow())
        return QStringLiteral("the grid is on row %1, the record set on row %2")
            .arg(ui.DBGrid1->currentIndex().row())
            .arg(set.currentRow());
    if ((set.rowCount() == 0) != (set.currentRow() < 0))
        return QStringLiteral("current row %1 of %2 rows").arg(set.currentRow()).arg(set.rowCount());

    QString error;
    QStringList inFile = fileRows(&error);
    if (!error.isEmpty())
        return QStringLiteral("cannot read the file: ") + error;
    QStringList held = recordSetRows();
    held.sort();
    inFile.sort();
    if (inFile != m_lastFileRows) {
        ++m_counts.fileChanges;
        m_lastFileRows = inFile;
    }
    if (held != inFile)
        return QStringLiteral("the record set (state %1) and the file differ: %2")
            .arg(int(set.state()))
            .arg(difference(held, inFile));

    if (full) {
        const QString result = integrity();
        if (result != QLatin1String("ok"))
            return QStringLiteral("integrity_check: ") + result;
    }
    return QString();
}

QStringList TestSoak::recordSetRows() const
{
    const RecordSet &set = m_window->ADODataSet1;
    QStringList rows;
    for (int r = 0; r < set.rowCount(); ++r) {
        if (r == set.currentRow() && set.state() == RecordSet::State::Insert)
            continue;
        if (r == set.currentRow() && set.state() == RecordSet::State::Edit) {
            rows << rowKey(m_storedOfEdited.value(0), m_storedOfEdited.value(1), m_storedOfEdited.value(2));
            continue;
        }
        rows << rowKey(set.fieldText(r, RecordSet::Nazwa), set.fieldText(r, RecordSet::Aktywnosc),
                       set.fieldText(r, RecordSet::Polrozpad));
    }
    return rows;
}

QStringList TestSoak::fileRows(QString *error) const
{
    // Numbers as the program writes them: 15 significant digits with the
    // Polish decimal comma; NULL as an empty field.
    const auto text = [](const QVariant &value) -> QString {
        if (value.isNull())
            return QString();
        switch (value.typeId()) {
        case QMetaType::Double:
            return QString::fromStdString(decay::numberToText(value.toDouble(), ","));
        case QMetaType::LongLong:
        case QMetaType::Int:
            return QString::fromStdString(decay::numberToText(value.toLongLong(), ","));
        default:
            return value.toString();
        }
    };
    QStringList rows;
    QSqlQuery query(QSqlDatabase::database(m_checkConnection, false));
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT Nazwa, Aktywnosc, Polrozpad FROM Izotopy"))) {
        *error = query.lastError().text();
        return rows;
    }
    while (query.next())
        rows << rowKey(text(query.value(0)), text(query.value(1)), text(query.value(2)));
    if (query.lastError().isValid())
        *error = query.lastError().text();
    return rows;
}

QString TestSoak::integrity() const
{
    QSqlQuery query(QSqlDatabase::database(m_checkConnection, false));
    if (!query.exec(QStringLiteral("PRAGMA integrity_check")))
        return query.lastError().text();
    QStringList lines;
    while (query.next())
        lines << query.value(0).toString();
    return lines.join(u'\n');
}

// ---------------------------------------------------------------------------
// Helpers

// Brings a page to the front the way the user does, by clicking its tab.
bool TestSoak::showPage(QWidget *page)
{
    QTabWidget *tabs = m_window->form().PageControl1;
    if (tabs->currentWidget() == page)
        return true;
    const int index = tabs->indexOf(page);
    auto *bar = tabs->findChild<QTabBar *>();
    if (!bar || !bar->isTabVisible(index))
        return false;
    note(QStringLiteral("click tab %1").arg(index));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    return tabs->currentWidget() == page;
}

void TestSoak::clickWidget(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// Where the keyboard goes: an open popup, else the focused control.
QWidget *TestSoak::keyboardTarget() const
{
    if (QWidget *popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus->window() == m_window.get())
        return focus;
    return nullptr;
}

void TestSoak::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    if (QWidget *target = keyboardTarget())
        QTest::keyClick(target, key, modifiers);
}

// Types text key by key into whatever has the focus; characters outside
// ASCII arrive as the keyboard layout would deliver them, as text with no
// key code of their own.
void TestSoak::typeText(const QString &text)
{
    const QList<uint> codePoints = text.toUcs4();
    for (const uint cp : codePoints) {
        QWidget *target = keyboardTarget();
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

QString TestSoak::randomNumberText()
{
    QString text;
    if (chance(10))
        text += u' ';
    if (chance(25))
        text += chance(50) ? u'-' : u'+';
    const int whole = pick(6);
    for (int i = 0; i < whole; ++i)
        text += QChar(u'0' + pick(10));
    if (chance(60)) {
        text += chance(75) ? u',' : u'.';
        const int frac = pick(8);
        for (int i = 0; i < frac; ++i)
            text += QChar(u'0' + pick(10));
    }
    if (chance(20)) {
        text += chance(50) ? u'e' : u'E';
        if (chance(40))
            text += chance(50) ? u'-' : u'+';
        text += QString::number(pick(chance(80) ? 20 : 1000));
    }
    if (chance(5))
        text += u' ';
    return text;
}

QString TestSoak::randomText()
{
    static const QStringList specials = {
        QStringLiteral("NaN"), QStringLiteral("1e999"), QStringLiteral("-0"), QStringLiteral("-1e999"),
        QStringLiteral("1e-999"), QStringLiteral("1,7976931348623157e308"), QStringLiteral("4,9e-324"),
        QStringLiteral("0"), QStringLiteral("0,0"), QStringLiteral("-0,0"), QStringLiteral(""),
        QStringLiteral(" "), QStringLiteral("   "), QStringLiteral(","), QStringLiteral("."),
        QStringLiteral("1,5"), QStringLiteral("1.5"), QStringLiteral("1,2,3"), QStringLiteral("1.2.3"),
        QStringLiteral("--1"), QStringLiteral("+-1"), QStringLiteral("e5"), QStringLiteral("1e"),
        QStringLiteral("1e+"), QStringLiteral("Inf"), QStringLiteral("infinity"), QStringLiteral("0x10"),
        QStringLiteral("Żółć"), QStringLiteral("ąęłńóśźż ĄĘŁŃÓŚŹŻ"), QStringLiteral("☢️🧪👩‍🔬"),
        QStringLiteral("１２３"), QStringLiteral("٣٫٥"), QStringLiteral("1 000"), QStringLiteral("'; DROP TABLE Izotopy; --"),
        QStringLiteral("\"quoted\""), QStringLiteral("Tc-99m"), QStringLiteral("I-131"), QStringLiteral("%1%s%n"),
        QStringLiteral("100000000000000000000"), QStringLiteral("0,000000000000000000001"),
        QStringLiteral("1e308"), QStringLiteral("2"), QStringLiteral("20"), QStringLiteral("21"),
        QStringLiteral("-21"), QStringLiteral("1000"), QStringLiteral("999999"),
    };
    switch (pick(10)) {
    case 0:
    case 1:
        return specials.at(pick(int(specials.size())));
    case 2: {
        // A long text: digits, letters and separators.
        static const QString alphabet = QStringLiteral("0123456789,.eE+- abcxyząłż☢");
        QString text;
        const int length = chance(50) ? 1000 : 1 + pick(200);
        for (int i = 0; i < length; ++i)
            text += alphabet.at(pick(int(alphabet.size())));
        return text;
    }
    case 3: {
        QString text;
        const int length = 1 + pick(12);
        for (int i = 0; i < length; ++i)
            text += QChar(u'A' + pick(26));
        return text + QStringLiteral("-") + QString::number(pick(300));
    }
    default:
        return randomNumberText();
    }
}

// ---------------------------------------------------------------------------
// Actions on the calculation page

void TestSoak::typeIntoCalculationField()
{
    Ui::TAOknoGl &ui = m_window->form();
    if (!showPage(ui.TabSheet1))
        return;
    QList<QLineEdit *> fields = {ui.Edit1, ui.Edit2, ui.Edit3, ui.SpinEdit1->lineEdit()};
    if (ui.Edit5->isVisible())
        fields << ui.Edit5;
    if (ui.SpinEdit2->isVisible())
        fields << ui.SpinEdit2->lineEdit();
    QLineEdit *field = fields.at(pick(int(fields.size())));
    QWidget *clickTarget = field;
    if (field == ui.SpinEdit1->lineEdit())
        clickTarget = ui.SpinEdit1;
    if (field == ui.SpinEdit2->lineEdit())
        clickTarget = ui.SpinEdit2;

    const QString text = randomText();
    const int how = pick(4);
    note(QStringLiteral("type into %1 (%2): \"%3\"")
             .arg(clickTarget->objectName())
             .arg(how)
             .arg(printable(text)));
    QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
    if (how == 0) {
        pressKey(Qt::Key_A, Qt::ControlModifier);
    } else if (how == 1) {
        pressKey(Qt::Key_End);
        for (int i = pick(4); i > 0; --i)
            pressKey(Qt::Key_Backspace);
    } else if (how == 2) {
        pressKey(Qt::Key_Home);
    }
    typeText(text);
    if (chance(20))
        pressKey(Qt::Key_Return);
}

void TestSoak::clickFlatButton()
{
    Ui::TAOknoGl &ui = m_window->form();
    if (!showPage(ui.TabSheet1))
        return;
    QToolButton *const buttons[] = {ui.SpeedButton1, ui.SpeedButton2, ui.SpeedButton3, ui.SpeedButton4};
    QToolButton *button = buttons[pick(4)];
    if (!button->isVisible())
        return;
    if (button == ui.SpeedButton3 && ui.SpinEdit2->readValue() > 1000) {
        // A sample count typed past the range stays as typed while the field
        // has the focus, and the chart would then take millions of samples;
        // leaving the field first brings it back into the range.
        note(QStringLiteral("leave SpinEdit2 (\"%1\")").arg(printable(ui.SpinEdit2->text())));
        clickWidget(ui.Edit5);
        if (ui.SpinEdit2->readValue() > 1000)
            return;
    }
    note(QStringLiteral("click %1").arg(button->objectName()));
    clickWidget(button);
}

void TestSoak::toggleFormula()
{
    Ui::TAOknoGl &ui = m_window->form();
    if (!showPage(ui.TabSheet1))
        return;
    note(QStringLiteral("click CheckBox1"));
    clickWidget(ui.CheckBox1);
}

void TestSoak::stepSpinField()
{
    Ui::TAOknoGl &ui = m_window->form();
    if (!showPage(ui.TabSheet1))
        return;
    SpinEdit *spin = ui.SpinEdit2->isVisible() && chance(50) ? ui.SpinEdit2 : ui.SpinEdit1;
    static const Qt::Key keys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown};
    const Qt::Key key = keys[pick(4)];
    note(QStringLiteral("key %1 in %2").arg(int(key), 0, 16).arg(spin->objectName()));
    QTest::mouseClick(spin->lineEdit(), Qt::LeftButton, {}, spin->lineEdit()->rect().center());
    for (int i = 1 + pick(3); i > 0; --i)
        pressKey(key);
}

void TestSoak::chooseInLookupList()
{
    Ui::TAOknoGl &ui = m_window->form();
    if (!showPage(ui.TabSheet1))
        return;
    QComboBox *list = ui.DBLookupComboBox1;
    note(QStringLiteral("lookup list"));
    clickWidget(list);
    // A click opens the list; the keyboard chooses in it.
    static const Qt::Key keys[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_Home, Qt::Key_End, Qt::Key_PageDown};
    for (int i = pick(4); i > 0; --i) {
        const Qt::Key key = keys[pick(5)];
        note(QStringLiteral("  key %1").arg(int(key), 0, 16));
        pressKey(key);
    }
    if (chance(15)) {
        const QString letter(QChar(u'A' + pick(26)));
        note(QStringLiteral("  type %1").arg(letter));
        typeText(letter);
    }
    if (QApplication::activePopupWidget()) {
        const bool choose = chance(80);
        note(choose ? QStringLiteral("  Return") : QStringLiteral("  Escape"));
        pressKey(choose ? Qt::Key_Return : Qt::Key_Escape);
    }
    if (QApplication::activePopupWidget())
        list->hidePopup();
}

void TestSoak::clickLink()
{
    Ui::TAOknoGl &ui = m_window->form();
    if (!showPage(ui.TabSheet4))
        return;
    note(QStringLiteral("click Label23"));
    const qsizetype before = m_openedUrls.size();
    clickWidget(ui.Label23);
    if (m_openedUrls.size() != before + 1 || m_openedUrls.constLast() != ui.Label23->text())
        m_actionFailure = QStringLiteral("the link did not open %1").arg(ui.Label23->text());
}

void TestSoak::switchPage()
{
    QTabWidget *tabs = m_window->form().PageControl1;
    showPage(tabs->widget(pick(tabs->count())));
}

// ---------------------------------------------------------------------------
// Actions on the table page

void TestSoak::clickGridCell()
{
    Ui::TAOknoGl &ui = m_window->form();
    if (!showPage(ui.TabSheet2))
        return;
    DbGrid *grid = ui.DBGrid1;
    const int rows = grid->model()->rowCount();
    if (rows == 0) {
        note(QStringLiteral("click the empty grid"));
        clickWidget(grid->viewport());
        return;
    }
    const QModelIndex index = grid->model()->index(pick(rows), pick(RecordSet::columnCount));
    grid->scrollTo(index);
    const QRect cell = grid->visualRect(index);
    if (!cell.isValid())
        return;
    const bool twice = chance(10);
    note(QStringLiteral("%1 cell %2,%3").arg(twice ? "double-click" : "click").arg(index.row()).arg(index.column()));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    if (twice)
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

void TestSoak::pressGridKey()
{
    Ui::TAOknoGl &ui = m_window->form();
    if (!showPage(ui.TabSheet2))
        return;
    DbGrid *grid = ui.DBGrid1;
    QWidget *focus = keyboardTarget();
    if (!focus || (focus != grid && !grid->isAncestorOf(focus)))
        grid->setFocus(Qt::MouseFocusReason);
    struct Key
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *name;
    };
    static const Key keys[] = {
        {Qt::Key_Up, Qt::NoModifier, "Up"},
        {Qt::Key_Down, Qt::NoModifier, "Down"},
        {Qt::Key_Down, Qt::NoModifier, "Down"},
        {Qt::Key_PageUp, Qt::NoModifier, "PageUp"},
        {Qt::Key_PageDown, Qt::NoModifier, "PageDown"},
        {Qt::Key_Home, Qt::ControlModifier, "Ctrl+Home"},
        {Qt::Key_End, Qt::ControlModifier, "Ctrl+End"},
        {Qt::Key_Tab, Qt::NoModifier, "Tab"},
        {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
        {Qt::Key_Left, Qt::NoModifier, "Left"},
        {Qt::Key_Right, Qt::NoModifier, "Right"},
        {Qt::Key_Insert, Qt::NoModifier, "Insert"},
        {Qt::Key_Insert, Qt::NoModifier, "Insert"},
        {Qt::Key_Delete, Qt::ControlModifier, "Ctrl+Delete"},
        {Qt::Key_Escape, Qt::NoModifier, "Escape"},
        {Qt::Key_F2, Qt::NoModifier, "F2"},
        {Qt::Key_Return, Qt::NoModifier, "Return"},
    };
    const Key &key = keys[pick(int(std::size(keys)))];
    note(QStringLiteral("grid key %1").arg(QLatin1String(key.name)));
    pressKey(key.key, key.modifiers);
}

void TestSoak::typeIntoGridCell()
{
    Ui::TAOknoGl &ui = m_window->form();
    if (!showPage(ui.TabSheet2))
        return;
    DbGrid *grid = ui.DBGrid1;
    const int rows = grid->model()->rowCount();
    QWidget *focus = keyboardTarget();
    const bool inEditor = focus && grid->viewport()->isAncestorOf(focus);
    // Mostly a cell is clicked first; sometimes the typing goes on where the
    // keyboard already is.
    // A new row just inserted is typed into where it is.
    const bool newRow = m_window->ADODataSet1.state() == RecordSet::State::Insert;
    if ((!inEditor && !(newRow && chance(80))) || chance(30)) {
        if (rows > 0) {
            const QModelIndex index = grid->model()->index(pick(rows), pick(RecordSet::columnCount));
            grid->scrollTo(index);
            const QRect cell = grid->visualRect(index);
            note(QStringLiteral("click cell %1,%2").arg(index.row()).arg(index.column()));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        } else {
            clickWidget(grid->viewport());
        }
    }
    if (chance(20)) {
        note(QStringLiteral("  F2, End"));
        pressKey(Qt::Key_F2);
        pressKey(Qt::Key_End);
        for (int i = pick(3); i > 0; --i)
            pressKey(Qt::Key_Backspace);
    }
    // Mostly what a user means to enter, so that rows do get posted; the
    // rest is the hostile mix of the calculation fields.
    const int column = grid->currentIndex().column();
    QString text;
    if (chance(35))
        text = randomText();
    else if (column == RecordSet::Nazwa)
        text = QStringLiteral("%1-%2").arg(QChar(u'A' + pick(26))).arg(pick(1000));
    else
        text = QStringLiteral("%1,%2").arg(pick(100000)).arg(pick(1000));
    if (text.isEmpty())
        text = QStringLiteral("7");
    note(QStringLiteral("  type \"%1\"").arg(printable(text)));
    typeText(text);

    switch (pick(8)) {
    case 0:
    case 1:
        note(QStringLiteral("  Return"));
        pressKey(Qt::Key_Return);
        break;
    case 2:
        note(QStringLiteral("  Tab"));
        pressKey(Qt::Key_Tab);
        break;
    case 3:
        note(QStringLiteral("  Down"));
        pressKey(Qt::Key_Down);
        break;
    case 4:
        note(QStringLiteral("  Up"));
        pressKey(Qt::Key_Up);
        break;
    case 5:
        note(QStringLiteral("  Escape"));
        pressKey(Qt::Key_Escape);
        break;
    default:
        break;
    }
}

void TestSoak::clickNavigatorButton()
{
    Ui::TAOknoGl &ui = m_window->form();
    if (!showPage(ui.TabSheet2))
        return;
    static const char *const names[] = {"first", "prior", "next", "last", "insert",
                                        "delete", "edit", "post", "post", "cancel", "cancel"};
    const char *name = names[pick(int(std::size(names)))];
    auto *button = ui.DBNavigator1->findChild<QToolButton *>(QLatin1String(name));
    if (!button || !button->isEnabled())
        return;
    note(QStringLiteral("navigator %1").arg(QLatin1String(name)));
    if (qstrcmp(name, "post") == 0)
        ++m_counts.posts;
    clickWidget(button);
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
