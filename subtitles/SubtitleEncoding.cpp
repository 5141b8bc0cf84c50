#include "subtitles/SubtitleEncoding.h"

#include "platform/TextFile.h"

#include <QHash>
#include <array>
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
    const LegacyEncoding guess{"WINDOWS-1252", false};
    const qsizetype nonAscii = std::count_if(bytes.begin(), bytes.end(), [](char b) { return b & 0x80; });
    if (nonAscii < TrustedNonAsciiBytes) return guess;
    const QByteArray answer = detectorAnswer(bytes);
    for (const Family& family : families()) {
        if (!family.answers.contains(answer)) continue;
        if (family.codePages.isEmpty()) return {answer, true};
        LegacyEncoding best{family.codePages.contains(answer) ? answer : family.codePages.first(), true};
        int bestScore = lettersRead(bytes, best.name);
        for (const QByteArray& codePage : family.codePages)
            if (const int score = lettersRead(bytes, codePage); score > bestScore) {
                best.name = codePage;
                bestScore = score;
            }
        return best;
    }
    return guess;
}

SubtitleText DecodeSubtitleText(const QByteArray& bytes)
{
    if (hasByteOrderMark(bytes)) return {splitLines(decodeText(bytes)), "Unicode (byte-order mark)", true};
    if (isValidUtf8(bytes)) return {splitLines(QString::fromUtf8(bytes)), "UTF-8", true};
    // Only the lines that are not UTF-8 tell which code page the rest is in.
    QByteArray eightBit;
    decodeLineByLine(bytes, [&](QByteArrayView line) {
        eightBit += line;
        eightBit += '\n';
        return QString();
    });
    const LegacyEncoding legacy = DetectLegacyEncoding(eightBit);
    const QString text = decodeLineByLine(bytes, [&](QByteArrayView line) { return DecodeLegacy(line, legacy.name); });
    return {splitLines(text), QString::fromLatin1(legacy.name), legacy.confident};
}
