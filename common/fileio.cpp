#include "common/fileio.h"

#include "decay/error.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>

namespace fileio {

namespace {

constexpr char16_t kByteOrderMark = 0xFEFF;

[[noreturn]] void fail(const QString &message)
{
    throw halvora::Error(message.toStdString());
}

QString tooLargeText(const QString &path, qint64 maxBytes)
{
    constexpr qint64 megabyte = 1024 * 1024;
    const QString limit = maxBytes % megabyte == 0 ? QStringLiteral("%1 MB").arg(maxBytes / megabyte)
                                                   : QStringLiteral("%1 bajtów").arg(maxBytes);
    return QStringLiteral("Plik '%1' jest za duży (dopuszczalne najwyżej %2)").arg(path, limit);
}

} // namespace

void writeFile(const QString &path, const QByteArray &bytes)
{
    const auto writeFail = [&path](const QString &reason) {
        fail(QStringLiteral("Nie można zapisać pliku '%1': %2").arg(path, reason));
    };
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        writeFail(file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        writeFail(reason);
    }
    // commit() flushes, and only a complete file is renamed into place; on
    // failure the temporary file is removed.
    if (!file.commit())
        writeFail(file.errorString());
}

QString readTextFile(const QString &path, qint64 maxBytes)
{
    const auto readFail = [&path](const QString &reason) {
        fail(QStringLiteral("Nie można odczytać pliku '%1': %2").arg(path, reason));
    };
    if (QFileInfo(path).isDir())
        readFail(QStringLiteral("to jest folder, nie plik"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        readFail(file.errorString());
    if (!file.isSequential() && file.size() > maxBytes)
        fail(tooLargeText(path, maxBytes));

    // Read in pieces up to one byte past the limit: devices and files of the
    // system report no size, and a file may grow while it is read.
    QByteArray bytes;
    constexpr qint64 chunk = 1 << 16;
    while (bytes.size() <= maxBytes) {
        const QByteArray piece = file.read(std::min(chunk, maxBytes + 1 - bytes.size()));
        if (piece.isEmpty()) {
            if (file.error() != QFileDevice::NoError)
                readFail(file.errorString());
            break;
        }
        bytes += piece;
    }
    if (bytes.size() > maxBytes)
        fail(tooLargeText(path, maxBytes));

    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError() || bytes.contains('\0'))
        fail(QStringLiteral("Plik '%1' nie jest plikiem tekstowym w kodowaniu UTF-8").arg(path));
    if (text.startsWith(QChar(kByteOrderMark)))
        text.remove(0, 1);
    return text;
}

} // namespace fileio
