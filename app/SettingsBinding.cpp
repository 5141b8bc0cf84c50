#include "app/SettingsBinding.h"

#include "app/MainWindow.h"
#include "library/LibraryRecord.h"
#include "app/Moravelle.h"
#include "player/Settings.h"
#include "app/WindowPlaces.h"
#include "app/AudioControls.h"
#include "app/VideoControls.h"
#include "app/PlaylistEditor.h"
#include "platform/MediaPlayer.h"
#include "app/WordReplaceEditor.h"
#include "app/SubtitleWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QSlider>

namespace {

// Larger subtitles than this are no longer text on a screen (and take long to draw).
constexpr int LargestSubtitleSize = 200;

// A line bound to a value: how the value is applied from the line and taken into it.
struct Binding {
    // The settings line read and written; the list is not sorted by it (43 and 51–57 come before
    // 45), so apply runs in list order.
    int line;
    std::function<void(const Settings&)> apply;
    std::function<void(Settings&)> collect;
};

// The setter and getter are copied into both lambdas, so the binding does not depend on the
// caller's function objects.
Binding number(int line, std::function<void(int)> set, std::function<int()> get)
{
    return {line, [=](const Settings& s) { set(s.number(line)); }, [=](Settings& s) { s.setNumber(line, get()); }};
}

Binding text(int line, std::function<void(const QString&)> set, std::function<QString()> get)
{
    return {line, [=](const Settings& s) { set(s.text(line)); }, [=](Settings& s) { s.setText(line, get()); }};
}

// Binds a checkable action's checked state to a flag line.
Binding check(int line, QAction* item)
{
    return {line, [=](const Settings& s) { item->setChecked(s.flag(line)); },
            [=](Settings& s) { s.setFlag(line, item->isChecked()); }};
}

// QSlider clamps setValue to its range, so a stored number out of range lands at the nearer end;
// refresh, when given, runs after each apply so the labels follow the bar.
Binding slider(int line, QSlider* bar, std::function<void()> refresh = {})
{
    return {line,
            [=](const Settings& s) {
                bar->setValue(s.number(line));
                if (refresh) refresh();
            },
            [=](Settings& s) { s.setNumber(line, bar->value()); }};
}

QList<QRect> screenPlaces()
{
    QList<QRect> places;
    // Available geometry leaves out the areas the desktop reserves; with no screens the list is
    // empty.
    for (const QScreen* screen : QGuiApplication::screens()) places << screen->availableGeometry();
    return places;
}

QRect primaryPlace()
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    // With no primary screen the place is a null rectangle.
    return primary ? primary->availableGeometry() : QRect();
}

// A width or height from the file, no larger than the screens hold.
int boundedExtent(qint64 value, bool horizontal)
{
    QRect all;
    // Starts from a null QRect, which the first union replaces, giving the bounding box of all
    // screens: two 1920x1080 screens side by side give a width of 3840.
    for (const QRect& screen : screenPlaces()) all |= screen;
    const QRect primary = primaryPlace();
    return horizontal ? BoundedExtent(value, all.width(), primary.width()) : BoundedExtent(value, all.height(), primary.height());
}

// Four lines (left, top, width, height) of a window's place, each applied as it is read.
QList<Binding> place(int first, QWidget* window)
{
    // Part 0..3 selects x, y, width or height, the same order as the four lines.
    auto get = [window](int part) {
        const int values[] = {window->x(), window->y(), window->width(), window->height()};
        return values[part];
    };
    QList<Binding> lines;
    for (int part = 0; part < 4; ++part)
        lines << Binding{first + part,
                         [=](const Settings& s) {
                             // Each line starts from the window's current rectangle and changes
                             // only its own part, so a line missing from the file leaves that part
                             // as it is.
                             QRect r(window->pos(), window->size());
                             const int v = s.number(first + part);
                             if (part == 0) r.moveLeft(BoundedCoordinate(v));
                             if (part == 1) r.moveTop(BoundedCoordinate(v));
                             if (part == 2) r.setWidth(boundedExtent(v, true));
                             if (part == 3) r.setHeight(boundedExtent(v, false));
                             window->move(r.topLeft());
                             window->resize(r.size());
                         },
                         [=](Settings& s) { s.setNumber(first + part, get(part)); }};
    return lines;
}

