// Import by drag and drop: folders on the category pane become a playlist of their
// media files, files on the file list join the shown playlist.
#include "app/MainWindow.h"
#include "app/flash/NoticeWindow.h"
#include "library/Import.h"
#include "library/LibraryRecord.h"
#include "library/PlaylistStore.h"
#include "app/PlaylistEditor.h"
#include "platform/DropTarget.h"
#include "platform/ShadowLabel.h"
#include "platform/TextFile.h"
#include "app/ProgressWindow.h"
#include "support/Records.h"
#include "support/ScriptedServices.h"
#include "support/Wait.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QListView>
#include <QListWidget>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(DroppedFiles, LocalFileUrlsOnlyPercentDecoded)
{
    // The comment line, the https URL and the other host are dropped. localhost counts as local,
    // and %20, %C3%A9 and %23 are decoded in the paths.
    const QByteArray uriList = "# from the file manager\r\n"
                               "file:///home/u/My%20Films/caf%C3%A9.mkv\r\n"
                               "https://example.org/film.mkv\r\n"
                               "file://otherhost/share/film.mkv\r\n"
                               "file://localhost/tmp/b%23c.mkv\r\n";
    EXPECT_EQ(LocalFilesOfUriList(uriList),
              (QStringList{QString::fromUtf8("/home/u/My Films/café.mkv"), "/tmp/b#c.mkv"}));
}

class Import : public testing::Test {
protected:
    TestPlayer t;
    PlaylistEditor& editor() { return *t.app->playlistEditor; }
    QString notice() { return t.app->noticeWindow->FlashLabel->text(); }
    QString folder(const QString& name)
    {
        QDir().mkpath(t.folder.filePath(name));
        return t.folder.filePath(name);
    }
    QString file(const QString& name) { return t.makeFile(name); }
    // Scripts the playlist name typed at the prompt, drops the folders, then waits up to 10 s for
    // the import to finish in the background.
    void dropFolders(const QStringList& folders, const QString& name)
    {
        t.dialogs.askAnswer = name;
        editor().foldersDropped(folders);
        ASSERT_TRUE(waitUntil([&] { return !editor().importRunning(); }, 10000));
    }
    // Lists the files of a playlist as paths relative to the scratch folder, in library order.
    QStringList namesIn(const QString& playlist)
    {
        QStringList names;
        for (const QString& line : PlaylistOf(t.state().LibraryList, playlist))
            names << QDir(t.folder.path()).relativeFilePath(SplitRecord(line)[Field::FileName]);
        return names;
    }
    void SetUp() override
    {
        // As in the file-commands tests, "Films" becomes row 3, the fourth entry.
        t.ticks(1);
        t.app->store.entries << EntryLine("Films", "0", "0");
        editor().ShowEntries();
    }
};

TEST_F(Import, SeventyNewFilesInSubFoldersBecomeOnePlaylist)
{
    // Seven subfolders with ten files each make 70 files.
    for (int s = 1; s <= 7; ++s) {
        folder(QString("drop/s%1").arg(s));
        for (int e = 0; e < 10; ++e) file(QString("drop/s%1/e%2.mkv").arg(s).arg(e));
    }
    const QString known = t.folder.filePath("drop/s1/e0.mkv");
    // One dropped file is already in the library with 500 elapsed, 3 views and playlist "none".
    t.state().LibraryList << TestRecord("20250101100000", known, "500", "00:42:10", "none", {}, "3");
    dropFolders({t.folder.filePath("drop")}, "Holiday");
    EXPECT_EQ(t.dialogs.questions.size(), 1);
    EXPECT_EQ(ParseEntry(t.app->store.entries.last()).name, "Holiday");
    EXPECT_EQ(editor().CatBox->currentRow(), int(t.app->store.entries.size()) - 1) << "the new playlist is shown";
    EXPECT_EQ(editor().rows().size(), 70);
    // There are 70 records, not 71, because the known file is not added a second time.
    ASSERT_EQ(t.state().LibraryList.size(), 70);
    const QStringList kept = SplitRecord(t.state().LibraryList[0]);
    EXPECT_EQ(kept[Field::LastPlayed], "20250101100000") << "a known file keeps its record";
    EXPECT_EQ(kept[Field::Elapsed], "500");
    EXPECT_EQ(kept[Field::ViewCount], "3");
    // The known record keeps its stamp, elapsed time and views, and only its playlist changes.
    EXPECT_EQ(kept[Field::Playlist], "Holiday");
    for (int k = 0; k < 69; ++k) {
        const QString stamp = SplitRecord(t.state().LibraryList[k + 1])[Field::LastPlayed];
        const QString counter = QString("%1").arg(k % 60, 2, 10, QChar('0'));
        // The 69 new records get stamps that end with k mod 60 written twice; for example, k = 61
        // gives "0101".
        ASSERT_EQ(stamp, "1234031415" + counter + counter) << k;
    }
    EXPECT_EQ(SplitRecord(t.state().LibraryList[1])[Field::Duration], "no duration");
    EXPECT_TRUE(readTextLines(t.state().DataFolder + "cat").last().contains("Holiday"));
}

