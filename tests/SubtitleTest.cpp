// Subtitle files read into entries, and the entry shown for the position.
#include "app/MainWindow.h"
#include "app/flash/NoticeWindow.h"
#include "platform/Utilities.h"
#include "library/LibraryRecord.h"
#include "platform/ShadowLabel.h"
#include "platform/TextFile.h"
#include "app/SubtitleWindow.h"
#include "subtitles/SubtitleReaders.h"
#include "subtitles/Subtitles.h"
#include "support/LargeFiles.h"
#include "support/ScriptedServices.h"
#include "player/Settings.h"
#include "playback/PlayRequest.h"

#include <QAction>
#include <QFontMetrics>
#include <QLabel>
#include <QSlider>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Tests subtitle reading and display. SRT and SUB lines become one flat list of start, end and
// text entries in hundredths of a second, with a credit triple at the front and a notice triple
// plus an empty-text sentinel triple at the back. The display tests put such a list straight into
// the player state and move the scripted position, so each SubtitleDisplayTick picks the cue for
// that time. The command tests drive a whole TestPlayer through its ticks, so attached, beside,
// broken and oversized subtitle files all take the normal open path. nb is the separator that ends
// each text line of an entry.
const QString nb = FieldSeparator;

// The cues of a list, without the credit entry and the two closing entries.
QStringList cues(const QStringList& entries) { return entries.mid(3, entries.size() - 9); }

TEST(SrtReader, CasesFromTheFileLayout)
{
    struct Case { const char* name; QStringList lines; QStringList expected; };
    // Each text line, the closing blank line included, is followed by nb, so "Hello", "World", ""
    // give Hello nb World nb nb. The last cue of the first case has no blank line after it, so it
    // has one nb fewer. A bare index before a timing line ends the open cue as a blank line would,
    // which is why One still gets two. A blank line right after a timing line gives nb alone, and
    // the stray x after it is dropped. 00:01:00,250 is 60 s and 25 hundredths: 6025.
    const Case cases[] = {
        {"two cues", {"1", "00:00:01,000 --> 00:00:02,500", "Hello", "World", "", "2", "00:01:00,250 --> 00:01:01,000", "Bye"},
         {"100", "250", "Hello" + nb + "World" + nb + nb, "6025", "6100", "Bye" + nb}},
        {"the next index and timing line end a cue without a blank line",
         {"00:00:01,000 --> 00:00:02,000", "One", "2", "00:00:03,000 --> 00:00:04,000", "Two", ""},
         {"100", "200", "One" + nb + nb, "300", "400", "Two" + nb + nb}},
        {"--> inside a text is text", {"00:00:01,000 --> 00:00:02,000", "a --> b", ""},
         {"100", "200", "a --> b" + nb + nb}},
        {"timing line then a blank line", {"00:00:05,000 --> 00:00:06,000", "", "x"}, {"500", "600", nb}},
        {"one-digit hour read by its fields", {"0:00:01,000 --> 0:00:02,000", ""}, {"100", "200", nb}},
    };
    // cues drops the credit triple and the two closing triples, so only the parsed cues are
    // compared; the case name is printed on failure.
    for (const Case& c : cases) EXPECT_EQ(cues(ParseSrt(c.lines)), c.expected) << c.name;
}

TEST(SrtReader, AddsCreditNoticeAndSentinel)
{
    // With no timing line the list holds only the nine framing entries: the credit from 0 to 300,
    // the notice, and the sentinel.
    const QStringList none = ParseSrt({"just text", "no timing"});
    ASSERT_EQ(none.size(), 9);
    EXPECT_EQ(none.mid(0, 2), (QStringList{"0", "300"}));
    // With nothing parsed the notice runs from 500 to 1000. The next case adds the same 500 and
    // 1000 to a last cue ending at 1200, which gives 1700 to 2200.
    EXPECT_EQ(none.mid(3, 3), (QStringList{"500", "1000", "End of subtitles.. Time for a coffee.." + nb + nb}));
    // The sentinel starts 1100 after the notice ends and ends 2000 after it: 1000 gives 2100 to
    // 3000, and 2200 below gives 3300 to 4200.
    EXPECT_EQ(none.mid(6, 3), (QStringList{"2100", "3000", ""}));
    const QStringList one = ParseSrt({"00:00:10,000 --> 00:00:12,000", "Hi", ""});
    EXPECT_EQ(one.mid(6, 2), (QStringList{"1700", "2200"}));
    EXPECT_EQ(one.mid(9, 2), (QStringList{"3300", "4200"}));
}

