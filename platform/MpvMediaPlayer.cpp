/*
 * Plays files through a libmpv engine that is made on first use, and answers for its tracks,
 * chapters, tags, delays, audio devices and frames. core() builds and starts the engine with the
 * options gathered so far; mpv's wake-up callback queues drainEvents on this object's thread, and
 * handle() keeps entryId_, the playlist entry of the file we opened, so that events about any
 * other entry are ignored. ensureOpened() loads the named file paused and pumps events itself
 * until it is loaded or refused, and the stream queries call it first. Properties and commands go
 * through coreIfAvailable(), so without libmpv they do nothing.
 */
#include "platform/MpvMediaPlayer.h"
#include "platform/PictureCrop.h"
#include "platform/MpvLibrary.h"
#include "platform/MpvView.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <clocale>
#include <cmath>

namespace {

QString nodeString(const mpv_node& node)
{
    return node.format == MPV_FORMAT_STRING ? QString::fromUtf8(node.u.string) : QString();
}

// A double is truncated toward zero (2.9 gives 2); any other format reads as 0.
qint64 nodeInt(const mpv_node& node)
{
    if (node.format == MPV_FORMAT_INT64) return node.u.int64;
    if (node.format == MPV_FORMAT_DOUBLE) return qint64(node.u.double_);
    return 0;
}

// The map's value under key, or nullptr.
const mpv_node* member(const mpv_node& map, const char* key)
{
    // A linear search over the keys; the returned pointer points into the map's storage and is
    // valid only until that node is freed.
    if (map.format != MPV_FORMAT_NODE_MAP) return nullptr;
    for (int i = 0; i < map.u.list->num; ++i)
        if (qstrcmp(map.u.list->keys[i], key) == 0) return &map.u.list->values[i];
    return nullptr;
}

// Reads a property as a node and hands each array element to `each`.
template <typename Each>
void forEachInList(mpv_handle* mpv, const char* property, Each each)
{
    mpv_node list;
    // The node is freed only when it was read; `each` must not keep pointers into the elements
    // after it returns.
    if (libmpv().get_property(mpv, property, MPV_FORMAT_NODE, &list) < 0) return;
    if (list.format == MPV_FORMAT_NODE_ARRAY)
        for (int i = 0; i < list.u.list->num; ++i) each(list.u.list->values[i]);
    libmpv().free_node_contents(&list);
}

} // namespace

MpvMediaPlayer::MpvMediaPlayer(const Options& options, QObject* parent)
    : MediaPlayer(parent), options_(options), view_(new MpvView(this))
{
}

MpvMediaPlayer::~MpvMediaPlayer()
{
    // The renderer is released while the engine still exists, and the wake-up callback is cleared
    // so that mpv queues no drain for an object being destroyed.
    if (view_) {
        view_->releaseRenderer();
        delete view_.data();
    }
    if (!mpv_) return;
    libmpv().set_wakeup_callback(mpv_, nullptr, nullptr);
    libmpv().terminate_destroy(mpv_);
}

