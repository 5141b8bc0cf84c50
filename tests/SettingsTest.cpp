// The settings file: defaults, short files, every line and their round trip.
#include "app/MainWindow.h"
#include "player/Settings.h"
#include "app/AudioControls.h"
#include "app/VideoControls.h"
#include "library/LibraryRecord.h"
#include "app/PlaylistEditor.h"
#include "platform/TextFile.h"
#include "app/SubtitleWindow.h"
#include "app/WindowPlaces.h"
#include "app/WordReplaceEditor.h"
#include "support/ScriptedServices.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QLabel>
#include <QSlider>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Started with no settings file, every value keeps its default.
TEST(Settings, WithoutAFileEverythingKeepsItsDefault)
{
    TestPlayer t;
    MainWindow& form = *t.app->mainWindow;
    EXPECT_TRUE(form.Weekly->isChecked());
    EXPECT_FALSE(form.Daily->isChecked());
    EXPECT_EQ(t.state().UserName, "Master");
    EXPECT_EQ(t.state().SkipBackSeconds, 20);
    EXPECT_EQ(t.state().SkipForwardSeconds, 20);
    EXPECT_EQ(t.state().JumpBackSeconds, 60);
    EXPECT_EQ(t.state().JumpForwardSeconds, 60);
    EXPECT_EQ(form.VolBar->value(), 400);
    // The first run's place, moved onto the test's 800x600 screen.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // WhollyOnScreen moves the first-run place, 714 × 408 at (400, 260), onto the available
    // screen.
    EXPECT_EQ(form.geometry(), WhollyOnScreen(QRect(400, 260, 714, 408), screen));
    EXPECT_EQ(t.state().LastUpdateCheckDay, DayNumberOf(t.clock.time.date())) << "no check on the first day";
    EXPECT_EQ(t.app->audioControls->SpeedLabel->text(), "Speed: 0");
}

TEST(Settings, AShortFileAppliesOnlyTheLinesItHas)
{
    QTemporaryDir data;
    writeTextLines(data.filePath("config"), {"11", "22", "500", "300", "100", "5", "6", "700", "320", ""});
    TestPlayer t({}, data.path());
    MainWindow& form = *t.app->mainWindow;
    EXPECT_EQ(QRect(form.pos(), form.size()), QRect(11, 22, 500, 300));
    EXPECT_EQ(form.VolBar->value(), 100);
    EXPECT_EQ(t.app->playlistEditor->VolBar->value(), 100);
    EXPECT_EQ(t.app->playlistEditor->size(), QSize(700, 320));
    EXPECT_TRUE(t.player.callsTo("outputDevice").isEmpty()) << "an empty device line sets nothing";
    EXPECT_EQ(t.state().SkipForwardSeconds, 20) << "line 13 and on keep their defaults";
    EXPECT_TRUE(form.Weekly->isChecked());
}

