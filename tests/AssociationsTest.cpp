// File associations: the extension lists, the panel's boxes and the request to the helper.
#include "app/MainWindow.h"
#include "app/flash/NoticeWindow.h"
#include "app/AssociationPanel.h"
#include "desktop/Associations.h"
#include "platform/ShadowLabel.h"
#include "platform/TextFile.h"
#include "support/ScriptedServices.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

// Both lists store each extension between bars, with a bar at each end, so an entry can be matched
// whole as "|.ext|". The defaults hold 15 video and 3 audio entries, 18 boxes in all.
const QString DefaultVideo = "|.avi|.mp4|.m4v|.mpg|.wmv|.mkv|.flv|.mov|.mpeg|.3gp|.3g2|.m2v|.mpe|.mpv|.vob|";
const QString DefaultAudio = "|.mp3|.wma|.wav|";

TEST(ExtensionLists, AddingChecksOnlyTheSameListAndTheLength)
{
    // Each case gives the typed text, the refusal AddExtension returns (empty on success) and the
    // video list afterwards. The name passed in is quoted in the refusals.
    struct Case { QString typed; QString refusal; QString videoAfter; };
    // "*.MP4" shows that the "*." prefix and the case are set aside before the duplicate check.
    // "abcdef" is refused at six letters, while four are accepted.
    const Case cases[] = {
        {"*.MP4", "Format MP4 Already Exists..", DefaultVideo},
        {"flac", "", DefaultVideo + ".flac|"},   // the audio list is not consulted
        {"webm", "", DefaultVideo + ".webm|"},
        {"abcdef", "Sorry Tess, Length too long.", DefaultVideo},
        {"a|b", "Sorry Tess, a|b is not a file extension.", DefaultVideo},
    };
    for (const Case& c : cases) {
        QString video = DefaultVideo;
        EXPECT_EQ(AddExtension(video, c.typed, "Tess"), c.refusal) << c.typed.toStdString();
        EXPECT_EQ(video, c.videoAfter) << c.typed.toStdString();
    }
}

TEST(ExtensionLists, DeletingEverythingLeavesAviAndMp3)
{
    QString video = DefaultVideo, audio = DefaultAudio;
    // Deleting every entry of both lists still leaves .avi in video and .mp3 in audio.
    DeleteExtensions(video, audio, video.split('|', Qt::SkipEmptyParts) + audio.split('|', Qt::SkipEmptyParts));
    EXPECT_EQ(video, "|.avi|");
    EXPECT_EQ(audio, "|.mp3|");
    // Deleting ".av" must not remove ".mkav", whose text contains it.
    video = "|.av|.mkav|";
    DeleteExtensions(video, audio, {".av"});
    EXPECT_EQ(video, "|.mkav|") << "whole entries only";
}

TEST(ExtensionLists, AudioStartsBelowItsHeadingAtMp3)
{
    // Boxes sit in two columns at x 10 and 60, in rows 20 apart from y 20. Box 14 is in row 7, so
    // y = 20 + 7 × 20 = 160. With .mp3 first in the audio list, the heading goes at 182 and the
    // audio starts a new row at 200.
    const ExtensionLayout layout = LayOutExtensionBoxes(DefaultVideo, DefaultAudio, "all");
    ASSERT_EQ(layout.boxes.size(), 18);
    EXPECT_EQ(layout.boxes[0].at, QPoint(10, 20));
    EXPECT_EQ(layout.boxes[1].at, QPoint(60, 20));
    EXPECT_EQ(layout.boxes[14].at, QPoint(10, 160)) << ".vob, alone in its row";
    EXPECT_EQ(layout.audioHeadingTop, 182);
    EXPECT_EQ(layout.boxes[15].extension, ".mp3");
    EXPECT_EQ(layout.boxes[15].at, QPoint(10, 200));
    EXPECT_EQ(layout.boxes[16].at, QPoint(60, 200));

    // Without .mp3 first, the audio boxes take the next grid slots: box 15 beside .vob at
    // (60,160), and box 16 at (10,180).
    const ExtensionLayout noMp3 = LayOutExtensionBoxes(DefaultVideo, "|.wma|.wav|", "all");
    EXPECT_EQ(noMp3.audioHeadingTop, -1) << "the heading stays where it was";
    EXPECT_EQ(noMp3.boxes[15].at, QPoint(60, 160)) << "the audio boxes continue the video grid";
    EXPECT_EQ(noMp3.boxes[16].at, QPoint(10, 180));
}

