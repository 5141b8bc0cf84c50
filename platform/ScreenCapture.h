#pragma once
// Reading what the screen shows, behind a seam so that tests give the picture.

#include <QImage>
#include <QRect>

class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    // The pixels of the area in screen coordinates; a null image where the screen cannot be read.
    virtual QImage grab(const QRect& area) = 0;
};

// The X server's screen; Wayland and the headless platforms give no one program the screen.
class DesktopScreenCapture : public ScreenCapture {
public:
    QImage grab(const QRect& area) override;
};
