/*
 * These methods run the main player window: startup, shutdown, layout and the handlers behind its
 * buttons, bars and mouse. initialise wires the store, library writer and hot-key callbacks. The
 * first showEvent then runs restoreState once to read the settings, playlists and library and to
 * open the start files, and restoreState restarts tickTimer, whose onTick runs the playback
 * duties. closeEvent goes through finishRun, which passes on pending hand-offs, leaves full
 * screen, saves the settings and library and stops the player. Most handlers change the shared
 * app_.state and pass the work to free functions taking app_. layoutPicture turns that state into
 * the picture's place and crop.
 */
#include "app/MainWindow.h"
#include "app/MainWindowStyle.h"

#include "app/ControlPanelLayout.h"
#include "app/FullScreen.h"
#include "app/HandOff.h"
#include "app/Keys.h"
#include "app/Moravelle.h"
#include "app/SkipButton.h"
#include "app/SettingsBinding.h"
#include "app/TransportBars.h"
#include "app/WindowFrame.h"
#include "app/WindowPlaces.h"
#include "app/flash/NoticeWindow.h"
#include "app/message/MessageDialog.h"
#include "app/AssociationPanel.h"
#include "effects/EffectsToggles.h"
#include "app/AudioControls.h"
#include "app/VideoControls.h"
#include "playback/Library.h"
#include "library/LibraryRecord.h"
#include "library/PlaylistStore.h"
#include "app/PlaylistEditor.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Hints.h"
#include "platform/HotKeys.h"
#include "platform/Icons.h"
#include "platform/MediaPlayer.h"
#include "platform/Panel.h"
#include "platform/Pointer.h"
#include "platform/SingleInstance.h"
#include "platform/ShadowLabel.h"
#include "platform/Widgets.h"
#include "app/DevicePicker.h"
#include "playback/PictureGeometry.h"
#include "playback/PlayRequest.h"
#include "playback/PlaybackTick.h"
#include "playback/Tracks.h"
#include "playback/Transport.h"
#include "app/SubtitleWindow.h"
#include "app/WordReplaceEditor.h"
#include "subtitles/Subtitles.h"
#include "subtitles/WordReplace.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolButton>
#include <QWindow>



// Both the title bar's and the editor's lock buttons show PanelsLocked. Each method that flips
// PanelsLocked calls this afterwards.
void MainWindow::SetLockGlyphs()
{
    const bool locked = app_.state.PanelsLocked;
    lockButton->setIcon(Icon(locked ? "lock" : "key", TitleIconColour));
    app_.playlistEditor->lockButton->setIcon(Icon(locked ? "lock" : "key", PanelIconColour));
}

void MainWindow::ShowTrayIcon()
{
    // Repeated calls make at most one icon. Without a system tray, nothing is made.
    if (TrayIcon || !QSystemTrayIcon::isSystemTrayAvailable()) return;
    TrayIcon = new QSystemTrayIcon(windowIcon(), this);
    TrayIcon->setToolTip("Moravelle");
    // The tray reuses the window's own menu object rather than a copy.
    TrayIcon->setContextMenu(mainMenu);
    TrayIcon->show();
}

