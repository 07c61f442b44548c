// The storage time to reach a limit activity (the inverse of the decay
// formulas) and the time units of the date helper, checked through the text
// the helper writes into the time field.

#include "decay/inverse.h"

#include <QtTest>

#include <algorithm>
#include <cfenv>
#include <cmath>
#include <limits>

using decay::Formula;
using decay::TimeUnit;

namespace {

QByteArray shown(long double value)
{
    return QByteArray::fromStdString(decay::numberToText(value, ","));
}

} // namespace

class TestInverse final : public QObject
{
    Q_OBJECT

private slots:
    void storageTime_data();
    void storageTime();
    void invalidArguments_data();
    void invalidArguments();
    void flagsStayTheCallers();
    void timeUnits_data();
    void timeUnits();
};

void TestInverse::storageTime_data()
{
    QTest::addColumn<double>("a0");
    QTest::addColumn<double>("limit");
    QTest::addColumn<double>("halfLife");
    QTest::addColumn<bool>("logarithmic");
    QTest::addColumn<QByteArray>("expected");

    // I-131, T = 8.0252 d, 3700 MBq down to a tenth: T * log2(10) = 26.659137347090060...
    // and, with the three-decimal constant, T * ln(10) / 0.693 = 26.664799261610123...
    QTest::newRow("I-131 to a tenth") << 3700.0 << 370.0 << 8.0252 << false << QByteArray("26,6591373470901");
    QTest::newRow("I-131 to a tenth, logarithmic")
        << 3700.0 << 370.0 << 8.0252 << true << QByteArray("26,6647992616101");
    // Cs-137 in years, 0.37 MBq down to 0.037 MBq.
    QTest::newRow("Cs-137 to a tenth") << 0.37 << 0.037 << 30.04 << false << QByteArray("99,7907199704164");
    QTest::newRow("one half-life") << 100.0 << 50.0 << 1.0 << false << QByteArray("1");
    // ln 2 / 0.693: the logarithmic formula's half is a little later.
    QTest::newRow("one half, logarithmic") << 100.0 << 50.0 << 1.0 << true << QByteArray("1,00021238176038");
    QTest::newRow("ten half-lives") << 1024.0 << 1.0 << 2.5 << false << QByteArray("25");
    // A limit at or above A0: no time, or a time before the reference.
    QTest::newRow("limit equals A0") << 370.0 << 370.0 << 8.0 << false << QByteArray("0");
    QTest::newRow("limit equals A0, logarithmic") << 370.0 << 370.0 << 8.0 << true << QByteArray("0");
    QTest::newRow("limit above A0") << 100.0 << 200.0 << 5.0 << false << QByteArray("-5");
    // Just below A0: the logarithm of a ratio this close to 1 keeps its
    // digits only when the difference is taken before the ratio.
    QTest::newRow("limit just below A0")
        << 1.0 << 0.999999999999 << 1.0 << false << QByteArray("1,44266312599377E-12");
    QTest::newRow("limit just below A0, logarithmic")
        << 1.0 << 0.999999999999 << 1.0 << true << QByteArray("1,44296952132811E-12");
    // Ratios far beyond the double range still fit the extended format.
    QTest::newRow("largest to smallest") << 1e308 << 1e-308 << 1.0 << false << QByteArray("2046,30770645062");
    QTest::newRow("denormal A0 up to the largest")
        << 5e-324 << 1e308 << 1.0 << false << QByteArray("-2097,15385322531");
    QTest::newRow("million-fold, logarithmic") << 1000.0 << 1e-3 << 0.5 << true << QByteArray("9,96790083547206");
    // A time beyond the double range stays a number in the extended format;
    // the caller's range check decides what to make of it.
    QTest::newRow("beyond the double range") << 4.0 << 1.0 << 1e308 << false << QByteArray("2E308");
}

void TestInverse::storageTime()
{
    QFETCH(double, a0);
    QFETCH(double, limit);
    QFETCH(double, halfLife);
    QFETCH(bool, logarithmic);
    QFETCH(QByteArray, expected);

    const Formula formula = logarithmic ? Formula::Logarithmic : Formula::HalfLife;
    const long double t = decay::storageTimeToReach(a0, limit, halfLife, formula);
    QCOMPARE(shown(t), expected);

    // The forward formula, fed the 15 digits the helper writes, gives the
    // limit back, as closely as 15 digits of t allow: each half-life in t
    // magnifies their rounding.
    if (std::fabs(t) < std::numeric_limits<double>::max()) {
        const double typed = decay::textToNumber(decay::numberToText(t, ","), ",");
        const double back = decay::decayedActivity(a0, typed, halfLife, formula);
        const double tolerance = 1e-14 * std::max(1.0, std::fabs(typed / halfLife)) * limit;
        QVERIFY2(std::fabs(back - limit) <= tolerance,
                 qPrintable(QStringLiteral("%1 instead of %2").arg(back, 0, 'g', 17).arg(limit, 0, 'g', 17)));
    }
}

