#include "platform/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <cerrno>
#include <cstring>
#include <limits>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80-0x9F.
constexpr char16_t Windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

const QByteArrayView Utf32LeMark("\xFF\xFE\0\0", 4), Utf32BeMark("\0\0\xFE\xFF", 4);

} // namespace

QString fromWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        text[i] = QChar(byte >= 0x80 && byte < 0xA0 ? Windows1252High[byte - 0x80] : char16_t(byte));
    }
    return text;
}

bool isValidUtf8(QByteArrayView bytes) { return bytes.isValidUtf8(); }

bool hasByteOrderMark(QByteArrayView bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") ||
           bytes.startsWith(Utf32BeMark);
}

QString decodeLineByLine(QByteArrayView bytes, const std::function<QString(QByteArrayView line)>& other)
{
    QString text;
    text.reserve(bytes.size());
    for (qsizetype start = 0; start < bytes.size();) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') ++end;
        const QByteArrayView line = bytes.sliced(start, end - start);
        text += isValidUtf8(line) ? QString::fromUtf8(line) : other(line);
        for (start = end; start < bytes.size() && (bytes[start] == '\r' || bytes[start] == '\n'); ++start)
            text += QLatin1Char(bytes[start]);
    }
    return text;
}

namespace {

// The folder's entry of a renamed file reaches the disk; some file systems cannot say, which is no failure.
void syncFolderOf(const QString& path)
{
    const int folder = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    ::fsync(folder);
    ::close(folder);
}

// The UTF-16 and UTF-32 decoders pass on halves of surrogate pairs that have no other
// half; such text cannot be written as UTF-8 (nor searched), so each becomes U+FFFD.
QString withoutLoneSurrogates(QString text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
        else if (text[i].isSurrogate()) text[i] = QChar::ReplacementCharacter;
    }
    return text;
}

QString decodeMarked(const QByteArray& bytes)
{
    // UTF-32 first: its little-endian mark begins like UTF-16's.
    if (bytes.startsWith(Utf32LeMark)) return QStringDecoder(QStringDecoder::Utf32LE).decode(bytes.mid(4));
    if (bytes.startsWith(Utf32BeMark)) return QStringDecoder(QStringDecoder::Utf32BE).decode(bytes.mid(4));
    if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE")) return QStringDecoder(QStringDecoder::Utf16LE).decode(bytes.mid(2));
    return QStringDecoder(QStringDecoder::Utf16BE).decode(bytes.mid(2));
}
} // namespace

QString decodeText(const QByteArray& bytes)
{
    if (!hasByteOrderMark(bytes)) return isValidUtf8(bytes) ? QString::fromUtf8(bytes) : decodeLineByLine(bytes, fromWindows1252);
    // A second mark would be read as the mark of the file written back: none is kept.
    const QString text = withoutLoneSurrogates(decodeMarked(bytes));
    qsizetype start = 0;
    while (start < text.size() && text[start] == QChar(0xFEFF)) ++start;
    return text.mid(start);
}

QStringList splitLines(const QString& text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines << text.mid(start, i - start);
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines << text.mid(start);
    return lines;
}

namespace {

constexpr qint64 Block = 1 << 20;

QString decodeLine(QByteArrayView line) { return line.isValidUtf8() ? QString::fromUtf8(line) : fromWindows1252(line); }

// Takes the whole lines of `bytes` (the last one too when `final`); returns the bytes taken. A CR at the end of
// unfinished bytes waits for the next block, which may begin with its LF.
qsizetype takeLines(QByteArrayView bytes, bool final, QStringList& lines)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') continue;
        if (c == '\r' && i + 1 == bytes.size() && !final) break;
        lines << decodeLine(bytes.sliced(start, i - start));
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (final && start < bytes.size()) {
        lines << decodeLine(bytes.sliced(start));
        start = bytes.size();
    }
    return start;
}

} // namespace

QStringList readTextLines(const QString& path)
{
    bool cut = false;
    return readTextLines(path, std::numeric_limits<qint64>::max() - 1, cut);
}

QStringList readTextLines(const QString& path, qint64 limit, bool& cut)
{
    cut = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    if (hasByteOrderMark(file.peek(4))) {
        QByteArray bytes = file.read(qMin<qint64>(limit + 1, file.size() + 1));
        if (bytes.size() > limit) {
            cut = true;
            bytes.truncate(qMax<qsizetype>(0, bytes.lastIndexOf('\n', limit - 1) + 1));
        }
        return splitLines(decodeText(bytes));
    }
    // Block by block and line by line: a library of a million records never stands in memory twice.
    QStringList lines;
    QByteArray pending;
    for (qint64 left = limit;;) {
        QByteArray block = file.read(qMin(Block, left + 1));   // a byte beyond the limit tells a larger file
        if (block.size() > left) {
            // The line the limit broke is left unread with the rest.
            cut = true;
            pending += block.first(left);
            takeLines(QByteArrayView(pending).first(pending.lastIndexOf('\n') + 1), true, lines);
            return lines;
        }
        left -= block.size();
        const bool final = block.isEmpty();
        pending += block;
        pending.remove(0, takeLines(pending, final, lines));
        if (final) return lines;
    }
}

bool writeTextLines(const QString& path, const QStringList& lines, bool durable, QString* failure)
{
    QSaveFile file(path);
    auto fail = [&](const QString& reason) {
        if (failure) *failure = reason;
        return false;
    };
    if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString());
    // Written a block at a time: a library of a million records is never copied whole.
    QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    QByteArray bytes(Block, Qt::Uninitialized);
    qsizetype used = 0;
    const auto writeOut = [&] {
        const bool written = file.write(bytes.constData(), used) == used;
        used = 0;
        return written;
    };
    for (const QString& line : lines) {
        const qsizetype room = utf8.requiredSpace(line.size()) + 2;
        if (used + room > bytes.size()) {
            if (!writeOut()) return fail(file.errorString());
            if (room > bytes.size()) bytes.resize(room);
        }
        char* end = utf8.appendToBuffer(bytes.data() + used, line);
        *end++ = '\r';
        *end++ = '\n';
        used = end - bytes.constData();
    }
    if (!writeOut() || !file.flush()) return fail(file.errorString());
    if (durable && ::fsync(file.handle()) != 0) return fail(QString::fromLocal8Bit(std::strerror(errno)));
    if (!file.commit()) return fail(file.errorString());
    if (durable) syncFolderOf(path);
    return true;
}
