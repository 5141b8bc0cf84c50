#pragma once
// The About box with its status report, the codec pack reminder and the user's name.

#include <QString>
#include <QStringList>
#include <optional>

struct Moravelle;

struct LibraryStatistics {
    int files = 0;              // records with a known, non-zero duration
    qint64 total = 0;           // seconds
    qint64 longest = 0;
    qint64 shortest = 36000;    // ten hours until a shorter file is counted
    qint64 average = 0;
};
LibraryStatistics StatisticsOf(const QStringList& library);
// "12 hours, 03 minutes and 07 seconds".
QString TotalText(qint64 secs);

// What the About box reports besides the library.
struct AboutFacts {
    LibraryStatistics library;
    int playlists = 0;
    QString lastUpdateCheck, aspectName, userName;
    QString engine, decoder, hardwareDecoding;   // as the engine reports them, empty when it cannot start
    bool subtitles = false, audioEffects = false, videoEffects = false;
    bool buttonPressed = false;   // the title's "do not press" hint is gone
};
QString AboutStatement(const AboutFacts& facts);
void ShowAbout(Moravelle& app);

// The codec pack reminder at start; there is no Program Files folder to look in on Linux.
void CheckForKLite(Moravelle& app);

// The name typed for "Change Username": its first 14 characters without the blanks
// around them; nothing when the input was cancelled or left empty.
std::optional<QString> NewUserName(const QString& typed);
void ChangeUserName(Moravelle& app);
