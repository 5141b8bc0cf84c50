#pragma once
// Pictures of the open film at chosen times, made away from the film that plays: the
// seek bars show one above the pointer. The program uses a second mpv engine; tests script it.

#include <QImage>
#include <QObject>
#include <QString>

class FramePreview : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~FramePreview() override = default;

    // Starts making pictures of this file (closing any file before).
    virtual void open(const QString& file) = 0;
    // Asks for the picture at `ms`; each request is answered by one `ready`, in order.
    virtual void request(qint64 ms) = 0;
    // Stops and frees the engine; no `ready` of this file follows.
    virtual void close() = 0;

signals:
    // The picture asked for at `ms`, or a null image when the file has none there.
    void ready(qint64 ms, const QImage& picture);
};
