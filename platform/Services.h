#pragma once
// Everything outside the program that the windows reach: the program builds
// the real ones, a test builds scripted ones.

#include <QString>
#include <QStringList>

class MediaPlayer;
class Dialogs;
class Shell;
class Clock;
class Pointer;
class Mailbox;
class HotKeys;

struct Services {
    MediaPlayer* player = nullptr;
    Dialogs* dialogs = nullptr;
    Shell* shell = nullptr;
    Clock* clock = nullptr;
    Pointer* pointer = nullptr;
    Mailbox* mailbox = nullptr;
    HotKeys* hotKeys = nullptr;   // none: the player has no hot keys
    QString dataFolder;      // ends with "/"
    QString programFolder;   // ends with "/"
    QStringList arguments;   // the command line without the program name
};