// The first player changes settings and state, and closing its window saves them; the second
// player reads them back from the same folder.
TEST(Settings, SaveWritesEveryLineAndTheyComeBack)
{
    QTemporaryDir data;
    {
        TestPlayer first({}, data.path());
        MainWindow& form = *first.app->mainWindow;
        PlayerState& st = first.state();
        form.setGeometry(30, 40, 640, 360);
        form.VolBar->setValue(250);
        st.CurrentFile = "/films/last.mkv";
        st.SkipForwardSeconds = 25;
        st.JumpBackSeconds = 90;
        st.StartupAspectMode = 4;
        st.UserName = "Ada";
        // createFolder and openFolder make "Films/" the playlist folder that is saved.
        ASSERT_EQ(first.app->store.createFolder("Films"), StoreRefusal::None);
        ASSERT_TRUE(first.app->store.openFolder(3));
        st.StoredPositions[0] = FieldSeparator + QString("1") + FieldSeparator;
        form.Monthly->setChecked(true);
        form.repeatAction->setChecked(true);   // not a setting: forgotten
        form.ShowProgressBaronFullscreen->setChecked(false);
        first.app->audioControls->BassSlider->setValue(3000);
        first.app->videoControls->ColourSlider->setValue(100);
        first.app->videoControls->ResetZoom->setChecked(false);
        first.app->playlistEditor->SavetoHistory->setChecked(false);
        QFont subtitleFont = first.app->subtitleWindow->subtitleFont();
        subtitleFont.setFamily("Arial");
        subtitleFont.setPointSize(20);
        first.app->subtitleWindow->setSubtitleFont(subtitleFont, QColor(0, 255, 0));
        // Closing saves both files before the first player is destroyed at the end of the scope.
        form.close();
    }
    const QStringList lines = readTextLines(data.filePath("config"));
    ASSERT_EQ(lines.size(), Settings::LineCount);
    EXPECT_EQ(lines[43], "");
    EXPECT_EQ(lines[45], "");
    EXPECT_EQ(lines[0], "30");
    EXPECT_EQ(lines[11], "/films/last.mkv");
    EXPECT_EQ(lines[73], "Ada");

    TestPlayer second({}, data.path());
    MainWindow& form = *second.app->mainWindow;
    const PlayerState& st = second.state();
    EXPECT_EQ(QRect(form.pos(), form.size()), QRect(30, 40, 640, 360));
    EXPECT_EQ(form.VolBar->value(), 250);
    EXPECT_EQ(st.CurrentFile, "/films/last.mkv");
    EXPECT_EQ(st.SkipForwardSeconds, 25);
    EXPECT_EQ(st.JumpBackSeconds, 90);
    // The saved start-up aspect mode becomes the mode in force.
    EXPECT_EQ(st.AspectMode, 4) << "the start-up mode is in force";
    EXPECT_EQ(st.UserName, "Ada");
    EXPECT_EQ(st.PlaylistFolderPath, "Films/");
    EXPECT_EQ(st.StoredPositions[0], FieldSeparator + QString("1") + FieldSeparator);
    EXPECT_TRUE(form.Monthly->isChecked());
    EXPECT_FALSE(form.Weekly->isChecked());
    EXPECT_FALSE(form.repeatAction->isChecked());
    EXPECT_FALSE(form.ShowProgressBaronFullscreen->isChecked());
    EXPECT_EQ(second.app->audioControls->BassSlider->value(), 3000);
    EXPECT_EQ(second.app->audioControls->BassLabel->text(), "Bass: 3000");
    EXPECT_EQ(second.app->videoControls->ColourLabel->text(), "Colour: 100");
    EXPECT_FALSE(second.app->videoControls->ResetZoom->isChecked());
    EXPECT_FALSE(second.app->playlistEditor->SavetoHistory->isChecked());
    EXPECT_EQ(second.app->subtitleWindow->subtitleFont().family(), "Arial");
    EXPECT_EQ(second.app->subtitleWindow->subtitleFont().pointSize(), 20);
    EXPECT_EQ(second.app->subtitleWindow->subtitleColour(), QColor(0, 255, 0));
    // Colours are stored in the Windows COLORREF order 0x00BBGGRR: green (0, 255, 0) is 0x00FF00 =
    // 65280.
    EXPECT_EQ(lines[19], "65280") << "green as a Windows colour value";
    EXPECT_EQ(second.app->mainWindow->FontSizeLabel->text(), "20");
    form.close();
    // Closing the second player writes again, and the lines must match the first save exactly.
    EXPECT_EQ(readTextLines(data.filePath("config")), lines) << "a second round trip changes nothing";
}

