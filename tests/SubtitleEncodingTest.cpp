// Subtitle files in the code pages of their languages: which are read right, and
// which are only a guess. The sentences are in tests/data/sentences, one file a language.
#include "subtitles/SubtitleEncoding.h"

#include <QFile>
#include <gtest/gtest.h>
#include <iconv.h>

namespace {

QStringList sentences(const char* language)
{
    QFile file(QString(MORAVELLE_TEST_DATA) + "/sentences/" + language + ".txt");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << language;
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

QByteArray encoded(const QString& text, const char* codePage)
{
    const QByteArray utf8 = text.toUtf8();
    iconv_t converter = iconv_open(codePage, "UTF-8");
    EXPECT_NE(converter, iconv_t(-1)) << codePage;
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
        bool oneCueTrusted, oneCueRight;   // twenty cues are always trusted and right
    };
    const Case cases[] = {
        {"es", {"WINDOWS-1252", "ISO-8859-15"}, false, true},
        {"fr", {"WINDOWS-1252", "ISO-8859-15"}, false, true},
        {"de", {"WINDOWS-1252", "ISO-8859-1"}, false, true},
        {"pl", {"WINDOWS-1250", "ISO-8859-2"}, false, false},
        {"cs", {"WINDOWS-1250", "ISO-8859-2"}, false, false},
        {"ru", {"WINDOWS-1251", "KOI8-R", "ISO-8859-5", "IBM866"}, true, true},
        {"el", {"WINDOWS-1253", "ISO-8859-7"}, true, true},
        {"tr", {"WINDOWS-1254", "ISO-8859-9"}, false, false},
    };
    for (const Case& c : cases) {
        const QStringList texts = sentences(c.language);
        ASSERT_EQ(texts.size(), 20) << c.language;
        for (const char* codePage : c.codePages)
            for (int count : {1, 20}) {
                const QString original = srtOf(texts, count);
                const SubtitleText read = DecodeSubtitleText(encoded(original, codePage));
                const bool trusted = count == 20 || c.oneCueTrusted, right = count == 20 || c.oneCueRight;
                const std::string name = std::string(c.language) + " " + codePage + " " + std::to_string(count);
                EXPECT_EQ(read.confident, trusted) << name << " read as " << read.encoding.toStdString();
                EXPECT_EQ(read.lines == original.split("\r\n").mid(0, count * 4), right)
                    << name << ": " << read.lines.value(2).toStdString();
                if (!trusted) {
                    EXPECT_EQ(read.encoding, "WINDOWS-1252") << name;
                }
            }
    }
}

TEST(SubtitleEncoding, AOneWordCueIsWindows1252AndAGuess)
{
    // The detector alone takes these for ISO-8859-10, ISO-8859-7 and Windows-1252.
    for (auto [word, codePage] : {std::pair{"Señor", "WINDOWS-1252"}, {"Нет", "WINDOWS-1251"}, {"Żółw", "WINDOWS-1250"}}) {
        const SubtitleText read = DecodeSubtitleText("1\r\n00:00:01,000 --> 00:00:02,000\r\n" + encoded(word, codePage) + "\r\n");
        EXPECT_FALSE(read.confident) << word;
        EXPECT_EQ(read.encoding, "WINDOWS-1252") << word;
    }
    EXPECT_EQ(DecodeSubtitleText("Se\xF1or").lines, QStringList{"Señor"});
    const SubtitleText unicode = DecodeSubtitleText("Se\xC3\xB1or");
    EXPECT_TRUE(unicode.confident);
    EXPECT_EQ(unicode.lines, QStringList{"Señor"});
}

} // namespace
