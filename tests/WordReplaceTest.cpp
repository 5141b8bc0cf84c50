// The Word Replace library: its editor and its application to a subtitle file.
#include "app/MainWindow.h"
#include "app/message/MessageDialog.h"
#include "platform/Utilities.h"
#include "platform/TextFile.h"
#include "app/ProgressWindow.h"
#include "app/WordReplaceEditor.h"
#include "subtitles/WordReplace.h"
#include "library/LibraryRecord.h"
#include "support/LargeFiles.h"
#include "support/ScriptedServices.h"
#include "subtitles/SubtitleReaders.h"

#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(WordReplace, WorkedExamples)
{
    // Each case runs with fresh counters and the single pair color to colour. The cases fix which
    // lines change and which stay exactly as given, including a capitalised word, a word inside a
    // longer one, and several lines left alone.
    const WordPairs pairs = {{"color", "colour"}};
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"The color.", "The colour."},       {"Color me", "Colour me"},     {"watercolor and more", "watercolour and more"},
        {"COLOR and color, unchanged", "COLOR and color, unchanged"},
        {"<i>color </i>", "<i>color </i>"},  {"- color me", "- color me"},  {"the color is", "the colour is"},
        {"12 color ", "12 color "},
    };
    for (const Case& c : cases) {
        ReplaceCounters counters;
        EXPECT_EQ(ReplaceWords(c.in, pairs, counters), c.out) << c.in;
    }
    ReplaceCounters counters;
    // An entry with empty search text leaves the line untouched.
    EXPECT_EQ(ReplaceWords("Spaces stay here", {{"", "x"}}, counters), "Spaces stay here") << "a damaged entry";
}

TEST(WordReplace, NeverReplacesInsideItsOwnReplacements)
{
    struct Case { WordPairs pairs; const char* in; const char* out; };
    // Three identical pairs still double each na only once, because text produced by a replacement
    // is not searched again.
    const WordPairs echo = {{"na", "na na"}, {"na", "na na"}, {"na", "na na"}};   // each once grew the line 256-fold
    const Case cases[] = {
        {{{"u", "you"}}, "Thank you for it.", "Thank you for it."},
        {{{"u", "you"}}, "Thank u for it. U there?", "Thank you for it. You there?"},
        {{{"ur", "your"}}, "Four of ur friends.", "Four of your friends."},
        {{{"color", "colour"}, {"colour", "hue"}}, "The color is a colour.", "The colour is a hue."},
        {echo, "Hey na na na.", "Hey na na na na na na."},
    };
    for (const Case& c : cases) {
        ReplaceCounters counters;
        EXPECT_EQ(ReplaceWords(c.in, c.pairs, counters), c.out) << c.in;
    }
    ReplaceCounters counters;
    // Two replacements are counted. LastReplacedWord is reported with its surrounding spaces, as "
    // U ".
    ReplaceWords("Thank u for it. U there?", {{"u", "you"}}, counters);
    EXPECT_EQ(counters.TotalReplaceCount, 2);
    EXPECT_EQ(counters.LastReplacedWord, " U ") << "the search text as the run reports it";
}

// The fixture puts a library with color to colour in the test folder, makes film.mkv and a one-cue
// CRLF subtitle beside it, and loads the film in six ticks. Every dialog is then answered Yes, by
// setting Answer to 1 and returning 1.
class Conversion : public testing::Test {
protected:
    TestPlayer t;
    QString srt;
    void SetUp() override
    {
        t.ticks(1);
        writeTextLines(t.folder.path() + "/" + WordLibraryName, {WordEntry("color", "colour")});   // shipped copy
        const QString film = t.makeFile("film.mkv");
        srt = t.makeFile("film.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nThe color.\r\n\r\n");
        t.state().PendingFile = film;
        t.ticks(6);
        t.dialogs.answer = [this](QDialog&) {
            t.app->messageDialog().Answer = 1;   // Yes
            return 1;
        };
    }
};

