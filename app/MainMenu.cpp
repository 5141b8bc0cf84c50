// The main window's right-click menu: every item, its shortcut and its handler.
#include "app/MainWindow.h"
#include "app/MainWindowStyle.h"

#include "app/HandOff.h"
#include "app/KeysWindow.h"
#include "app/Moravelle.h"
#include "app/SettingsBinding.h"
#include "app/WindowPlaces.h"
#include "app/flash/NoticeWindow.h"
#include "app/message/MessageDialog.h"
#include "desktop/ShutDown.h"
#include "app/About.h"
#include "app/AssociationPanel.h"
#include "desktop/Snapshot.h"
#include "desktop/UpdateCheck.h"
#include "effects/EffectsToggles.h"
#include "app/AudioControls.h"
#include "app/VideoControls.h"
#include "playback/Library.h"
#include "library/LibraryRecord.h"
#include "library/PlaylistStore.h"
#include "app/PlaylistEditor.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Icons.h"
#include "platform/MediaPlayer.h"
#include "platform/Panel.h"
#include "platform/Pointer.h"
#include "platform/ShadowLabel.h"
#include "platform/Widgets.h"
#include "app/DevicePicker.h"
#include "playback/ChapterMarks.h"
#include "playback/Delays.h"
#include "playback/PictureGeometry.h"
#include "playback/PlayRequest.h"
#include "playback/PlaybackTick.h"
#include "playback/Transport.h"
#include "app/SubtitleWindow.h"
#include "app/TrackMenus.h"
#include "app/WordReplaceEditor.h"
#include "subtitles/Subtitles.h"
#include "subtitles/WordReplace.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDropEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

namespace {

// Radio items of one group: choosing one checks it and clears the others.
void makeRadioGroup(QObject* owner, std::initializer_list<QAction*> items)
{
    auto group = new QActionGroup(owner);
    for (QAction* item : items) group->addAction(item);
}

} // namespace

