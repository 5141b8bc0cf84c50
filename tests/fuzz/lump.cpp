// The library file: every record keeps all its fields through a rewrite, and the
// file written and read back is the same.
#include "FuzzSupport.h"
#include "platform/Utilities.h"
#include "library/LibraryRecord.h"
#include "library/PlaylistStore.h"
#include "platform/TextFile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startApplication(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QStringList library = splitLines(decodeText(bytesOf(data, size)));
    for (qsizetype i = 0; i < library.size(); ++i) {
        const QStringList fields = SplitRecord(library[i]);
        FUZZ_CHECK(fields.size() == Field::Count, library[i]);
        for (int f = 0; f < Field::Count; ++f)
            FUZZ_CHECK(RecordField(JoinRecord(fields), f) == fields[f], library[i]);
        // A rewrite of one field leaves the other twenty as they were.
        QStringList copy = library;
        RewriteRecord(copy, int(i), [](QStringList& f) { f[Field::Elapsed] = "4200"; });
        const QStringList rewritten = SplitRecord(copy[i]);
        FUZZ_CHECK(rewritten.size() == Field::Count && copy[i].count(FieldSeparator) == Field::Count, copy[i]);
        for (int f = 0; f < Field::Count; ++f)
            FUZZ_CHECK(rewritten[f] == (f == Field::Elapsed ? "4200" : fields[f]), library[i] + "\n became \n" + copy[i]);
        // Setting one field in place says the same as the full rewrite.
        QStringList inPlace = library;
        SetRecordField(inPlace, int(i), Field::Elapsed, "4200");
        FUZZ_CHECK(inPlace[i] == copy[i], library[i] + "\n became \n" + inPlace[i]);
        const QStringList ranges = SkipRangesOf(fields[Field::Chapters]);
        FUZZ_CHECK(ranges.size() % 2 == 0, fields[Field::Chapters]);
        FUZZ_CHECK(FindRecordByName(library, fields[Field::FileName]) <= i || fields[Field::FileName].isEmpty(), library[i]);
    }
    // The index finds what a scan of the library finds.
    const RecordIndex index(library);
    for (const QString& line : std::as_const(library)) {
        const QString name = SplitRecord(line)[Field::FileName];
        FUZZ_CHECK(index.find(name) == FindRecordByName(library, name), name);
    }
    const QStringList history = HistoryOf(library, true, 3);
    FUZZ_CHECK(history.size() <= library.size(), QString::number(history.size()));
    const QString path = scratchFolder() + "lump";
    FUZZ_CHECK(writeTextLines(path, library), path);
    const QStringList again = readTextLines(path);
    FUZZ_CHECK(again == library, library.join('\n') + "\n read back as \n" + again.join('\n'));
    return 0;
}