TEST_F(Import, OnlyMediaFilesOutsideHiddenFoldersAndALinkCycleEnds)
{
    // .nfo, .jpg and .srt are skipped, the upper-case .MP3 is taken, and the hidden folder is not
    // entered. The name with a newline is left out and counted.
    for (const char* name : {"mixed/film.mkv", "mixed/film.nfo", "mixed/film.jpg", "mixed/film.srt", "mixed/song.MP3",
                             "mixed/.hidden/secret.mkv", "mixed/sub/clip.avi", "mixed/sub/line\nbreak.mkv"}) {
        folder(QFileInfo(name).path());
        file(name);
    }
    // A link back to the dropped folder makes a cycle that the scan must end.
    ASSERT_TRUE(QFile::link(t.folder.filePath("mixed"), t.folder.filePath("mixed/sub/loop")));
    dropFolders({t.folder.filePath("mixed")}, "Mixed");
    EXPECT_EQ(namesIn("Mixed"), (QStringList{"mixed/film.mkv", "mixed/song.MP3", "mixed/sub/clip.avi"}));
    EXPECT_EQ(notice(), "1 files were left out: the library cannot keep their names..");
}

// A link inside a dropped folder is followed only while it stays inside it: one link to the
// root of the machine once imported every media file on it.
TEST_F(Import, LinksLeadingOutOfTheDroppedFolderAreSkippedAndCounted)
{
    for (const char* name : {"outside/far.mkv", "show/s1/e1.mkv", "show/s2/e2.mkv", "show/extras/x.mkv"}) {
        folder(QFileInfo(name).path());
        file(name);
    }
    struct Link {
        const char* name;
        QString target;
    };
    // The root, the outside folder and the /proc entry lead outside the dropped folder. The extras
    // link stays inside, and back up closes a cycle.
    const Link links[] = {{"show/s1/to the root", "/"},
                          {"show/s1/to the outside", t.folder.filePath("outside")},
                          {"show/s1/to the processes", "/proc/self/cwd"},
                          {"show/s2/to the extras", t.folder.filePath("show/extras")},   // inside: followed once
                          {"show/s2/back up", t.folder.filePath("show")}};               // a cycle: ends
    for (const Link& link : links) ASSERT_TRUE(QFile::link(link.target, t.folder.filePath(link.name))) << link.name;
    dropFolders({t.folder.filePath("show")}, "Show");
    // x.mkv is listed once, although it can be reached both directly and through a link.
    EXPECT_EQ(namesIn("Show"), (QStringList{"show/extras/x.mkv", "show/s1/e1.mkv", "show/s2/e2.mkv"}));

    std::atomic<bool> cancel = false;
    std::atomic<int> found = 0;
    // Scanning directly with only .mkv accepted shows that three links were skipped: root, outside
    // and processes.
    const FolderScanResult scan = ScanFolders({t.folder.filePath("show")}, "|.mkv|", "", cancel, found);
    EXPECT_EQ(scan.linksSkipped, 3);
    EXPECT_EQ(ScanFolders({"/proc/self"}, "|.mkv|", "", cancel, found).files, QStringList()) << "never entered";
}

// Deep trees are read whole and in order: past the folders a scan keeps open, and past the
// longest path the system opens (whose files could never be played, so are counted as left out).
TEST(FolderScans, DeepTreesAreReadWholeInOrder)
{
    QTemporaryDir temporary;
    const QString root = temporary.filePath("deep");
    QStringList levels, expected;
    // This builds 101 levels with the deepest first. Each level holds a subfolder d, a file f.mkv
    // and a folder z with z.mkv, so the expected order starts at the deepest level.
    for (QString level = root; levels.size() <= 100; level += "/d") levels.prepend(level);
    for (const QString& level : levels) {
        QDir().mkpath(level + "/z");
        for (const QString& name : {level + "/f.mkv", level + "/z/z.mkv"}) {
            QFile(name).open(QIODevice::WriteOnly);
            expected << name;
        }
    }
    std::atomic<bool> cancel = false;
    std::atomic<int> found = 0;
    FolderScanResult scan = ScanFolders({root}, "|.mkv|", "", cancel, found);
    ASSERT_EQ(scan.files.size(), expected.size());
    EXPECT_EQ(scan.files, expected) << "the folders below first, then the files, then the next folder";
    // The shared found counter ends at the number of files listed.
    EXPECT_EQ(found, expected.size());

    // 24 names of 200 letters: the files at level 12 are within the limit, the one at 24 is not.
    const QString longRoot = temporary.filePath("long");
    QDir().mkpath(longRoot);
    const QByteArray name(200, 'n');
    // Each level is created relative to the one above it, so no full path is ever passed to the
    // system.
    int fd = ::open(QFile::encodeName(longRoot).constData(), O_RDONLY | O_DIRECTORY);
    for (int k = 1; k <= 24; ++k) {
        ASSERT_EQ(::mkdirat(fd, name.constData(), 0700), 0) << k;
        const int below = ::openat(fd, name.constData(), O_RDONLY | O_DIRECTORY);
        ::close(fd);
        fd = below;
        // Only levels 12 and 24 get a film.
        if (k == 12 || k == 24) ::close(::openat(fd, "film.mkv", O_WRONLY | O_CREAT, 0600));
    }
    ::close(fd);
    scan = ScanFolders({longRoot}, "|.mkv|", "", cancel, found);
    ASSERT_EQ(scan.files.size(), 1);
    // The file that is listed lies 13 slashes below the root: 12 folders and the file name.
    EXPECT_EQ(scan.files[0].count('/'), longRoot.count('/') + 13);
    EXPECT_EQ(scan.unrecordable, 1);
    QProcess::execute("rm", {"-rf", longRoot});   // deeper than Qt removes
}

