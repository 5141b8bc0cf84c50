// The About box's statistics and report, and the user's name.
#include "app/MainWindow.h"
#include "app/flash/NoticeWindow.h"
#include "app/message/MessageDialog.h"
#include "app/About.h"
#include "app/PlaylistEditor.h"
#include "desktop/Version.h"
#include "platform/ShadowLabel.h"
#include "support/Records.h"
#include "support/ScriptedServices.h"

#include <QLabel>
#include <QListWidget>
#include <gtest/gtest.h>

namespace {

// Builds a library whose records differ only in their duration field, so each case below tests how
// StatisticsOf reads durations alone.
QStringList libraryOf(const QStringList& durations)
{
    QStringList library;
    for (const QString& duration : durations) library << TestRecord("20260314150926", "/films/a.mkv", "0", duration, "none");
    return library;
}

TEST(AboutStatistics, EmptyUnknownAndMixedLibraries)
{
    struct Case { QStringList durations; int files; qint64 total, longest, shortest, average; };
    const Case cases[] = {
        {{}, 0, 0, 0, 36000, 0},
        {{"???", "???", "no duration"}, 0, 0, 0, 36000, 0},
        {{"00:03:07", "???", "01:00:00", "no duration", "00:00:00", "12:00:01"}, 3, 187 + 3600 + 43201, 43201, 187,
         (187 + 3600 + 43201) / 3},
    };
    for (const Case& c : cases) {
        const LibraryStatistics stats = StatisticsOf(libraryOf(c.durations));
        EXPECT_EQ(stats.files, c.files) << c.durations.join(' ').toStdString();
        EXPECT_EQ(stats.total, c.total);
        EXPECT_EQ(stats.longest, c.longest);
        EXPECT_EQ(stats.shortest, c.shortest);
        EXPECT_EQ(stats.average, c.average);
    }
    // Hours, minutes and seconds are split from one count of seconds, with minutes and seconds
    // padded to two digits: 43387 seconds becomes 12 hours, 03 minutes and 07 seconds.
    EXPECT_EQ(TotalText(12 * 3600 + 3 * 60 + 7), "12 hours, 03 minutes and 07 seconds");
}

TEST(AboutBox, ReportsTheLibraryAndTheStatusLines)
{
    TestPlayer t;
    t.state().LibraryList = libraryOf({"???"});
    t.state().LastUpdateCheckText = "01-03-2026";
    t.player.hardware = "vaapi";
    QString question, statement;
    // The scripted dialog keeps the question and statement labels from the About box it is shown,
    // then answers 0, so the test reads the text without any click.
    t.dialogs.answer = [&](QDialog& dialog) {
        auto& message = static_cast<MessageDialog&>(dialog);
        question = message.QuestionLabel->text();
        statement = message.StatementLabel->text();
        return 0;
    };
    t.app->mainWindow->aboutAction->trigger();
    // The release the update check sends, within the one version the package carries too.
    EXPECT_EQ(ReleaseNumber, 7);
    EXPECT_EQ(VersionText(), "3.07");
    EXPECT_TRUE(question.startsWith("Moravelle Media Player - version 3.07   ")) << question.toStdString();
    EXPECT_EQ(t.app->messageDialog().windowTitle(), "About Moravelle..");
    // The playlist count is the editor's CatBox rows less two. A library of unknown durations
    // reports its shortest as 10:00:00, the 36000 seconds checked above.
    const QString expected = "Discovered 0 files, totalling 00 hours, 00 minutes and 00 seconds\nspread over " +
                             QString::number(t.app->playlistEditor->CatBox->count() - 2) +
                             " playlists with an average duration of 00:00:00. The longest being 00:00:00 and the "
                             "shortest 10:00:00\n\nLast Update Check: 01-03-2026\nCurrent Aspect: " +
                             t.state().AspectName +
                             "\nSubtitles: Off\nAudio Controls: Off\nVideo Controls: Off\nMedia Engine: mpv 0.35.1\n"
                             "Decoder Library: FFmpeg 5.1.9\nHardware Decoding: vaapi\n\nUsername: Master\n\n";
    EXPECT_TRUE(statement.contains(expected)) << statement.toStdString();
    // The closing remark appears only after the program name label has been clicked, as the last
    // step below checks.
    EXPECT_FALSE(statement.contains("OMG!"));
    EXPECT_FALSE(t.app->mainWindow->installDisplayFiltersAction->isVisible());

    // An engine that cannot start says so rather than leaving the lines empty.
    t.player.engine = t.player.decoder = t.player.hardware = QString();
    t.app->mainWindow->aboutAction->trigger();
    EXPECT_TRUE(statement.contains("Media Engine: Not Found\nDecoder Library: Not Found\nHardware Decoding: Not Found\n"))
        << statement.toStdString();

    t.app->mainWindow->programNameLabelClicked();
    t.app->mainWindow->aboutAction->trigger();
    EXPECT_TRUE(statement.endsWith("\n\nOMG! You pressed the button didn't you?"));
}

// The typed name is cut to 14 characters and then trimmed: "   Alexander t" is 3 spaces plus 11
// letters, so it trims to "Alexander t". "-1" and an empty answer give no name at all.
TEST(UserName, CutTo14ThenTrimmed)
{
    struct Case { QString typed; std::optional<QString> name; };
    const Case cases[] = {{"   Alexander the Great", "Alexander t"},
                          {"   ", ""},
                          {"Tess", "Tess"},
                          {"-1", std::nullopt},
                          {"", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(NewUserName(c.typed), c.name) << c.typed.toStdString();

    TestPlayer t;
    // The asked-for name is stored trimmed and greeted in the notice window.
    t.dialogs.askAnswer = "  Tess  ";
    t.app->mainWindow->changeUserNameAction->trigger();
    EXPECT_EQ(t.state().UserName, "Tess");
    EXPECT_EQ(t.app->noticeWindow->FlashLabel->text(), "Hello Tess");
    // An answer of "-1" leaves the name as it was.
    t.dialogs.askAnswer = "-1";
    t.app->mainWindow->changeUserNameAction->trigger();
    EXPECT_EQ(t.state().UserName, "Tess");
}

} // namespace
