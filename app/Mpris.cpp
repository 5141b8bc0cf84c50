/*
 * Answers MPRIS calls on the session bus by calling the main window's button handlers and reading
 * the player state, then reports changes back as PropertiesChanged signals. The constructor
 * creates both adaptors and publishes the object. Only when publishing succeeds does it subscribe
 * to the PlaybackWatch signals that run announceChanges. said_ holds the property values last
 * sent, so each announcement carries only what differs. Positions cross the bus in microseconds
 * and are kept in milliseconds inside, so they are multiplied or divided by 1000 at each crossing.
 */
#include "app/Mpris.h"

#include "app/MainWindow.h"
#include "app/Moravelle.h"
#include "app/MprisAdaptors.h"
#include "desktop/MprisValues.h"
#include "library/LibraryRecord.h"
#include "platform/MediaPlayer.h"
#include "platform/MessageBus.h"
#include "playback/PlayRequest.h"
#include "playback/AudioTags.h"
#include "playback/PlaybackWatch.h"
#include "playback/Transport.h"

#include <QLabel>
#include <QSlider>

namespace {

const QString ServiceName = QStringLiteral("org.mpris.MediaPlayer2.moravelle");
const QString ObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString PlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString NoTrack = QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack");

} // namespace

Mpris::Mpris(Moravelle& app, MessageBus& bus, PlaybackWatch& watch)
    : app_(app), bus_(bus), watch_(watch)
{
    // The root adaptor is not stored: it lives as a child of this object, as the player adaptor
    // does.
    new MprisRootAdaptor(this);
    player_ = new MprisPlayerAdaptor(this);
    published_ = bus.publish(ServiceName, ObjectPath, this);
    // When another program holds the name, no signals are connected, so nothing is ever announced.
    if (!published_) return;
    // Starts from the present values so the first announcement carries only real changes.
    said_ = changingProperties();
    connect(&watch, &PlaybackWatch::statusChanged, this, &Mpris::announceChanges);
    connect(&watch, &PlaybackWatch::fileOpened, this, &Mpris::announceChanges);
    connect(&watch, &PlaybackWatch::secondPassed, this, &Mpris::announceChanges);
    // The watch reports milliseconds and MPRIS wants microseconds, for example 5000 ms goes out as
    // 5000000.
    connect(&watch, &PlaybackWatch::seeked, player_, [this](qint64 ms) { emit player_->Seeked(ms * 1000); });
}

Mpris::~Mpris()
{
    // Withdraws the name only if it was published, so a name held by another program is left
    // alone.
    if (published_) bus_.withdraw(ServiceName, ObjectPath);
}

void Mpris::raise()
{
    MainWindow& window = *app_.mainWindow;
    // A minimised window is restored first; raising it alone would leave it minimised.
    if (window.isMinimized()) window.showNormal();
    window.show();
    window.raise();
    window.activateWindow();
}

void Mpris::quit() { app_.mainWindow->closeButtonClicked(); }

QStringList Mpris::supportedMimeTypes() const
{
    return SupportedMimeTypes(app_.state.VideoExtensions, app_.state.AudioExtensions);
}

void Mpris::play() { app_.mainWindow->playButtonClicked(); }

void Mpris::pause()
{
    // The pause handler is called only while playing, so a Pause call while paused or stopped does
    // nothing.
    if (PlaybackWatch::statusOf(app_.state) == PlaybackWatch::Status::Playing) app_.mainWindow->pauseButtonClicked();
}

void Mpris::playPause()
{
    if (app_.state.FileLoaded) app_.mainWindow->pauseButtonClicked();
    else app_.mainWindow->playButtonClicked();
}

void Mpris::stop() { app_.mainWindow->stopButtonClicked(); }

void Mpris::next() { app_.mainWindow->nextButtonClicked(); }

void Mpris::previous() { app_.mainWindow->previousButtonClicked(); }

void Mpris::seek(qint64 offsetUs)
{
    if (!app_.state.FileLoaded) return;
    MediaPlayer& player = app_.player();
    // The offset is in microseconds. From 10000 ms, an offset of -15000000 gives -5000, which the
    // clamp below turns into 0.
    const qint64 target = player.position() + offsetUs / 1000;
    // Seeking past the end goes to the next track. A length of 0 or less is taken as unknown and
    // skips this check.
    if (const qint64 length = player.duration(); length > 0 && target > length) return next();
    moveTo(qMax<qint64>(0, target));
}

void Mpris::setPosition(const QString& trackId, qint64 positionUs)
{
    // A call aimed at another track id, or with a negative position, is ignored.
    if (!app_.state.FileLoaded || trackId != this->trackId() || positionUs < 0) return;
    if (const qint64 length = app_.player().duration(); length > 0 && positionUs / 1000 > length) return;
    moveTo(positionUs / 1000);
}

