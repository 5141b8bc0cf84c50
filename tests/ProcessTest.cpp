// Real starts of the program: the second hands its file to the first and ends; a killed
// player resumes where it was at its next start.
#include "library/LibraryRecord.h"
#include "platform/Utilities.h"
#include "platform/TextFile.h"
#include "support/MediaFiles.h"
#include "support/PrivateBus.h"
#include "support/Wait.h"
#include "player/Settings.h"

#include <QDBusConnectionInterface>
#include <QDir>
#include <optional>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <QThread>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Whether another process holds the lock file.
bool lockHeld(const QString& path)
{
    // O_RDONLY is enough for flock; a file that does not exist yet means no start has made the
    // lock, so false.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // LOCK_NB makes flock fail at once when another open file holds the lock. If it succeeds here,
    // closing the descriptor below releases it again, so the check never keeps the lock.
    const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

// Whether the process has the file open.
bool hasOpen(qint64 pid, const QString& file)
{
    // Each entry of /proc/<pid>/fd is a symbolic link to what that descriptor has open, and the
    // file counts as open when a link points exactly to its path. QDir::System also lists links
    // whose targets are not ordinary files.
    const QString fds = QString("/proc/%1/fd").arg(pid);
    for (const QString& fd : QDir(fds).entryList(QDir::NoDotAndDotDot | QDir::System | QDir::Files))
        if (QFile::symLinkTarget(fds + "/" + fd) == file) return true;
    return false;
}

// A headless start whose runtime folder (lock, mailbox) and data live under home.
QProcessEnvironment startEnvironment(const QString& home)
{
    // The runtime folder is made owner-only, as the XDG base directory rules ask of
    // XDG_RUNTIME_DIR; the lock and the mailbox then land in it.
    const QString runtime = home + "/runtime";
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR", runtime);
    environment.insert("XDG_DATA_HOME", home + "/data");
    // offscreen lets the window open with no display. detect_leaks=0 keeps an AddressSanitizer
    // build from turning leak reports at exit into a failing exit code.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("ASAN_OPTIONS", "detect_leaks=0");
    return environment;
}

// The first start runs with no file. A second start then names a clip, must end by itself with
// code 0, and the first must open the clip. After a SIGTERM the first must also have saved the
// clip in its settings and library.
TEST(TwoStarts, SecondHandsItsFileToTheFirstAndEnds)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString runtime = home.path() + "/runtime";
    const QProcessEnvironment environment = startEnvironment(home.path());
    const QString clip = makeClip(home.path(), "handed over.mp4", 30, 320, 240);
    if (clip.isEmpty()) GTEST_SKIP() << "ffmpeg could not make the test clip";

    QProcess first;
    first.setProcessEnvironment(environment);
    first.setProcessChannelMode(QProcess::ForwardedChannels);
    first.start(MORAVELLE_EXECUTABLE, {});
    ASSERT_TRUE(first.waitForStarted(5000));
    // The first copy counts as running once it holds the lock; only then is the second started, so
    // it finds a copy to hand over to.
    ASSERT_TRUE(waitUntil([&] { return lockHeld(runtime + "/RvcnagecvWuyukUrywjcRgQajbOten"); }, 20000));

    QProcess second;
    second.setProcessEnvironment(environment);
    second.setWorkingDirectory(home.path());
    second.start(MORAVELLE_EXECUTABLE, {"handed over.mp4"});   // relative to where it was started
    ASSERT_TRUE(second.waitForFinished(20000)) << "the second start ends by itself";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);

    // The first copy's open descriptors show whether it opened the clip; up to 15 s are allowed
    // for the hand-over and the open.
    EXPECT_TRUE(waitUntil([&] { return hasOpen(first.processId(), clip); }, 15000))
        << "the first copy did not open the handed-over file";

    ::kill(pid_t(first.processId()), SIGTERM);
    // A normal exit with code 0 shows the SIGTERM was handled as a close, not left to end the
    // process by default.
    ASSERT_TRUE(first.waitForFinished(15000));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);

    // SIGTERM closed the window as its close button does: settings and library are saved.
    const QString data = home.path() + "/data/quillfiles/";
    // The data folder is quillfiles under XDG_DATA_HOME.
    const QStringList config = readTextLines(data + "config");
    ASSERT_EQ(config.size(), Settings::LineCount);
    EXPECT_EQ(config[11], clip);
    const QStringList library = readTextLines(data + "lump");
    ASSERT_EQ(library.size(), 1);
    // The separators on both sides make the match a whole field, not part of a longer name.
    EXPECT_TRUE(library[0].contains(FieldSeparator + clip + FieldSeparator));
}

