/*
 * Implements the scripted player's calls out of line. Each call first logs itself as "name(args)"
 * through record; track selection and setPosition then also change the values the player reports
 * back. Tests read calls directly or filter them with callsTo.
 */
#include "support/ScriptedMediaPlayer.h"

#include <QVariant>

// The player owns the view widget and deletes it in the destructor.
ScriptedMediaPlayer::ScriptedMediaPlayer() : view_(new QWidget) {}

ScriptedMediaPlayer::~ScriptedMediaPlayer() { delete view_; }

void ScriptedMediaPlayer::record(const QString& name, const QVariantList& args)
{
    QStringList texts;
    // Each argument is turned to text with QVariant::toString, so setAmplify(0, 2, 150, true) is
    // logged as "setAmplify(0, 2, 150, true)".
    for (const QVariant& arg : args) texts << arg.toString();
    calls << name + "(" + texts.join(", ") + ")";
}

QStringList ScriptedMediaPlayer::callsTo(const QString& prefix) const
{
    QStringList found;
    // Matching is by prefix, so "setEqualizer" also finds the "setEqualizerBand" calls.
    for (const QString& call : calls)
        if (call.startsWith(prefix)) found << call;
    return found;
}

void ScriptedMediaPlayer::setFile(const QString& name)
{
    // The call is recorded and the name is kept before the failure check, so file() reports the
    // failing name after the throw.
    record("setFile", {name});
    name_ = name;
    if (failingFiles.contains(name)) throw MediaError("not a media file: " + name.toStdString());
}

bool ScriptedMediaPlayer::play()
{
    record("play");
    return true;
}

void ScriptedMediaPlayer::selectAudioTrack(int id)
{
    record("selectAudioTrack", {id});
    // Only tracks of this kind change. Within the kind, exactly the track with the given id is
    // marked, and an unknown id clears every mark of that kind.
    for (MediaTrack& track : trackList)
        if (track.kind == MediaTrack::Kind::Audio) track.selected = track.id == id;
}

void ScriptedMediaPlayer::selectSubtitleTrack(int id)
{
    record("selectSubtitleTrack", {id});
    for (MediaTrack& track : trackList)
        if (track.kind == MediaTrack::Kind::Subtitle) track.selected = track.id == id;
}

void ScriptedMediaPlayer::setPosition(qint64 ms)
{
    record("setPosition", {ms});
    positionMs = ms;
}

void ScriptedMediaPlayer::addAudioEffect(int stream, AudioEffect type, bool enabled)
{
    // The effect type is logged as its integer value.
    record("addAudioEffect", {stream, int(type), enabled});
}

void ScriptedMediaPlayer::enableAudioEffect(int stream, int id, bool enable)
{
    record("enableAudioEffect", {stream, id, enable});
}

void ScriptedMediaPlayer::setAmplify(int stream, int id, int volume, bool separate)
{
    record("setAmplify", {stream, id, volume, separate});
}

void ScriptedMediaPlayer::setEqualizer(int stream, int id, int fftSize, bool separate)
{
    record("setEqualizer", {stream, id, fftSize, separate});
}

void ScriptedMediaPlayer::setEqualizerBand(int stream, int id, int index, int value)
{
    record("setEqualizerBand", {stream, id, index, value});
}

void ScriptedMediaPlayer::setSound3D(int stream, int id, int volume)
{
    record("setSound3D", {stream, id, volume});
}

void ScriptedMediaPlayer::setTrueBass(int stream, int id, int frequency, bool separate, int volume)
{
    record("setTrueBass", {stream, id, frequency, separate, volume});
}

void ScriptedMediaPlayer::addVideoEffect(int id, qint64 startTime, qint64 stopTime, bool enabled,
                                          VideoEffect effect, double amount, const QString& additional)
{
    // The video effect is logged as its integer value, alongside the other arguments.
    record("addVideoEffect", {id, startTime, stopTime, enabled, int(effect), amount, additional});
}
