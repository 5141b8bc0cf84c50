// Text files brought from the Windows version read right; writes are whole or nothing.
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Tests the text layer used to read and write the program's data files. decodeText picks the
// encoding from a byte order mark; without one, each line is read as UTF-8 when valid and as
// Windows-1252 otherwise. splitLines accepts any line ending, and readTextLines reads a file block
// by block, optionally stopping at a byte limit. writeTextLines writes UTF-8 with CR LF and either
// replaces the file or leaves the folder unchanged.
TEST(TextFile, DecodesByMarkThenUtf8ThenWindows1252)
{
    EXPECT_EQ(decodeText("\xEF\xBB\xBF" "caf\xC3\xA9"), QString("café"));
    EXPECT_EQ(decodeText(QByteArray("\xFF\xFE" "a\0b\0", 6)), QString("ab"));
    EXPECT_EQ(decodeText("caf\xC3\xA9"), QString("café"));
    EXPECT_EQ(decodeText("caf\xE9 \x80"), QString("café €"));
    // FF FE followed by two zero bytes is taken as the UTF-32 mark, not as UTF-16 whose first
    // character is zero.
    EXPECT_EQ(decodeText(QByteArray("\xFF\xFE\0\0a\0\0\0", 8)), QString("a")) << "UTF-32";
}

TEST(TextFile, EachLineWithoutAMarkIsUtf8WhenValidElseWindows1252)
{
    // One stray byte no longer turns every other name of the file into mojibake.
    EXPECT_EQ(splitLines(decodeText("\xC3\xA9t\xC3\xA9.mkv\r\nna\xEFve.mkv\r\n\xE2\x82\xAC.mkv\n\x80.mkv")),
              (QStringList{"été.mkv", "naïve.mkv", "€.mkv", "€.mkv"}));
}

TEST(TextFile, HalvesOfSurrogatePairsAreReplacedSoTheTextCanBeWrittenBack)
{
    // UTF-16 with a lone high half, UTF-32 with a code beyond Unicode: both once came back changed after a save.
    for (const QByteArray& bytes : {QByteArray("\xFF\xFE" "a\0\x00\xD8" "b\0", 8),
                                    QByteArray("\xFF\xFE\0\0" "a\0\0\0" "\0\0\x11\0" "b\0\0\0", 16)}) {
        const QString text = decodeText(bytes);
        EXPECT_TRUE(text.startsWith('a') && text.endsWith('b') && text.contains(QChar::ReplacementCharacter)) << text.toStdString();
        // The text, written as UTF-8 and decoded again, must come back unchanged; a kept lone
        // surrogate would break this.
        EXPECT_EQ(decodeText(text.toUtf8()), text);
    }
}

TEST(TextFile, SplitsEveryLineEnding)
{
    EXPECT_EQ(splitLines("a\r\nb\nc\rd\r\n"), (QStringList{"a", "b", "c", "d"}));
    // An empty line between two endings is kept, but no empty line follows the last ending, and
    // empty text gives no lines at all.
    EXPECT_EQ(splitLines("a\r\n\r\nb"), (QStringList{"a", "", "b"}));
    EXPECT_TRUE(splitLines("").isEmpty());
}

TEST(TextFile, WritesUtf8WithCrLfAndReadsItBack)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("lump");
    ASSERT_TRUE(writeTextLines(path, {"café", "", "x"}));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // No mark is written, and every line, the last one too, ends in CR LF.
    EXPECT_EQ(file.readAll(), QByteArray("caf\xC3\xA9\r\n\r\nx\r\n"));
    EXPECT_EQ(readTextLines(path), (QStringList{"café", "", "x"}));
    // A missing file reads as no lines rather than failing.
    EXPECT_TRUE(readTextLines(folder.filePath("missing")).isEmpty());
}

TEST(TextFile, ALargeFileReadsAsTheWholeTextWouldWithLineEndsAcrossItsBlocks)
{
    // The library is read a block of 1 MiB at a time; a CR LF, a lone CR or a line may straddle two blocks.
    constexpr int Block = 1 << 20;
    QTemporaryDir folder;
    for (const QByteArray& straddling : {QByteArray("\r\n"), QByteArray("\r"), QByteArray("\n"), QByteArray("caf\xC3\xA9 na\xEFve")}) {
        QByteArray bytes;
        while (bytes.size() < Block - 40) bytes += "record \xC3\xA9t\xC3\xA9\r\nline\n\x80 stray\r";
        // The filler stops at Block - 1 bytes, so the first byte of the straddling text is the
        // last byte of the first block and the rest falls in the second.
        bytes += QByteArray(Block - 1 - bytes.size(), 'x') + straddling + "tail\r\n\r\nlast";
        const QString path = folder.filePath("lump");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.close();
        // The block-wise read must match decoding and splitting the whole file at once.
        EXPECT_EQ(readTextLines(path), splitLines(decodeText(bytes))) << straddling.toStdString();
    }
}

TEST(TextFile, AReadWithALimitTakesTheWholeLinesBeforeItAndSaysTheRestWasLeft)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("lump");
    QByteArray bytes;
    for (int i = 0; bytes.size() < (3 << 20); ++i) bytes += "record " + QByteArray::number(i) + "\xC2\xA0\r\n";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    struct Case {
        qint64 limit;
        bool cut;
    };
    // lineEnd is the offset just past the first newline after 1 MiB + 7, the end of a line that
    // lies in the second block.
    const qint64 lineEnd = bytes.indexOf('\n', (1 << 20) + 7) + 1;   // a line that ends past the first block
    for (const Case& c : {Case{0, true}, Case{5, true}, Case{lineEnd, true}, Case{lineEnd - 1, true}, Case{lineEnd + 1, true},
                          Case{(2 << 20) + 3, true}, Case{bytes.size() - 1, true}, Case{bytes.size(), false},
                          Case{bytes.size() + 1, false}}) {
        bool cut = false;
        const QStringList lines = readTextLines(path, c.limit, cut);
        // The expected lines are the bytes up to the last newline before the limit. Limit 0 is
        // handled apart because lastIndexOf from -1 searches from the end. At limit 5 no newline
        // lies before it, so nothing is kept. size - 1 already cuts the final line, while the
        // file's size or more reads it all.
        const QByteArray kept = !c.cut ? bytes : c.limit == 0 ? QByteArray() : bytes.first(bytes.lastIndexOf('\n', c.limit - 1) + 1);
        const QStringList expected = splitLines(decodeText(kept));
        EXPECT_EQ(cut, c.cut) << c.limit;
        EXPECT_TRUE(lines == expected) << c.limit << ": " << lines.size() << " lines, " << expected.size() << " expected";
    }
}

TEST(TextFile, WriteIntoAMissingFolderFailsAndLeavesNoTrace)
{
    QTemporaryDir folder;
    EXPECT_FALSE(writeTextLines(folder.filePath("gone/config"), {"x"}));
    ASSERT_TRUE(writeTextLines(folder.filePath("config"), {"old"}));
    ASSERT_TRUE(writeTextLines(folder.filePath("config"), {"new"}));
    // Listing hidden files too shows that neither write left any file beside config.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"config"});
}

} // namespace
