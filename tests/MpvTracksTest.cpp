// The file's own audio and subtitle tracks on real libmpv, in files ffmpeg makes with them.
#include "platform/MpvMediaPlayer.h"
#include "support/MediaFiles.h"
#include "support/Spectrum.h"
#include "support/Wait.h"

#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Kind = MediaTrack::Kind;

// Runs ffmpeg quietly, overwriting its output. Returns true only if it finishes within 120 s and
// exits with 0.
bool ffmpeg(const QStringList& arguments)
{
    QProcess process;
    process.start("ffmpeg", QStringList{"-v", "error", "-y"} + arguments);
    return process.waitForFinished(120000) && process.exitCode() == 0;
}

// Keeps the tracks of one kind in the engine's order.
QList<MediaTrack> ofKind(const QList<MediaTrack>& tracks, Kind kind)
{
    QList<MediaTrack> found;
    for (const MediaTrack& track : tracks)
        if (track.kind == kind) found << track;
    return found;
}

// The id of the selected track of the kind, 0 for none.
int selected(MediaPlayer& player, Kind kind)
{
    // Returns the first selected track of the kind. The tests show ids starting at 1, so 0 cannot
    // be mistaken for a track.
    for (const MediaTrack& track : ofKind(player.tracks(), kind))
        if (track.selected) return track.id;
    return 0;
}

class TracksOnMpv : public testing::Test {
protected:
    // Files are made once per suite. A file ffmpeg fails to make is left out (languages cleared,
    // or not added to subtitled), and each test skips on that.
    static void SetUpTestSuite()
    {
        folder = new QTemporaryDir;
        const QString dir = folder->path();
        // Two languages of sound, told apart by their tones: 440 Hz English, 880 Hz French.
        languages = dir + "/languages.mkv";
        // One video stream and two FLAC audio streams, tagged eng/Main and fre/Commentaire.
        if (!ffmpeg({"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=2",
                     "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000:duration=2",
                     "-f", "lavfi", "-i", "sine=frequency=880:sample_rate=48000:duration=2",
                     "-map", "0:v", "-map", "1:a", "-map", "2:a", "-c:v", "libx264", "-preset", "ultrafast",
                     "-pix_fmt", "yuv420p", "-c:a", "flac",
                     "-metadata:s:a:0", "language=eng", "-metadata:s:a:0", "title=Main",
                     "-metadata:s:a:1", "language=fre", "-metadata:s:a:1", "title=Commentaire", languages}))
            languages.clear();
        const QString srt = dir + "/cues.srt";
        QFile cues(srt);
        // A single cue from 0 to 1.9 s. The same .srt is read twice, giving two subtitle streams
        // tagged eng and ger.
        if (cues.open(QIODevice::WriteOnly)) cues.write("1\n00:00:00,000 --> 00:00:01,900\nA line of the film\n\n");
        cues.close();
        // Text subtitles inside the file: an mkv with SubRip, an mp4 with its own text format.
        for (const auto& [name, codec] : {std::pair{"subtitled.mkv", "subrip"}, std::pair{"subtitled.mp4", "mov_text"}}) {
            const QString path = dir + "/" + name;
            if (ffmpeg({"-f", "lavfi", "-i", "testsrc=size=160x120:rate=25:duration=2", "-i", srt, "-i", srt,
                        "-map", "0:v", "-map", "1:s", "-map", "2:s", "-c:v", "libx264", "-preset", "ultrafast",
                        "-pix_fmt", "yuv420p", "-c:s", codec, "-metadata:s:s:0", "language=eng",
                        "-metadata:s:s:1", "language=ger", "-metadata:s:s:1", "title=Deutsch", path}))
                subtitled << path;
        }
    }
    static void TearDownTestSuite() { delete folder; }

    static inline QTemporaryDir* folder = nullptr;
    static inline QString languages;
    static inline QStringList subtitled;
};

TEST_F(TracksOnMpv, TheEngineListsEachAudioTrackWithItsLanguageAndTitle)
{
    if (languages.isEmpty()) GTEST_SKIP() << "ffmpeg could not make the file";
    MpvMediaPlayer player(MpvMediaPlayer::Options{false, {"ao=null"}, 15000});
    // With nothing open, the track list is empty.
    EXPECT_TRUE(player.tracks().isEmpty()) << "nothing open";
    player.setFile(languages);
    // The query forces the open. Audio ids start at 1, and the first track is selected by default.
    player.videoStreamCount();   // opened, paused
    const QList<MediaTrack> audio = ofKind(player.tracks(), Kind::Audio);
    ASSERT_EQ(audio.size(), 2);
    EXPECT_EQ(audio[0].id, 1);
    EXPECT_EQ(audio[0].language, "eng");
    EXPECT_EQ(audio[0].title, "Main");
    EXPECT_TRUE(audio[0].selected);
    EXPECT_EQ(audio[1].id, 2);
    EXPECT_EQ(audio[1].language, "fre");
    EXPECT_EQ(audio[1].title, "Commentaire");
    EXPECT_FALSE(audio[1].selected);
    EXPECT_FALSE(audio[1].external);
    EXPECT_EQ(ofKind(player.tracks(), Kind::Video).size(), 1);
}

