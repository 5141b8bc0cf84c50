/*
 * Keeps the current record's elapsed position in a small journal beside the library file, and
 * folds that journal back into the library at start. PlaybackWatch's signals drive keep(): opening
 * a file marks its entry as already saved, a stop or pause writes at once, and the once-a-second
 * signal writes while playing at most every WriteIntervalMs. Each write hands the whole entry list
 * to the library's background writer and tags the newest entry with the returned hand-over number.
 * When that writer reports a save of the library, entries tagged earlier are dropped and the
 * journal is rewritten. foldIntoLibrary must run before the entries are first used, since its
 * entries stay until a library save.
 */
#include "playback/PositionJournal.h"

#include "player/Player.h"
#include "playback/Library.h"
#include "library/LibraryRecord.h"
#include "platform/Clock.h"
#include "playback/PlaybackWatch.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>

namespace {

// While a file plays its position reaches the disk at least this often (plus one tick cycle).
constexpr qint64 WriteIntervalMs = 5000;
// More digits than an elapsed position can have: the line is damaged.
constexpr qsizetype MostDigits = 9;

// No sign and at most MostDigits ASCII digits: "4500" passes; "", "-3", "12a" and "1234567890"
// fail.
bool allDigits(const QByteArray& text)
{
    if (text.isEmpty() || text.size() > MostDigits) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

} // namespace

QList<JournalEntry> ReadJournal(const QByteArray& bytes)
{
    QList<JournalEntry> entries;
    // Only bytes ending in '\n' form a line, so a trailing fragment without one is never read.
    for (qsizetype start = 0, end; (end = bytes.indexOf('\n', start)) >= 0; start = end + 1) {
        QByteArray line = bytes.mid(start, end - start);
        if (line.endsWith('\r')) line.chop(1);
        const qsizetype space = line.indexOf(' ');
        // Only the first space splits, so a name may hold spaces; "500 " (nothing after the space)
        // and "5x name" are skipped.
        if (space < 0 || space + 1 >= line.size() || !allDigits(line.left(space))) continue;
        // A fresh decoder per line, so invalid UTF-8 in one line drops only that line.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString name = utf8.decode(line.mid(space + 1));
        if (utf8.hasError()) continue;
        entries << JournalEntry{QString::fromLatin1(line.left(space)), name};
    }
    return entries;
}

bool Journalable(const QString& fileName)
{
    // A name with characters UTF-8 cannot encode, such as an unpaired surrogate, comes back
    // different from the round trip and is refused.
    return RecordableName(fileName) && QString::fromUtf8(fileName.toUtf8()) == fileName;
}

QString FoldJournal(QStringList& library, const QList<JournalEntry>& entries)
{
    if (entries.isEmpty()) return {};
    // Later inserts overwrite earlier ones: for "100 a" then "250 a", record a gets 250.
    QHash<QString, QString> elapsedOf;   // the last entry of a name counts
    for (const JournalEntry& entry : entries) elapsedOf.insert(entry.fileName, entry.elapsed);
    QSet<QString> found;
    for (int i = 0; i < library.size(); ++i) {
        const auto entry = elapsedOf.constFind(RecordField(library[i], Field::FileName).toString());
        // found keeps a library holding the same name twice from being rewritten twice; only its
        // first record changes.
        if (entry == elapsedOf.constEnd() || found.contains(entry.key())) continue;
        found.insert(entry.key());
        RewriteRecord(library, i, [&](QStringList& f) { f[Field::Elapsed] = entry.value(); });
    }
    // From the end, the last entry whose file was folded: if the final line names a file not in
    // the library, the one before it wins.
    for (auto entry = entries.crbegin(); entry != entries.crend(); ++entry)
        if (found.contains(entry->fileName)) return entry->fileName;
    return {};
}

PositionJournal::PositionJournal(Player& app, PlaybackWatch& watch) : app_(app), watch_(watch)
{
    // A file just opened is in the library file already: recording its play saved it.
    connect(&watch, &PlaybackWatch::fileOpened, this, [this] { lastKept_ = currentEntry(); });
    // Stopping or pausing writes at once, whatever the interval.
    connect(&watch, &PlaybackWatch::statusChanged, this, [this] {
        if (watch_.status() != PlaybackWatch::Status::Playing) keep(true);
    });
    // While paused or stopped each second writes at once, and keep skips it unless the position
    // moved.
    connect(&watch, &PlaybackWatch::secondPassed, this,
            [this] { keep(watch_.status() != PlaybackWatch::Status::Playing); });
    // The library writer reports every file it writes, the journal's own included; libraryWritten
    // picks out the library's.
    connect(&app.libraryWriter, &BackgroundWriter::written, this, &PositionJournal::libraryWritten);
}

QString PositionJournal::path() const { return LibraryPath(app_) + ".journal"; }

void PositionJournal::foldIntoLibrary()
{
    QFile file(path());
    // No journal file: nothing folds and entries_ stays empty.
    if (!file.open(QIODevice::ReadOnly)) return;
    entries_ = ReadJournal(file.readAll());   // kept until a full save of the library holds them
    const QString last = FoldJournal(app_.state.LibraryList, entries_);
    // CurrentFile changes only when some entry matched a record.
    if (!last.isEmpty()) app_.state.CurrentFile = last;
}

JournalEntry PositionJournal::currentEntry() const
{
    const PlayerState& state = app_.state;
    // Without a valid current record the entry is empty.
    if (state.CurrentRecord < 0 || state.CurrentRecord >= state.LibraryList.size()) return {};
    const QString& record = state.LibraryList[state.CurrentRecord];
    return {RecordField(record, Field::Elapsed).toString(), RecordField(record, Field::FileName).toString()};
}

void PositionJournal::keep(bool atOnce)
{
    JournalEntry entry = currentEntry();
    // An unchanged position writes nothing; since fileOpened sets lastKept_, a file just opened is
    // not journaled until it moves.
    if (!Journalable(entry.fileName) || (entry.fileName == lastKept_.fileName && entry.elapsed == lastKept_.elapsed)) return;
    const qint64 now = app_.services.clock->now().toMSecsSinceEpoch();
    // Throttled only while playing: last write at 10,000 ms, now 13,000 is skipped, 15,000 writes.
    // A clock that went back past lastWriteMs_ writes at once.
    if (!atOnce && now >= lastWriteMs_ && now - lastWriteMs_ < WriteIntervalMs) return;
    lastKept_ = entry;
    lastWriteMs_ = now;
    // One entry per name, newest last, so the journal's last line is the file played latest.
    entries_.removeIf([&](const JournalEntry& kept) { return kept.fileName == entry.fileName; });
    entries_ << entry;
    entries_.last().handOver = write();
}

quint64 PositionJournal::write()
{
    QStringList lines;
    for (const JournalEntry& entry : std::as_const(entries_)) lines << entry.elapsed + ' ' + entry.fileName;
    return app_.libraryWriter.write(path(), lines);
}

void PositionJournal::libraryWritten(const QString& writtenPath, quint64 handOver)
{
    if (writtenPath != LibraryPath(app_)) return;
    // Entries taken before this library was handed over are in it.
    if (entries_.removeIf([&](const JournalEntry& entry) { return entry.handOver < handOver; }) > 0) write();
}
