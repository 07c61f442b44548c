// CSV text and parsing shared by the chart and the isotope table.

#include "common/csvfile.h"
#include "tests/errorof.h"

#include <QtTest>

namespace {

using Records = QList<QPair<int, QStringList>>;

Records records(const QString &text, QChar separator)
{
    Records result;
    for (const csvfile::Record &record : csvfile::parse(text, separator))
        result.append({record.line, record.fields});
    return result;
}

} // namespace

class TestCsvFile final : public QObject
{
    Q_OBJECT

private slots:
    void separatorFollowsTheDecimalPoint()
    {
        QCOMPARE(csvfile::fieldSeparatorFor(QStringLiteral(",")), QChar(u';'));
        QCOMPARE(csvfile::fieldSeparatorFor(QStringLiteral(".")), QChar(u','));
        QCOMPARE(csvfile::fieldSeparatorFor(QStringLiteral("\u066B")), QChar(u','));
    }

    void writing_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("inCsv"); // with ";" between fields
        QTest::addColumn<QString>("inTabs"); // on the clipboard

        QTest::newRow("plain") << "Co-60"
                               << "Co-60"
                               << "Co-60";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
        QTest::newRow("decimal comma") << "1,5"
                                       << "1,5"
                                       << "1,5";
        QTest::newRow("separator") << "a;b"
                                   << "\"a;b\""
                                   << "a;b";
        QTest::newRow("quote") << "a\"b"
                               << "\"a\"\"b\""
                               << "\"a\"\"b\"";
        QTest::newRow("line feed") << "a\nb"
                                   << "\"a\nb\""
                                   << "\"a\nb\"";
        QTest::newRow("carriage return") << "a\rb"
                                         << "\"a\rb\""
                                         << "\"a\rb\"";
        QTest::newRow("tab") << "a\tb"
                             << "a\tb"
                             << "\"a\tb\"";
        QTest::newRow("Polish letters") << "Aktywność"
                                        << "Aktywność"
                                        << "Aktywność";
    }

    void writing()
    {
        QFETCH(QString, field);
        QFETCH(QString, inCsv);
        QFETCH(QString, inTabs);
        const QList<QStringList> rows{{QStringLiteral("x"), field, QStringLiteral("y")}, {field}};
        QCOMPARE(csvfile::csvBytes(rows, u';'),
                 QByteArrayLiteral("\xEF\xBB\xBF")
                     + (QStringLiteral("x;") + inCsv + QStringLiteral(";y\r\n") + inCsv + QStringLiteral("\r\n"))
                           .toUtf8());
        QCOMPARE(csvfile::tabText(rows),
                 QStringLiteral("x\t") + inTabs + QStringLiteral("\ty\n") + inTabs + QStringLiteral("\n"));
        // What is written reads back as it was.
        QString back = QString::fromUtf8(csvfile::csvBytes(rows, u';'));
        if (back.startsWith(QChar(0xFEFF)))
            back.remove(0, 1);
        const Records parsed = records(back, u';');
        QCOMPARE(parsed.size(), field.isEmpty() ? 1 : 2); // a line of one empty field is an empty line
        QCOMPARE(parsed.first().second, rows.first());
    }

    void parsing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Records>("expected");

        QTest::newRow("CRLF") << "a;b\r\nc;d\r\n" << Records{{1, {"a", "b"}}, {2, {"c", "d"}}};
        QTest::newRow("LF, no final line end") << "a;b\nc;d" << Records{{1, {"a", "b"}}, {2, {"c", "d"}}};
        QTest::newRow("lone CR") << "a\rb" << Records{{1, {"a"}}, {2, {"b"}}};
        QTest::newRow("empty lines skipped, numbers kept") << "\r\na\r\n\r\n\nb\r\n"
                                                           << Records{{2, {"a"}}, {5, {"b"}}};
        QTest::newRow("empty fields") << ";;\n" << Records{{1, {"", "", ""}}};
        QTest::newRow("quoted separator and quotes")
            << "\"a;b\";\"say \"\"hi\"\"\";c" << Records{{1, {"a;b", "say \"hi\"", "c"}}};
        QTest::newRow("quoted line breaks count as lines")
            << "\"x\r\ny\";1\n\"p\nq\";2\nz;3"
            << Records{{1, {"x\r\ny", "1"}}, {3, {"p\nq", "2"}}, {5, {"z", "3"}}};
        QTest::newRow("empty quoted field") << "\"\";a" << Records{{1, {"", "a"}}};
        QTest::newRow("quote inside a field taken as it stands") << "a\"b;c" << Records{{1, {"a\"b", "c"}}};
        QTest::newRow("spaces kept") << " a ; b " << Records{{1, {" a ", " b "}}};
    }

    void parsing()
    {
        QFETCH(QString, text);
        QFETCH(Records, expected);
        QCOMPARE(records(text, u';'), expected);
    }

    void unclosedQuoteNamesItsLine()
    {
        QCOMPARE(errorOf([] { csvfile::parse(QStringLiteral("a;b\nc;\"d\ne;f\n"), u';'); }),
                 QStringLiteral(
                     "Błąd w wierszu 2 pliku CSV: cudzysłów otwarty w tym wierszu nie został zamknięty"));
    }

    // A text a spreadsheet would run gets the apostrophe; taking it off gives
    // the text back, and a field the export never marked keeps its apostrophe.
    void textMark_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("marked");

        QTest::newRow("formula") << "=1+1"
                                 << "'=1+1";
        QTest::newRow("plus") << "+1"
                              << "'+1";
        QTest::newRow("minus") << "-x"
                               << "'-x";
        QTest::newRow("at") << "@SUM(A1)"
                            << "'@SUM(A1)";
        QTest::newRow("tab") << "\t=1"
                             << "'\t=1";
        QTest::newRow("carriage return") << "\r=1"
                                         << "'\r=1";
        QTest::newRow("apostrophe") << "'abc"
                                    << "''abc";
        QTest::newRow("apostrophes and formula") << "''=x"
                                                 << "'''=x";
        QTest::newRow("lone apostrophe") << "'"
                                         << "''";
        QTest::newRow("plain") << "Co-60"
                               << "Co-60";
        QTest::newRow("formula sign later") << "a=b"
                                            << "a=b";
        QTest::newRow("line feed") << "\n=1"
                                   << "\n=1";
        QTest::newRow("space first") << " =1"
                                     << " =1";
        QTest::newRow("empty") << ""
                               << "";
    }

    void textMark()
    {
        QFETCH(QString, text);
        QFETCH(QString, marked);
        QCOMPARE(csvfile::markedText(text), marked);
        QCOMPARE(csvfile::unmarkedText(marked), text);
    }

    void unmarkedFieldsKeepTheirApostrophe_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("before a letter") << "'abc";
        QTest::newRow("before a digit") << "'5";
        QTest::newRow("alone") << "'";
        QTest::newRow("not first") << "a'=b";
    }

    void unmarkedFieldsKeepTheirApostrophe()
    {
        QFETCH(QString, field);
        QCOMPARE(csvfile::unmarkedText(field), field);
    }

    void detectingTheSeparator_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("decimalPoint");
        QTest::addColumn<QChar>("expected");

        QTest::newRow("tab") << "a\t1,5\t2"
                             << "," << QChar(u'\t');
        QTest::newRow("semicolon") << "a;1,5;2"
                                   << "," << QChar(u';');
        QTest::newRow("semicolon in a point locale") << "a;1.5;2"
                                                     << "." << QChar(u';');
        QTest::newRow("comma file in a point locale") << "a,1.5,2"
                                                      << "." << QChar(u',');
        QTest::newRow("quoted semicolon is no separator") << "\"a;b\",1.5,2"
                                                          << "." << QChar(u',');
        QTest::newRow("first non-empty line decides") << "\r\n\r\na;b\nc\td"
                                                      << "." << QChar(u';');
        QTest::newRow("one field") << "a"
                                   << "," << QChar(u';');
        QTest::newRow("comma file in a comma locale") << "Nazwa,Aktywnosc,Polrozpad\n\"A\",1.5,2"
                                                      << "," << QChar(u',');
        QTest::newRow("quoted comma is no separator") << "\"a,b\""
                                                      << "," << QChar(u';');
    }

    void detectingTheSeparator()
    {
        QFETCH(QString, text);
        QFETCH(QString, decimalPoint);
        QFETCH(QChar, expected);
        QCOMPARE(csvfile::detectSeparator(text, decimalPoint), expected);
    }
};

QTEST_GUILESS_MAIN(TestCsvFile)

#include "tst_csvfile.moc"
