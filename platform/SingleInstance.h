#pragma once
// One running copy per user: an exclusive lock on a file in the user's
// runtime folder, released by the kernel when the holder ends in any way.
// Beside it, a mailbox file through which a second start hands over its file.

#include <QByteArray>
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
    // True for the first copy, which then holds the lock until destroyed or released.
    bool acquire();
    void release();

private:
    QString path_;
    int fd_ = -1;
};

// Second starts append their names; the running copy takes everything out at once. A mailbox is
// never rewritten in place, so a start or a copy killed at any moment loses nothing that waits.
class Mailbox {
public:
    virtual ~Mailbox() = default;
    // Adds the bytes at the end in one write; false when the mailbox cannot be written.
    virtual bool append(const QByteArray& bytes) = 0;
    // Everything the mailbox holds, leaving it empty; nothing when it is empty or unreadable.
    virtual QByteArray takeAll() = 0;
    // The running copy is closing: it takes no more names, and senders wait until it has ended.
    virtual void refuseHandOffs() = 0;
};

class FileMailbox : public Mailbox {
public:
    explicit FileMailbox(const QString& folder);
    ~FileMailbox() override;
    FileMailbox(const FileMailbox&) = delete;
    FileMailbox& operator=(const FileMailbox&) = delete;

    bool append(const QByteArray& bytes) override { return deliver(bytes, {}) == Delivery::Delivered; }
    QByteArray takeAll() override;
    QString path() const { return path_; }

    enum class Delivery { Delivered, Failed, NoReceiver };
    // A second start's append: it waits while the running copy is closing, and when `receiverGone`
    // then says the copy has ended, nothing is written (the start runs as the copy itself).
    Delivery deliver(const QByteArray& bytes, const std::function<bool()>& receiverGone);
    void refuseHandOffs() override;

private:
    QString path_;
    int refusing_ = -1;   // held locked until the copy ends
};

inline const char* const InstanceLockName = "RvcnagecvWuyukUrywjcRgQajbOten";
