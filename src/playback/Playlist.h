#pragma once
// Internet-radio playlists (".pls" and ".m3u"): the movie player plays a playlist's
// first entry.

#include <QString>

namespace playback {

// Whether the address names a playlist: its path ends in ".pls" or ".m3u" (any letter
// case), or a query follows such a name.
bool isPlaylistAddress(const QString& address);

// The first entry of a playlist's text: "File1=" of a ".pls" (the lowest File number
// when the lines come in another order), else the first line of an ".m3u" that is not
// a comment. A relative entry is taken against `playlistAddress`. "" when there is none.
QString firstEntryOfPlaylist(const QString& text, const QString& playlistAddress);

// Downloads the playlist on the HTTP road (30 s) and gives its first entry; "" when the
// download fails or the text holds none.
QString firstPlaylistEntry(const QString& playlistAddress);

} // namespace playback
