// The playing file's subtitle and audio delays on the scripted engine: keys and notices, kept in the
// record and set at the file's next open only, reset, and subtitle files re-timed to carry the delay.
#include "app/MainWindow.h"
#include "app/flash/NoticeWindow.h"
#include "library/LibraryRecord.h"
#include "platform/ShadowLabel.h"
#include "platform/TextFile.h"
#include "playback/Delays.h"
#include "subtitles/SubtitleReaders.h"
#include "subtitles/SubtitleRetime.h"
#include "subtitles/Subtitles.h"
#include "support/LargeFiles.h"
#include "support/Records.h"
#include "support/ScriptedServices.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(DelayText, OneDecimalWithItsSign)
{
    // Zero has no sign and every other value carries one: 12500 ms is "+12.5 s" and -2000 ms is
    // "-2.0 s".
    const std::pair<qint64, const char*> cases[] = {{0, "0.0 s"}, {300, "+0.3 s"}, {-100, "-0.1 s"}, {12500, "+12.5 s"}, {-2000, "-2.0 s"}};
    for (const auto& [ms, text] : cases) EXPECT_EQ(DelayText(ms), text) << ms;
}

TEST(RetimeSubtitles, EveryFormatsCueTimesMoveAsWrittenAndNothingElse)
{
    struct Case {
        const char* extension;
        qint64 delayMs;
        QStringList before, after;   // `after` empty: the same
    };
    // These cases cover clamping at zero (1000 − 1500 gives 0, 2600 − 1500 gives 1100), carrying
    // into the hour (59:59.500 + 1.0 s is 01:00:00.500), short forms that keep their digit count
    // (1.5 + 0.1 is 1.6) and times inside text staying as they are. The last MicroDVD case moves
    // by 4 s × 23.976 ≈ 96 frames, so 150 becomes 54 and 50 clamps to 0.
    const Case cases[] = {
        {".srt", 300, {"1", "00:00:01,000 --> 00:00:02,500", "At 00:00:01,000 he left", ""},
         {"1", "00:00:01,300 --> 00:00:02,800", "At 00:00:01,000 he left", ""}},
        {".srt", -1500, {"00:00:01,000 --> 00:00:02,600"}, {"00:00:00,000 --> 00:00:01,100"}},   // not before 0
        {".srt", 700, {"00:59:59,500 --> 01:00:00,000 X1:10 X2:20"}, {"01:00:00,200 --> 01:00:00,700 X1:10 X2:20"}},
        {".srt", 100, {"0:00:01.5 --> 0:00:02.25"}, {"0:00:01.6 --> 0:00:02.35"}},
        {".SRT", -200, {"00:01:00,100 --> 00:01:02,000"}, {"00:00:59,900 --> 00:01:01,800"}},
        {".vtt", -200, {"WEBVTT", "", "00:01.000 --> 00:04.000 align:start", "Text 00:01.000"},
         {"WEBVTT", "", "00:00.800 --> 00:03.800 align:start", "Text 00:01.000"}},
        {".vtt", 1000, {"59:59.500 --> 59:59.900"}, {"01:00:00.500 --> 01:00:00.900"}},
        {".ass", 500, {"Style: Default,Arial,20", "Dialogue: 0,0:00:01.00,0:00:04.00,Default,,0,0,0,,At 0:00:09.00 we go"},
         {"Style: Default,Arial,20", "Dialogue: 0,0:00:01.50,0:00:04.50,Default,,0,0,0,,At 0:00:09.00 we go"}},
        {".ssa", -300, {"Dialogue: Marked=0,0:00:01.00,0:00:02.00,Default,,0,0,0,,Hi"},
         {"Dialogue: Marked=0,0:00:00.70,0:00:01.70,Default,,0,0,0,,Hi"}},
        // MicroDVD counts frames: 0.4 s at 25 frames a second is 10.
        {".sub", 400, {"{1}{1}25", "{50}{100}Hello|world", "{}{}not a cue"}, {"{1}{1}25", "{60}{110}Hello|world", "{}{}not a cue"}},
        {".sub", -4000, {"", "{1}{1}23.976", "{50}{150}Hi"}, {"", "{1}{1}23.976", "{0}{54}Hi"}},
    };
    for (const Case& c : cases) {
        QStringList lines = c.before;
        // Every format in the table, whatever the case of its extension, is reported as re-timed.
        EXPECT_TRUE(RetimeSubtitleLines(lines, c.extension, c.delayMs)) << c.extension;
        EXPECT_EQ(lines, c.after.isEmpty() ? c.before : c.after) << c.extension << " " << c.delayMs;
    }
    QStringList lines = {"{1}{1}fast", "{50}{100}Hi"};
    // The first cue's text is not a number, so there is no frame rate to turn the delay into
    // frames.
    EXPECT_FALSE(RetimeSubtitleLines(lines, ".sub", 400)) << "no frame rate";
    EXPECT_FALSE(RetimeSubtitleLines(lines, ".idx", 400)) << "a picture format";
}

