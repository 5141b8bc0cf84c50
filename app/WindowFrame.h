#pragma once
// Measures of our frameless windows: their outer rectangle is their client
// area, so bands and fits are taken from the window's own edges.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

// The pointer (relative to the window's top left) lies in the band along the top
// or bottom edge where the covered panels slide in, outermost rows included.
bool NearPanelEdge(QPoint at, QSize window);

// y (window coordinates) lies within the rows of a bar (window coordinates).
bool WithinRowsOf(int y, const QRect& bar);

// The window size that fits the picture: each side shrinks by the picture area's
// spare room when that is worth it (over 20 pixels across, over 5 down); it never grows.
QSize FittedWindowSize(QSize window, QSize pictureArea, QSize picture);

// +1 or -1 for one wheel notch on whichever axis it came (an Alt wheel comes
// horizontally on X11), 0 for none.
int WheelDirection(QPoint angleDelta);

// A press that becomes a window move only once the left button is held and the
// pointer has travelled the platform's drag distance; a click moves nothing.
class MoveOnDrag {
public:
    void pressed(Qt::MouseButton button, QPoint global);
    // True once, when the move should be handed to the window manager.
    bool moved(Qt::MouseButtons buttons, QPoint global);
    void released() { start_.reset(); }

private:
    std::optional<QPoint> start_;
};
