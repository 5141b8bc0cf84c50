/*
 * Geometry helpers that work in the window's own coordinates, plus a press-tracking class that
 * turns a left press into a window move only after a real drag. All the functions are pure.
 * MoveOnDrag keeps the press point between pressed, moved and released.
 */
#include "app/WindowFrame.h"

#include <QApplication>

namespace {
constexpr int TopBandRows = 33;      // rows 0-32
constexpr int BottomBandRows = 64;   // the bottom panel and its margin
} // namespace

bool NearPanelEdge(QPoint at, QSize window)
{
    // For an 800 by 600 window, the bands are rows 0 to 32 and rows 536 to 599, across x 0 to 799.
    if (at.x() < 0 || at.x() >= window.width()) return false;
    return (at.y() >= 0 && at.y() < TopBandRows) ||
           (at.y() >= window.height() - BottomBandRows && at.y() < window.height());
}

bool WithinRowsOf(int y, const QRect& bar) { return bar.top() <= y && y <= bar.bottom(); }

QSize FittedWindowSize(QSize window, QSize pictureArea, QSize picture)
{
    QSize fitted = window;
    // The area is 800 wide and the picture 760 wide: 780 is less than 800, so the width shrinks by
    // 40. A picture 790 wide leaves the width alone.
    if (picture.width() + 20 < pictureArea.width()) fitted.rwidth() -= pictureArea.width() - picture.width();
    if (picture.height() + 5 < pictureArea.height()) fitted.rheight() -= pictureArea.height() - picture.height();
    return fitted;
}

int WheelDirection(QPoint angleDelta)
{
    // The vertical delta wins; the horizontal one is used only when there is no vertical movement.
    const int delta = angleDelta.y() != 0 ? angleDelta.y() : angleDelta.x();
    return delta > 0 ? 1 : delta < 0 ? -1 : 0;
}

void MoveOnDrag::pressed(Qt::MouseButton button, QPoint global)
{
    // A press with any other button forgets the start point, so only a left press can begin a
    // move.
    if (button == Qt::LeftButton) start_ = global;
    else start_.reset();
}

bool MoveOnDrag::moved(Qt::MouseButtons buttons, QPoint global)
{
    if (!start_ || !(buttons & Qt::LeftButton)) return false;
    if ((global - *start_).manhattanLength() < QApplication::startDragDistance()) return false;
    // The start point is cleared so that a single press returns true only once.
    start_.reset();
    return true;
}