QList<Binding> bindings(Moravelle& app)
{
    PlayerState& st = app.state;
    MainWindow& form = *app.mainWindow;
    PlaylistEditor& editor = *app.playlistEditor;
    AudioControls& audio = *app.audioControls;
    VideoControls& video = *app.videoControls;
    MediaPlayer& player = app.player();
    // Stores through a 16-bit variable, so out-of-range numbers wrap: 70000 becomes 4464 and -1
    // becomes 65535.
    auto u16 = [](quint16& variable) {
        return std::pair{std::function<void(int)>([&variable](int v) { variable = quint16(v); }),
                         std::function<int()>([&variable] { return int(variable); })};
    };
    auto num16 = [&](int line, quint16& variable) {
        auto [set, get] = u16(variable);
        return number(line, set, get);
    };
    auto str = [](int line, QString& variable) {
        return text(line, [&variable](const QString& v) { variable = v; }, [&variable] { return variable; });
    };
    auto audioLabels = [&audio] { audio.RefreshSliderLabels(); };
    auto videoLabels = [&video] { video.RefreshSliderLabels(); };

    QList<Binding> all = place(1, &form);
    all << Binding{5,
                   [&](const Settings& s) {
                       form.VolBar->setValue(s.number(5));
                       editor.VolBar->setValue(s.number(5));
                   },
                   [&](Settings& s) { s.setNumber(5, form.VolBar->value()); }};
    all << place(6, &editor);
    all << Binding{10,
                   [&](const Settings& s) {
                       // An empty device text is not applied, so the player keeps its current
                       // output device.
                       if (!s.text(10).isEmpty()) player.setOutputDevice(s.text(10));
                   },
                   [&](Settings& s) { s.setText(10, player.outputDevice()); }};
    // The search's results are not kept: the next start shows History in their place.
    all << Binding{11, {}, [&](Settings& s) {
        const int shown = editor.CatBox->currentRow();
        s.setNumber(11, shown == editor.searchRow() ? 0 : shown);
    }};
    // A name the settings file cannot hold is not kept: it would shift every later line.
    all << text(12, [&st](const QString& v) { st.CurrentFile = v; },
                [&st] { return RecordableName(st.CurrentFile) ? st.CurrentFile : QString(); })
        << num16(13, st.SkipForwardSeconds) << num16(14, st.SkipBackSeconds)
        << num16(15, st.JumpForwardSeconds) << num16(16, st.JumpBackSeconds) << num16(17, st.StartupAspectMode);
    SubtitleWindow& subtitle = *app.subtitleWindow;
    auto setFont = [&subtitle](auto change) {
        QFont font = subtitle.subtitleFont();
        QColor colour = subtitle.subtitleColour();
        change(font, colour);
        subtitle.setSubtitleFont(font, colour);
    };
    all << text(18, [=](const QString& v) { setFont([&](QFont& f, QColor&) { f.setFamily(v); }); },
                [&] { return subtitle.subtitleFont().family(); })
        << number(19, [=](int v) { setFont([&](QFont& f, QColor&) { f.setPointSize(qBound(1, v, LargestSubtitleSize)); }); },
                  [&] { return subtitle.subtitleFont().pointSize(); })
        // The colour as a Windows colour value: red in the low byte, blue in the high one.
        << number(20, [=](int v) { setFont([&](QFont&, QColor& c) { c = QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }); },
                  [&] {
                      // Red 255, green 128, blue 0 give 255 | 32768 = 33023, and applying 33023
                      // gives back 255, 128, 0.
                      const QColor c = subtitle.subtitleColour();
                      return c.red() | (c.green() << 8) | (c.blue() << 16);
                  });
    all << Binding{21, [&](const Settings& s) { st.OpenEditorOnStart = s.flag(21); },
                   [&](Settings& s) { s.setFlag(21, st.OpenEditorOnStart); }};
    all << check(22, form.OpenImageAfter) << check(23, editor.SavetoHistory) << check(24, editor.ClosePlaylist)
        << str(25, st.StoredPositions[0]) << str(26, st.StoredPositions[1]);
    all << number(27, [&](int v) { audio.move(BoundedCoordinate(v), audio.y()); }, [&] { return audio.x(); })
        << number(28, [&](int v) { audio.move(audio.x(), BoundedCoordinate(v)); }, [&] { return audio.y(); })
        << slider(29, audio.BalanceSlider, audioLabels) << slider(30, audio.BassSlider, audioLabels)
        << slider(31, audio.AmpSlider, audioLabels) << slider(32, audio.TriDSlider, audioLabels)
        << slider(33, audio.SpeedSlider, audioLabels);
    all << number(34, [&](int v) { video.move(BoundedCoordinate(v), video.y()); }, [&] { return video.x(); })
        << number(35, [&](int v) { video.move(video.x(), BoundedCoordinate(v)); }, [&] { return video.y(); })
        << slider(36, video.ColourSlider, videoLabels) << slider(37, video.BrightnessSlider, videoLabels)
        << slider(38, video.DarknessSlider, videoLabels);
    QRect& subtitlePlace = st.SubtitleWindowPlace;
    all << number(39, [&](int v) { subtitlePlace.moveLeft(BoundedCoordinate(v)); }, [&] { return subtitlePlace.x(); })
        << number(40, [&](int v) { subtitlePlace.moveTop(BoundedCoordinate(v)); }, [&] { return subtitlePlace.y(); })
        << number(41, [&](int v) { subtitlePlace.setWidth(boundedExtent(v, true)); }, [&] { return subtitlePlace.width(); })
        << number(42, [&](int v) { subtitlePlace.setHeight(boundedExtent(v, false)); }, [&] { return subtitlePlace.height(); });
    all << check(43, form.subtitleWindowModeAction) << check(51, form.topLeft) << check(52, form.topRight)
        << check(53, form.BotLeft) << check(54, form.BotRight) << check(55, form.Outline)
        << check(56, form.SubtitlesUpHigh) << check(57, form.subtitlesOnAction);
    all << number(45, [&](int v) { editor.setLeftPaneWidth(boundedExtent(v, true)); }, [&] { return editor.leftPaneWidth(); });
    all << Binding{47, [&](const Settings& s) { video.ResetZoom->setChecked(s.flag(47)); },
                   [&](Settings& s) { s.setFlag(47, video.ResetZoom->isChecked()); }};
    all << check(48, editor.preserveMaxElapsed) << check(49, editor.resetElapsed);
    all << Binding{50, [&](const Settings& s) { st.CodecReminder = s.flag(50); },
                   [&](Settings& s) { s.setFlag(50, st.CodecReminder); }};
    all << check(58, form.UpDownArrows) << str(59, st.LastUpdateCheckText)
        << number(60, [&](int v) { st.LastUpdateCheckDay = v; }, [&] { return st.LastUpdateCheckDay; })
        << check(61, form.Daily) << check(62, form.Weekly) << check(63, form.Monthly) << check(64, form.Never);
    all << Binding{65, [&](const Settings& s) { form.programNameLabel->setToolTip(s.flag(65) ? "Please do not press this button." : QString()); },
                   [&](Settings& s) { s.setFlag(65, !form.programNameLabel->toolTip().isEmpty()); }};
    all << text(66, [&](const QString& v) { st.PlaylistFolderPath = v; },
                [&] { return app.store.folderPath(); }) << str(67, st.VideoExtensions) << str(68, st.AudioExtensions);
    all << place(69, app.wordReplaceEditor.get());
    all << str(73, st.AssociationSelection) << str(74, st.UserName) << check(75, editor.ShowFileTypes)
        << check(76, editor.ShowNewFiles) << num16(77, st.NewFilesThreshold)
        << check(78, form.ShowProgressBaronFullscreen);
    // These lines are named by Settings constants rather than numbers.
    all << check(Settings::ResumeOpenedFiles, form.resumeOpenedFilesAction) << check(Settings::PlayThroughList, form.playThroughListAction);
    all << check(Settings::SnapshotAtFilmSize, form.SnapshotAtFilmSize);
    all << check(Settings::SkipRangesAutomatically, form.skipRangesAutomaticallyAction);
    all << check(Settings::NightMode, form.nightModeAction);
    all << check(Settings::HideWatchedFiles, editor.HideWatchedFiles);
    return all;
}

} // namespace