// The engine starts at its first use, so that loading it never delays the window.
mpv_handle* MpvMediaPlayer::core()
{
    if (mpv_) return mpv_;
    std::setlocale(LC_NUMERIC, "C");   // libmpv refuses to start under any other numeric locale
    const MpvApi& mpv = libmpv();
    mpv_handle* handle = mpv.create();
    // libmpv() above throws MediaError when the library is missing; both failures reach the caller
    // of core().
    if (!handle) throw MediaError("mpv could not be created");
    mpv.set_option_string(handle, "vo", options_.render ? "libmpv" : "null");
    mpv.set_option_string(handle, "keepaspect", "no");
    // Probing decoders on a machine without a GPU device would only load unused drivers.
    mpv.set_option_string(handle, "hwdec", gpuDevicePresent() ? "auto-safe" : "no");
    mpv.set_option_string(handle, "idle", "yes");
    mpv.set_option_string(handle, "keep-open", "no");
    mpv.set_option_string(handle, "terminal", "no");
    mpv.set_option_string(handle, "input-default-bindings", "no");
    mpv.set_option_string(handle, "osc", "no");
    mpv.set_option_string(handle, "ytdl", "no");
    mpv.set_option_string(handle, "sub-auto", "no");   // subtitles are ours to draw
    // An audio file shows its cover art: its own picture first, else a cover.jpg or folder.jpg beside it.
    if (mpv.set_option_string(handle, "audio-display", "embedded-first") < 0)
        mpv.set_option_string(handle, "audio-display", "attachment");
    mpv.set_option_string(handle, "cover-art-auto", "exact");
    // The player draws its own controls and reads its own keys: none of mpv's scripts, console or profiles.
    for (const char* off : {"load-scripts", "load-stats-overlay", "load-osd-console", "load-auto-profiles",
                            "input-terminal", "osd-bar"})
        mpv.set_option_string(handle, off, "no");
    mpv.set_option_string(handle, "config", "no");
    // Options set before initialize take effect at start: the speed and crop asked for before the
    // engine existed are carried into it here.
    mpv.set_option_string(handle, "speed", QByteArray::number(effects_.speed).constData());
    for (const auto& [name, value] : cropOptions_) mpv.set_option_string(handle, name, value.toUtf8().constData());
    // Each extra option is split at its first '=' into name and value.
    for (const QString& option : options_.mpvOptions) {
        const int eq = int(option.indexOf('='));
        mpv.set_option_string(handle, option.left(eq).toUtf8().constData(), option.mid(eq + 1).toUtf8().constData());
    }
    // A handle that fails to initialise is destroyed at once, and mpv_ stays null so the next call
    // tries again.
    if (mpv.initialize(handle) < 0) {
        mpv.terminate_destroy(handle);
        throw MediaError("mpv could not be initialised");
    }
    mpv.observe_property(handle, 0, "time-pos", MPV_FORMAT_DOUBLE);
    mpv.observe_property(handle, 0, "duration", MPV_FORMAT_DOUBLE);
    // Runs on mpv's thread; the flag lets only one drain wait in the queue at a time, and it is
    // cleared before draining so that a wake-up during the drain queues another.
    mpv.set_wakeup_callback(handle, [](void* context) {
        auto self = static_cast<MpvMediaPlayer*>(context);
        if (self->wakeupQueued_.exchange(true)) return;
        QMetaObject::invokeMethod(self, [self] {
            self->wakeupQueued_ = false;
            self->drainEvents();
        }, Qt::QueuedConnection);
    }, this);
    // mpv_ is set before applyDevice, since applyDevice reaches the engine through core() again
    // and would otherwise start a second one.
    mpv_ = handle;
    if (!device_.isEmpty()) applyDevice();   // a device chosen before the engine started
    return mpv_;
}

QWidget* MpvMediaPlayer::view() { return view_; }

void MpvMediaPlayer::command(const QStringList& args)
{
    // The UTF-8 copies are kept in a list for the whole call so that the pointers handed to mpv
    // stay valid; argv ends with the null mpv expects.
    QList<QByteArray> utf8;
    for (const QString& arg : args) utf8 << arg.toUtf8();
    QList<const char*> argv;
    for (const QByteArray& arg : utf8) argv << arg.constData();
    argv << nullptr;
    if (mpv_handle* handle = coreIfAvailable()) libmpv().command(handle, argv.data());
}

void MpvMediaPlayer::setPictureCrop(const QRect& picture)
{
    const PictureCrop crop = CropFor(view_ ? view_->size() : QSize(), picture);
    const QList<std::pair<const char*, QString>> options = {
        {"keepaspect", crop.keepAspect ? "yes" : "no"},
        {"video-aspect-override", crop.keepAspect ? QString::number(crop.aspect, 'g', 10) : "-1"},
        {"video-scale-x", QString::number(crop.scaleX, 'g', 10)},
        {"video-scale-y", QString::number(crop.scaleY, 'g', 10)},
        {"video-pan-x", QString::number(crop.panX, 'g', 10)},
        {"video-pan-y", QString::number(crop.panY, 'g', 10)}};
    // An unchanged crop sends nothing; without an engine the options are only stored, and core()
    // applies them when it starts.
    if (options == cropOptions_) return;
    cropOptions_ = options;
    if (mpv_) {
        for (const auto& [name, value] : options) setProperty(name, value);
        // The crop's own keepaspect is settled again here with the cover art taken into account.
        applyKeepAspect();
    }
}

