// A playlist folder's `cat` file: loaded and saved it is the same, every entry
// keeps its three fields, and the store's own edits keep the rest of the file.
#include "FuzzSupport.h"
#include "library/PlaylistStore.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startApplication(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString folder = scratchFolder() + "data/";
    QDir().mkpath(folder);
    QFile file(folder + "cat");
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytesOf(data, size)) == qint64(size), folder);
    file.close();

    PlaylistStore store(folder);
    FUZZ_CHECK(store.load(), folder);
    const QStringList loaded = store.entries;
    FUZZ_CHECK(loaded == readTextLines(folder + "cat"), loaded.join('\n'));
    FUZZ_CHECK(store.save(), folder);
    FUZZ_CHECK(readTextLines(folder + "cat") == loaded, loaded.join('\n'));
    for (const QString& line : loaded) {
        const PlaylistEntry entry = ParseEntry(line);
        const PlaylistEntry again = ParseEntry(EntryLine(entry.name, entry.top, entry.selected));
        FUZZ_CHECK(again.name == entry.name && again.top == entry.top && again.selected == entry.selected, line);
    }
    if (loaded.size() > 2) {
        // Remembering a position rewrites that entry alone.
        store.rememberPosition(2, 7, 1);
        const QStringList remembered = readTextLines(folder + "cat");
        FUZZ_CHECK(remembered.size() == loaded.size(), remembered.join('\n'));
        for (qsizetype i = 0; i < loaded.size(); ++i)
            if (i != 2) FUZZ_CHECK(remembered[i] == loaded[i], remembered.join('\n'));
        const PlaylistEntry entry = ParseEntry(remembered[2]);
        FUZZ_CHECK(entry.name == ParseEntry(loaded[2]).name && entry.top == "7" && entry.selected == "1", remembered[2]);
        // A move within the folder keeps every line.
        store.moveWithin(2, int(loaded.size()) - 1);
        QStringList moved = readTextLines(folder + "cat"), before = remembered;
        moved.sort();
        before.sort();
        FUZZ_CHECK(moved == before, moved.join('\n'));
    }
    store.createPlaylist();
    FUZZ_CHECK(readTextLines(folder + "cat").size() == store.entries.size(), store.entries.join('\n'));
    return 0;
}
