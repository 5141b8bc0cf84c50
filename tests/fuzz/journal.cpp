// The position journal: only whole lines are read, what is written is read back the same,
// a torn last line is left out, and folding sets each file's record to its last entry.
#include "FuzzSupport.h"
#include "library/LibraryRecord.h"
#include "playback/PositionJournal.h"

#include <QHash>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startApplication(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = bytesOf(data, size);
    const QList<JournalEntry> read = ReadJournal(bytes);
    for (const JournalEntry& entry : read) {
        FUZZ_CHECK(!entry.elapsed.isEmpty() && entry.elapsed.size() <= 9, entry.elapsed);
        for (const QChar c : entry.elapsed) FUZZ_CHECK(c.isDigit() && c.unicode() < 0x80, entry.elapsed);
        FUZZ_CHECK(!entry.fileName.isEmpty() && !entry.fileName.contains('\n'), entry.fileName);
        FUZZ_CHECK(bytes.contains(entry.elapsed.toLatin1() + ' ' + entry.fileName.toUtf8()), entry.fileName);
    }

    // What the journal writes of the names it keeps comes back whole; torn, without its last line.
    QStringList lines;
    QList<JournalEntry> kept;
    for (const JournalEntry& entry : read)
        if (Journalable(entry.fileName)) {
            lines << entry.elapsed + ' ' + entry.fileName;
            kept << entry;
        }
    auto same = [](const QList<JournalEntry>& a, const QList<JournalEntry>& b) {
        if (a.size() != b.size()) return false;
        for (qsizetype i = 0; i < a.size(); ++i)
            if (a[i].elapsed != b[i].elapsed || a[i].fileName != b[i].fileName) return false;
        return true;
    };
    const QByteArray written = fileBytesOf(lines);
    FUZZ_CHECK(same(ReadJournal(written), kept), lines.join('\n'));
    if (!kept.isEmpty()) {
        const QList<JournalEntry> torn = ReadJournal(written.chopped(2));
        FUZZ_CHECK(same(torn, kept.mid(0, kept.size() - 1)), lines.join('\n'));
    }

    // Folded into a library that holds every kept name once, at 0.
    QStringList library;
    QHash<QString, QString> last;
    for (const JournalEntry& entry : kept) {
        if (!last.contains(entry.fileName)) {
            QStringList fields(Field::Count);
            fields[Field::FileName] = entry.fileName;
            fields[Field::Elapsed] = "0";
            library << JoinRecord(fields);
        }
        last.insert(entry.fileName, entry.elapsed);
    }
    const QString current = FoldJournal(library, kept);
    FUZZ_CHECK(current == (kept.isEmpty() ? QString() : kept.last().fileName), current);
    for (const QString& record : library) {
        const QStringList fields = SplitRecord(record);
        FUZZ_CHECK(fields[Field::Elapsed] == last.value(fields[Field::FileName]), record);
    }
    return 0;
}
