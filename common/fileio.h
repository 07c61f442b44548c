#pragma once

// Whole files written and read safely, for every file the user exchanges with
// other programs (the CSV files and the chart's picture).
//
// Failures throw halvora::Error with a Polish message naming the file.

#include <QByteArray>
#include <QString>

namespace fileio {

// Files above this size are refused before anything is read.
inline constexpr qint64 maxFileBytes = 50LL * 1024 * 1024;

// Writes the bytes under path through a temporary file renamed into place on
// success, so a failed write (folder not writable, disk full) leaves neither
// a partial file nor a damaged older one.
void writeFile(const QString &path, const QByteArray &bytes);

// The whole file as text, the byte-order mark removed. Refuses a missing or
// unreadable file, one larger than maxBytes (checked before reading and
// again while reading, for files whose size the system does not know), and
// one that is not UTF-8 text (invalid sequences or NUL characters).
QString readTextFile(const QString &path, qint64 maxBytes = maxFileBytes);

} // namespace fileio