// A logout ends the player even while one of its messages is open: here the data folder cannot
// be written, so a message is up from the start.
TEST(Closing, ASignalClosesThePlayerBehindAnOpenMessage)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment environment = startEnvironment(home.path());
    QDir().mkpath(home.path() + "/data");
    // A file where the quillfiles folder should be makes every save fail, so the message about it
    // is up from the start.
    writeTextLines(home.path() + "/data/quillfiles", {"a file where the data folder should be"});
    const QString clip = makeClip(home.path(), "unsaved.mp4", 30, 320, 240);
    if (clip.isEmpty()) GTEST_SKIP() << "ffmpeg could not make the test clip";

    QProcess player;
    player.setProcessEnvironment(environment);
    player.setProcessChannelMode(QProcess::ForwardedChannels);
    player.start(MORAVELLE_EXECUTABLE, {clip});
    ASSERT_TRUE(player.waitForStarted(5000));
    ASSERT_TRUE(waitUntil([&] { return lockHeld(home.path() + "/runtime/RvcnagecvWuyukUrywjcRgQajbOten"); }, 20000));
    QThread::msleep(4000);   // the window shows, and with it the message that the folder cannot be written
    ::kill(pid_t(player.processId()), SIGTERM);
    ASSERT_TRUE(player.waitForFinished(15000)) << "the player stayed after SIGTERM";
    EXPECT_EQ(player.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(player.exitCode(), 0) << "closed as its close button does, not ended by the deadline";
}

// The files of the library, in the order they were first played.
QStringList playedFiles(const QString& home)
{
    // section(FieldSeparator, 1, 1) takes each record's second field, the file name; a line
    // without a separator gives an empty string.
    QStringList files;
    for (const QString& line : readTextLines(home + "/data/quillfiles/lump"))
        files << line.section(FieldSeparator, 1, 1);
    return files;
}

// The three names are given once at the first start and once handed to a running copy. Either way
// the library must end with exactly the three files in argument order. Each file lasts one second,
// so all three can play within the wait.
TEST(SeveralFiles, AreAllPlayedInTheirOrderAtTheFirstStartAndWhenHandedOver)
{
    for (const bool handedOver : {false, true}) {
        SCOPED_TRACE(handedOver ? "handed to a running copy" : "named at the first start");
        QTemporaryDir home;
        const QString runtime = home.path() + "/runtime";
        const QProcessEnvironment environment = startEnvironment(home.path());
        const QStringList files = {makeClip(home.path(), "a.mp4", 1, 160, 120), makeClip(home.path(), "b.mp4", 1, 160, 120),
                                   makeSound(home.path(), "c.flac", 1, "sin(440*2*PI*t)", "sin(440*2*PI*t)")};
        // makeClip and makeSound give an empty path when a file cannot be made.
        if (files.contains(QString())) GTEST_SKIP() << "ffmpeg could not make the test files";

        QProcess first;
        first.setProcessEnvironment(environment);
        first.setProcessChannelMode(QProcess::ForwardedChannels);
        first.start(MORAVELLE_EXECUTABLE, handedOver ? QStringList() : files);
        ASSERT_TRUE(first.waitForStarted(5000));
        // Waiting for the lock means the second start finds the first one running before it hands
        // the files over.
        if (handedOver) {
            ASSERT_TRUE(waitUntil([&] { return lockHeld(runtime + "/RvcnagecvWuyukUrywjcRgQajbOten"); }, 20000));
            QProcess second;
            second.setProcessEnvironment(environment);
            second.start(MORAVELLE_EXECUTABLE, files);
            ASSERT_TRUE(second.waitForFinished(20000));
            EXPECT_EQ(second.exitCode(), 0);
        }
        // There is one record per file played, so three records mean all three have played, and
        // the order check follows.
        EXPECT_TRUE(waitUntil([&] { return playedFiles(home.path()).size() == 3; }, 30000));
        EXPECT_EQ(playedFiles(home.path()), files);
        ::kill(pid_t(first.processId()), SIGTERM);
        ASSERT_TRUE(first.waitForFinished(15000));
    }
}