TEST_F(Conversion, RewritesTheFileKeepsTheFirstBackupAndReopens)
{
    QFile::setPermissions(srt, QFile::ReadOwner);   // read-only
    t.player.calls.clear();
    ApplyWordReplaceLibrary(*t.app);
    EXPECT_EQ(readTextLines(srt)[2], "The colour.");
    EXPECT_EQ(readTextLines(srt + ".Copy")[2], "The color.");
    EXPECT_EQ(QFile::permissions(srt) & QFile::WriteOwner, 0) << "a read-only file stays read-only";
    // The film is queued again as the pending file. The view count read now must be unchanged
    // after it reloads, so the reopening does not count as a new play.
    EXPECT_EQ(t.state().PendingFile, t.folder.path() + "/film.mkv") << "opened again";
    const QString views = SplitRecord(t.state().LibraryList.value(t.state().CurrentRecord))[Field::ViewCount];
    QFile::setPermissions(srt, QFile::ReadOwner | QFile::WriteOwner);
    t.ticks(6);
    EXPECT_TRUE(t.state().FileLoaded);
    EXPECT_TRUE(t.state().SubtitleList.join("\n").contains("The colour.")) << "the overlay reads the new words";
    EXPECT_EQ(SplitRecord(t.state().LibraryList.value(t.state().CurrentRecord))[Field::ViewCount], views)
        << "as the same play";
    // A second run must leave the first backup as it was.
    ApplyWordReplaceLibrary(*t.app);
    EXPECT_EQ(readTextLines(srt + ".Copy")[2], "The color.") << "the backup is never overwritten";
}

TEST_F(Conversion, ClosingTheProgressWindowCancels)
{
    // The zero-delay timer fires from the event loop while ApplyWordReplaceLibrary runs, closing
    // the progress window mid-run. The file is left unwritten and the player ends paused.
    QTimer::singleShot(0, t.app->progressWindow.get(), &QWidget::close);
    ApplyWordReplaceLibrary(*t.app);
    EXPECT_EQ(readTextLines(srt)[2], "The color.") << "nothing written";
    EXPECT_TRUE(t.state().FileLoaded) << "the player stays (paused)";
    EXPECT_EQ(t.player.calls.last(), "pause()");
}

// Written back, a subtitle file far larger than any would lose what was not read: it is left as it was.
TEST_F(Conversion, ASubtitleFileReadInPartIsLeftUnchanged)
{
    // The subtitle is grown 1 MiB past MaxSubtitleFileSize. Exactly one notice is expected, the
    // file's digest must not change, and no backup is made.
    ASSERT_TRUE(growTo(srt, MaxSubtitleFileSize + (1 << 20)));
    const QByteArray before = digestOf(srt);
    t.dialogs.infos.clear();
    ApplyWordReplaceLibrary(*t.app);
    ASSERT_EQ(t.dialogs.infos.size(), 1);
    EXPECT_TRUE(t.dialogs.infos[0].contains("is far larger than any subtitle file and was read only in part, so it was left unchanged"))
        << t.dialogs.infos[0].toStdString();
    EXPECT_EQ(digestOf(srt), before);
    EXPECT_FALSE(QFileInfo::exists(srt + ".Copy"));
}