// Creates every item of the right-click menu and wires each to a handler. Most check items copy
// their state into a PlayerState field through toggled, which fires on clicks and on setChecked
// alike, so settings applied through the items keep the state in step. Other MainWindow methods
// read the member actions made here: mainMenuAboutToShow, restoreState and ShowTrayIcon.
// associationPanel must already exist, because a connect to a null receiver fails.
void MainWindow::buildPopupMenu()
{
    mainMenu = new QMenu(this);
    mainMenu->setObjectName("mainMenu");
    // Each time the menu opens, mainMenuAboutToShow re-enables the file-dependent items and
    // re-marks the aspect items from the current state.
    connect(mainMenu, &QMenu::aboutToShow, this, &MainWindow::mainMenuAboutToShow);
    openFileAction = addMenuItem(mainMenu, "openFileAction", "Open File", "Ctrl+O");
    connect(openFileAction, &QAction::triggered, this, &MainWindow::showOpenFileDialog);
    playlistEditorAction = addMenuItem(mainMenu, "playlistEditorAction", "Playlist Editor", "Ctrl+P");
    // Only shows and activates the editor. playlistButtonClicked also selects a category and
    // refreshes the editor's entries first.
    connect(playlistEditorAction, &QAction::triggered, this, [this] {
        app_.playlistEditor->show();   // nothing else changes
        app_.playlistEditor->activateWindow();   // opened from the keyboard, the keys go with it
    });
    resetToDesktopAction = addMenuItem(mainMenu, "resetToDesktopAction", "Reset to Desktop");
    connect(resetToDesktopAction, &QAction::triggered, this, &MainWindow::resetToDesktop);

    QMenu* aspect = mainMenu->addMenu("Aspect Ratio");
    // The row index is the aspect mode number. The loop reads rows 0 to AspectModeCount - 1, so
    // the table needs a row for every mode.
    const char* aspectItems[][2] = {{"aspect16x9Action", "16x9 (HD Video Standard)"},
                                    {"aspect4x3Action", "4x3 (Old T.V. Standard)"},
                                    {"aspect14x9Action", "14x9 (Compromise)"},
                                    {"aspectDerivedAction", "Derived (As Recorded)"},
                                    {"aspectFreeAction", "Free (Fit to Window)"},
                                    {"aspect22x9Action", "22x9 (Cinematic)"}};
    // The group is parented to the window, so it lives as long as the items do.
    auto radio = new QActionGroup(this);
    for (int mode = 0; mode < AspectModeCount; ++mode) {
        // Mode 0 starts checked until the settings or mainMenuAboutToShow mark the real mode.
        QAction* item = addCheckItem(aspect, aspectItems[mode][0], aspectItems[mode][1], mode == 0);
        if (mode < 5) radio->addAction(item);   // the cinematic item stands outside the group
        // The mode is captured by value, so each item passes its own index; the 4x3 item calls
        // chooseAspectMode(1).
        connect(item, &QAction::triggered, this, [this, mode] { chooseAspectMode(mode); });
        // aspectActions is indexed by mode number. mainMenuAboutToShow relies on this when it uses
        // aspectActions[mode] and aspectActions[5].
        aspectActions << item;
    }
    aspect->addSeparator();
    // Copies the current AspectMode into StartupAspectMode, which restoreState applies on the next
    // start.
    SetasDefault = addMenuItem(aspect, "SetasDefault", "Set as Startup Aspect Ratio");
    connect(SetasDefault, &QAction::triggered, this, &MainWindow::setStartupAspect);
    aspect->addSeparator();
    // Pin and unpin rewrite the current file's library record. Both handlers return at once when
    // no file is loaded, and the menu greys them out then.
    pinAspectAction = addMenuItem(aspect, "pinAspectAction", "Pin Current Aspect Ratio to this File");
    connect(pinAspectAction, &QAction::triggered, this, &MainWindow::pinAspectToFile);
    unpinAspectAction = addMenuItem(aspect, "unpinAspectAction", "Unpin Aspect Ratio from this File");
    connect(unpinAspectAction, &QAction::triggered, this, &MainWindow::unpinAspectFromFile);

    QMenu* actions = mainMenu->addMenu("Actions");
    // Unlike its neighbours, no handler here copies this item's check into app_.state.
    ShowProgressBaronFullscreen =
        addCheckItem(actions, "ShowProgressBaronFullscreen", "Show Progress Bar when Toolbars Hidden", true);
    actions->addSeparator();
    repeatAction = addCheckItem(actions, "repeatAction", "Repeat", false);
    connect(repeatAction, &QAction::toggled, this, [this](bool on) { app_.state.Repeat = on; });
    resumeOpenedFilesAction = addCheckItem(actions, "resumeOpenedFilesAction", "Resume Opened Files Where Left", true);
    connect(resumeOpenedFilesAction, &QAction::toggled, this, [this](bool on) { app_.state.ResumeOpenedFiles = on; });
    playThroughListAction = addCheckItem(actions, "playThroughListAction", "Play Through the List", true);
    connect(playThroughListAction, &QAction::toggled, this, [this](bool on) { app_.state.PlayThroughList = on; });
    UpDownArrows = addCheckItem(actions, "UpDownArrows", "Up/Down Arrows Control Volume", false);
    skipRangesAutomaticallyAction = addCheckItem(actions, "skipRangesAutomaticallyAction", "Skip Ranges Automatically", true);
    connect(skipRangesAutomaticallyAction, &QAction::toggled, this, [this](bool on) { app_.state.SkipRangesAutomatically = on; });
    actions->addSeparator();
    // The key text is part of the label only. No QAction shortcut is set, so this item binds no
    // key.
    takeSnapshotAction = addMenuItem(actions, "takeSnapshotAction", "Take Snapshot        Alt+PrtScn");
    connect(takeSnapshotAction, &QAction::triggered, this, [this] { Snapshot(app_); });
    OpenImageAfter = addCheckItem(actions, "OpenImageAfter", "Open Dazirezida Folder After", true);
    connect(OpenImageAfter, &QAction::toggled, this, [this](bool on) { app_.state.OpenImageAfter = on; });
    SnapshotAtFilmSize = addCheckItem(actions, "SnapshotAtFilmSize", "Snapshot at the Film's Own Size", false);
    connect(SnapshotAtFilmSize, &QAction::toggled, this, [this](bool on) { app_.state.SnapshotAtFilmSize = on; });
    actions->addSeparator();
    storeWindowPositionsAction = addMenuItem(actions, "storeWindowPositionsAction", "Store Window Positions");
    connect(storeWindowPositionsAction, &QAction::triggered, this, &MainWindow::storeWindowPositions);
    resetToStoredPositionsAction = addMenuItem(actions, "resetToStoredPositionsAction", "Reset to Stored Positions");
    connect(resetToStoredPositionsAction, &QAction::triggered, this, &MainWindow::resetToStoredPositions);
    actions->addSeparator();
    fileAssociationsAction = addMenuItem(actions, "fileAssociationsAction", "Set/Manage File Associations");
    ShutDownWindows = addCheckItem(actions, "ShutDownWindows", "Shut Down Computer", false);
    connect(ShutDownWindows, &QAction::toggled, this, [this](bool on) { app_.state.ShutDownWhenDone = on; });
    ShutDownMinutes = addMenuItem(actions, "ShutDownMinutes", "Shut Down Computer in ?? Minutes");
    connect(ShutDownMinutes, &QAction::triggered, this, [this] { AskShutdownMinutes(app_); });
    // Only shows the panel. restoreState has already built its extension boxes.
    connect(fileAssociationsAction, &QAction::triggered, associationPanel, &QWidget::show);
    actions->addSeparator();
    changeUserNameAction = addMenuItem(actions, "changeUserNameAction", "Change Username");
    connect(changeUserNameAction, &QAction::triggered, this, [this] { ChangeUserName(app_); });

    mainMenu->addSeparator();
    // On a click, QAction calls setChecked before it emits triggered. SubtitlesOn is therefore
    // already updated when ToggleSubtitles runs. A setChecked from the settings updates only the
    // state.
    subtitlesOnAction = addCheckItem(mainMenu, "subtitlesOnAction", "Subtitles on/off", false);
    QMenu* subtitles = mainMenu->addMenu("Configure Subtitles");
    connect(subtitlesOnAction, &QAction::toggled, this, [this](bool on) { app_.state.SubtitlesOn = on; });
    connect(subtitlesOnAction, &QAction::triggered, this, [this] { ToggleSubtitles(app_); });
    attachSubtitleFileAction = addMenuItem(subtitles, "attachSubtitleFileAction", "Load/Attach Subtitle File");
    // An empty path means there is no dropped file. filesDropped is not the route here.
    connect(attachSubtitleFileAction, &QAction::triggered, this, [this] { attachSubtitleFile(QString()); });
    removeSubtitleFileAction = addMenuItem(subtitles, "removeSubtitleFileAction", "Remove Subtitle File");
    removeSubtitleFileAction->setVisible(false);
    connect(removeSubtitleFileAction, &QAction::triggered, this, [this] { ::RemoveSubtitleFile(app_); });
    searchSubtitlesOnlineAction = addMenuItem(subtitles, "searchSubtitlesOnlineAction", "Search online for Subtitles");
    connect(searchSubtitlesOnlineAction, &QAction::triggered, this, [this] { SearchSubtitlesOnline(app_); });
    subtitles->addSeparator();
    subtitleFontAction = addMenuItem(subtitles, "subtitleFontAction", "Font");
    connect(subtitleFontAction, &QAction::triggered, this, [this] { ChooseSubtitleFont(app_); });
    SubtitlesUpHigh = addCheckItem(subtitles, "SubtitlesUpHigh", "Subtitles Up High", false);
    connect(SubtitlesUpHigh, &QAction::toggled, this, [this](bool on) { app_.state.SubtitlesUpHigh = on; });
    subtitleWindowModeAction = addCheckItem(subtitles, "subtitleWindowModeAction", "Show Subtitle Window", false);
    connect(subtitleWindowModeAction, &QAction::toggled, this, [this](bool on) { app_.state.SubtitleWindowMode = on; });
    // As with subtitles on/off, the state is written first and the mode change then runs only on a
    // click. restoreState makes this call by hand for a mode that the settings checked.
    connect(subtitleWindowModeAction, &QAction::triggered, this, [this] { SubtitleWindowModeToggled(app_); });
    subtitles->addSeparator();
    applyWordReplaceAction = addMenuItem(subtitles, "applyWordReplaceAction", "Apply 'Word Replace' Library to Subtitle File");
    connect(applyWordReplaceAction, &QAction::triggered, this, [this] { ApplyWordReplaceLibrary(app_); });
    editWordReplaceAction = addMenuItem(subtitles, "editWordReplaceAction", "Edit 'Word Replace' Library");
    connect(editWordReplaceAction, &QAction::triggered, this, [this] { app_.wordReplaceEditor->loadAndShow(); });
    subtitles->addSeparator();
    QAction* saveRetimed = addMenuItem(subtitles, "saveRetimedSubtitlesAction", "Save Re-timed Subtitles");
    connect(saveRetimed, &QAction::triggered, this, [this] { SaveRetimedSubtitles(app_); });
    // Enabled state is worked out again each time the submenu opens. The action is the context
    // object, so the connection ends when the action is destroyed.
    connect(subtitles, &QMenu::aboutToShow, saveRetimed, [this, saveRetimed] { saveRetimed->setEnabled(CanSaveRetimedSubtitles(app_)); });
    QAction* resetDelays = addMenuItem(subtitles, "resetDelaysAction", "Reset Subtitle and Audio Delays");
    connect(resetDelays, &QAction::triggered, this, [this] { ResetDelays(app_); });
    subtitles->addSeparator();
    QMenu* shadow = subtitles->addMenu("Shadow");
    topLeft = addCheckItem(shadow, "topLeft", "Top Left", false);
    topRight = addCheckItem(shadow, "topRight", "Top Right", false);
    BotLeft = addCheckItem(shadow, "BotLeft", "Bottom Left", false);
    BotRight = addCheckItem(shadow, "BotRight", "Bottom Right", true);
    Outline = addCheckItem(shadow, "Outline", "Outline", false);
    // Unlike the aspect group, all five shadow items are exclusive, so exactly one stays checked
    // once a choice has been made.
    makeRadioGroup(this, {topLeft, topRight, BotLeft, BotRight, Outline});
    // Each switch fires toggled twice, once for the item left and once for the item chosen. The
    // handler rescans all five, so either order gives the same final value.
    for (QAction* item : {topLeft, topRight, BotLeft, BotRight, Outline})
        connect(item, &QAction::toggled, this, [this] {
            const QAction* items[] = {topLeft, topRight, BotLeft, BotRight, Outline};
            // Zero stays when no item is checked. Otherwise the value is the item's position from
            // 1 to 5; Bottom Right gives 4.
            app_.state.SubtitleShadow = 0;
            for (int mode = 5; mode >= 1; --mode)
                if (items[mode - 1]->isChecked()) app_.state.SubtitleShadow = quint8(mode);   // the first checked one
        });

    mainMenu->addSeparator();
    audioControlsAction = addMenuItem(mainMenu, "audioControlsAction", "Audio Controls", "F9");
    connect(audioControlsAction, &QAction::triggered, this, [this] { app_.audioControls->bringUp(); });
    nightModeAction = addCheckItem(mainMenu, "nightModeAction", "Night Mode", false);
    nightModeAction->setShortcut(QKeySequence("N"));   // shown beside it; the key works through the key table
    // The settings check it without a notice; a click says it.
    connect(nightModeAction, &QAction::toggled, this, [this](bool on) {
        // toggled also fires when the settings call setChecked. The guard skips SetNightMode when
        // the state already holds that mode.
        if (on != app_.state.NightMode) SetNightMode(app_, on);
    });
    // triggered comes only from activation by the user, not from setChecked, so only a click
    // announces the mode.
    connect(nightModeAction, &QAction::triggered, this, [this] { AnnounceNightMode(app_); });
    videoControlsAction = addMenuItem(mainMenu, "videoControlsAction", "Video Controls", "F10");
    connect(videoControlsAction, &QAction::triggered, this, [this] { app_.videoControls->bringUp(); });
    mainMenu->addSeparator();
    createChapterEntryAction = addMenuItem(mainMenu, "createChapterEntryAction", "Create Chapter Entry", "Ctrl+C");
    connect(createChapterEntryAction, &QAction::triggered, this, [this] { CreateChapterEntry(app_, ChapterMark::Named); });
    mainMenu->addSeparator();
    QMenu* update = mainMenu->addMenu("Update Moravelle");
    checkForUpdatesAction = addMenuItem(update, "checkForUpdatesAction", "Check for updates now");
    // Runs a check at once, whatever the Auto Check choice is.
    connect(checkForUpdatesAction, &QAction::triggered, this, [this] { CheckForUpdates(app_, 0); });
    update->addSeparator();
    QMenu* autoCheck = update->addMenu("Auto Check");
    Daily = addCheckItem(autoCheck, "Daily", "Daily", false);
    Weekly = addCheckItem(autoCheck, "Weekly", "Weekly", true);
    Monthly = addCheckItem(autoCheck, "Monthly", "Monthly", false);
    // Never has no handler of its own. Choosing it unchecks whichever item was checked, which sets
    // that item's flag false, so all three flags false stands for never.
    connect(Daily, &QAction::toggled, this, [this](bool on) { app_.state.UpdateDaily = on; });
    connect(Weekly, &QAction::toggled, this, [this](bool on) { app_.state.UpdateWeekly = on; });
    connect(Monthly, &QAction::toggled, this, [this](bool on) { app_.state.UpdateMonthly = on; });
    Never = addCheckItem(autoCheck, "Never", "Never", false);
    makeRadioGroup(this, {Daily, Weekly, Monthly, Never});
    installDisplayFiltersAction = addMenuItem(mainMenu, "installDisplayFiltersAction", "Install Display Filters");
    installDisplayFiltersAction->setVisible(false);   // the engine brings its own decoders: nothing to install
    mainMenu->addSeparator();
    keysAction = addMenuItem(mainMenu, "keysAction", "Keys...", "?");
    connect(keysAction, &QAction::triggered, this, [this] { ShowKeysWindow(app_); });
    aboutAction = addMenuItem(mainMenu, "aboutAction", "About");
    connect(aboutAction, &QAction::triggered, this, [this] { ShowAbout(app_); });

    // Called last, once every member action above exists.
    BuildTrackMenus(app_, *this);

    // The shortcuts work without the menu open.
    for (QAction* item : {openFileAction, playlistEditorAction, audioControlsAction, videoControlsAction, createChapterEntryAction}) addAction(item);
}
