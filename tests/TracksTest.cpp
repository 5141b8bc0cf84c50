// The playing file's own audio and subtitle tracks: their menus, their keys, the audio pin
// and our subtitle overlay over the file's own subtitles, on the scripted engine.
#include "app/MainWindow.h"
#include "app/flash/NoticeWindow.h"
#include "library/LibraryRecord.h"
#include "platform/ShadowLabel.h"
#include "playback/Tracks.h"
#include "support/ScriptedServices.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using Kind = MediaTrack::Kind;

// Tests the playing file's own audio and subtitle tracks on the scripted engine. The fixture plays
// film.mkv with FilmTracks; open() emits aboutToShow on the main menu and then on the sub-menu,
// and choose() triggers an item by its text. Choices, keys, the audio pin and our own subtitle
// files are checked through the engine calls the scripted player logs, the flash notice and the
// player state. Subtitle track 0 selects none.
const QList<MediaTrack> FilmTracks = {
    {Kind::Video, 1, {}, {}, true, false},
    {Kind::Audio, 1, "eng", "Main", true, false},
    {Kind::Audio, 2, "fre", "Commentaire", false, false},
    {Kind::Subtitle, 1, "eng", {}, true, false},
    {Kind::Subtitle, 2, "ger", "Deutsch & Co", false, false},
};

class Tracks : public testing::Test {
protected:
    TestPlayer t;
    QString film;
    MainWindow& form() { return *t.app->mainWindow; }
    QString notice() { return t.app->noticeWindow->FlashLabel->text(); }
    void SetUp() override
    {
        t.ticks(1);
        t.player.trackList = FilmTracks;
        film = t.makeFile("film.mkv");
        play(film);
    }
    void play(const QString& f)
    {
        t.state().PendingFile = f;
        t.ticks(6);
    }
    // The sub-menu as the user opens it: its items' texts, "*" before the checked one.
    QStringList open(const char* name)
    {
        // The sub-menu is read only after both aboutToShow signals, as a user opening it would
        // fire them.
        QMenu* menu = form().mainMenu->findChild<QMenu*>(name);
        emit form().mainMenu->aboutToShow();
        emit menu->aboutToShow();
        QStringList items;
        for (QAction* item : menu->actions())
            if (!item->isSeparator()) items << (item->isChecked() ? "*" : "") + item->text();
        return items;
    }
    void choose(const char* menuName, const QString& text)
    {
        open(menuName);
        for (QAction* item : form().mainMenu->findChild<QMenu*>(menuName)->actions())
            if (item->text() == text) return item->trigger();
        ADD_FAILURE() << "no item " << text.toStdString();
    }
    // CurrentRecord indexes the library list at the record of the playing file.
    QString pinField() { return SplitRecord(t.state().LibraryList[t.state().CurrentRecord])[Field::AudioTrackPin]; }
};

TEST_F(Tracks, TheMenusListTheFilesTracksAndChoosingOneSelectsItWithItsNotice)
{
    // The checked item is the playing track, and the tracks are followed by the next-track command
    // with its # key and the two pin commands.
    EXPECT_EQ(open("audioTrackMenu"),
              (QStringList{"*1: English - Main", "2: French - Commentaire", "Next Audio Track\t#",
                           "Pin Current Audio Track to this File", "Unpin Audio Track from this File"}));
    choose("audioTrackMenu", "2: French - Commentaire");
    EXPECT_EQ(t.player.callsTo("selectAudioTrack("), QStringList{"selectAudioTrack(2)"});
    EXPECT_EQ(notice(), "Audio Track 2: French - Commentaire");
    EXPECT_EQ(open("audioTrackMenu").mid(0, 2), (QStringList{"1: English - Main", "*2: French - Commentaire"}));

    EXPECT_EQ(open("subtitleTrackMenu"),
              (QStringList{"None", "*1: English", "2: German - Deutsch && Co", "Next Subtitle Track\tJ"}));
    choose("subtitleTrackMenu", "None");
    EXPECT_EQ(t.player.callsTo("selectSubtitleTrack("), QStringList{"selectSubtitleTrack(0)"});
    EXPECT_EQ(notice(), "Subtitle Track: None");
    EXPECT_FALSE(t.state().SubtitlesOn) << "none chosen leaves the switch as it is";
    choose("subtitleTrackMenu", "2: German - Deutsch && Co");
    EXPECT_EQ(notice(), "Subtitle Track 2: German - Deutsch & Co");
    EXPECT_TRUE(t.state().SubtitlesOn) << "a track chosen is a track to be seen";
    EXPECT_TRUE(form().subtitlesOnAction->isChecked());
    // Choosing a track also tells the engine to show its subtitle tracks.
    EXPECT_EQ(t.player.callsTo("setSubtitleTracksVisible(").last(), "setSubtitleTracksVisible(1)");

    form().stopButtonClicked();
    emit form().mainMenu->aboutToShow();
    EXPECT_FALSE(form().mainMenu->findChild<QMenu*>("audioTrackMenu")->menuAction()->isEnabled()) << "nothing plays";
    EXPECT_FALSE(form().mainMenu->findChild<QMenu*>("subtitleTrackMenu")->menuAction()->isEnabled());
}

