// Times the library's heavy moments on a generated library of 100 000 records:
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

namespace {

constexpr int Records = 100000;

QStringList makeLibrary(const QString& mediaFolder)
{
    const QString nb = FieldSeparator;
    QStringList lines;
    for (int i = 0; i < Records; ++i) {
        const QString series = QString("Series %1").arg(i / 500, 3, 10, QChar('0'));
        const QString folder = QString("%1/%2/Season %3").arg(mediaFolder, series).arg(i / 50 % 10 + 1, 2, 10, QChar('0'));
        const QString path = QString("%1/%2 - S%3E%4 - Episode Title %5.mkv")
                                 .arg(folder, series).arg(i / 50 % 10 + 1, 2, 10, QChar('0')).arg(i % 50 + 1, 2, 10, QChar('0')).arg(i);
        // Every file is there, as in a library that is looked after: the purge must look at each.
        QDir().mkpath(folder);
        QFile(path).open(QIODevice::WriteOnly);
        QStringList f(Field::Count);
        // Plays at their own seconds, in an order unlike the library's.
        f[Field::LastPlayed] = QDateTime(QDate(2015, 1, 1), QTime(0, 0)).addSecs(qint64(i) * 7919 % 300000000).toString("yyyyMMddHHmmss");
        f[Field::FileName] = i == Records / 2 ? mediaFolder + "/known.mkv" : path;
        f[Field::Elapsed] = QString::number(i * 7 % 360000);
        f[Field::Duration] = "00:42:10";
        f[Field::Playlist] = i % 3 ? "none" : "Favourites";
        f[Field::ViewCount] = QString::number(i % 9 + 1);
        if (i % 100 == 0)
            f[Field::Chapters] = QString("000100Intro") + ChapterPosition + "6000" + ChapterEnd + "000130Skip From Here" +
                                 ChapterPosition + "9000" + ChapterEnd + "000200Skip To Here" + ChapterPosition +
                                 "12000" + ChapterEnd;
        lines << JoinRecord(f);
    }
    return lines;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir data, media;
    writeTextLines(data.filePath("lump"), makeLibrary(media.path()));
    writeTextLines(media.filePath("known.mkv"), {"x"});
    writeTextLines(media.filePath("new.mkv"), {"x"});
    QStringList config(78);
    config[11] = media.filePath("known.mkv");
    writeTextLines(data.filePath("config"), config);

    std::unique_ptr<TestPlayer> t;
    const double startUp = timed(1, [&] { t = std::make_unique<TestPlayer>(QStringList{}, data.path()); });
    TestPlayer& p = *t;
    std::printf("records                         %d\n", int(p.state().LibraryList.size()));
    std::printf("start-up until shown            %8.1f ms\n", startUp);

    p.ticks(1);
    const double write = timed(3, [&] { writeTextLines(data.filePath("lump2"), p.state().LibraryList); });
    std::printf("write of the library file alone %8.1f ms (%lld bytes)\n", write, QFileInfo(data.filePath("lump2")).size());
    const double known = timed(5, [&] { AddToLump(*p.app, media.filePath("known.mkv")); });
    std::printf("AddToLump, known file           %8.1f ms\n", known);
    const double lookup = timed(5, [&] { FindRecordByName(p.state().LibraryList, media.filePath("absent.mkv")); });
    std::printf("  lookup of an unknown name     %8.1f ms\n", lookup);
    // A file without a record looks for the record of its old name among the records of its size.
    const double moved = timed(5, [&] { FindMovedRecord(p.state().LibraryList, "2", [] { return QString("0"); }); });
    std::printf("  lookup of a moved file        %8.1f ms\n", moved);
    QStringList sized = p.state().LibraryList;
    for (int i = 0; i < sized.size(); ++i) SetRecordField(sized, i, Field::FileSize, "734003200");
    const double sameSize = timed(5, [&] { FindMovedRecord(sized, "734003200", [] { return QString("0"); }); });
    std::printf("    every record of its size    %8.1f ms\n", sameSize);
    const double purge = timed(3, [&] { MissingFiles(p.state().LibraryList); });
    std::printf("  purge, away from the window   %8.1f ms\n", purge);
    p.app->libraryWriter.flush();   // time the purge alone, not beside the writer
    const double fresh = timed(1, [&] { AddToLump(*p.app, media.filePath("new.mkv")); });
    std::printf("AddToLump, new file (purge)     %8.1f ms\n", fresh);

    p.state().PendingFile = media.filePath("known.mkv");
    p.ticks(6);
    p.player.durationMs = 2530000;
    p.player.positionMs = 1000000;
    const double rewrite = timed(21, [&] {
        p.state().TickCycle = 99;
        p.ticks(1);
    });
    std::printf("tick with the record rewrite    %8.3f ms\n", rewrite);
    // The same tick when the position moved and five seconds have passed: the journal takes it.
    const double journalled = timed(21, [&] {
        p.clock.time = p.clock.time.addSecs(5);
        p.player.positionMs += 5000;
        p.state().TickCycle = 99;
        p.ticks(1);
    });
    std::printf("  and a position journal write  %8.3f ms\n", journalled);
    const double plainTick = timed(101, [&] { p.ticks(1); });
    std::printf("tick without it                 %8.3f ms\n", plainTick);
    // The editor: History and a playlist of 20 000 files (every fifth record), then scrolling it.
    PlaylistEditor& editor = *p.app->playlistEditor;
    for (int i = 0; i < Records; i += 5)
        RewriteRecord(p.state().LibraryList, i, [](QStringList& f) { f[Field::Playlist] = "Long Playlist"; });
    p.app->store.entries << EntryLine("Long Playlist", "0", "0");
    editor.ShowEntries();
    editor.resize(764, 600);
    editor.show();
    const double history = timed(3, [&] {
        editor.CatBox->setCurrentRow(0);
        editor.CatBoxClicked();
    });
    std::printf("editor: list History (%d rows)   %8.1f ms\n", int(editor.rows().size()), history);
    const double historyAlone = timed(3, [&] { HistoryOf(p.state().LibraryList, true, 1000); });
    std::printf("  of which choosing and sorting %8.1f ms\n", historyAlone);
    const int playlistRow = int(p.app->store.entries.size()) - 1;
    const double playlist = timed(3, [&] {
        editor.CatBox->setCurrentRow(playlistRow);
        editor.CatBoxClicked();
    });
    std::printf("editor: list a playlist (%d rows) %6.1f ms\n", int(editor.rows().size()), playlist);
    QScrollBar* scroll = editor.FileBox->verticalScrollBar();
    const double page = timed(200, [&] {
        scroll->setValue(scroll->value() + scroll->pageStep());
        editor.FileBox->viewport()->grab();
    });
    std::printf("editor: scroll one page and paint %6.2f ms\n", page);

    p.app->libraryWriter.flush();
    const double save = timed(5, [&] { p.app->mainWindow->SaveConfig(); });
    std::printf("SaveConfig (settings + library) %8.1f ms\n", save);
    QElapsedTimer written;
    written.start();
    p.app->libraryWriter.flush();
    std::printf("  its library file written after %6.1f ms, away from the window\n", written.nsecsElapsed() / 1e6);
    return 0;
}
