#pragma once
// Text files are read and written whole as lists of lines.
// Reading honours a UTF-8 or UTF-16 byte-order mark; without one the bytes are
// UTF-8 when valid, else Windows-1252 (files brought from the Windows version).
// Writing is UTF-8 without a mark, CR LF after every line, and atomic.

#include <QStringList>

QString decodeText(const QByteArray& bytes);
// Splits at CR LF, LF or CR; a final line ending adds no empty line.
QStringList splitLines(const QString& text);
// The file's lines; an empty list when it cannot be read.
QStringList readTextLines(const QString& path);
// False when the file could not be written; the old file is then untouched. Durable: on the disk
// itself before this returns, so that a power cut right after cannot take it back.
bool writeTextLines(const QString& path, const QStringList& lines, bool durable = false);
