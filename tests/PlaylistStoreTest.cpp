// The playlist store: what entries list, folders on disk, moves and recovery.
#include "platform/Utilities.h"
#include "library/LibraryRecord.h"
#include "library/PlaylistStore.h"
#include "platform/TextFile.h"
#include "support/LargeFiles.h"
#include "support/QtPrinters.h"
#include "support/Records.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// Builds a library line through TestRecord with "0" always passed as its fourth argument and views
// defaulting to "1", so each test only spells out the fields it varies.
QString record(const QString& stamp, const QString& file, const QString& duration, const QString& playlist,
               const QString& hidden = {}, const QString& views = "1")
{
    return TestRecord(stamp, file, "0", duration, playlist, hidden, views);
}

// Each test starts from a fresh temporary data folder whose root `cat` already holds
// FirstRunEntries. In the root, indices 0 to 2 are History, Queued and My First Playlist, and a
// new folder or playlist is appended at index 3.
class Store : public testing::Test {
protected:
    QTemporaryDir data;
    // Members initialise in declaration order, so `data` exists before `store` takes its path; the
    // trailing slash makes the store's root a directory prefix.
    PlaylistStore store{data.path() + "/"};
    void SetUp() override
    {
        // Saving here writes the root `cat`, so the disk and `store.entries` agree before any test
        // body runs.
        store.entries = FirstRunEntries();
        store.save();
    }
    // Reduces the shown entries to their names, so assertions ignore the other entry fields.
    QStringList names() const
    {
        QStringList list;
        for (const QString& line : store.entries) list << ParseEntry(line).name;
        return list;
    }
};

TEST(PlaylistListing, HistoryIsNewestFirstPlayedAndVisibleOnly)
{
    // With the flag false, History keeps /e, /d and /a: /b is hidden and /c was never played. With
    // the flag true and 3, /d (4 views) drops out while /e (3 views) stays. With 4, /d comes back.
    const QStringList library = {
        record("20260101000000", "/a.mkv", "00:10:00", "none"),
        record("20260301000000", "/b.mkv", "00:10:00", "none", "1"),        // hidden from History
        record("12340101000000", "/c.mkv", "no duration", "Films", {}, ""), // imported, never played
        record("20260201000000", "/d.mkv", "00:10:00", "none", {}, "4"),
        record("20260401000000", "/e.mkv", "00:10:00", "none", {}, "3"),
    };
    // Reduces lines to their file names, so order and membership are compared without the other
    // fields.
    auto files = [](const QStringList& lines) {
        QStringList names;
        for (const QString& line : lines) names << SplitRecord(line)[Field::FileName];
        return names;
    };
    EXPECT_EQ(files(HistoryOf(library, false, 3)), (QStringList{"/e.mkv", "/d.mkv", "/a.mkv"}));
    EXPECT_EQ(files(HistoryOf(library, true, 3)), (QStringList{"/e.mkv", "/a.mkv"}));
    EXPECT_EQ(files(HistoryOf(library, true, 4)), (QStringList{"/e.mkv", "/d.mkv", "/a.mkv"}));
    // "films" finds the line filed under "Films", so the playlist name is matched without case,
    // and a never-played line still counts.
    EXPECT_EQ(files(PlaylistOf(library, "films")), QStringList{"/c.mkv"}) << "imported: in its playlist";
}

TEST(PlaylistListing, HistoryOrdersAsTheWholeLineWithoutCaseWhateverTheStamps)
{
    // The stamps are compared as numbers for speed; the order must stay the lines' own.
    const QStringList library = {
        record("20260101000000", "/b.mkv", "00:10:00", "none"),
        record("20260101000000", "/A.mkv", "00:10:00", "none"),   // the same second: by name, case aside
        record("20260101000000", "/c.mkv", "00:10:00", "none"),
        record("2026010100000x", "/odd stamp.mkv", "00:10:00", "none"),
        record("", "/no stamp.mkv", "00:10:00", "none"),
        record("202601010000001", "/longer stamp.mkv", "00:10:00", "none"),
        record("99991231235959", "/future.mkv", "00:10:00", "none"),
        record("00000000000001", "/oldest.mkv", "00:10:00", "none"),
    };
    // The expectation is the lines themselves sorted descending and case-insensitively.
    // stable_sort keeps library order for lines that compare equal. Malformed stamps (a letter,
    // empty, fifteen digits) must land wherever their whole line sorts.
    QStringList expected = library;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) > 0; });
    EXPECT_EQ(HistoryOf(library, false, 3), expected);
}

