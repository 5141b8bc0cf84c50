// A second start's file reaches the running copy through the mailbox.
#include "app/HandOff.h"
#include "app/MainWindow.h"
#include "app/flash/NoticeWindow.h"
#include "library/LibraryRecord.h"
#include "platform/CommandLine.h"
#include "platform/ShadowLabel.h"
#include "platform/SingleInstance.h"
#include "support/ScriptedServices.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

// A single NUL character; each name in a mailbox ends with one.
const QString end(QChar(0));

// A film named like one of Qt's options is still a film: when it exists, or after "--".
TEST(CommandLineFiles, NamesOfExistingFilesAndNamesAfterTwoDashesAreNeverQtsOptions)
{
    // arguments is argv after the program name, existing is what the file check reports as
    // present, leftByQt stands for what QApplication leaves after taking its options, and forQt
    // and files are the expected results.
    struct Case {
        std::vector<const char*> arguments;   // after the program's name
        QStringList existing;
        QStringList leftByQt;   // what QApplication leaves of the arguments it was given
        QStringList forQt, files;
    };
    // For example, in the fourth case b.mkv exists, so Qt gets only "-platform offscreen" and
    // b.mkv is kept as a file. In the fifth, gone.mkv does not exist, so it goes to Qt with
    // "-reverse"; Qt hands it back, and it is kept before c.mkv.
    const Case cases[] = {
        {{"-reverse"}, {"-reverse"}, {}, {}, {"-reverse"}},
        {{"--style=x", "a.mkv"}, {"--style=x", "a.mkv"}, {}, {}, {"--style=x", "a.mkv"}},
        {{"--", "-reverse", "--"}, {}, {}, {}, {"-reverse", "--"}},
        {{"-platform", "offscreen", "b.mkv"}, {"b.mkv"}, {}, {"-platform", "offscreen"}, {"b.mkv"}},
        {{"gone.mkv", "-reverse", "c.mkv"}, {"c.mkv"}, {"gone.mkv"}, {"gone.mkv", "-reverse"}, {"gone.mkv", "c.mkv"}},
    };
    for (const Case& c : cases) {
        // bytes owns the argument storage and must outlive argv, which points into it.
        std::vector<QByteArray> bytes = {"moravelle"};
        for (const char* argument : c.arguments) bytes.emplace_back(argument);
        std::vector<char*> argv;
        for (QByteArray& argument : bytes) argv.push_back(argument.data());
        const CommandLine line(int(argv.size()), argv.data(), [&](const QString& name) { return c.existing.contains(name); });
        QStringList forQt;
        // Entry 0 is the program name, so the comparison starts at 1.
        for (int i = 1; i < line.qtCount; ++i) forQt << QString::fromLocal8Bit(line.forQt[size_t(i)]);
        EXPECT_EQ(forQt, c.forQt) << c.arguments.front();
        // Like argv, the array for Qt ends with a null pointer at qtCount.
        EXPECT_EQ(line.forQt[size_t(line.qtCount)], nullptr);
        EXPECT_EQ(line.files(QStringList{"moravelle"} + c.leftByQt), c.files) << c.arguments.front();
    }
}

TEST(HandOffText, CompleteNamesArriveAndAHalfWrittenLastOneIsDropped)
{
    // The last piece has no NUL after it, so it is dropped as half-written.
    EXPECT_EQ(HandedOverNames("/a.mp4" + end.toUtf8() + "/b.mp4" + end.toUtf8() + "/unfinish"), (QStringList{"/a.mp4", "/b.mp4"}));
    EXPECT_EQ(HandedOverNames(QByteArray("\0\0/c.mkv\0", 9)), QStringList{"/c.mkv"}) << "no empty names";
    EXPECT_TRUE(HandedOverNames("").isEmpty());
}

TEST(HandOffText, EveryNameArrivesWhole)
{
    // Names with a newline, a non-breaking space, a trailing space or 300 letters must all come
    // back unchanged.
    const QStringList names = {"/films/Amvx71qrdb.mp4", "/films/MVX71QRD.mkv", "/films/two\nlines.mkv",
                               "/films/Señor\u00a0x.mkv", "/films/ends with space .avi", "/f/" + QString(300, 'x')};
    MemoryMailbox mailbox;
    for (const QString& name : names) ASSERT_TRUE(SendHandOff(mailbox, name));
    EXPECT_EQ(HandedOverNames(mailbox.takeAll()), names);
    EXPECT_TRUE(mailbox.bytes.isEmpty()) << "nothing is left behind";
}

