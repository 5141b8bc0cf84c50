/*
 * Turns keys into player actions using two fixed tables of KeyBinding rows: the main window's keys
 * and the nine Alt hot keys. Each row holds the key, its Ctrl and Shift needs, the Keys window's
 * text and a lambda that acts on the shared Moravelle object. HandleKey runs the first matching
 * row of the first table. HandleHotKey runs row N of the second for hot key id N, so that table's
 * order is its ids. KeyHelp lists both tables for the Keys window, GrabHotKeys hands the hot key
 * table to the platform's HotKeys service, and the last two functions show and place the
 * remaining-time overlay.
 */
#include "app/Keys.h"

#include "app/AudioControls.h"
#include "app/FullScreen.h"
#include "app/KeysWindow.h"
#include "app/MainWindow.h"
#include "app/Moravelle.h"
#include "platform/Utilities.h"
#include "desktop/Snapshot.h"
#include "app/PlaylistEditor.h"
#include "app/TrackMenus.h"
#include "effects/EffectsToggles.h"
#include "platform/HotKeys.h"
#include "platform/MediaPlayer.h"
#include "platform/Panel.h"
#include "platform/ShadowLabel.h"
#include "playback/ChapterMarks.h"
#include "playback/Delays.h"
#include "playback/FileChapters.h"
#include "playback/Transport.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSlider>

namespace {

// The step buttons' amounts by their tag: 1 skip back, 2 skip forward, 3 jump back, 4 jump forward.
constexpr int SkipBack = 1, SkipForward = 2, JumpBack = 3, JumpForward = 4;
// What each volume key hands StepVolume, negated for the down keys; upOrDown uses it too when the
// arrows control volume.
constexpr int VolumeStep = 10;
// Pixels left between the remaining-time overlay and the picture area's right and bottom edges.
constexpr int OverlayMargin = 12;
constexpr int NormalSpeed = 10;   // the speed slider's tenths

// Shared by the Up/Down rows of both tables: with the "Up/Down Arrows Control Volume" item checked
// they step the volume by VolumeStep, otherwise they skip by the jump amounts, tag 4 up and tag 3
// down.
void upOrDown(Moravelle& app, bool up)
{
    if (app.mainWindow->UpDownArrows->isChecked()) StepVolume(app, up ? VolumeStep : -VolumeStep);
    else SkipBy(app, up ? JumpForward : JumpBack);
}

void announceRemaining(Moravelle& app)
{
    MediaPlayer& player = app.player();
    // The time left is shown as a flash notice. Duration minus position is divided by 1000 into
    // the whole seconds SecsToTime formats, so a remainder of 120900 becomes 120 and the fraction
    // is dropped.
    app.mainWindow->Flash("Remaining: " + SecsToTime((player.duration() - player.position()) / 1000));
}

// The audio controls' speed slider by a tenth up or down, or back to normal for 0; it tells the engine.
void stepSpeed(Moravelle& app, int tenths)
{
    QSlider* speed = app.audioControls->SpeedSlider;
    speed->setValue(tenths == 0 ? NormalSpeed : speed->value() + tenths);   // the slider keeps its own limits
    // The value is read back after setting it, so the notice shows what the slider kept: at 12,
    // "]" gives 13 and "Speed: 1.3x", and at the slider's top the same figure appears again.
    app.mainWindow->Flash("Speed: " + QString::number(speed->value() / 10.0, 'f', 1) + "x");
}

// The right-click menu from the keyboard, over the picture with its first item chosen: arrows and Enter work at once.
void openMenuAtPicture(Moravelle& app)
{
    MainWindow& form = *app.mainWindow;
    app.state.PopupOpen = false;   // as a right-click on the picture
    // The menu opens at the centre of the picture panel, mapped to screen coordinates, since a key
    // press carries no mouse position.
    form.mainMenu->popup(form.MediaPanel->mapToGlobal(form.MediaPanel->rect().center()));
    // The first item that is visible, enabled and not a separator becomes the active one, and the
    // loop ends with it; if none qualifies, the menu opens with nothing active.
    for (QAction* item : form.mainMenu->actions())
        if (item->isVisible() && item->isEnabled() && !item->isSeparator()) return form.mainMenu->setActiveAction(item);
}

} // namespace