TEST(WordReplaceCommands, FindsTheFileInAnyCaseAndRewritesOnlyWhatItCanRead)
{
    TestPlayer t;
    t.ticks(1);
    writeTextLines(t.folder.path() + "/" + WordLibraryName, {WordEntry("color", "colour"), WordEntry("smile", "☺")});
    // The film is Film.mkv while the subtitle is FILM.SRT, so the subtitle is found in a different
    // case.
    const QString srt = t.folder.path() + "/FILM.SRT";
    t.state().PendingFile = t.makeFile("Film.mkv");
    t.ticks(6);
    t.dialogs.answer = [&](QDialog&) {
        t.app->messageDialog().Answer = 1;   // Yes
        return 1;
    };
    const QByteArray cue = "1\r\n00:00:01,000 --> 00:00:02,000\r\n";
    struct Case {
        const char* name;
        // An empty after means the file must stay byte for byte as before. refusal is a substring
        // of the last notice. shown is the cue text the overlay reads once the film is reopened.
        QByteArray before, after;   // `after` empty: left as it was
        const char* refusal;        // what the user is told, when the file is left
        bool backedUp;
        QString shown;              // the cue as the overlay reads the file after
    };
    const Case cases[] = {
        {"UTF-8", cue + "The color of caf\xC3\xA9, isn\xE2\x80\x99t it?\r\n\r\n",
         cue + "The colour of caf\xC3\xA9, isn\xE2\x80\x99t it?\r\n\r\n", nullptr, true, "The colour of café, isn’t it?"},
        {"UTF-8 with a mark, LF", "\xEF\xBB\xBF" "1\n00:00:01,000 --> 00:00:02,000\nThe color of caf\xC3\xA9.\n\n",
         "\xEF\xBB\xBF" "1\n00:00:01,000 --> 00:00:02,000\nThe colour of caf\xC3\xA9.\n\n", nullptr, true, "The colour of café."},
        {"Windows-1252 with few accents", cue + "The color of caf\xE9, isn\x92t it?\r\n\r\n",
         cue + "The colour of caf\xE9, isn\x92t it?\r\n\r\n", nullptr, true, "The colour of café, isn’t it?"},
        {"Windows-1252 and a word it cannot hold", cue + "The color of caf\xE9, a smile.\r\n\r\n", {},
         "cannot be written in the character encoding", true, "The color of café, a smile."},
        {"a byte the overlay cannot read", cue + "The color of caf\xE9\x81.\r\n\r\n", {}, "cannot be read", false,
         "The color of café\uFFFD."},
    };
    for (const Case& c : cases) {
        // The backup is removed before each case so that backedUp reflects only this case's run.
        QFile::remove(srt + ".Copy");
        t.makeFile("FILM.SRT", c.before);
        t.dialogs.infos.clear();
        ApplyWordReplaceLibrary(*t.app);
        QFile file(srt);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), c.after.isEmpty() ? c.before : c.after) << c.name;
        if (c.refusal) {
            ASSERT_FALSE(t.dialogs.infos.isEmpty()) << c.name;
            EXPECT_TRUE(t.dialogs.infos.last().contains(c.refusal)) << c.name << ": " << t.dialogs.infos.last().toStdString();
        } else {
            EXPECT_TRUE(t.dialogs.infos.isEmpty()) << c.name << ": " << t.dialogs.infos.value(0).toStdString();
        }
        QFile backup(srt + ".Copy");
        EXPECT_EQ(backup.open(QIODevice::ReadOnly), c.backedUp) << c.name;
        if (c.backedUp) EXPECT_EQ(backup.readAll(), c.before) << c.name;
        // A refused file leaves the film loaded, so stop and play reopen it. A rewritten one was
        // already queued again, so both paths then take six ticks.
        if (t.state().FileLoaded) {   // refused at once: the film is opened again here to see what the overlay reads
            t.app->mainWindow->stopButtonClicked();
            t.app->mainWindow->playButtonClicked();
        }
        t.ticks(6);
        // The overlay list holds 12 entries, and entry 5 is the cue text followed by two
        // FieldSeparators.
        ASSERT_EQ(t.state().SubtitleList.size(), 12) << c.name;
        EXPECT_EQ(t.state().SubtitleList[5], c.shown + FieldSeparator + FieldSeparator) << c.name;
    }
}

TEST(WordReplaceCommands, RefusalsSayWhy)
{
    TestPlayer t;
    // With nothing playing, the notice says so. With a film that has no subtitle beside it, the
    // notice says no subtitle file was found.
    ApplyWordReplaceLibrary(*t.app);
    EXPECT_EQ(t.dialogs.infos.last(), "No Media Playing.. Master");
    t.state().PendingFile = t.makeFile("alone.mkv");
    t.ticks(6);
    ApplyWordReplaceLibrary(*t.app);
    EXPECT_EQ(t.dialogs.infos.last(), "No Subtitle File Found..");
}

