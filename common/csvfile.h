#pragma once

// CSV text for the spreadsheet exchange of the chart data and the isotope
// table. No widgets: the views build their rows as texts, this unit turns them
// into file bytes or clipboard text and splits a file's text into records;
// common/fileio.h writes and reads the files.
//
// A file is written for a spreadsheet opened in the user's locale: UTF-8 with
// a byte-order mark, ";" between fields where the decimal separator is ","
// (so "1,5" stays one number) and "," elsewhere, CRLF after every row, and a
// field quoted ("...", inner quotes doubled) when it holds the field
// separator, a quote or a line break.
//
// Failures throw halvora::Error with a Polish message naming the line.

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace csvfile {

// ";" for a "," decimal separator, "," for any other.
QChar fieldSeparatorFor(const QString &decimalPoint);

// The rows as a CSV file: byte-order mark, quoted fields, CRLF line ends.
QByteArray csvBytes(const QList<QStringList> &rows, QChar separator);

// The rows for the clipboard: tab-separated, "\n" after every row, no
// byte-order mark. Fields holding a tab, a quote or a line break are quoted,
// which spreadsheets understand when pasting.
QString tabText(const QList<QStringList> &rows);

struct Record
{
    int line = 0; // 1-based line of the file where the record starts
    QStringList fields;
};

// Splits CSV text into records. CRLF, LF and lone CR end a line; a quoted
// field may hold separators, doubled quotes and line breaks (kept as they
// are). Empty lines are skipped. An unclosed quote throws, naming the line
// where the field began.
std::vector<Record> parse(const QString &text, QChar separator);

// The separator of a file to read: a tab when the first non-empty line holds
// one, else ";" when it holds one, else "," when it holds one, else the
// locale's (fieldSeparatorFor). Quoted text does not count.
QChar detectSeparator(const QString &text, const QString &decimalPoint);

// "Błąd w wierszu <line> pliku CSV: <reason>"
QString lineErrorText(int line, const QString &reason);

// A text field as a spreadsheet must show it, never run it: a text that
// begins with "=", "+", "-", "@", a tab or a carriage return would be taken
// for a formula, so it gets a leading apostrophe, the mark spreadsheets know
// for "this is text". A text that already begins with an apostrophe gets one
// too, so that the mark can always be told from the text. Only for texts;
// numbers are written as they are.
QString markedText(const QString &text);

// The text markedText was given: the leading apostrophe is removed when the
// character after it is one that markedText marks, and only then.
QString unmarkedText(const QString &field);

} // namespace csvfile
