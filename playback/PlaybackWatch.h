#pragma once
// Looks at the shared playback state after every tick and says what changed, for the parts that
// follow playback from outside the tick: the desktop's media controls, the screensaver guard and
// the position journal. It only reads; nothing it does changes what plays.

#include <QElapsedTimer>
#include <QObject>
#include <QString>

struct Player;
struct PlayerState;

class PlaybackWatch : public QObject {
    Q_OBJECT
public:
    enum class Status { Stopped, Playing, Paused };
    explicit PlaybackWatch(Player& app);
    static Status statusOf(const PlayerState& state);

    Status status() const { return status_; }
    // Counts the files opened in this run; 0 before the first.
    int fileNumber() const { return files_; }
    // The file opened last has a picture (audio files with cover art do not count).
    bool hasPicture() const { return picture_; }

    void observe();
    // A command set the position: said once, and not taken for a jump afterwards.
    void movedTo(qint64 ms);

signals:
    void statusChanged();
    void fileOpened();
    void seeked(qint64 ms);
    // The tick's once-a-second work has just run (the furthest position is up to date).
    void secondPassed();

private:
    void lookForJump();

    Player& app_;
    Status status_ = Status::Stopped;
    bool loaded_ = false, picture_ = false;
    QString file_;
    int files_ = 0;
    qint64 position_ = 0;
    QElapsedTimer since_;   // since position_ was read
};
