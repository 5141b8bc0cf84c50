// Commands on the files selected in the playlist editor: links, pseudonyms, view
// counts and the pins of aspect, zoom and audio effects.
#include "app/MainWindow.h"
#include "app/flash/NoticeWindow.h"
#include "app/message/InputBox.h"
#include "app/VideoControls.h"
#include "library/LibraryRecord.h"
#include "library/PlaylistStore.h"
#include "library/FileRow.h"
#include "app/PlaylistEditor.h"
#include "platform/ShadowLabel.h"
#include "support/Records.h"
#include "support/ScriptedServices.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Each test starts with three existing files, a.mkv, b.mkv and c.mkv, as library records 0 to 2,
// all in the "Films" playlist, and the editor shows that playlist. The tests take row n of the
// file list to be record n.
class FileCommands : public testing::Test {
protected:
    TestPlayer t;
    PlaylistEditor& editor() { return *t.app->playlistEditor; }
    QString notice() { return t.app->noticeWindow->FlashLabel->text(); }
    // Splits one stored library line into its fields; record indexes LibraryList and index is a
    // Field constant.
    QString field(int record, int index) { return SplitRecord(t.state().LibraryList[record])[index]; }
    // The tags text the editor would show for that row; a test reads its first character to see
    // the link mark.
    QString tagsOfRow(int row) { return RowTexts(editor().rows()[row], {}).tags; }
    void SetUp() override
    {
        t.ticks(1);
        for (const char* name : {"a.mkv", "b.mkv", "c.mkv"}) {
            paths << t.makeFile(name);
            // The last argument, "5", is the starting view count; the view-count test expects it
            // to survive a refused answer.
            t.state().LibraryList << TestRecord("20260101100000", paths.last(), "0", "00:01:00", "Films", {}, "5");
        }
        // The store already holds three entries, so the added "Films" entry sits at row 3;
        // selecting and clicking it fills the file list with the three records.
        t.app->store.entries << EntryLine("Films", "0", "0");
        editor().ShowEntries();
        editor().CatBox->setCurrentRow(3);
        editor().CatBoxClicked();
    }
    QStringList paths;
};

TEST_F(FileCommands, LinkChainsTheRowsTopToBottomAndUnlinkUndoesIt)
{
    editor().selectRows({0, 1, 2});
    // The menu is prepared as if it were opening, which is when the link action's enabled state is
    // set.
    editor().fileListMenuAboutToShow();
    EXPECT_TRUE(editor().linkSelectedAction->isEnabled());
    t.app->mainWindow->tickTimer->start();
    editor().linkSelectedFiles();
    // Linking chains each selected record to the path of the next one down, and the last one gets
    // the END mark instead of a path.
    EXPECT_EQ(field(0, Field::Link), LinkMark + paths[1]);
    EXPECT_EQ(field(1, Field::Link), LinkMark + paths[2]);
    EXPECT_EQ(field(2, Field::Link), LinkMark + QString("END"));
    EXPECT_TRUE(tagsOfRow(0).startsWith(QChar(0x2193)));
    // The first and last rows of the chain start with different marks in their tags.
    EXPECT_TRUE(tagsOfRow(2).startsWith(QChar(0x2192)));
    EXPECT_EQ(editor().selectedRows(), (QList<int>{0, 1, 2})) << "the rows stay selected";
    editor().selectRows({0, 2});
    // Only rows 0 and 2 are unlinked, so row 1 keeps its link to c.mkv even though that record's
    // own link is now empty.
    editor().unlinkSelectedFiles();
    EXPECT_EQ(field(0, Field::Link), "");
    EXPECT_EQ(field(1, Field::Link), LinkMark + paths[2]);
    EXPECT_EQ(field(2, Field::Link), "");
    EXPECT_TRUE(t.app->mainWindow->tickTimer->isActive()) << "the tick runs again";
    t.app->mainWindow->tickTimer->stop();
}

TEST_F(FileCommands, ViewCountsWithinZeroToThousand)
{
    editor().selectRows({1});
    // The scripted prompt answers 1001, one past the top of the 0 to 1000 range, so the record
    // keeps its 5.
    t.dialogs.askAnswer = "1001";
    editor().changeSelectedViewCounts(true);
    EXPECT_EQ(t.dialogs.infos.last(), "Value is out of range..");
    EXPECT_EQ(field(1, Field::ViewCount), "5");
    t.dialogs.askAnswer = "7";
    editor().changeSelectedViewCounts(true);
    EXPECT_EQ(field(1, Field::ViewCount), "7");
    EXPECT_EQ(notice(), "1 file views set to 7");
    editor().selectRows({0, 1});
    // With false, no number is asked: each selected record's count becomes "0" and the notice says
    // "Not Viewed".
    editor().changeSelectedViewCounts(false);
    EXPECT_EQ(field(0, Field::ViewCount), "0");
    EXPECT_EQ(notice(), "2 files set to Not Viewed");
    t.dialogs.askAnswer = "-3";
    // The threshold prompt words its refusal differently, and 0 is accepted, so the lower bound is
    // inclusive.
    editor().askNewFilesThreshold();
    EXPECT_EQ(t.dialogs.infos.last(), "Value out of range..");
    t.dialogs.askAnswer = "0";
    editor().askNewFilesThreshold();
    EXPECT_EQ(t.state().NewFilesThreshold, 0);
}

