/*
 * Saves a JPEG snapshot of the playing film into a folder on the desktop. Snapshot takes the
 * engine's frame at film size when SnapshotAtFilmSize is set; otherwise it grabs the picture's
 * screen area through ScreenShot, which falls back to the engine's frame when the grab reads all
 * black. The picture is encoded in memory before anything is written, the file gets a clock-based
 * name from SnapshotFileName, and the folder is opened afterwards only when no window already
 * shows it.
 */
#include "desktop/Snapshot.h"

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/MediaPlayer.h"
#include "platform/ScreenCapture.h"
#include "platform/Shell.h"
#include "player/Player.h"
#include "player/PlayerView.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

namespace {

constexpr int JpegQuality = 80;

bool uniformlyBlack(const QImage& picture)
{
    // In RGB32 each pixel is one 32-bit word; the 0xffffff mask ignores the top byte, so only
    // colour counts. A picture with no pixels counts as black.
    const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width(); ++x)
            if (line[x] & 0xffffff) return false;
    }
    return true;
}

void notSaved(Player& app, const QString& reason) { app.dialogs().showInfo("Snapshot not saved: " + reason); }

} // namespace

QString SnapshotFolder(const QString& desktop) { return desktop + "/DazirEzida"; }

QString SnapshotFileName(const QString& folder, const QDateTime& when, const std::function<bool(const QString&)>& taken)
{
    // Named to the second; another snapshot in the same second becomes "…-2.jpg", then "…-3.jpg",
    // for as long as taken says a name is used.
    const QString stem = folder + "/Quillsnap-" + when.toString("yyyy.MM.dd-HH.mm.ss");
    QString name = stem + ".jpg";
    for (int n = 2; taken(name); ++n) name = stem + "-" + QString::number(n) + ".jpg";
    return name;
}

QRect CaptureRect(const QRect& outer, const QSize& client, const QPoint& areaInClient, const QRect& playerInArea)
{
    // Half the width difference is one side border, and the rest of the height difference after
    // the bottom border is the title bar. E.g. an outer frame of 1000×800 at (100,50) with a
    // 990×770 client gives border 5 and top 25, so a player at (10,0) in an area at (0,30) starts
    // at (115,105).
    const int border = quint16((outer.width() - client.width()) / 2);
    const int top = quint16(outer.height() - client.height() - border);
    return QRect(outer.left() + border + areaInClient.x() + playerInArea.x(),
                 outer.top() + top + areaInClient.y() + playerInArea.y(), playerInArea.width(), playerInArea.height());
}

QImage ScreenShot(Player& app, const QRect& area)
{
    if (area.isEmpty()) return {};
    const QImage shown = app.services.screen ? app.services.screen->grab(area) : QImage();
    // The engine's frame is fetched only when the grab failed or came out black.
    const QImage frame = shown.isNull() || uniformlyBlack(shown) ? app.player().currentFrame() : QImage();
    // Under XWayland the X server reads black where the compositor draws: the engine's frame shows the film.
    if (!shown.isNull() && (frame.isNull() || uniformlyBlack(frame))) return shown;
    // Neither source gave a picture.
    if (frame.isNull()) return {};
    // Stretched to the area's size with aspect ratio ignored, so the frame has the same dimensions
    // as a grab would.
    return frame.scaled(area.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void Snapshot(Player& app)
{
    if (!app.state.FileLoaded) return;
    // The film's own frame needs no picture on screen; without one (a sound file) the picture shown is taken.
    const QImage filmFrame = app.state.SnapshotAtFilmSize ? app.player().currentFrame() : QImage();
    const QRect area = app.view().pictureOnScreen();
    if (filmFrame.isNull() && area.isEmpty()) return;   // a picture of no pixels is no picture
    bool folderShown = false;   // a window with that title is taken to show the folder already
    for (const QString& title : app.services.shell->windowTitles())
        if (FindText("DazirEzida", title, 1) > 0) folderShown = true;
    const QString folder = SnapshotFolder(app.services.desktopFolder);
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) return notSaved(app, "the folder " + folder + " cannot be created.");
    const QString file =
        SnapshotFileName(folder, app.services.clock->now(), [](const QString& name) { return QFileInfo::exists(name); });

    QImage picture = filmFrame;
    if (picture.isNull()) {
        app.view().bringToFront();   // nothing may cover the picture
        picture = ScreenShot(app, area);
    }
    if (picture.isNull()) return notSaved(app, "there is no picture to take.");
    // Encoded in memory first, so an encoder failure writes nothing to disk.
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(JpegQuality);
    if (!writer.write(picture)) return notSaved(app, writer.errorString());
    QSaveFile out(file);   // a full disk leaves no broken file behind
    // A short write counts as a failure, just like a failed open or commit.
    if (!out.open(QIODevice::WriteOnly) || out.write(jpeg) != jpeg.size() || !out.commit())
        return notSaved(app, out.errorString());

    // Uses the folderShown value found before saving.
    if (app.state.OpenImageAfter && !folderShown) app.services.shell->showInFolder(file);
    app.view().flash("Image Saved To Desktop as.. " + NameOfPath(file));
}
