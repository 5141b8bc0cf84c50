#pragma once
// A second start hands its file to the running copy through the mailbox:
// the name travels between two markers, appended to the mailbox's text, and
// the running copy takes out one name a second.

#include <QString>

struct Moravelle;
class Mailbox;

inline const QString HandOffMarker = QStringLiteral("mvx71qrd");

// Appends the marked name; false when the mailbox cannot be written.
bool SendHandOff(Mailbox& mailbox, const QString& fileName);
// Removes the first completely marked name from the text and returns it;
// empty, with the text unchanged, when there is none.
QString TakeHandOff(QString& text);
// The receiver's once-a-second step: plays the name, or queues it behind a
// file that started less than ten seconds ago.
void ReceiveHandOff(Moravelle& app);
