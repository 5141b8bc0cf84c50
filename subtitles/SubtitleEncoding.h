#pragma once
// The character encoding of subtitle files without a byte-order mark. Lines
// that are valid UTF-8 are UTF-8; the others are 8-bit text of an older code
// page. The detector names that code page only where it proved reliable:
// enough non-ASCII text, and an answer of a family it tells apart. Anything
// else is a guess: the common code page (Windows-1252, 1250, 1251 or ISO-8859-7) whose
// reading gives words of one alphabet, Windows-1252 where none reads better.

#include <QByteArray>
#include <QStringConverter>
#include <QStringList>

struct SubtitleText {
    QStringList lines;
    QString encoding;          // the code page of the 8-bit lines, or the Unicode form
    bool confident = true;     // false when the 8-bit lines were read by a guess
    // False when bytes read as U+FFFD: undefined in the code page, or broken Unicode.
    bool readable = true;
    // True when the file was larger than the reader takes: these are only its first lines, and
    // writing them back would lose the rest.
    bool cut = false;

    // What writing the lines back in the form they were read in takes.
    QByteArray byteOrderMark;                                    // empty: the file had none
    QStringConverter::Encoding unicode = QStringConverter::Utf8;   // the form after the mark
    QByteArray codePage;       // of the 8-bit lines; empty when every line is UTF-8
    QList<bool> utf8Lines;     // beside a code page: the lines that were UTF-8 with non-ASCII text
    QByteArray lineEnd = "\r\n";   // the file's first line end
    bool endsWithLineEnd = true;
};
SubtitleText DecodeSubtitleText(const QByteArray& bytes);
// `lines` as the bytes of a file in the form `read` was read in (each line keeps the
// Unicode form or code page it had); false when a line holds a character its form cannot.
bool EncodeSubtitleText(const SubtitleText& read, const QStringList& lines, QByteArray& bytes);

struct LegacyEncoding {
    QByteArray name;           // an iconv name
    bool confident = false;
};
// Fewer non-ASCII bytes than this and the detector's answer is no better than chance.
inline constexpr int TrustedNonAsciiBytes = 16;
LegacyEncoding DetectLegacyEncoding(QByteArrayView bytes);
// Each byte through the code page's table; a byte the page leaves undefined reads as U+FFFD.
QString DecodeLegacy(QByteArrayView bytes, const QByteArray& codePage);
