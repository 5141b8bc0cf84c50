// Subtitle files as other programs write them: timings, structure, markup, encodings, names.
#include "platform/Utilities.h"
#include "platform/TextFile.h"
#include "subtitles/SubtitleReaders.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// FieldSeparator ends every text line in a cue, and one more follows the cue's last line, so a
// one-line cue reads "text" + nb + nb.
const QString nb = FieldSeparator;

// PrintTo lets gtest print a failing Cue as its start, end and quoted text.
struct Cue {
    qint64 start, end;
    QString text;
    bool operator==(const Cue&) const = default;
};
void PrintTo(const Cue& c, std::ostream* out) { *out << c.start << "-" << c.end << " \"" << c.text.toStdString() << "\""; }

// The cues of a reader's entries, without the credit and the two closing entries.
QList<Cue> cuesOf(const QStringList& entries)
{
    QList<Cue> cues;
    for (qsizetype i = 3; i + 6 < entries.size(); i += 3)
        cues.append({entries[i].toLongLong(), entries[i + 1].toLongLong(), entries[i + 2]});
    return cues;
}

TEST(SrtFiles, RealWorldForms)
{
    struct Case {
        const char* name;
        const char* file;
        qsizetype count;
        Cue first, last;
    };
    // Times are in hundredths of a second. For example, 0:01:02,250 is 62.25 s, which gives 6225.
    // Short milliseconds are fractions of a second, so ",5" is 0.5 s, giving 150 for 1,5, and
    // ",05" at 3 s gives 305. 99:59:59,990 gives 35999999.
    const Case cases[] = {
        {"one-digit hours", "1\n0:00:01,000 --> 0:00:03,500\nHello\n\n2\n0:01:02,250 --> 0:01:04,000\nBye\n\n", 2,
         {100, 350, "Hello" + nb + nb}, {6225, 6400, "Bye" + nb + nb}},
        {"short milliseconds", "1\n00:00:01,5 --> 00:00:02,75\nHalf\n\n2\n00:00:03,05 --> 00:00:04,0\nTwo\n\n", 2,
         {150, 275, "Half" + nb + nb}, {305, 400, "Two" + nb + nb}},
        {"no milliseconds", "1\n00:00:01 --> 00:00:02\nA\n\n2\n00:10:00 --> 00:10:05\nB\n\n", 2, {100, 200, "A" + nb + nb},
         {60000, 60500, "B" + nb + nb}},
        {"hours over 99", "1\n99:59:59,990 --> 100:00:01,000\nLong\n\n2\n123:00:00,000 --> 123:00:02,000\nLonger\n\n", 2,
         {35999999, 36000100, "Long" + nb + nb}, {44280000, 44280200, "Longer" + nb + nb}},
        {"full stops and no spaces", "1\n00:00:01.000-->00:00:02.000\nDots\n\n", 1, {100, 200, "Dots" + nb + nb},
         {100, 200, "Dots" + nb + nb}},
        {"position marks after the end", "1\n00:00:01,000 --> 00:00:02,000  X1:100 X2:600 Y1:20 Y2:80\nPlaced\n\n", 1,
         {100, 200, "Placed" + nb + nb}, {100, 200, "Placed" + nb + nb}},
        {"an end before the start is dropped",
         "1\n00:00:05,000 --> 00:00:01,000\nBackwards\n\n2\n00:00:06,000 --> 00:00:06,000\nNone\n\n3\n00:00:07,000 --> 00:00:08,000\nKept\n\n",
         1, {700, 800, "Kept" + nb + nb}, {700, 800, "Kept" + nb + nb}},
        {"a blank line inside a cue's text",
         "1\n00:00:01,000 --> 00:00:02,000\nLine one\n\nLine two\n\n2\n00:00:03,000 --> 00:00:04,000\nNext\n", 2,
         {100, 200, "Line one" + nb + "Line two" + nb + nb}, {300, 400, "Next" + nb}},
        {"whitespace-only separators", "1\n00:00:01,000 --> 00:00:02,000\nOne\n   \t\n2\n00:00:03,000 --> 00:00:04,000\nTwo\n \n",
         2, {100, 200, "One" + nb + nb}, {300, 400, "Two" + nb + nb}},
        {"no blank line before the next cue",
         "1\n00:00:01,000 --> 00:00:02,000\nOne\n2\n00:00:03,000 --> 00:00:04,000\nTwo\n00:00:05,000 --> 00:00:06,000\nThree\n\n", 3,
         {100, 200, "One" + nb + nb}, {500, 600, "Three" + nb + nb}},
        {"a number as the text", "1\n00:00:01,000 --> 00:00:02,000\n1984\nwas a year\n\n", 1,
         {100, 200, "1984" + nb + "was a year" + nb + nb}, {100, 200, "1984" + nb + "was a year" + nb + nb}},
        {"formatting tags", "1\n00:00:01,000 --> 00:00:02,000\n{\\an8}<b>Bold</b> and <font color=\"#ff0000\">red</font>\n"
                            "<u>under</u> <S>struck</S> {\\pos(10,20)\\c&H00FF00&}over\n\n"
                            "2\n00:00:03,000 --> 00:00:04,000\n<i>Slanted</i> <B><I>both</I></B>\n{\\an8}\n\n",
         2, {100, 200, "Bold and red" + nb + "under struck over" + nb + nb},
         {300, 400, "<i>Slanted</i> <I>both</I>" + nb + nb}},
        {"entities", "1\n00:00:01,000 --> 00:00:02,000\nTom &amp; Jerry &lt;3&gt; &quot;&#233;t&#xE9;&quot;&nbsp;&copy; &#0; &\n\n", 1,
         {100, 200, "Tom & Jerry <3> \"été\" &copy; &#0; &" + nb + nb}, {100, 200, "Tom & Jerry <3> \"été\" &copy; &#0; &" + nb + nb}},
    };
    for (const Case& c : cases) {
        // Each case is decoded as UTF-8, split into lines, and parsed. Only the count and the
        // first and last cues are checked.
        const QList<Cue> cues = cuesOf(ParseSrt(splitLines(QString::fromUtf8(c.file))));
        ASSERT_EQ(cues.size(), c.count) << c.name;
        EXPECT_EQ(cues.first(), c.first) << c.name;
        EXPECT_EQ(cues.last(), c.last) << c.name;
    }
}

