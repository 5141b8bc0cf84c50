// The position journal beside the library: kept while a file plays, folded in at the next start,
// emptied once the library file holds what it said.
#include "app/MainWindow.h"
#include "library/LibraryRecord.h"
#include "playback/PositionJournal.h"
#include "platform/TextFile.h"
#include "support/Records.h"
#include "support/ScriptedServices.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Returns an empty array when the file cannot be opened, so a journal that has been removed and
// one that has been emptied both compare equal to "" below.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each case writes a journal before the player starts, then checks what was folded in. The two
// records start at elapsed 100 and 200 and the settings name b as the last file, so a journal that
// changes nothing leaves exactly those values.
TEST(PositionJournal, FoldedIntoTheLibraryAtStart)
{
    const QString a = "/films/a.mkv", b = "/films/b.mkv";
    // In "the last line of a name counts" a appears at 5000 and then at 7000, and the later line
    // wins. The current record follows the last readable line that names a record in the library.
    // Lines that are torn, empty, not a number, led by a space, ten digits long, or that name only
    // another field of a record, change nothing.
    const struct {
        const char* name;
        QByteArray journal;
        QString elapsedA, elapsedB, current;
    } cases[] = {
        {"a position", "5000 /films/a.mkv\r\n", "5000", "200", a},
        {"the last line of a name counts", "5000 /films/a.mkv\r\n6000 /films/b.mkv\r\n7000 /films/a.mkv\r\n", "7000", "6000", a},
        {"a file not in the library", "5000 /films/gone.mkv\r\n", "100", "200", b},
        {"a name that is another field of a record", "5000 none\r\n5000 0\r\n", "100", "200", b},
        {"a torn last line", "5000 /films/a.mkv\r\n9000 /films/b", "5000", "200", a},
        {"a last line without its end", "5000 /films/a.mkv\r\n9000 /films/b.mkv", "5000", "200", a},
        {"damaged lines", "x /films/a.mkv\r\n\r\n12\r\n 500 /films/a.mkv\r\n1234567890 /films/b.mkv\r\n", "100", "200", b},
        {"an empty journal", "", "100", "200", b},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir data;
        // Twelve empty lines with only index 11 filled: the twelfth settings line holds the last
        // played file, which makes b current when the journal changes nothing.
        QStringList config(12);
        config[11] = b;
        writeTextLines(data.filePath("config"), config);
        writeTextLines(data.filePath("lump"), {TestRecord("20250101120000", a, "100", "01:00:00", "none"),
                                               TestRecord("20250102120000", b, "200", "01:00:00", "none")});
        // The journal lies beside the library file "lump", with ".journal" added to its name.
        QFile journal(data.filePath("lump.journal"));
        ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
        journal.write(c.journal);
        journal.close();
        // Constructing the player on this data folder runs its start, which reads the settings,
        // the library and the journal.
        TestPlayer t({}, data.path());
        const QStringList& library = t.state().LibraryList;
        ASSERT_EQ(library.size(), 2);
        EXPECT_EQ(SplitRecord(library[0])[Field::Elapsed], c.elapsedA);
        EXPECT_EQ(SplitRecord(library[1])[Field::Elapsed], c.elapsedB);
        // value() gives an empty string for an index outside the list, so a bad CurrentRecord
        // fails this check instead of reading out of range.
        EXPECT_EQ(SplitRecord(library.value(t.state().CurrentRecord))[Field::FileName], c.current);
    }
}

// Fixture whose player has ticked once and plays files one hour (3600000 ms) long.
class KeptJournal : public testing::Test {
protected:
    TestPlayer t;
    QString journal() { return t.app->positionJournal->path(); }
    // Everything handed to the writer is on disk, and what its writes set off has run.
    QByteArray onDisk()
    {
        // The flush and the event delivery run in two rounds, so that anything the first round's
        // posted events hand to the writer is written by the second flush as well.
        for (int i = 0; i < 2; ++i) {
            t.app->libraryWriter.flush();
            QCoreApplication::sendPostedEvents(&t.app->libraryWriter);
        }
        return contentsOf(journal());
    }
    // One cycle of the tick: its once-a-second work stores the furthest position.
    void cycle() { t.ticks(101); }
    void SetUp() override
    {
        t.ticks(1);
        t.player.durationMs = 3600000;
    }
};

TEST_F(KeptJournal, HoldsThePlayingPositionUntilTheLibraryFileDoes)
{
    const QString film = t.makeFile("film.mkv");
    // Setting PendingFile and ticking six times opens the file; no position has been stored yet,
    // so the journal stays empty.
    t.state().PendingFile = film;
    t.ticks(6);
    EXPECT_EQ(onDisk(), "");

    t.player.positionMs = 12340;
    cycle();
    // Positions are kept in hundredths of a second: 12340 ms is written as 1234, then a space, the
    // file name and CRLF.
    EXPECT_EQ(onDisk(), "1234 " + film.toUtf8() + "\r\n");
    t.player.positionMs = 20000;
    cycle();
    EXPECT_EQ(onDisk(), "1234 " + film.toUtf8() + "\r\n") << "at most one write in five seconds while playing";
    // Moving the clock five seconds on lets the next cycle write, and 20000 ms becomes 2000.
    t.clock.time = t.clock.time.addSecs(5);
    cycle();
    EXPECT_EQ(onDisk(), "2000 " + film.toUtf8() + "\r\n");

    t.player.positionMs = 25000;
    cycle();
    // The pause is written even though less than five seconds have passed since the last write.
    t.app->mainWindow->pauseButtonClicked();
    t.ticks(1);
    EXPECT_EQ(onDisk(), "2500 " + film.toUtf8() + "\r\n") << "a pause is kept at once";

    // SaveConfig writes the library file, so the journal is emptied and the first record's elapsed
    // field holds 2500.
    t.app->mainWindow->SaveConfig();
    EXPECT_EQ(onDisk(), "") << "the library file holds it now";
    EXPECT_EQ(SplitRecord(readTextLines(t.state().DataFolder + "lump").value(0))[Field::Elapsed], "2500");

    // A name with a line break could not be read back whole: it is never kept.
    const QString broken = t.makeFile("two\nlines.mkv");
    t.state().PendingFile = broken;
    t.ticks(6);
    t.player.positionMs = 30000;
    // With the clock ten seconds on, the five-second limit cannot be why the journal stays empty
    // below.
    t.clock.time = t.clock.time.addSecs(10);
    cycle();
    t.app->mainWindow->stopButtonClicked();
    t.ticks(1);
    EXPECT_EQ(onDisk(), "");
}

// Accented letters and the euro sign pass. An empty name is refused, as are names with LF or CR
// and a name holding a lone high surrogate (U+D800), which has no UTF-8 form.
TEST(PositionJournal, KeepsOnlyNamesItCanReadBackWhole)
{
    EXPECT_TRUE(Journalable("/films/été 1999 €.mkv"));
    for (const QString& name : {QString(), QString("/films/a\nb.mkv"), QString("/films/a\rb.mkv"),
                                "/films/" + QString(QChar(0xD800)) + ".mkv"})
        EXPECT_FALSE(Journalable(name)) << name.toStdString();
}

} // namespace