TEST(RetimeSubtitles, TheFileKeepsItsEncodingLineEndsAndFirstCopy)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("film.srt");
    struct Case {
        const char* name;
        QByteArray before, after;
    };
    const Case cases[] = {
        {"Windows-1252, CRLF", "1\r\n00:00:01,000 --> 00:00:02,000\r\nCaf\xE9 \x93noir\x94\r\n\r\n",
         "1\r\n00:00:01,300 --> 00:00:02,300\r\nCaf\xE9 \x93noir\x94\r\n\r\n"},
        {"UTF-8 with a mark, LF, no last line end", "\xEF\xBB\xBF" "1\n00:00:01,000 --> 00:00:02,000\nCaf\xC3\xA9",
         "\xEF\xBB\xBF" "1\n00:00:01,300 --> 00:00:02,300\nCaf\xC3\xA9"},
    };
    for (const Case& c : cases) {
        // The copy is removed so that each case checks a copy made from its own original bytes.
        QFile::remove(path + ".Copy");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.before);
        file.close();
        QString failure;
        ASSERT_TRUE(WriteRetimedSubtitleFile(path, 300, failure)) << c.name << failure.toStdString();
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), c.after) << c.name;
        file.close();
        QFile copy(path + ".Copy");
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), c.before) << c.name;
    }
    QString failure;
    // The file now holds cases[1].after, and writing it again must not replace the existing copy.
    ASSERT_TRUE(WriteRetimedSubtitleFile(path, 300, failure));
    QFile copy(path + ".Copy");
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), cases[1].before) << "the first copy is kept";
}

TEST(RetimeSubtitles, AFileReadInPartIsLeftUnchanged)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("film.srt");
    writeTextLines(path, {"1", "00:00:01,000 --> 00:00:02,000", "Hi", ""});
    // The file is grown 1 MiB past the size limit, so the reader takes in only part of it.
    ASSERT_TRUE(growTo(path, MaxSubtitleFileSize + (1 << 20)));
    const QByteArray before = digestOf(path);
    QString failure;
    EXPECT_FALSE(WriteRetimedSubtitleFile(path, 300, failure));
    EXPECT_EQ(failure, "it is far larger than any subtitle file and was read only in part");
    // The digest shows that a refused write leaves every byte of the file as it was, and no copy
    // is made.
    EXPECT_EQ(digestOf(path), before);
    EXPECT_FALSE(QFileInfo::exists(path + ".Copy"));
}

class Delays : public testing::Test {
protected:
    TestPlayer t;
    QString film, other, srt;
    MainWindow& form() { return *t.app->mainWindow; }
    QString notice() { return t.app->noticeWindow->FlashLabel->text(); }
    void SetUp() override
    {
        t.ticks(1);
        film = t.makeFile("film.mkv");
        other = t.makeFile("other.mkv");
        // The file shares the film's base name and is written with CRLF line ends and a
        // single-byte é, so the save test can check that both survive the re-timing.
        srt = t.makeFile("film.srt", "1\r\n00:00:05,000 --> 00:00:06,000\r\nCaf\xE9\r\n\r\n");
        t.player.durationMs = 60000;
        // Every test starts with film loaded; play asserts this, so a failed open stops the test
        // at its setup.
        play(film);
    }
    void play(const QString& f)
    {
        t.state().PendingFile = f;
        t.ticks(6);
        ASSERT_TRUE(t.state().FileLoaded);
        ASSERT_EQ(t.state().CurrentFile, f);
    }
    QStringList delaysOf(const QString& f)
    {
        // The file's record is split into fields and its two delay fields are returned as written;
        // an empty field means no delay is kept.
        const QStringList fields = SplitRecord(t.state().LibraryList[FindRecordByName(t.state().LibraryList, f)]);
        return {fields[Field::SubtitleDelay], fields[Field::AudioDelay]};
    }
    QStringList engineDelays() { return {QString::number(t.player.subtitleDelayMs), QString::number(t.player.audioDelayMs)}; }
    QAction* item(const char* name) { return form().mainMenu->findChild<QAction*>(name); }
    bool enabledInMenu(const char* name)
    {
        // aboutToShow is emitted on each menu that holds the action, so whatever runs as the menu
        // opens has run before isEnabled is read.
        for (QMenu* menu : form().mainMenu->findChildren<QMenu*>())
            if (menu->actions().contains(item(name))) emit menu->aboutToShow();
        return item(name)->isEnabled();
    }
};

