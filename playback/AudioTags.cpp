#include "playback/AudioTags.h"

#include "platform/MediaPlayer.h"
#include "platform/Utilities.h"
#include "player/Player.h"

#include <QStringList>

void ReadAudioTags(Player& app, const QString& file)
{
    PlayerState& state = app.state;
    MediaPlayer& player = app.player();
    const bool audio = player.videoStreamCount() == 0;
    const MediaTags tags = audio ? player.tags() : MediaTags();
    state.TagsFile = file;
    state.TagTitle = tags.title.simplified();
    state.TagArtist = tags.artist.simplified();
    state.TagAlbum = tags.album.simplified();
    state.CoverArtFile = audio ? player.coverArtFile() : QString();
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
