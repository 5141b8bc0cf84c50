// Two real starts of the program: the second hands its file to the first and ends.
#include "app/stuff/Utilities.h"
#include "platform/TextFile.h"
#include "support/MediaFiles.h"
#include "support/Wait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Whether another process holds the lock file.
bool lockHeld(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

// Whether the process has the file open.
bool hasOpen(qint64 pid, const QString& file)
{
    const QString fds = QString("/proc/%1/fd").arg(pid);
    for (const QString& fd : QDir(fds).entryList(QDir::NoDotAndDotDot | QDir::System | QDir::Files))
        if (QFile::symLinkTarget(fds + "/" + fd) == file) return true;
    return false;
}

TEST(TwoStarts, SecondHandsItsFileToTheFirstAndEnds)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString runtime = home.path() + "/runtime";
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString clip = makeClip(home.path(), "handed over.mp4", 30, 320, 240);
    if (clip.isEmpty()) GTEST_SKIP() << "ffmpeg could not make the test clip";

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", runtime);
    environment.insert("XDG_DATA_HOME", home.path() + "/data");
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("ASAN_OPTIONS", "detect_leaks=0");

    QProcess first;
    first.setProcessEnvironment(environment);
    first.setProcessChannelMode(QProcess::ForwardedChannels);
    first.start(MORAVELLE_EXECUTABLE, {});
    ASSERT_TRUE(first.waitForStarted(5000));
    ASSERT_TRUE(waitUntil([&] { return lockHeld(runtime + "/RvcnagecvWuyukUrywjcRgQajbOten"); }, 20000));

    QProcess second;
    second.setProcessEnvironment(environment);
    second.setWorkingDirectory(home.path());
    second.start(MORAVELLE_EXECUTABLE, {"handed over.mp4"});   // relative to where it was started
    ASSERT_TRUE(second.waitForFinished(20000)) << "the second start ends by itself";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);

    EXPECT_TRUE(waitUntil([&] { return hasOpen(first.processId(), clip); }, 15000))
        << "the first copy did not open the handed-over file";

    ::kill(pid_t(first.processId()), SIGTERM);
    ASSERT_TRUE(first.waitForFinished(15000));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);

    // SIGTERM closed the window as its close button does: settings and library are saved.
    const QString data = home.path() + "/data/quillfiles/";
    const QStringList config = readTextLines(data + "config");
    ASSERT_EQ(config.size(), 78);
    EXPECT_EQ(config[11], clip);
    const QStringList library = readTextLines(data + "lump");
    ASSERT_EQ(library.size(), 1);
    EXPECT_TRUE(library[0].contains(FieldSeparator + clip + FieldSeparator));
}

TEST(TwoStarts, SecondWithoutArgumentsLeavesTheMailboxAlone)
{
    QTemporaryDir home;
    const QString runtime = home.path() + "/runtime";
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString lock = runtime + "/RvcnagecvWuyukUrywjcRgQajbOten";
    const int fd = ::open(QFile::encodeName(lock).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(flock(fd, LOCK_EX), 0);   // this test plays the running copy

    QProcess second;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", runtime);
    second.setProcessEnvironment(environment);
    second.start(MORAVELLE_EXECUTABLE, {});
    ASSERT_TRUE(second.waitForFinished(5000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_FALSE(QFile::exists(lock + ".mailbox"));
    ::close(fd);
}

} // namespace
