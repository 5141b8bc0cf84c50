#pragma once
// The playback engine the main window drives. Positions and durations are in
// milliseconds; stream and effect indices follow the engine's own numbering
// (stream -1 means "every audio stream").

#include <QImage>
#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <QWidget>
#include <stdexcept>

// Raised by an engine operation that cannot be carried out (a file that is not
// media, an engine that did not start). Callers guard the whole open with it.
class MediaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class AudioEffect { Amplify, Equalizer, Sound3D, TrueBass };

// One stream of the open file as the engine lists it; ids count from 1 within each kind.
struct MediaTrack {
    enum class Kind { Video, Audio, Subtitle };
    Kind kind = Kind::Video;
    int id = 0;
    QString language, title;   // as the file names them; either may be empty
    bool selected = false;
    bool external = false;     // a file beside the film that the engine was handed
};
enum class VideoEffect { Lightness, Saturation, Darkness };

// A chapter the file itself holds (Matroska, MP4): where it starts and its title, maybe empty.
struct MediaChapter {
    qint64 startMs = 0;
    QString title;
};

// What a file's tags say of it; empty text for a tag it lacks.
struct MediaTags {
    QString title, artist, album;
};

class MediaPlayer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~MediaPlayer() override = default;

    // The picture: a widget the main window places, sizes and shows.
    virtual QWidget* view() = 0;

    // Opening and transport.
    virtual void setFile(const QString& name) = 0;
    virtual QString file() const = 0;
    virtual bool play() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void stop() = 0;
    virtual void updatePicture() = 0;
    virtual qint64 position() = 0;
    virtual void setPosition(qint64 ms) = 0;
    virtual qint64 duration() = 0;
    virtual void setSpeed(double speed) = 0;
    // Why the engine last ended our file: empty for a natural end, else the engine's error.
    virtual QString lastEndError() const = 0;

    // Stream information of the named file, real as soon as the name is set.
    virtual int videoStreamCount() = 0;
    virtual int videoWidth(int stream) = 0;
    virtual int videoHeight(int stream) = 0;
    // The picture's size as shown: pixel aspect and rotation applied to the coded size.
    virtual QSize videoDisplaySize(int stream) = 0;
    virtual QString videoDuration(int stream) = 0;
    virtual int audioStreamCount() = 0;
    virtual QString audioDuration(int stream) = 0;
    // The file's own chapters, in the order of their start, and its tags.
    virtual QList<MediaChapter> chapters() = 0;
    virtual MediaTags tags() = 0;

    // Sound.
    virtual void setVolume(int index, int volume) = 0;
    virtual void setBalance(int index, int balance) = 0;
    virtual void setAudioOn(bool on) = 0;
    virtual int outputDeviceCount() = 0;
    virtual QString outputDeviceAt(int index) = 0;
    virtual QString outputDevice() const = 0;
    virtual void setOutputDevice(const QString& name) = 0;

    // Audio effects.
    virtual bool audioEffectsEnabled() const = 0;
    virtual void setAudioEffectsEnabled(bool on) = 0;
    virtual void clearAudioEffects(int stream) = 0;
    virtual void addAudioEffect(int stream, AudioEffect type, bool enabled) = 0;
    virtual void enableAudioEffect(int stream, int id, bool enable) = 0;
    virtual void setAmplify(int stream, int id, int volume, bool separate) = 0;
    virtual void setEqualizer(int stream, int id, int fftSize, bool separate) = 0;
    virtual void setEqualizerBand(int stream, int id, int index, int value) = 0;
    virtual void setSound3D(int stream, int id, int volume) = 0;
    virtual void setTrueBass(int stream, int id, int frequency, bool separate, int volume) = 0;
    // Loud passages evened out against quiet ones, apart from the effects switch.
    virtual void setNightMode(bool on) = 0;

    // Video effects and picture.
    virtual bool videoEffectsEnabled() const = 0;
    virtual void setVideoEffectsEnabled(bool on) = 0;
    virtual void clearVideoEffects() = 0;
    virtual void addVideoEffect(int id, qint64 startTime, qint64 stopTime, bool enabled,
                                 VideoEffect effect, double amount, const QString& additional) = 0;
    virtual void setStretch(bool on) = 0;
    virtual void setDefaultDeinterlace(bool on) = 0;
    virtual void setZoomRatio(int ratio) = 0;
    virtual void setZoomShiftX(int shift) = 0;
    virtual void setZoomShiftY(int shift) = 0;
    // The view shows the part of a larger picture placed at `picture` (view coordinates);
    // empty: the picture fills the view.
    virtual void setPictureCrop(const QRect& picture) = 0;
    // The video frame on show, at the video's own size; null when there is none.
    virtual QImage currentFrame() = 0;
    // The engine and its decoder library, each named with its version as it reports
    // them ("mpv 0.35.1", "FFmpeg 5.1.9"); empty when the engine cannot start.
    virtual QString engineVersion() = 0;
    virtual QString decoderVersion() = 0;
    // The hardware decoding the engine decodes with or may use ("vaapi"); "none" when it decodes in software only.
    virtual QString hardwareDecoding() = 0;
    // The picture on show is an audio file's cover art (its own, or a cover.jpg / folder.jpg beside it), not a film.
    virtual bool pictureIsCoverArt() = 0;
    // The picture file beside the media shown as its cover art; empty for a picture inside the file, or none.
    virtual QString coverArtFile() = 0;

    // Subtitle formats the engine draws into the picture itself (VobSub, ASS/SSA, WebVTT).
    virtual void addSubtitleTrack(const QString& path) = 0;
    virtual void setSubtitleTracksVisible(bool on) = 0;
    // The open file's tracks in the engine's order; empty when nothing is open.
    virtual QList<MediaTrack> tracks() = 0;
    // Plays the audio track with this id, in this file only.
    virtual void selectAudioTrack(int id) = 0;
    // Draws the subtitle track with this id, in this file only; 0 draws none.
    virtual void selectSubtitleTrack(int id) = 0;
    // The subtitle tracks and the sound against the picture, in ms, positive later; the engine keeps them
    // from file to file, so each open sets them.
    virtual void setSubtitleDelay(qint64 ms) = 0;
    virtual void setAudioDelay(qint64 ms) = 0;
    virtual qint64 subtitleDelay() = 0;
    virtual qint64 audioDelay() = 0;

signals:
    // The end of the media, natural or by an engine error (lastEndError tells); never after our own Stop.
    void ended();
    // Coordinates are the picture's own.
    void mousePressed(Qt::MouseButton button, int x, int y);
    void mouseDoubleClicked();
};
