// The player on a session bus of the test's own: MPRIS calls reach the buttons' handlers, its
// properties and signals follow playback, and the screensaver is held only while a video plays.
#include "app/MainWindow.h"
#include "library/LibraryRecord.h"
#include "app/PlaylistEditor.h"
#include "support/PrivateBus.h"
#include "support/Records.h"
#include "support/ScriptedServices.h"
#include "support/Wait.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// The bus name the player is expected to own; every call and signal match in this suite goes to
// this name and Path.
const QString Service = "org.mpris.MediaPlayer2.moravelle";
const QString Path = "/org/mpris/MediaPlayer2";
const QString Player = "org.mpris.MediaPlayer2.Player";

// What the player said on the bus.
class BusLog : public QObject {
    Q_OBJECT
public:
    // Each entry is the changed-properties map of one PropertiesChanged signal; propertiesChanged
    // drops other interfaces, so after a clear, index 0 is the first Player change.
    QList<QVariantMap> changes;   // PropertiesChanged of the Player interface
    // Positions carried by Seeked signals, in microseconds as sent, e.g. 15000000 for 15 s.
    QList<qlonglong> seeks;
public slots:
    void propertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList&)
    {
        if (interface == Player) changes << changed;
    }
    void seeked(qlonglong position) { seeks << position; }
};

// Stands in for the desktop's org.freedesktop.ScreenSaver.
class StandInScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
public:
    // Cookies handed out and not yet released; its size is the number of holds in force, which the
    // screensaver test compares after each step.
    QList<uint> held;
    // One entry per Inhibit call, kept after the hold is released, so its length counts every
    // Inhibit made.
    QStringList askedBy;
public slots:
    // Pre-incrementing last_ hands out cookies 1, 2, 3 and so on, so no cookie is 0 and each is
    // distinct within one fixture.
    uint Inhibit(const QString& application, const QString&)
    {
        askedBy << application;
        held << ++last_;
        return last_;
    }
    // An unknown or already released cookie leaves held unchanged.
    void UnInhibit(uint cookie) { held.removeAll(cookie); }

private:
    uint last_ = 0;
};