TEST_F(Tracks, TheKeysStepThroughTheTracksAudioRoundAndSubtitlesThroughNone)
{
    const struct { char key; const char* call; const char* notice; } presses[] = {
        {'#', "selectAudioTrack(2)", "Audio Track 2: French - Commentaire"},
        {'#', "selectAudioTrack(1)", "Audio Track 1: English - Main"},
        {'j', "selectSubtitleTrack(1)", "Subtitle Track 1: English"},   // off: the chosen one is seen first
        {'j', "selectSubtitleTrack(2)", "Subtitle Track 2: German - Deutsch & Co"},
        {'j', "selectSubtitleTrack(0)", "Subtitle Track: None"},
        {'j', "selectSubtitleTrack(1)", "Subtitle Track 1: English"},
    };
    for (const auto& press : presses) {
        // # is typed with Shift. Audio steps 1, 2 and back to 1, while j steps the subtitles 1, 2,
        // none and back to 1.
        QTest::keyClick(&form(), press.key, press.key == '#' ? Qt::ShiftModifier : Qt::NoModifier);
        // filter("select") keeps every selection call logged, so the last one is the call this key
        // made.
        EXPECT_EQ(t.player.calls.filter("select").last(), press.call) << press.notice;
        EXPECT_EQ(notice(), press.notice);
    }
    EXPECT_TRUE(form().subtitlesOnAction->isChecked()) << "the first step switched them on";

    t.player.trackList = {FilmTracks[0]};
    play(t.makeFile("silent film.mkv"));
    const qsizetype calls = t.player.calls.size();
    QTest::keyClick(&form(), '#', Qt::ShiftModifier);
    EXPECT_EQ(notice(), "This file has no audio track");
    QTest::keyClick(&form(), 'j');
    EXPECT_EQ(notice(), "This file has no subtitle tracks");
    // With only a video track, neither key makes a selection call; each only gives its notice.
    EXPECT_TRUE(t.player.calls.mid(calls).filter("select").isEmpty());
}

TEST_F(Tracks, APinnedAudioTrackIsWrittenAndPlayedFromTheNextOpensStart)
{
    choose("audioTrackMenu", "2: French - Commentaire");
    choose("audioTrackMenu", "Pin Current Audio Track to this File");
    EXPECT_EQ(pinField(), "2");
    EXPECT_EQ(notice(), "This File's Audio Track Now 2: French - Commentaire");

    play(t.makeFile("other.mkv"));
    t.player.trackList = FilmTracks;   // the engine opens every file on its first track
    t.player.calls.clear();
    play(film);
    const QStringList& calls = t.player.calls;
    ASSERT_TRUE(calls.contains("selectAudioTrack(2)"));
    EXPECT_LT(calls.indexOf("selectAudioTrack(2)"), calls.indexOf("play()")) << "never a sound of the other track";
    EXPECT_EQ(t.state().AudioTrack, 2);
    // Opening a pinned file announces the pin with a notice of its own.
    EXPECT_EQ(notice(), "Pinned Audio Track 2: French - Commentaire");

    choose("audioTrackMenu", "Unpin Audio Track from this File");
    EXPECT_EQ(pinField(), "");
    EXPECT_EQ(notice(), "Audio Track for this file now Default.");
    t.player.calls.clear();
    play(film);
    // Once unpinned, the film opens with no selection call, on the engine's default track.
    EXPECT_TRUE(t.player.callsTo("selectAudioTrack(").isEmpty());
}