void MainWindow::initialise()
{
    // The store reports failures through these callbacks, so they are set before restoreState
    // first loads or saves playlists.
    app_.store.writeFailed = [this](const QString& path, const QString& reason) { app_.writeFailed(path, reason); };
    app_.store.readInPart = [this](const QString& path) { app_.fileReadInPart("playlist file", path, PlaylistStore::MaxFileSize); };
    connect(&app_.libraryWriter, &BackgroundWriter::failed, this,
            [this](const QString& path, const QString& reason) { app_.writeFailed("the library file " + path, reason); });
    connect(&app_.libraryWriter, &BackgroundWriter::written, this, [this] { app_.writeSucceeded(); });
    PlayerState& state = app_.state;
    state.DataFolder = app_.services.dataFolder;
    state.ProgramFolder = app_.services.programFolder;
    QDir().mkpath(state.DataFolder);   // a failure shows later, when a file cannot be written
    state.LibraryList.clear();
    state.QueuedList.clear();
    state.SkipList.clear();
    app_.player().setDefaultDeinterlace(true);
    keepHintsLong(this);
    // Index 0 is empty, so a month number from 1 to 12 indexes the list directly; 3 gives "Mar".
    state.MonthNames = {"", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    state.SubtitleList.clear();
    // Without a hot-key service, global hot keys are simply absent.
    if (HotKeys* hotKeys = app_.services.hotKeys) {
        connect(hotKeys, &HotKeys::pressed, this, &MainWindow::hotKeyPressed);
        connect(hotKeys, &HotKeys::unavailable, this, [this] { HotKeysUnavailable(app_, *this); });
        // The signals are connected before grabbing, so an unavailable report made during the grab
        // already reaches its handler.
        GrabHotKeys(app_, *this);
    }
}

void MainWindow::unregisterHotKeys()
{
    if (HotKeys* hotKeys = app_.services.hotKeys) {
        hotKeys->release();
        // Drops every connection from the service to this window, so no later press reaches it.
        disconnect(hotKeys, nullptr, this, nullptr);
    }
}

void MainWindow::keyPressEvent(QKeyEvent* event)
{
    // Keys that HandleKey does not claim go to the base class, which passes them on to the parent.
    if (HandleKey(app_, event->key(), event->modifiers())) event->accept();
    else QWidget::keyPressEvent(event);
}

// Keys forwarded from other widgets share the same key table; whether they were handled is ignored
// here.
void MainWindow::keyPressed(int key, Qt::KeyboardModifiers modifiers) { HandleKey(app_, key, modifiers); }

void MainWindow::hotKeyPressed(int id) { HandleHotKey(app_, id); }

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // showEvent fires on every show, such as after a restore from minimised. shown_ limits
    // restoreState to the first one.
    if (shown_) return;
    shown_ = true;
    restoreState();
}

void MainWindow::restoreState()
{
    PlayerState& state = app_.state;
    // The tick stays off while settings, playlists and library load, and it restarts only at the
    // end. No playback duty sees a half-restored state.
    tickTimer->stop();
    PlaylistEditor& editor = *app_.playlistEditor;
    app_.store.setDataFolder(state.DataFolder);
    app_.store.entries = FirstRunEntries();   // shown once the settings say which folder is in view
    // If the settings cannot be read, ApplySettings is skipped and today's day number stays.
    state.LastUpdateCheckDay = DayNumberOf(app_.services.clock->now().date());
    bool settingsCut = false;
    if (app_.settings.read(state.DataFolder + "config", &settingsCut)) ApplySettings(app_, app_.settings);
    if (settingsCut)
        app_.dialogs().showInfo("The settings file " + state.DataFolder + "config is far larger than any settings: only its first " +
                                IntToText(Settings::MaxFileSize >> 10) + " KiB were read, the rest was ignored.");
    // Runs after the settings, so the window places they restored are the ones fitted onto the
    // screens.
    FitWindowsOnScreens(app_);
    editor.openOnStartButtonClicked(true);
    app_.store.setFolderPath(state.PlaylistFolderPath);
    if (!app_.store.load()) {   // a folder that is gone leaves the root in view
        app_.store.setFolderPath(QString());
        // The second load's result is not checked.
        app_.store.load();
    }
    editor.ShowEntries();
    ApplySelectedCategory(app_, app_.settings);
    state.AspectMode = state.StartupAspectMode;
    // ApplySettings checks the item through setChecked, which does not fire triggered. The mode
    // change is therefore made here by hand.
    if (subtitleWindowModeAction->isChecked()) SubtitleWindowModeToggled(app_);
    ShowSubtitleSize(app_);
    statusLabel->setText("No media loaded..");
    LoadLibrary(app_);
    if (!state.LibraryList.isEmpty()) {
        // When no record matches the current file, the negative result becomes 0 and the first
        // record is used.
        state.CurrentRecord = qMax(0, FindRecordByName(state.LibraryList, state.CurrentFile));
        ShowLastPlayed(app_);
    }
    // With no category selected, the first one is chosen so that CatBoxClicked has a category to
    // show.
    if (editor.CatBox->currentRow() < 0) editor.CatBox->setCurrentRow(0);
    editor.CatBoxClicked();
    // The start files open only after the library is loaded, so they can be matched to their
    // records.
    OpenStartFiles(app_, app_.services.arguments);
    layoutPicture();
    if (state.OpenEditorOnStart) playlistButtonClicked();
    associationPanel->buildExtensionBoxes();
    tickTimer->start();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    finishRun();
    event->accept();
    emit closed();
}