TEST(SubReader, FramesBecomeHundredthsAtTheFileRate)
{
    QStringList entries;
    // The first line {1}{1}25 sets 25 frames a second. Frame 100 is then 4 s, or 400 hundredths,
    // and frame 250 is 1000. | splits a text line, and {y:i} wraps the text in <i> tags.
    ParseSub({"{1}{1}25", "{100}{250}Hello|World", "{300}{350}{y:i}Styled"}, entries);
    EXPECT_EQ(cues(entries), (QStringList{"400", "1000", "Hello" + nb + "World" + nb + nb, "1200", "1400", "<i>Styled</i>" + nb + nb}));
    // The notice starts 500 after the last cue's end of 1400, and a SUB file gets different notice
    // text from an SRT file.
    EXPECT_EQ(entries[entries.size() - 6], "1900") << "the tea notice follows the last cue";
    EXPECT_EQ(entries[entries.size() - 4], "End of subtitles.. Time for a cup of Tea.." + nb + nb);
}

TEST(SubReader, AFileWithoutItsRateRaisesAnError)
{
    // The faulty files are a rate that is not a number, a rate of zero, a rate line that is not
    // first, a first line that is a cue with text, and an empty file.
    const QList<QStringList> faulty = {{"{1}{1}abc", "{1}{2}x"}, {"{1}{1}0", "{1}{2}x"}, {"cue?", "{1}{1}25", "{25}{50}ok"},
                                       {"{10}{20}A cue, not a rate", "{30}{40}b"}, {}};
    for (const QStringList& lines : faulty) {
        QStringList entries;
        EXPECT_THROW(ParseSub(lines, entries), SubtitleError) << lines.join("/").toStdString();
        // After the throw the list must still hold whole triples and must not end with the empty
        // text of the sentinel.
        EXPECT_EQ(entries.size() % 3, 0);
        EXPECT_NE(entries.value(entries.size() - 1), "") << "no closing entries after a fault";
    }
}

