#include "subtitles/SubtitleEncoding.h"

#include "platform/TextFile.h"

#include <QHash>
#include <QStringEncoder>
#include <algorithm>
#include <array>
#include <optional>
#include <iconv.h>
#include <uchardet/uchardet.h>

namespace {

using CodePageTable = std::array<char16_t, 256>;

CodePageTable tableOf(const char* codePage)
{
    CodePageTable table;
    iconv_t converter = iconv_open("UTF-16LE", codePage);
    for (int byte = 0; byte < 256; ++byte) {
        table[byte] = byte < 0x80 ? char16_t(byte) : char16_t(0xFFFD);
        if (byte < 0x80 || converter == iconv_t(-1)) continue;
        char in = char(byte);
        unsigned char out[4] = {};
        char* from = &in;
        char* to = reinterpret_cast<char*>(out);
        size_t fromLeft = 1, toLeft = sizeof out;
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
        if (iconv(converter, &from, &fromLeft, &to, &toLeft) != size_t(-1) && toLeft == 2)
            table[byte] = char16_t(out[0] | (out[1] << 8));
    }
    if (converter != iconv_t(-1)) iconv_close(converter);
    return table;
}

// The detector's answers that its tests bore out, by family; a family's code pages
// differ in a few letters, so the one that reads more of them as letters is taken.
struct Family {
    QList<QByteArray> answers;
    QList<QByteArray> codePages;   // empty: the answer itself
};
const QList<Family>& families()
{
    static const QList<Family> all = {
        {{"WINDOWS-1252", "ISO-8859-1", "ISO-8859-15"}, {"WINDOWS-1252", "ISO-8859-15"}},
        {{"WINDOWS-1250", "ISO-8859-2"}, {"WINDOWS-1250", "ISO-8859-2"}},
        {{"WINDOWS-1251", "KOI8-R", "ISO-8859-5", "IBM866"}, {}},
        {{"WINDOWS-1253", "ISO-8859-7"}, {"WINDOWS-1253", "ISO-8859-7"}},
        {{"WINDOWS-1254", "ISO-8859-9"}, {"WINDOWS-1254"}},
    };
    return all;
}

const CodePageTable& cachedTable(const QByteArray& codePage)
{
    static const QHash<QByteArray, CodePageTable> tables = [] {
        QHash<QByteArray, CodePageTable> made;
        for (const Family& family : families())
            for (const QByteArray& name : family.answers + family.codePages) made.insert(name, tableOf(name.constData()));
        return made;
    }();
    static const CodePageTable windows1252 = tables.value("WINDOWS-1252");
    const auto found = tables.constFind(codePage);
    return found == tables.cend() ? windows1252 : *found;
}

// Letters where the text has non-ASCII bytes; a capital right after a small letter
// (a quote mark read as a letter) and undefined bytes count against.
int lettersRead(QByteArrayView bytes, const QByteArray& codePage)
{
    const QString text = DecodeLegacy(bytes, codePage);
    int score = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) continue;
        const QChar c = text[i];
        if (c == QChar(0xFFFD) || c.category() == QChar::Other_Control) --score;
        else if (c.isLetter() && !(c.isUpper() && i > 0 && text[i - 1].isLower())) ++score;
    }
    return score;
}

enum class Script { None, Latin, Cyrillic, Greek, Other };

Script scriptOf(QChar c)
{
    switch (c.script()) {
    case QChar::Script_Latin: return Script::Latin;
    case QChar::Script_Cyrillic: return Script::Cyrillic;
    case QChar::Script_Greek: return Script::Greek;
    default: return Script::Other;
    }
}

