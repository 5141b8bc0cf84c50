/*
 * Builds test media by running ffmpeg's lavfi generators as a child process and blocking until it
 * exits. Any file already at the path is returned as it is, without checking its content, so
 * repeated calls in a run reuse the first result. A failed, missing or timed-out ffmpeg gives an
 * empty string the caller can test. makeSound and liveSound share one aevalsrc expression, so the
 * file and the live stream carry the same samples.
 */
#include "support/MediaFiles.h"

#include <QFileInfo>
#include <QProcess>

QString makeClip(const QString& folder, const QString& name, double seconds, int width, int height)
{
    const QString path = folder + "/" + name;
    // An existing file counts as already made; its length and size are not compared with the
    // arguments.
    if (QFileInfo::exists(path)) return path;
    const QString length = QString::number(seconds);
    QProcess ffmpeg;
    // There are two generated inputs, a test pattern and a 440 Hz sine, both `seconds` long;
    // -shortest ends the output with the shorter stream.
    ffmpeg.start("ffmpeg", {"-v", "error", "-y",
                            "-f", "lavfi", "-i", QString("testsrc=size=%1x%2:rate=25:duration=%3").arg(width).arg(height).arg(length),
                            "-f", "lavfi", "-i", "sine=frequency=440:duration=" + length,
                            "-c:v", "libx264", "-preset", "ultrafast", "-pix_fmt", "yuv420p",
                            "-c:a", "aac", "-shortest", path});
    // The limit is two minutes. A timeout, a non-zero exit, or ffmpeg never starting all give an
    // empty result.
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0) return {};
    return path;
}

QString makeColourClip(const QString& folder, const QString& name, const QStringList& colours, double seconds, int width,
                       int height)
{
    const QString path = folder + "/" + name;
    if (QFileInfo::exists(path)) return path;
    QStringList arguments{"-v", "error", "-y"};
    QString joined;
    // Each colour becomes its own lavfi input, numbered in order, and its "[i:v]" label is
    // collected for concat; two colours give inputs 0 and 1 and "[0:v][1:v]".
    for (int i = 0; i < colours.size(); ++i) {
        arguments << "-f" << "lavfi" << "-i"
                  << QString("color=c=%1:size=%2x%3:rate=25:duration=%4").arg(colours[i]).arg(width).arg(height).arg(seconds);
        joined += QString("[%1:v]").arg(i);
    }
    // The tone is the input after the colours, at index colours.size(), and lasts seconds × count
    // so it covers the joined picture. For example, 2 colours of 1.5 s give a 3 s sine at input 2,
    // mapped as "2:a". At rate 25, -g 25 puts a keyframe every second.
    arguments << "-f" << "lavfi" << "-i" << QString("sine=frequency=440:duration=%1").arg(seconds * colours.size())
              << "-filter_complex" << joined + QString("concat=n=%1:v=1:a=0[v]").arg(colours.size())
              << "-map" << "[v]" << "-map" << QString("%1:a").arg(colours.size())
              << "-c:v" << "libx264" << "-preset" << "ultrafast" << "-pix_fmt" << "yuv420p" << "-g" << "25"
              << "-c:a" << "aac" << path;
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", arguments);
    if (!ffmpeg.waitForFinished(300000) || ffmpeg.exitCode() != 0) return {};
    return path;
}

namespace {
QString soundSource(double seconds, const QString& left, const QString& right)
{
    // The left and right expressions are joined by '|', which gives aevalsrc two channels at 48
    // kHz; d is the length in seconds.
    return QString("aevalsrc=%1|%2:s=48000:d=%3").arg(left, right).arg(seconds);
}
} // namespace

QString makeSound(const QString& folder, const QString& name, double seconds, const QString& left, const QString& right)
{
    const QString path = folder + "/" + name;
    if (QFileInfo::exists(path)) return path;
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", soundSource(seconds, left, right), "-c:a", "flac", path});
    if (!ffmpeg.waitForFinished(120000) || ffmpeg.exitCode() != 0) return {};
    return path;
}

QString liveSound(double seconds, const QString& left, const QString& right)
{
    // The same source as an mpv lavfi address; arealtime paces the samples to real time.
    return "av://lavfi:" + soundSource(seconds, left, right) + ",arealtime";
}