void MainWindow::finishRun()
{
    // A closing copy takes no more names: a second start now waits, then runs as the copy itself.
    handOffTimer->stop();
    if (Mailbox* mailbox = app_.services.mailbox) {
        // std::exchange empties HandedOver as it sends the names, so they cannot be sent a second
        // time.
        if (!app_.state.HandedOver.isEmpty()) SendHandOff(*mailbox, std::exchange(app_.state.HandedOver, {}));
        mailbox->refuseHandOffs();
    }
    // Full-screen state and normal geometry are taken before LeaveFullScreen changes them.
    const bool wasFullScreen = IsFullScreen(*this);
    const QRect normalPlace = normalGeometry();
    if (wasFullScreen) LeaveFullScreen(app_);
    if (app_.subtitleWindow->windowMode())
        app_.state.SubtitleWindowPlace = QRect(app_.subtitleWindow->pos(), app_.subtitleWindow->size());   // frame's corner
    if (wasFullScreen && normalPlace.isValid()) setGeometry(normalPlace);   // the window manager answers later
    // No tick runs from here on, so the state is not changed after it is saved.
    tickTimer->stop();
    SaveConfig();
    FinishLibraryWork(app_);   // the program ends next: nothing may still be waiting
    QCoreApplication::sendPostedEvents(&app_.libraryWriter);   // a failure is still shown
    // The player stops last, after everything that reads the playback state has been saved.
    app_.player().stop();
}

void MainWindow::SaveConfig()
{
    Settings& settings = app_.settings;
    CollectSettings(app_, settings);
    const QString path = app_.state.DataFolder + "config";
    QString failure;
    const bool written = settings.write(path, &failure);
    if (!app_.state.LibraryList.isEmpty()) SaveLibrary(app_);   // the library is kept even when the settings are not
    // The settings failure is reported only after the library has been saved, so the report cannot
    // hold up or prevent that save.
    if (!written) app_.writeFailed("the settings file " + path, failure);
}

void MainWindow::onTick()
{
    // A duty that fails ends this tick only; the next tick starts again from the first duty.
    try {
        RunPlaybackTick(app_);
    } catch (const std::exception& failure) {
        // Only std::exception is caught. Any other exception leaves the tick, and ticked is not
        // emitted.
        qWarning("playback tick: %s", failure.what());
    }
    // Emitted after every tick, including one whose duties failed.
    emit ticked();
}

void MainWindow::onHandOffTick() { ReceiveHandOff(app_); }

// The :: prefix calls the free function rather than recursing into this member.
void MainWindow::PlayFile(const QString& f) { ::PlayFile(app_, f); }

void MainWindow::RePlay()
{
    // With nothing loaded, there is no picture to redraw.
    if (app_.state.FileLoaded) app_.player().updatePicture();
}

void MainWindow::layoutPanels()
{
    const int w = titlePanel->width();
    // The label takes what the six 20-pixel title buttons and the margins leave. At width 600 that
    // is 600 - 84 - 120 - 8 = 388, and it never goes below 0.
    statusLabel->setFixedWidth(qMax(0, w - 84 - 6 * 20 - 8));
    QToolButton* rightToLeft[] = {closeButton, fullScreenButton, minimiseButton, resetPositionsButton, aspectButton, lockButton};
    // Buttons are laid out from the right edge in steps of 20. At width 600, close sits at x 578
    // and lock at x 478.
    for (int i = 0; i < 6; ++i) rightToLeft[i]->setGeometry(w - 22 - 20 * i, 1, 20, 20);
    LayOutRightSide({framepos, audioEffectsIcon, videoEffectsIcon, muteLabel, VolBar, outputDeviceButton, subtitlesIcon,
                     FontSizeBar, FontSizeLabel, playlistButton},
                    controlPanel->width());
    // A 3-pixel strip along the bottom edge of the picture area.
    progressStripPanel->setGeometry(0, MediaPanel->height() - 3, MediaPanel->width(), 3);
    PlaceRemainingTimeOverlay(app_);
    PlaceSkipButton(app_);
    progressFillPanel->setFixedHeight(3);
}

