#include "platform/BackgroundWriter.h"
#include "platform/TextFile.h"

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

void BackgroundWriter::write(const QString& path, const QStringList& lines)
{
    {
        std::lock_guard guard(lock_);
        waiting_.insert(path, lines);
    }
    changed_.notify_all();
}

bool BackgroundWriter::flush()
{
    std::unique_lock guard(lock_);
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
        if (waiting_.isEmpty()) return;   // stopping, and nothing left to write
        const auto next = waiting_.begin();
        const QString path = next.key();
        const QStringList lines = next.value();
        waiting_.erase(next);
        busy_ = true;
        guard.unlock();
        const bool written = writeTextLines(path, lines);
        if (!written) QMetaObject::invokeMethod(this, [this, path] { emit failed(path); }, Qt::QueuedConnection);
        guard.lock();
        busy_ = false;
        anyFailed_ = anyFailed_ || !written;
        changed_.notify_all();
    }
}
