/*
 * Turns the main window's and the editor's rectangles into a separated text and back, and keeps
 * restored places within sane bounds. Parsed numbers go through BoundedCoordinate first.
 * KeepOnScreen then picks the screen that overlaps a place most and uses WhollyOnScreen to move
 * and shrink the place onto it. PlaceBeside tries four spots around the main window and keeps the
 * one that covers it least.
 */
#include "app/WindowPlaces.h"
#include "platform/Utilities.h"

#include <algorithm>

namespace {
constexpr int FarthestPlace = (1 << 24) - 1;   // QWIDGETSIZE_MAX
constexpr int SmallestExtent = 50;              // a window this small can still be seen and grabbed

// Uniting into the default null rectangle gives the bounding box of all the screens.
QRect boundsOf(const QList<QRect>& screens)
{
    QRect all;
    for (const QRect& screen : screens) all |= screen;
    return all;
}
} // namespace

QString FormatPositions(const QRect& main, const QRect& editor)
{
    QString text = FieldSeparator;
    for (int value : {main.x(), main.y(), main.width(), main.height(), editor.x(), editor.y(), editor.width(),
                      editor.height()})
        text += IntToText(value) + FieldSeparator;
    return text;
}

bool ParsePositions(const QString& text, QRect& main, QRect& editor)
{
    if (text.isEmpty()) return false;
    const QStringList f = SplitFields(text, 20);
    // All eight fields, widths and heights included, are bounded as coordinates here. The size
    // limits are applied later by KeepOnScreen.
    auto at = [&](int i) { return BoundedCoordinate(TextToInt(f[i])); };
    main = QRect(at(0), at(1), at(2), at(3));
    editor = QRect(at(4), at(5), at(6), at(7));
    return true;
}

int BoundedCoordinate(qint64 value) { return int(std::clamp<qint64>(value, -FarthestPlace, FarthestPlace)); }

int BoundedExtent(qint64 value, int allScreens, int primaryScreen)
{
    // With screens 3840 wide together and a primary 1920 wide, a width of 5000 becomes 1920 and a
    // width of 30 becomes 50. A total of 0 or less skips the first rule.
    if (allScreens > 0 && value > allScreens) return primaryScreen;
    return int(std::clamp<qint64>(value, SmallestExtent, FarthestPlace));
}

QRect KeepOnScreen(const QRect& place, const QList<QRect>& screens, const QRect& primary)
{
    if (screens.isEmpty()) return place;
    const QRect all = boundsOf(screens);
    const QRect sized(place.topLeft(), QSize(BoundedExtent(place.width(), all.width(), primary.width()),
                                             BoundedExtent(place.height(), all.height(), primary.height())));
    QRect home = primary;
    qint64 largestShare = 0;
    // The screen sharing the largest area with the place becomes home. Ties keep the earlier
    // screen, and no overlap at all keeps the primary.
    for (const QRect& screen : screens) {
        const QRect shared = screen.intersected(sized);
        const qint64 share = qint64(shared.width()) * shared.height();
        if (share > largestShare) {
            home = screen;
            largestShare = share;
        }
    }
    // A place that overlaps no screen keeps its size but starts at the primary's top left corner.
    const QRect start = largestShare > 0 ? sized : QRect(primary.topLeft(), sized.size());
    return WhollyOnScreen(start, home);
}

QRect WhollyOnScreen(const QRect& place, const QRect& screen)
{
    // The size is cut to the screen first, so the clamp bounds are never inverted. Given right()
    // equals left + width − 1, a 400-wide place at x 1700 on a screen spanning 0 to 1919 lands at
    // x 1520.
    const QSize size = place.size().boundedTo(screen.size());
    const int x = qBound(screen.left(), place.x(), screen.right() + 1 - size.width());
    const int y = qBound(screen.top(), place.y(), screen.bottom() + 1 - size.height());
    return QRect(QPoint(x, y), size);
}

QRect PlaceBeside(const QRect& main, const QSize& size, const QRect& screen)
{
    // The four candidates are tried in this order: right of main, left, below, above.
    const QPoint corners[] = {{main.right() + 1, main.top()}, {main.left() - size.width(), main.top()},
                              {main.left(), main.bottom() + 1}, {main.left(), main.top() - size.height()}};
    QRect best;
    qint64 leastCovered = -1;
    for (const QPoint& corner : corners) {
        const QRect place = WhollyOnScreen(QRect(corner, size), screen);
        const QRect covered = place.intersected(main);
        const qint64 area = qint64(covered.width()) * covered.height();
        // A leastCovered of −1 makes the first candidate win outright. The strict comparison then
        // keeps the earlier candidate on ties.
        if (leastCovered < 0 || area < leastCovered) {
            best = place;
            leastCovered = area;
        }
    }
    return best;
}
