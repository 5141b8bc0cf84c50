// Times the editor's heavy commands on a library of 100 000 records: importing a
// dropped tree of 20 000 media files in 500 folders (in all, and the longest stretch
// the window thread is busy at once), a pin over 10 000 selected rows, "Remove from"
// (Del) over 33 000 rows of History and the middle-button move of all of History's
// rows into a playlist, History listed with its watched files hidden, Mark Watched over 10 000
// selected rows, and the tick's skip ranges.
#include "app/MainWindow.h"
#include "library/Chapters.h"
#include "library/Import.h"
#include "library/LibraryRecord.h"
#include "library/PlaylistStore.h"
#include "library/SelectedFiles.h"
#include "library/Watched.h"
#include "app/PlaylistEditor.h"
#include "Timed.h"
#include "support/ScriptedServices.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int Records = 100000;
constexpr int Folders = 500, FilesPerFolder = 40;
constexpr int KnownEvery = 10;   // every tenth dropped file is in the library already

QString droppedFile(const QString& root, int folder, int file)
{
    return QString("%1/Show %2/Season %3/Episode %4 - A Title.mkv")
        .arg(root).arg(folder / 10, 3, 10, QChar('0')).arg(folder % 10 + 1, 2, 10, QChar('0')).arg(file + 1, 2, 10, QChar('0'));
}

QStringList makeLibrary(const QString& dropRoot)
{
    QStringList lines;
    lines.reserve(Records);
    for (int i = 0; i < Records; ++i) {
        QStringList f(Field::Count);
        f[Field::LastPlayed] = QDateTime(QDate(2015, 1, 1), QTime(0, 0)).addSecs(qint64(i) * 7919 % 300000000).toString("yyyyMMddHHmmss");
        const int dropped = i * KnownEvery;   // some records are files of the dropped tree
        f[Field::FileName] = dropped < Folders * FilesPerFolder
                                 ? droppedFile(dropRoot, dropped / FilesPerFolder, dropped % FilesPerFolder)
                                 : QString("/media/films/Series %1/Film %2.mkv").arg(i / 500).arg(i);
        f[Field::Elapsed] = QString::number(i * 7 % 360000);
        f[Field::Duration] = "00:42:10";
        f[Field::Playlist] = i % 8 ? "none" : "Bulk";
        f[Field::ViewCount] = QString::number(i % 9 + 1);
        lines << JoinRecord(f);
    }
    return lines;
}

void makeTree(const QString& root)
{
    for (int folder = 0; folder < Folders; ++folder) {
        QDir().mkpath(QFileInfo(droppedFile(root, folder, 0)).path());
        for (int file = 0; file < FilesPerFolder; ++file) {
            QFile(droppedFile(root, folder, file)).open(QIODevice::WriteOnly);
            if (file % 8 == 0) QFile(droppedFile(root, folder, file) + ".nfo").open(QIODevice::WriteOnly);
        }
    }
}