// Built once, on the first call, as a function-local static; every caller gets the same list. Row
// order decides ties: Ctrl+Shift+F sits above Ctrl+F and Shift+F10 above F10, and each of those
// first rows needs Shift, so plain Ctrl+F and F10 fall through to the rows below. Ctrl alone
// separates "-" from "Ctrl+-".
const QList<KeyBinding>& KeyBindings()
{
    static const QList<KeyBinding> keys = {
        {Qt::Key_O, true, "Ctrl+O", "Open a file", [](Moravelle& app) { app.mainWindow->openFileAction->trigger(); }},
        {Qt::Key_P, true, "Ctrl+P", "Playlist editor", [](Moravelle& app) { app.mainWindow->playlistEditorAction->trigger(); }},
        {Qt::Key_F, true, "Ctrl+Shift+F", "Search the whole library in the playlist editor",
         [](Moravelle& app) { app.playlistEditor->showLibrarySearch(); }, true},
        {Qt::Key_F, true, "Ctrl+F", "Find in the playlist editor", [](Moravelle& app) { app.playlistEditor->showFindPanel(); }},
        // The command itself: the menu item is disabled when the menu last opened with nothing loaded.
        {Qt::Key_C, true, "Ctrl+C", "Create a chapter entry here", [](Moravelle& app) { CreateChapterEntry(app, ChapterMark::Named); }},
        {Qt::Key_R, false, "R", "Next aspect ratio",
         [](Moravelle& app) {
             // Without a loaded file the key does nothing, yet HandleKey still counts it as
             // handled; Space and Home behave the same way.
             if (app.state.FileLoaded) app.mainWindow->aspectButtonClicked();
         }},
        {Qt::Key_Left, false, "Left", "Skip back", [](Moravelle& app) { SkipBy(app, SkipBack); }},
        {Qt::Key_Right, false, "Right", "Skip forward", [](Moravelle& app) { SkipBy(app, SkipForward); }},
        {Qt::Key_Up, false, "Up", "Jump forward, or volume up with \"Up/Down Arrows Control Volume\"",
         [](Moravelle& app) { upOrDown(app, true); }},
        {Qt::Key_Down, false, "Down", "Jump back, or volume down with \"Up/Down Arrows Control Volume\"",
         [](Moravelle& app) { upOrDown(app, false); }},
        {Qt::Key_Space, false, "Space", "Pause or play",
         [](Moravelle& app) {
             if (app.state.FileLoaded) TogglePause(app);
         }},
        {Qt::Key_Escape, false, "Esc", "Picture over the whole screen, or back",
         [](Moravelle& app) { app.mainWindow->playerDoubleClicked(); }},
        {Qt::Key_F9, false, "F9", "Audio controls", [](Moravelle& app) { app.mainWindow->audioControlsAction->trigger(); }},
        {Qt::Key_F10, false, "Shift+F10", "The menu", [](Moravelle& app) { openMenuAtPicture(app); }, true},
        {Qt::Key_Menu, false, "Menu", "The menu", [](Moravelle& app) { openMenuAtPicture(app); }},
        {Qt::Key_F10, false, "F10", "Video controls", [](Moravelle& app) { app.mainWindow->videoControlsAction->trigger(); }},
        {Qt::Key_F11, false, "F11", "Volume down", [](Moravelle& app) { StepVolume(app, -VolumeStep); }},
        {Qt::Key_F12, false, "F12", "Volume up", [](Moravelle& app) { StepVolume(app, VolumeStep); }},
        {Qt::Key_T, false, "T", "Show or cover the control panels", [](Moravelle& app) { app.mainWindow->ToggleLayout(); }},
        {Qt::Key_F1, false, "F1", "Say the time left", [](Moravelle& app) { announceRemaining(app); }},
        // The keys other players on Linux share, where the keys above leave them free.
        {Qt::Key_F, false, "F", "Full screen, or back", [](Moravelle& app) { ToggleFullScreen(app); }},
        {Qt::Key_M, false, "M", "Mute, or sound again", [](Moravelle& app) { ToggleMute(app); }},
        {Qt::Key_9, false, "9", "Volume down", [](Moravelle& app) { StepVolume(app, -VolumeStep); }},
        {Qt::Key_Minus, false, "-", "Volume down", [](Moravelle& app) { StepVolume(app, -VolumeStep); }},
        {Qt::Key_0, false, "0", "Volume up", [](Moravelle& app) { StepVolume(app, VolumeStep); }},
        {Qt::Key_Plus, false, "+", "Volume up", [](Moravelle& app) { StepVolume(app, VolumeStep); }},
        {Qt::Key_Equal, false, "=", "Volume up", [](Moravelle& app) { StepVolume(app, VolumeStep); }},
        {Qt::Key_BracketLeft, false, "[", "Slower", [](Moravelle& app) { stepSpeed(app, -1); }},
        {Qt::Key_BracketRight, false, "]", "Faster", [](Moravelle& app) { stepSpeed(app, 1); }},
        {Qt::Key_Backspace, false, "Backspace", "Normal speed", [](Moravelle& app) { stepSpeed(app, 0); }},
        {Qt::Key_Question, false, "?", "This list of keys", [](Moravelle& app) { ShowKeysWindow(app); }},
        // The file's own chapters and the user's named ones, as other players step chapters.
        {Qt::Key_PageDown, false, "PgDn", "Next chapter", [](Moravelle& app) { StepChapter(app, true); }},
        {Qt::Key_PageUp, false, "PgUp", "Back to this chapter's start, or to the one before",
         [](Moravelle& app) { StepChapter(app, false); }},
        // The file's own tracks, with the keys mpv steps them with.
        {Qt::Key_NumberSign, false, "#", "Next audio track", [](Moravelle& app) { NextAudioTrackKey(app); }},
        {Qt::Key_J, false, "J", "Next subtitle track, none after the last", [](Moravelle& app) { NextSubtitleTrackKey(app); }},
        // A file that went on where it was left is taken back to its start.
        {Qt::Key_Home, false, "Home", "Back to the start of the file",
         [](Moravelle& app) {
             if (app.state.FileLoaded) SeekTo(app, 0);
         }},
        // The playing file's timing, kept for it, with the keys mpv moves it with.
        {Qt::Key_Z, false, "Z", "Subtitles 0.1 s earlier", [](Moravelle& app) { StepSubtitleDelay(app, -DelayStepMs); }},
        {Qt::Key_X, false, "X", "Subtitles 0.1 s later", [](Moravelle& app) { StepSubtitleDelay(app, DelayStepMs); }},
        {Qt::Key_Minus, true, "Ctrl+-", "Sound 0.1 s earlier", [](Moravelle& app) { StepAudioDelay(app, -DelayStepMs); }},
        {Qt::Key_Plus, true, "Ctrl++", "Sound 0.1 s later", [](Moravelle& app) { StepAudioDelay(app, DelayStepMs); }},
        {Qt::Key_Equal, true, "Ctrl+=", "Sound 0.1 s later", [](Moravelle& app) { StepAudioDelay(app, DelayStepMs); }},
        {Qt::Key_N, false, "N", "Night mode on or off: loud passages evened out against quiet ones",
         [](Moravelle& app) { ToggleNightMode(app); }},
    };
    return keys;
}

