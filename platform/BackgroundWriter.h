#pragma once
// Writes text files on a thread of its own, so that saving a large library never
// holds up the window. Each write hands over the lines (a shared copy, so the
// hand-over costs nothing); while a file waits, a newer write of it replaces
// the older one. A write counts once the file is on the disk itself (synced). Failures and
// finished writes come back on the window thread.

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

    // Returns the number of this hand-over; hand-overs are counted across all files from 1.
    quint64 write(const QString& path, const QStringList& lines);
    // Waits until everything handed over is written; false when any write since the last flush failed.
    bool flush();
    // Nothing waits and nothing is being written.
    bool idle();

signals:
    // Emitted on the window thread for a file that could not be written, with the system's reason.
    void failed(const QString& path, const QString& reason);
    // Emitted on the window thread once the file is on disk with the lines of this hand-over
    // (and of every earlier one of the file).
    void written(const QString& path, quint64 handOver);

private:
    void run();

    std::mutex lock_;
    std::condition_variable changed_;
    struct Waiting {
        QStringList lines;
        quint64 handOver;
    };
    QHash<QString, Waiting> waiting_;
    quint64 handOvers_ = 0;
    bool busy_ = false, stopping_ = false, anyFailed_ = false;
    std::thread worker_;
};