// Runs the window thread's events for the given time.
void idle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir media;
    const QString root = media.filePath("dropped");
    QElapsedTimer making;
    making.start();
    makeTree(root);
    std::printf("tree of %d media files in %d folders made in %.1f s\n", Folders * FilesPerFolder, Folders,
                making.elapsed() / 1000.0);

    TestPlayer t;
    t.ticks(1);
    t.state().LibraryList = makeLibrary(root);
    PlaylistEditor& editor = *t.app->playlistEditor;
    t.app->store.entries << EntryLine("Bulk", "0", "0");
    editor.ShowEntries();
    editor.resize(764, 600);
    editor.show();
    t.app->mainWindow->tickTimer->start();   // the tick runs beside the import, as in a real run

    // Import: drop, answer the two questions, wait until the playlist is there.
    t.dialogs.confirmAnswer = true;
    t.dialogs.askAnswer = "Bench Import";
    {
        QStringList copy = t.state().LibraryList;
        const double scanOnly = timed(1, [&] {
            std::atomic<bool> cancel = false;
            std::atomic<int> found = 0;
            ScanFolders({root}, t.state().VideoExtensions, t.state().AudioExtensions, cancel, found);
        });
        std::printf("  folder scan alone (away from the window)  %8.1f ms\n", scanOnly);
        std::atomic<bool> cancel = false;
        std::atomic<int> found = 0;
        const QStringList files = ScanFolders({root}, t.state().VideoExtensions, t.state().AudioExtensions, cancel, found).files;
        LibraryImport import(files, "x", QDateTime::currentDateTime(), RecordIndex(copy));
        const double applyOnly = timed(1, [&] { import.step(copy, int(files.size())); });
        std::printf("  records put in the library in one step, index made before %6.1f ms\n", applyOnly);
    }
    // Deep trees: the scan's time must grow with the number of folders, not faster. Made a level at a time
    // beside the one above, as the deepest paths are longer than the system opens at once.
    for (const int depth : {200, 400, 800, 1600, 3200}) {
        QTemporaryDir deep;
        int fd = ::open(QFile::encodeName(deep.path()).constData(), O_RDONLY | O_DIRECTORY);
        for (int level = 0; level < depth && fd >= 0; ++level) {
            ::mkdirat(fd, "d", 0700);
            const int below = ::openat(fd, "d", O_RDONLY | O_DIRECTORY);
            ::close(fd);
            fd = below;
        }
        ::close(::openat(fd, "bottom.mkv", O_WRONLY | O_CREAT, 0600));
        ::close(fd);
        std::atomic<bool> cancel = false;
        std::atomic<int> found = 0;
        FolderScanResult scan;
        const double ms = timed(3, [&] { scan = ScanFolders({deep.path()}, "|.mkv|", "", cancel, found); });
        std::printf("  scan of a chain of %4d folders %8.1f ms, %5.2f us a folder (%d file found, %d too deep to open)\n", depth,
                    ms, ms * 1000 / depth, int(scan.files.size()), scan.unrecordable);
        QProcess::execute("rm", {"-rf", deep.path() + "/d"});   // deeper than Qt removes
    }
    // Links in the dropped tree: out of it (the machine's root, a process's folder, the home folder), back
    // to its top, and one inside; only the last is followed.
    {
        QTemporaryDir linked;
        for (int folder = 0; folder < 100; ++folder) {
            const QString path = linked.filePath(QString("Show %1").arg(folder, 3, 10, QChar('0')));
            QDir().mkpath(path);
            for (int file = 0; file < 10; ++file) QFile(QString("%1/e%2.mkv").arg(path).arg(file)).open(QIODevice::WriteOnly);
            QFile::link("/", path + "/to the root");
            QFile::link("/proc/self/cwd", path + "/to a process");
            QFile::link(QDir::homePath(), path + "/to home");
            QFile::link(linked.path(), path + "/back up");
        }
        QDir().mkpath(linked.filePath("extras"));
        QFile(linked.filePath("extras/x.mkv")).open(QIODevice::WriteOnly);
        QFile::link(linked.filePath("extras"), linked.filePath("Show 000/extras"));
        std::atomic<bool> cancel = false;
        std::atomic<int> found = 0;
        FolderScanResult scan;
        const double ms = timed(3, [&] { scan = ScanFolders({linked.path()}, "|.mkv|", "", cancel, found); });
        std::printf("  scan of 100 folders with 400 links, 300 leading out %8.1f ms (%d files, %d links skipped)\n", ms,
                    int(scan.files.size()), scan.linksSkipped);
    }
    BusyWatch busy;
    idle(2000);
    std::printf("  the heartbeat's longest gap while idle (the machine's own noise) %6.1f ms\n", busy.longest());
    busy.reset();
    QElapsedTimer total;
    total.start();
    editor.foldersDropped({root});
    QEventLoop wait;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &wait, [&] {
        if (!editor.importRunning()) wait.quit();
    });
    poll.start(5);
    wait.exec();
    const double importMs = total.nsecsElapsed() / 1e6;
    std::printf("import of %d files into %d records:   total %8.1f ms, window thread busy at most %6.1f ms at once\n",
                int(editor.rows().size()), Records, importMs, busy.longest());
    std::printf("  library now %d records\n", int(t.state().LibraryList.size()));
    t.app->mainWindow->tickTimer->stop();

    // A pin over 10 000 selected rows of a playlist of 12 500.
    editor.CatBox->setCurrentRow(3);
    editor.CatBoxClicked();
    QList<int> chosen;
    for (int row = 0; row < int(editor.rows().size()) && chosen.size() < 10000; ++row)
        if (row % 5 != 4) chosen << row;
    editor.selectRows(chosen);
    {
        QStringList chosenRows, copy = t.state().LibraryList;
        const QStringList& listed = editor.rows();
        for (int row : chosen) chosenRows << listed.at(row);
        const double index = timed(5, [&] { RecordIndex built(copy); });
        std::printf("  index of the library alone                %8.1f ms\n", index);
        const double rewrite = timed(5, [&] { SetFieldOfRows(copy, chosenRows, Field::AudioEffectsPin, "1"); });
        std::printf("  rewriting the selected rows' records       %8.1f ms\n", rewrite);
        const double relist = timed(5, [&] { editor.CatBoxClicked(); });
        std::printf("  listing the playlist again                %8.1f ms\n", relist);
        const double select = timed(5, [&] { editor.selectRows(chosen); });
        std::printf("  selecting the rows again                  %8.1f ms\n", select);
    }
    editor.selectRows(chosen);
    const double pin = timed(5, [&] { editor.pinAudioEffectsToSelected("1"); });
    std::printf("audio-effects pin over %d selected rows (%d listed): %8.1f ms\n", int(editor.selectedRows().size()),
                int(editor.rows().size()), pin);
    const double aspect = timed(5, [&] { editor.pinAspectOrZoomToSelected(false); });
    std::printf("aspect pin over the same rows               %8.1f ms\n", aspect);
    const double link = timed(3, [&] { editor.linkSelectedFiles(); });
    std::printf("link of the same rows                       %8.1f ms\n", link);

    // Del and the middle-button move over History's rows, on a library of 100 000 records again.
    const QStringList fresh = makeLibrary(root);
    auto historyWithRows = [&](int count) {
        t.state().LibraryList = fresh;
        editor.CatBox->setCurrentRow(0);
        editor.CatBoxClicked();   // only new files: a third of the library
        QList<int> rows;
        for (int row = 0; row < std::min(count, int(editor.rows().size())); ++row) rows << row;
        editor.selectRows(rows);
        editor.FileBoxClicked();   // the file list was clicked last: the middle button moves files
        return rows.size();
    };
    {
        QStringList chosenRows;
        const double core = timedAfter(3, [&] {
            historyWithRows(33000);
            chosenRows.clear();
            for (int row : editor.selectedRows()) chosenRows << editor.rows().at(row);
        }, [&] { RemoveRowsFrom(t.state().LibraryList, chosenRows, true); });
        std::printf("  hiding 33 000 rows' records from History alone %6.1f ms\n", core);
    }
    qsizetype selected = 0, history = 0;
    const double remove = timedAfter(3, [&] {
        selected = historyWithRows(33000);
        history = editor.rows().size();
    }, [&] { editor.removeSelectedFiles(); });
    std::printf("Remove from (Del) over %d of History's %d rows, %d records, listed again: %8.1f ms\n", int(selected),
                int(history), int(fresh.size()), remove);
    const double move = timedAfter(3, [&] {
        selected = historyWithRows(int(fresh.size()));
        history = editor.rows().size();
    }, [&] { editor.CatBoxMiddleClicked(3); });
    std::printf("middle-button move of all %d History rows into \"Bulk\", %d records, listed: %8.1f ms (%d rows now)\n",
                int(selected), int(fresh.size()), move, int(editor.rows().size()));

    // Watched marks: History listed whole and with its watched files hidden, the filter alone, and Mark Watched.
    {
        t.state().LibraryList = fresh;
        editor.ShowNewFiles->setChecked(false);
        editor.HideWatchedFiles->setChecked(false);
        editor.CatBox->setCurrentRow(0);
        const double whole = timed(3, [&] { editor.CatBoxClicked(); });
        const QStringList all = editor.rows();
        editor.HideWatchedFiles->setChecked(true);
        const double hidden = timed(3, [&] { editor.CatBoxClicked(); });
        std::printf("History of %d rows listed %8.1f ms; with its watched files hidden (%d rows left) %8.1f ms\n",
                    int(all.size()), whole, int(editor.rows().size()), hidden);
        const double filter = timed(5, [&] { UnwatchedRows(all); });
        std::printf("  the filter alone over the %d rows         %8.1f ms\n", int(all.size()), filter);
        editor.HideWatchedFiles->setChecked(false);
        QList<int> rows;
        for (int row = 0; row < 10000; ++row) rows << row;
        const double mark = timedAfter(3, [&] {
            t.state().LibraryList = fresh;
            editor.CatBoxClicked();
            editor.selectRows(rows);
        }, [&] { editor.markSelectedWatched(true); });
        std::printf("Mark Watched over %d selected rows of History, %d records, listed again: %8.1f ms\n",
                    int(rows.size()), int(fresh.size()), mark);
        editor.ShowNewFiles->setChecked(true);
    }

    // Skip ranges in the tick.
    const QStringList skips{"1000", "2000", "50000", "52000", "90000", "91000", "120000", "125000", "150000", "160000"};
    constexpr int Calls = 1000000;
    volatile qint64 sink = 0;
    const double skipMs = timed(3, [&] {
        for (int i = 0; i < Calls; ++i) sink = sink + SkipTarget(skips, 70000 + (i & 1023));
    });
    std::printf("SkipTarget over 5 ranges                    %8.3f us a call\n", skipMs * 1000 / Calls);
    t.state().PendingFile = root + "/Show 000/Season 01/Episode 01 - A Title.mkv";
    t.player.durationMs = 2530000;
    t.ticks(6);
    t.player.positionMs = 700000;
    t.state().SkipList.clear();
    const double plainTick = timed(2001, [&] { t.ticks(1); });
    t.state().SkipList = skips;
    const double skipTick = timed(2001, [&] { t.ticks(1); });
    std::printf("tick without skip ranges %8.1f us, with five %8.1f us\n", plainTick * 1000, skipTick * 1000);
    return int(sink & 0);
}