TEST(HandOff, ThreeNamesArriveOneASecondFirstPlaysOthersQueued)
{
    TestPlayer t;
    t.ticks(1);
    const QString first = t.makeFile("one.mkv");
    for (const QString& name : {first, QString("/films/two.mkv"), QString("/films/three.mkv")})
        SendHandOff(t.mailbox, name);
    MainWindow& form = *t.app->mainWindow;
    form.onHandOffTick();
    EXPECT_EQ(t.state().PendingFile, first);
    // Six ticks give the pending file time to open; FileLoaded confirms it did.
    t.ticks(6);
    ASSERT_TRUE(t.state().FileLoaded);
    // The file has played only 1000 ms, so the next name is queued instead of replacing it.
    t.player.positionMs = 1000;
    form.onHandOffTick();
    EXPECT_EQ(t.state().QueuedList.size(), 1);
    EXPECT_EQ(t.app->noticeWindow->FlashLabel->text(), "Queued, not played now: two.mkv - another file has just started");
    form.onHandOffTick();
    const QString nb = FieldSeparator;
    // A queued record holds a stamp, the path, "0", "no duration", "none" and a trailing
    // separator.
    EXPECT_EQ(t.state().QueuedList,
              (QStringList{"20260314150926" + nb + "/films/two.mkv" + nb + "0" + nb + "no duration" + nb + "none" + nb,
                           "20260314150926" + nb + "/films/three.mkv" + nb + "0" + nb + "no duration" + nb + "none" +
                               nb}));
    EXPECT_EQ(t.app->noticeWindow->FlashLabel->text(), "Queued, not played now: three.mkv - another file has just started");
    EXPECT_TRUE(t.mailbox.bytes.isEmpty());
    // The mailbox is empty, and the pending name was cleared once the file loaded.
    EXPECT_TRUE(t.state().PendingFile.isEmpty());
}

TEST(HandOff, AFileThatPlayedTenSecondsIsReplaced)
{
    TestPlayer t;
    t.state().PendingFile = t.makeFile("old.mkv");
    t.ticks(6);
    // After 10000 ms of play, a handed-over name replaces the playing file, and nothing is queued.
    t.player.positionMs = 10000;
    SendHandOff(t.mailbox, "/films/new.mkv");
    t.app->mainWindow->onHandOffTick();
    EXPECT_EQ(t.state().PendingFile, "/films/new.mkv");
    EXPECT_TRUE(t.state().QueuedList.isEmpty());
}

TEST(HandOff, NamesHandedTogetherReplaceAFileThatPlayedLongThenQueueInTheirOrder)
{
    TestPlayer t;
    t.state().PendingFile = t.makeFile("old.mkv");
    t.ticks(6);
    t.player.positionMs = 60000;
    ASSERT_TRUE(SendHandOff(t.mailbox, QStringList{"/films/a.mkv", "/films/b.mkv", "/films/c.mp3"}));
    MainWindow& form = *t.app->mainWindow;
    form.onHandOffTick();
    EXPECT_EQ(t.state().PendingFile, "/films/a.mkv");
    // b is not put in the place of a, which is pending but not yet open; b is queued behind it,
    // and so is c on the next tick.
    form.onHandOffTick();   // a second later a has not opened yet: b waits behind it, not in its place
    form.onHandOffTick();
    EXPECT_EQ(t.state().PendingFile, "/films/a.mkv");
    ASSERT_EQ(t.state().QueuedList.size(), 2);
    EXPECT_EQ(SplitRecord(t.state().QueuedList[0])[Field::FileName], "/films/b.mkv");
    EXPECT_EQ(SplitRecord(t.state().QueuedList[1])[Field::FileName], "/films/c.mp3");
    EXPECT_EQ(t.app->noticeWindow->FlashLabel->text(), "Queued, not played now: c.mp3 - another file is opening");
}

