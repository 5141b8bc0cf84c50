#pragma once
// Where the playing file has got to, kept on disk between the full saves of the library, so that
// a crash, a kill or a power cut costs seconds of it instead of the whole session. The journal is
// a few lines beside `lump` ("<elapsed hundredths> <file name>", the last line of a name counts),
// written whole and atomically away from the window thread, read at start and folded into the
// library, and emptied once a full save of the library holds everything it says.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

struct Player;
class PlaybackWatch;

struct JournalEntry {
    QString elapsed;    // decimal hundredths, as in the record
    QString fileName;
    quint64 handOver = 0;   // the library writer's count when the entry was taken
};

// The entries of a journal file; a last line without its line end (torn by a crash) and lines that
// do not read as an entry are left out.
QList<JournalEntry> ReadJournal(const QByteArray& bytes);
// A name the journal can write and read back whole: one the library can hold (no line breaks),
// with nothing UTF-8 cannot carry.
bool Journalable(const QString& fileName);
// Writes each entry's elapsed position into the record whose file name it is (exactly); entries of
// files not in the library change nothing. Returns the name of the last entry folded in.
QString FoldJournal(QStringList& library, const QList<JournalEntry>& entries);

class PositionJournal : public QObject {
    Q_OBJECT
public:
    PositionJournal(Player& app, PlaybackWatch& watch);

    QString path() const;
    // At start, right after the library is read: what an earlier run left is folded in, and the
    // file it was playing last becomes the current file again.
    void foldIntoLibrary();

private:
    // The current record's position; empty without one.
    JournalEntry currentEntry() const;
    // Takes the current record's elapsed position when it changed: at once when playback stops or
    // pauses, else at most once every few seconds.
    void keep(bool atOnce);
    // Hands the entries to the library's writer; returns the hand-over's number.
    quint64 write();
    void libraryWritten(const QString& path, quint64 handOver);

    Player& app_;
    PlaybackWatch& watch_;
    QList<JournalEntry> entries_;   // what the library file may not hold yet
    JournalEntry lastKept_;         // the last entry taken
    qint64 lastWriteMs_ = 0;        // clock time of the last write, in ms since the epoch
};
