#pragma once
// Text files are read and written whole as lists of lines.
// Reading honours a UTF-8, UTF-16 or UTF-32 byte-order mark; without one each
// line is UTF-8 when valid, else Windows-1252 (files brought from the Windows
// version, or one stray line written by another program).
// Writing is UTF-8 without a mark, CR LF after every line, and atomic.

#include <QByteArrayView>
#include <QStringList>
#include <functional>

QString decodeText(const QByteArray& bytes);
bool hasByteOrderMark(QByteArrayView bytes);
bool isValidUtf8(QByteArrayView bytes);
QString fromWindows1252(QByteArrayView bytes);
// Without a mark: every line that is valid UTF-8 is read as UTF-8, every other
// one by `other`; the line ends are kept.
QString decodeLineByLine(QByteArrayView bytes, const std::function<QString(QByteArrayView line)>& other);
// Splits at CR LF, LF or CR; a final line ending adds no empty line.
QStringList splitLines(const QString& text);
// The file's lines; an empty list when it cannot be read.
QStringList readTextLines(const QString& path);
// The same for at most `limit` bytes: a file larger than anything it could hold (a settings file
// of a gigabyte) costs no more than the limit; `cut` says whether the rest, and the line the
// limit broke, were left unread.
QStringList readTextLines(const QString& path, qint64 limit, bool& cut);
// False when the file could not be written; the old file is then untouched, and `failure` (when
// given) receives the reason the system gave. Durable: on the disk itself before this returns, so
// that a power cut right after cannot take it back.
bool writeTextLines(const QString& path, const QStringList& lines, bool durable = false, QString* failure = nullptr);
