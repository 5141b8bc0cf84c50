/*
 * Reads an audio file's title, artist, album and cover file into the player state when the file
 * opens, and marks which file they belong to in TagsFile. KeepEmbeddedCover and ShownName check
 * TagsFile before using the tags. A cover that exists only inside the file is written to the cache
 * later, through WriteCoverArt, once the engine has a picture.
 */
#include "playback/AudioTags.h"

#include "platform/MediaPlayer.h"
#include "platform/Utilities.h"
#include "player/Player.h"

#include <QCryptographicHash>
#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>
#include <QStringList>

void ReadAudioTags(Player& app, const QString& file)
{
    PlayerState& state = app.state;
    MediaPlayer& player = app.player();
    // Any video stream makes the file a film: its tags are cleared and it has no cover file.
    const bool audio = player.videoStreamCount() == 0;
    const MediaTags tags = audio ? player.tags() : MediaTags();
    state.TagsFile = file;
    state.TagTitle = tags.title.simplified();
    state.TagArtist = tags.artist.simplified();
    state.TagAlbum = tags.album.simplified();
    state.CoverArtFile = audio ? player.coverArtFile() : QString();
    // The flag asks KeepEmbeddedCover to save the engine's picture, and is raised only when no
    // cover file exists.
    state.CoverArtUnwritten = audio && state.CoverArtFile.isEmpty() && player.pictureIsCoverArt();
}

QString WriteCoverArt(const QImage& cover, const QString& file, const QString& folder)
{
    // The folder is joined to the name as given, so it has to end with a separator, as "covers/"
    // does.
    if (cover.isNull() || folder.isEmpty() || !QDir().mkpath(folder)) return {};
    const QString name =
        folder + QCryptographicHash::hash(file.toUtf8(), QCryptographicHash::Sha1).toHex() + ".jpg";
    QSaveFile out(name);   // a reader never sees half a picture
    if (!out.open(QIODevice::WriteOnly)) return {};
    QImageWriter writer(&out, "jpeg");
    writer.setQuality(90);
    if (!writer.write(cover) || !out.commit()) return {};
    return name;
}

void KeepEmbeddedCover(Player& app)
{
    PlayerState& state = app.state;
    // The tags must belong to the file that is open now, or the picture would be cached under the
    // wrong file's name.
    if (!state.CoverArtUnwritten || !state.FileLoaded || state.CurrentFile != state.TagsFile) return;
    // The engine's picture at its own size is the cover itself.
    const QImage cover = app.player().currentFrame();
    if (cover.isNull()) return;   // not decoded yet: asked again at the next change
    state.CoverArtUnwritten = false;   // one try: a cache that cannot be written stays so
    const QString& cache = app.services.cacheFolder;
    state.CoverArtFile = WriteCoverArt(cover, state.CurrentFile, cache.isEmpty() ? QString() : cache + "covers/");
}

QString ShownName(const PlayerState& state, const QString& file)
{
    const QString name = NameOfPath(file);
    if (file != state.TagsFile || (state.TagTitle.isEmpty() && state.TagArtist.isEmpty() && state.TagAlbum.isEmpty()))
        return name;
    QStringList parts{state.TagTitle.isEmpty() ? name : state.TagTitle};
    for (const QString& part : {state.TagArtist, state.TagAlbum})
        if (!part.isEmpty()) parts << part;
    return parts.join(" - ");
}
