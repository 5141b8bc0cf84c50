// The text helpers every window relies on, on their worked examples.
#include "platform/Utilities.h"
#include "support/ScriptedServices.h"

#include <gtest/gtest.h>

namespace {

// This short alias lets the split test build records with the field separator.
const QString nb = FieldSeparator;

TEST(FindText, FoldsOnlyAsciiLettersAndCountsFromOne)
{
    struct Case { QString sub, text; int from, expected; };
    // Positions count from 1, and 0 means not found. "AB" is found in "xab" at 2 because ASCII
    // letters fold, but é and É do not fold. A start past the end, an empty search text or one
    // longer than the text each give 0, and "b" searched from 3 in "abcb" is found at 4.
    const Case cases[] = {
        {"é", "É", 1, 0},     {"AB", "xab", 1, 2},  {"a", "abc", 4, 0},
        {"b", "abcb", 3, 4},  {"", "abc", 1, 0},    {"abc", "ab", 1, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(FindText(c.sub, c.text, c.from), c.expected) << c.sub.toStdString();
    // The exact form does not fold case, so "AB" is not found in "xab".
    EXPECT_EQ(FindTextExact("AB", "xab", 1), 0);
    EXPECT_EQ(FindTextExact("ab", "xab", 1), 2);
}

TEST(ReplaceAll, NeverSearchesWhatItInserted)
{
    QString text = "aXa";
    // Each "a" is replaced once, giving 2, because the search resumes after the inserted text. The
    // match ignores case, so "avi" also replaces "AVI".
    EXPECT_EQ(ReplaceAll("a", "aa", text), 2);
    EXPECT_EQ(text, "aaXaa");
    text = "xxx";
    EXPECT_EQ(ReplaceAll("x", "", text), 3);
    EXPECT_EQ(text, "");
    text = "Video.AVI";
    EXPECT_EQ(ReplaceAll("avi", "mp4", text), 1);
    EXPECT_EQ(text, "Video.mp4");
}

TEST(ReplaceAll, ExactKeepsCaseAndCounts)
{
    ReplaceCounters counters;
    QString text = "color COLOR color";
    // Only the two lowercase matches change, and the counters record the same 2.
    EXPECT_EQ(ReplaceAllExact("color", "colour", text, counters), 2);
    EXPECT_EQ(text, "colour COLOR colour");
    EXPECT_EQ(counters.ReplaceCount, 2);
}

TEST(SplitFields, FillsUpToMaxIndexAndLeavesMissingEmpty)
{
    // A max index of 5 yields six fields, with the missing ones left empty. With a max index of 1,
    // only the first two of five fields are kept.
    const QStringList f = SplitFields(nb + "a" + nb + nb + "c" + nb, 5);
    EXPECT_EQ(f, (QStringList{"a", "", "c", "", "", ""}));
    const QStringList two = SplitFields(nb + "1" + nb + "2" + nb + "3" + nb + "4" + nb + "5" + nb, 1);
    EXPECT_EQ(two, (QStringList{"1", "2"}));
}

TEST(TextToInt, ReadsTheLeadingNumber)
{
    struct Case { const char* text; int expected; };
    // Reading stops at the first non-digit, and an empty or non-numeric text gives 0. A leading $
    // reads hexadecimal, so $1F is 31.
    const Case cases[] = {{"12345", 12345}, {"-7", -7}, {"42abc", 42}, {"", 0}, {"abc", 0}, {"$1F", 31}};
    for (const Case& c : cases) EXPECT_EQ(TextToInt(c.text), c.expected) << c.text;
}

TEST(Paths, AcceptBothSeparators)
{
    EXPECT_EQ(NameOfPath("/home/u/Films/a.mkv"), "a.mkv");
    EXPECT_EQ(NameOfPath("E:\\Films\\b.avi"), "b.avi");
    // The folder keeps its trailing separator, whether / or \.
    EXPECT_EQ(FolderOfPath("/home/u/Films/a.mkv"), "/home/u/Films/");
    EXPECT_EQ(FolderOfPath("E:\\Films\\b.avi"), "E:\\Films\\");
}

TEST(Calendar, DaysAndOrdinals)
{
    // Leap years follow the Gregorian rule: 1900 is not one, 2000 and 2016 are.
    EXPECT_EQ(DaysInMonth(2, 1900), 28);
    EXPECT_EQ(DaysInMonth(2, 2000), 29);
    EXPECT_EQ(DaysInMonth(2, 2016), 29);
    EXPECT_EQ(DaysInMonth(2, 2015), 28);
    // The day count starts at 1, so the same date a 365-day year later is 366. Across a leap
    // February, the 28th and the 1st of March are 2 days apart.
    EXPECT_EQ(DayNumberOf(QDate(2014, 1, 1)), 1);
    EXPECT_EQ(DayNumberOf(QDate(2015, 1, 1)), 366);
    EXPECT_EQ(DayNumberOf(QDate(2016, 3, 1)) - DayNumberOf(QDate(2016, 2, 28)), 2);
    // 11, 12 and 13 take th, also inside 111, while 21 and 101 take st; 0 gives an empty text.
    const std::pair<int, const char*> ordinals[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},
                                                    {11, "11th"}, {12, "12th"}, {13, "13th"}, {21, "21st"},
                                                    {101, "101st"}, {111, "111th"}, {0, ""}};
    for (auto [number, text] : ordinals) EXPECT_EQ(OrdinalText(number), text) << number;
}

TEST(TimeTexts, SecondsAndHundredths)
{
    EXPECT_EQ(SecsToTime(123), "00:02:03");
    // Hours are not wrapped at 24 and may run past two digits.
    EXPECT_EQ(SecsToTime(3600 * 25 + 61), "25:01:01");
    EXPECT_EQ(SecsToTime(3600 * 100), "100:00:00");
    EXPECT_EQ(SecsToTime(-5), "00:00:-5");   // the sign stays where it falls
    // Only the hundredths part is given, after a dot.
    EXPECT_EQ(HundredsToTime(12345), ".45");
    EXPECT_EQ(HundredsToTime(12300), ".00");
    // The stamp packs year to second into digits with no separators.
    EXPECT_EQ(TimeStamp(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7))), "20260304050607");
}

TEST(RunFile, StartsProgramsWithTheirArgumentsAndReportsMissingFiles)
{
    ScriptedShell shell;
    ScriptedDialogs dialogs;
    // {ARGS} separates the program from its arguments, and the program is resolved to a full path
    // before it starts.
    EXPECT_TRUE(RunFile("systemctl {ARGS} poweroff", shell, dialogs));
    EXPECT_EQ(shell.started, QStringList{"/usr/bin/systemctl poweroff"});

    // This shell finds no file and no program, so RunFile must fail, show the not-found message
    // and start nothing.
    struct MissingShell : ScriptedShell {
        bool fileExists(const QString&) override { return false; }
        bool isFolder(const QString&) override { return true; }
        QString findProgram(const QString&) override { return {}; }
    } missing;
    EXPECT_FALSE(RunFile("/opt/nothing/here.sh", missing, dialogs));
    EXPECT_EQ(dialogs.infos, QStringList{"The specified file was not found."});
    EXPECT_TRUE(missing.started.isEmpty());
}

} // namespace
