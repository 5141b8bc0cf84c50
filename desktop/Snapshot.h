#pragma once
// Snapshots: the player's picture as a JPEG file in the "DazirEzida" folder on the desktop.

#include <QDateTime>
#include <QImage>
#include <QRect>
#include <QString>
#include <functional>

struct Player;

QString SnapshotFolder(const QString& desktop);
// The folder's file for a snapshot taken at `when`; a name already taken in that
// second gets "-2", "-3", ... before ".jpg".
QString SnapshotFileName(const QString& folder, const QDateTime& when, const std::function<bool(const QString&)>& taken);
// The player's place on the screen: the window's outer place and its client size give the
// frame's borders; the picture area sits in the client and the player in the picture area.
QRect CaptureRect(const QRect& outer, const QSize& client, const QPoint& areaInClient, const QRect& playerInArea);
// What the screen shows in the area, or where the screen cannot be read (or reads all black
// while the engine's frame is not) the engine's frame stretched over the area as the picture
// is; null for an empty area or no picture.
QImage ScreenShot(Player& app, const QRect& area);
// Saves the picture of the player area, opens its folder when asked, and says so.
void Snapshot(Player& app);
