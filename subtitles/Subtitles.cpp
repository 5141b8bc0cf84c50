#include "subtitles/Subtitles.h"

#include "library/LibraryRecord.h"
#include "platform/Dialogs.h"
#include "platform/MediaPlayer.h"
#include "platform/Shell.h"
#include "player/Player.h"
#include "player/PlayerView.h"
#include "subtitles/SubtitleReaders.h"

#include <QFileInfo>
#include <QUrl>
#include <vector>

namespace {

void clearSubtitles(Player& app)
{
    app.state.SubtitleList.clear();
    app.state.ShownSubtitleEntry = -1;
    // The cue of the old list is gone with it: shown again, the overlay starts empty.
    app.view().showSubtitle(QString(), 1, false);
    app.view().showSubtitles(false);
}

void showIfOn(Player& app)
{
    if (app.state.SubtitlesOn) app.view().showSubtitles(true);
}

QString nameOrBeside(Player& app, const QString& name, const QString& extension)
{
    return name.isEmpty() ? SubtitleFileBeside(app.player().file(), extension) : name;
}

} // namespace

namespace {

// The file's lines; a file far larger than any subtitle file is read only in part, and said so.
QStringList subtitleLines(Player& app, const QString& path)
{
    const SubtitleText text = ReadSubtitleText(path);
    if (text.cut) app.fileReadInPart("subtitle file", path, MaxSubtitleFileSize);
    return text.lines;
}

// Each reader clears what was shown and reads `path` when it exists.
bool readSrt(Player& app, const QString& path)
{
    clearSubtitles(app);
    if (!QFileInfo::exists(path)) return false;
    app.state.SubtitleList = ParseSrt(subtitleLines(app, path));
    showIfOn(app);
    return true;
}

bool readSub(Player& app, const QString& path)
{
    clearSubtitles(app);
    if (!QFileInfo::exists(path)) return false;
    ParseSub(subtitleLines(app, path), app.state.SubtitleList);
    showIfOn(app);
    return true;
}

} // namespace

bool LoadSRT(Player& app, const QString& name)
{
    if (!name.isEmpty() && QFileInfo(name).suffix().compare("sub", Qt::CaseInsensitive) == 0) {
        clearSubtitles(app);
        return false;
    }
    return readSrt(app, nameOrBeside(app, name, ".srt"));
}

bool LoadSUB(Player& app, const QString& name) { return readSub(app, nameOrBeside(app, name, ".sub")); }

namespace {

// Formats the engine draws itself; a VobSub pair is named by its .idx file.
const QStringList EngineSubtitleExtensions = {".idx", ".ass", ".ssa", ".vtt"};

void notUnreadable(Player& app, const QString& subtitleFile)
{
    app.state.SubtitleList.clear();
    app.view().flash("Subtitles could not be read: " + NameOfPath(subtitleFile));
}

} // namespace

void LoadSubtitlesBeside(Player& app, const QString& mediaFile)
{
    MediaPlayer& player = app.player();
    // One look at the folder serves every format.
    const QHash<QString, QString> beside = SubtitleFilesBeside(mediaFile, EngineSubtitleExtensions + QStringList{".srt", ".sub"});
    for (const QString& extension : EngineSubtitleExtensions)
        if (beside.contains(extension)) player.addSubtitleTrack(beside[extension]);
    player.setSubtitleTracksVisible(app.state.SubtitlesOn);
    const bool vobSub = beside.contains(".idx");   // its .sub is the engine's
    QString reading = beside.value(".srt");
    try {
        if (readSrt(app, reading) || vobSub) return;
        reading = beside.value(".sub");
        readSub(app, reading);
    } catch (const std::exception&) {
        notUnreadable(app, reading);
    }
}

void LoadAttachedSubtitles(Player& app, const QString& subtitleFile)
{
    try {
        if (!LoadSRT(app, subtitleFile)) LoadSUB(app, subtitleFile);
    } catch (const std::exception&) {
        notUnreadable(app, subtitleFile);
    }
}

namespace {
// The entries' times as numbers, read again only when the list is another one:
// the display tick walks them a hundred times a second.
const std::vector<qint64>& timesOf(const QStringList& entries)
{
    // Holding a shared copy makes any change to the list detach it, so a new list has new data.
    static QStringList cached;
    static std::vector<qint64> times;
    if (entries.constData() != cached.constData() || entries.size() != cached.size()) {
        times.clear();
        for (qsizetype i = 0; i + 1 < entries.size(); i += 3) {
            times.push_back(TextToInt(entries[i]));
            times.push_back(TextToInt(entries[i + 1]));
        }
        cached = entries;
    }
    return times;
}
} // namespace