TEST_F(Import, RefusalsChangeNothing)
{
    const QString plain = file("plain.mkv");
    // A plain file dropped on the category pane is refused.
    editor().foldersDropped({plain});
    EXPECT_EQ(t.dialogs.infos.last(), "This section only accepts dropped folders/directories..");
    const QString films = folder("films");
    file("films/a.mkv");
    dropFolders({films}, "films");
    // "films" clashes with the existing "Films".
    EXPECT_EQ(t.dialogs.infos.last(), "films\n\nAlready Exists..") << "names compare without case";
    // Declining the confirmation leaves the store at four entries: the three it starts with plus
    // "Films".
    t.dialogs.confirmAnswer = false;
    dropFolders({films}, "New");
    EXPECT_EQ(t.app->store.entries.size(), 4);
    editor().CatBox->setCurrentRow(0);
    // The category at row 0 accepts no dropped files, and the library stays empty.
    editor().filesDropped({plain});
    EXPECT_EQ(t.dialogs.infos.last(), "Sorry Master Cannot drop files to this category..");
    EXPECT_TRUE(t.state().LibraryList.isEmpty());
}

TEST_F(Import, ClosingTheProgressWindowCancels)
{
    folder("drop");
    file("drop/a.mkv");
    t.dialogs.askAnswer = "Later";
    editor().foldersDropped({t.folder.filePath("drop")});
    t.app->progressWindow->show();
    // Closing the progress window cancels the import, so no playlist and no records are added.
    t.app->progressWindow->close();
    ASSERT_TRUE(waitUntil([&] { return !editor().importRunning(); }, 10000));
    EXPECT_EQ(t.app->store.entries.size(), 4);
    EXPECT_TRUE(t.state().LibraryList.isEmpty());
}

TEST_F(Import, FilesDroppedOnTheListJoinTheShownPlaylist)
{
    const QString a = file("a.mkv"), b = file("b.mkv");
    // a is already in the library, and b is new.
    t.state().LibraryList << TestRecord("20250101100000", a, "500", "00:42:10", "none");
    editor().CatBox->setCurrentRow(3);
    editor().CatBoxClicked();
    QMimeData mime;
    mime.setData("text/uri-list", QUrl::fromLocalFile(a).toEncoded() + "\r\n" + QUrl::fromLocalFile(b).toEncoded() + "\r\n");
    // A drag that offers only a move (Shift held in some file managers) is refused: answering it
    // would let the source delete the files.
    QDragEnterEvent moveOnly(QPoint(20, 20), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(editor().FileBox->viewport(), &moveOnly);
    EXPECT_FALSE(moveOnly.isAccepted() && moveOnly.dropAction() == Qt::MoveAction) << "a move was answered";
    // Dropped from a file manager that proposes a move: the drag and the drop answer with a copy.
    QDragEnterEvent enter(QPoint(20, 20), Qt::MoveAction | Qt::CopyAction, &mime, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(editor().FileBox->viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
    QDropEvent drop(QPointF(20, 20), Qt::MoveAction | Qt::CopyAction, &mime, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(editor().FileBox->viewport(), &drop);
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    EXPECT_TRUE(drop.isAccepted());
    // The drop is imported in the background, so this waits until both rows are shown.
    ASSERT_TRUE(waitUntil([&] { return editor().rows().size() == 2; }, 5000));
    EXPECT_EQ(SplitRecord(t.state().LibraryList[0])[Field::LastPlayed], "20250101100000");
    // a keeps its old stamp, while b gets a fresh one.
    EXPECT_EQ(SplitRecord(t.state().LibraryList[1])[Field::LastPlayed], "12340314150000");
    // Flushing the writer makes the lump file hold both records before it is read.
    t.app->libraryWriter.flush();
    EXPECT_EQ(readTextLines(t.state().DataFolder + "lump").size(), 2) << "saved";
}

} // namespace