void MainWindow::layoutPicture(bool fromWindow)
{
    PlayerState& state = app_.state;
    layoutPanels();
    // fromWindow is true from resizeEvent and aspectButtonClicked. While any left button is held
    // during a resize, the view is hidden instead of refitted on each step.
    if (state.FileLoaded && fromWindow && app_.services.pointer->leftButtonHeldAnywhere()) {
        playerView->hide();   // the tick shows it again, fitted, once the edge is let go
        return;
    }
    PictureInput in;
    in.mode = state.AspectMode;
    in.areaWidth = MediaPanel->width();
    // A visible progress strip takes 5 pixels off the height the picture may use.
    in.areaHeight = MediaPanel->height() - (progressStripPanel->isVisible() ? 5 : 0);
    in.zoomX = state.ZoomX;
    in.zoomY = state.ZoomY;
    in.videoWidth = state.VideoWidth;
    in.videoHeight = state.VideoHeight;
    // When PictureRect fails, the view keeps its previous place.
    if (QRect place; PictureRect(in, place)) {
        // A zoomed picture overflows the area: the view covers the visible part and the engine crops.
        const QRect shown = place & QRect(0, 0, in.areaWidth, in.areaHeight);
        if (!shown.isEmpty()) {
            playerView->setGeometry(shown);
            // With an 800x450 area and a place of (-100,-50,1000,550), the view covers
            // (0,0,800,450). The crop given is the place relative to the view's corner, here
            // (-100,-50,1000,550). A place that fits wholly passes an empty crop.
            app_.player().setPictureCrop(shown == place ? QRect() : place.translated(-shown.topLeft()));
        }
    }
    RePlay();
    // The tooltip of each aspect button names the mode now in use.
    state.AspectName = AspectName(state.AspectMode);
    const QString hint = "Set Aspect Ratio..\n\nCurrently " + state.AspectName +
                         "\n\nRight-Click to fit Window to current Aspect Ratio..";
    aspectButton->setToolTip(hint);
    app_.playlistEditor->aspectButton->setToolTip(hint);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    // The panels keep their distances to the window's edges, as anchored controls do.
    if (event->oldSize().isValid()) {
        // Nothing is shifted on the first resize, because oldSize is invalid then. Growing by
        // 40x30 widens the title, picture and control panels by 40, makes the picture 30 taller
        // and moves the control panel 30 down.
        const QSize delta = event->size() - event->oldSize();
        titlePanel->resize(titlePanel->width() + delta.width(), titlePanel->height());
        MediaPanel->resize(MediaPanel->width() + delta.width(), MediaPanel->height() + delta.height());
        controlPanel->setGeometry(controlPanel->x(), controlPanel->y() + delta.height(), controlPanel->width() + delta.width(),
                            controlPanel->height());
    }
    layoutPicture(true);
}

void MainWindow::showOpenFileDialog()
{
    const PlayerState& state = app_.state;
    // The dialog opens where the last played file lies; several files chosen together come as a second start's do.
    const QStringList chosen = app_.dialogs().openFiles(OpenDialogFilter(state.VideoExtensions, state.AudioExtensions),
                                                        FolderOfPath(state.CurrentFile));
    OpenStartFiles(app_, chosen);
}

void MainWindow::filesDropped(const QStringList& files)
{
    // A folder is no file to play: it is imported as on the editor's entries, once the drop has ended.
    if (!files.isEmpty() && QFileInfo(files.first()).isDir()) {
        // Only the first entry is tested, so a drop that starts with a folder goes entirely to the
        // editor. The editor is the context object, so the call is dropped if the editor is
        // destroyed before the event loop runs it.
        QTimer::singleShot(0, app_.playlistEditor.get(), [editor = app_.playlistEditor.get(), files] { editor->foldersDropped(files); });
        return;
    }
    DropFiles(app_, files);
}

void MainWindow::attachSubtitleFile(const QString& droppedFile)
{
    AttachSubtitleFile(app_, droppedFile);
    // Runs after every attach, including one started from the menu with no dropped file.
    OverlayWinsOverTracks(app_);
}

void MainWindow::playButtonClicked() { PlayOrResume(app_); }

void MainWindow::stopButtonClicked()
{
    // The state is marked unloaded before the player stops, so handlers reached during the stop
    // already see no file.
    app_.state.FileLoaded = false;
    app_.player().stop();
    ShowNothingPlaying(app_);
}

void MainWindow::previousButtonClicked()
{
    if (app_.playlistEditor->rows().isEmpty()) return;
    // StepThroughList returns false at the start of the list, and the user is told.
    if (!StepThroughList(app_, -1)) Flash("Start of Playlist..");
}