// A file holding only the first version's lines, each set to its own line number, leaves the later
// lines unset: has() is false, and flag() returns their defaults. Flag names are line numbers
// counted from 1, so PlayThroughList's line is index PlayThroughList − 1.
TEST(Settings, AFirstVersionFileReadsTheAddedLinesDefaultsAndTheyFollowItsLines)
{
    QTemporaryDir data;
    QStringList first(Settings::FirstVersionLines);
    for (int n = 1; n <= Settings::FirstVersionLines; ++n) first[n - 1] = QString::number(n);
    ASSERT_TRUE(writeTextLines(data.filePath("config"), first));
    Settings settings;
    ASSERT_TRUE(settings.read(data.filePath("config")));
    EXPECT_FALSE(settings.has(Settings::ResumeOpenedFiles));
    EXPECT_TRUE(settings.flag(Settings::ResumeOpenedFiles));
    EXPECT_TRUE(settings.flag(Settings::PlayThroughList));
    EXPECT_FALSE(settings.flag(Settings::SnapshotAtFilmSize));
    settings.setFlag(Settings::PlayThroughList, false);
    ASSERT_TRUE(settings.write(data.filePath("config")));
    const QStringList written = readTextLines(data.filePath("config"));
    ASSERT_EQ(written.size(), Settings::LineCount);
    EXPECT_EQ(written.mid(0, 43), first.mid(0, 43)) << "the first version's lines stay in their places";
    EXPECT_EQ(written[Settings::PlayThroughList - 1], "0");
    Settings again;
    again.read(data.filePath("config"));
    EXPECT_FALSE(again.flag(Settings::PlayThroughList));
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

// The library is emptied while running; closing must leave the file with its one line rather than
// write an empty list over it.
TEST(Settings, AnEmptyLibraryNeverOverwritesTheFile)
{
    QTemporaryDir data;
    writeTextLines(data.filePath("lump"), {"kept"});
    {
        TestPlayer t({}, data.path());
        t.state().LibraryList.clear();
        t.app->mainWindow->close();
    }
    EXPECT_EQ(readTextLines(data.filePath("lump")), QStringList{"kept"});
}

// A place far off every screen is moved back, while the stored size is kept.
TEST(Settings, AWindowOffEveryScreenComesBack)
{
    QTemporaryDir data;
    writeTextLines(data.filePath("config"), {"-5000", "-5000", "500", "300"});
    TestPlayer t({}, data.path());
    EXPECT_NE(t.app->mainWindow->pos(), QPoint(-5000, -5000));
    EXPECT_EQ(t.app->mainWindow->size(), QSize(500, 300));
}

// The first run's place on a small screen, and a stored place partly off the screen, are moved
// wholly onto it: the title's buttons and the controls can be reached.
TEST(Settings, EveryWindowStartsWhollyOnTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // There are two starts: one with no settings file, and one whose stored 500 × 300 window sits
    // 100 pixels left of the screen's right edge and 50 above its bottom, so most of it lies off
    // the screen.
    const QStringList storedPlaces[] = {{}, {QString::number(screen.right() - 100), QString::number(screen.bottom() - 50), "500", "300"}};
    for (const QStringList& stored : storedPlaces) {
        QTemporaryDir data;
        if (!stored.isEmpty()) writeTextLines(data.filePath("config"), stored);
        TestPlayer t({}, data.path());
        // The main window, the editor and the audio and video controls must each lie wholly inside
        // the available screen.
        for (QWidget* window : std::initializer_list<QWidget*>{t.app->mainWindow.get(), t.app->playlistEditor.get(),
                                                               t.app->audioControls.get(), t.app->videoControls.get()})
            EXPECT_TRUE(screen.contains(QRect(window->pos(), window->size())))
                << window->objectName().toStdString() << (stored.isEmpty() ? " at the first run" : " stored partly off");
    }
}

// A settings file with megabytes of garbage after its lines is read only as far as settings could
// reach, and says so once.
TEST(Settings, AHugeFileIsReadOnlyAsFarAsSettingsReach)
{
    QTemporaryDir data;
    {
        QFile config(data.filePath("config"));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        // Four real lines, then 48 lines of 64 KiB each: 3 MiB of garbage in all.
        config.write("10\r\n20\r\n500\r\n300\r\n");
        const QByteArray garbage(64 * 1024, 'x');
        for (int i = 0; i < 48; ++i) config.write(garbage + "\r\n");
    }
    bool cut = false;
    Settings settings;
    ASSERT_TRUE(settings.read(data.filePath("config"), &cut));
    EXPECT_TRUE(cut);
    EXPECT_EQ(settings.number(3), 500) << "the lines before the limit are read";
    TestPlayer t({}, data.path());
    // The player's own start reads the same file, tells of the cut once, and the window takes 500
    // × 300.
    ASSERT_EQ(t.dialogs.infos.size(), 1);
    EXPECT_TRUE(t.dialogs.infos[0].contains("the rest was ignored")) << t.dialogs.infos[0].toStdString();
    EXPECT_EQ(t.app->mainWindow->size(), QSize(500, 300));
}

TEST(Settings, DamagedPlacesAndSizesComeBackOnScreenAndAreNotSavedBack)
{
    // The largest and smallest 32-bit ints and zero are written on the lines that hold places and
    // sizes, numbered from 1.
    for (const QString damaged : {"2147483647", "-2147483648", "0"}) {
        QTemporaryDir data;
        QStringList lines(78);
        for (int n : {1, 2, 3, 4, 6, 7, 8, 9, 19, 27, 28, 34, 35, 39, 40, 41, 42, 45, 69, 70, 71, 72}) lines[n - 1] = damaged;
        writeTextLines(data.filePath("config"), lines);
        TestPlayer t({}, data.path());
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // The subtitle window's place and five windows' places must each meet the screen, fit
        // within it, and be at least 50 pixels both ways.
        QList<QRect> places = {t.state().SubtitleWindowPlace};
        for (QWidget* window : std::initializer_list<QWidget*>{t.app->mainWindow.get(), t.app->playlistEditor.get(),
                                                               t.app->audioControls.get(), t.app->videoControls.get(),
                                                               t.app->wordReplaceEditor.get()})
            places << QRect(window->pos(), window->size());
        for (const QRect& place : places) {
            EXPECT_TRUE(screen.intersects(place)) << damaged.toStdString();
            EXPECT_LE(place.width(), screen.width()) << damaged.toStdString();
            EXPECT_LE(place.height(), screen.height()) << damaged.toStdString();
            EXPECT_GE(qMin(place.width(), place.height()), 50) << "big enough to be seen " << damaged.toStdString();
        }
        t.app->mainWindow->close();
        const QStringList saved = readTextLines(data.filePath("config"));
        ASSERT_EQ(saved.size(), Settings::LineCount);
        // 2147483647 and -2147483648 both contain 214748364, so this catches either extreme
        // written back on any first-version line.
        for (int n = 1; n <= Settings::FirstVersionLines; ++n)
            EXPECT_FALSE(saved[n - 1].contains("214748364")) << "line " << n << ": " << saved[n - 1].toStdString();
    }
}

// The two records differ only in letter case, and the saved name /films/b.mkv must pick record 1,
// the exact match. Its elapsed 12345 hundredths is 123.45 s, shown as 00:02:03.
TEST(Settings, LastPlayedRecordIsFoundFromTheSavedFile)
{
    QTemporaryDir data;
    const QString nb = FieldSeparator;
    QStringList config(12);
    config[11] = "/films/b.mkv";
    writeTextLines(data.filePath("config"), config);
    writeTextLines(data.filePath("lump"), {"1" + nb + "/films/B.mkv" + nb + "0" + nb,
                                           "2" + nb + "/films/b.mkv" + nb + "12345" + nb});
    TestPlayer t({}, data.path());
    EXPECT_EQ(t.state().CurrentRecord, 1);
    EXPECT_EQ(t.app->mainWindow->statusLabel->text(), "Last Played: b.mkv - Viewed: 00:02:03");
}

// A folder named config makes the settings write fail, but the library is still written. Six ticks
// open the file, 101 ticks store the position, and 42000 ms is kept as 4200.
TEST(Settings, TheLibraryIsSavedEvenWhenTheSettingsCannotBe)
{
    QTemporaryDir data;
    QDir(data.path()).mkdir("config");   // a folder where the settings file should be
    {
        TestPlayer t({}, data.path());
        t.ticks(1);
        t.player.durationMs = 600000;
        t.state().PendingFile = t.makeFile("kept.mkv");
        t.ticks(6);
        t.player.positionMs = 42000;
        t.ticks(101);
        t.app->mainWindow->close();
        ASSERT_FALSE(t.dialogs.infos.isEmpty());
        EXPECT_TRUE(t.dialogs.infos.last().startsWith("Cannot write the settings file"));
    }
    const QStringList lump = readTextLines(data.filePath("lump"));
    ASSERT_EQ(lump.size(), 1);
    EXPECT_EQ(SplitRecord(lump[0])[Field::Elapsed], "4200") << "the session's position is kept";
}

// A data folder that cannot be written (a read-only home, a full disk) is said once, with the
// system's reason, however many saves fail after; the player goes on.
TEST(Settings, AFolderThatCannotBeWrittenIsToldOnceWithTheSystemsReason)
{
    // A file named data where the folder should be makes each write fail with "Not a directory".
    // Thirty rounds, each storing a new position and flushing the writer, still give one message.
    QTemporaryDir home;
    writeTextLines(home.filePath("data"), {"a file where the data folder should be"});
    TestPlayer t({}, home.filePath("data"));
    t.ticks(1);
    t.player.durationMs = 600000;
    t.state().PendingFile = t.makeFile("unsaved.mkv");
    t.ticks(6);
    for (int second = 1; second <= 30; ++second) {
        t.player.positionMs = second * 1000;
        t.ticks(100);
        t.app->libraryWriter.flush();
        QCoreApplication::processEvents();
    }
    t.app->mainWindow->close();
    ASSERT_EQ(t.dialogs.infos.size(), 1) << t.dialogs.infos.join("\n").toStdString();
    EXPECT_TRUE(t.dialogs.infos[0].startsWith("Cannot write ")) << t.dialogs.infos[0].toStdString();
    EXPECT_TRUE(t.dialogs.infos[0].endsWith(": Not a directory.")) << t.dialogs.infos[0].toStdString();
}

// A failure is told when its reason differs from the last one told, or after a write succeeded. a
// is told, b has the same reason and is not, and c's new reason is told. After the success, d is
// told even though its reason matches a's.
TEST(Settings, AWriteFailureIsToldAgainOnlyAfterAWriteSucceeded)
{
    TestPlayer t;
    t.app->writeFailed("a", "Read-only file system");
    t.app->writeFailed("b", "Read-only file system");
    t.app->writeFailed("c", "No space left on device");
    t.app->writeSucceeded();
    t.app->writeFailed("d", "Read-only file system");
    EXPECT_EQ(t.dialogs.infos, QStringList({"Cannot write a: Read-only file system.", "Cannot write c: No space left on device.",
                                            "Cannot write d: Read-only file system."}));
}

} // namespace
