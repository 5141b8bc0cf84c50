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

    void setFilenameOrURL(const QString& name) override;
    QString FilenameOrURL() const override { return name_; }
    bool Play() override;
    void Pause() override;
    void Resume() override;
    void Stop() override;
    void Screen_Update() override;
    qint64 Position_Get_Time() override;
    void Position_Set_Time(qint64 ms) override;
    qint64 Duration_Time() override;
    void SetSpeed(double speed) override;
    QString LastEndError() const override { return endError_; }
    void Subtitle_Track_Add(const QString& path) override;
    void setSubtitle_Tracks_Visible(bool on) override;

    int Info_Video_Streams_Count() override;
    int Info_Video_Width(int stream) override;
    int Info_Video_Height(int stream) override;
    QSize Info_Video_Display_Size(int stream) override;
    QString Info_Video_Duration(int stream) override;
    int Info_Audio_Streams_Count() override;
    QString Info_Audio_Duration(int stream) override;

    void Audio_Volume_Set(int index, int volume) override;
    void Audio_Balance_Set(int index, int balance) override;
    void setAudio_Play(bool on) override;
    int Audio_Output_Device_GetCount() override;
    QString Audio_Output_Device_GetItem(int index) override;
    QString Audio_Output_Device() const override { return device_; }
    void setAudio_Output_Device(const QString& name) override;

    bool Audio_Effects_Enabled() const override { return effects_.audioOn; }
    void setAudio_Effects_Enabled(bool on) override;
    void Audio_Effects_Clear(int stream) override;
    void Audio_Effects_Add(int stream, AudioEffect type, bool enabled) override;
    void Audio_Effects_Enable(int stream, int id, bool enable) override;
    void Audio_Effects_Amplify(int stream, int id, int volume, bool separate) override;
    void Audio_Effects_Equalizer(int stream, int id, int fftSize, bool separate) override;
    void Audio_Effects_Equalizer_Band_Set(int stream, int id, int index, int value) override;
    void Audio_Effects_Sound3D(int stream, int id, int volume) override;
    void Audio_Effects_TrueBass(int stream, int id, int frequency, bool separate, int volume) override;

    bool Video_Effects_Enabled() const override { return effects_.videoOn; }
    void setVideo_Effects_Enabled(bool on) override;
    void Video_Effects_Clear() override;
    void Video_Effect_Ex(int id, qint64 startTime, qint64 stopTime, bool enabled, VideoEffect effect, double amount,
                         const QString& additional) override;
    void setScreen_Stretch(bool) override {}
    void setScreen_Video_Renderer_Deinterlace_UseDefault(bool) override {}
    // The zoom is the main window's layout of the picture, shown through setPictureCrop.
    void setScreen_Zoom_Ratio(int) override {}
    void setScreen_Zoom_ShiftX(int) override {}
    void setScreen_Zoom_ShiftY(int) override {}
    void setPictureCrop(const QRect& picture) override;
    QImage currentFrame() override;
    bool hardwareDecodingAvailable() override;

    // mpv's filter chain as it stands, "af" or "vf": it changes only when mpv builds the chain anew.
    QString filterChain(const char* kind);

private:
    struct Track { int width = 0, height = 0; double pixelAspect = 1; int rotation = 0; };
    mpv_handle* core();
    mpv_handle* coreIfAvailable();
    void applyDevice();
    void ensureOpened();
    void drainEvents();
    void handle(const mpv_event& event);
    void readTracks();
    void readDevices();
    void command(const QStringList& args);
    void setProperty(const char* name, const QString& value);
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

    QStringList deviceNames_, deviceDescriptions_;
    bool devicesRead_ = false;
    QString device_;

    EffectRequests effects_;
    QList<std::pair<const char*, QString>> cropOptions_;   // mpv's scaling of a zoomed picture
    LiveChain audioChain_{"af"}, pictureChain_{"vf"};
};
