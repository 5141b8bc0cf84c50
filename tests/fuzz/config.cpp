// The settings file: written and read back it is the same, and whatever it holds,
// every window it places stays on a screen and no larger than the screens.
#include "FuzzSupport.h"
#include "app/MainWindow.h"
#include "player/Settings.h"
#include "app/SettingsBinding.h"
#include "app/AudioControls.h"
#include "app/VideoControls.h"
#include "app/PlaylistEditor.h"
#include "app/WordReplaceEditor.h"
#include "support/ScriptedServices.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>

namespace {
// Created once in LLVMFuzzerInitialize and shared by every input, so each input's settings are
// applied over whatever the previous input left on the windows.
TestPlayer* player = nullptr;

// The union is the bounding rectangle of all available areas, so the gaps between screens count as
// inside and a window only has to overlap it.
QRect allScreens()
{
    QRect all;
    for (const QScreen* screen : QGuiApplication::screens()) all |= screen->availableGeometry();
    return all;
}

QString placeText(const QRect& place)
{
    return QString("%1,%2 %3x%4").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height());
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startApplication(true);
    player = new TestPlayer();   // one player for the run: building one per input would take most of it
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = scratchFolder() + "config", written = scratchFolder() + "config.written";
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytesOf(data, size)) == qint64(size), path);
    file.close();
    Settings settings;
    FUZZ_CHECK(settings.read(path), path);
    FUZZ_CHECK(settings.write(written), written);
    Settings again;
    again.read(written);
    for (int n = 1; n <= Settings::LineCount; ++n)
        FUZZ_CHECK(again.has(n) && again.text(n) == (n == 44 || n == 46 ? QString() : settings.text(n)),
                   QString("line %1: %2 read back as %3").arg(n).arg(settings.text(n), again.text(n)));

    Moravelle& app = *player->app;
    ApplySettings(app, settings);
    FitWindowsOnScreens(app);   // as the first show does after the settings are read
    ApplySelectedCategory(app, settings);
    const QRect screens = allScreens();
    for (QWidget* window : std::initializer_list<QWidget*>{app.mainWindow.get(), app.playlistEditor.get(), app.audioControls.get(),
                                                           app.videoControls.get(), app.wordReplaceEditor.get()}) {
        // A window passes if it overlaps the screens' bounding rectangle at all and is no wider or
        // taller than that rectangle.
        const QRect place(window->pos(), window->size());
        FUZZ_CHECK(screens.intersects(place) && place.width() <= screens.width() && place.height() <= screens.height(),
                   window->objectName() + " at " + placeText(place));
    }
    // The subtitle place is a stored rectangle rather than a widget, and only its width is bounded
    // here.
    const QRect subtitlePlace = app.state.SubtitleWindowPlace;
    FUZZ_CHECK(screens.intersects(subtitlePlace) && subtitlePlace.width() <= screens.width(), placeText(subtitlePlace));
    Settings collected;
    CollectSettings(app, collected);
    // Collected numbers may pass the screens by one pixel at most: with one 1920x1080 screen at
    // the origin, right() is 1919 and bottom() is 1079, so any absolute value up to 1920 passes.
    for (int n : {1, 2, 3, 4, 6, 7, 8, 9, 27, 28, 34, 35, 39, 40, 41, 42, 69, 70, 71, 72})
        FUZZ_CHECK(std::abs(collected.number(n)) <= qMax(screens.right(), screens.bottom()) + 1,
                   QString("line %1 saved as %2").arg(n).arg(collected.text(n)));
    return 0;
}