// A library far larger than any is read only in part: told once, and never written back.
TEST(WordLibraryEditor, ALibraryReadInPartIsToldOnceAndNeverWrittenBack)
{
    TestPlayer t;
    // The library in DataFolder is grown 1 MiB past MaxWordLibrarySize. The editor loads only the
    // entries before the limit and tells the user once.
    const QString library = t.state().DataFolder + WordLibraryName;
    const QStringList pairs = {WordEntry("color", "colour"), WordEntry("gray", "grey")};
    writeTextLines(library, pairs);
    ASSERT_TRUE(growTo(library, MaxWordLibrarySize + (1 << 20)));
    const QByteArray before = digestOf(library);
    WordReplaceEditor& editor = *t.app->wordReplaceEditor;
    ASSERT_TRUE(editor.loadAndShow());
    EXPECT_EQ(editor.entries(), pairs) << "the lines before the limit";
    ASSERT_EQ(t.dialogs.infos.size(), 1);
    EXPECT_TRUE(t.dialogs.infos[0].contains(" is far larger than any Word Replace library: only its first 32 MiB were read, "
                                            "the rest was ignored"))
        << t.dialogs.infos[0].toStdString();
    editor.wordEdit->setText("favorite");
    editor.replacementEdit->setText("favourite");
    // Adding an entry brings a second notice, and the file keeps its digest. Loading again adds no
    // notice, so the warning is given once per library.
    editor.addButtonClicked();
    ASSERT_EQ(t.dialogs.infos.size(), 2);
    EXPECT_TRUE(t.dialogs.infos[1].contains("was read only in part, so it was left as it was")) << t.dialogs.infos[1].toStdString();
    EXPECT_EQ(digestOf(library), before);
    ASSERT_TRUE(editor.loadAndShow());
    EXPECT_EQ(t.dialogs.infos.size(), 2) << "told once";
}

TEST(WordLibraryEditor, AddRemoveFindAndTheCount)
{
    TestPlayer t;
    WordReplaceEditor& editor = *t.app->wordReplaceEditor;
    // With no library anywhere, loadAndShow returns false with a Cannot Locate Library notice.
    EXPECT_FALSE(editor.loadAndShow());
    EXPECT_TRUE(t.dialogs.infos.last().startsWith("Cannot Locate Library..\n\n"));
    writeTextLines(t.folder.path() + "/" + WordLibraryName, {WordEntry("color", "colour")});
    ASSERT_TRUE(editor.loadAndShow());
    editor.wordEdit->setText("Favorite");
    editor.replacementEdit->setText("Favourite");
    // The entry is stored in lower case. The file is written to DataFolder, which differs from the
    // test folder it was read from.
    editor.addButtonClicked();
    EXPECT_EQ(editor.entries().last(), WordEntry("favorite", "favourite"));
    EXPECT_EQ(editor.windowTitle(), "Word Replace Library. Count: 1");
    EXPECT_EQ(readTextLines(t.state().DataFolder + WordLibraryName), editor.entries()) << "saved to the data folder";
    // Find takes its text from the scripted ask answer, and "COL" selects exactly one row.
    t.dialogs.askAnswer = "COL";
    editor.findButtonClicked();
    ASSERT_EQ(editor.pairList->selectedItems().size(), 1);
    editor.pairList->selectAll();
    // With every row selected, the remove leaves only the color entry and the title shows a count
    // of 0. The assertions show that the count in the title is not the number of entries.
    editor.removeSelectedButtonClicked();
    EXPECT_EQ(editor.entries(), QStringList{WordEntry("color", "colour")});
    EXPECT_EQ(editor.windowTitle(), "Word Replace Library. Count: 0");
}

} // namespace