void TestInverse::invalidArguments_data()
{
    QTest::addColumn<double>("a0");
    QTest::addColumn<double>("limit");
    QTest::addColumn<double>("halfLife");
    QTest::addColumn<QString>("message");

    const QString noA0 = QStringLiteral("Aktywność początkowa musi być większa od zera");
    const QString noT = QStringLiteral("Okres półrozpadu musi być większy od zera");
    const QString noLimit = QStringLiteral("Aktywność graniczna musi być większa od zera");
    const double nan = std::numeric_limits<double>::quiet_NaN();

    QTest::newRow("limit 0") << 100.0 << 0.0 << 1.0 << noLimit;
    QTest::newRow("limit -0") << 100.0 << -0.0 << 1.0 << noLimit;
    QTest::newRow("negative limit") << 100.0 << -5.0 << 1.0 << noLimit;
    QTest::newRow("limit NaN") << 100.0 << nan << 1.0 << noLimit;
    QTest::newRow("A0 0") << 0.0 << 1.0 << 1.0 << noA0;
    QTest::newRow("negative A0 and limit") << -100.0 << -50.0 << 1.0 << noA0;
    QTest::newRow("T 0") << 100.0 << 50.0 << 0.0 << noT;
    QTest::newRow("negative T") << 100.0 << 50.0 << -1.0 << noT;
    // Checked in the order of the fields: A0, T, limit.
    QTest::newRow("all three 0") << 0.0 << 0.0 << 0.0 << noA0;
    QTest::newRow("T and limit 0") << 1.0 << 0.0 << 0.0 << noT;
}

void TestInverse::invalidArguments()
{
    QFETCH(double, a0);
    QFETCH(double, limit);
    QFETCH(double, halfLife);
    QFETCH(QString, message);

    for (const Formula formula : {Formula::HalfLife, Formula::Logarithmic}) {
        try {
            decay::storageTimeToReach(a0, limit, halfLife, formula);
            QFAIL("no error");
        } catch (const halvora::Error &e) {
            QCOMPARE(QString::fromUtf8(e.what()), message);
        }
    }
}

void TestInverse::flagsStayTheCallers()
{
    // Flags raised before the call neither fail it nor get cleared by it.
    std::feclearexcept(FE_ALL_EXCEPT);
    std::feraiseexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    QCOMPARE(decay::storageTimeToReach(100.0, 50.0, 1.0, Formula::HalfLife), 1.0L);
    QCOMPARE(decay::millisecondsToTime(86'400'000, TimeUnit::Days), 1.0L);
    QCOMPARE(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    std::feclearexcept(FE_ALL_EXCEPT);

    // The extended range has its end too.
    QVERIFY_THROWS_EXCEPTION(halvora::Error, decay::timeToMilliseconds(std::numeric_limits<long double>::max(),
                                                                       TimeUnit::Seconds));
    QCOMPARE(std::fetestexcept(FE_ALL_EXCEPT), 0);
}

void TestInverse::timeUnits_data()
{
    QTest::addColumn<qint64>("milliseconds");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QByteArray>("expected");

    const qint64 day = 86'400'000;
    const auto years = int(TimeUnit::Years);
    const auto days = int(TimeUnit::Days);
    const auto hours = int(TimeUnit::Hours);
    const auto minutes = int(TimeUnit::Minutes);
    const auto seconds = int(TimeUnit::Seconds);

    // A year is 365.2422 days.
    QTest::newRow("one year") << qint64(31'556'926'080) << years << QByteArray("1");
    QTest::newRow("365 days in years") << 365 * day << years << QByteArray("0,999336878378238");
    QTest::newRow("366 days in years") << 366 * day << years << QByteArray("1,00207478763407");
    QTest::newRow("a day less 23 hours") << 23 * 3'600'000LL << days << QByteArray("0,958333333333333");
    QTest::newRow("hours") << 90 * 60'000LL << hours << QByteArray("1,5");
    QTest::newRow("minutes") << -30'000LL << minutes << QByteArray("-0,5");
    QTest::newRow("seconds") << qint64(1) << seconds << QByteArray("0,001");
    QTest::newRow("nothing") << qint64(0) << years << QByteArray("0");
    // 9999 years of milliseconds, exactly.
    QTest::newRow("largest span") << qint64(9999) * 31'556'926'080LL << years << QByteArray("9999");
}

void TestInverse::timeUnits()
{
    QFETCH(qint64, milliseconds);
    QFETCH(int, unit);
    QFETCH(QByteArray, expected);

    const auto u = static_cast<TimeUnit>(unit);
    const long double time = decay::millisecondsToTime(milliseconds, u);
    QCOMPARE(shown(time), expected);
    // And back: whole milliseconds survive the round trip.
    QCOMPARE(std::llround(decay::timeToMilliseconds(time, u)), static_cast<long long>(milliseconds));
}

QTEST_APPLESS_MAIN(TestInverse)
#include "tst_inverse.moc"