TEST(FileMailbox, NoNameIsLostWhenSendersWriteAtOnce)
{
    QTemporaryDir folder;
    // Eight senders of 25 names each put 200 names in the file.
    constexpr int senders = 8, namesEach = 25;
    std::vector<std::thread> threads;
    for (int s = 0; s < senders; ++s)
        threads.emplace_back([&, s] {
            FileMailbox mailbox(folder.path());   // each sender opens the file itself, as a process does
            for (int n = 0; n < namesEach; ++n) SendHandOff(mailbox, QString("/films/%1-%2.mkv").arg(s).arg(n));
        });
    QStringList received;
    FileMailbox receiver(folder.path());
    // The receiver takes 50 times while the senders are still writing, so names are taken out
    // while others are being added.
    for (int i = 0; i < 50; ++i) received << HandedOverNames(receiver.takeAll());   // while the senders write
    for (std::thread& thread : threads) thread.join();
    received << HandedOverNames(receiver.takeAll());
    // Counting before and after removing duplicates shows that each of the 200 names arrived
    // exactly once.
    EXPECT_EQ(received.size(), senders * namesEach) << "each name once";
    received.removeDuplicates();
    EXPECT_EQ(received.size(), senders * namesEach);
    EXPECT_FALSE(QFile::exists(receiver.path())) << "taken away whole";
}

// A sender killed half-way leaves a name without its NUL: it never joins the next name handed over.
TEST(FileMailbox, ANameLeftHalfWrittenIsDroppedAndTheNextArrivesWhole)
{
    QTemporaryDir folder;
    FileMailbox mailbox(folder.path());
    ASSERT_TRUE(SendHandOff(mailbox, "/films/first.mkv"));
    // append writes the bytes without the closing NUL.
    ASSERT_TRUE(mailbox.append("/films/half"));   // what a killed sender leaves
    EXPECT_EQ(HandedOverNames(mailbox.takeAll()), QStringList{"/films/first.mkv"});
    ASSERT_TRUE(SendHandOff(mailbox, "/films/next.mkv"));
    // The next name arrives on its own, not joined to "/films/half".
    EXPECT_EQ(HandedOverNames(mailbox.takeAll()), QStringList{"/films/next.mkv"});
    EXPECT_TRUE(mailbox.takeAll().isEmpty());
}

// A copy that is closing takes no names: a second start waits for it to end, then runs as the
// copy itself instead of leaving its file to play out of the blue at some later start.
TEST(FileMailbox, ASecondStartWaitsForAClosingCopyAndThenRunsItself)
{
    QTemporaryDir folder;
    // running holds the instance lock, while closing is a mailbox that refuses hand-offs.
    auto running = std::make_unique<InstanceLock>(folder.path());
    ASSERT_TRUE(running->acquire());
    auto closing = std::make_unique<FileMailbox>(folder.path());
    closing->refuseHandOffs();
    InstanceLock second(folder.path());
    FileMailbox sender(folder.path());
    std::atomic<bool> done = false;
    FileMailbox::Delivery delivery = FileMailbox::Delivery::Failed;
    std::thread start([&] {
        // deliver blocks while the closing copy refuses names, so it runs on its own thread. The
        // fallback tries to take the instance lock for this start.
        delivery = sender.deliver(HandOffBytes({"/films/late.mkv"}), [&] { return second.acquire(); });
        done = true;
    });
    // After 300 ms the delivery must still be waiting.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(done) << "the second start waits while the copy closes";
    running->release();   // the copy has ended
    // Releasing the lock and destroying the refusing mailbox let the fallback take the lock, so
    // deliver reports NoReceiver.
    closing.reset();
    start.join();
    EXPECT_EQ(delivery, FileMailbox::Delivery::NoReceiver);
    EXPECT_TRUE(HandedOverNames(sender.takeAll()).isEmpty()) << "nothing waits for a later start";

    // With no copy refusing names, a delivery reports Delivered.
    FileMailbox open(folder.path());
    EXPECT_EQ(open.deliver(HandOffBytes({"/films/now.mkv"}), [&] { return InstanceLock(folder.path()).acquire(); }),
              FileMailbox::Delivery::Delivered) << "a copy that runs takes the name";
}

TEST(InstanceLock, OnlyTheFirstHolderWinsAndTheLockGoesWithIt)
{
    QTemporaryDir folder;
    auto first = std::make_unique<InstanceLock>(folder.path());
    InstanceLock second(folder.path());
    EXPECT_TRUE(first->acquire());
    EXPECT_FALSE(second.acquire());
    // Destroying the first holder releases the lock, so the second one can now take it.
    first.reset();
    EXPECT_TRUE(second.acquire());
}

} // namespace