// A cover keeps its own shape wherever the picture is placed; a film fills its place unless zoomed.
void MpvMediaPlayer::applyKeepAspect()
{
    // The first crop option is keepaspect, "yes" when the crop zooms.
    const bool zoomed = !cropOptions_.isEmpty() && cropOptions_.first().second == "yes";
    setProperty("keepaspect", coverArt_ || zoomed ? "yes" : "no");
}

void MpvMediaPlayer::setProperty(const char* name, const QString& value)
{
    if (mpv_handle* handle = coreIfAvailable()) libmpv().set_property_string(handle, name, value.toUtf8().constData());
}

// The engine for commands that have nothing to report: without one they do nothing,
// and only opening a file tells the user that it is missing.
mpv_handle* MpvMediaPlayer::coreIfAvailable()
{
    try {
        return core();
    } catch (const MediaError&) {
        return nullptr;
    }
}

void MpvMediaPlayer::setFile(const QString& name)
{
    name_ = name;
    // The next stream query or play() opens the new name.
    opened_ = false;
}

// Opens name_ paused and waits, with a bound, until mpv has read its streams
// or refused it, so stream information is real before Play.
void MpvMediaPlayer::ensureOpened()
{
    if (opened_) return;
    if (name_.isEmpty()) throw MediaError("no file named");
    // The renderer is set up before loadfile so the first frame has somewhere to go.
    if (view_ && options_.render) view_->ensureRenderer(core());
    drainEvents();   // settle what an earlier file left queued
    setProperty("pause", "yes");
    // entryId_ stays -1 until this load's start event, so events still arriving about the previous
    // file cannot end this wait or mark it failed.
    loadFinished_ = loadFailed_ = false;
    awaitingStart_ = true;
    entryId_ = -1;
    timePos_ = duration_ = 0;
    startEffects();
    // A track chosen in the last file is no choice for this one.
    setProperty("aid", audioOn_ ? "auto" : "no");
    setProperty("sid", "auto");
    command({"loadfile", name_, "replace"});

    // Each wait for an event is bounded by the time left: with a 5000 ms limit and 1200 ms gone,
    // mpv is waited on for at most 3.8 s.
    QElapsedTimer waited;
    waited.start();
    while (!loadFinished_) {
        const qint64 left = options_.openTimeoutMs - waited.elapsed();
        if (left <= 0) {
            // On timeout the load is stopped and entryId_ cleared, so whatever mpv later reports
            // about it is ignored.
            command({"stop"});
            entryId_ = -1;
            throw MediaError("opening timed out");
        }
        handle(*libmpv().wait_event(mpv_, left / 1000.0));
    }
    if (loadFailed_) {
        entryId_ = -1;
        throw MediaError(endError_.toStdString());
    }
    opened_ = true;
    double duration = 0;
    // Read directly, as the duration's change event may not have been handled yet.
    if (libmpv().get_property(mpv_, "duration", MPV_FORMAT_DOUBLE, &duration) >= 0) duration_ = duration;
    readTracks();
    applyKeepAspect();
    // The view shows its no-picture state only for a file with neither a film track nor cover art.
    if (view_) view_->showNoPicture(videoTracks_.isEmpty() && !coverArt_);
}

void MpvMediaPlayer::readTracks()
{
    videoTracks_.clear();
    audioTracks_ = 0;
    coverArt_ = false;
    coverArtFile_.clear();
    forEachInList(mpv_, "track-list", [this](const mpv_node& track) {
        const mpv_node* type = member(track, "type");
        const mpv_node* albumArt = member(track, "albumart");
        if (!type) return;
        const mpv_node* selected = member(track, "selected");
        // Cover art counts only when its track is selected; an external cover's file name is made
        // absolute.
        if (nodeString(*type) == "video" && albumArt && albumArt->u.flag && selected && selected->u.flag) {
            coverArt_ = true;
            const mpv_node* file = member(track, "external-filename");
            if (file) coverArtFile_ = QFileInfo(nodeString(*file)).absoluteFilePath();
        }
        // Only picture tracks that are not cover art count as films; a missing or non-positive
        // pixel aspect reads as 1.0.
        if (nodeString(*type) == "video" && !(albumArt && albumArt->u.flag)) {
            const mpv_node* w = member(track, "demux-w");
            const mpv_node* h = member(track, "demux-h");
            const mpv_node* par = member(track, "demux-par");
            const mpv_node* rotation = member(track, "demux-rotation");
            videoTracks_ << Track{w ? int(nodeInt(*w)) : 0, h ? int(nodeInt(*h)) : 0,
                                  par && par->format == MPV_FORMAT_DOUBLE && par->u.double_ > 0 ? par->u.double_ : 1.0,
                                  rotation ? int(nodeInt(*rotation)) : 0};
        } else if (nodeString(*type) == "audio") {
            ++audioTracks_;
        }
    });
}

