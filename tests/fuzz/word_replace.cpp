// The Word Replace library and its application: the library written and read back
// is the same, and a line is rewritten in one pass over its own words (never
// growing beyond one replacement per word, never feeding on what it put in).
#include "FuzzSupport.h"
#include "platform/Utilities.h"
#include "platform/TextFile.h"
#include "subtitles/SubtitleReaders.h"
#include "subtitles/WordReplace.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startApplication(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The input: the library file, a NUL byte, then the subtitle file.
    const QList<QByteArray> parts = partsOf(bytesOf(data, size), '\0', 2);
    const QStringList library = DecodeSubtitleText(parts[0]).lines;
    const QString folder = scratchFolder();
    FUZZ_CHECK(writeTextLines(folder + WordLibraryName, library), folder);
    QStringList loaded;
    FUZZ_CHECK(LoadWordLibrary(folder, folder, loaded), folder);
    FUZZ_CHECK(loaded == library, library.join('\n') + "\n read back as \n" + loaded.join('\n'));

    const WordPairs pairs = WordPairsOf(library);
    for (const auto& [word, replacement] : pairs) {
        const WordPairs again = WordPairsOf({WordEntry(word, replacement)});
        FUZZ_CHECK(again.size() == 1 && again[0].first == word && again[0].second == replacement, word + " / " + replacement);
    }
    qsizetype longest = 0;
    for (const auto& pair : pairs) longest = qMax(longest, pair.second.size());
    const QStringList lines = parts.size() > 1 ? DecodeSubtitleText(parts[1]).lines : QStringList();
    ReplaceCounters counters;
    for (const QString& line : lines) {
        const int before = counters.TotalReplaceCount;
        const QString result = ReplaceWords(line, pairs, counters);
        const int replaced = counters.TotalReplaceCount - before;
        FUZZ_CHECK(replaced >= 0 && replaced <= line.size(), line);
        FUZZ_CHECK(result.size() <= line.size() + qsizetype(replaced) * longest, line + "\n became \n" + result);
        if (line.isEmpty() || line[0].unicode() < 'A') FUZZ_CHECK(result == line, line + "\n became \n" + result);
        if (replaced == 0) FUZZ_CHECK(result == line, line + "\n became \n" + result);
    }
    return 0;
}
