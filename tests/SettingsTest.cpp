// The settings file: defaults, short files, the 78 lines and their round trip.
#include "app/MainForm.h"
#include "app/Settings.h"
#include "effects/AudioForm.h"
#include "effects/VideoForm.h"
#include "library/editor/PlaylistForm.h"
#include "platform/TextFile.h"
#include "subtitles/SubtitleForm.h"
#include "support/ScriptedServices.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QSlider>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(Settings, WithoutAFileEverythingKeepsItsDefault)
{
    TestPlayer t;
    TForm1& form = *t.app->Form1;
    EXPECT_TRUE(form.Weekly->isChecked());
    EXPECT_FALSE(form.Daily->isChecked());
    EXPECT_EQ(t.state().UserName, "Master");
    EXPECT_EQ(t.state().SkipBackSeconds, 20);
    EXPECT_EQ(t.state().SkipForwardSeconds, 20);
    EXPECT_EQ(t.state().JumpBackSeconds, 60);
    EXPECT_EQ(t.state().JumpForwardSeconds, 60);
    EXPECT_EQ(form.VolBar->value(), 400);
    EXPECT_EQ(form.geometry(), QRect(400, 260, 714, 408));
    EXPECT_EQ(t.state().LastUpdateCheckDay, DayNumberOf(t.clock.time.date())) << "no check on the first day";
    EXPECT_EQ(t.app->AudioForm->SpeedLabel->text(), "Speed: 0");
}

TEST(Settings, AShortFileAppliesOnlyTheLinesItHas)
{
    QTemporaryDir data;
    writeTextLines(data.filePath("config"), {"11", "22", "500", "300", "100", "5", "6", "700", "320", ""});
    TestPlayer t({}, data.path());
    TForm1& form = *t.app->Form1;
    EXPECT_EQ(QRect(form.pos(), form.size()), QRect(11, 22, 500, 300));
    EXPECT_EQ(form.VolBar->value(), 100);
    EXPECT_EQ(t.app->PlaylistForm->VolBar->value(), 100);
    EXPECT_EQ(t.app->PlaylistForm->size(), QSize(700, 320));
    EXPECT_TRUE(t.player.callsTo("Audio_Output_Device").isEmpty()) << "an empty device line sets nothing";
    EXPECT_EQ(t.state().SkipForwardSeconds, 20) << "line 13 and on keep their defaults";
    EXPECT_TRUE(form.Weekly->isChecked());
}