void MpvMediaPlayer::drainEvents()
{
    if (!mpv_) return;
    while (true) {
        const mpv_event* event = libmpv().wait_event(mpv_, 0);
        // Takes every queued event without waiting and stops at the first empty answer.
        if (event->event_id == MPV_EVENT_NONE) return;
        handle(*event);
    }
}

void MpvMediaPlayer::handle(const mpv_event& event)
{
    switch (event.event_id) {
    case MPV_EVENT_START_FILE:
        // Only the first start after our loadfile is taken: its entry id identifies our file from
        // then on.
        if (awaitingStart_) {
            entryId_ = static_cast<mpv_event_start_file*>(event.data)->playlist_entry_id;
            awaitingStart_ = false;
        }
        break;
    case MPV_EVENT_FILE_LOADED:
        if (entryId_ >= 0) loadFinished_ = true;
        break;
    case MPV_EVENT_END_FILE: {
        const auto* end = static_cast<mpv_event_end_file*>(event.data);
        if (entryId_ < 0 || end->playlist_entry_id != entryId_) break;
        // The file ended before it was loaded, so the open failed; this ends ensureOpened's wait
        // with the reason as the error.
        if (!loadFinished_) {
            loadFinished_ = loadFailed_ = true;
            endError_ = QString::fromUtf8(libmpv().error_string(end->error));   // the open's failure says why
            break;
        }
        // An error ends the file as surely as its end does (an audio output that cannot open, a decode error).
        const bool over = end->reason == MPV_END_FILE_REASON_EOF || end->reason == MPV_END_FILE_REASON_ERROR;
        endError_ = end->reason == MPV_END_FILE_REASON_ERROR ? QString::fromUtf8(libmpv().error_string(end->error)) : QString();
        // Any other reason, such as a stop or a replacing load, clears the file without emitting
        // ended().
        entryId_ = -1;
        opened_ = false;
        if (over) emit ended();
        break;
    }
    case MPV_EVENT_PROPERTY_CHANGE: {
        const auto* property = static_cast<mpv_event_property*>(event.data);
        // Changes reported while no file of ours is open are dropped, so that a stopped file's
        // position does not come back.
        if (property->format != MPV_FORMAT_DOUBLE || entryId_ < 0) break;
        const double value = *static_cast<double*>(property->data);
        if (qstrcmp(property->name, "time-pos") == 0) timePos_ = value;
        else if (qstrcmp(property->name, "duration") == 0) duration_ = value;
        break;
    }
    case MPV_EVENT_AUDIO_RECONFIG:
        // The device list is read again at the next query, as the audio output has been set up
        // anew.
        devicesRead_ = false;
        // Filters mpv built anew from the chain's text (or made ready only now) lack the later changes.
        if (opened_) run(audioChain_.refresh());
        break;
    case MPV_EVENT_VIDEO_RECONFIG:
        if (opened_ && pictureByFilter()) run(pictureChain_.refresh());
        break;
    default:
        break;
    }
}

void MpvMediaPlayer::addSubtitleTrack(const QString& path) { command({"sub-add", path, "select"}); }

void MpvMediaPlayer::setSubtitleTracksVisible(bool on) { setProperty("sub-visibility", on ? "yes" : "no"); }