TEST_F(Tracks, ARecordOfAnOlderVersionOrAPinTheFileLacksPlaysTheFilesOwnTrack)
{
    const struct { const char* what; int fields; const char* pin; } records[] = {
        {"21 fields, no pin field", 21, nullptr},
        {"a pin of a track that is not there", 22, "7"},
    };
    for (const auto& record : records) {
        const QString f = t.makeFile(QString("%1.mkv").arg(record.what));
        // QStringList(n) gives n empty fields. 21 fields leave out the pin field, and 22 fields
        // hold a pin to a track the file lacks.
        QStringList fields(record.fields);
        fields[Field::LastPlayed] = "20250101120000";
        fields[Field::FileName] = f;
        fields[Field::Playlist] = "none";
        fields[Field::ViewCount] = "3";
        if (record.pin) fields[Field::AudioTrackPin] = record.pin;
        // The fields are joined with FieldSeparator and one more is appended at the end.
        t.state().LibraryList << fields.join(FieldSeparator) + FieldSeparator;
        t.player.calls.clear();
        play(f);
        EXPECT_EQ(t.state().CurrentFile, f) << record.what;
        EXPECT_TRUE(t.player.callsTo("selectAudioTrack(").isEmpty()) << record.what;
        EXPECT_EQ(t.state().AudioTrack, 1) << record.what;
        // The view count of 3 in the record must still rise by one on opening.
        EXPECT_EQ(SplitRecord(t.state().LibraryList[t.state().CurrentRecord])[Field::ViewCount], "4") << record.what;
    }
}

TEST_F(Tracks, OurSubtitleFileBesideTheFilmWinsOverTheFilesOwnTrack)
{
    MediaTrack beside{Kind::Subtitle, 3, {}, "film.ass", true, true};
    // In this list the file's own English subtitle track is unselected and track 3, from film.ass,
    // is added.
    QList<MediaTrack> drawnBesideByTheEngine = FilmTracks;
    drawnBesideByTheEngine[3].selected = false;
    drawnBesideByTheEngine << beside;
    const struct { const char* what; QList<MediaTrack> tracks; const char* srt; bool dropped; int drawn; } cases[] = {
        {"no subtitle file beside", FilmTracks, nullptr, false, 1},
        {"a SubRip file beside", FilmTracks, "a.srt", false, 0},
        {"a SubRip file dropped while playing", FilmTracks, nullptr, true, 0},
        {"a file the engine draws beside", drawnBesideByTheEngine, nullptr, false, 3},
    };
    for (const auto& c : cases) {
        t.player.trackList = c.tracks;
        const QString f = t.makeFile(QString(c.what) + ".mkv");
        if (c.srt) t.makeFile(QString(c.what) + ".srt", "1\n00:00:01,000 --> 00:00:02,000\nOurs\n\n");
        play(f);
        if (c.dropped) form().filesDropped({t.makeFile("dropped.srt", "1\n00:00:01,000 --> 00:00:02,000\nOurs\n\n")});
        // SubtitleTrack 0 means our overlay draws the loaded list. Otherwise it is the engine's
        // track: 1 by default, or 3 for the file the engine draws.
        EXPECT_EQ(t.state().SubtitleTrack, c.drawn) << c.what;
        EXPECT_EQ(!t.state().SubtitleList.isEmpty(), c.drawn == 0) << c.what;
    }
}

TEST(TrackDescription, NamesTheLanguageAndTheTitle)
{
    // Two- and three-letter codes and a code with a region give the language name. und shows only
    // the title, and an unknown code is shown as it is.
    const struct { const char* language; const char* title; const char* description; } cases[] = {
        {"eng", "Main", "English - Main"}, {"fre", "", "French"},     {"fra", "", "French"},
        {"de", "", "German"},              {"pt-BR", "", "Portuguese"}, {"und", "Stereo", "Stereo"},
        {"", "", ""},                      {"qqq", "", "qqq"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrackDescription({Kind::Audio, 1, c.language, c.title, false, false}), c.description) << c.language;
}

} // namespace