// How much the text read in the code page looks like words of one alphabet: a word is each run
// of characters between spaces and punctuation that holds a non-ASCII byte. A word of letters of
// one alphabet counts for; a sign inside a word (Polish read as Windows-1252: "Za¿ó³æ"), letters
// of two alphabets ("Ïуłw"), or Latin letters that are all accented ("Äà": Russian "Да" read as
// Windows-1252; real Latin words carry plain letters too) count against.
int alphabetScore(QByteArrayView bytes, const QByteArray& codePage)
{
    const QString text = DecodeLegacy(bytes, codePage);
    int score = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool wordEnds = i == text.size() || (static_cast<unsigned char>(bytes[i]) < 0x80 && !text[i].isLetter());
        if (!wordEnds) continue;
        // Signs at a word's edges are punctuation ("¿Qué?", "«Oui»"); inside it they are not.
        qsizetype first = start, last = i;
        while (first < last && !text[first].isLetter()) ++first;
        while (last > first && !text[last - 1].isLetter()) --last;
        bool nonAscii = false, sign = false, plainLetter = false;
        Script script = Script::None;
        bool mixed = false;
        for (qsizetype k = start; k < i; ++k) nonAscii = nonAscii || static_cast<unsigned char>(bytes[k]) >= 0x80;
        for (qsizetype k = first; k < last; ++k) {
            const QChar c = text[k];
            const bool high = static_cast<unsigned char>(bytes[k]) >= 0x80;
            if (!c.isLetter()) {
                sign = sign || high;
                continue;
            }
            plainLetter = plainLetter || !high;
            const Script own = scriptOf(c);
            if (script != Script::None && own != script) mixed = true;
            script = own;
        }
        if (nonAscii) {
            if (sign || mixed) score -= 2;
            else if (script == Script::Latin && !plainLetter && last - first > 1) score -= 1;
            else score += 1;
        }
        start = i + 1;
    }
    return score;
}

// Where the detector cannot be trusted: the code page among the common ones whose reading gives
// words of one alphabet; Windows-1252 when none reads better.
QByteArray likeliestByAlphabet(QByteArrayView bytes)
{
    QByteArray best = "WINDOWS-1252";
    int bestScore = alphabetScore(bytes, best);
    for (const QByteArray codePage : {"WINDOWS-1250", "WINDOWS-1251", "ISO-8859-7"})
        if (const int score = alphabetScore(bytes, codePage); score > bestScore) {
            best = codePage;
            bestScore = score;
        }
    return best;
}

QByteArray detectorAnswer(QByteArrayView bytes)
{
    uchardet_t detector = uchardet_new();
    QByteArray answer;
    if (uchardet_handle_data(detector, bytes.data(), size_t(bytes.size())) == 0) {
        uchardet_data_end(detector);
        answer = QByteArray(uchardet_get_charset(detector)).toUpper();
    }
    uchardet_delete(detector);
    return answer;
}

// The code page of the answer's family that reads more of the text as letters (its code pages
// differ in a few letters); an answer of no family as it is.
QByteArray closestCodePage(QByteArrayView bytes, const QByteArray& answer)
{
    for (const Family& family : families()) {
        if (!family.answers.contains(answer)) continue;
        if (family.codePages.isEmpty()) return answer;
        QByteArray best = family.codePages.contains(answer) ? answer : family.codePages.first();
        int bestScore = lettersRead(bytes, best);
        for (const QByteArray& codePage : family.codePages)
            if (const int score = lettersRead(bytes, codePage); score > bestScore) {
                best = codePage;
                bestScore = score;
            }
        return best;
    }
    return answer;
}

} // namespace

QString DecodeLegacy(QByteArrayView bytes, const QByteArray& codePage)
{
    const CodePageTable& table = cachedTable(codePage);
    QString text(bytes.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) text[i] = QChar(table[static_cast<unsigned char>(bytes[i])]);
    return text;
}

LegacyEncoding DetectLegacyEncoding(QByteArrayView bytes)
{
    const qsizetype nonAscii = std::count_if(bytes.begin(), bytes.end(), [](char b) { return b & 0x80; });
    const QByteArray answer = nonAscii < TrustedNonAsciiBytes ? QByteArray() : detectorAnswer(bytes);
    const bool trusted = std::any_of(families().begin(), families().end(),
                                     [&](const Family& family) { return family.answers.contains(answer); });
    return {closestCodePage(bytes, trusted ? answer : likeliestByAlphabet(bytes)), trusted};
}

namespace {

struct ByteOrderMark {
    QByteArrayView bytes;
    QStringConverter::Encoding encoding;
};
// UTF-32 first: its little-endian mark begins like UTF-16's.
const ByteOrderMark byteOrderMarks[] = {
    {QByteArrayView("\xFF\xFE\0\0", 4), QStringConverter::Utf32LE}, {QByteArrayView("\0\0\xFE\xFF", 4), QStringConverter::Utf32BE},
    {"\xEF\xBB\xBF", QStringConverter::Utf8}, {"\xFF\xFE", QStringConverter::Utf16LE}, {"\xFE\xFF", QStringConverter::Utf16BE},
};

// The lines of 8-bit text as splitLines finds them in its characters.
QList<QByteArrayView> splitByteLines(QByteArrayView bytes)
{
    QList<QByteArrayView> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n') continue;
        lines << bytes.sliced(start, i - start);
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < bytes.size()) lines << bytes.sliced(start);
    return lines;
}

