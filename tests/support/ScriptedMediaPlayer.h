#pragma once
// A media player that plays nothing: it records every call in order, answers
// with what the test set, and lets the test raise the player's events.

#include "platform/MediaPlayer.h"

#include <QStringList>

class ScriptedMediaPlayer : public MediaPlayer {
    Q_OBJECT
public:
    ScriptedMediaPlayer();
    ~ScriptedMediaPlayer() override;

    // Every call as "Name(arg, arg)", in order.
    QStringList calls;
    // Calls whose name starts with the prefix.
    QStringList callsTo(const QString& prefix) const;

    // What the player reports.
    qint64 positionMs = 0, durationMs = 0;
    int videoStreams = 1, width = 320, height = 240, audioStreams = 1;
    QString videoDurationText = "01:00", audioDurationText = "01:00";
    QStringList devices;
    // Names whose opening fails as with a file that is not media.
    QStringList failingFiles;
    // Set before raising ended to end the file by an engine error.
    QString endError;

    QWidget* view() override { return view_; }
    void setFile(const QString& name) override;
    QString file() const override { return name_; }
    bool play() override;
    void pause() override { record("pause"); }
    void resume() override { record("resume"); }
    void stop() override { record("stop"); }
    void updatePicture() override { record("updatePicture"); }
    qint64 position() override { return positionMs; }
    void setPosition(qint64 ms) override;
    qint64 duration() override { return durationMs; }
    void setSpeed(double speed) override { record("setSpeed", {QString::number(speed)}); }
    QString lastEndError() const override { return endError; }
    void addSubtitleTrack(const QString& path) override { record("addSubtitleTrack", {path}); }
    void setSubtitleTracksVisible(bool on) override { record("setSubtitleTracksVisible", {int(on)}); }
    QList<MediaTrack> tracks() override { return trackList; }
    void selectAudioTrack(int id) override;
    void selectSubtitleTrack(int id) override;
    void setSubtitleDelay(qint64 ms) override { record("setSubtitleDelay", {ms}); subtitleDelayMs = ms; }
    void setAudioDelay(qint64 ms) override { record("setAudioDelay", {ms}); audioDelayMs = ms; }
    qint64 subtitleDelay() override { return subtitleDelayMs; }
    qint64 audioDelay() override { return audioDelayMs; }
    qint64 subtitleDelayMs = 0, audioDelayMs = 0;
    // The file's tracks the engine lists; choosing one moves the kind's selected mark.
    QList<MediaTrack> trackList;

    int videoStreamCount() override { return videoStreams; }
    int videoWidth(int) override { return width; }
    int videoHeight(int) override { return height; }
    QSize displaySize;   // empty: the coded size
    QSize videoDisplaySize(int) override { return displaySize.isEmpty() ? QSize(width, height) : displaySize; }
    QString videoDuration(int) override { return videoDurationText; }
    int audioStreamCount() override { return audioStreams; }
    QString audioDuration(int) override { return audioDurationText; }
    QList<MediaChapter> chapters() override { return chapterList; }
    MediaTags tags() override { return tagList; }
    // The open file's own chapters and tags.
    QList<MediaChapter> chapterList;
    MediaTags tagList;

    void setVolume(int index, int volume) override { record("setVolume", {index, volume}); }
    void setBalance(int index, int balance) override { record("setBalance", {index, balance}); }
    void setAudioOn(bool on) override { record("setAudioOn", {on}); }
    int outputDeviceCount() override { return int(devices.size()); }
    QString outputDeviceAt(int index) override { return devices.value(index); }
    QString outputDevice() const override { return device_; }
    void setOutputDevice(const QString& name) override { device_ = name; }

    bool audioEffectsEnabled() const override { return audioEffects; }
    void setAudioEffectsEnabled(bool on) override { audioEffects = on; }
    void clearAudioEffects(int stream) override { record("clearAudioEffects", {stream}); }
    void addAudioEffect(int stream, AudioEffect type, bool enabled) override;
    void enableAudioEffect(int stream, int id, bool enable) override;
    void setAmplify(int stream, int id, int volume, bool separate) override;
    void setEqualizer(int stream, int id, int fftSize, bool separate) override;
    void setEqualizerBand(int stream, int id, int index, int value) override;
    void setSound3D(int stream, int id, int volume) override;
    void setTrueBass(int stream, int id, int frequency, bool separate, int volume) override;
    void setNightMode(bool on) override { record("setNightMode", {on}); }

    bool videoEffectsEnabled() const override { return videoEffects; }
    void setVideoEffectsEnabled(bool on) override { videoEffects = on; }
    void clearVideoEffects() override { record("clearVideoEffects"); }
    void addVideoEffect(int id, qint64 startTime, qint64 stopTime, bool enabled, VideoEffect effect, double amount,
                         const QString& additional) override;
    void setStretch(bool on) override { record("setStretch", {on}); }
    void setDefaultDeinterlace(bool on) override { record("setDefaultDeinterlace", {on}); }
    void setZoomRatio(int ratio) override { record("setZoomRatio", {ratio}); }
    void setZoomShiftX(int shift) override { record("setZoomShiftX", {shift}); }
    void setZoomShiftY(int shift) override { record("setZoomShiftY", {shift}); }
    void setPictureCrop(const QRect& picture) override { crop = picture; }
    QRect crop;
    QImage currentFrame() override { return frame; }
    QString engineVersion() override { return engine; }
    QString decoderVersion() override { return decoder; }
    QString hardwareDecoding() override { return hardware; }
    bool pictureIsCoverArt() override { return coverArt; }
    QString coverArtFile() override { return coverFile; }
    bool coverArt = false;   // the picture shown is the file's cover art, from coverFile when one is named
    QString coverFile;

    QImage frame;   // the engine's picture, null for none
    QString engine = "mpv 0.35.1", decoder = "FFmpeg 5.1.9", hardware = "none";

    bool audioEffects = false, videoEffects = false;

    // The player's events, raised by the test.
    void raiseStop() { emit ended(); }
    void raiseMouseDown(Qt::MouseButton button, int x, int y) { emit mousePressed(button, x, y); }
    void raiseMouseDoubleClick() { emit mouseDoubleClicked(); }

private:
    void record(const QString& name, const QVariantList& args = {});
    QWidget* view_;
    QString name_, device_;
};
