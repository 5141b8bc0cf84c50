#pragma once
// The engine on libmpv. Events come from mpv's thread as a wake-up and are
// drained on the window thread, so every signal fires there.

#include "platform/MediaPlayer.h"
#include "platform/MpvEffects.h"

#include <QPointer>
#include <QStringList>
#include <atomic>
#include <utility>

struct mpv_handle;
struct mpv_event;
class MpvView;

class MpvMediaPlayer : public MediaPlayer {
    Q_OBJECT
public:
    struct Options {
        bool render = true;             // draw into view(); false with vo=null
        QStringList mpvOptions;         // extra "name=value" pairs, e.g. ao=null
        int openTimeoutMs = 15000;      // bound on opening one file
    };
    explicit MpvMediaPlayer(const Options& options, QObject* parent = nullptr);
    ~MpvMediaPlayer() override;

    QWidget* view() override;

    void setFile(const QString& name) override;
    QString file() const override { return name_; }
    bool play() override;
    void pause() override;
    void resume() override;
    void stop() override;
    void updatePicture() override;
    qint64 position() override;
    void setPosition(qint64 ms) override;
    qint64 duration() override;
    void setSpeed(double speed) override;
    QString lastEndError() const override { return endError_; }
    void addSubtitleTrack(const QString& path) override;
    void setSubtitleTracksVisible(bool on) override;
    QList<MediaTrack> tracks() override;
    void selectAudioTrack(int id) override;
    void selectSubtitleTrack(int id) override;
    void setSubtitleDelay(qint64 ms) override;
    void setAudioDelay(qint64 ms) override;
    qint64 subtitleDelay() override;
    qint64 audioDelay() override;

    int videoStreamCount() override;
    int videoWidth(int stream) override;
    int videoHeight(int stream) override;
    QSize videoDisplaySize(int stream) override;
    QString videoDuration(int stream) override;
    int audioStreamCount() override;
    QString audioDuration(int stream) override;
    QList<MediaChapter> chapters() override;
    MediaTags tags() override;

    void setVolume(int index, int volume) override;
    void setBalance(int index, int balance) override;
    void setAudioOn(bool on) override;
    int outputDeviceCount() override;
    QString outputDeviceAt(int index) override;
    QString outputDevice() const override { return device_; }
    void setOutputDevice(const QString& name) override;

    bool audioEffectsEnabled() const override { return effects_.audioOn; }
    void setAudioEffectsEnabled(bool on) override;
    void clearAudioEffects(int stream) override;
    void addAudioEffect(int stream, AudioEffect type, bool enabled) override;
    void enableAudioEffect(int stream, int id, bool enable) override;
    void setAmplify(int stream, int id, int volume, bool separate) override;
    void setEqualizer(int stream, int id, int fftSize, bool separate) override;
    void setEqualizerBand(int stream, int id, int index, int value) override;
    void setSound3D(int stream, int id, int volume) override;
    void setTrueBass(int stream, int id, int frequency, bool separate, int volume) override;
    void setNightMode(bool on) override;

    bool videoEffectsEnabled() const override { return effects_.videoOn; }
    void setVideoEffectsEnabled(bool on) override;
    void clearVideoEffects() override;
    void addVideoEffect(int id, qint64 startTime, qint64 stopTime, bool enabled, VideoEffect effect, double amount,
                         const QString& additional) override;
    void setStretch(bool) override {}
    void setDefaultDeinterlace(bool) override {}
    // The zoom is the main window's layout of the picture, shown through setPictureCrop.
    void setZoomRatio(int) override {}
    void setZoomShiftX(int) override {}
    void setZoomShiftY(int) override {}
    void setPictureCrop(const QRect& picture) override;
    QImage currentFrame() override;
    QString engineVersion() override;
    QString decoderVersion() override;
    QString hardwareDecoding() override;
    bool pictureIsCoverArt() override { return entryId_ >= 0 && coverArt_; }
    QString coverArtFile() override { return entryId_ >= 0 ? coverArtFile_ : QString(); }

    // mpv's filter chain as it stands, "af" or "vf": it changes only when mpv builds the chain anew.
    QString filterChain(const char* kind);

private:
    struct Track { int width = 0, height = 0; double pixelAspect = 1; int rotation = 0; };
    mpv_handle* core();
    mpv_handle* coreIfAvailable();
    void applyDevice();
    void applyKeepAspect();
    void ensureOpened();
    void drainEvents();
    void handle(const mpv_event& event);
    void readTracks();
    void readDevices();
    void command(const QStringList& args);
    void setProperty(const char* name, const QString& value);
    QString stringProperty(const char* name);
    // Seconds as the engine holds them, in ms; 0 when it cannot say.
    qint64 secondsProperty(const char* name);
    QString durationText() const;
    bool pictureByFilter() const;
    void startEffects();
    void applyAudioEffects();
    void applyPictureEffects();
    void run(const QList<QStringList>& commands);

    mpv_handle* mpv_ = nullptr;
    Options options_;
    QPointer<MpvView> view_;
    std::atomic<bool> wakeupQueued_{false};

    QString name_;
    bool opened_ = false;          // name_ is loaded (paused or playing)
    bool loadFinished_ = false, loadFailed_ = false;
    bool awaitingStart_ = false;
    qint64 entryId_ = -1;          // mpv's playlist entry of the file we opened
    double timePos_ = 0, duration_ = 0;
    QString endError_;
    QList<Track> videoTracks_;
    int audioTracks_ = 0;
    bool audioOn_ = true;   // each file opens on its own audio track, or on none

    QStringList deviceNames_, deviceDescriptions_;
    bool devicesRead_ = false;
    QString device_;

    EffectRequests effects_;
    QList<std::pair<const char*, QString>> cropOptions_;   // mpv's scaling of a zoomed picture
    LiveChain audioChain_{"af"}, pictureChain_{"vf"};
    bool coverArt_ = false;   // the picture of the open file is its cover art
    QString coverArtFile_;    // the cover's own file when it lies beside the media
};
