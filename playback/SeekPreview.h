#pragma once
// The film's picture at the time under the pointer on a seek bar. The preview engine is
// started at the first hover of a file and stopped when the file closes; one request is
// under way at a time and only the latest time asked meanwhile waits; pictures made for
// the open file are kept, each standing for its second, so going back over the bar is instant.

#include <QCache>
#include <QImage>
#include <QObject>
#include <QString>
#include <optional>

class FramePreview;
class MediaPlayer;

class SeekPreview : public QObject {
    Q_OBJECT
public:
    // No engine: nothing is ever shown.
    explicit SeekPreview(FramePreview* engine, QObject* parent = nullptr);
    ~SeekPreview() override;

    // The pointer over a seek bar at `ms` of the player's open file. Sound and cover art show nothing.
    void hover(MediaPlayer& player, qint64 ms);
    // The pointer left the bar: what was waiting is no longer wanted.
    void leave();
    // The file closed: the engine stops and its pictures are dropped.
    void close();

    bool engineOpen() const { return engineOpen_; }
    static constexpr qint64 SpanMs = 1000;   // one picture for each second of the film
    static constexpr int Kept = 120;         // pictures kept for the open file (about 7 MB at 160 px)

signals:
    // The picture to show above the bar now; a null image: show none.
    void show(const QImage& picture);

private:
    void ask(qint64 span);
    void arrived(qint64 ms, const QImage& picture);

    FramePreview* engine_;
    QString file_;
    bool film_ = false;          // the open file has moving pictures
    bool engineOpen_ = false;
    bool hovering_ = false;
    qint64 wanted_ = -1;                 // the span under the pointer
    std::optional<qint64> inFlight_;     // the span asked of the engine
    std::optional<qint64> next_;         // the latest span asked meanwhile
    QCache<qint64, QImage> made_{Kept};
};

// The span (in SeekPreview::SpanMs) standing for a time.
inline qint64 PreviewSpan(qint64 ms) { return ms / SeekPreview::SpanMs; }