// Nine rows whose positions are the hot key ids 1-9, so inserting or reordering a row changes
// which action an id runs: id 7 is row 7, Alt+PrtScn, the snapshot. The "Alt+" lives only in the
// names; ctrl is false in each row, and HandleKey never reads this table.
const QList<KeyBinding>& HotKeyBindings()
{
    static const QList<KeyBinding> keys = {
        {Qt::Key_Space, false, "Alt+Space", "Pause or play", [](Moravelle& app) { app.mainWindow->pauseButtonClicked(); }},
        {Qt::Key_Left, false, "Alt+Left", "Skip back", [](Moravelle& app) { app.mainWindow->stepButtonClicked(SkipBack); }},
        {Qt::Key_Right, false, "Alt+Right", "Skip forward",
         [](Moravelle& app) { app.mainWindow->stepButtonClicked(SkipForward); }},
        {Qt::Key_Escape, false, "Alt+Esc", "Picture over the whole screen, or back",
         [](Moravelle& app) { app.mainWindow->playerDoubleClicked(); }},
        {Qt::Key_Up, false, "Alt+Up", "Jump forward, or volume up with \"Up/Down Arrows Control Volume\"",
         [](Moravelle& app) { upOrDown(app, true); }},
        {Qt::Key_Down, false, "Alt+Down", "Jump back, or volume down with \"Up/Down Arrows Control Volume\"",
         [](Moravelle& app) { upOrDown(app, false); }},
        {Qt::Key_Print, false, "Alt+PrtScn", "Take a snapshot", [](Moravelle& app) { Snapshot(app); }},
        {Qt::Key_Return, false, "Alt+Enter", "Picture over the whole screen, or back",
         [](Moravelle& app) { app.mainWindow->playerDoubleClicked(); }},
        {Qt::Key_F1, false, "Alt+F1", "Time left in large letters over the picture, or away",
         [](Moravelle& app) { ToggleRemainingTimeOverlay(app); }},
    };
    return keys;
}

