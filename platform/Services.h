#pragma once
// Everything outside the program that the windows reach: the program builds
// the real ones, a test builds scripted ones.

#include <QString>
#include <QStringList>
#include <QUrl>

class MediaPlayer;
class Dialogs;
class Shell;
class Clock;
class Pointer;
class Mailbox;
class HotKeys;
class ScreenCapture;
class MessageBus;
class ScreenSaver;
class FramePreview;

struct Services {
    MediaPlayer* player = nullptr;
    Dialogs* dialogs = nullptr;
    Shell* shell = nullptr;
    Clock* clock = nullptr;
    Pointer* pointer = nullptr;
    Mailbox* mailbox = nullptr;
    HotKeys* hotKeys = nullptr;   // none: the player has no hot keys
    ScreenCapture* screen = nullptr;
    MessageBus* bus = nullptr;             // none: the player is not on the desktop's bus
    ScreenSaver* screenSaver = nullptr;    // none: the screensaver is left alone
    FramePreview* framePreview = nullptr;  // none: the seek bars show no pictures
    bool desktopPlacesWindows = false;     // Wayland: the compositor places every window and ignores the program's moves
    QString dataFolder;      // ends with "/"
    QString programFolder;   // ends with "/"
    QString desktopFolder;   // the user's desktop, where the snapshots go
    QString cacheFolder;     // ends with "/"; files the player can make again (covers); empty for none
    QUrl updateServer;       // where the update check asks; the program's own constant
    QStringList arguments;   // the command line without the program name
};