void Mpris::moveTo(qint64 ms)
{
    // Passes a tenth of the milliseconds, for example 90500 ms as 9050.
    SeekTo(app_, ms / 10);
    // The watch is given the position the player reports after the seek, not the one that was
    // asked for.
    watch_.movedTo(app_.player().position());
}

bool Mpris::openUri(const QString& uri)
{
    const QString file = LocalFileOfUri(uri);
    if (file.isEmpty()) return false;
    RequestOpenedFile(app_, file);
    return true;
}

void Mpris::refuse(const QDBusMessage& call, const QString& why)
{
    // The automatic reply is held back so that the error reply sent next is the only answer.
    call.setDelayedReply(true);
    bus_.connection().send(call.createErrorReply(QDBusError::NotSupported, why));
}

QString Mpris::playbackStatus() const
{
    switch (PlaybackWatch::statusOf(app_.state)) {
    case PlaybackWatch::Status::Playing: return QStringLiteral("Playing");
    case PlaybackWatch::Status::Paused: return QStringLiteral("Paused");
    case PlaybackWatch::Status::Stopped: break;
    }
    // A Stopped status breaks out of the switch, so it and any status not listed both give
    // "Stopped".
    return QStringLiteral("Stopped");
}

bool Mpris::hasTrack() const
{
    const PlayerState& state = app_.state;
    return state.FileLoaded || (state.CurrentRecord >= 0 && state.CurrentRecord < state.LibraryList.size());
}

QString Mpris::trackId() const
{
    // The id follows the watch's file number, for example file 7 gives /org/moravelle/track/7, so
    // it changes when that number changes.
    return hasTrack() ? "/org/moravelle/track/" + QString::number(watch_.fileNumber()) : NoTrack;
}

QVariantMap Mpris::metadata() const
{
    const PlayerState& state = app_.state;
    if (!hasTrack()) return {{"mpris:trackid", QVariant::fromValue(QDBusObjectPath(NoTrack))}};
    // Stopped, the track is the one Play would reopen: the current record. A file whose name the
    // library cannot hold plays without one.
    const QStringList fields = SplitRecord(state.LibraryList.value(state.CurrentRecord));
    // The current file is used when the record has no file name.
    const QString& file = fields[Field::FileName].isEmpty() ? state.CurrentFile : fields[Field::FileName];
    // The player's duration is used while it is positive; otherwise the record's stored duration
    // is used.
    const qint64 playing = state.FileLoaded ? app_.player().duration() : 0;
    KeepEmbeddedCover(app_);   // the desktop can show only a cover it finds in a file
    // The tags read when the file last opened, while they are still of this file.
    const TrackTags tags = file == state.TagsFile ? TrackTags{state.TagTitle, state.TagArtist, state.TagAlbum, state.CoverArtFile}
                                                  : TrackTags{};
    return TrackMetadata(trackId(), file, fields[Field::Pseudonym],
                         playing > 0 ? playing : StoredDurationMs(fields[Field::Duration]), tags);
}

// Reports 0 when no file is loaded.
qint64 Mpris::positionUs() const { return app_.state.FileLoaded ? app_.player().position() * 1000 : 0; }

double Mpris::volume() const
{
    // When muted the volume reads as 0, whatever the stored level is.
    if (app_.state.Muted) return 0.0;
    return double(app_.state.Volume) / VolumeMax;
}

void Mpris::setVolume(double volume)
{
    // The value is clamped to 0 to 1 and then scaled and rounded, so 1.7 is set as VolumeMax.
    SetVolume(app_, qRound(qBound(0.0, volume, 1.0) * VolumeMax), false);   // the mute ends, as at a click on the bar
    // Announced at once, without waiting for the watch's next signal.
    announceChanges();
}

bool Mpris::canPlay() const { return app_.state.FileLoaded || !app_.state.LibraryList.isEmpty(); }

bool Mpris::canPause() const { return app_.state.FileLoaded; }

bool Mpris::canSeek() const { return app_.state.FileLoaded; }

QVariantMap Mpris::changingProperties() const
{
    return {{"PlaybackStatus", playbackStatus()}, {"Metadata", metadata()}, {"Volume", volume()},
            {"CanPlay", canPlay()}, {"CanPause", canPause()}, {"CanSeek", canSeek()}};
}

void Mpris::announceChanges()
{
    const QVariantMap now = changingProperties();
    QVariantMap changed;
    for (auto property = now.cbegin(); property != now.cend(); ++property)
        if (said_.value(property.key()) != property.value()) changed.insert(property.key(), property.value());
    if (changed.isEmpty()) return;
    // said_ is replaced only when something is sent, so an unchanged state sends nothing.
    said_ = now;
    QDBusMessage signal = QDBusMessage::createSignal(ObjectPath, "org.freedesktop.DBus.Properties", "PropertiesChanged");
    // The arguments are the interface name, the changed values, and an empty list of invalidated
    // properties.
    signal << PlayerInterface << changed << QStringList();
    bus_.connection().send(signal);
}