// What converters and editors leave in a cue's text: the hard break and space of the ASS
// format, tags of any name; text that only looks a little like a tag stays.
TEST(SrtFiles, CueTextsAsConvertersWriteThem)
{
    struct Case {
        const char* text;   // the cue's text lines
        QString shown;
    };
    const Case cases[] = {
        {"One\\NTwo", "One" + nb + "Two" + nb},
        {"Mr.\\hSmith", "Mr. Smith" + nb},
        {"\\N\\NAfter empty breaks\\N", "After empty breaks" + nb},
        {"{\\an8}Top\\Nline\nSecond", "Top" + nb + "line" + nb + "Second" + nb},
        {"C:\\new folder stays", "C:\\new folder stays" + nb},
        {"<invalid_tag>Hidden</invalid_tag> tags", "Hidden tags" + nb},
        {"<ruby>Kan<rt>ji</rt></ruby> <span style=\"x\">and</span> <c.yellow>more", "Kanji and more" + nb},
        {"Line<br>Next<BR/>Last", "Line" + nb + "Next" + nb + "Last" + nb},
        {"<i class=\"a\">Slanted</i> <I>Also</I>", "<i>Slanted</i> <I>Also</I>" + nb},
        {"a < b and c > d", "a < b and c > d" + nb},
        {"I <3 you <- there <", "I <3 you <- there <" + nb},
        {"1 <2> 3 < b>", "1 <2> 3 < b>" + nb},
        {"&lt;tag&gt; is text", "<tag> is text" + nb},
        {"Before <unclosed and after", "Before <unclosed and after" + nb},
    };
    // Each cue text is placed in a one-cue SRT file. The expected text gets one extra separator,
    // which closes the cue.
    for (const Case& c : cases) {
        const QList<Cue> cues =
            cuesOf(ParseSrt(splitLines("1\n00:00:01,000 --> 00:00:02,000\n" + QString::fromUtf8(c.text) + "\n\n")));
        ASSERT_EQ(cues.size(), 1) << c.text;
        EXPECT_EQ(cues[0].text, c.shown + nb) << c.text;
    }
}