TEST(ExtensionLists, MoreThan51StoredShowTheFirst51)
{
    // Sixty video entries give boxes for the first 51, .x0 through .x50, and none for the audio
    // list.
    QString video = "|";
    for (int i = 0; i < 60; ++i) video += ".x" + QString::number(i) + "|";
    const ExtensionLayout layout = LayOutExtensionBoxes(video, DefaultAudio, "all");
    ASSERT_EQ(layout.boxes.size(), MaxExtensionBoxes);
    EXPECT_EQ(layout.boxes.last().extension, ".x50");
}

class AssociationsPanel : public testing::Test {
protected:
    AssociationPanel& panel() { return *t.app->mainWindow->associationPanel; }
    QStringList checked()
    {
        QStringList names;
        for (QCheckBox* box : panel().extensionBoxes)
            if (box->isChecked()) names << box->text();
        return names;
    }
    void SetUp() override
    {
        // The panel's cases are laid out for these lists, not for whatever the defaults become.
        t.state().VideoExtensions = DefaultVideo;
        t.state().AudioExtensions = DefaultAudio;
        // Rebuilds the boxes from the lists just set, replacing those made from the defaults.
        panel().buildExtensionBoxes();
    }
    void check(const QStringList& extensions)
    {
        // Each box is set from the list, so any box not named is unchecked.
        for (QCheckBox* box : panel().extensionBoxes) box->setChecked(extensions.contains(box->text()));
    }
    TestPlayer t;
};

TEST_F(AssociationsPanel, AssociatingAviAndMkvAsksTheHelperAndRemembersTheSelection)
{
    t.app->mainWindow->fileAssociationsAction->trigger();
    EXPECT_TRUE(panel().isVisible());
    EXPECT_EQ(checked().size(), 18) << "\"all\" at first";
    panel().selectAllOrNoneClicked(false);
    panel().associateButtonClicked();
    EXPECT_TRUE(panel().isVisible()) << "nothing checked: nothing done";
    EXPECT_TRUE(t.shell.ran.isEmpty());

    check({".avi", ".mkv"});
    panel().associateButtonClicked();
    // The selection stores each checked extension with its own bars, so the entries sit back to
    // back with doubled bars between them.
    EXPECT_EQ(t.state().AssociationSelection, "|.avi||.mkv|");
    const QString request = t.state().DataFolder + "associations";
    // The request file lists the program's path, then each extension without its dot. The helper
    // in ProgramFolder is run with that file's path.
    EXPECT_EQ(readTextLines(request), (QStringList{QCoreApplication::applicationFilePath(), "avi", "mkv"}));
    EXPECT_EQ(t.shell.ran, QStringList{t.state().ProgramFolder + "moravelle-filetypes " + request});
    EXPECT_FALSE(panel().isVisible());
    EXPECT_EQ(t.app->noticeWindow->FlashLabel->text(), "File Associations Set..");

    t.state().VideoExtensions += ".av|";   // found inside the selection's text as well
    panel().buildExtensionBoxes();
    EXPECT_EQ(checked(), (QStringList{".avi", ".mkv", ".av"}));
}

TEST_F(AssociationsPanel, HelperFailureIsShown)
{
    // A nonzero exit code makes the helper's error text appear in an info dialog, after a fixed
    // heading.
    t.shell.exitCode = 2;
    t.shell.errorText = "Could not set the file associations: xdg-mime is not installed (package xdg-utils).";
    panel().associateButtonClicked();
    EXPECT_EQ(t.dialogs.infos, QStringList{"The file associations could not be set:\n\n" + t.shell.errorText});
}

TEST_F(AssociationsPanel, AddAndDeleteRebuildTheBoxes)
{
    t.dialogs.askAnswer = "flac";
    // The dialog answers "flac", which goes to the video list. Video boxes come before audio ones,
    // so it is box 15 of 19.
    panel().addVideoExtensionButtonClicked();
    ASSERT_EQ(panel().extensionBoxes.size(), 19);
    EXPECT_EQ(panel().extensionBoxes[15]->text(), ".flac") << "video boxes first";
    check({".flac", ".wma"});
    // Deleting the checked .flac and .wma leaves video at its defaults and audio without .wma,
    // which makes 17 boxes.
    panel().deleteExtensionsButtonClicked();
    EXPECT_EQ(t.state().VideoExtensions, DefaultVideo);
    EXPECT_EQ(t.state().AudioExtensions, "|.mp3|.wav|");
    EXPECT_EQ(panel().extensionBoxes.size(), 17);

    QString full = "|";
    for (int i = 0; i < 51; ++i) full += ".x" + QString::number(i) + "|";
    // 51 video entries already fill the 51-box limit, so adding an audio extension is refused with
    // an info message.
    t.state().VideoExtensions = full;
    panel().buildExtensionBoxes();
    panel().addAudioExtensionButtonClicked();
    EXPECT_EQ(t.dialogs.infos, QStringList{"Maximum number of file associations already reached.."});
}

} // namespace