QList<MediaTrack> MpvMediaPlayer::tracks()
{
    QList<MediaTrack> list;
    // Empty without an engine or an open file; track types other than video, audio and sub, and
    // tracks without an id, are left out.
    if (!mpv_ || entryId_ < 0) return list;
    static const QHash<QString, MediaTrack::Kind> kinds = {
        {"video", MediaTrack::Kind::Video}, {"audio", MediaTrack::Kind::Audio}, {"sub", MediaTrack::Kind::Subtitle}};
    forEachInList(mpv_, "track-list", [&list](const mpv_node& node) {
        const mpv_node* type = member(node, "type");
        const mpv_node* id = member(node, "id");
        if (!type || !id || !kinds.contains(nodeString(*type))) return;
        const auto text = [&node](const char* key) {
            const mpv_node* value = member(node, key);
            return value ? nodeString(*value) : QString();
        };
        const auto flag = [&node](const char* key) {
            const mpv_node* value = member(node, key);
            return value && value->format == MPV_FORMAT_FLAG && value->u.flag;
        };
        list << MediaTrack{kinds[nodeString(*type)], int(nodeInt(*id)), text("lang"), text("title"), flag("selected"),
                           flag("external")};
    });
    return list;
}

void MpvMediaPlayer::selectAudioTrack(int id)
{
    if (entryId_ >= 0) setProperty("aid", QString::number(id));
}

void MpvMediaPlayer::selectSubtitleTrack(int id)
{
    // An id of 0 or less turns subtitles off.
    if (entryId_ >= 0) setProperty("sid", id > 0 ? QString::number(id) : QString("no"));
}

void MpvMediaPlayer::setSubtitleDelay(qint64 ms) { setProperty("sub-delay", QString::number(ms / 1000.0, 'f', 3)); }

void MpvMediaPlayer::setAudioDelay(qint64 ms) { setProperty("audio-delay", QString::number(ms / 1000.0, 'f', 3)); }

qint64 MpvMediaPlayer::subtitleDelay() { return secondsProperty("sub-delay"); }

qint64 MpvMediaPlayer::audioDelay() { return secondsProperty("audio-delay"); }

// A delay in seconds as whole milliseconds: 0.1234 s gives 123; no engine or an unknown property
// gives 0.
qint64 MpvMediaPlayer::secondsProperty(const char* name)
{
    mpv_handle* handle = coreIfAvailable();
    double seconds = 0;
    if (!handle || libmpv().get_property(handle, name, MPV_FORMAT_DOUBLE, &seconds) < 0) return 0;
    return qRound64(seconds * 1000);
}

bool MpvMediaPlayer::play()
{
    // A file that cannot be opened throws MediaError from here, and play() does not return.
    ensureOpened();
    setProperty("pause", "no");
    return true;
}

void MpvMediaPlayer::pause() { setProperty("pause", "yes"); }

void MpvMediaPlayer::resume() { setProperty("pause", "no"); }

void MpvMediaPlayer::stop()
{
    if (!mpv_) return;   // nothing was ever opened
    entryId_ = -1;   // whatever mpv still reports about the old file is not ours any more
    opened_ = false;
    timePos_ = 0;
    command({"stop"});
}

void MpvMediaPlayer::updatePicture()
{
    if (view_) view_->redraw();
}

qint64 MpvMediaPlayer::position()
{
    // Rounded to the nearest millisecond: a time of 12.3456 s gives 12346.
    return entryId_ >= 0 ? qint64(timePos_ * 1000.0 + 0.5) : 0;
}

void MpvMediaPlayer::setPosition(qint64 ms)
{
    if (entryId_ < 0) return;
    ms = qMax<qint64>(0, ms);   // mpv would count a negative time from the end
    command({"seek", QString::number(ms / 1000.0, 'f', 3), "absolute+exact"});
    // Set at once, so position() reports the target before mpv's own time-pos arrives.
    timePos_ = ms / 1000.0;
}

qint64 MpvMediaPlayer::duration()
{
    return entryId_ >= 0 ? qint64(duration_ * 1000.0 + 0.5) : 0;
}

int MpvMediaPlayer::videoStreamCount()
{
    ensureOpened();
    return int(videoTracks_.size());
}

int MpvMediaPlayer::videoWidth(int stream)
{
    ensureOpened();
    return stream >= 0 && stream < videoTracks_.size() ? videoTracks_[stream].width : 0;
}

int MpvMediaPlayer::videoHeight(int stream)
{
    ensureOpened();
    return stream >= 0 && stream < videoTracks_.size() ? videoTracks_[stream].height : 0;
}

