#pragma once
// A second start hands its file to the running copy through the mailbox:
// each name is appended with a NUL after it (no Linux file name holds one),
// and the running copy takes out the first name once a second.

#include <QString>

struct Moravelle;
class Mailbox;

inline constexpr QChar HandOffEnd = QChar(0);

// Appends the name; false when the mailbox cannot be written.
bool SendHandOff(Mailbox& mailbox, const QString& fileName);
// Removes the first complete name from the text and returns it;
// empty, with the text unchanged, when there is none.
QString TakeHandOff(QString& text);
// The receiver's once-a-second step: plays the name, or queues it behind a
// file that started less than ten seconds ago.
void ReceiveHandOff(Moravelle& app);
