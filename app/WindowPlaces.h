#pragma once
// The stored layout of the main window and the playlist editor, and keeping
// restored windows reachable.

#include <QList>
#include <QRect>
#include <QString>

// U+00A0 followed by the eight numbers (main left, top, width, height, then the
// editor's), each followed by U+00A0.
QString FormatPositions(const QRect& main, const QRect& editor);
// The two rectangles of a stored text; false when the text is empty.
bool ParsePositions(const QString& text, QRect& main, QRect& editor);

// A coordinate read from a file, kept where a place plus a size cannot overflow
// (Qt's own limit for a window's size).
int BoundedCoordinate(qint64 value);
// A width or height read from a file: one larger than all screens together is the primary
// screen's, and one too small to be seen (none at all, or negative) is raised to 50.
int BoundedExtent(qint64 value, int allScreens, int primaryScreen);

// The place moved (and shrunk if need be) so that it lies wholly on the screen.
QRect WhollyOnScreen(const QRect& place, const QRect& screen);

// A place for a window of the given size next to `main`: right of it, left, below or above,
// each moved wholly onto the screen; the first that covers the least of `main` wins.
QRect PlaceBeside(const QRect& main, const QSize& size, const QRect& screen);

// A window place moved (and shrunk if need be) wholly onto the screen that holds most of it;
// one that lies entirely off every screen goes to the primary screen's top left corner. A
// size larger than all screens together becomes the primary screen's first.
QRect KeepOnScreen(const QRect& place, const QList<QRect>& screens, const QRect& primary);