TEST(SrtFiles, TheClosingEntriesFollowTheLastCueKept)
{
    // The second cue ends before it starts and is dropped. Entries 6 and 7 are the first closing
    // entry, which runs from 500 to 1000 hundredths after the last kept cue's end of 1200.
    const QStringList entries = ParseSrt(splitLines("00:00:10,000 --> 00:00:12,000\nHi\n\n00:00:30,000 --> 00:00:01,000\nBad\n"));
    EXPECT_EQ(entries.mid(6, 2), (QStringList{"1700", "2200"}));
}

TEST(SubFiles, BlankLinesDecimalCommasAndNumbersOutOfRange)
{
    QStringList entries;
    // The first line sets the frame rate, with a decimal comma, to 23.976. Frames 24 and 48 give
    // 1.001 s and 2.002 s, stored as 100 and 200. Frames 2398 and 2400 give 10001.67 and 10010.01,
    // rounded to 10002 and 10010. Blank and whitespace-only lines are skipped.
    ParseSub({"", "{1}{1}23,976", "{24}{48}One", "", "  ", "{2398}{2400}Two", ""}, entries);
    EXPECT_EQ(cuesOf(entries), (QList<Cue>{{100, 200, "One" + nb + nb}, {10002, 10010, "Two" + nb + nb}}));
    // Each once overflowed a 64-bit integer; none may be read.
    for (const QStringList& lines : {splitLines("{{{{1e-99\n{9{{{"), QStringList{"{1}{1}1e300", "{1}{2}x"},
                                     QStringList{"{1}{1}0.0001", "{2147483647}{2147483647}x"}, QStringList{"{1}{1}inf", "{1}{2}x"},
                                     QStringList{"{1}{1}nan", "{1}{2}x"}})
        EXPECT_THROW(ParseSub(lines, entries), SubtitleError) << lines.join("/").toStdString();
    // At a rate of 1, each frame is one second. Frame 2147483647 becomes 214748364700 hundredths
    // and frame −2147483648 becomes −214748364800, with no wrap-around.
    ParseSub({"{1}{1}1", "{2147483647}{-2147483648}far"}, entries);
    EXPECT_EQ(cuesOf(entries).first(), (Cue{214748364700, -214748364800, "far" + nb + nb}));
}

// A MicroDVD cue's style codes are not its text; "y" styles its own line, "Y" every line.
TEST(SubFiles, StyleCodesAreNotTextAndItalicsStay)
{
    struct Case {
        const char* line;
        QString text;
    };
    const Case cases[] = {
        {"{y:i}Slanted", "<i>Slanted</i>" + nb},
        {"{Y:i}One|Two", "<i>One</i>" + nb + "<i>Two</i>" + nb},
        {"One|{y:i}Two", "One" + nb + "<i>Two</i>" + nb},
        {"{y:b,i}{c:$0000FF}Both", "<i>Both</i>" + nb},
        {"{c:$0000FF}{Y:b}{f:DeJaVuSans}{s:30}{P:0,0}Plain", "Plain" + nb},
        {"{y:u}Underlined {C:$00FF00}green", "Underlined green" + nb},
        {"{y:i}|Under an empty line", "Under an empty line" + nb},
        {"Braces {stay} as {text}", "Braces {stay} as {text}" + nb},
        {"{y:{c:$FF}i}Nested {s:{f:x}}codes", "<i>Nested codes</i>" + nb},
        {"", ""},
    };
    for (const Case& c : cases) {
        QStringList entries;
        // The first line sets 25 frames per second, so frames 100 and 200 give 400 and 800
        // hundredths in every case.
        ParseSub({"{1}{1}25", "{100}{200}" + QString::fromUtf8(c.line)}, entries);
        const QList<Cue> cues = cuesOf(entries);
        ASSERT_EQ(cues.size(), 1) << c.line;
        EXPECT_EQ(cues[0], (Cue{400, 800, c.text + nb})) << c.line;
    }
}

