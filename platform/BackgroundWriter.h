#pragma once
// Writes text files on a thread of its own, so that saving a large library never
// holds up the window. Each write hands over the lines (a shared copy, so the
// hand-over costs nothing); while a file waits, a newer write of it replaces
// the older one. Failures come back on the window thread.

#include <QHash>
#include <QObject>
#include <QStringList>
#include <condition_variable>
#include <mutex>
#include <thread>

class BackgroundWriter : public QObject {
    Q_OBJECT
public:
    BackgroundWriter();
    ~BackgroundWriter() override;   // writes what waits before it goes

    void write(const QString& path, const QStringList& lines);
    // Waits until everything handed over is written; false when any write since the last flush failed.
    bool flush();

signals:
    // Emitted on the window thread for a file that could not be written.
    void failed(const QString& path);

private:
    void run();

    std::mutex lock_;
    std::condition_variable changed_;
    QHash<QString, QStringList> waiting_;
    bool busy_ = false, stopping_ = false, anyFailed_ = false;
    std::thread worker_;
};