TEST(PlaylistListing, MembershipIsTheWholePlaylistField)
{
    // Only the playlist field decides membership: the "1" in /one's views field must not match
    // playlist "1".
    const QStringList library = {
        record("20260101000000", "/one.mkv", "00:10:00", "none", {}, "1"),   // viewed once: not in "1"
        record("20260101000000", "/two.mkv", "00:10:00", "1", {}, "5"),
    };
    EXPECT_EQ(PlaylistOf(library, "1").size(), 1);
    EXPECT_EQ(SplitRecord(PlaylistOf(library, "1")[0])[Field::FileName], "/two.mkv");
}

TEST_F(Store, TwoFoldersWithAPlaylistOfTheSameNameShowTheSameFiles)
{
    // The new folder is entry 3. Opening it shows a fresh `cat` seeded with History, Queued and a
    // "Rename Me!" playlist.
    ASSERT_EQ(store.createFolder("Films"), StoreRefusal::None);
    ASSERT_TRUE(store.openFolder(3));
    EXPECT_EQ(store.folderPath(), "Films/");
    EXPECT_EQ(names(), (QStringList{"History", "Queued", "Rename Me!"}));
    QStringList library = {record("20260101000000", "/x.mkv", "00:10:00", "Rename Me!")};
    // A library line filed under "Rename Me!" belongs to the folder's playlist by name alone, so
    // same-named playlists in different folders share their files.
    EXPECT_EQ(PlaylistOf(library, ParseEntry(store.entries[2]).name).size(), 1);
    store.goToPrefix(0);
    EXPECT_EQ(store.folderPath(), "");
    EXPECT_EQ(names(), (QStringList{"History", "Queued", "My First Playlist", "Films"}));
}

TEST_F(Store, FoldersNestTenDeepAndNoDeeper)
{
    // Each pass appends a folder and opens it as the last entry, descending one level. After
    // MaxDepth passes the store reports depth 10, so one more level is refused.
    for (int level = 0; level < PlaylistStore::MaxDepth; ++level) {
        ASSERT_EQ(store.createFolder(QString("L%1").arg(level)), StoreRefusal::None) << level;
        ASSERT_TRUE(store.openFolder(int(store.entries.size()) - 1));
    }
    EXPECT_EQ(store.depth(), 10);
    EXPECT_EQ(store.createFolder("deeper"), StoreRefusal::TooDeep);
}

TEST_F(Store, FolderNamesNeverLeaveTheDataFolder)
{
    // Every one of these is refused: empty or blank names, the dot names, path separators of both
    // kinds and control characters.
    for (const char* name : {"", "  ", ".", "..", "../x", "a/b", "a\\b", "tab\there"})
        EXPECT_EQ(store.createFolder(name), StoreRefusal::BadName) << name;
    EXPECT_FALSE(QFileInfo::exists(data.path() + "/../x"));
    // A stored path that climbs out of the data folder falls back to the root rather than being
    // followed.
    store.setFolderPath("../../etc/");
    EXPECT_EQ(store.folderPath(), "") << "a stored path that leads outside is the root";
    ASSERT_EQ(store.createFolder("Films"), StoreRefusal::None);
    // Leading, doubled or missing slashes all normalise to the same single-level path.
    for (const char* stored : {"//////Films/", "Films//", "/Films", "Films"}) {
        store.setFolderPath(stored);
        EXPECT_EQ(store.folderPath(), "Films/") << stored;
        EXPECT_EQ(store.depth(), 1) << stored;
    }
    store.setFolderPath("");
    // A folder entry whose name climbs out must not open, even though it is written in the normal
    // entry format.
    store.entries << EntryLine("../outside", "f", "0");
    EXPECT_FALSE(store.openFolder(int(store.entries.size()) - 1));
    EXPECT_EQ(store.createFolder("Films"), StoreRefusal::FolderExists);
}

