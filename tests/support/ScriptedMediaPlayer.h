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
    qint64 position = 0, duration = 0;
    int videoStreams = 1, videoWidth = 320, videoHeight = 240, audioStreams = 1;
    QString videoDurationText = "01:00", audioDurationText = "01:00";
    QStringList devices;
    // Names whose opening fails as with a file that is not media.
    QStringList failingFiles;
    // Set before raising OnStop to end the file by an engine error.
    QString endError;

    QWidget* view() override { return view_; }
    void setFilenameOrURL(const QString& name) override;
    QString FilenameOrURL() const override { return name_; }
    bool Play() override;
    void Pause() override { record("Pause"); }
    void Resume() override { record("Resume"); }
    void Stop() override { record("Stop"); }
    void Screen_Update() override { record("Screen_Update"); }
    qint64 Position_Get_Time() override { return position; }
    void Position_Set_Time(qint64 ms) override;
    qint64 Duration_Time() override { return duration; }
    void SetSpeed(double speed) override { record("SetSpeed", {QString::number(speed)}); }
    QString LastEndError() const override { return endError; }
    void Subtitle_Track_Add(const QString& path) override { record("Subtitle_Track_Add", {path}); }
    void setSubtitle_Tracks_Visible(bool on) override { record("setSubtitle_Tracks_Visible", {int(on)}); }

    int Info_Video_Streams_Count() override { return videoStreams; }
    int Info_Video_Width(int) override { return videoWidth; }
    int Info_Video_Height(int) override { return videoHeight; }
    QSize displaySize;   // empty: the coded size
    QSize Info_Video_Display_Size(int) override { return displaySize.isEmpty() ? QSize(videoWidth, videoHeight) : displaySize; }
    QString Info_Video_Duration(int) override { return videoDurationText; }
    int Info_Audio_Streams_Count() override { return audioStreams; }
    QString Info_Audio_Duration(int) override { return audioDurationText; }

    void Audio_Volume_Set(int index, int volume) override { record("Audio_Volume_Set", {index, volume}); }
    void Audio_Balance_Set(int index, int balance) override { record("Audio_Balance_Set", {index, balance}); }
    void setAudio_Play(bool on) override { record("Audio_Play", {on}); }
    int Audio_Output_Device_GetCount() override { return int(devices.size()); }
    QString Audio_Output_Device_GetItem(int index) override { return devices.value(index); }
    QString Audio_Output_Device() const override { return device_; }
    void setAudio_Output_Device(const QString& name) override { device_ = name; }

    bool Audio_Effects_Enabled() const override { return audioEffects; }
    void setAudio_Effects_Enabled(bool on) override { audioEffects = on; }
    void Audio_Effects_Clear(int stream) override { record("Audio_Effects_Clear", {stream}); }
    void Audio_Effects_Add(int stream, AudioEffect type, bool enabled) override;
    void Audio_Effects_Enable(int stream, int id, bool enable) override;
    void Audio_Effects_Amplify(int stream, int id, int volume, bool separate) override;
    void Audio_Effects_Equalizer(int stream, int id, int fftSize, bool separate) override;
    void Audio_Effects_Equalizer_Band_Set(int stream, int id, int index, int value) override;
    void Audio_Effects_Sound3D(int stream, int id, int volume) override;
    void Audio_Effects_TrueBass(int stream, int id, int frequency, bool separate, int volume) override;

    bool Video_Effects_Enabled() const override { return videoEffects; }
    void setVideo_Effects_Enabled(bool on) override { videoEffects = on; }
    void Video_Effects_Clear() override { record("Video_Effects_Clear"); }
    void Video_Effect_Ex(int id, qint64 startTime, qint64 stopTime, bool enabled, VideoEffect effect, double amount,
                         const QString& additional) override;
    void setScreen_Stretch(bool on) override { record("Screen_Stretch", {on}); }
    void setScreen_Video_Renderer_Deinterlace_UseDefault(bool on) override { record("Deinterlace_UseDefault", {on}); }
    void setScreen_Zoom_Ratio(int ratio) override { record("Screen_Zoom_Ratio", {ratio}); }
    void setScreen_Zoom_ShiftX(int shift) override { record("Screen_Zoom_ShiftX", {shift}); }
    void setScreen_Zoom_ShiftY(int shift) override { record("Screen_Zoom_ShiftY", {shift}); }
    void setPictureCrop(const QRect& picture) override { crop = picture; }
    QRect crop;
    QImage currentFrame() override { return frame; }
    bool hardwareDecodingAvailable() override { return hardwareDecoding; }

    QImage frame;   // the engine's picture, null for none
    bool hardwareDecoding = false;

    bool audioEffects = false, videoEffects = false;

    // The player's events, raised by the test.
    void raiseStop() { emit OnStop(); }
    void raiseMouseDown(Qt::MouseButton button, int x, int y) { emit OnMouseDown(button, x, y); }
    void raiseMouseDoubleClick() { emit OnMouseDoubleClick(); }

private:
    void record(const QString& name, const QVariantList& args = {});
    QWidget* view_;
    QString name_, device_;
};
