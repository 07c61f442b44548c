// The handlers as the user triggers them: "=" from typed texts to the shown
// result, and chart preparations of 1000 samples and of the most the window
// accepts, up to the redrawn chart.

#include "app/application.h"
#include "app/oknogl.h"
#include "common/prompts.h"
#include "ui_oknogl.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

// The windows here open without a database; their start-up message must not
// wait for an OK. Nothing else is asked.
class QuietPrompts final : public halvora::Prompts
{
public:
    void showError(const QString &) override {}
    void showInformation(const QString &) override {}
    bool confirmDelete(QWidget *) override { return false; }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    void openUrl(const QString &, const QString &) override {}
};

class WindowBench final : public QObject
{
    Q_OBJECT

    QuietPrompts m_prompts;

private slots:
    void initTestCase()
    {
        QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
        halvora::registerFonts();
    }

    void equalsHandler()
    {
        QTemporaryDir empty;
        TAOknoGl w(empty.path(), &m_prompts);
        Ui::TAOknoGl &ui = w.form();
        ui.Edit1->setText(QStringLiteral("3700"));
        ui.Edit2->setText(QStringLiteral("0.25"));
        ui.Edit3->setText(QStringLiteral("0,0219714"));
        w.SpeedButton1Click();
        QCOMPARE(ui.Edit2->text(), QStringLiteral("0,25"));
        QBENCHMARK
        {
            w.SpeedButton1Click();
        }
        QCOMPARE(ui.Edit4->text(), QStringLiteral("1,3898"));
    }

    void chartOf1000Samples()
    {
        QTemporaryDir empty;
        TAOknoGl w(empty.path(), &m_prompts);
        Ui::TAOknoGl &ui = w.form();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        fillChartInputs(ui);
        ui.SpinEdit2->lineEdit()->setText(QStringLiteral("1000"));
        QBENCHMARK
        {
            prepareAndDraw(w, ui);
        }
        QCOMPARE(ui.Chart1->pointCount(), 1001);
    }

    // The largest count "Przygotuj wykres" accepts: the time of one
    // preparation up to the drawn chart, and the memory the chart then holds
    // (the limit is chosen so that both stay modest; see MaxChartSamples).
    void chartAtTheSampleLimit()
    {
        QTemporaryDir empty;
        TAOknoGl w(empty.path(), &m_prompts);
        Ui::TAOknoGl &ui = w.form();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        fillChartInputs(ui);
        const long before = residentKilobytes();
        QBENCHMARK
        {
            ui.PageControl1->setCurrentWidget(ui.TabSheet1);
            ui.SpinEdit2->lineEdit()->setText(QString::number(TAOknoGl::MaxChartSamples));
            prepareAndDraw(w, ui);
        }
        QCOMPARE(ui.Chart1->pointCount(), TAOknoGl::MaxChartSamples + 1);
        qInfo("%d samples: resident memory grew by %ld MB", TAOknoGl::MaxChartSamples,
              (residentKilobytes() - before) / 1024);
    }

private:
    // I-131 from 3700 MBq, a step of 0,0001 years.
    static void fillChartInputs(Ui::TAOknoGl &ui)
    {
        ui.Edit1->setText(QStringLiteral("3700"));
        ui.Edit3->setText(QStringLiteral("0,0219714"));
        ui.Edit5->setText(QStringLiteral("0,0001"));
    }

    // "Przygotuj wykres", the event-loop turn that draws the new points, then
    // the chart.
    static void prepareAndDraw(TAOknoGl &w, Ui::TAOknoGl &ui)
    {
        w.SpeedButton3Click();
        QCoreApplication::processEvents();
        QPixmap drawn = ui.Chart1->grab();
        Q_UNUSED(drawn);
    }

    // VmRSS of /proc/self/status, 0 where there is none.
    static long residentKilobytes()
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').value(0).toLong();
        }
        return 0;
    }
};

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    WindowBench bench;
    return QTest::qExec(&bench, argc, argv);
}

#include "window_bench.moc"