QList<KeyHelpSection> KeyHelp()
{
    // Rows in a row that do the same are one line: "9 or -".
    auto listed = [](const QList<KeyBinding>& bindings) {
        QList<std::pair<QString, QString>> rows;
        for (const KeyBinding& binding : bindings) {
            // Only neighbours merge: "9" and "-" become "9 or -", "0", "+" and "=" become "0 or +
            // or =", and "Ctrl++" joins "Ctrl+=". Alt+Esc and Alt+Enter stay two lines because
            // Alt+Up, Alt+Down and Alt+PrtScn stand between them.
            if (!rows.isEmpty() && rows.last().second == binding.what) rows.last().first += " or " + binding.name;
            else rows.append({binding.name, binding.what});
        }
        return rows;
    };
    // The mouse and no-mouse rows are fixed text here, not read from any table, so they change
    // only by editing these lists.
    const QList<std::pair<QString, QString>> mouse = {
        {"Double-click the picture", "Picture over the whole screen, or back"},
        {"Right-click the picture", "The menu"},
        {"Wheel over the picture", "Volume up or down"},
        {"Ctrl+wheel over the picture", "Zoom the picture up and down"},
        {"Alt+wheel over the picture", "Zoom the picture across"},
        {"Shift+wheel over the picture", "Zoom the picture both ways"},
        {"Drag the picture or the title", "Move the window"},
        {"Drop files on the picture", "Play the first; a subtitle file is attached"},
        {"Click the subtitles icon", "Subtitles on or off"},
        {"Hold a skip or jump button", "Change its amount"},
        {"Wheel over a volume bar", "Volume up or down"},
        {"Click the mark under the volume bar", "Mute, or sound again"},
        {"Click the speaker or film icon", "Audio or video effects on or off"},
        {"Right-click the speaker or film icon", "Audio or video controls"},
        {"Right-click the subtitles icon", "Subtitle font"},
        {"Right-click the aspect button", "Fit the window to the picture"},
        {"Double-click a file in the playlist editor", "Play it; on its Elapsed time, from there"},
        {"Middle-click in the editor's lists", "Move the selected file or playlist there"},
        {"Double-click a playlist", "Rename it"},
    };
    const QList<std::pair<QString, QString>> controls = {
        {"Tab or Shift+Tab", "The next or the previous control"},
        {"Space or Enter on a control", "Press it"},
        {"Arrows on a bar", "Move it"},
        {"Esc on a control, or a click on the picture", "Back to the picture, where the keys above work"},
    };
    // The sections in the order the window shows them; each binding table goes through listed, and
    // the two fixed lists go in as they are.
    return {{"Keys of the main window", listed(KeyBindings())},
            {"Hot keys, also while another program is in front", listed(HotKeyBindings())},
            {"Mouse", mouse},
            {"The controls without a mouse", controls}};
}

// The keys in table order, so entry N-1 is hot key id N.
QList<int> HotKeyList()
{
    QList<int> keys;
    for (const KeyBinding& binding : HotKeyBindings()) keys << binding.key;
    return keys;
}

