#pragma once
// One running copy per user: an exclusive lock on a file in the user's
// runtime folder, released by the kernel when the holder ends in any way.
// Beside it, a mailbox file through which a second start hands over its file.

#include <QString>
#include <functional>

// $XDG_RUNTIME_DIR, or a folder of the user's own (0700) under the temp folder;
// empty when neither is usable.
QString runtimeFolder();

class InstanceLock {
public:
    explicit InstanceLock(const QString& folder);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    // True for the first copy, which then holds the lock until destroyed.
    bool acquire();

private:
    QString path_;
    int fd_ = -1;
};

class Mailbox {
public:
    virtual ~Mailbox() = default;
    // Reads the text, lets `edit` change it and writes it back, all under the
    // mailbox's own lock. False when the mailbox cannot be read or written.
    virtual bool update(const std::function<void(QString& text)>& edit) = 0;
};

class FileMailbox : public Mailbox {
public:
    explicit FileMailbox(const QString& folder);
    bool update(const std::function<void(QString& text)>& edit) override;
    QString path() const { return path_; }

private:
    QString path_;
};

inline const char* const InstanceLockName = "RvcnagecvWuyukUrywjcRgQajbOten";