void ApplySettings(Moravelle& app, const Settings& settings)
{
    // A line the file lacks is not applied, so its window or variable keeps its current value.
    for (const Binding& binding : bindings(app))
        if (binding.apply && settings.has(binding.line)) binding.apply(settings);
    app.playlistEditor->placed = settings.has(6);
    // Lines that refresh whether they were read or not.
    app.audioControls->RefreshSliderLabels();
    app.videoControls->RefreshSliderLabels();
}

void FitWindowsOnScreens(Moravelle& app)
{
    // A window restored onto a screen that is gone, larger than the screens or partly off them
    // (the first run's place on a small screen too) comes back wholly onto a screen.
    const QList<QRect> screens = screenPlaces();
    const QRect primary = primaryPlace();
    // The place is fitted in the state first and the window then takes it, so the two agree.
    app.state.SubtitleWindowPlace = KeepOnScreen(app.state.SubtitleWindowPlace, screens, primary);
    app.subtitleWindow->setGeometry(app.state.SubtitleWindowPlace);
    // The same screen list and primary place are used for every window.
    for (QWidget* window : std::initializer_list<QWidget*>{app.mainWindow.get(), app.playlistEditor.get(), app.audioControls.get(),
                                                           app.videoControls.get(), app.wordReplaceEditor.get()}) {
        const QRect place = KeepOnScreen(QRect(window->pos(), window->size()), screens, primary);
        window->move(place.topLeft());
        // The window is only resized when fitting changed its size.
        if (place.size() != window->size()) window->resize(place.size());
    }
}

void ApplySelectedCategory(Moravelle& app, const Settings& settings)
{
    if (settings.has(11)) app.playlistEditor->CatBox->setCurrentRow(settings.number(11));
}

void CollectSettings(Moravelle& app, Settings& settings)
{
    // Where the desktop places the windows their corners read back as nothing the user chose:
    // the corners read stay for the next run under a desktop that keeps them; sizes are taken.
    const QList<int> corners = {1, 2, 6, 7, 27, 28, 34, 35, 39, 40, 69, 70};
    for (const Binding& binding : bindings(app))
        if (!(app.services.desktopPlacesWindows && corners.contains(binding.line) && settings.has(binding.line)))
            binding.collect(settings);
}
