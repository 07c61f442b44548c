#include "common/csvfile.h"

#include "decay/error.h"

namespace csvfile {

namespace {

constexpr char16_t kQuote = u'"';

[[noreturn]] void fail(const QString &message)
{
    throw halvora::Error(message.toStdString());
}

QString quoted(const QString &field, QChar separator)
{
    const bool needsQuotes = field.contains(separator) || field.contains(kQuote) || field.contains(u'\r')
                             || field.contains(u'\n');
    if (!needsQuotes)
        return field;
    QString text = field;
    text.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return kQuote + text + kQuote;
}

QString joined(const QList<QStringList> &rows, QChar separator, const QString &lineEnd)
{
    QString text;
    for (const QStringList &row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i > 0)
                text += separator;
            text += quoted(row.at(i), separator);
        }
        text += lineEnd;
    }
    return text;
}

constexpr char16_t kTextMark = u'\'';

// The first characters that make a spreadsheet read a cell as a formula,
// and the mark itself.
bool needsTextMark(QChar first)
{
    switch (first.unicode()) {
    case u'=':
    case u'+':
    case u'-':
    case u'@':
    case u'\t':
    case u'\r':
    case kTextMark:
        return true;
    default:
        return false;
    }
}

} // namespace

QChar fieldSeparatorFor(const QString &decimalPoint)
{
    return decimalPoint == QStringLiteral(",") ? QChar(u';') : QChar(u',');
}

QByteArray csvBytes(const QList<QStringList> &rows, QChar separator)
{
    return QByteArrayLiteral("\xEF\xBB\xBF") + joined(rows, separator, QStringLiteral("\r\n")).toUtf8();
}

QString tabText(const QList<QStringList> &rows)
{
    return joined(rows, QChar(u'\t'), QStringLiteral("\n"));
}

std::vector<Record> parse(const QString &text, QChar separator)
{
    std::vector<Record> records;
    Record record;
    record.line = 1;
    QString field;
    bool inQuotes = false;
    bool fieldQuoted = false;
    bool lineHasContent = false;
    int line = 1;
    int quoteLine = 1;

    const auto endRecord = [&] {
        if (lineHasContent) {
            record.fields << field;
            records.push_back(std::move(record));
        }
        record = Record();
        field.clear();
        fieldQuoted = false;
        lineHasContent = false;
    };

    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (inQuotes) {
            if (c == kQuote) {
                if (i + 1 < n && text.at(i + 1) == kQuote) {
                    field += c;
                    ++i;
                } else {
                    inQuotes = false;
                }
            } else if (c == u'\r' || c == u'\n') {
                // A line break inside a field is kept as the file has it.
                field += c;
                if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                    field += text.at(++i);
                ++line;
            } else {
                field += c;
            }
            continue;
        }
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            endRecord();
            ++line;
            record.line = line;
            continue;
        }
        lineHasContent = true;
        if (c == separator) {
            record.fields << field;
            field.clear();
            fieldQuoted = false;
        } else if (c == kQuote && field.isEmpty() && !fieldQuoted) {
            inQuotes = true;
            fieldQuoted = true;
            quoteLine = line;
        } else {
            // A quote inside an unquoted field, or text after a closing
            // quote, is taken as it stands.
            field += c;
        }
    }
    if (inQuotes)
        fail(lineErrorText(quoteLine, QStringLiteral("cudzysłów otwarty w tym wierszu nie został zamknięty")));
    endRecord();
    return records;
}

QChar detectSeparator(const QString &text, const QString &decimalPoint)
{
    bool inQuotes = false;
    bool semicolon = false;
    bool comma = false;
    bool seenContent = false;
    for (const QChar c : text) {
        if (c == kQuote) {
            inQuotes = !inQuotes;
        } else if (inQuotes) {
            continue;
        } else if (c == u'\r' || c == u'\n') {
            if (seenContent)
                break;
            continue;
        } else if (c == u'\t') {
            return QChar(u'\t');
        } else if (c == u';') {
            semicolon = true;
        } else if (c == u',') {
            comma = true;
        }
        seenContent = true;
    }
    if (semicolon)
        return QChar(u';');
    // Without ";" a line of several fields can only be split at ","; such a
    // file (mdb-export's default) holds numbers in C form.
    return comma ? QChar(u',') : fieldSeparatorFor(decimalPoint);
}

QString lineErrorText(int line, const QString &reason)
{
    return QStringLiteral("Błąd w wierszu %1 pliku CSV: %2").arg(line).arg(reason);
}

QString markedText(const QString &text)
{
    if (text.isEmpty() || !needsTextMark(text.front()))
        return text;
    return QChar(kTextMark) + text;
}

QString unmarkedText(const QString &field)
{
    if (field.size() >= 2 && field.front() == kTextMark && needsTextMark(field.at(1)))
        return field.mid(1);
    return field;
}

} // namespace csvfile