void MainWindow::nextButtonClicked()
{
    PlaylistEditor& editor = *app_.playlistEditor;
    // The refresh timer is stopped around the step, and the restart gives it a full interval from
    // now.
    editor.rowRefreshTimer->stop();
    if (!editor.rows().isEmpty() && !StepThroughList(app_, 1)) Flash("End of Playlist..");
    editor.rowRefreshTimer->start();
}

void MainWindow::playlistButtonClicked()
{
    PlaylistEditor& editor = *app_.playlistEditor;
    if (editor.CatBox->currentRow() < 0) editor.CatBox->setCurrentRow(0);
    editor.CatBoxClicked();
    editor.show();
}

void MainWindow::mediaEnded() { EndOfMedia(app_); }

void MainWindow::playerPressed(Qt::MouseButton button, int x, int y)
{
    // Any press on the picture marks the menu as closed. mainMenuAboutToShow marks it open again.
    app_.state.PopupOpen = false;
    setFocus();   // a click on the picture takes the keys back from a control
    // drag_ is given every press, in global coordinates, whichever button was used.
    drag_.pressed(button, playerView->mapToGlobal(QPoint(x, y)));
    if (button == Qt::RightButton) mainMenu->popup(playerView->mapToGlobal(QPoint(x, y)));
}

void MainWindow::subtitleWindowPressed(Qt::MouseButton button, QPoint global)
{
    // Focus is taken only while the window is enabled.
    if (isEnabled()) {
        activateWindow();
        setFocus();
    }
    if (button == Qt::RightButton) mainMenu->popup(global);
}

void MainWindow::playerDoubleClicked() { TogglePictureFullScreen(app_); }

void MainWindow::stepButtonClicked(int tag) { SkipBy(app_, tag); }

void MainWindow::stepButtonPressed(int tag)
{
    // HeldButton holds the step button's tag while it is pressed, and HoldTicks counts from 0.
    // Release sets HeldButton to 0, meaning none is held.
    app_.state.HeldButton = quint16(tag);
    app_.state.HoldTicks = 0;
}

void MainWindow::stepButtonReleased() { app_.state.HeldButton = 0; }

void MainWindow::JumpEditEnter() { CommitJumpEdit(app_, JumpEdit->text()); }

void MainWindow::pauseButtonClicked() { TogglePause(app_); }

void MainWindow::frameposPressed(int x)
{
    if (app_.state.FileLoaded) SeekToPixel(app_, framepos, x);
}

void MainWindow::frameposMouseMoved(int x, bool leftHeld)
{
    if (!app_.state.FileLoaded) return;
    // The hover readout follows the pointer even without a button held; seeking needs the left
    // button.
    ShowSeekHover(framepos, x, durationLabel, remainingTimeLabel, TimeLeftLabel);
    if (leftHeld) SeekToPixel(app_, framepos, x);
}

void MainWindow::VolBarPressed(int x) { SetVolumeAtPixel(app_, VolBar, x, false); }

void MainWindow::VolBarMouseMoved(int x, bool leftHeld)
{
    if (leftHeld) SetVolumeAtPixel(app_, VolBar, x, true);
}

void MainWindow::muteLabelClicked() { ToggleMute(app_); }

void MainWindow::outputDeviceButtonClicked() { app_.devicePicker->ToggleNear(*this); }

void MainWindow::audioEffectsIconClicked() { ToggleAudioEffects(app_); }

void MainWindow::videoEffectsIconClicked() { ToggleVideoEffects(app_); }

void MainWindow::chooseAspectMode(int mode)
{
    app_.state.AspectMode = quint16(mode);
    layoutPicture();
    RePlay();
    Flash(AspectName(mode));
}

void MainWindow::aspectButtonClicked()
{
    PlayerState& state = app_.state;
    // Cycles through every mode, and the last one, AspectModeCount - 1, wraps to 0. With six
    // modes, 5 goes to 0.
    state.AspectMode = state.AspectMode >= AspectModeCount - 1 ? 0 : state.AspectMode + 1;
    layoutPicture(true);
    RePlay();
    Flash(AspectName(state.AspectMode));
}

void MainWindow::fitWindowToPicture()
{
    if (IsFullScreen(*this)) return;
    // Fitting one side can reshape the picture on the other; fit until it holds still.
    for (int round = 0; round < 3; ++round) {
        const int strip = progressStripPanel->isVisible() ? 5 : 0;
        const QSize fitted = FittedWindowSize(size(), QSize(MediaPanel->width(), MediaPanel->height() - strip), playerView->size());
        if (fitted == size()) return;
        resize(fitted);
        layoutPicture();
    }
}

