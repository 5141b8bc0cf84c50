/*
 * Queues whole-file writes by path and drains them on one worker thread. write() stores the lines
 * under the lock and wakes the worker. run() takes one entry, writes it with the lock released and
 * reports back by a queued call. flush() and idle() read the same busy and waiting state under
 * that lock.
 */
#include "platform/BackgroundWriter.h"
#include "platform/TextFile.h"

// worker_ is the last member declared, so the mutex, the condition and the queue exist before the
// thread starts run().
BackgroundWriter::BackgroundWriter() : worker_([this] { run(); }) {}

BackgroundWriter::~BackgroundWriter()
{
    {
        std::lock_guard guard(lock_);
        stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

quint64 BackgroundWriter::write(const QString& path, const QStringList& lines)
{
    quint64 handOver;
    {
        std::lock_guard guard(lock_);
        handOver = ++handOvers_;
        waiting_.insert(path, Waiting{lines, handOver});
    }
    changed_.notify_all();
    return handOver;
}

bool BackgroundWriter::flush()
{
    std::unique_lock guard(lock_);
    // busy_ covers the entry already taken out of waiting_, so flush cannot return while that file
    // is still being written.
    changed_.wait(guard, [this] { return waiting_.isEmpty() && !busy_; });
    const bool allWritten = !anyFailed_;
    anyFailed_ = false;
    return allWritten;
}

void BackgroundWriter::run()
{
    std::unique_lock guard(lock_);
    for (;;) {
        changed_.wait(guard, [this] { return stopping_ || !waiting_.isEmpty(); });
        // The wait also wakes for stopping_, but the loop ends only once the queue is empty, so
        // the destructor's join comes after every waiting file is written.
        if (waiting_.isEmpty()) return;   // stopping, and nothing left to write
        const auto next = waiting_.begin();
        const QString path = next.key();
        const Waiting waiting = next.value();
        waiting_.erase(next);
        busy_ = true;
        // The lock is released for the disk work, so write() can queue more, or replace a waiting
        // file, meanwhile.
        guard.unlock();
        QString reason;
        const bool done = writeTextLines(path, waiting.lines, true, &reason);
        QMetaObject::invokeMethod(this, [this, path, done, reason, handOver = waiting.handOver] {
            if (done) emit written(path, handOver);
            else emit failed(path, reason);
        }, Qt::QueuedConnection);
        guard.lock();
        busy_ = false;
        anyFailed_ = anyFailed_ || !done;
        changed_.notify_all();
    }
}

bool BackgroundWriter::idle()
{
    std::lock_guard guard(lock_);
    return waiting_.isEmpty() && !busy_;
}
