/*
 * Adds "Audio Track" and "Subtitle Track" sub-menus to the main menu and fills each again from
 * freshly read tracks whenever it opens. Both are enabled only while a file is loaded, checked on
 * each opening of the main menu. Each fill clears the old items and radio group first, then adds
 * one checkable item per track plus fixed commands. Choosing a subtitle track, from the menu or
 * the key, switches subtitles on first when the track is a real one.
 */
#include "app/TrackMenus.h"

#include "app/MainWindow.h"
#include "app/Moravelle.h"
#include "platform/Widgets.h"
#include "playback/Tracks.h"

#include <QActionGroup>
#include <QMenu>

namespace {

// A track's title may hold an ampersand, which a menu would take for a mnemonic.
QString caption(const QString& label)
{
    // "Q&A" becomes "Q&&A", which the menu shows as "Q&A".
    return QString(label).replace('&', "&&");
}

// A subtitle track chosen is one to be seen: the one switch of every subtitle turns on with it.
void chooseSubtitleTrack(Moravelle& app, int id)
{
    // Id 0 is the "None" item, so choosing it never switches subtitles on.
    if (id > 0 && app.state.FileLoaded && !app.state.SubtitlesOn) app.mainWindow->subtitlesOnAction->trigger();
    ChooseSubtitleTrack(app, id);
}

// The radio items of one kind's tracks, checked at the chosen one.
void addTrackItems(QMenu* menu, const QList<TrackChoice>& tracks, int chosen, const std::function<void(int)>& choose)
{
    auto group = new QActionGroup(menu);
    for (const TrackChoice& track : tracks) {
        QAction* item = menu->addAction(caption(track.label));
        item->setCheckable(true);
        item->setChecked(track.id == chosen);
        group->addAction(item);
        // Each item keeps its own track id by value.
        QObject::connect(item, &QAction::triggered, menu, [choose, id = track.id] { choose(id); });
    }
}

// The menu's items and their radio group go: the menu is made again from the tracks as they are now.
void empty(QMenu* menu)
{
    menu->clear();
    // clear() removes the actions, but the groups are the menu's children and would otherwise pile
    // up with each opening.
    qDeleteAll(menu->findChildren<QActionGroup*>(Qt::FindDirectChildrenOnly));
}

void fillAudioMenu(Moravelle& app, QMenu* menu)
{
    empty(menu);
    ReadTracks(app);
    const PlayerState& state = app.state;
    addTrackItems(menu, state.AudioTracks, state.AudioTrack, [&app](int id) { ChooseAudioTrack(app, id); });
    // A disabled placeholder, so an empty list still shows why nothing can be chosen.
    if (state.AudioTracks.isEmpty()) menu->addAction("No Audio Track")->setEnabled(false);
    menu->addSeparator();
    QAction* next = addMenuItem(menu, "nextAudioTrackAction", "Next Audio Track\t#");
    QObject::connect(next, &QAction::triggered, menu, [&app] { NextAudioTrackKey(app); });
    menu->addSeparator();
    QAction* pin = addMenuItem(menu, "pinAudioTrackAction", "Pin Current Audio Track to this File");
    QObject::connect(pin, &QAction::triggered, menu, [&app] { PinAudioTrack(app); });
    QAction* unpin = addMenuItem(menu, "unpinAudioTrackAction", "Unpin Audio Track from this File");
    QObject::connect(unpin, &QAction::triggered, menu, [&app] { UnpinAudioTrack(app); });
    // With no tracks the next and pin items are disabled; unpin stays enabled.
    for (QAction* item : {next, pin}) item->setEnabled(!state.AudioTracks.isEmpty());
}

void fillSubtitleMenu(Moravelle& app, QMenu* menu)
{
    empty(menu);
    ReadTracks(app);
    const PlayerState& state = app.state;
    // "None" is prepended with id 0, so it is checked when the subtitle track is 0.
    addTrackItems(menu, QList<TrackChoice>{{0, "None"}} + state.SubtitleTracks, state.SubtitleTrack,
                  [&app](int id) { chooseSubtitleTrack(app, id); });
    menu->addSeparator();
    QAction* next = addMenuItem(menu, "nextSubtitleTrackAction", "Next Subtitle Track\tJ");
    next->setEnabled(!state.SubtitleTracks.isEmpty());
    QObject::connect(next, &QAction::triggered, menu, [&app] { NextSubtitleTrackKey(app); });
}

} // namespace

void BuildTrackMenus(Moravelle& app, MainWindow& form)
{
    QMenu* main = form.mainMenu;
    auto audio = new QMenu("Audio Track", main);
    audio->setObjectName("audioTrackMenu");
    main->insertMenu(form.audioControlsAction, audio);
    auto subtitles = new QMenu("Subtitle Track", main);
    subtitles->setObjectName("subtitleTrackMenu");
    const QList<QAction*> items = main->actions();
    // The item after "Subtitles on/off"; if that action is last, value() gives null and the menu
    // goes to the end, and if it is absent, indexOf gives -1 and the menu goes first.
    main->insertMenu(items.value(items.indexOf(form.subtitlesOnAction) + 1), subtitles);
    QObject::connect(audio, &QMenu::aboutToShow, audio, [&app, audio] { fillAudioMenu(app, audio); });
    QObject::connect(subtitles, &QMenu::aboutToShow, subtitles, [&app, subtitles] { fillSubtitleMenu(app, subtitles); });
    QObject::connect(main, &QMenu::aboutToShow, main, [&app, audio, subtitles] {
        audio->menuAction()->setEnabled(app.state.FileLoaded);
        subtitles->menuAction()->setEnabled(app.state.FileLoaded);
    });
}

void NextAudioTrackKey(Moravelle& app) { CycleAudioTrack(app); }

void NextSubtitleTrackKey(Moravelle& app)
{
    if (!app.state.FileLoaded) return;
    ReadTracks(app);
    // Tracks are read again first so the step starts from the playing file's current tracks.
    chooseSubtitleTrack(app, NextSubtitleTrack(app.state));
}