TEST(SubFiles, AStrayLineIsPassedOverAndTheCuesAroundItStay)
{
    QStringList entries;
    // Skipped lines: a plain word, a non-numeric frame, a missing end frame, and a missing opening
    // brace. Leading spaces and a space between the braces are accepted. At 25 fps, frames 25/50,
    // 100/125 and 175/200 give 100/200, 400/500 and 700/800.
    ParseSub({"{1}{1}25", "{25}{50}First", "a stray word", "{x}{75}not frames", "{75}no end", "75}{100}",
              "  {100} {125}Spaced", "{175}{200}Last"},
             entries);
    EXPECT_EQ(cuesOf(entries), (QList<Cue>{{100, 200, "First" + nb + nb},
                                           {400, 500, "Spaced" + nb + nb},
                                           {700, 800, "Last" + nb + nb}}));
    // The last cue ends at 800, and the closing notice starts 500 hundredths later, at 1300.
    EXPECT_EQ(entries[entries.size() - 6], "1300") << "the closing notice follows the last cue";
}

class SubtitleFile : public testing::Test {
protected:
    QTemporaryDir folder;
    // Writes the bytes to a file in the temporary folder and returns its path. The QFile flushes
    // and closes when it goes out of scope at the return.
    QString write(const QString& name, const QByteArray& bytes)
    {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
};

TEST_F(SubtitleFile, Utf32MarksAreReadAsUtf32)
{
    const QString text = "1\r\n00:00:01,000 --> 00:00:02,000\r\nSeñor 😀\r\n\r\n";
    const QList<uint> ucs4 = text.toUcs4();
    // The UTF-32LE mark is FF FE 00 00 and the UTF-32BE mark is 00 00 FE FF. Each code point is
    // then added as four bytes, least significant first for little-endian and most significant
    // first for big-endian.
    QByteArray little("\xFF\xFE\0\0", 4), big("\0\0\xFE\xFF", 4);
    for (uint c : ucs4) {
        for (int shift = 0; shift < 32; shift += 8) little += char(c >> shift);
        for (int shift = 24; shift >= 0; shift -= 8) big += char(c >> shift);
    }
    for (const QByteArray& bytes : {little, big}) {
        const QList<Cue> cues = cuesOf(ParseSrt(ReadSubtitleLines(write("film.srt", bytes))));
        ASSERT_EQ(cues.size(), 1);
        EXPECT_EQ(cues[0], (Cue{100, 200, "Señor 😀" + nb + nb}));
    }
    // FF FE followed by 'a' and a zero byte does not match the UTF-32LE mark, so it is decoded as
    // UTF-16LE.
    EXPECT_EQ(decodeText(QByteArray("\xFF\xFE" "a\0", 4)), "a") << "UTF-16 stays UTF-16";
}

// A file larger than the limit is read to the last whole line before it, in each form a file can
// have; the line the limit broke is not read.
TEST_F(SubtitleFile, ALargerFileIsReadToItsLastWholeLineBeforeTheLimit)
{
    // The first cue's lines end in CRLF and the second cue's in LF. The first six lines stop just
    // before "Second line", which is the line the limits below cut.
    const QString text = "1\r\n00:00:01,000 --> 00:00:02,000\r\nCafé\r\n\r\n2\n00:00:03,000 --> 00:00:04,000\nSecond line\n";
    const QStringList whole = splitLines(text), before = whole.mid(0, 6);
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const auto encoded = [&](QStringConverter::Encoding encoding) {
        QStringEncoder encoder(encoding, QStringEncoder::Flag::WriteBom);
        return QByteArray(encoder.encode(text));
    };
    const Case cases[] = {
        {"UTF-8", text.toUtf8()},
        {"Windows-1252", text.toLatin1()},
        {"UTF-16LE", encoded(QStringConverter::Utf16LE)},
        {"UTF-16BE", encoded(QStringConverter::Utf16BE)},
        {"UTF-32LE", encoded(QStringConverter::Utf32LE)},
        {"UTF-32BE", encoded(QStringConverter::Utf32BE)},
    };
    for (const Case& c : cases) {
        const QString path = write("film.srt", c.bytes);
        // The byte unit is estimated from bytes per character: more than three means UTF-32, more
        // than one means UTF-16, and anything else is a single-byte form.
        const qsizetype unit = c.bytes.size() / text.size() > 3 ? 4 : c.bytes.size() / text.size() > 1 ? 2 : 1;
        // A limit in the middle of the last line, and one that ends a character's bytes too soon.
        for (qint64 limit : {c.bytes.size() - 4 * unit, c.bytes.size() - 4 * unit - 1}) {
            const SubtitleText read = ReadSubtitleText(path, limit);
            EXPECT_TRUE(read.cut) << c.name << " " << limit;
            EXPECT_EQ(read.lines, before) << c.name << " " << limit;
        }
        const SubtitleText all = ReadSubtitleText(path, c.bytes.size());
        EXPECT_FALSE(all.cut) << c.name;
        EXPECT_EQ(all.lines, whole) << c.name;
        // A one-byte limit does not hold even the first line, so no lines are read.
        EXPECT_TRUE(ReadSubtitleText(path, 1).lines.isEmpty()) << c.name << ": no whole line";
    }
}

TEST_F(SubtitleFile, AStrayWindows1252LineInUtf8)
{
    const SubtitleText read = ReadSubtitleText(
        write("film.srt", "1\n00:00:01,000 --> 00:00:02,000\nSe\xC3\xB1or, \xC2\xBFqu\xC3\xA9 tal?\n\n"
                          "2\n00:00:03,000 --> 00:00:04,000\nUn caf\xE9, por favor.\n\n"));
    // The UTF-8 line and the Windows-1252 é in the next cue are each read correctly.
    EXPECT_EQ(read.lines[2], "Señor, ¿qué tal?");
    EXPECT_EQ(read.lines[6], "Un café, por favor.");
    EXPECT_FALSE(read.confident) << "one short line is too little to know its code page";
}

TEST_F(SubtitleFile, TheFileBesideTheFilmInAnyCase)
{
    const QString film = write("Film.mkv", "media");
    // No subtitle exists yet, so the result is an empty string.
    EXPECT_EQ(SubtitleFileBeside(film, ".srt"), "");
    const QString upper = write("FILM.SRT", "x");
    // The match ignores case: FILM.SRT is found for Film.mkv.
    EXPECT_EQ(SubtitleFileBeside(film, ".srt"), upper);
    const QString exact = write("Film.srt", "x");
    EXPECT_EQ(SubtitleFileBeside(film, ".srt"), exact) << "the exact name comes first";
    EXPECT_EQ(SubtitleFileBeside(film, ".sub"), "");
    QDir(folder.path()).mkdir("Film.sub");
    EXPECT_EQ(SubtitleFileBeside(film, ".sub"), "") << "a folder is no subtitle file";
    // Été.avi has no .srt beside it, whether the film is named in its own case or lowercased.
    EXPECT_EQ(SubtitleFileBeside(write("Été.avi", "media"), ".srt"), "");
    EXPECT_EQ(SubtitleFileBeside(folder.filePath("Été.avi"), ".srt"), "");
    EXPECT_EQ(SubtitleFileBeside(folder.filePath("été.avi"), ".srt"), "");
    const QString accented = write("ÉTÉ.srt", "x");
    // Case folding covers accented letters as well: ÉTÉ.srt is found for Été.avi.
    EXPECT_EQ(SubtitleFileBeside(folder.filePath("Été.avi"), ".srt"), accented) << "letters beyond ASCII too";
}

} // namespace
