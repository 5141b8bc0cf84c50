#pragma once
// The player on the session bus as org.mpris.MediaPlayer2.moravelle, so that the desktop's media
// keys, its panel widgets and playerctl drive and describe it. Every method does what the matching
// button does, through the same handler; a file to open goes through the play request.

#include <QObject>
#include <QStringList>
#include <QVariantMap>

struct Moravelle;
class MessageBus;
class PlaybackWatch;
class MprisPlayerAdaptor;
class QDBusMessage;

class Mpris : public QObject {
    Q_OBJECT
public:
    Mpris(Moravelle& app, MessageBus& bus, PlaybackWatch& watch);
    ~Mpris() override;
    // The name is ours on the bus (false when another program holds it).
    bool published() const { return published_; }

    // org.mpris.MediaPlayer2
    void raise();
    void quit();
    QStringList supportedMimeTypes() const;

    // org.mpris.MediaPlayer2.Player
    void play();
    void pause();
    void playPause();
    void stop();
    void next();
    void previous();
    void seek(qint64 offsetUs);
    void setPosition(const QString& trackId, qint64 positionUs);
    // False for anything but a local file.
    bool openUri(const QString& uri);
    // Answers the call with an error instead of its reply.
    void refuse(const QDBusMessage& call, const QString& why);
    QString playbackStatus() const;
    QVariantMap metadata() const;
    qint64 positionUs() const;
    double volume() const;
    void setVolume(double volume);
    bool canPlay() const;
    bool canPause() const;
    bool canSeek() const;

private:
    // A file plays, or Play would reopen one.
    bool hasTrack() const;
    QString trackId() const;
    void moveTo(qint64 ms);
    // The player's properties that change by themselves (Position excepted, as MPRIS has it).
    QVariantMap changingProperties() const;
    // PropertiesChanged for those that differ from what was said last.
    void announceChanges();

    Moravelle& app_;
    MessageBus& bus_;
    PlaybackWatch& watch_;
    MprisPlayerAdaptor* player_;
    bool published_ = false;
    QVariantMap said_;
};