// The player and the test's client use separate connections to the private bus, so calls and
// signals really travel over the daemon.
class OnTheBus : public SuiteOnAPrivateBus {
protected:
    void SetUp() override
    {
        // Without a running daemon the whole suite is skipped, not failed.
        if (!bus->started()) GTEST_SKIP() << "dbus-daemon is not there";
        client = bus->connect();
        t = std::make_unique<TestPlayer>(QStringList{}, QString(), bus->connect());
        t->ticks(1);
        // Both signals land in log; tests clear it before an action and then poll for the next
        // entry.
        client.connect(Service, Path, "org.freedesktop.DBus.Properties", "PropertiesChanged", &log,
                       SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
        client.connect(Service, Path, Player, "Seeked", &log, SLOT(seeked(qlonglong)));
    }

    // The reply may be an ErrorMessage; tests check type() to tell acceptance from refusal.
    QDBusMessage call(const QString& method, const QVariantList& arguments = {})
    {
        return busCall(client, Service, Path, Player, method, arguments);
    }
    // Read over the bus, so the value is what a desktop would see.
    QVariant property(const QString& name) { return busProperty(client, Service, Path, Player, name); }
    // Queues the file as a play request and runs six ticks, the count these tests rely on for a
    // file to be loaded.
    void play(const QString& file)
    {
        t->state().PendingFile = file;
        t->ticks(6);
    }

    QDBusConnection client{QString()};
    std::unique_ptr<TestPlayer> t;
    BusLog log;
};

TEST_F(OnTheBus, MethodsReachTheButtonsHandlers)
{
    t->player.durationMs = 60000;
    const QString film = t->makeFile("summer holiday.mp4");
    const QString other = t->makeFile("winter.mkv");

    // OpenUri is a play request for a local file, percent-decoded; anything else is refused.
    EXPECT_EQ(call("OpenUri", {QUrl::fromLocalFile(film).toString(QUrl::FullyEncoded)}).type(), QDBusMessage::ReplyMessage);
    // OpenUri only queues the file: PendingFile holds the decoded path, and loading takes the
    // ticks that follow.
    EXPECT_EQ(t->state().PendingFile, film);
    t->ticks(6);
    ASSERT_TRUE(t->state().FileLoaded);
    EXPECT_EQ(t->state().CurrentFile, film);
    // A remote scheme, a file URL with a host and a bare relative name are each refused, and none
    // leaves a pending request.
    for (const char* refused : {"http://example.com/film.mp4", "file://elsewhere/film.mp4", "summer holiday.mp4"}) {
        EXPECT_EQ(call("OpenUri", {QString(refused)}).type(), QDBusMessage::ErrorMessage) << refused;
        EXPECT_TRUE(t->state().PendingFile.isEmpty()) << refused;
    }

    // Two PlayPause calls must toggle Paused and end on pause() and then resume(), as the pause
    // button does.
    call("PlayPause");
    EXPECT_TRUE(t->state().Paused);
    EXPECT_EQ(t->player.calls.last(), "pause()");
    call("PlayPause");
    EXPECT_FALSE(t->state().Paused);
    EXPECT_EQ(t->player.calls.last(), "resume()");

    // Seek moves by the offset (microseconds) from where the player is, and says so.
    t->player.positionMs = 10000;
    // 10000 ms plus 5000000 µs gives setPosition(15000); Seeked then reports 15000 ms back in
    // microseconds, 15000000.
    call("Seek", {qlonglong(5000000)});
    EXPECT_EQ(t->player.callsTo("setPosition").last(), "setPosition(15000)");
    EXPECT_TRUE(waitUntil([&] { return !log.seeks.isEmpty(); }, 5000));
    EXPECT_EQ(log.seeks.value(0), 15000000);

    // Next walks the editor's list as the Next button does.
    play(other);
    PlaylistEditor& editor = *t->app->playlistEditor;
    // Opening the category fills the editor's rows; at least two are needed so Next from row 0 has
    // a row to move to.
    editor.CatBoxClicked();
    ASSERT_GE(editor.rows().size(), 2);
    editor.setItemIndex(0);
    const QString following = SplitRecord(editor.rows()[1])[Field::FileName];
    call("Next");
    EXPECT_EQ(t->state().PendingFile, following);
    EXPECT_EQ(editor.itemIndex(), 1);
}

TEST_F(OnTheBus, StatusAndMetadataFollowPlayPauseAndStop)
{
    EXPECT_EQ(property("PlaybackStatus").toString(), "Stopped");
    EXPECT_EQ(property("Metadata").toMap().value("mpris:trackid").value<QDBusObjectPath>().path(),
              "/org/mpris/MediaPlayer2/TrackList/NoTrack");

    const QString film = t->makeFile("holiday 2019.mkv");
    // The record's length "00:42:10" is 2530 s, matching durationMs 2530000; the Pseudonym lets
    // the title check tell it from the file name.
    QStringList fields = SplitRecord(TestRecord("20250101120000", film, "0", "00:42:10", "none"));
    fields[Field::Pseudonym] = "Our Holiday";
    t->state().LibraryList << JoinRecord(fields);
    t->player.durationMs = 2530000;

    const struct {
        const char* step;
        std::function<void()> act;
        QString status;
    } steps[] = {
        {"play", [&] { play(film); }, "Playing"},
        {"pause", [&] { t->app->mainWindow->pauseButtonClicked(); }, "Paused"},
        {"resume", [&] { t->app->mainWindow->pauseButtonClicked(); }, "Playing"},
        {"stop", [&] { t->app->mainWindow->stopButtonClicked(); }, "Stopped"},
    };
    // Each step is checked both by the property and by the first PropertiesChanged after the
    // clear, so a status that changes without a signal fails.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        log.changes.clear();
        step.act();
        t->ticks(1);
        EXPECT_EQ(property("PlaybackStatus").toString(), step.status);
        EXPECT_TRUE(waitUntil([&] { return !log.changes.isEmpty(); }, 5000));
        EXPECT_EQ(log.changes.value(0).value("PlaybackStatus").toString(), step.status);
        // Stopped, the metadata still names the file that Play would reopen.
        const QVariantMap metadata = property("Metadata").toMap();
        EXPECT_EQ(metadata.value("mpris:trackid").value<QDBusObjectPath>().path(), "/org/moravelle/track/1");
        EXPECT_EQ(metadata.value("xesam:title").toString(), "Our Holiday");
        EXPECT_EQ(metadata.value("xesam:url").toString(), QUrl::fromLocalFile(film).toString(QUrl::FullyEncoded));
        // mpris:length is in microseconds: 2530000 ms × 1000 = 2530000000.
        EXPECT_EQ(metadata.value("mpris:length").toLongLong(), 2530000000LL);
    }
}