QSize MpvMediaPlayer::videoDisplaySize(int stream)
{
    ensureOpened();
    if (stream < 0 || stream >= videoTracks_.size()) return {};
    const Track& track = videoTracks_[stream];
    // The stored width is stretched by the pixel aspect, then turned for 90 or 270 degrees:
    // 720x576 with an aspect of 16/15 shows as 768x576, and turned as 576x768.
    const QSize shown(int(std::lround(track.width * track.pixelAspect)), track.height);
    return track.rotation % 180 == 90 ? shown.transposed() : shown;
}

QString MpvMediaPlayer::durationText() const
{
    // Rounded to whole seconds, hours only when there is at least one: 3725.4 s gives "01:02:05",
    // 125 s gives "02:05".
    const qint64 secs = qint64(duration_ + 0.5);
    const auto two = [](qint64 n) { return QString::number(n).rightJustified(2, '0'); };
    const QString minutesSeconds = two(secs / 60 % 60) + ":" + two(secs % 60);
    return secs >= 3600 ? two(secs / 3600) + ":" + minutesSeconds : minutesSeconds;
}

QString MpvMediaPlayer::videoDuration(int stream)
{
    ensureOpened();
    // Every stream of a file reports the file's duration.
    return stream >= 0 && stream < videoTracks_.size() ? durationText() : QString();
}

int MpvMediaPlayer::audioStreamCount()
{
    ensureOpened();
    return audioTracks_;
}

QString MpvMediaPlayer::audioDuration(int stream)
{
    ensureOpened();
    return stream >= 0 && stream < audioTracks_ ? durationText() : QString();
}

QList<MediaChapter> MpvMediaPlayer::chapters()
{
    ensureOpened();
    QList<MediaChapter> list;
    forEachInList(mpv_, "chapter-list", [&list](const mpv_node& chapter) {
        const mpv_node* time = member(chapter, "time");
        const mpv_node* title = member(chapter, "title");
        // A chapter time may come as an integer or a double; a missing time counts as 0.
        const double seconds = time && time->format == MPV_FORMAT_DOUBLE ? time->u.double_ : double(time ? nodeInt(*time) : 0);
        QString name = title ? nodeString(*title) : QString();
        if (name == "(unnamed)") name.clear();   // mpv's word for a Matroska chapter without a title
        // A negative time is clamped to 0, then rounded to milliseconds: 61.5 s gives 61500.
        list << MediaChapter{qint64(std::llround(qMax(0.0, seconds) * 1000)), name};
    });
    return list;
}

MediaTags MpvMediaPlayer::tags()
{
    ensureOpened();
    // mpv finds each key whatever its case ("TITLE" in Vorbis comments, "title" in ID3).
    return {stringProperty("metadata/by-key/title"), stringProperty("metadata/by-key/artist"),
            stringProperty("metadata/by-key/album")};
}

void MpvMediaPlayer::setVolume(int, int volume)
{
    // The volume bar gives 600 (its left end, still audible) to 1000 (full); 0 is silence.
    const int percent = qBound(0, volume / 10, 100);
    setProperty("volume", QString::number(percent));
}

void MpvMediaPlayer::setAudioOn(bool on)
{
    audioOn_ = on;
    setProperty("aid", on ? "auto" : "no");
}

void MpvMediaPlayer::readDevices()
{
    // The list is read once and kept until an audio reconfiguration clears devicesRead_.
    if (devicesRead_ || !coreIfAvailable()) return;
    devicesRead_ = true;
    deviceNames_.clear();
    deviceDescriptions_.clear();
    forEachInList(mpv_, "audio-device-list", [this](const mpv_node& device) {
        const mpv_node* name = member(device, "name");
        const mpv_node* description = member(device, "description");
        // Names and descriptions stay in step by index; a device without a description is
        // described by its name.
        if (!name) return;
        deviceNames_ << nodeString(*name);
        deviceDescriptions_ << (description ? nodeString(*description) : nodeString(*name));
    });
}

int MpvMediaPlayer::outputDeviceCount()
{
    readDevices();
    return int(deviceNames_.size());
}

QString MpvMediaPlayer::outputDeviceAt(int index)
{
    readDevices();
    return deviceDescriptions_.value(index);
}