// The choice made while the file is open and paused is what is heard, from its start; the next
// file starts with its own first track again.
TEST_F(TracksOnMpv, TheChosenAudioTrackIsTheOneHeardAndOnlyInItsFile)
{
    if (languages.isEmpty()) GTEST_SKIP() << "ffmpeg could not make the file";
    const QString out = folder->path() + "/heard.raw";
    {
        // Audio is written to one raw file as mono 48 kHz float and appended, so both plays land
        // in it in order. The block ends the player before the file is read.
        MpvMediaPlayer player(MpvMediaPlayer::Options{
            false, {"ao=pcm", "ao-pcm-file=" + out, "ao-pcm-waveheader=no", "ao-pcm-append=yes", "audio-format=float",
                    "audio-channels=mono", "audio-samplerate=48000"}, 15000});
        QSignalSpy ends(&player, &MediaPlayer::ended);
        player.setFile(languages);
        player.videoStreamCount();
        // Chosen while paused, before play, so the whole first play uses track 2.
        player.selectAudioTrack(2);
        EXPECT_EQ(selected(player, Kind::Audio), 2);
        player.play();
        ASSERT_TRUE(waitUntil([&] { return ends.count() == 1; }, 20000));
        // Opening the same file again must go back to its first track, not keep the earlier
        // choice.
        player.setFile(languages);
        player.videoStreamCount();
        EXPECT_EQ(selected(player, Kind::Audio), 1) << "the choice stays with its file";
        player.play();
        ASSERT_TRUE(waitUntil([&] { return ends.count() == 2; }, 20000));
    }
    const Sound heard = readRawFloat(out, 1, 48000);
    // Two plays of 2 s each give about 4 s; 3.5 s leaves a margin.
    ASSERT_GT(heard.seconds(), 3.5);
    // One piece is taken from each play, at 0.5 s and at 2.5 s of what was heard.
    const QVector<float> first = heard.part(0, 0.5, 1), second = heard.part(0, 2.5, 1);
    // The chosen tone must beat the other by more than 30 dB.
    EXPECT_GT(toneDb(first, 880, 48000), toneDb(first, 440, 48000) + 30) << "the French track";
    EXPECT_GT(toneDb(second, 440, 48000), toneDb(second, 880, 48000) + 30) << "the English one again";
}

TEST_F(TracksOnMpv, SubtitleTracksInsideTheFileAreListedAndChosenOrNone)
{
    // Both the mkv and the mp4 are needed.
    if (subtitled.size() < 2) GTEST_SKIP() << "ffmpeg could not make the files";
    MpvMediaPlayer player(MpvMediaPlayer::Options{false, {"ao=null"}, 15000});
    for (const QString& file : subtitled) {
        SCOPED_TRACE(file.toStdString());
        player.setFile(file);
        player.videoStreamCount();
        const QList<MediaTrack> subtitles = ofKind(player.tracks(), Kind::Subtitle);
        ASSERT_EQ(subtitles.size(), 2);
        EXPECT_EQ(subtitles[0].language, "eng");
        EXPECT_EQ(subtitles[1].language, "ger");
        if (file.endsWith(".mkv")) EXPECT_EQ(subtitles[1].title, "Deutsch");   // MP4 keeps no track titles
        // Subtitle choices are made while the file plays.
        player.play();
        player.selectSubtitleTrack(2);
        EXPECT_EQ(selected(player, Kind::Subtitle), 2);
        // 0 chooses no subtitle track.
        player.selectSubtitleTrack(0);
        EXPECT_EQ(selected(player, Kind::Subtitle), 0);
        player.selectSubtitleTrack(1);
        EXPECT_EQ(selected(player, Kind::Subtitle), 1);
        player.stop();
    }
    // None chosen in one file leaves the next to choose by its own marks.
    player.setFile(subtitled[0]);
    player.videoStreamCount();
    player.selectSubtitleTrack(0);
    // Reopening after choosing none must fall back to the track the file marks as default.
    player.setFile(subtitled[0]);
    player.videoStreamCount();
    EXPECT_EQ(selected(player, Kind::Subtitle), 1) << "the first track is marked as the file's default";
}

TEST_F(TracksOnMpv, ASubtitleFileHandedToTheEngineIsAnExternalTrack)
{
    if (subtitled.isEmpty()) GTEST_SKIP() << "ffmpeg could not make the files";
    MpvMediaPlayer player(MpvMediaPlayer::Options{false, {"ao=null"}, 15000});
    player.setFile(subtitled[0]);
    player.videoStreamCount();
    const QString ass = folder->path() + "/beside.ass";
    QFile file(ass);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A minimal ASS script with one style and one line of dialogue.
    file.write("[Script Info]\nScriptType: v4.00+\n\n[V4+ Styles]\nFormat: Name, Fontname, Fontsize\n"
               "Style: Default,Sans,20\n\n[Events]\nFormat: Layer, Start, End, Style, Text\n"
               "Dialogue: 0,0:00:00.00,0:00:01.00,Default,Beside\n");
    file.close();
    player.addSubtitleTrack(ass);
    const QList<MediaTrack> subtitles = ofKind(player.tracks(), Kind::Subtitle);
    // The two tracks inside the file plus the one added, which gets id 3 and is selected.
    ASSERT_EQ(subtitles.size(), 3);
    EXPECT_TRUE(subtitles[2].external);
    EXPECT_TRUE(subtitles[2].selected) << "handed over to be drawn";
    EXPECT_EQ(selected(player, Kind::Subtitle), 3);
}

} // namespace
