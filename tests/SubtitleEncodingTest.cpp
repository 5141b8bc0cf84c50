// Subtitle files in the code pages of their languages: which are read right, and
// which are only a guess. The sentences are in tests/data/sentences, one file a language.
#include "subtitles/SubtitleEncoding.h"

#include <QFile>
#include <gtest/gtest.h>
#include <iconv.h>

namespace {

// Reads tests/data/sentences/<language>.txt as UTF-8, one sentence per non-empty line. A file that
// cannot be opened gives an empty list, which the size assertion in the test then reports.
QStringList sentences(const char* language)
{
    QFile file(QString(MORAVELLE_TEST_DATA) + "/sentences/" + language + ".txt");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << language;
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

// Converts text from UTF-8 to the named code page with iconv. An unknown code page, or a character
// the page cannot hold, is reported as a test failure.
QByteArray encoded(const QString& text, const char* codePage)
{
    const QByteArray utf8 = text.toUtf8();
    iconv_t converter = iconv_open(codePage, "UTF-8");
    EXPECT_NE(converter, iconv_t(-1)) << codePage;
    // The output buffer is twice the UTF-8 size plus 16 bytes. iconv lowers toLeft as it writes,
    // so the resize below keeps exactly the converted bytes.
    QByteArray in = utf8, out(utf8.size() * 2 + 16, '\0');
    char* from = in.data();
    char* to = out.data();
    size_t fromLeft = size_t(in.size()), toLeft = size_t(out.size());
    EXPECT_NE(iconv(converter, &from, &fromLeft, &to, &toLeft), size_t(-1)) << codePage;
    iconv_close(converter);
    out.resize(out.size() - qsizetype(toLeft));
    return out;
}

// An SRT file of the first `count` sentences, and the lines it should read as.
QString srtOf(const QStringList& texts, int count)
{
    // Each cue is four lines ending in CRLF: its number, a timing from i+1 s to i+1.9 s, its text,
    // and a blank line. For i=0 the timing reads "00:00:01,000 --> 00:00:01,900". The comparison
    // below counts on these four lines per cue.
    QString file;
    for (int i = 0; i < count; ++i)
        file += QString("%1\r\n00:00:%2,000 --> 00:00:%2,900\r\n%3\r\n\r\n").arg(i + 1).arg(i + 1, 2, 10, QChar('0')).arg(texts[i]);
    return file;
}

TEST(SubtitleEncoding, LegacyCodePagesAreTrustedOnlyWhereTheDetectorIsRight)
{
    struct Case {
        const char* language;
        QList<const char*> codePages;
        bool oneCueTrusted, oneCueRight;   // twenty cues are always trusted and right; one cue is a guess
                                           // where untrusted, by the alphabet its words read in
    };
    const Case cases[] = {
        {"es", {"WINDOWS-1252", "ISO-8859-15"}, false, true},
        {"fr", {"WINDOWS-1252", "ISO-8859-15"}, false, true},
        {"de", {"WINDOWS-1252", "ISO-8859-1"}, false, true},
        {"pl", {"WINDOWS-1250", "ISO-8859-2"}, false, true},
        {"cs", {"WINDOWS-1250", "ISO-8859-2"}, false, false},
        {"ru", {"WINDOWS-1251", "KOI8-R", "ISO-8859-5", "IBM866"}, true, true},
        {"el", {"WINDOWS-1253", "ISO-8859-7"}, true, true},
        {"tr", {"WINDOWS-1254", "ISO-8859-9"}, false, false},
    };
    // Each language is tried in each of its code pages, with one cue and with twenty.
    for (const Case& c : cases) {
        const QStringList texts = sentences(c.language);
        ASSERT_EQ(texts.size(), 20) << c.language;
        for (const char* codePage : c.codePages)
            for (int count : {1, 20}) {
                const QString original = srtOf(texts, count);
                const SubtitleText read = DecodeSubtitleText(encoded(original, codePage));
                // With twenty cues, every case must be both trusted and read right. With one cue,
                // the case's own flags decide.
                const bool trusted = count == 20 || c.oneCueTrusted, right = count == 20 || c.oneCueRight;
                const std::string name = std::string(c.language) + " " + codePage + " " + std::to_string(count);
                EXPECT_EQ(read.confident, trusted) << name << " read as " << read.encoding.toStdString();
                // Splitting on CRLF leaves an empty piece after the final line end. Keeping
                // count*4 pieces drops it; one cue, for example, gives five pieces, of which four
                // are kept.
                EXPECT_EQ(read.lines == original.split("\r\n").mid(0, count * 4), right)
                    << name << ": " << read.lines.value(2).toStdString();
            }
    }
}

// Too short for the detector: the code page whose reading gives words of one alphabet is the
// guess (the detector alone takes the first three for ISO-8859-10, ISO-8859-7 and Windows-1252).
TEST(SubtitleEncoding, AShortCueIsReadInTheCodePageThatGivesWordsOfOneAlphabet)
{
    const std::pair<const char*, const char*> cues[] = {
        {"Señor", "WINDOWS-1252"},
        {"Нет", "WINDOWS-1251"},
        {"Żółw", "WINDOWS-1250"},
        {"Zażółć gęślą jaźń.", "WINDOWS-1250"},
        {"Да.", "WINDOWS-1251"},
        {"Très bien, à demain.", "WINDOWS-1252"},
        {"¿Qué?", "WINDOWS-1252"},
    };
    // Each cue is encoded in its own code page and wrapped in a one-cue SRT file. The decoder must
    // give back the original text while reporting that it is not confident.
    for (auto [cue, codePage] : cues) {
        const SubtitleText read = DecodeSubtitleText("1\r\n00:00:01,000 --> 00:00:02,000\r\n" + encoded(cue, codePage) + "\r\n");
        EXPECT_FALSE(read.confident) << cue;
        EXPECT_EQ(read.lines.value(2), QString::fromUtf8(cue)) << cue << " read as " << read.encoding.toStdString();
    }
    // A lone 0xF1 byte is not valid UTF-8 and reads as the Windows-1252 ñ. The valid UTF-8 pair C3
    // B1 is read confidently.
    EXPECT_EQ(DecodeSubtitleText("Se\xF1or").lines, QStringList{"Señor"});
    const SubtitleText unicode = DecodeSubtitleText("Se\xC3\xB1or");
    EXPECT_TRUE(unicode.confident);
    EXPECT_EQ(unicode.lines, QStringList{"Señor"});
}

TEST(SubtitleEncoding, WrittenBackEachFileIsTheSameBytesUnlessItCouldNotBeRead)
{
    const QString ru = srtOf(sentences("ru"), 20);
    // The lengths are given explicitly because the marks contain zero bytes, which would otherwise
    // end the literal. The UTF-16LE mark is FF FE and the UTF-32BE mark is 00 00 FE FF.
    QByteArray utf16le("\xFF\xFE", 2), utf32be("\0\0\xFE\xFF", 4);
    // Each UTF-16 unit is written low byte first. The emoji is a surrogate pair in QString, so it
    // becomes two units.
    for (QChar c : QString("1\r\nСеньор 😀\r\n")) utf16le += char(c.unicode() & 0xFF), utf16le += char(c.unicode() >> 8);
    // toUcs4 gives whole code points, and each one is written as four bytes, most significant
    // first.
    for (uint c : QString("Señor 😀\n").toUcs4())
        for (int shift = 24; shift >= 0; shift -= 8) utf32be += char(c >> shift);
    struct Case { const char* name; QByteArray bytes; bool readable; };
    const Case cases[] = {
        {"UTF-8", "The caf\xC3\xA9 isn\xE2\x80\x99t open.\r\n", true},
        {"UTF-8 with a mark, LF", "\xEF\xBB\xBFThe caf\xC3\xA9.\nOpen.\n", true},
        {"UTF-16LE with a mark", utf16le, true},
        {"UTF-32BE with a mark, no last line end", utf32be.chopped(4), true},
        {"Windows-1252, a guess", "1\r\n00:00:01,000 --> 00:00:02,000\r\nThe caf\xE9 isn\x92t open.\r\n\r\n", true},
        {"Windows-1251, detected", encoded(ru, "WINDOWS-1251"), true},
        {"a Windows-1252 line in UTF-8, CR", "Se\xC3\xB1or\rcaf\xE9\rplain", true},
        {"a byte Windows-1252 leaves undefined", "caf\xE9\x81\r\n", false},
        {"broken UTF-8 after a mark", "\xEF\xBB\xBF" "caf\xE9\r\n", false},
        {"half a UTF-16 character", QByteArray("\xFF\xFE" "a\0b", 5), false},
    };
    for (const Case& c : cases) {
        const SubtitleText read = DecodeSubtitleText(c.bytes);
        EXPECT_EQ(read.readable, c.readable) << c.name;
        QByteArray written;
        // Only readable files are written back, and the writing must reproduce the input byte for
        // byte, including marks and line ends.
        if (c.readable) {
            ASSERT_TRUE(EncodeSubtitleText(read, read.lines, written)) << c.name;
            EXPECT_EQ(written, c.bytes) << c.name;
        }
    }
}

TEST(SubtitleEncoding, AChangedLineKeepsTheFormOfItsFile)
{
    // The plain line of a Windows-1252 file gains an accent: Windows-1252 too; the UTF-8 line beside it stays UTF-8.
    const SubtitleText mixed = DecodeSubtitleText("Se\xC3\xB1or\r\nThe cafe\r\nA caf\xE9\r\n");
    QByteArray bytes;
    // Each line is written in the form of the line it replaces. The first line stays UTF-8. The
    // plain ASCII line takes Windows-1252 for its new é. The third line is Windows-1252 as read.
    ASSERT_TRUE(EncodeSubtitleText(mixed, {"Señora", "The café", "A café"}, bytes));
    EXPECT_EQ(bytes, "Se\xC3\xB1ora\r\nThe caf\xE9\r\nA caf\xE9\r\n");
    // EncodeSubtitleText returns false when a line holds a character its target code page cannot
    // represent.
    EXPECT_FALSE(EncodeSubtitleText(mixed, {"Señor", "The ☺", "A café"}, bytes)) << "Windows-1252 has no ☺";
    // A file of plain ASCII counts as UTF-8, so new characters are written as UTF-8, and its LF
    // line end is kept.
    const SubtitleText utf8 = DecodeSubtitleText("The cafe\n");
    ASSERT_TRUE(EncodeSubtitleText(utf8, {"The café ☺"}, bytes));
    EXPECT_EQ(bytes, "The caf\xC3\xA9 \xE2\x98\xBA\n");
}

} // namespace