TEST_F(Delays, TheKeysStepEachDelayWithItsNotice)
{
    struct Press { int key; Qt::KeyboardModifiers modifiers; const char* notice; qint64 subtitles, audio; };
    // X adds 100 ms to the subtitle delay and Z takes 100 off. Ctrl with - takes 100 off the audio
    // delay, while Ctrl+Shift with + and Ctrl with = each add 100, so the audio delay goes from
    // −100 to 0 to +100.
    const Press presses[] = {
        {Qt::Key_X, Qt::NoModifier, "Subtitle Delay: +0.1 s", 100, 0},
        {Qt::Key_X, Qt::NoModifier, "Subtitle Delay: +0.2 s", 200, 0},
        {Qt::Key_Z, Qt::NoModifier, "Subtitle Delay: +0.1 s", 100, 0},
        {Qt::Key_Z, Qt::NoModifier, "Subtitle Delay: 0.0 s", 0, 0},
        {Qt::Key_Z, Qt::NoModifier, "Subtitle Delay: -0.1 s", -100, 0},
        {Qt::Key_Minus, Qt::ControlModifier, "Audio Delay: -0.1 s", -100, -100},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::ShiftModifier, "Audio Delay: 0.0 s", -100, 0},
        {Qt::Key_Equal, Qt::ControlModifier, "Audio Delay: +0.1 s", -100, 100},
    };
    const int volume = t.state().Volume;
    for (const Press& press : presses) {
        QTest::keyClick(&form(), Qt::Key(press.key), press.modifiers);
        EXPECT_EQ(notice(), press.notice);
        EXPECT_EQ(t.player.subtitleDelayMs, press.subtitles) << press.notice;
        EXPECT_EQ(t.player.audioDelayMs, press.audio) << press.notice;
        // The player state follows the engine's subtitle delay after each key.
        EXPECT_EQ(t.state().SubtitleDelayMs, press.subtitles) << press.notice;
    }
    EXPECT_EQ(t.state().Volume, volume) << "Ctrl with - and + is not the volume";
}

TEST_F(Delays, TheOverlaysCuesShowAsMuchLater)
{
    t.state().SubtitlesOn = true;
    t.player.positionMs = 5150;
    // At 5150 ms, inside the 5–6 s cue, entry 3 is shown.
    SubtitleDisplayTick(*t.app);
    EXPECT_EQ(t.state().ShownSubtitleEntry, 3);
    for (int i = 0; i < 2; ++i) QTest::keyClick(&form(), Qt::Key_X);
    // Two presses make the delay 200 ms, so the cue now starts at 5.2 s and 5150 ms is before it.
    EXPECT_EQ(t.state().ShownSubtitleEntry, -1) << "the cue moves with the key, paused too";
    QTest::keyClick(&form(), Qt::Key_X);
    struct Moment { qint64 ms; int entry; };
    // 6300 ms still shows the cue, so the moved end time counts as inside the cue.
    const Moment moments[] = {{5100, -1}, {5300, 3}, {6300, 3}, {6400, -1}};   // the cue of 5-6 s at 5.3-6.3 s
    for (const Moment& moment : moments) {
        t.player.positionMs = moment.ms;
        SubtitleDisplayTick(*t.app);
        EXPECT_EQ(t.state().ShownSubtitleEntry, moment.entry) << moment.ms;
    }
}