TEST_F(Store, FoldersStayFoldersAndLinksLeadNowhere)
{
    ASSERT_EQ(store.createFolder("Box"), StoreRefusal::None);
    // Positions are remembered only for playlists; the folder mark on entry 3 survives the call.
    store.rememberPosition(3, 5, 6);
    EXPECT_TRUE(ParseEntry(store.entries[3]).isFolder()) << "a folder that opens is never rewritten";
    EXPECT_EQ(store.moveInto(3, 3), StoreRefusal::FolderCannotMove) << "not into itself";
    // A name containing FieldSeparator would split the entry line into extra fields, so it is
    // refused.
    EXPECT_EQ(store.createFolder(QString("a") + FieldSeparator + "b"), StoreRefusal::BadName);

    QTemporaryDir outside;
    const QString precious = outside.filePath("precious.txt");
    writeTextLines(precious, {"keep"});
    // `Linked` is a link inside the data folder to a directory outside it that even holds a valid
    // `cat`.
    ASSERT_TRUE(QFile::link(outside.path(), data.path() + "/Linked"));
    writeTextLines(outside.filePath("cat"), FirstRunEntries());
    store.entries << EntryLine("Linked", "f", "0");
    EXPECT_FALSE(store.openFolder(int(store.entries.size()) - 1)) << "a link that leads outside does not open";
    // The confirmation returns true, so only the link's handling decides whether the outside file
    // survives.
    store.remove(int(store.entries.size()) - 1, [] { return true; });
    EXPECT_TRUE(QFileInfo::exists(precious)) << "deleting the entry never follows the link";
}

TEST_F(Store, RenamingAPlaylistRewritesOnlyThePlaylistField)
{
    QStringList library = {record("20260101000000", "/a.mkv", "00:10:00", "A"),
                           record("20260101000000", "/A", "00:10:00", "none", "A", "A")};
    store.entries << EntryLine("A", "0", "0");
    // The padded name is trimmed to "B" before it is stored and written back to the root `cat` at
    // index 3.
    ASSERT_EQ(store.rename(3, "  B  ", library), StoreRefusal::None);
    EXPECT_EQ(SplitRecord(library[0])[Field::Playlist], "B");
    EXPECT_EQ(SplitRecord(library[1])[Field::FileName], "/A") << "other fields holding the name stay";
    EXPECT_EQ(SplitRecord(library[1])[Field::HiddenFromHistory], "A");
    EXPECT_EQ(ParseEntry(readTextLines(data.path() + "/cat")[3]).name, "B");
    // "history" collides with History despite the case, so name checks ignore case.
    EXPECT_EQ(store.rename(3, "history", library), StoreRefusal::NameTaken);
}

TEST_F(Store, RenamingAFolderRenamesItsDirectory)
{
    QStringList library;
    ASSERT_EQ(store.createFolder("Old"), StoreRefusal::None);
    ASSERT_EQ(store.rename(3, "New", library), StoreRefusal::None);
    EXPECT_TRUE(QFileInfo(data.path() + "/New/cat").exists());
    EXPECT_FALSE(QFileInfo::exists(data.path() + "/Old"));
    // A name with a path in it is refused when renaming a folder, as it is when creating one.
    EXPECT_EQ(store.rename(3, "../Up", library), StoreRefusal::CannotRename);
}

TEST_F(Store, DeletingKeepsHistoryAndQueuedAndAsksForFolders)
{
    // Indices 0 and 1 are refused even with a confirmation that returns true.
    EXPECT_EQ(store.remove(0, [] { return true; }), StoreRefusal::HistoryOrQueued);
    EXPECT_EQ(store.remove(1, [] { return true; }), StoreRefusal::HistoryOrQueued);
    ASSERT_EQ(store.createFolder("Gone"), StoreRefusal::None);
    // A folder is removed only if the callback agrees; on false its directory stays on disk.
    EXPECT_EQ(store.remove(3, [] { return false; }), StoreRefusal::Declined);
    EXPECT_TRUE(QFileInfo::exists(data.path() + "/Gone"));
    EXPECT_EQ(store.remove(3, [] { return true; }), StoreRefusal::None);
    EXPECT_FALSE(QFileInfo::exists(data.path() + "/Gone"));
    EXPECT_EQ(names(), (QStringList{"History", "Queued", "My First Playlist"}));
}

