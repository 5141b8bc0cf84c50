// Times the search over the whole library on a generated library (1 000 000 records, or the count
// given): making the index and its memory, then every keystroke of queries typed letter by letter,
// in the core alone and in the editor (the search, its count and the listing of its results), and the
// longest the window thread is kept busy while the editor's index is made away from it.
#include "GeneratedLibrary.h"
#include "Timed.h"
#include "app/PlaylistEditor.h"
#include "library/LibraryRecord.h"
#include "library/LibrarySearch.h"
#include "platform/TextFile.h"
#include "support/ScriptedServices.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const char* const Queries[] = {"série", "cafe 0042", "pilot", "episode title 99999", "zzz"};

double residentNowMiB()
{
    QFile status("/proc/self/status");
    status.open(QIODevice::ReadOnly);
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

struct Keystrokes {
    std::vector<double> ms;
    void report(const char* what) const
    {
        std::vector<double> sorted = ms;
        std::sort(sorted.begin(), sorted.end());
        std::printf("%s: %zu keystrokes, median %.2f ms, worst %.2f ms\n", what, sorted.size(), sorted[sorted.size() / 2],
                    sorted.back());
    }
};

// Types each query letter by letter; `search` runs one keystroke and says how many records it found.
template <typename Search>
Keystrokes typeQueries(Search search)
{
    Keystrokes all;
    for (const char* query : Queries) {
        const QString text = QString::fromUtf8(query);
        search(QString());   // a new search, not one that types on
        std::printf("  %-22s", ("\"" + text + "\"").toUtf8().constData());
        qsizetype found = 0;
        for (qsizetype letters = 1; letters <= text.size(); ++letters) {
            QElapsedTimer timer;
            timer.start();
            found = search(text.left(letters));
            all.ms.push_back(timer.nsecsElapsed() / 1e6);
            std::printf(" %.1f", all.ms.back());
        }
        std::printf(" ms; %lld found\n", qlonglong(found));
    }
    return all;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const int Records = argc > 1 ? std::max(1000, atoi(argv[1])) : 1000000;
    QTemporaryDir media, data;
    QStringList library = makeLibrary(media.path(), Records, false);
    std::printf("records                         %d\n", Records);

    // The core alone.
    const double before = residentNowMiB();
    std::unique_ptr<SearchIndex> index;
    const double build = timed(1, [&] { index = std::make_unique<SearchIndex>(library); });
    std::printf("index made in                   %8.1f ms (away from the window thread)\n", build);
    std::printf("index holds                     %8.1f MiB, %.0f bytes a record; resident memory grew %.1f MiB\n",
                index->bytes() / 1048576.0, double(index->bytes()) / Records, residentNowMiB() - before);
    std::printf("core, each keystroke in ms:\n");
    typeQueries([&](const QString& query) { return qsizetype(index->find(query).size()); }).report("core");
    // A keystroke after a play rewrote a record: the index first takes the library in.
    std::vector<double> followed;
    for (int i = 0; i < 9; ++i) {
        SetRecordField(library, Records / 3 + i, Field::Elapsed, QString::number(4242 + i));
        QElapsedTimer timer;
        timer.start();
        index->follow(library);
        index->find(u"pilot");
        followed.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::sort(followed.begin(), followed.end());
    std::printf("keystroke after a record rewrite: median %.2f ms, worst %.2f ms\n", followed[followed.size() / 2],
                followed.back());
    index.reset();

    // The editor: the real windows on the scripted player of the tests.
    writeTextLines(data.filePath("lump"), library);
    library.clear();
    std::unique_ptr<TestPlayer> t = std::make_unique<TestPlayer>(QStringList{}, data.path());
    PlaylistEditor& editor = *t->app->playlistEditor;
    editor.resize(764, 600);
    editor.show();
    std::printf("player with its library         %8.1f MiB resident\n", residentNowMiB());
    editor.showLibrarySearch();
    {
        BusyWatch watch;
        QElapsedTimer timer;
        timer.start();
        editor.searchEdit->setText("pilot");
        while (editor.searchCountLabel->text() == "..." || editor.searchCountLabel->text().isEmpty())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        std::printf("editor: first results after     %8.1f ms; longest the window was busy meanwhile %.1f ms\n",
                    timer.nsecsElapsed() / 1e6, watch.longest());
    }
    std::printf("player with the search's index  %8.1f MiB resident\n", residentNowMiB());
    // Up to 100 000 results are listed at each keystroke; more are counted at once and listed once the typing pauses.
    const auto found = [&] { return editor.searchCountLabel->text().toLongLong(); };
    std::printf("editor, each keystroke (search, count, the listing of up to %d results, the list painted) in ms:\n",
                editor.searchRowsAtOnce);
    typeQueries([&](const QString& query) {
        editor.searchEdit->setText(query);
        editor.FileBox->viewport()->grab();
        return qsizetype(found());
    }).report("editor");
    editor.searchRowsAtOnce = Records;
    for (const char* query : {"série", "pilot"}) {
        editor.searchEdit->clear();
        const double listed = timed(1, [&] { editor.searchEdit->setText(QString::fromUtf8(query)); });
        std::printf("editor: listing the %lld results of \"%s\" once the typing pauses: %.1f ms\n", found(), query, listed);
    }
    return 0;
}