void MainWindow::setStartupAspect()
{
    app_.state.StartupAspectMode = app_.state.AspectMode;
    Flash("Moravelle will now start with: " + AspectName(app_.state.AspectMode));
}

void MainWindow::pinAspectToFile()
{
    PlayerState& state = app_.state;
    if (!state.FileLoaded) return;
    RewriteRecord(state.LibraryList, state.CurrentRecord,
                  [&](QStringList& f) { f[Field::AspectPin] = IntToText(state.AspectMode); });
    Flash("This Files Aspect Now " + AspectName(state.AspectMode));
}

void MainWindow::unpinAspectFromFile()
{
    PlayerState& state = app_.state;
    if (!state.FileLoaded) return;
    RewriteRecord(state.LibraryList, state.CurrentRecord, [](QStringList& f) { f[Field::AspectPin].clear(); });
    Flash("Aspect Ratio for this file now Default.");
}

void MainWindow::WheelOverPicture(const QPoint& globalPosition, int delta, Qt::KeyboardModifiers modifiers)
{
    if (!app_.state.FileLoaded || !playerView->rect().contains(playerView->mapFromGlobal(globalPosition))) return;
    // Only the wheel's direction counts: a delta of 240 steps the same as 120.
    const int step = delta > 0 ? 1 : delta < 0 ? -1 : 0;
    // The plain wheel steps the volume, a notch as F11/F12; the modifiers keep it for the zooms.
    if (!(modifiers & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier))) {
        if (step != 0) StepVolume(app_, 10 * step);
        return;
    }
    QSlider* zoomX = app_.videoControls->ZoomX;
    QSlider* zoomY = app_.videoControls->ZoomY;
    // Ctrl moves only the vertical zoom, Alt only the horizontal one and Shift both. With three
    // scroll lines, one wheel event moves each chosen slider by 3.
    for (int i = 0; i < QApplication::wheelScrollLines(); ++i) {
        if (modifiers & (Qt::ControlModifier | Qt::ShiftModifier)) zoomY->setValue(zoomY->value() + step);
        if (modifiers & (Qt::AltModifier | Qt::ShiftModifier)) zoomX->setValue(zoomX->value() + step);
    }
    layoutPicture();
}

void MainWindow::closeButtonClicked() { close(); }

void MainWindow::minimiseButtonClicked() { showMinimized(); }

void MainWindow::fullScreenButtonClicked() { ToggleFullScreen(app_); }

void MainWindow::lockButtonClicked()
{
    PlayerState& state = app_.state;
    state.PanelsLocked = !state.PanelsLocked;
    // Unlocking counts the panels as shown by hover, because they are on screen at that moment.
    if (!state.PanelsLocked) state.PanelsHoverShown = true;   // the panels are on screen now
    SetLockGlyphs();
}

void MainWindow::ToggleLayout()
{
    PlayerState& state = app_.state;
    // A Tag of 1 means the picture currently covers the panels. Covering unlocks the panels and
    // uncovering locks them.
    const bool cover = MediaPanel->Tag != 1;
    CoverPanels(cover);
    state.PanelsLocked = !cover;
    if (cover) state.PanelsHoverShown = false;
    SetLockGlyphs();
    layoutPicture();
}

void MainWindow::CoverPanels(bool cover)
{
    // The picture area grows over both panels (24 up, 71 taller) or gives them back; the
    // tick shows what is hidden here again.
    MediaPanel->hide();
    if (cover) {
        // Each call shifts relative to the current geometry, so Tag must match the real layout.
        // Covering twice would move the area 48 pixels up.
        MediaPanel->setGeometry(MediaPanel->x(), MediaPanel->y() - 24, MediaPanel->width(), MediaPanel->height() + 71);
        MediaPanel->raise();   // over both panels, not under them
    } else {
        titlePanel->hide();
        controlPanel->hide();
        // On uncovering, the top is set to 25 directly rather than moved back by 24.
        MediaPanel->setGeometry(MediaPanel->x(), 25, MediaPanel->width(), MediaPanel->height() - 71);
    }
    MediaPanel->Tag = cover ? 1 : 0;
}

void MainWindow::programNameLabelClicked()
{
    app_.dialogs().showInfo("Please do not press this button again.");
    // With the tooltip cleared, the label no longer invites another click.
    programNameLabel->setToolTip(QString());
}

