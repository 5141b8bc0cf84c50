// Records that follow their file when it is renamed or moved, at a play and at an import.
#include "app/MainWindow.h"
#include "app/PlaylistEditor.h"
#include "app/flash/NoticeWindow.h"
#include "library/Import.h"
#include "library/LibraryRecord.h"
#include "library/MovedFiles.h"
#include "platform/ShadowLabel.h"
#include "platform/TextFile.h"
#include "platform/Utilities.h"
#include "playback/Library.h"
#include "playback/PlayRequest.h"
#include "support/Records.h"
#include "support/ScriptedServices.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// One 64 KiB block. Block + 10 lies past the first block and, in a 200 KiB film, before the last
// 64 KiB, so a byte there sits in the middle.
constexpr int Block = 64 * 1024;

// Bytes of a film: 200 KiB, the middle never read by the mark, its ends told apart by `seed`.
QByteArray filmBytes(char seed, char tail = 't')
{
    // 204800 bytes of 'm', the size that MarkOfFile and SizeMarkOf are expected to report.
    QByteArray bytes(200 * 1024, 'm');
    bytes[0] = seed;
    bytes[bytes.size() - 1] = tail;
    return bytes;
}

QString write(const QString& path, const QByteArray& bytes)
{
    // Creates the parent folders first. The QFile closes when it leaves scope, so the bytes are
    // written out before the path is marked.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

QString recordOf(const QString& file, const FileMark& mark, const QString& elapsed = "4200")
{
    // Elapsed defaults to "4200", and the final "3" is read back later as the view count. The
    // mark's size and hash then go into their own fields.
    QStringList f = SplitRecord(TestRecord("20260101100000", file, elapsed, "01:00:00", "Films", {}, "3"));
    f[Field::FileSize] = mark.size;
    f[Field::FileHash] = mark.hash;
    return JoinRecord(f);
}

TEST(MovedFiles, TheMarkReadsBothEndsOfTheFileAndNothingOfAnEmptyOne)
{
    QTemporaryDir dir;
    const FileMark film = MarkOfFile(write(dir.filePath("a"), filmBytes('a')));
    ASSERT_TRUE(film.known());
    EXPECT_EQ(film.size, "204800");
    // The hash is a text of 16 characters.
    EXPECT_EQ(film.hash.size(), 16);
    EXPECT_EQ(MarkOfFile(write(dir.filePath("copy"), filmBytes('a'))).hash, film.hash);
    EXPECT_NE(MarkOfFile(write(dir.filePath("head"), filmBytes('b'))).hash, film.hash) << "the first byte differs";
    EXPECT_NE(MarkOfFile(write(dir.filePath("tail"), filmBytes('a', 'u'))).hash, film.hash) << "the last byte differs";
    QByteArray middle = filmBytes('a');
    middle[Block + 10] = 'x';
    EXPECT_EQ(MarkOfFile(write(dir.filePath("middle"), middle)).hash, film.hash) << "the middle is never read";
    // Files far smaller than a block still differ in hash when a single byte differs.
    EXPECT_NE(MarkOfFile(write(dir.filePath("short"), "abc")).hash, MarkOfFile(write(dir.filePath("other"), "abd")).hash);
    // An empty file and a missing one both give an unknown mark, and an empty file's size mark is
    // empty.
    EXPECT_FALSE(MarkOfFile(write(dir.filePath("empty"), "")).known());
    EXPECT_FALSE(MarkOfFile(dir.filePath("absent")).known());
    EXPECT_EQ(SizeMarkOf(dir.filePath("empty")), "");
    EXPECT_EQ(SizeMarkOf(dir.filePath("a")), "204800");
}

TEST(MovedFiles, OnlyTheRecordOfAGoneFileOfTheSameSizeAndContentIsTaken)
{
    struct Case {
        const char* name;
        QString newName;         // where the file is now, under the folder
        QByteArray newBytes;     // what is there
        bool oldStays;           // the old name is still a file (a copy was made)
        bool recordKnowsMark;    // a record of an older version has no size and hash
        bool taken;
    };
    const Case cases[] = {
        {"renamed", "films/b.mkv", filmBytes('a'), false, true, true},
        {"moved to another folder", "elsewhere/deep/a.mkv", filmBytes('a'), false, true, true},
        {"another film of the same size", "films/b.mkv", filmBytes('z'), false, true, false},
        {"another film that differs only at its end", "films/b.mkv", filmBytes('a', 'u'), false, true, false},
        {"a copy while the old file is there", "films/b.mkv", filmBytes('a'), true, true, false},
        {"a record of an older version", "films/b.mkv", filmBytes('a'), false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString old = write(dir.filePath("films/a.mkv"), filmBytes('a'));
        const FileMark mark = MarkOfFile(old);
        // Same size as the film but a different last byte, placed in row 0. The lookup must
        // therefore compare hashes and not take the first size that fits.
        const QString other = write(dir.filePath("films/other.mkv"), filmBytes('a', 'o'));
        QStringList library = {recordOf(other, MarkOfFile(other)),
                               recordOf(old, c.recordKnowsMark ? mark : FileMark{})};
        const QString now = write(dir.filePath(c.newName), c.newBytes);
        // In the copy case the old name still holds a file, so its record is not free to be taken.
        if (!c.oldStays) QFile::remove(old);
        int hashed = 0;
        // Counts how often FindMovedRecord asks for the new file's hash, which is computed only
        // when asked for.
        const auto hashOf = [&] {
            ++hashed;
            return MarkOfFile(now).hash;
        };
        // Row 1 when the record is taken, else -1. A different hash, a record with no mark, or an
        // old file still present all refuse.
        EXPECT_EQ(FindMovedRecord(library, MarkOfFile(now).size, hashOf), c.taken ? 1 : -1);
        EXPECT_LE(hashed, 1) << "the new file is hashed once";
        // The import's size lookup must reach the same answer from the file path alone.
        RecordsBySize bySize;
        EXPECT_EQ(bySize.find(library, now), c.taken ? 1 : -1) << "the import's lookup agrees";
    }
}

TEST(MovedFiles, NoFileIsHashedWithoutARecordOfItsSize)
{
    QTemporaryDir dir;
    const QString kept = write(dir.filePath("kept.mkv"), filmBytes('a'));
    // The only record carries the 204800 size of the kept film.
    const QStringList library = {recordOf(dir.filePath("gone.mkv"), MarkOfFile(kept))};
    bool hashed = false;
    const auto hashOf = [&] {
        hashed = true;
        return QString();
    };
    // Neither "100" nor an empty size matches a record, so the hash callback must never run.
    EXPECT_EQ(FindMovedRecord(library, "100", hashOf), -1);
    EXPECT_EQ(FindMovedRecord(library, "", hashOf), -1);
    EXPECT_FALSE(hashed);
}

TEST(MovedFiles, LinksToTheOldNamesFollowTheRenamedRecords)
{
    const auto linked = [](const QString& file, const QString& link) {
        // Full-length records holding only a name and, when one is given, a LinkMark link.
        QStringList f(Field::Count);
        f[Field::FileName] = file;
        f[Field::Link] = link.isEmpty() ? QString() : LinkMark + link;
        return JoinRecord(f);
    };
    QStringList library = {linked("/f/1.mkv", "/f/old.mkv"), linked("/f/old.mkv", "/f/3.mkv"), linked("/f/3.mkv", "END"),
               linked("/f/4.mkv", "/f/old.mkv.part"),
               "12340101100000" + QString(FieldSeparator) + "/f/5.mkv" + FieldSeparator};
    // RenameRecord returns the name it replaced, which FollowRenames then maps to the new name.
    EXPECT_EQ(RenameRecord(library, 1, "/g/new.mkv"), "/f/old.mkv");
    FollowRenames(library, {{"/f/old.mkv", "/g/new.mkv"}});
    EXPECT_EQ(SplitRecord(library[0])[Field::Link], LinkMark + QString("/g/new.mkv"));
    EXPECT_EQ(SplitRecord(library[1])[Field::FileName], "/g/new.mkv");
    EXPECT_EQ(SplitRecord(library[1])[Field::Link], LinkMark + QString("/f/3.mkv")) << "its own link stays";
    EXPECT_EQ(SplitRecord(library[2])[Field::Link], LinkMark + QString("END"));
    EXPECT_EQ(SplitRecord(library[3])[Field::Link], LinkMark + QString("/f/old.mkv.part")) << "only the whole name";
    // The short record stays exactly as it was, not padded to full length.
    EXPECT_EQ(library[4], "12340101100000" + QString(FieldSeparator) + "/f/5.mkv" + FieldSeparator) << "untouched";
}

TEST(MovedFiles, TheNoticeNamesTheOldFileWithoutItsFolder)
{
    // Only the first old name is shown, without its folder, and the rest are counted.
    EXPECT_EQ(MovedFilesNotice({"/films/old name.mkv"}), "Found moved file: old name.mkv");
    EXPECT_EQ(MovedFilesNotice({"/films/a.mkv", "/films/b.mkv", "/films/c.mkv"}), "Found moved file: a.mkv and 2 more");
    EXPECT_EQ(MovedFilesNotice({}), "");
}

class MovedFilePlays : public testing::Test {
protected:
    QString notice(TestPlayer& t) { return t.app->noticeWindow->FlashLabel->text(); }
    void play(TestPlayer& t, const QString& f)
    {
        // Setting PendingFile and running six ticks makes one play. The expectations read the
        // library afterwards.
        t.state().PendingFile = f;
        t.ticks(6);
    }
    // value(i) gives an empty line for a missing row, which splits into empty fields instead of
    // failing.
    QStringList record(TestPlayer& t, int i) { return SplitRecord(t.state().LibraryList.value(i)); }
};

TEST_F(MovedFilePlays, APlayRecordsTheMarkAndARenamedFileKeepsItsRecordAndPins)
{
    TestPlayer t;
    t.ticks(1);
    const QString old = t.makeFile("old.mkv", filmBytes('a'));
    const QString linker = t.makeFile("linker.mkv", filmBytes('l'));
    // The first play makes the only record and writes the film's size and hash into it.
    play(t, old);
    ASSERT_EQ(t.state().LibraryList.size(), 1);
    EXPECT_EQ(record(t, 0)[Field::FileSize], "204800") << "written at the first play";
    EXPECT_EQ(record(t, 0)[Field::FileHash], MarkOfFile(old).hash);
    // A resume position, a zoom pin and a pseudonym that the renamed file must keep.
    RewriteRecord(t.state().LibraryList, 0, [](QStringList& f) {
        f[Field::Elapsed] = "4200";
        f[Field::ZoomPin] = "10|20";
        f[Field::Pseudonym] = "The Film";
    });
    // A second record links to the old name, so the rename must carry the link along.
    t.state().LibraryList << recordOf(linker, MarkOfFile(linker));
    SetRecordField(t.state().LibraryList, 1, Field::Link, LinkMark + old);

    const QString now = t.folder.filePath("renamed/new.mkv");
    QDir().mkpath(t.folder.filePath("renamed"));
    ASSERT_TRUE(QFile::rename(old, now));
    // Playing the new name finds the gone file's record by size and hash instead of making a new
    // one.
    play(t, now);
    ASSERT_EQ(t.state().LibraryList.size(), 2) << "no second record";
    EXPECT_EQ(t.state().CurrentRecord, 0);
    const QStringList f = record(t, 0);
    EXPECT_EQ(f[Field::FileName], now);
    // The view count goes from 1 to 2 on the same record.
    EXPECT_EQ(f[Field::ViewCount], "2");
    EXPECT_EQ(f[Field::Elapsed], "4200");
    EXPECT_EQ(f[Field::Pseudonym], "The Film");
    EXPECT_EQ(t.state().ZoomX, 10) << "the pin applies";
    EXPECT_EQ(record(t, 1)[Field::Link], LinkMark + now);
    EXPECT_EQ(notice(t), "Found moved file: old.mkv");

    const QString different = t.makeFile("same size.mkv", filmBytes('z'));
    // With the renamed film deleted, its record is free again. A film of the same size would match
    // on size, but its differing first byte gives a different hash.
    ASSERT_TRUE(QFile::remove(now));
    play(t, different);
    EXPECT_EQ(t.state().LibraryList.size(), 3) << "a film of the same size is another film";
    // The same-size film gets a record of its own, at its first view.
    EXPECT_EQ(record(t, 2)[Field::ViewCount], "1");
}

TEST_F(MovedFilePlays, AnOldRecordGetsItsMarkAtItsNextPlay)
{
    TestPlayer t;
    t.ticks(1);
    const QString film = t.makeFile("film.mkv", filmBytes('a'));
    // A record holding only a stamp and a name, with no size or hash.
    t.state().LibraryList = {"12340101100000" + QString(FieldSeparator) + film + FieldSeparator};
    play(t, film);
    EXPECT_EQ(record(t, 0)[Field::FileSize], "204800");
    EXPECT_EQ(record(t, 0)[Field::FileHash], MarkOfFile(film).hash);
}

TEST_F(MovedFilePlays, AfterARestartTheRenamedFileResumesWithItsViews)
{
    QTemporaryDir data;
    QTemporaryDir media;
    const QString old = write(media.filePath("holiday.mkv"), filmBytes('h'));
    {
        // The first player lives in this block, so it is closed and destroyed before the second
        // one opens the same data folder.
        TestPlayer first({}, data.path());
        first.ticks(1);
        first.player.durationMs = 3600 * 1000;
        play(first, old);
        first.player.positionMs = 600 * 1000;
        first.ticks(120);
        first.app->mainWindow->close();
    }
    // The saved library is read back from the "lump" file in the data folder and holds one record.
    const QStringList saved = readTextLines(data.filePath("lump"));
    ASSERT_EQ(saved.size(), 1);
    const qint64 elapsed = RecordField(saved[0], Field::Elapsed).toLongLong();
    ASSERT_GT(elapsed, 0) << "the first run kept where the film was left";
    const QString now = media.filePath("Holiday 2026.mkv");
    ASSERT_TRUE(QFile::rename(old, now));

    TestPlayer again({}, data.path());
    again.ticks(1);
    again.player.durationMs = 3600 * 1000;
    RequestOpenedFile(*again.app, now);
    again.ticks(7);
    ASSERT_EQ(again.state().CurrentFile, now);
    ASSERT_EQ(again.state().LibraryList.size(), 1);
    EXPECT_EQ(RecordField(again.state().LibraryList[0], Field::FileName), now);
    EXPECT_EQ(RecordField(again.state().LibraryList[0], Field::ViewCount), QString("2"));
    // The record's elapsed value times 10 is the position sent to the player, and divided by 100
    // it is the seconds shown in the notice, as both expectations compute it.
    EXPECT_TRUE(again.player.callsTo("setPosition(").contains("setPosition(" + QString::number(elapsed * 10) + ")"));
    EXPECT_EQ(notice(again), "Found moved file: holiday.mkv - Resumed at " + SecsToTime(elapsed / 100));
}

TEST_F(MovedFilePlays, ARenamedOrMovedFileIsFoundBeforeThePurgeOfAnotherPlayWouldDeleteItsRecord)
{
    struct Case {
        const char* name;
        const char* to;          // where the film is now; empty: deleted
        QByteArray bytes;        // what is there
        bool kept;
    };
    const Case cases[] = {
        {"renamed in its folder", "films/Renamed.mkv", filmBytes('a'), true},
        {"moved to another folder of the library", "other/film.mkv", filmBytes('a'), true},
        {"deleted", "", {}, false},
        {"another film of the same size in its place", "films/Other.mkv", filmBytes('b'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestPlayer t;
        t.ticks(1);
        const QString film = write(t.folder.filePath("films/film.mkv"), filmBytes('a'));
        write(t.folder.filePath("films/stays.mkv"), filmBytes('s'));   // the folder is not empty: its gone files are purged
        // A known film with its record in other/, so the folder a film is moved into exists and is
        // already in the library.
        const QString elsewhere = write(t.folder.filePath("other/known.mkv"), filmBytes('k'));
        // The film's record is row 0, with elapsed 4200. The film is then deleted from its place.
        t.state().LibraryList = {recordOf(film, MarkOfFile(film)), recordOf(elsewhere, MarkOfFile(elsewhere))};
        QFile::remove(film);
        // An empty `to` means the film is simply deleted.
        if (*c.to) write(t.folder.filePath(c.to), c.bytes);

        // A play of a new file, then FinishLibraryWork. The purge of the gone film's folder must
        // not remove a record that a renamed or moved film can still take.
        play(t, t.makeFile("new.mkv", filmBytes('n')));
        FinishLibraryWork(*t.app);
        const QStringList names = [&] {
            QStringList n;
            for (const QString& line : t.state().LibraryList) n << RecordField(line, Field::FileName).toString();
            return n;
        }();
        // Kept cases hold the film's renamed record, the known film and the new one. Otherwise the
        // gone film's record is purged, leaving two.
        EXPECT_EQ(names.size(), c.kept ? 3 : 2) << names.join(", ").toStdString();
        EXPECT_FALSE(names.contains(film));
        EXPECT_EQ(names.contains(t.folder.filePath(c.to)), c.kept) << "never given to another film";
        if (c.kept) {
            // Row 0 still holds elapsed 4200, so the old record was renamed in place.
            EXPECT_EQ(RecordField(t.state().LibraryList[0], Field::Elapsed), QString("4200")) << "the record itself, not a new one";
            EXPECT_EQ(notice(t), "Found moved file: film.mkv");
        }
    }
}

TEST(MovedFileImports, AnImportedMovedFileKeepsItsRecordAndANewOneIsAdded)
{
    TestPlayer t;
    t.ticks(1);
    const QString old = t.makeFile("a.mkv", filmBytes('a'));
    const QString gone = t.makeFile("gone.mkv", filmBytes('g'));
    t.state().LibraryList = {recordOf(old, MarkOfFile(old)), recordOf(gone, MarkOfFile(gone))};
    // a.mkv's bytes under new/. The original is removed below, so this counts as a move.
    const QString moved = write(t.folder.filePath("new/a.mkv"), filmBytes('a'));
    const QString fresh = write(t.folder.filePath("new/b.mkv"), filmBytes('b'));
    ASSERT_TRUE(QFile::remove(old));
    ASSERT_TRUE(QFile::remove(gone));

    t.app->store.entries << EntryLine("Films", "0", "0") << EntryLine("New", "0", "0");
    PlaylistEditor& editor = *t.app->playlistEditor;
    editor.ShowEntries();
    editor.CatBox->setCurrentRow(int(t.app->store.entries.size()) - 1);
    editor.CatBoxClicked();
    // Dropping both files on the chosen entry imports them.
    editor.filesDropped({moved, fresh});
    const QStringList& library = t.state().LibraryList;
    // Three records: the moved film's, the still-gone film's, and a new one for b.mkv, appended
    // last.
    ASSERT_EQ(library.size(), 3);
    EXPECT_EQ(SplitRecord(library[0])[Field::FileName], moved);
    EXPECT_EQ(SplitRecord(library[0])[Field::Elapsed], "4200") << "the resume position is kept";
    EXPECT_EQ(SplitRecord(library[0])[Field::ViewCount], "3");
    // The taken record joins the playlist of the entry it was dropped on.
    EXPECT_EQ(SplitRecord(library[0])[Field::Playlist], "New") << "as a known file, it joins the playlist";
    EXPECT_EQ(SplitRecord(library[1])[Field::FileName], gone) << "the other film is still gone";
    EXPECT_EQ(SplitRecord(library[2])[Field::FileName], fresh);
    EXPECT_EQ(t.app->noticeWindow->FlashLabel->text(), "Found moved file: a.mkv");
}

TEST(MovedFileImports, AFileListedTwiceTakesItsRecordOnceAndTheLinksFollow)
{
    QTemporaryDir dir;
    const QString a = write(dir.filePath("a.mkv"), filmBytes('a'));
    const QString linker = write(dir.filePath("linker.mkv"), filmBytes('l'));
    QStringList library = {recordOf(linker, MarkOfFile(linker)), recordOf(a, MarkOfFile(a))};
    SetRecordField(library, 0, Field::Link, LinkMark + a);
    const QString c = dir.filePath("c.mkv");
    ASSERT_TRUE(QFile::rename(a, c));
    // The renamed file is listed twice. The second listing finds the name already recorded, so no
    // new record is made.
    const ImportCounts counts = ImportFiles(library, {c, c}, "New", QDateTime::currentDateTime());
    ASSERT_EQ(library.size(), 2) << "no record is made for a file that has one";
    // foundMoved names the old path once, and added stays 0.
    EXPECT_EQ(counts.foundMoved, QStringList{a});
    EXPECT_EQ(counts.added, 0);
    EXPECT_EQ(SplitRecord(library[1])[Field::FileName], c);
    // The linker's link now names the new path.
    EXPECT_EQ(SplitRecord(library[0])[Field::Link], LinkMark + c);
}

} // namespace