TEST_F(Store, MovesWithinIntoUpAndToTheRoot)
{
    store.entries << EntryLine("P1", "0", "0") << EntryLine("P2", "0", "0");
    // Moving index 2 down to 4 places it after the old entry 4, giving P1, P2, My First Playlist.
    store.moveWithin(2, 4);   // from above: after the target
    EXPECT_EQ(names(), (QStringList{"History", "Queued", "P1", "P2", "My First Playlist"}));
    // Moving index 4 up to 2 places it before the old entry 2, restoring the earlier order.
    store.moveWithin(4, 2);   // from below: before the target
    EXPECT_EQ(names(), (QStringList{"History", "Queued", "My First Playlist", "P1", "P2"}));
    ASSERT_EQ(store.createFolder("Box"), StoreRefusal::None);
    // P1 (index 3) goes into Box (index 5). It leaves the root list and is appended at the end of
    // Box's `cat`.
    ASSERT_EQ(store.moveInto(3, 5), StoreRefusal::None);
    EXPECT_EQ(names(), (QStringList{"History", "Queued", "My First Playlist", "P2", "Box"}));
    EXPECT_EQ(ParseEntry(readTextLines(data.path() + "/Box/cat").last()).name, "P1");
    // Entry 3 is P2 in the root; with nowhere above it, moveUp refuses.
    EXPECT_EQ(store.moveUp(3, true), StoreRefusal::AtRoot);
    ASSERT_TRUE(store.openFolder(4));
    // Inside Box, the last entry is P1. Moving it up appends it to the root's `cat`, which
    // goToPrefix(0) then shows.
    EXPECT_EQ(store.moveUp(int(store.entries.size()) - 1, false), StoreRefusal::None);
    store.goToPrefix(0);
    EXPECT_EQ(names().last(), "P1");
}

TEST_F(Store, RecoveryCollectsOrphansOnceAndAddsItsFolderOnce)
{
    store.entries << EntryLine("Kept", "0", "0");
    store.save();
    // Kept is already an entry, so it is not orphaned. "none" is not taken as a playlist. Films
    // and films collapse to one entry spelled as first seen.
    const QStringList library = {record("1", "/a", "x", "Films"), record("2", "/b", "x", "Kept"),
                                 record("3", "/c", "x", "films"), record("4", "/d", "x", "none")};
    // Recovery leaves the store showing the Recovered folder.
    ASSERT_EQ(store.recover(library), StoreRefusal::None);
    EXPECT_EQ(store.folderPath(), "Recovered/");
    const QString nb = FieldSeparator;
    // The first two lines are written out literally with the separator, so the test pins the exact
    // file contents rather than going through EntryLine.
    EXPECT_EQ(readTextLines(data.path() + "/Recovered/cat"),
              (QStringList{nb + "History" + nb + "0" + nb + "0", nb + "Queued" + nb + "0" + nb + "0",
                           EntryLine("Films", "0", "0")}));
    EXPECT_EQ(store.recover(library), StoreRefusal::NothingOrphaned) << "recovered names count as known";
    const QStringList root = readTextLines(data.path() + "/cat");
    // The root holds exactly one Recovered folder line, so a second recovery adds no duplicate.
    EXPECT_EQ(root.count(EntryLine("Recovered", "f", "0")), 1);
}

TEST_F(Store, ALaterRecoveryKeepsWhatRecoveredHoldsAndAddsTheNewNames)
{
    QStringList library = {record("1", "/a", "x", "Films")};
    ASSERT_EQ(store.recover(library), StoreRefusal::None);
    // Recovery left the store in Recovered, so Mine is created there, after Films.
    ASSERT_EQ(store.createPlaylist("Mine"), StoreRefusal::None);   // the user's own entry in Recovered
    // Index 2 in Recovered is Films; its positions 5 and 7 must survive the second recovery.
    store.rememberPosition(2, 5, 7);
    store.goToPrefix(0);
    library << record("2", "/b", "x", "Series");
    // The second run keeps Recovered's existing lines, user entries included, and appends only
    // Series, which is new.
    ASSERT_EQ(store.recover(library), StoreRefusal::None);
    QStringList recovered;
    for (const QString& line : readTextLines(data.path() + "/Recovered/cat")) recovered << ParseEntry(line).name;
    EXPECT_EQ(recovered, (QStringList{"History", "Queued", "Films", "Mine", "Series"}));
    EXPECT_EQ(store.entries.value(2), EntryLine("Films", "5", "7")) << "remembered positions stay";
    EXPECT_EQ(store.entries, readTextLines(data.path() + "/Recovered/cat")) << "the folder shown is the one written";
}