TEST(Settings, SaveWritesAll78LinesAndTheyComeBack)
{
    QTemporaryDir data;
    {
        TestPlayer first({}, data.path());
        TForm1& form = *first.app->Form1;
        PlayerState& st = first.state();
        form.setGeometry(30, 40, 640, 360);
        form.VolBar->setValue(250);
        st.CurrentFile = "/films/last.mkv";
        st.SkipForwardSeconds = 25;
        st.JumpBackSeconds = 90;
        st.StartupAspectMode = 4;
        st.UserName = "Ada";
        ASSERT_EQ(first.app->store.createFolder("Films"), StoreRefusal::None);
        ASSERT_TRUE(first.app->store.openFolder(3));
        st.StoredPositions[0] = FieldSeparator + QString("1") + FieldSeparator;
        form.Monthly->setChecked(true);
        form.Repeat1->setChecked(true);   // not a setting: forgotten
        form.ShowProgressBaronFullscreen->setChecked(false);
        first.app->AudioForm->BassSlider->setValue(3000);
        first.app->VideoForm->ColourSlider->setValue(100);
        first.app->VideoForm->ResetZoom->setChecked(false);
        first.app->PlaylistForm->SaveToHistory->setChecked(false);
        QFont subtitleFont = first.app->Subtitle->subtitleFont();
        subtitleFont.setFamily("Arial");
        subtitleFont.setPointSize(20);
        first.app->Subtitle->setSubtitleFont(subtitleFont, QColor(0, 255, 0));
        form.close();
    }
    const QStringList lines = readTextLines(data.filePath("config"));
    ASSERT_EQ(lines.size(), 78);
    EXPECT_EQ(lines[43], "");
    EXPECT_EQ(lines[45], "");
    EXPECT_EQ(lines[0], "30");
    EXPECT_EQ(lines[11], "/films/last.mkv");
    EXPECT_EQ(lines[73], "Ada");

    TestPlayer second({}, data.path());
    TForm1& form = *second.app->Form1;
    const PlayerState& st = second.state();
    EXPECT_EQ(QRect(form.pos(), form.size()), QRect(30, 40, 640, 360));
    EXPECT_EQ(form.VolBar->value(), 250);
    EXPECT_EQ(st.CurrentFile, "/films/last.mkv");
    EXPECT_EQ(st.SkipForwardSeconds, 25);
    EXPECT_EQ(st.JumpBackSeconds, 90);
    EXPECT_EQ(st.AspectMode, 4) << "the start-up mode is in force";
    EXPECT_EQ(st.UserName, "Ada");
    EXPECT_EQ(st.PlaylistFolderPath, "Films/");
    EXPECT_EQ(st.StoredPositions[0], FieldSeparator + QString("1") + FieldSeparator);
    EXPECT_TRUE(form.Monthly->isChecked());
    EXPECT_FALSE(form.Weekly->isChecked());
    EXPECT_FALSE(form.Repeat1->isChecked());
    EXPECT_FALSE(form.ShowProgressBaronFullscreen->isChecked());
    EXPECT_EQ(second.app->AudioForm->BassSlider->value(), 3000);
    EXPECT_EQ(second.app->AudioForm->BassLabel->text(), "Bass: 3000");
    EXPECT_EQ(second.app->VideoForm->ColourLabel->text(), "Colour: 100");
    EXPECT_FALSE(second.app->VideoForm->ResetZoom->isChecked());
    EXPECT_FALSE(second.app->PlaylistForm->SaveToHistory->isChecked());
    EXPECT_EQ(second.app->Subtitle->subtitleFont().family(), "Arial");
    EXPECT_EQ(second.app->Subtitle->subtitleFont().pointSize(), 20);
    EXPECT_EQ(second.app->Subtitle->subtitleColour(), QColor(0, 255, 0));
    EXPECT_EQ(lines[19], "65280") << "green as a Windows colour value";
    EXPECT_EQ(second.app->Form1->FontSizeLabel->text(), "20");
    form.close();
    EXPECT_EQ(readTextLines(data.filePath("config")), lines) << "a second round trip changes nothing";
}

TEST(Settings, LinesFortyFourAndFortySixAreIgnored)
{
    QTemporaryDir data;
    QStringList lines(78);
    lines[43] = "junk";
    lines[45] = "junk";
    writeTextLines(data.filePath("config"), lines);
    Settings settings;
    settings.read(data.filePath("config"));
    settings.write(data.filePath("config"));
    const QStringList written = readTextLines(data.filePath("config"));
    EXPECT_EQ(written[43], "");
    EXPECT_EQ(written[45], "");
}

TEST(Settings, AnEmptyLibraryNeverOverwritesTheFile)
{
    QTemporaryDir data;
    writeTextLines(data.filePath("lump"), {"kept"});
    {
        TestPlayer t({}, data.path());
        t.state().LibraryList.clear();
        t.app->Form1->close();
    }
    EXPECT_EQ(readTextLines(data.filePath("lump")), QStringList{"kept"});
}

TEST(Settings, AWindowOffEveryScreenComesBack)
{
    QTemporaryDir data;
    writeTextLines(data.filePath("config"), {"-5000", "-5000", "500", "300"});
    TestPlayer t({}, data.path());
    EXPECT_NE(t.app->Form1->pos(), QPoint(-5000, -5000));
    EXPECT_EQ(t.app->Form1->size(), QSize(500, 300));
}

TEST(Settings, LastPlayedRecordIsFoundFromTheSavedFile)
{
    QTemporaryDir data;
    const QString nb = FieldSeparator;
    QStringList config(12);
    config[11] = "/films/B.mkv";
    writeTextLines(data.filePath("config"), config);
    writeTextLines(data.filePath("lump"), {"1" + nb + "/films/a.mkv" + nb + "0" + nb,
                                           "2" + nb + "/films/b.mkv" + nb + "12345" + nb});
    TestPlayer t({}, data.path());
    EXPECT_EQ(t.state().CurrentRecord, 1);
    EXPECT_EQ(t.app->Form1->Label5->text(), "Last Played: b.mkv - Viewed: 00:02:03");
}

} // namespace
