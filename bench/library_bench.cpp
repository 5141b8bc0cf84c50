// Times the library's heavy moments on a generated library (100 000 records, or the count given):
// start-up until the window is shown, recording a play of a known and of a new
// file (save and purge included), the look for a moved file's record, the tick's record rewrite
// with and without a position journal write, and the settings save.
#include "app/MainWindow.h"
#include "playback/Library.h"
#include "library/LibraryRecord.h"
#include "library/MovedFiles.h"
#include "library/PlaylistStore.h"
#include "app/PlaylistEditor.h"
#include "platform/TextFile.h"
#include "GeneratedLibrary.h"
#include "Timed.h"
#include "support/ScriptedServices.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QListView>
#include <QListWidget>
#include <QScrollBar>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int Records = argc > 1 ? std::max(1000, atoi(argv[1])) : 100000;
    QTemporaryDir data, media;
    QElapsedTimer made;
    made.start();
    writeGeneratedLibrary(data.filePath("lump"), media.path(), Records);
    std::fprintf(stderr, "(library and its files made in %.1f s)\n", made.elapsed() / 1000.0);
    writeTextLines(media.filePath("known.mkv"), {"x"});
    writeTextLines(media.filePath("new.mkv"), {"x"});
    QStringList config(78);
    config[11] = media.filePath("known.mkv");
    writeTextLines(data.filePath("config"), config);
    // The longest any step below kept the window thread from its events, once the window was shown.
    double longestStall = 0;
    const auto onWindowThread = [&](double ms) { return longestStall = std::max(longestStall, ms), ms; };
    const auto backgroundDone = [&](TestPlayer& p) {
        return [&p] { return p.app->libraryTasks.activeThreadCount() == 0 && p.app->libraryWriter.idle(); };
    };

    std::unique_ptr<TestPlayer> t;
    const double startUp = timed(1, [&] { t = std::make_unique<TestPlayer>(QStringList{}, data.path()); });
    TestPlayer& p = *t;
    std::printf("records                         %d\n", int(p.state().LibraryList.size()));
    std::printf("start-up until shown            %8.1f ms\n", startUp);
    std::printf("  then events kept waiting      %8.1f ms at most\n", onWindowThread(longestStallWhileRunning([] { return false; }, 2000)));

    p.ticks(1);
    const double write = timed(3, [&] { writeTextLines(data.filePath("lump2"), p.state().LibraryList); });
    std::printf("write of the library file alone %8.1f ms (%lld bytes)\n", write, QFileInfo(data.filePath("lump2")).size());
    QFile::remove(data.filePath("lump2"));
    const double known = onWindowThread(timed(5, [&] { AddToLump(*p.app, media.filePath("known.mkv")); }));
    std::printf("AddToLump, known file           %8.1f ms\n", known);
    const double lookup = timed(5, [&] { FindRecordByName(p.state().LibraryList, media.filePath("absent.mkv")); });
    std::printf("  lookup of an unknown name     %8.1f ms\n", lookup);
    // A file without a record looks for the record of its old name among the records of its size.
    const double moved = timed(5, [&] { FindMovedRecord(p.state().LibraryList, "734003201", [] { return QString("0"); }); });
    std::printf("  lookup of a moved file        %8.1f ms\n", moved);
    const double purge = timed(3, [&] { MissingFiles(p.state().LibraryList); });
    std::printf("  purge, away from the window   %8.1f ms\n", purge);
    p.app->libraryWriter.flush();   // time the purge alone, not beside the writer
    const double fresh = onWindowThread(timed(1, [&] { AddToLump(*p.app, media.filePath("new.mkv")); }));
    std::printf("AddToLump, new file             %8.1f ms\n", fresh);
    std::printf("  then its purge and save: events kept waiting %.1f ms at most\n",
                onWindowThread(longestStallWhileRunning(backgroundDone(p))));

    p.state().PendingFile = media.filePath("known.mkv");
    p.ticks(6);
    p.player.durationMs = 2530000;
    p.player.positionMs = 1000000;
    const double rewrite = onWindowThread(timed(21, [&] {
        p.state().TickCycle = 99;
        p.ticks(1);
    }));
    std::printf("tick with the record rewrite    %8.3f ms\n", rewrite);
    // The same tick when the position moved and five seconds have passed: the journal takes it.
    const double journalled = onWindowThread(timed(21, [&] {
        p.clock.time = p.clock.time.addSecs(5);
        p.player.positionMs += 5000;
        p.state().TickCycle = 99;
        p.ticks(1);
    }));
    std::printf("  and a position journal write  %8.3f ms\n", journalled);
    const double plainTick = onWindowThread(timed(101, [&] { p.ticks(1); }));
    std::printf("tick without it                 %8.3f ms\n", plainTick);
    // The editor: History and a playlist of every fifth record, then scrolling it.
    PlaylistEditor& editor = *p.app->playlistEditor;
    for (int i = 0; i < Records; i += 5) SetRecordField(p.state().LibraryList, i, Field::Playlist, "Long Playlist");
    p.app->store.entries << EntryLine("Long Playlist", "0", "0");
    editor.ShowEntries();
    editor.resize(764, 600);
    editor.show();
    const double history = onWindowThread(timed(3, [&] {
        editor.CatBox->setCurrentRow(0);
        editor.CatBoxClicked();
    }));
    std::printf("editor: list History (%d rows)   %8.1f ms\n", int(editor.rows().size()), history);
    const double historyAlone = timed(3, [&] { HistoryOf(p.state().LibraryList, true, 1000); });
    std::printf("  of which choosing and sorting %8.1f ms\n", historyAlone);
    const int playlistRow = int(p.app->store.entries.size()) - 1;
    const double playlist = onWindowThread(timed(3, [&] {
        editor.CatBox->setCurrentRow(playlistRow);
        editor.CatBoxClicked();
    }));
    std::printf("editor: list a playlist (%d rows) %6.1f ms\n", int(editor.rows().size()), playlist);
    QScrollBar* scroll = editor.FileBox->verticalScrollBar();
    const double page = onWindowThread(timed(200, [&] {
        scroll->setValue(scroll->value() + scroll->pageStep());
        editor.FileBox->viewport()->grab();
    }));
    std::printf("editor: scroll one page and paint %6.2f ms\n", page);

    p.app->libraryWriter.flush();
    const double save = onWindowThread(timed(5, [&] { p.app->mainWindow->SaveConfig(); }));
    std::printf("SaveConfig (settings + library) %8.1f ms\n", save);
    QElapsedTimer written;
    written.start();
    p.app->libraryWriter.flush();
    std::printf("  its library file written after %6.1f ms, away from the window\n", written.nsecsElapsed() / 1e6);
    const auto [resident, peak] = residentMiB();
    std::printf("memory: resident %.0f MiB, at the peak %.0f MiB\n", resident, peak);
    std::printf("longest stall of the window thread once shown: %.1f ms\n", longestStall);

    // A file without a record when every record has its size: the hash is asked once, the records scanned.
    QStringList sized = p.state().LibraryList;
    for (int i = 0; i < sized.size(); ++i) SetRecordField(sized, i, Field::FileSize, "734003200");
    const double sameSize = timed(5, [&] { FindMovedRecord(sized, "734003200", [] { return QString("0"); }); });
    std::printf("lookup of a moved file among records all of its size %6.1f ms\n", sameSize);
    return 0;
}