// The test takes the lock itself, so the start it runs sees a running copy. Given no file, that
// start must end with code 0 and leave no ".mailbox" file beside the lock.
TEST(TwoStarts, SecondWithoutArgumentsLeavesTheMailboxAlone)
{
    QTemporaryDir home;
    const QString runtime = home.path() + "/runtime";
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString lock = runtime + "/RvcnagecvWuyukUrywjcRgQajbOten";
    // O_CREAT with mode 0600 makes the lock file, since no start has made it yet.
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

// Starts of the player with a minute-long film, followed through its media controls on a private bus.
class StartsOnABus : public testing::Test {
protected:
    // Each test gets its own bus daemon, so the player's service name on it can only be this
    // test's player.
    PrivateBus bus;
    QTemporaryDir home;
    QProcessEnvironment environment;
    QString clip;
    // client stays empty until SetUp connects, and the helpers below dereference it, so they are
    // only for tests whose SetUp did not skip.
    std::optional<QDBusConnection> client;
    const QString service = "org.mpris.MediaPlayer2.moravelle", path = "/org/mpris/MediaPlayer2",
                  player = "org.mpris.MediaPlayer2.Player";

    void SetUp() override
    {
        // GTEST_SKIP in SetUp skips the test body too, so no test runs without a bus or a clip.
        if (!bus.started()) GTEST_SKIP() << "dbus-daemon is not there";
        environment = startEnvironment(home.path());
        environment.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
        clip = makeClip(home.path(), "long film.mp4", 60, 160, 120);
        if (clip.isEmpty()) GTEST_SKIP() << "ffmpeg could not make the test clip";
        client = bus.connect();
    }
    // Properties are read from the MPRIS Player interface, whose Position is in microseconds.
    QVariant property(const QString& name) { return busProperty(*client, service, path, player, name); }
    qint64 positionUs() { return property("Position").toLongLong(); }
    QString status() { return property("PlaybackStatus").toString(); }
    // The player counts as on the bus while a connection owns the service name.
    bool onTheBus() { return client->interface()->isServiceRegistered(service).value(); }
    void call(const QString& method) { busCall(*client, service, path, player, method); }
    // Starts the player with these arguments and waits until it is on the bus.
    bool startOnTheBus(QProcess& process, const QStringList& arguments)
    {
        process.setProcessEnvironment(environment);
        process.start(MORAVELLE_EXECUTABLE, arguments);
        // waitForStarted only covers the process start; the bus name is taken later, so the wait
        // for it goes on for up to 20 s.
        return process.waitForStarted(5000) && waitUntil([this] { return onTheBus(); }, 20000);
    }
};

// SIGKILL leaves no chance to save, so only the journal written while playing can carry the
// position. The resumed position must lie between killedAt − 10 s and killedAt + 4 s: killed at
// 17.2 s, anything from 7.2 s to 21.2 s passes.
TEST_F(StartsOnABus, AKilledPlayerResumesAtMostTenSecondsEarlyAtTheNextStart)
{
    QProcess first;
    ASSERT_TRUE(startOnTheBus(first, {clip}));
    // Well past ten seconds: without the journal the next start would resume at the start of the file.
    ASSERT_TRUE(waitUntil([this] { return positionUs() > 15000000; }, 30000)) << "the clip does not play";
    const qint64 killedAt = positionUs();
    ::kill(pid_t(first.processId()), SIGKILL);
    ASSERT_TRUE(first.waitForFinished(5000));
    ASSERT_TRUE(waitUntil([&] { return !onTheBus(); }, 5000));
    const QString data = home.path() + "/data/quillfiles/";
    // left holds what the killed player left in the journal and the library, for the failure
    // messages below.
    const QString left = readTextLines(data + "lump.journal").join('|') + " / " + readTextLines(data + "lump").join('|');

    QProcess second;
    ASSERT_TRUE(startOnTheBus(second, {}));
    // Given no file, the second start begins to play only when Play comes over the bus.
    call("Play");   // reopens the last file where it was left
    ASSERT_TRUE(waitUntil([this] { return status() == "Playing"; }, 15000));
    // The engine may still report the start of the file for a moment; from there the bound would
    // take more than these three seconds of playing to reach.
    qint64 resumedAt = 0;
    // The result of waitUntil is not checked: resumedAt keeps the last position read, and the two
    // bounds below judge it.
    waitUntil([&] { return (resumedAt = positionUs()) >= killedAt - 10000000; }, 3000);
    // The file reopened must be the clip; xesam:url carries it as a fully encoded file URL, so the
    // space in its name is percent-encoded.
    EXPECT_EQ(property("Metadata").toMap().value("xesam:url").toString(),
              QUrl::fromLocalFile(clip).toString(QUrl::FullyEncoded));
    EXPECT_GE(resumedAt, killedAt - 10000000) << "killed at " << killedAt << " us, leaving " << left.toStdString();
    EXPECT_LE(resumedAt, killedAt + 4000000) << "killed at " << killedAt << " us, leaving " << left.toStdString();
    ::kill(pid_t(second.processId()), SIGTERM);
    EXPECT_TRUE(second.waitForFinished(15000));
}

// The first copy is stopped past 12 s, then a second start names the clip again and ends after
// handing it over. The first copy must go on from at least 11 s, the position kept at the stop,
// and from no later than 20 s.
TEST_F(StartsOnABus, AFileLeftPartWayGoesOnWhereItWasLeftWhenASecondStartOpensItAgain)
{
    QProcess first;
    ASSERT_TRUE(startOnTheBus(first, {clip}));
    ASSERT_TRUE(waitUntil([&] { return positionUs() > 12000000; }, 30000)) << "the clip does not play";
    call("Stop");
    ASSERT_TRUE(waitUntil([&] { return status() == "Stopped"; }, 5000));

    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(MORAVELLE_EXECUTABLE, {clip});
    ASSERT_TRUE(second.waitForFinished(20000));
    ASSERT_TRUE(waitUntil([&] { return status() == "Playing"; }, 15000));
    qint64 resumedAt = 0;
    waitUntil([&] { return (resumedAt = positionUs()) >= 11000000; }, 3000);
    EXPECT_GE(resumedAt, 11000000) << "it started again from the start";
    EXPECT_LE(resumedAt, 20000000);
    ::kill(pid_t(first.processId()), SIGTERM);
    EXPECT_TRUE(first.waitForFinished(15000));
}

// The clip is renamed within its folder in the first round and moved into a subfolder in the
// second. Each round counts two views, one per start, so the single record shows 2 and then 4,
// each time under the new name.
TEST_F(StartsOnABus, ARenamedAndThenMovedFileGoesOnWhereItWasLeftWithItsViewsAfterEachRestart)
{
    const QString data = home.path() + "/data/quillfiles/";
    int views = 0;
    for (const QString& to : {home.path() + "/Long Film (2026).mp4", home.path() + "/moved/Long Film (2026).mp4"}) {
        SCOPED_TRACE(to.toStdString());
        QProcess first;
        ASSERT_TRUE(startOnTheBus(first, {clip}));
        ASSERT_TRUE(waitUntil([&] { return positionUs() > 6000000; }, 30000)) << "the clip does not play";
        ::kill(pid_t(first.processId()), SIGTERM);
        // SIGTERM saves as a close does, so the record holds the position before the file is
        // renamed.
        ASSERT_TRUE(first.waitForFinished(15000));
        ASSERT_TRUE(waitUntil([&] { return !onTheBus(); }, 5000));
        QDir().mkpath(QFileInfo(to).path());
        // The rename happens while no player runs, and the next start must still match the one
        // record to the file under its new path.
        ASSERT_TRUE(QFile::rename(clip, to));
        ++views;

        QProcess second;
        ASSERT_TRUE(startOnTheBus(second, {to}));
        ASSERT_TRUE(waitUntil([&] { return status() == "Playing"; }, 15000));
        qint64 resumedAt = 0;
        waitUntil([&] { return (resumedAt = positionUs()) >= 5000000; }, 3000);
        EXPECT_GE(resumedAt, 5000000) << "it started again from the start";
        ::kill(pid_t(second.processId()), SIGTERM);
        ASSERT_TRUE(second.waitForFinished(15000));
        ++views;
        const QStringList library = readTextLines(data + "lump");
        ASSERT_EQ(library.size(), 1) << library.join('|').toStdString();
        EXPECT_EQ(RecordField(library[0], Field::FileName), to);
        EXPECT_EQ(RecordField(library[0], Field::ViewCount), QString::number(views));
        // The next round starts from the new name.
        clip = to;
    }
}

} // namespace
