/*
 * Builds the About box's status text and handles two small chores: the codec pack reminder and
 * changing the user's name. ShowAbout gathers AboutFacts from the player state, the main window
 * and the media engine, and passes them to AboutStatement; it then shows the result in a message
 * dialog. StatisticsOf and TotalText turn the library's duration fields into the counts and
 * wording that the text uses. The reminder looks for the codec pack folder under Program Files and
 * can switch itself off. ChangeUserName asks for a name and stores what NewUserName makes of the
 * answer.
 */
#include "app/About.h"

#include "app/MainWindow.h"
#include "app/Moravelle.h"
#include "desktop/UpdateCheck.h"
#include "library/LibraryRecord.h"
#include "app/PlaylistEditor.h"
#include "platform/Dialogs.h"
#include "platform/Folders.h"
#include "platform/MediaPlayer.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QListWidget>

namespace {

constexpr int ProgramFilesFolder = 0x26;
const QString CodecPackFolder = QStringLiteral("K-Lite Codec Pack");

QString onOff(bool on) { return on ? "On" : "Off"; }
QString orNotFound(const QString& text) { return text.isEmpty() ? "Not Found" : text; }

// "Installed" or "Not Found"; empty where there is no Program Files folder.
QString codecPackState()
{
    const QString programFiles = specialFolder(ProgramFilesFolder, false);
    if (programFiles.isEmpty()) return {};
    return QDir(programFiles).exists(CodecPackFolder) ? "Installed" : "Not Found";
}

} // namespace

LibraryStatistics StatisticsOf(const QStringList& library)
{
    LibraryStatistics stats;
    for (const QString& line : library) {
        const QString duration = SplitRecord(line)[Field::Duration];
        if (duration == "no duration") continue;
        // The duration is read as HH:MM:SS at fixed positions 0, 3 and 6, so "01:02:03" gives 3600
        // + 120 + 3 = 3723 seconds.
        const qint64 d = TextToInt(duration.mid(0, 2)) * 3600 + TextToInt(duration.mid(3, 2)) * 60 + TextToInt(duration.mid(6, 2));
        if (d == 0) continue;   // "???" and unknown lengths
        ++stats.files;
        stats.total += d;
        stats.longest = qMax(stats.longest, d);
        stats.shortest = qMin(stats.shortest, d);
    }
    // Integer division, so 100 seconds over 3 files averages 33. With no counted files the average
    // stays 0 and no division by zero happens.
    if (stats.files > 0) stats.average = stats.total / stats.files;
    return stats;
}

QString TotalText(qint64 secs)
{
    QString text = SecsToTime(secs);
    // Each replace takes the first colon still left, so the first colon becomes the hours and the
    // second becomes the minutes. This relies on SecsToTime giving exactly two colons.
    text.replace(text.indexOf(':'), 1, " hours, ");
    text.replace(text.indexOf(':'), 1, " minutes and ");
    return text + " seconds";
}

QString AboutStatement(const AboutFacts& facts)
{
    const LibraryStatistics& library = facts.library;
    QString text = "Moravelle was written by the Moravelle developers. It plays through libmpv and FFmpeg, "
                   "in windows made with Qt.\n\nCurrent Status..\n\nDiscovered ";
    text += IntToText(library.files) + " files, totalling " + TotalText(library.total) + "\n";
    text += "spread over " + IntToText(facts.playlists) + " playlists with an average duration of " +
            SecsToTime(library.average) + ". The longest being " + SecsToTime(library.longest) + " and the shortest " +
            SecsToTime(library.shortest) + "\n\n";
    text += "Last Update Check: " + facts.lastUpdateCheck + "\n";
    text += "Current Aspect: " + facts.aspectName + "\n";
    text += "Subtitles: " + onOff(facts.subtitles) + "\n";
    text += "Audio Controls: " + onOff(facts.audioEffects) + "\n";
    text += "Video Controls: " + onOff(facts.videoEffects) + "\n";
    text += "Media Engine: " + orNotFound(facts.engine) + "\n";
    text += "Decoder Library: " + orNotFound(facts.decoder) + "\n";
    text += "Hardware Decoding: " + orNotFound(facts.hardwareDecoding) + "\n\n";
    text += "Username: " + facts.userName + "\n\n";
    text += "Credits..\n\nThanks to everyone who tried the early builds and said what broke.";
    // Appended after the credits, and only when the title's hint has been cleared.
    if (facts.buttonPressed) text += "\n\nOMG! You pressed the button didn't you?";
    return text;
}

void ShowAbout(Moravelle& app)
{
    const PlayerState& state = app.state;
    MainWindow& form = *app.mainWindow;
    AboutFacts facts;
    facts.library = StatisticsOf(state.LibraryList);
    facts.playlists = int(app.store.entries.size()) - 2;   // the category list may show the search's results besides
    facts.lastUpdateCheck = state.LastUpdateCheckText;
    facts.aspectName = state.AspectName;
    facts.userName = state.UserName;
    facts.subtitles = form.subtitlesOnAction->isChecked();
    facts.audioEffects = app.player().audioEffectsEnabled();
    facts.videoEffects = app.player().videoEffectsEnabled();
    facts.engine = app.player().engineVersion();
    facts.decoder = app.player().decoderVersion();
    facts.hardwareDecoding = app.player().hardwareDecoding();
    // The hint on the program name serves as the flag: an empty tool tip counts as the button
    // having been pressed.
    facts.buttonPressed = form.programNameLabel->toolTip().isEmpty();
    form.MsgDlg("#Moravelle Media Player - version " + VersionText() + "   (c) The Moravelle developers",
                AboutStatement(facts));
}

void CheckForKLite(Moravelle& app)
{
    PlayerState& state = app.state;
    // Returns at once when the reminder is off or the pack is installed. It also returns when
    // there is no Program Files folder, because the empty state is not "Not Found".
    if (!state.CodecReminder || codecPackState() != "Not Found") return;
    // A true answer from the dialog clears CodecReminder, so later calls stop at the first check.
    // A false answer leaves the reminder on, to ask again.
    if (app.mainWindow->MsgDlg("K-Lite Mega Codec Pack..",
                               QString("Moravelle doesn") + QChar(0x60) +
                                   "t think you have installed the\nK-Lite Mega Codec Pack.\n\nTo get the most out of "
                                   "Moravelle, please install\nthis comprehensive little pack available from all good\n"
                                   "codec sites.  Just type it into Google..\n\nShall I sod off now, never to pester you "
                                   "with this again?"))
        state.CodecReminder = false;
}

std::optional<QString> NewUserName(const QString& typed)
{
    // "-1" is treated like an empty answer, so both leave the stored name unchanged.
    if (typed.isEmpty() || typed == "-1") return std::nullopt;
    // The text is cut before it is trimmed, so leading blanks count toward the 14: "
    // abcdefghijklmn" keeps "  abcdefghijkl" and trims to "abcdefghijkl". Blanks alone yield an
    // empty name rather than nothing.
    return typed.left(14).trimmed();
}

void ChangeUserName(Moravelle& app)
{
    // The prompt starts with the current name, so accepting it as it is stores the same name
    // again.
    const QString typed = app.dialogs().askText("Change Username..", "What should I call you?  (Max 14 chars)", app.state.UserName);
    const std::optional<QString> name = NewUserName(typed);
    if (!name) return;
    app.state.UserName = *name;
    app.mainWindow->Flash("Hello " + *name);
}
