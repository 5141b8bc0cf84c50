#include "platform/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isPrivateFolder(const QByteArray& path)
{
    struct stat info;
    return lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid() &&
           (info.st_mode & 077) == 0;
}

int openPrivateFile(const QString& path)
{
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
    const QByteArray fallback = QFile::encodeName(QDir::tempPath()) + "/moravelle-" + QByteArray::number(getuid());
    mkdir(fallback.constData(), 0700);
    return isPrivateFolder(fallback) ? QFile::decodeName(fallback) : QString();
}

InstanceLock::InstanceLock(const QString& folder)
    : path_(folder.isEmpty() ? QString() : folder + "/" + InstanceLockName) {}

InstanceLock::~InstanceLock()
{
    if (fd_ >= 0) ::close(fd_);
}

bool InstanceLock::acquire()
{
    if (path_.isEmpty()) return false;
    if (fd_ < 0) fd_ = openPrivateFile(path_);
    return fd_ >= 0 && flock(fd_, LOCK_EX | LOCK_NB) == 0;
}

FileMailbox::FileMailbox(const QString& folder)
    : path_(folder.isEmpty() ? QString() : folder + "/" + InstanceLockName + ".mailbox") {}

bool FileMailbox::update(const std::function<void(QString& text)>& edit)
{
    if (path_.isEmpty()) return false;
    FileDescriptor file{openPrivateFile(path_)};
    if (file.fd < 0 || flock(file.fd, LOCK_EX) != 0) return false;   // released by close
    QByteArray bytes;
    char chunk[4096];
    for (ssize_t n; (n = pread(file.fd, chunk, sizeof chunk, bytes.size())) != 0;) {
        if (n < 0) return false;
        bytes.append(chunk, n);
    }
    const QString before = QString::fromUtf8(bytes);
    QString text = before;
    edit(text);
    if (text == before) return true;
    const QByteArray out = text.toUtf8();
    if (ftruncate(file.fd, 0) != 0) return false;
    for (qsizetype written = 0; written < out.size();) {
        const ssize_t n = pwrite(file.fd, out.constData() + written, out.size() - written, written);
        if (n <= 0) return false;
        written += n;
    }
    return true;
}
