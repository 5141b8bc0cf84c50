#include "subtitles/Subtitles.h"

#include "app/MainWindow.h"
#include "app/Moravelle.h"
#include "app/WindowPlaces.h"
#include "library/LibraryRecord.h"
#include "app/PlaylistEditor.h"
#include "platform/Dialogs.h"
#include "platform/MediaPlayer.h"
#include "platform/Panel.h"
#include "platform/ShadowLabel.h"
#include "platform/Shell.h"
#include "platform/Widgets.h"
#include "app/SubtitleWindow.h"
#include "subtitles/SubtitleReaders.h"

#include <QAction>
#include <QLabel>
#include <QSlider>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QToolButton>
#include <QUrl>
#include <vector>

namespace {

void clearSubtitles(Moravelle& app)
{
    app.state.SubtitleList.clear();
    app.subtitleWindow->hide();
}

void showIfOn(Moravelle& app)
{
    if (!app.mainWindow->subtitlesOnAction->isChecked()) return;
    app.mainWindow->setFocus();
    app.subtitleWindow->show();
}

QString nameOrBeside(Moravelle& app, const QString& name, const QString& extension)
{
    return name.isEmpty() ? SubtitleFileBeside(app.player().file(), extension) : name;
}

} // namespace

namespace {

// Each reader clears what was shown and reads `path` when it exists.
bool readSrt(Moravelle& app, const QString& path)
{
    clearSubtitles(app);
    if (!QFileInfo::exists(path)) return false;
    app.state.SubtitleList = ParseSrt(ReadSubtitleLines(path));
    showIfOn(app);
    return true;
}

bool readSub(Moravelle& app, const QString& path)
{
    clearSubtitles(app);
    if (!QFileInfo::exists(path)) return false;
    ParseSub(ReadSubtitleLines(path), app.state.SubtitleList);   // entries read before a fault stay
    showIfOn(app);
    return true;
}

} // namespace

bool LoadSRT(Moravelle& app, const QString& name)
{
    if (!name.isEmpty() && QFileInfo(name).suffix().compare("sub", Qt::CaseInsensitive) == 0) {
        clearSubtitles(app);
        return false;
    }
    return readSrt(app, nameOrBeside(app, name, ".srt"));
}

bool LoadSUB(Moravelle& app, const QString& name) { return readSub(app, nameOrBeside(app, name, ".sub")); }

namespace {

// Formats the engine draws itself; a VobSub pair is named by its .idx file.
const QStringList EngineSubtitleExtensions = {".idx", ".ass", ".ssa", ".vtt"};

void notUnreadable(Moravelle& app, const QString& subtitleFile)
{
    app.state.SubtitleList.clear();
    app.mainWindow->Flash("Subtitles could not be read: " + NameOfPath(subtitleFile));
}

} // namespace

void LoadSubtitlesBeside(Moravelle& app, const QString& mediaFile)
{
    MediaPlayer& player = app.player();
    // One look at the folder serves every format.
    const QHash<QString, QString> beside = SubtitleFilesBeside(mediaFile, EngineSubtitleExtensions + QStringList{".srt", ".sub"});
    for (const QString& extension : EngineSubtitleExtensions)
        if (beside.contains(extension)) player.addSubtitleTrack(beside[extension]);
    player.setSubtitleTracksVisible(app.mainWindow->subtitlesOnAction->isChecked());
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

void LoadAttachedSubtitles(Moravelle& app, const QString& subtitleFile)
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

void SubtitleDisplayTick(Moravelle& app)
{
    const PlayerState& state = app.state;
    if (state.SubtitleList.isEmpty() || !app.mainWindow->subtitlesOnAction->isChecked()) return;
    SubtitleWindow& window = *app.subtitleWindow;
    const qint64 t = app.player().position() / 10;
    bool inGap = false;
    const int entry = SubtitleEntryAt(state.SubtitleList, t, inGap);
    if (entry < 0) {
        if (inGap && !window.subtitleLabel->text().isEmpty()) window.showText(QString(), 1, false);
        window.shownEntry = -1;
        return;
    }
    QString text = state.SubtitleList[entry + 2];
    const int lines = ReplaceAll(FieldSeparator, "\n", text);
    text = text.trimmed();
    // The style carries on only into the cue that follows in playback; never after a gap or a seek.
    bool italic = (entry == window.shownEntry || entry == window.shownEntry + 3) && window.italic();
    window.shownEntry = entry;
    if (FindText("<i>", text, 1) > 0) {
        ReplaceAll("<i>", QString(), text);
        ReplaceAll("</i>", QString(), text);
        italic = true;
    }
    if (text != window.subtitleLabel->text()) window.showText(text, lines, italic);
    else if (italic != window.italic()) window.setItalic(italic);
}

void PlaceSubtitleOverlay(Moravelle& app)
{
    MainWindow& form = *app.mainWindow;
    SubtitleWindow& window = *app.subtitleWindow;
    if (app.state.SubtitleList.isEmpty() || !form.subtitlesOnAction->isChecked() || form.subtitleWindowModeAction->isChecked()) return;
    const QRect main = form.geometry();
    const bool upHigh = form.SubtitlesUpHigh->isChecked();
    const int top = upHigh ? main.top() + form.MediaPanel->y() + 20
                           : main.top() + form.MediaPanel->y() + form.MediaPanel->height() - window.height();
    const QRect place(main.left() + 10, top, main.width() - 20, window.height());
    if (window.geometry() != place) window.setGeometry(place);
    window.alignLabels(upHigh);
}

void ShowSubtitleControls(Moravelle& app)
{
    const bool loaded = !app.state.SubtitleList.isEmpty();
    for (QWidget* control : std::initializer_list<QWidget*>{app.mainWindow->subtitlesIcon, app.mainWindow->FontSizeBar,
                                                            app.mainWindow->FontSizeLabel, app.playlistEditor->subtitlesIcon,
                                                            app.playlistEditor->FontSizeBar, app.playlistEditor->FontSizeLabel})
        if (control->isHidden() == loaded) control->setVisible(loaded);
}

void ToggleSubtitles(Moravelle& app)
{
    MainWindow& form = *app.mainWindow;
    const bool on = form.subtitlesOnAction->isChecked();   // the item has just checked or cleared itself
    app.player().setSubtitleTracksVisible(on);
    if (!app.state.SubtitleList.isEmpty()) {
        if (on) showIfOn(app);
        else app.subtitleWindow->hide();
    }
    form.Flash(on ? "Subtitles On" : "Subtitles Off");
}

void AttachSubtitleFile(Moravelle& app, const QString& droppedFile)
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
    app.mainWindow->SaveConfig();
    app.mainWindow->removeSubtitleFileAction->setVisible(true);
    app.mainWindow->Flash("Subtitle File Attached..");
}

