#pragma once
// No screensaver and no blanking while a file with a picture plays: held when it plays, handed
// back on pause, stop, the end of the file and close. Audio files leave the screensaver alone.

#include <QObject>

class ScreenSaver;
class PlaybackWatch;
class MainWindow;

class ScreenSaverGuard : public QObject {
    Q_OBJECT
public:
    ScreenSaverGuard(ScreenSaver& screenSaver, PlaybackWatch& watch, MainWindow& window);

private:
    void follow();

    ScreenSaver& screenSaver_;
    PlaybackWatch& watch_;
    bool held_ = false, closed_ = false;
};