template <typename Text>
void readLineEnds(const Text& text, SubtitleText& read)
{
    const auto isEnd = [](auto c) { return c == '\r' || c == '\n'; };
    const auto first = std::find_if(text.begin(), text.end(), isEnd);
    if (first != text.end())
        read.lineEnd = *first == '\n' ? "\n" : first + 1 != text.end() && *(first + 1) == '\n' ? "\r\n" : "\r";
    read.endsWithLineEnd = text.isEmpty() || isEnd(text.back());
}

bool hasNonAscii(QByteArrayView bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char b) { return b & 0x80; });
}

// Each character through the code page's table read backwards; false at one the page lacks.
bool encodeLegacy(const QString& text, const QByteArray& codePage, QByteArray& bytes)
{
    static QHash<QByteArray, QHash<char16_t, char>> reversed;
    auto found = reversed.find(codePage);
    if (found == reversed.end()) {
        QHash<char16_t, char> bytesOf;
        const CodePageTable& table = cachedTable(codePage);
        for (int byte = 0x80; byte < 256; ++byte)
            if (table[byte] != 0xFFFD) bytesOf.insert(table[byte], char(byte));
        found = reversed.insert(codePage, bytesOf);
    }
    for (const QChar c : text) {
        if (c.unicode() < 0x80) {
            bytes += char(c.unicode());
            continue;
        }
        const auto byte = found->constFind(c.unicode());
        if (byte == found->cend()) return false;
        bytes += *byte;
    }
    return true;
}

} // namespace

SubtitleText DecodeSubtitleText(const QByteArray& bytes)
{
    SubtitleText read;
    for (const ByteOrderMark& mark : byteOrderMarks) {
        if (!bytes.startsWith(mark.bytes)) continue;
        const QString text = decodeText(bytes);
        read.lines = splitLines(text);
        read.encoding = "Unicode (byte-order mark)";
        read.byteOrderMark = mark.bytes.toByteArray();
        read.unicode = mark.encoding;
        readLineEnds(text, read);
        // What the decoder could not read does not come back the same; further marks are dropped by design.
        QByteArrayView rest = QByteArrayView(bytes).sliced(mark.bytes.size());
        while (rest.startsWith(mark.bytes)) rest = rest.sliced(mark.bytes.size());
        read.readable = QByteArray(QStringEncoder(mark.encoding).encode(text)) == rest;
        return read;
    }
    readLineEnds(bytes, read);
    read.encoding = "UTF-8";
    if (isValidUtf8(bytes)) {
        read.lines = splitLines(QString::fromUtf8(bytes));
        return read;
    }
    // Only the lines that are not UTF-8 tell which code page the rest is in.
    const QList<QByteArrayView> lines = splitByteLines(bytes);
    QList<bool> utf8;
    QByteArray eightBit;
    for (QByteArrayView line : lines) {
        utf8 << isValidUtf8(line);
        read.utf8Lines << (utf8.last() && hasNonAscii(line));
        if (utf8.last()) continue;
        eightBit += line;
        eightBit += '\n';
    }
    const LegacyEncoding legacy = DetectLegacyEncoding(eightBit);
    read.encoding = QString::fromLatin1(legacy.name);
    read.confident = legacy.confident;
    read.codePage = legacy.name;
    read.lines.reserve(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (utf8[i]) {
            read.lines << QString::fromUtf8(lines[i]);
            continue;
        }
        read.lines << DecodeLegacy(lines[i], legacy.name);
        if (read.lines.last().contains(QChar::ReplacementCharacter)) read.readable = false;   // no code page defines U+FFFD
    }
    return read;
}

bool EncodeSubtitleText(const SubtitleText& read, const QStringList& lines, QByteArray& bytes)
{
    bytes = read.byteOrderMark;
    std::optional<QStringEncoder> unicode;
    if (!read.byteOrderMark.isEmpty()) unicode.emplace(read.unicode);
    const QString lineEnd = QString::fromLatin1(read.lineEnd);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString line = i + 1 < lines.size() || read.endsWithLineEnd ? lines[i] + lineEnd : lines[i];
        if (unicode) {
            bytes += QByteArray(unicode->encode(line));
            if (unicode->hasError()) return false;
        } else if (read.codePage.isEmpty() || read.utf8Lines.value(i)) {
            bytes += line.toUtf8();
        } else if (!encodeLegacy(line, read.codePage, bytes)) {
            return false;
        }
    }
    return true;
}