void RemoveSubtitleFile(Moravelle& app)
{
    PlayerState& state = app.state;
    if (!state.FileLoaded) return;
    RewriteRecord(state.LibraryList, state.CurrentRecord, [](QStringList& f) { f[Field::Subtitle].clear(); });
    app.mainWindow->SaveConfig();
    clearSubtitles(app);
    app.mainWindow->Flash("Subtitle File Removed..");
}

QString SubtitleSearchAddress(const QString& playingFile)
{
    return SubtitleSearchSite + "/subtitles/release?q=" + QString::fromUtf8(QUrl::toPercentEncoding(NameOfPath(playingFile)));
}

void SearchSubtitlesOnline(Moravelle& app)
{
    app.services.shell->open(QUrl(SubtitleSearchAddress(app.player().file())));
}

void SetSubtitleSizeAtPixel(Moravelle& app, const QSlider* bar, int x)
{
    const int position = qBound(0, x * unitsPerPixel(bar), bar->maximum());
    QFont font = app.subtitleWindow->subtitleFont();
    font.setPointSize(quint16(position / 100 + 10));
    app.subtitleWindow->setSubtitleFont(font, app.subtitleWindow->subtitleColour());
    app.mainWindow->FontSizeBar->setValue(position);
    app.playlistEditor->FontSizeBar->setValue(position);
    const QString size = IntToText(font.pointSize());
    app.mainWindow->FontSizeLabel->setText(size);
    app.playlistEditor->FontSizeLabel->setText(size);
}

void ShowSubtitleSize(Moravelle& app)
{
    const int size = app.subtitleWindow->subtitleFont().pointSize();
    for (QSlider* bar : {app.mainWindow->FontSizeBar, app.playlistEditor->FontSizeBar}) bar->setValue((size - 10) * 100);
    for (QLabel* label : {app.mainWindow->FontSizeLabel, app.playlistEditor->FontSizeLabel}) label->setText(IntToText(size));
}

void ChooseSubtitleFont(Moravelle& app)
{
    QFont font = app.subtitleWindow->subtitleFont();
    QColor colour = app.subtitleWindow->subtitleColour();
    if (!app.dialogs().chooseFont(font)) return;
    // Qt's font dialog has no colour; cancelling the colour dialog keeps the font just chosen and the old colour.
    if (QColor picked = colour; app.dialogs().chooseColour(picked, "Subtitle colour")) colour = picked;
    QFont kept = app.subtitleWindow->subtitleFont();   // the dialog's style is not used
    kept.setFamily(font.family());
    kept.setPointSize(font.pointSize());
    app.subtitleWindow->setSubtitleFont(kept, colour);
}

void SubtitleWindowModeToggled(Moravelle& app)
{
    SubtitleWindow& window = *app.subtitleWindow;
    const bool own = app.mainWindow->subtitleWindowModeAction->isChecked();
    window.setWindowMode(own);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // A place stored on a screen that is gone, or partly off it, comes back whole.
    const QRect place = screen ? WhollyOnScreen(app.state.SubtitleWindowPlace, screen->availableGeometry())
                               : app.state.SubtitleWindowPlace;
    // The place's corner is the frame's, so the title bar the window is moved by stays on screen.
    if (own) {
        window.resize(place.size());
        window.move(place.topLeft());
    }
}

void ApplySubtitleShadow(Moravelle& app)
{
    const MainWindow& form = *app.mainWindow;
    const QAction* items[] = {form.topLeft, form.topRight, form.BotLeft, form.BotRight, form.Outline};
    for (int mode = 1; mode <= 5; ++mode)
        if (items[mode - 1]->isChecked()) {
            if (app.subtitleWindow->shadowMode() != mode) app.subtitleWindow->applyShadowMode(mode);
            return;
        }
}
