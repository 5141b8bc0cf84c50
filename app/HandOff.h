#pragma once
// A second start hands its file to the running copy through the mailbox:
// each name is appended with a NUL after it (no Linux file name holds one),
// and the running copy takes out what waits, and plays or queues one name a second.

#include <QString>
#include <QStringList>

struct Moravelle;
class Mailbox;

// The names as the mailbox holds them, each followed by a NUL.
QByteArray HandOffBytes(const QStringList& fileNames);
// Appends the name, or the names in their order; false when the mailbox cannot be written.
bool SendHandOff(Mailbox& mailbox, const QString& fileName);
bool SendHandOff(Mailbox& mailbox, const QStringList& fileNames);
// The complete names of the mailbox's bytes; a last name without its NUL (its sender ended
// half-way) is dropped.
QStringList HandedOverNames(const QByteArray& bytes);
// The receiver's once-a-second step: plays the name, or queues it behind a
// file that started less than ten seconds ago or one already asked for.
void ReceiveHandOff(Moravelle& app);
// The files named at the first start: the first is played, the others follow it
// through the mailbox as a hand-off (queued at once when it cannot be written).
void OpenStartFiles(Moravelle& app, const QStringList& fileNames);