TEST(SubtitleFiles, NamesBesideTheMediaAndWindows1251Text)
{
    // The media's extension is replaced, a name without one gets the extension added, and a dot in
    // a folder name is not taken for an extension.
    EXPECT_EQ(SubtitleNameFor("/films/Film.mkv", ".srt"), "/films/Film.srt");
    EXPECT_EQ(SubtitleNameFor("/films/Film", ".sub"), "/films/Film.sub");
    EXPECT_EQ(SubtitleNameFor("/films.d/Film", ".srt"), "/films.d/Film.srt");
    QTemporaryDir folder;
    const QString path = folder.filePath("ru.srt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // "Привет, мир! Как дела?" and more, in Windows-1251.
    file.write("1\r\n00:00:01,000 --> 00:00:02,000\r\n"
               "\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0! \xCA\xE0\xEA \xE4\xE5\xEB\xE0? "
               "\xDD\xF2\xEE \xF1\xF3\xE1\xF2\xE8\xF2\xF0\xFB \xED\xE0 \xF0\xF3\xF1\xF1\xEA\xEE\xEC \xFF\xE7\xFB\xEA\xE5.\r\n\r\n");
    file.close();
    // These bytes are not valid UTF-8. The expected Cyrillic shows that ReadSubtitleLines decodes
    // them as Windows-1251. lines[2] is the text line that follows the index and timing lines.
    const QStringList lines = ReadSubtitleLines(path);
    ASSERT_GE(lines.size(), 3);
    EXPECT_TRUE(lines[2].startsWith(QString::fromUtf8("Привет, мир!"))) << lines[2].toStdString();
}

// Each test starts with subtitles switched on and a hand-made list. Its cues touch at 500 and
// overlap from 550 to 600, and an empty-text triple and the sentinel come last. at() sets the
// scripted position in milliseconds, ten to a hundredth, and runs one display tick.
class SubtitleDisplay : public testing::Test {
protected:
    TestPlayer t;
    SubtitleWindow& window() { return *t.app->subtitleWindow; }
    QString shown() { return window().subtitleLabel->text(); }
    void at(qint64 hundredths)
    {
        t.player.positionMs = hundredths * 10;
        SubtitleDisplayTick(*t.app);
    }
    void SetUp() override
    {
        t.app->mainWindow->subtitlesOnAction->setChecked(true);
        // The last two triples have empty text, so positions inside them show nothing, just as in
        // a gap.
        t.state().SubtitleList = {"0", "300", "Credit" + nb + nb,
                                  "400", "500", "<i>Slanted</i>" + nb + nb,
                                  "500", "600", "Abutting" + nb + "two lines" + nb + nb,
                                  "550", "900", "Overlapping" + nb + nb,
                                  "1000", "1100", "", "2000", "3000", ""};
    }
};

TEST_F(SubtitleDisplay, BoundsGapsItalicAndHeight)
{
    at(300);
    EXPECT_EQ(shown(), "Credit") << "the end is inclusive";
    at(350);
    EXPECT_EQ(shown(), "") << "a gap clears";
    at(400);
    EXPECT_EQ(shown(), "Slanted");
    EXPECT_TRUE(window().italic());
    at(500);
    // Both the slanted cue, 400 to 500, and the abutting one, 500 to 600, match at 500 because
    // either end is inclusive.
    EXPECT_EQ(shown(), "Slanted") << "the first entry in list order wins";
    at(501);
    // nb inside the text becomes a line break in the label.
    EXPECT_EQ(shown(), "Abutting\ntwo lines");
    EXPECT_TRUE(window().italic()) << "italic stays until a gap clears the labels";
    const QFont font = window().subtitleLabel->font();
    // The label must be at least three lines high for its current font, measured both by point
    // size plus 4 and by the font's line spacing.
    EXPECT_GE(window().subtitleLabel->height(), (font.pointSize() + 4) * 3);
    EXPECT_GE(window().subtitleLabel->height(), QFontMetrics(font).lineSpacing() * 3) << "no line of the three is cut";
    at(700);
    // The abutting cue ended at 600, so the overlapping cue from 550 to 900 is the only match at
    // 700.
    EXPECT_EQ(shown(), "Overlapping");
    at(950);
    // 950 falls between 900 and 1000, a gap, and this is where italic is reset.
    EXPECT_EQ(shown(), "");
    EXPECT_FALSE(window().italic());
    t.app->mainWindow->subtitlesOnAction->setChecked(false);
    // With the switch off not even the credit at 0 is shown.
    at(0);
    EXPECT_EQ(shown(), "") << "nothing while subtitles are off";
}

TEST_F(SubtitleDisplay, ItalicNeverCarriesOverASeekOrAGap)
{
    at(400);
    ASSERT_TRUE(window().italic());
    at(700);   // a seek from the slanted cue straight to a later one
    EXPECT_EQ(shown(), "Overlapping");
    // The overlapping cue has no <i>, so italic from the slanted cue at 400 must not survive the
    // jump.
    EXPECT_FALSE(window().italic());
    at(400);
    at(950);   // the gap clears
    // 1000 starts the empty-text triple; italic, cleared by the gap at 950, stays off.
    at(1000);
    EXPECT_FALSE(window().italic());
}

TEST_F(SubtitleDisplay, AChangedListIsReadAgain)
{
    at(450);
    EXPECT_EQ(shown(), "Slanted");
    t.state().SubtitleList[3] = "460";   // the same list, changed in place: the cue now starts later
    // The tick must read the changed start value rather than anything kept from the last tick: 450
    // now lies before 460.
    at(450);
    EXPECT_EQ(shown(), "") << "the gap before the moved cue clears the labels";
}

TEST_F(SubtitleDisplay, AListReadAgainNeverShowsACueOfTheOldOne)
{
    at(450);
    ASSERT_EQ(shown(), "Slanted");
    QTemporaryDir dir;
    const QString path = dir.filePath("later.srt");
    ASSERT_TRUE(writeTextLines(path, QStringList{"1", "00:01:00,000 --> 00:01:02,000", "Much later", ""}));
    // LoadSRT replaces the list with one whose only cue is at 6000. The label must be emptied at
    // once, before any tick, instead of keeping the slanted text.
    ASSERT_TRUE(LoadSRT(*t.app, path));
    EXPECT_EQ(shown(), "") << "shown again after the reload, the overlay starts empty";
    EXPECT_TRUE(window().isVisible());
}

TEST_F(SubtitleDisplay, NoCueStaysAfterStopOrTheFilmsEnd)
{
    // Both ways of ending playback run on the same fixture, with FileLoaded set again before each
    // round.
    for (const bool stop : {true, false}) {
        t.state().FileLoaded = true;
        at(450);
        ASSERT_EQ(shown(), "Slanted");
        if (stop) t.app->mainWindow->stopButtonClicked();
        else EndOfMedia(*t.app);
        EXPECT_EQ(shown(), "") << (stop ? "Stop" : "the film's end");
    }
}

TEST(SubtitleCommands, AttachAndRemoveWriteTheRecordAndSave)
{
    TestPlayer t;
    t.ticks(1);
    // Without a playing file the attach command only reports through the scripted info dialog.
    AttachSubtitleFile(*t.app, QString());
    EXPECT_EQ(t.dialogs.infos.last(), "Please play a video file first Master..");
    const QString film = t.makeFile("film.mkv");
    t.state().PendingFile = film;
    // Six ticks take the pending file through to loaded, as TickPacerTest asserts.
    t.ticks(6);
    const QString srt = t.makeFile("other name.srt", "1\n00:00:01,000 --> 00:00:02,000\nHi\n\n");
    // openAnswer is the path the scripted file dialog returns. Its name differs from the film's,
    // so only the record can bring it back.
    t.dialogs.openAnswer = srt;
    AttachSubtitleFile(*t.app, QString());
    EXPECT_EQ(SplitRecord(t.state().LibraryList[0])[Field::Subtitle], srt);
    // Twelve entries: the credit triple, the one cue, the notice and the sentinel.
    EXPECT_EQ(t.state().SubtitleList.size(), 12);
    EXPECT_TRUE(t.app->mainWindow->removeSubtitleFileAction->isVisible());
    // The config file holds exactly Settings::LineCount lines, so the attach also wrote the
    // settings.
    EXPECT_EQ(readTextLines(t.state().DataFolder + "config").size(), Settings::LineCount) << "saved with the settings";
    RemoveSubtitleFile(*t.app);
    EXPECT_EQ(SplitRecord(t.state().LibraryList[0])[Field::Subtitle], "");
    EXPECT_TRUE(t.state().SubtitleList.isEmpty());
    t.state().PendingFile = film;
    t.ticks(6);
    // The record's field is cleared and the subtitle name does not match the film, so reopening
    // the film finds no subtitles.
    EXPECT_TRUE(t.state().SubtitleList.isEmpty()) << "the attached file is forgotten";
}

TEST(SubtitleCommands, AFileBesideTheMediaLoadsAndABrokenSubLeavesTheFilmPlaying)
{
    TestPlayer t;
    t.ticks(1);
    const QString film = t.makeFile("film.mkv");
    t.makeFile("film.srt", "00:00:01,000 --> 00:00:02,000\nHi\n\n");
    t.state().PendingFile = film;
    t.ticks(6);
    EXPECT_EQ(t.state().SubtitleList.size(), 12);
    const QString other = t.makeFile("other.mkv");
    // The rate line holds no number, so ParseSub fails. The failure must show up only as the flash
    // notice below, with no dialog, while the film still loads.
    t.makeFile("other.sub", "{1}{1}not a rate\n");
    t.state().PendingFile = other;
    t.ticks(6);
    EXPECT_TRUE(t.state().FileLoaded);
    EXPECT_TRUE(t.state().SubtitleList.isEmpty());
    EXPECT_TRUE(t.dialogs.infos.isEmpty());
    EXPECT_EQ(t.app->noticeWindow->FlashLabel->text(), "Subtitles could not be read: other.sub");
    EXPECT_EQ(SplitRecord(t.state().LibraryList.last())[Field::ViewCount], "1") << "one view for one open";
}

TEST(SubtitleCommands, AFileFarLargerThanAnyIsReadInPartAndToldOnce)
{
    TestPlayer t;
    t.ticks(1);
    const QString film = t.makeFile("film.mkv");
    const QString srt = t.makeFile("film.srt", "00:00:01,000 --> 00:00:02,000\nHi\n\n");
    // growTo makes the file one byte over MaxSubtitleFileSize. The read stops at the limit and
    // keeps the whole lines before it, here the only cue.
    ASSERT_TRUE(growTo(srt, MaxSubtitleFileSize + 1));
    // The film is opened twice, so each read keeps the cue while the dialog is shown only the
    // first time.
    for (int open = 0; open < 2; ++open) {
        t.state().PendingFile = film;
        t.ticks(6);
        ASSERT_EQ(t.state().SubtitleList.size(), 12);
        // Index 5 is the cue's text, after the three credit entries and the cue's own start and
        // end.
        EXPECT_EQ(t.state().SubtitleList[5], "Hi" + nb + nb) << "the cues before the limit";
    }
    ASSERT_EQ(t.dialogs.infos.size(), 1) << "told once";
    EXPECT_EQ(t.dialogs.infos[0], "The subtitle file " + srt + " is far larger than any subtitle file: only its first 64 MiB "
                                  "were read, the rest was ignored, and the file is left as it is.");
}

TEST(SubtitleCommands, FontSizeBarAndWindowMode)
{
    TestPlayer t;
    QSlider* bar = t.app->mainWindow->FontSizeBar;
    // The bar is 42 pixels wide, so pixels 0 and 41 are its two ends, giving the smallest size of
    // 10 and the largest of 35.
    ASSERT_EQ(bar->width(), 42);
    SetSubtitleSizeAtPixel(*t.app, bar, 0);
    EXPECT_EQ(t.app->subtitleWindow->subtitleFont().pointSize(), 10);
    SetSubtitleSizeAtPixel(*t.app, bar, 41);
    EXPECT_EQ(bar->value(), 2501);
    EXPECT_EQ(t.app->subtitleWindow->subtitleFont().pointSize(), 35);
    EXPECT_EQ(t.app->mainWindow->FontSizeLabel->text(), "35");
    t.app->mainWindow->subtitleWindowModeAction->setChecked(true);
    SubtitleWindowModeToggled(*t.app);
    EXPECT_TRUE(t.app->subtitleWindow->windowMode());
    // In window mode the subtitle window has geometry 800 by 200 at the origin.
    EXPECT_EQ(t.app->subtitleWindow->geometry(), QRect(0, 0, 800, 200));
}

TEST(SubtitleCommands, TheFontDialogThenTheColourDialogEachKeepsWhatItsCancelLeaves)
{
    // Each case runs on a fresh player that starts with yellow Verdana subtitles. The scripted
    // dialogs change their argument and return whether the user chose.
    struct Case { bool fontChosen, colourChosen; const char* family; int size; QColor colour; int colourDialogs; };
    const QColor yellow(Qt::yellow), red(Qt::red);
    const Case cases[] = {
        {true, false, "Serif", 22, yellow, 1},   // the font stays chosen, the colour as it was
        {true, true, "Serif", 22, red, 1},
        {false, true, "Verdana", 14, yellow, 0},   // no font, no colour asked for
    };
    for (const Case& c : cases) {
        TestPlayer t;
        SubtitleWindow& window = *t.app->subtitleWindow;
        ASSERT_EQ(window.subtitleColour(), yellow);
        ASSERT_EQ(window.subtitleFont().family(), "Verdana");
        t.dialogs.fontAnswer = [&](QFont& font) {
            font.setFamily("Serif");
            font.setPointSize(22);
            font.setUnderline(true);   // a style the dialog offers, which subtitles do not take
            return c.fontChosen;
        };
        t.dialogs.colourAnswer = [&](QColor& colour) {
            colour = red;
            return c.colourChosen;
        };
        // One trigger opens the font dialog and then the colour dialog, but the colour dialog
        // comes only if a font was chosen; colourTitles counts the colour dialogs.
        t.app->mainWindow->subtitleFontAction->trigger();
        EXPECT_EQ(window.subtitleFont().family(), c.family) << c.fontChosen << c.colourChosen;
        EXPECT_EQ(window.subtitleFont().pointSize(), c.size) << c.fontChosen << c.colourChosen;
        // The underline set in the dialog is dropped in every case, whether the font was chosen or
        // not.
        EXPECT_FALSE(window.subtitleFont().underline());
        EXPECT_EQ(window.subtitleColour(), c.colour) << c.fontChosen << c.colourChosen;
        EXPECT_EQ(t.dialogs.colourTitles.size(), c.colourDialogs);
    }
}

TEST(SubtitleCommands, SearchSendsOnlyTheEncodedFileName)
{
    // Only the file name reaches the query, with the space, & and # percent-encoded; the folders
    // of the path are not sent.
    EXPECT_EQ(SubtitleSearchAddress("/home/ada/Films/Tom & Jerry #2.mkv"),
              SubtitleSearchSite + "/subtitles/release?q=Tom%20%26%20Jerry%20%232.mkv");
}

TEST(SubtitleCommands, TheFileBesideIsFoundWhateverTheCaseOfItsName)
{
    TestPlayer t;
    t.ticks(1);
    const QString film = t.makeFile("Film.mkv");
    // The subtitle name differs from Film.mkv's only in letter case and must still be found.
    t.makeFile("FILM.SRT", "1\n00:00:01,000 --> 00:00:02,000\nHi\n\n");
    t.state().PendingFile = film;
    t.ticks(6);
    EXPECT_FALSE(t.state().SubtitleList.isEmpty());
}

TEST(SubtitleCommands, TheSwitchesTheCoreReadsFollowTheirItemsFromTheSettingsOn)
{
    QTemporaryDir data;
    {
        // The first player writes its settings into the shared data folder, and the second player
        // reads them when it starts.
        TestPlayer first({}, data.path());
        MainWindow& form = *first.app->mainWindow;
        form.subtitlesOnAction->setChecked(true);
        form.SubtitlesUpHigh->setChecked(true);
        // Checking Outline gives SubtitleShadow 5, as asserted after the reload.
        form.Outline->setChecked(true);
        form.OpenImageAfter->setChecked(false);
        form.close();
    }
    TestPlayer t({}, data.path());
    MainWindow& form = *t.app->mainWindow;
    PlayerState& s = t.state();
    EXPECT_TRUE(s.SubtitlesOn && s.SubtitlesUpHigh && !s.OpenImageAfter) << "as loaded";
    EXPECT_EQ(s.SubtitleShadow, 5);
    ApplySubtitleShadow(*t.app);
    EXPECT_EQ(t.app->subtitleWindow->shadowMode(), 5) << "the loaded shadow reaches the window";

    struct Case {
        const char* name;
        QAction* item;
        std::function<int()> read;
        int expected;
    };
    // A trigger toggles a checkable item. The items checked above now read 0, window mode and
    // OpenImageAfter, saved as off, read 1, and each shadow item sets its own mode: 1 for topLeft
    // and 4 for BotRight.
    const Case cases[] = {
        {"subtitles off", form.subtitlesOnAction, [&] { return int(s.SubtitlesOn); }, 0},
        {"down low", form.SubtitlesUpHigh, [&] { return int(s.SubtitlesUpHigh); }, 0},
        {"a window of their own", form.subtitleWindowModeAction, [&] { return int(s.SubtitleWindowMode); }, 1},
        {"upper left shadow", form.topLeft, [&] { return int(s.SubtitleShadow); }, 1},
        {"lower right shadow", form.BotRight, [&] { return int(s.SubtitleShadow); }, 4},
        {"open the snapshot folder", form.OpenImageAfter, [&] { return int(s.OpenImageAfter); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.item->trigger();
        EXPECT_EQ(c.read(), c.expected);
    }
    // The last shadow chosen, 4, reaches the window only through ApplySubtitleShadow.
    ApplySubtitleShadow(*t.app);
    EXPECT_EQ(t.app->subtitleWindow->shadowMode(), 4);
}

} // namespace