QString HotKeyName(int key)
{
    for (const KeyBinding& binding : HotKeyBindings())
        if (binding.key == key) return binding.name;
    // A key absent from the table yields just "Alt+".
    return "Alt+";
}

// A menu item names no hot key that does not work.
static void leaveMenu(MainWindow& form, const QList<int>& missing)
{
    QAction* snapshot = form.takeSnapshotAction;
    // The snapshot item is the only one touched. Removing the hot key's name and trimming turns a
    // text such as "Take Snapshot        Alt+PrtScn" into "Take Snapshot"; a second call finds
    // nothing to remove and leaves it as it is.
    if (missing.contains(Qt::Key_Print)) snapshot->setText(snapshot->text().remove(HotKeyName(Qt::Key_Print)).trimmed());
}

void GrabHotKeys(Moravelle& app, MainWindow& form)
{
    HotKeys* hotKeys = app.services.hotKeys;
    // Without a HotKeys service nothing is grabbed and no notice is set.
    if (!hotKeys) return;
    QList<HotKey> keys;
    for (const KeyBinding& binding : HotKeyBindings()) keys << HotKey{binding.key, binding.what};
    // grab receives the rows in table order and returns the keys it could not take.
    const QList<int> missing = hotKeys->grab(keys);
    if (missing.isEmpty()) return;
    leaveMenu(form, missing);
    QStringList names;
    for (int key : missing) names << HotKeyName(key);
    // Only a partial failure sets a notice, naming each key held elsewhere, e.g. "Hot keys held by
    // another program: Alt+PrtScn, Alt+F1"; it is stored in the state, not shown here.
    app.state.WaitingNotice = "Hot keys held by another program: " + names.join(", ");
}

void HotKeysUnavailable(Moravelle& app, MainWindow& form)
{
    // Every hot key counts as missing here, so the snapshot item loses its Alt+PrtScn label as
    // well.
    leaveMenu(form, HotKeyList());
    app.state.WaitingNotice = "Global hot keys are not available on this desktop";
}

// Ctrl must match the row exactly, while Shift only matters for rows that need it. Shift+Left
// still skips back, Shift+F10 matches the menu row before the F10 row, and plain F10 passes the
// Shift row by. Alt is not read at all. Returns true once a row runs, false when none matched.
bool HandleKey(Moravelle& app, int key, Qt::KeyboardModifiers modifiers)
{
    // With Ctrl held only the Ctrl keys count.
    const bool ctrl = modifiers & Qt::ControlModifier, shift = modifiers & Qt::ShiftModifier;
    for (const KeyBinding& binding : KeyBindings())
        if (binding.key == key && binding.ctrl == ctrl && (shift || !binding.shift)) {
            binding.act(app);
            return true;
        }
    return false;
}

void HandleHotKey(Moravelle& app, int id)
{
    const QList<KeyBinding>& keys = HotKeyBindings();
    // Ids outside 1..size() are dropped; id N runs row N-1 of HotKeyBindings.
    if (id >= 1 && id <= keys.size()) keys[id - 1].act(app);
}

void ToggleRemainingTimeOverlay(Moravelle& app)
{
    MainWindow& form = *app.mainWindow;
    // The overlay copies the remaining-time label's text when toggled, so it opens with the
    // current figure.
    form.TimeLeftLabel->setText(form.remainingTimeLabel->text());
    // Placed before it is shown, so it appears already sized to that text and anchored.
    PlaceRemainingTimeOverlay(app);
    form.remainingTimePanel->setVisible(!form.remainingTimePanel->isVisible());
    // Raised above its siblings in the picture area.
    form.remainingTimePanel->raise();
}

void PlaceRemainingTimeOverlay(Moravelle& app)
{
    MainWindow& form = *app.mainWindow;
    const QSize size = form.TimeLeftLabel->sizeHint();
    // The label takes its size hint and the panel the same size; with a 712 by 335 picture area
    // and an 80 by 20 hint, the panel lands at (620, 303).
    form.TimeLeftLabel->resize(size);
    // Anchored to the picture area's right and bottom edges.
    form.remainingTimePanel->setGeometry(form.MediaPanel->width() - size.width() - OverlayMargin,
                                         form.MediaPanel->height() - size.height() - OverlayMargin, size.width(), size.height());
}