TEST_F(Delays, KeptInTheRecordAndSetAtTheNextOpenOfThatFileOnly)
{
    // Three X presses and one Ctrl with - make +300 ms for subtitles and −100 ms for audio.
    for (int i = 0; i < 3; ++i) QTest::keyClick(&form(), Qt::Key_X);
    QTest::keyClick(&form(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(delaysOf(film), (QStringList{"300", "-100"})) << "kept as soon as changed";

    // A record of an older version, without the fields.
    QStringList old = SplitRecord(TestRecord("20250101100000", other, "0", "00:01:00", "none"));
    // The record keeps its fields up to AudioTrackPin and ends with a trailing separator, so it
    // has no delay fields at all.
    old = old.mid(0, Field::AudioTrackPin + 1);
    t.state().LibraryList << old.join(FieldSeparator) + FieldSeparator;
    play(other);
    // A record without delay fields opens with both engine delays at zero, even right after film's
    // delays were set.
    EXPECT_EQ(engineDelays(), (QStringList{"0", "0"})) << "no delay carries over";
    EXPECT_EQ(t.state().SubtitleDelayMs, 0);
    play(film);
    EXPECT_EQ(engineDelays(), (QStringList{"300", "-100"}));
    EXPECT_EQ(t.state().AudioDelayMs, -100);
    // The notice is hidden and one more tick is run, so the text checked next comes from that
    // tick.
    t.app->noticeWindow->hide();
    t.ticks(1);
    EXPECT_EQ(notice(), "Subtitle Delay: +0.3 s, Audio Delay: -0.1 s") << "a kept delay is named";

    item("resetDelaysAction")->trigger();
    EXPECT_EQ(notice(), "Subtitle and Audio Delays: 0.0 s");
    EXPECT_EQ(engineDelays(), (QStringList{"0", "0"}));
    // A reset empties both fields in the record instead of writing zeros.
    EXPECT_EQ(delaysOf(film), (QStringList{"", ""})) << "cleared";
    play(other);
    play(film);
    // After the reset, reopening film sets no delay.
    EXPECT_EQ(engineDelays(), (QStringList{"0", "0"}));
}

TEST_F(Delays, SaveRetimedSubtitlesWritesTheDelayIntoTheFileAndSetsItBackToZero)
{
    // The action stays disabled while the subtitle delay is zero.
    EXPECT_FALSE(enabledInMenu("saveRetimedSubtitlesAction")) << "no delay";
    for (int i = 0; i < 3; ++i) QTest::keyClick(&form(), Qt::Key_X);
    EXPECT_TRUE(enabledInMenu("saveRetimedSubtitlesAction"));
    item("saveRetimedSubtitlesAction")->trigger();
    QFile file(srt), copy(srt + ".Copy");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The cues move by 300 ms while the CRLF line ends and the single byte é stay as they were;
    // the copy keeps the original bytes.
    EXPECT_EQ(file.readAll(), "1\r\n00:00:05,300 --> 00:00:06,300\r\nCaf\xE9\r\n\r\n");
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "1\r\n00:00:05,000 --> 00:00:06,000\r\nCaf\xE9\r\n\r\n");
    EXPECT_EQ(notice(), "Subtitles Re-timed by +0.3 s: film.srt");
    // Once the delay is written into the file, the state, the engine and the record all drop it,
    // so it is not applied twice.
    EXPECT_EQ(t.state().SubtitleDelayMs, 0);
    EXPECT_EQ(t.player.subtitleDelayMs, 0);
    EXPECT_EQ(delaysOf(film)[0], "");
    t.ticks(6);   // read again
    // The re-read cue starts and ends at 5300 and 6300 ms, held as 530 and 630 hundredths.
    EXPECT_EQ(t.state().SubtitleList.mid(3, 2), (QStringList{"530", "630"}));
    EXPECT_FALSE(enabledInMenu("saveRetimedSubtitlesAction"));

    play(other);   // no subtitle file
    QTest::keyClick(&form(), Qt::Key_X);
    // other has no subtitle file, so the action stays disabled even with a delay set.
    EXPECT_FALSE(enabledInMenu("saveRetimedSubtitlesAction"));
}

} // namespace