// A `cat` far larger than any (megabytes after its lines) is read as far as a `cat` could reach, said,
// and never written: neither a move into its folder nor the changes of the folder it shows reach it.
TEST_F(Store, ACatReadInPartIsNeverWrittenBack)
{
    QStringList told;
    // Collects every path reported as read only in part; the test expects the box path once, then
    // the root path.
    store.readInPart = [&](const QString& path) { told << path; };
    ASSERT_EQ(store.createFolder("Box"), StoreRefusal::None);
    store.entries << EntryLine("Films", "0", "0");
    ASSERT_TRUE(store.save());
    const QString root = data.path() + "/cat", box = data.path() + "/Box/cat";

    // Grows Box's `cat` to MaxFileSize plus 1 MiB (1 << 20 = 1048576 bytes), past anything the
    // store reads whole.
    ASSERT_TRUE(growTo(box, PlaylistStore::MaxFileSize + (1 << 20)));
    // Hashes the file so any later write to it, even of identical lines, would show.
    const QByteArray boxBefore = digestOf(box);
    // Moving Films (entry 4) into Box (entry 3) is refused because Box's `cat` cannot be
    // rewritten; Films stays in the root list.
    EXPECT_EQ(store.moveInto(4, 3), StoreRefusal::FolderCannotMove);
    EXPECT_EQ(names(), (QStringList{"History", "Queued", "My First Playlist", "Box", "Films"}));
    EXPECT_EQ(told, QStringList{box});
    EXPECT_EQ(digestOf(box), boxBefore);

    // The lines saved before growing are what a partial read must give back.
    const QStringList written = readTextLines(root);
    ASSERT_TRUE(growTo(root, PlaylistStore::MaxFileSize + (1 << 20)));
    const QByteArray rootBefore = digestOf(root);
    ASSERT_TRUE(store.load());
    EXPECT_EQ(store.entries, written) << "the lines before the limit";
    EXPECT_EQ(told.last(), root);
    // The new playlist appears in memory, but save reports false and the root file keeps its
    // digest.
    store.createPlaylist();
    EXPECT_EQ(names().last(), "Rename Me!") << "shown, not written";
    EXPECT_FALSE(store.save());
    QStringList library = {record("1", "/a", "x", "Films")};
    // Rename, remove and createFolder all refuse with ReadInPart: the library line keeps "Films",
    // Box's directory stays and no New directory appears.
    EXPECT_EQ(store.rename(4, "Other", library), StoreRefusal::ReadInPart);
    EXPECT_EQ(SplitRecord(library[0])[Field::Playlist], "Films");
    EXPECT_EQ(store.remove(3, [] { return true; }), StoreRefusal::ReadInPart);
    EXPECT_TRUE(QFileInfo::exists(data.path() + "/Box"));
    EXPECT_EQ(store.createFolder("New"), StoreRefusal::ReadInPart);
    EXPECT_FALSE(QFileInfo::exists(data.path() + "/New"));
    EXPECT_EQ(digestOf(root), rootBefore);
    EXPECT_EQ(digestOf(box), boxBefore);
}

TEST_F(Store, NamesAreComparedAsWholeFieldsNeverInsideLines)
{
    // The empty and "short" lines have fewer fields than a record; neither may be matched or
    // turned into an entry.
    QStringList library = {record("1", "/a.mkv", "x", "f"), record("2", "/b.mkv", "x", "0"), "", "short"};
    store.entries << EntryLine("P", "0", "0");
    // "0" and "f" occur as other fields of entry lines, so a substring search would wrongly find
    // them taken.
    ASSERT_EQ(store.rename(3, "0", library), StoreRefusal::None) << "\"0\" is a field of every entry, not a name";
    ASSERT_EQ(store.rename(3, "f", library), StoreRefusal::None) << "nor is the folder mark \"f\"";
    store.entries << EntryLine("g", "0", "0");
    // An entry named "f" exists, so "F" is taken because names compare without case.
    EXPECT_EQ(store.rename(4, "F", library), StoreRefusal::NameTaken);
    // Dropping "g" and saving makes the root hold History, Queued, My First Playlist and "f"
    // before recovery.
    store.entries.removeLast();
    store.save();
    library[0] = record("1", "/a.mkv", "x", "lost");
    // Only "lost" is an orphan, because "f" is a known entry name.
    ASSERT_EQ(store.recover(library), StoreRefusal::None);
    QStringList recovered;
    for (const QString& line : readTextLines(data.path() + "/Recovered/cat")) recovered << ParseEntry(line).name;
    EXPECT_EQ(recovered, (QStringList{"History", "Queued", "lost"}))
        << "a playlist named f is known; blank and short library lines make no nameless entry";
}

} // namespace
