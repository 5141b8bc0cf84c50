#pragma once
// The playback engine the main window drives. Positions and durations are in
// milliseconds; stream and effect indices follow the engine's own numbering
// (stream -1 means "every audio stream").

#include <QImage>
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

enum class AudioEffect { AE_Amplify, AE_Equalizer, AE_Sound3D, AE_TrueBass };
enum class VideoEffect { ef_lightness, ef_saturation, ef_darkness };

class MediaPlayer : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~MediaPlayer() override = default;

    // The picture: a widget the main window places, sizes and shows.
    virtual QWidget* view() = 0;

    // Opening and transport.
    virtual void setFilenameOrURL(const QString& name) = 0;
    virtual QString FilenameOrURL() const = 0;
    virtual bool Play() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Stop() = 0;
    virtual void Screen_Update() = 0;
    virtual qint64 Position_Get_Time() = 0;
    virtual void Position_Set_Time(qint64 ms) = 0;
    virtual qint64 Duration_Time() = 0;
    virtual void SetSpeed(double speed) = 0;
    // Why the engine last ended our file: empty for a natural end, else the engine's error.
    virtual QString LastEndError() const = 0;

    // Stream information of the named file, real as soon as the name is set.
    virtual int Info_Video_Streams_Count() = 0;
    virtual int Info_Video_Width(int stream) = 0;
    virtual int Info_Video_Height(int stream) = 0;
    // The picture's size as shown: pixel aspect and rotation applied to the coded size.
    virtual QSize Info_Video_Display_Size(int stream) = 0;
    virtual QString Info_Video_Duration(int stream) = 0;
    virtual int Info_Audio_Streams_Count() = 0;
    virtual QString Info_Audio_Duration(int stream) = 0;

    // Sound.
    virtual void Audio_Volume_Set(int index, int volume) = 0;
    virtual void Audio_Balance_Set(int index, int balance) = 0;
    virtual void setAudio_Play(bool on) = 0;
    virtual int Audio_Output_Device_GetCount() = 0;
    virtual QString Audio_Output_Device_GetItem(int index) = 0;
    virtual QString Audio_Output_Device() const = 0;
    virtual void setAudio_Output_Device(const QString& name) = 0;

    // Audio effects.
    virtual bool Audio_Effects_Enabled() const = 0;
    virtual void setAudio_Effects_Enabled(bool on) = 0;
    virtual void Audio_Effects_Clear(int stream) = 0;
    virtual void Audio_Effects_Add(int stream, AudioEffect type, bool enabled) = 0;
    virtual void Audio_Effects_Enable(int stream, int id, bool enable) = 0;
    virtual void Audio_Effects_Amplify(int stream, int id, int volume, bool separate) = 0;
    virtual void Audio_Effects_Equalizer(int stream, int id, int fftSize, bool separate) = 0;
    virtual void Audio_Effects_Equalizer_Band_Set(int stream, int id, int index, int value) = 0;
    virtual void Audio_Effects_Sound3D(int stream, int id, int volume) = 0;
    virtual void Audio_Effects_TrueBass(int stream, int id, int frequency, bool separate, int volume) = 0;

    // Video effects and picture.
    virtual bool Video_Effects_Enabled() const = 0;
    virtual void setVideo_Effects_Enabled(bool on) = 0;
    virtual void Video_Effects_Clear() = 0;
    virtual void Video_Effect_Ex(int id, qint64 startTime, qint64 stopTime, bool enabled,
                                 VideoEffect effect, double amount, const QString& additional) = 0;
    virtual void setScreen_Stretch(bool on) = 0;
    virtual void setScreen_Video_Renderer_Deinterlace_UseDefault(bool on) = 0;
    virtual void setScreen_Zoom_Ratio(int ratio) = 0;
    virtual void setScreen_Zoom_ShiftX(int shift) = 0;
    virtual void setScreen_Zoom_ShiftY(int shift) = 0;
    // The view shows the part of a larger picture placed at `picture` (view coordinates);
    // empty: the picture fills the view.
    virtual void setPictureCrop(const QRect& picture) = 0;
    // The video frame on show, at the video's own size; null when there is none.
    virtual QImage currentFrame() = 0;
    // Whether the engine decodes video on the graphics hardware.
    virtual bool hardwareDecodingAvailable() = 0;

    // Subtitle formats the engine draws into the picture itself (VobSub, ASS/SSA, WebVTT).
    virtual void Subtitle_Track_Add(const QString& path) = 0;
    virtual void setSubtitle_Tracks_Visible(bool on) = 0;

signals:
    // The end of the media, natural or by an engine error (LastEndError tells); never after our own Stop.
    void OnStop();
    // Coordinates are the picture's own.
    void OnMouseDown(Qt::MouseButton button, int x, int y);
    void OnMouseDoubleClick();
};