TEST_F(OnTheBus, AnAudioFilesTagsAndCoverNameItInTheTitleAndTheMetadata)
{
    const QString song = t->makeFile("01 track.mp3");
    const QString cover = t->makeFile("cover.jpg");
    const QString film = t->makeFile("film.mkv");
    t->player.durationMs = 180000;
    // Title, artist and album, in the order the status label joins them with " - ".
    t->player.tagList = {"Morning Song", "The Larks", "Dawn Chorus"};
    // With no video stream the file counts as audio, so its tags are read.
    t->player.videoStreams = 0;
    t->player.coverArt = true;
    t->player.coverFile = cover;
    play(song);
    ASSERT_TRUE(t->state().FileLoaded);
    EXPECT_EQ(t->app->mainWindow->statusLabel->text(), "Playing: Morning Song - The Larks - Dawn Chorus");
    t->app->mainWindow->pauseButtonClicked();
    EXPECT_EQ(t->app->mainWindow->statusLabel->text(), "Paused: Morning Song - The Larks - Dawn Chorus");
    t->app->mainWindow->pauseButtonClicked();
    QVariantMap metadata = property("Metadata").toMap();
    EXPECT_EQ(metadata.value("xesam:title").toString(), "Morning Song");
    EXPECT_EQ(metadata.value("xesam:artist").toStringList(), QStringList{"The Larks"});
    EXPECT_EQ(metadata.value("xesam:album").toString(), "Dawn Chorus");
    EXPECT_EQ(metadata.value("mpris:artUrl").toString(), QUrl::fromLocalFile(cover).toString());
    EXPECT_EQ(metadata.value("xesam:url").toString(), QUrl::fromLocalFile(song).toString(QUrl::FullyEncoded));

    // Stopped, Play would reopen the same song: it keeps its tags.
    t->app->mainWindow->stopButtonClicked();
    t->ticks(1);
    EXPECT_EQ(property("Metadata").toMap().value("xesam:artist").toStringList(), QStringList{"The Larks"});

    // Only a title tag: the rest is left out, and a film's tags are not read at all.
    t->player.tagList = {"Untitled Hum", "", ""};
    t->player.coverArt = false;
    t->player.coverFile.clear();
    play(song);
    EXPECT_EQ(t->app->mainWindow->statusLabel->text(), "Playing: Untitled Hum");
    metadata = property("Metadata").toMap();
    // Empty artist and album tags leave their keys out rather than sending empty strings.
    EXPECT_FALSE(metadata.contains("xesam:artist"));
    EXPECT_FALSE(metadata.contains("mpris:artUrl"));

    // A cover inside the song: once the engine has its picture, it is written to the player's own
    // cache at its own size and named, a second later on the bus too; nothing goes beside the song.
    t->player.coverArt = true;
    play(song);
    EXPECT_FALSE(property("Metadata").toMap().contains("mpris:artUrl")) << "no picture decoded yet";
    // This 90 × 60 frame stands for the decoded picture; the written file must keep those
    // dimensions.
    t->player.frame = QImage(90, 60, QImage::Format_RGB32);
    t->player.frame.fill(Qt::darkGreen);
    log.changes.clear();
    t->ticks(101);
    // The Metadata map inside a signal arrives as a QDBusArgument and needs qdbus_cast before its
    // keys can be read.
    const auto announcedArt = [&] {
        for (const QVariantMap& change : log.changes)
            if (change.contains("Metadata"))
                return qdbus_cast<QVariantMap>(change.value("Metadata").value<QDBusArgument>()).value("mpris:artUrl").toString();
        return QString();
    };
    ASSERT_TRUE(waitUntil([&] { return !announcedArt().isEmpty(); }, 5000));
    const QString artUrl = announcedArt();
    const QString written = QUrl(artUrl).toLocalFile();
    // The cover goes under the test folder's cache directory.
    EXPECT_TRUE(written.startsWith(t->folder.path() + "/cache/")) << artUrl.toStdString();
    EXPECT_EQ(QImage(written).size(), QSize(90, 60));
    EXPECT_EQ(property("Metadata").toMap().value("mpris:artUrl").toString(), artUrl);
    // The song's folder still holds exactly three files, so nothing was written beside the song.
    EXPECT_EQ(QDir(QFileInfo(song).path()).entryList(QDir::Files).size(), 3) << "only the song, cover.jpg and the film";
    // Written once while the song is open; the next open writes it anew.
    QFile::remove(written);
    // Removing the written file changes neither the announced URL nor, on reading the property,
    // rewrites the file.
    EXPECT_EQ(property("Metadata").toMap().value("mpris:artUrl").toString(), artUrl);
    EXPECT_FALSE(QFileInfo::exists(written));
    t->player.frame = QImage();
    t->player.coverArt = false;

    // A video stream keeps the film's tags unread: the title falls back to the file name and no
    // album appears.
    t->player.videoStreams = 1;
    play(film);
    EXPECT_EQ(t->app->mainWindow->statusLabel->text(), "Playing: film.mkv");
    metadata = property("Metadata").toMap();
    EXPECT_EQ(metadata.value("xesam:title").toString(), "film.mkv");
    EXPECT_FALSE(metadata.contains("xesam:album"));
}

