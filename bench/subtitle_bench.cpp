// Times one subtitle display tick over a 5 000-cue file with the position at
// the last cue (the walk goes through every entry before it), and reading the file.
#include "app/MainWindow.h"
#include "subtitles/SubtitleReaders.h"
#include "subtitles/Subtitles.h"
#include "support/ScriptedServices.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QStringList file;
    auto stamp = [](qint64 ms) {
        return QString("%1:%2:%3,%4").arg(ms / 3600000, 2, 10, QChar('0')).arg(ms / 60000 % 60, 2, 10, QChar('0'))
            .arg(ms / 1000 % 60, 2, 10, QChar('0')).arg(ms % 1000, 3, 10, QChar('0'));
    };
    constexpr int Cues = 5000;
    for (int i = 0; i < Cues; ++i) {
        const qint64 start = 2000 + qint64(i) * 3000;
        file << QString::number(i + 1) << stamp(start) + " --> " + stamp(start + 2500)
             << QString("Line %1 of the film's dialogue").arg(i) << "and its second row" << "";
    }
    QElapsedTimer parse;
    parse.start();
    const QStringList entries = ParseSrt(file);
    std::printf("parse %d cues                    %8.2f ms\n", Cues, parse.nsecsElapsed() / 1e6);

    TestPlayer t;
    t.app->mainWindow->subtitlesOnAction->setChecked(true);
    t.state().SubtitleList = entries;
    const qint64 lastCue = 2000 + qint64(Cues - 1) * 3000 + 1000;
    std::vector<double> us;
    for (int i = 0; i < 201; ++i) {
        t.player.positionMs = lastCue + (i % 2) * 10;   // the same cue: no repaint, only the walk
        QElapsedTimer tick;
        tick.start();
        SubtitleDisplayTick(*t.app);
        us.push_back(tick.nsecsElapsed() / 1e3);
    }
    std::sort(us.begin(), us.end());
    std::printf("display tick at the last cue      %8.1f us (median of 201)\n", us[us.size() / 2]);
    return 0;
}
