/*
 * Keeps one running copy per user and passes a second start's data to it through files in a
 * private runtime folder. InstanceLock holds a non-blocking exclusive flock for as long as its
 * descriptor stays open, so the kernel drops it however the process ends. Senders append to the
 * mailbox under an exclusive flock; takeAll renames the file away before reading, so later senders
 * create a fresh file. refuseHandOffs takes the mailbox's lock and keeps it, so senders block
 * until the running copy's process is gone.
 */
#include "platform/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// lstat rather than stat, so a symlink in the folder's place fails; the folder must belong to this
// user and grant nothing to group or others.
bool isPrivateFolder(const QByteArray& path)
{
    struct stat info;
    return lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid() &&
           (info.st_mode & 077) == 0;
}

int openPrivateFile(const QString& path)
{
    // O_NOFOLLOW refuses a symlink at the path; the 0600 mode applies only when the file is
    // created here.
    return ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
}

// Closes the descriptor on every way out of a scope.
struct FileDescriptor {
    int fd;
    ~FileDescriptor() { if (fd >= 0) ::close(fd); }
};

} // namespace

QString runtimeFolder()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && isPrivateFolder(runtime)) return QFile::decodeName(runtime);
    // The fallback folder's name carries the user id, so each user on the machine gets a separate
    // folder.
    const QByteArray fallback = QFile::encodeName(QDir::tempPath()) + "/moravelle-" + QByteArray::number(getuid());
    // Its result is ignored: an existing folder is fine, and the check below rejects one that is
    // missing or open to others.
    mkdir(fallback.constData(), 0700);
    return isPrivateFolder(fallback) ? QFile::decodeName(fallback) : QString();
}

InstanceLock::InstanceLock(const QString& folder)
    : path_(folder.isEmpty() ? QString() : folder + "/" + InstanceLockName) {}

InstanceLock::~InstanceLock()
{
    if (fd_ >= 0) ::close(fd_);
}

void InstanceLock::release()
{
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool InstanceLock::acquire()
{
    if (path_.isEmpty()) return false;
    // The descriptor stays open across calls, so a repeated call retries the lock on the same
    // file, and the lock lasts while fd_ is open.
    if (fd_ < 0) fd_ = openPrivateFile(path_);
    return fd_ >= 0 && flock(fd_, LOCK_EX | LOCK_NB) == 0;
}

FileMailbox::FileMailbox(const QString& folder)
    : path_(folder.isEmpty() ? QString() : folder + "/" + InstanceLockName + ".mailbox") {}

FileMailbox::~FileMailbox()
{
    if (refusing_ >= 0) ::close(refusing_);
}

FileMailbox::Delivery FileMailbox::deliver(const QByteArray& bytes, const std::function<bool()>& receiverGone)
{
    if (path_.isEmpty()) return Delivery::Failed;
    const QByteArray path = QFile::encodeName(path_);
    for (int attempt = 0; attempt < 10; ++attempt) {
        FileDescriptor file{::open(path.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)};
        // Blocks while another sender writes, or while the running copy holds the lock in
        // refuseHandOffs or takeAll.
        if (file.fd < 0 || flock(file.fd, LOCK_EX) != 0) return Delivery::Failed;   // released by close
        // A copy that was closing while this waited has ended: nobody would take the names.
        if (receiverGone && receiverGone()) return Delivery::NoReceiver;
        // The running copy may have taken the file away while this waited: then into the new one.
        struct stat opened, named;
        if (fstat(file.fd, &opened) != 0) return Delivery::Failed;
        // Inode and device are compared because takeAll may have renamed the file after it was
        // opened; bytes written there would never be read, so the path is opened again, at most
        // ten times in all.
        if (::stat(path.constData(), &named) != 0 || named.st_ino != opened.st_ino || named.st_dev != opened.st_dev)
            continue;
        for (qsizetype written = 0; written < bytes.size();) {
            const ssize_t n = ::write(file.fd, bytes.constData() + written, size_t(bytes.size() - written));
            // A short write goes on from where it stopped; zero or an error ends the delivery as
            // failed.
            if (n <= 0) return Delivery::Failed;
            written += n;
        }
        return Delivery::Delivered;
    }
    return Delivery::Failed;
}

void FileMailbox::refuseHandOffs()
{
    if (path_.isEmpty() || refusing_ >= 0) return;
    refusing_ = openPrivateFile(path_);
    // A blocking lock: it waits until a sender that is writing has finished.
    if (refusing_ >= 0 && flock(refusing_, LOCK_EX) != 0) {
        ::close(refusing_);
        refusing_ = -1;
    }
}

QByteArray FileMailbox::takeAll()
{
    if (path_.isEmpty()) return {};
    const QByteArray path = QFile::encodeName(path_), taken = path + ".taken";
    FileDescriptor file{::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW)};
    // The lock waits for a sender's write to end; renamed away, the file takes no more names.
    if (file.fd < 0 || flock(file.fd, LOCK_EX) != 0 || ::rename(path.constData(), taken.constData()) != 0) return {};
    QByteArray bytes;
    char chunk[4096];
    for (ssize_t n; (n = ::read(file.fd, chunk, sizeof chunk)) > 0;) bytes.append(chunk, n);
    ::unlink(taken.constData());
    return bytes;
}
