#include "support/ScriptedMediaPlayer.h"

#include <QVariant>

ScriptedMediaPlayer::ScriptedMediaPlayer() : view_(new QWidget) {}

ScriptedMediaPlayer::~ScriptedMediaPlayer() { delete view_; }

void ScriptedMediaPlayer::record(const QString& name, const QVariantList& args)
{
    QStringList texts;
    for (const QVariant& arg : args) texts << arg.toString();
    calls << name + "(" + texts.join(", ") + ")";
}

QStringList ScriptedMediaPlayer::callsTo(const QString& prefix) const
{
    QStringList found;
    for (const QString& call : calls)
        if (call.startsWith(prefix)) found << call;
    return found;
}

void ScriptedMediaPlayer::setFilenameOrURL(const QString& name)
{
    record("FilenameOrURL", {name});
    name_ = name;
    if (failingFiles.contains(name)) throw MediaError("not a media file: " + name.toStdString());
}

bool ScriptedMediaPlayer::Play()
{
    record("Play");
    return true;
}

void ScriptedMediaPlayer::Position_Set_Time(qint64 ms)
{
    record("Position_Set_Time", {ms});
    position = ms;
}

void ScriptedMediaPlayer::Audio_Effects_Add(int stream, AudioEffect type, bool enabled)
{
    record("Audio_Effects_Add", {stream, int(type), enabled});
}

void ScriptedMediaPlayer::Audio_Effects_Enable(int stream, int id, bool enable)
{
    record("Audio_Effects_Enable", {stream, id, enable});
}

void ScriptedMediaPlayer::Audio_Effects_Amplify(int stream, int id, int volume, bool separate)
{
    record("Audio_Effects_Amplify", {stream, id, volume, separate});
}

void ScriptedMediaPlayer::Audio_Effects_Equalizer(int stream, int id, int fftSize, bool separate)
{
    record("Audio_Effects_Equalizer", {stream, id, fftSize, separate});
}

void ScriptedMediaPlayer::Audio_Effects_Equalizer_Band_Set(int stream, int id, int index, int value)
{
    record("Audio_Effects_Equalizer_Band_Set", {stream, id, index, value});
}

void ScriptedMediaPlayer::Audio_Effects_Sound3D(int stream, int id, int volume)
{
    record("Audio_Effects_Sound3D", {stream, id, volume});
}

void ScriptedMediaPlayer::Audio_Effects_TrueBass(int stream, int id, int frequency, bool separate, int volume)
{
    record("Audio_Effects_TrueBass", {stream, id, frequency, separate, volume});
}

void ScriptedMediaPlayer::Video_Effect_Ex(int id, qint64 startTime, qint64 stopTime, bool enabled,
                                          VideoEffect effect, double amount, const QString& additional)
{
    record("Video_Effect_Ex", {id, startTime, stopTime, enabled, int(effect), amount, additional});
}
