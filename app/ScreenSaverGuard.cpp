/*
 * Keeps the screensaver inhibited only while a file with a picture plays and the main window is
 * open, re-checking that on each status change, file open and close.
 */
#include "app/ScreenSaverGuard.h"

#include "app/MainWindow.h"
#include "platform/ScreenSaver.h"
#include "playback/PlaybackWatch.h"

ScreenSaverGuard::ScreenSaverGuard(ScreenSaver& screenSaver, PlaybackWatch& watch, MainWindow& window)
    : screenSaver_(screenSaver), watch_(watch)
{
    connect(&watch, &PlaybackWatch::statusChanged, this, &ScreenSaverGuard::follow);
    connect(&watch, &PlaybackWatch::fileOpened, this, &ScreenSaverGuard::follow);
    connect(&window, &MainWindow::closed, this, [this] {
        closed_ = true;
        follow();
    });
}

void ScreenSaverGuard::follow()
{
    const bool wanted = !closed_ && watch_.status() == PlaybackWatch::Status::Playing && watch_.hasPicture();
    // Only changes of the wanted state reach the screensaver, so inhibit and release alternate.
    if (wanted == held_) return;
    held_ = wanted;
    if (wanted) screenSaver_.inhibit("Playing a video");
    else screenSaver_.release();
}