class ScreenSaverOnTheBus : public OnTheBus {
protected:
    void SetUp() override
    {
        OnTheBus::SetUp();
        // A skipped base SetUp leaves no bus to register on.
        if (IsSkipped()) return;
        service = bus->connect();
        // The object is exported before the name is claimed, so a call arriving under the name
        // finds it.
        ASSERT_TRUE(service.registerObject("/org/freedesktop/ScreenSaver", &screenSaver, QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(service.registerService("org.freedesktop.ScreenSaver"));
    }
    QDBusConnection service{QString()};
    StandInScreenSaver screenSaver;
};

TEST_F(ScreenSaverOnTheBus, HeldWhileAVideoPlaysOnly)
{
    const QString film = t->makeFile("film.mkv");
    const QString song = t->makeFile("song.mp3");
    MainWindow& window = *t->app->mainWindow;
    const struct {
        const char* step;
        std::function<void()> act;
        int held;
    } steps[] = {
        {"play a video", [&] { play(film); }, 1},
        {"pause", [&] { window.pauseButtonClicked(); }, 0},
        {"resume", [&] { window.pauseButtonClicked(); }, 1},
        {"stop", [&] { window.stopButtonClicked(); }, 0},
        {"play an audio file", [&] { t->player.videoStreams = 0; play(song); }, 0},
        {"the video again", [&] { t->player.videoStreams = 1; play(film); }, 1},
        {"its end", [&] { t->player.raiseStop(); }, 0},
        {"and again", [&] { play(film); }, 1},
        {"close", [&] { window.close(); }, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        step.act();
        t->ticks(1);
        // Holds and releases arrive over the bus, so the count is polled up to 5 s before the
        // settle wait and recheck.
        EXPECT_TRUE(waitUntil([&] { return screenSaver.held.size() == step.held; }, 5000))
            << screenSaver.held.size() << " held";
        waitUntil([] { return false; }, 50);   // nothing more arrives
        EXPECT_EQ(screenSaver.held.size(), step.held);
    }
    // Four steps end with a hold (play, resume, the video again, and again), hence four Inhibit
    // calls.
    EXPECT_EQ(screenSaver.askedBy, QStringList(4, "Moravelle"));
}

TEST_F(OnTheBus, WithoutAScreenSaverServiceNothingFails)
{
    // No screensaver service exists in this fixture, so the Inhibit request gets an error reply.
    play(t->makeFile("film.mkv"));
    waitUntil([] { return false; }, 200);   // the refusal comes back
    t->app->mainWindow->pauseButtonClicked();
    t->ticks(1);
    // The refusal must raise no info dialog, and the pause still shows on the bus.
    EXPECT_TRUE(t->dialogs.infos.isEmpty());
    EXPECT_EQ(property("PlaybackStatus").toString(), "Paused");
}

} // namespace

#include "DesktopBusTest.moc"