void MpvMediaPlayer::setOutputDevice(const QString& name)
{
    device_ = name;   // kept even when the device is not there now (a headset unplugged)
    if (mpv_) applyDevice();   // else the engine takes it when it starts
}

void MpvMediaPlayer::applyDevice()
{
    readDevices();
    // The chosen device is matched by its description; one not present now falls back to "auto"
    // while device_ keeps it.
    const int index = int(deviceDescriptions_.indexOf(device_));
    setProperty("audio-device", index < 0 ? QString("auto") : deviceNames_[index]);
}

QImage MpvMediaPlayer::currentFrame()
{
    if (!mpv_ || entryId_ < 0) return {};
    const char* args[] = {"screenshot-raw", "video", nullptr};
    mpv_node result;
    // command_ret fills the node only on success, so it is freed only below.
    if (libmpv().command_ret(mpv_, args, &result) < 0) return {};
    const mpv_node* w = member(result, "w");
    const mpv_node* h = member(result, "h");
    const mpv_node* stride = member(result, "stride");
    const mpv_node* format = member(result, "format");
    const mpv_node* data = member(result, "data");
    QImage frame;
    // mpv gives "bgr0": blue, green, red and a padding byte, which is Qt's RGB32 on a little-endian machine.
    if (w && h && stride && format && data && data->format == MPV_FORMAT_BYTE_ARRAY && nodeString(*format) == "bgr0" &&
        Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        const auto* bytes = static_cast<const uchar*>(data->u.ba->data);
        // The bytes must hold at least stride times height; the image is copied because its source
        // is freed right after.
        const qint64 size = nodeInt(*stride) * nodeInt(*h);
        if (qint64(data->u.ba->size) >= size && size > 0)
            frame = QImage(bytes, int(nodeInt(*w)), int(nodeInt(*h)), int(nodeInt(*stride)), QImage::Format_RGB32).copy();
    }
    libmpv().free_node_contents(&result);
    return frame;
}

QString MpvMediaPlayer::filterChain(const char* kind)
{
    if (!mpv_) return {};
    QStringList filters;
    // Writes each running filter as "@label:name=key=value:key=value", the filters joined by
    // commas.
    forEachInList(mpv_, kind, [&filters](const mpv_node& filter) {
        const mpv_node* label = member(filter, "label");
        const mpv_node* name = member(filter, "name");
        const mpv_node* params = member(filter, "params");
        QStringList options;
        for (int k = 0; params && params->format == MPV_FORMAT_NODE_MAP && k < params->u.list->num; ++k)
            options << QString::fromUtf8(params->u.list->keys[k]) + "=" + nodeString(params->u.list->values[k]);
        filters << "@" + (label ? nodeString(*label) : QString()) + ":" + (name ? nodeString(*name) : QString()) + "=" +
                       options.join(':');
    });
    return filters.join(',');
}

// Empty when the engine is missing or does not know the property (yet).
QString MpvMediaPlayer::stringProperty(const char* name)
{
    mpv_handle* handle = coreIfAvailable();
    if (!handle) return {};
    mpv_node node;
    // A property whose value is not a string also reads as empty.
    if (libmpv().get_property(handle, name, MPV_FORMAT_NODE, &node) < 0) return {};
    const QString value = nodeString(node);
    libmpv().free_node_contents(&node);
    return value;
}

QString MpvMediaPlayer::engineVersion() { return stringProperty("mpv-version"); }

QString MpvMediaPlayer::decoderVersion()
{
    const QString version = stringProperty("ffmpeg-version");
    return version.isEmpty() ? version : "FFmpeg " + version;
}

QString MpvMediaPlayer::hardwareDecoding()
{
    // "hwdec" is what we allow; "hwdec-current" the decoder of the playing file; "hwdec-interop"
    // the drivers that hand decoded frames to our picture, known once a hardware decoder was tried.
    const QString allowed = stringProperty("hwdec");
    // The decoder in use comes first, then the interop drivers, then what is merely allowed.
    if (allowed.isEmpty() || allowed == "no") return "none";
    const QString current = stringProperty("hwdec-current");
    if (!current.isEmpty() && current != "no") return current;
    const QString interop = stringProperty("hwdec-interop");
    if (!interop.isEmpty()) return interop + ", not in use";
    return allowed + ", not in use";
}