int SubtitleEntryAt(const QStringList& entries, qint64 t, bool& inGap)
{
    inGap = false;
    const std::vector<qint64>& times = timesOf(entries);
    for (qsizetype i = 0; i + 3 < entries.size(); i += 3) {
        const size_t entry = size_t(i / 3) * 2;
        const qint64 start = times[entry], end = times[entry + 1], next = times[entry + 2];
        if (start <= t && t <= end) return int(i);
        if (end < t && t < next) inGap = true;
    }
    return -1;
}

void SubtitleDisplayTick(Player& app)
{
    PlayerState& state = app.state;
    if (state.SubtitleList.isEmpty() || !state.SubtitlesOn) return;
    // A cue delayed shows as much later: the list's times stay as the file says.
    const qint64 t = (app.player().position() - state.SubtitleDelayMs) / 10;
    bool inGap = false;
    const int entry = SubtitleEntryAt(state.SubtitleList, t, inGap);
    if (entry < 0) {
        if (inGap) {
            app.view().showSubtitle(QString(), 1, false);
            state.SubtitleItalic = false;
        }
        state.ShownSubtitleEntry = -1;
        return;
    }
    QString text = state.SubtitleList[entry + 2];
    const int lines = ReplaceAll(FieldSeparator, "\n", text);
    text = text.trimmed();
    // The style carries on only into the cue that follows in playback; never after a gap or a seek.
    bool italic = (entry == state.ShownSubtitleEntry || entry == state.ShownSubtitleEntry + 3) && state.SubtitleItalic;
    state.ShownSubtitleEntry = entry;
    if (FindText("<i>", text, 1) > 0) {
        ReplaceAll("<i>", QString(), text);
        ReplaceAll("</i>", QString(), text);
        italic = true;
    }
    app.view().showSubtitle(text, lines, italic);
    state.SubtitleItalic = italic;
}

void PlaceSubtitleOverlay(Player& app)
{
    const PlayerState& state = app.state;
    if (state.SubtitleList.isEmpty() || !state.SubtitlesOn || state.SubtitleWindowMode) return;
    app.view().placeSubtitleOverlay(state.SubtitlesUpHigh);
}

void ShowSubtitleControls(Player& app) { app.view().showSubtitleControls(!app.state.SubtitleList.isEmpty()); }

void ToggleSubtitles(Player& app)
{
    const bool on = app.state.SubtitlesOn;   // the item has just checked or cleared itself
    app.player().setSubtitleTracksVisible(on);
    if (!app.state.SubtitleList.isEmpty()) app.view().showSubtitles(on);
    app.view().flash(on ? "Subtitles On" : "Subtitles Off");
}

void AttachSubtitleFile(Player& app, const QString& droppedFile)
{
    PlayerState& state = app.state;
    if (!state.FileLoaded) {
        app.dialogs().showInfo("Please play a video file first " + state.UserName + "..");
        return;
    }
    const QString chosen = droppedFile.isEmpty() ? app.dialogs().openFile("Subtitle Files|*.srt;*.sub;", QString())
                                                 : droppedFile;
    if (chosen.isEmpty()) return;
    try {
        if (!LoadSRT(app, chosen) && !LoadSUB(app, chosen)) return;
    } catch (const SubtitleError& error) {
        app.dialogs().showInfo(QString("The subtitle file could not be read: ") + error.what());
        return;
    }
    if (RecordableName(chosen))   // shown either way; pinned only when the library can hold the name
        RewriteRecord(state.LibraryList, state.CurrentRecord, [&](QStringList& f) { f[Field::Subtitle] = chosen; });
    app.view().saveSettings();
    app.view().showSubtitleFileAttached(true);
    app.view().flash("Subtitle File Attached..");
}

void RemoveSubtitleFile(Player& app)
{
    PlayerState& state = app.state;
    if (!state.FileLoaded) return;
    RewriteRecord(state.LibraryList, state.CurrentRecord, [](QStringList& f) { f[Field::Subtitle].clear(); });
    app.view().saveSettings();
    clearSubtitles(app);
    app.view().flash("Subtitle File Removed..");
}

QString SubtitleSearchAddress(const QString& playingFile)
{
    return SubtitleSearchSite + "/subtitles/release?q=" + QString::fromUtf8(QUrl::toPercentEncoding(NameOfPath(playingFile)));
}

void SearchSubtitlesOnline(Player& app)
{
    app.services.shell->open(QUrl(SubtitleSearchAddress(app.player().file())));
}

void ApplySubtitleShadow(Player& app)
{
    if (app.state.SubtitleShadow > 0) app.view().showSubtitleShadow(app.state.SubtitleShadow);
}
