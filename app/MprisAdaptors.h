/*
 * Exposes the Mpris object under the two MPRIS D-Bus interfaces named in each class's Q_CLASSINFO.
 * Qt's adaptor mechanism exports every Q_PROPERTY as a bus property and every public slot as a
 * method. Each one forwards to the Mpris object passed to the constructor, which is also the
 * adaptor's parent. Some properties are fixed answers: quitting, raising and track changes are
 * always offered, and there is no track list.
 */
#pragma once
// The two MPRIS interfaces as the bus sees them; each call goes to the player's Mpris object.

#include "app/Mpris.h"

#include <QDBusAbstractAdaptor>
#include <QDBusMessage>
#include <QDBusObjectPath>

class MprisRootAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ yes)
    Q_PROPERTY(bool CanRaise READ yes)
    Q_PROPERTY(bool HasTrackList READ no)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ supportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ supportedMimeTypes)
public:
    // Created as a child of the Mpris object, so Qt's adaptor mechanism attaches it to that
    // object.
    explicit MprisRootAdaptor(Mpris* mpris) : QDBusAbstractAdaptor(mpris), mpris_(mpris) {}
    bool yes() const { return true; }
    bool no() const { return false; }
    QString identity() const { return QStringLiteral("Moravelle"); }
    QString desktopEntry() const { return QStringLiteral("moravelle"); }
    QStringList supportedUriSchemes() const { return {QStringLiteral("file")}; }
    // The list is worked out from the player's extension lists each time it is read.
    QStringList supportedMimeTypes() const { return mpris_->supportedMimeTypes(); }

public slots:
    void Raise() { mpris_->raise(); }
    void Quit() { mpris_->quit(); }

private:
    Mpris* mpris_;
};

class MprisPlayerAdaptor : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(double Rate READ rate WRITE setRate)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(double MinimumRate READ rate)
    Q_PROPERTY(double MaximumRate READ rate)
    Q_PROPERTY(bool CanGoNext READ yes)
    Q_PROPERTY(bool CanGoPrevious READ yes)
    Q_PROPERTY(bool CanPlay READ canPlay)
    Q_PROPERTY(bool CanPause READ canPause)
    Q_PROPERTY(bool CanSeek READ canSeek)
    Q_PROPERTY(bool CanControl READ yes)
public:
    explicit MprisPlayerAdaptor(Mpris* mpris) : QDBusAbstractAdaptor(mpris), mpris_(mpris) {}
    QString playbackStatus() const { return mpris_->playbackStatus(); }
    // Rate, MinimumRate and MaximumRate all read 1.0, so clients see a single fixed speed.
    double rate() const { return 1.0; }
    void setRate(double) {}   // the player plays at one speed for the desktop
    QVariantMap metadata() const { return mpris_->metadata(); }
    double volume() const { return mpris_->volume(); }
    void setVolume(double volume) { mpris_->setVolume(volume); }
    // In microseconds, as the Mpris object reports it.
    qlonglong position() const { return mpris_->positionUs(); }
    bool yes() const { return true; }
    bool canPlay() const { return mpris_->canPlay(); }
    bool canPause() const { return mpris_->canPause(); }
    bool canSeek() const { return mpris_->canSeek(); }

public slots:
    void Next() { mpris_->next(); }
    void Previous() { mpris_->previous(); }
    void Pause() { mpris_->pause(); }
    void PlayPause() { mpris_->playPause(); }
    void Stop() { mpris_->stop(); }
    void Play() { mpris_->play(); }
    void Seek(qlonglong Offset) { mpris_->seek(Offset); }
    // The track id arrives as an object path; its text is compared with the current id.
    void SetPosition(const QDBusObjectPath& TrackId, qlonglong Position) { mpris_->setPosition(TrackId.path(), Position); }
    // The trailing QDBusMessage is filled in by Qt D-Bus with the incoming call and is not part of
    // the method's bus signature, so the call can be answered with an error.
    void OpenUri(const QString& Uri, const QDBusMessage& call)
    {
        if (!mpris_->openUri(Uri)) mpris_->refuse(call, "Only local files can be opened: " + Uri);
    }

signals:
    // Emitted by the Mpris object with the new position in microseconds.
    void Seeked(qlonglong Position);

private:
    Mpris* mpris_;
};