TEST_F(FileCommands, PinsOfAspectZoomAndAudioEffects)
{
    editor().selectRows({0, 2});
    t.app->videoControls->ZoomX->setValue(0);
    t.app->videoControls->ZoomY->setValue(0);
    // Gives record 0 a zoom pin in the form X|Y, then reloads the rows so the editor sees it and
    // selects the same rows again.
    RewriteRecord(t.state().LibraryList, 0, [](QStringList& f) { f[Field::ZoomPin] = "12|30"; });
    editor().CatBoxClicked();
    editor().selectRows({0, 2});
    // With both zoom sliders at 0 the pin is cleared to empty rather than written as "0|0", and
    // the notice says Zero.
    editor().pinAspectOrZoomToSelected(true);
    EXPECT_EQ(field(0, Field::ZoomPin), "");
    EXPECT_EQ(notice(), "2 files set to Zero..");
    t.app->videoControls->ZoomX->setValue(12);
    editor().pinAspectOrZoomToSelected(true);
    // ZoomX at 12 and ZoomY still at 0 give "12|0", written for each selected record.
    EXPECT_EQ(field(2, Field::ZoomPin), "12|0");
    t.state().AspectMode = 1;
    // false pins the aspect instead: AspectMode 1 is stored as "1", and the notice names that
    // mode.
    editor().pinAspectOrZoomToSelected(false);
    EXPECT_EQ(field(0, Field::AspectPin), "1");
    EXPECT_EQ(notice(), "2 files set to 4 x 3 Standard");
    editor().pinAudioEffectsToSelected("2");
    EXPECT_EQ(field(2, Field::AudioEffectsPin), "2");
    EXPECT_EQ(notice(), "Audio effects disabled for 2 files");
    EXPECT_EQ(field(1, Field::AudioEffectsPin), "") << "not selected";
    // TickCycle is read after all the commands, when it must be back at 0.
    EXPECT_EQ(t.state().TickCycle, 0) << "the tick's record write is held back only during the command";
}

TEST_F(FileCommands, NightModePinsFromTheSpeakersMenuGoToTheSelectedOnly)
{
    struct Case { QAction* item; QString pin, notice; };
    // Each case fires a menu action on rows 0 and 2: "1" turns night mode on, "2" turns it off,
    // and an empty pin leaves the mode as it is. Row 1 is never selected, so it must stay empty in
    // every round.
    for (const Case& c : {Case{editor().nightModeForSelectedAction, "1", "Night Mode on for 2 files"},
                          Case{editor().noNightModeForSelectedAction, "2", "Night Mode off for 2 files"},
                          Case{editor().defaultNightModeForSelectedAction, "", "Night Mode as it is for 2 files"}}) {
        editor().selectRows({0, 2});
        c.item->trigger();
        EXPECT_EQ(field(0, Field::NightModePin), c.pin);
        EXPECT_EQ(field(2, Field::NightModePin), c.pin);
        EXPECT_EQ(field(1, Field::NightModePin), "") << "not selected";
        EXPECT_EQ(notice(), c.notice);
    }
}

TEST_F(FileCommands, PseudonymIsShownAndClearedByNothing)
{
    editor().setItemIndex(1);
    QString prompt;
    // The scripted dialog records the window title and the text the box was opened with, then
    // types "Holiday" and accepts.
    t.dialogs.answer = [&](QDialog& box) {
        auto& input = static_cast<InputBox&>(box);
        prompt = input.windowTitle() + "|" + input.answerEdit->text();
        input.answerEdit->setText("Holiday");
        return int(QDialog::Accepted);
    };
    editor().giveSelectedPseudonym();
    EXPECT_EQ(prompt, "Pseudonym..|b.mkv") << "the file's name is offered";
    EXPECT_EQ(field(1, Field::Pseudonym), "Holiday");
    EXPECT_EQ(RowTexts(editor().rows()[1], {}).name, "Holiday");
    // Accepting an empty answer clears the pseudonym, and the row shows the file's name without
    // its extension again.
    t.dialogs.answer = [](QDialog& box) {
        static_cast<InputBox&>(box).answerEdit->clear();
        return int(QDialog::Accepted);
    };
    editor().giveSelectedPseudonym();
    EXPECT_EQ(RowTexts(editor().rows()[1], {}).name, "b");
}

} // namespace