void MainWindow::controlBackgroundClicked() { CloseAmountEditor(app_); }

void MainWindow::storeWindowPositions()
{
    const QWidget& editor = *app_.playlistEditor;
    // Slot 0 holds the stored places. Slot 1 is kept by resetToStoredPositions for the places it
    // left.
    app_.state.StoredPositions[0] = FormatPositions(QRect(pos(), size()), QRect(editor.pos(), editor.size()));
    Flash(app_.services.desktopPlacesWindows ? "Window Sizes Stored, The Desktop Places The Windows.." : "Window Positions Stored..");
}

void MainWindow::resetToStoredPositions()
{
    std::array<QString, 2>& stored = app_.state.StoredPositions;
    if (stored[0].isEmpty()) {
        Flash("Nothing Stored..");
        return;
    }
    QWidget& editor = *app_.playlistEditor;
    QRect main, editorPlace;
    ParsePositions(stored[0], main, editorPlace);
    const QRect currentMain(pos(), size()), currentEditor(editor.pos(), editor.size());
    // When the windows already sit at the stored places, the places kept in slot 1 are used, so
    // repeated resets switch between the two. Otherwise the current places go into slot 1 before
    // the windows move.
    if (currentMain == main && currentEditor == editorPlace) {
        if (!stored[1].isEmpty()) ParsePositions(stored[1], main, editorPlace);
    } else {
        stored[1] = FormatPositions(currentMain, currentEditor);
    }
    const bool placed = !app_.services.desktopPlacesWindows;   // a compositor ignores a program's moves
    if (placed) move(main.topLeft());
    resize(main.size());
    if (placed) editor.move(editorPlace.topLeft());
    editor.resize(editorPlace.size());
    if (!placed) Flash("Window Sizes Restored, The Desktop Places The Windows..");
}

void MainWindow::resetToDesktop()
{
    if (IsFullScreen(*this)) LeaveFullScreen(app_);
    // Returning the void Flash call ends the method; the windows are not moved.
    if (app_.services.desktopPlacesWindows) return Flash("The Desktop Places The Windows..");
    move(0, 0);
    app_.playlistEditor->placeBesideMainWindow();
    app_.subtitleWindow->move(0, 120);
}

void MainWindow::mainMenuAboutToShow()
{
    const PlayerState& state = app_.state;
    for (QAction* item : {pinAspectAction, unpinAspectAction, attachSubtitleFileAction,
                          createChapterEntryAction, takeSnapshotAction})
        item->setEnabled(state.FileLoaded);
    // The cinematic mode stands outside the radio group, so the group keeps its previous mark.
    for (int mode = 0; mode < AspectModeCount; ++mode)
        if (mode == state.AspectMode) aspectActions[mode]->setChecked(true);
    // The cinematic item is unchecked by hand unless it is the current mode.
    if (state.AspectMode != 5) aspectActions[5]->setChecked(false);
    applyWordReplaceAction->setEnabled(state.FileLoaded && !state.SubtitleList.isEmpty());
    // playerPressed clears this flag on the next press on the picture.
    app_.state.PopupOpen = true;
}

void MainWindow::Flash(const QString& s)
{
    // The focus is set before and after showing the notice, so the notice window cannot keep it.
    keepKeys();
    NoticeWindow& notice = *app_.noticeWindow;
    notice.FlashLabel->setText(s);
    // The notice is 20 pixels wider than its text, but at most the window's width less 40. At
    // window width 800 and a text width of 200, it is 220 wide at x 550.
    const int noticeWidth = qMin(notice.FlashLabel->sizeHint().width() + 20, width() - 40);
    notice.showAt(QRect(width() - noticeWidth - 30, MediaPanel->y() + 30, noticeWidth, notice.height()));
    keepKeys();
    // Resets the notice's age to 0 for each new message.
    app_.state.NoticeAge = 0;
}

void MainWindow::keepKeys()
{
    // With the picture, or with the control the user tabbed to: a notice takes neither away.
    QWidget* keys = focusWidget();
    (keys && isAncestorOf(keys) ? keys : this)->setFocus();
}

bool MainWindow::MsgDlg(const QString& q, const QString& t)
{
    MessageDialog& dialog = app_.messageDialog();
    dialog.prepare(q, t);
    app_.dialogs().exec(dialog);
    // Only an Answer of 1 counts as yes; every other answer returns false.
    return dialog.Answer == 1;
}
