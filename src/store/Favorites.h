#pragma once
// The favourite commands of the channel pane, without the window: the favourite
// button, the button that keeps the current episode as a channel of the user's own,
// and the favourites channel built from the listed video channels.

#include "store/Store.h"
#include "store/clsFeed.h"
#include "store/clsVideo.h"

#include <QList>
#include <functional>
#include <memory>

namespace store {

// The favourite button: stores the new flag in the user database; when the channel
// became a favourite, calls `reportFavorite` (the "Favorite" report) once it is stored;
// then copies the marks into the channel database (MarkFavorites). A removed favourite
// reports nothing. False (with the error box of the write) when the flag was not stored.
bool changeFavorite(const Databases& dbs, qint32 channelId, bool favorite,
                    const std::function<void()>& reportFavorite);

// Keeps the episode at the feed's CurrentIndex as a channel of the user's own: the
// next identifier counted down from the preference "customChanID" (default
// "2147483647"; the identifier given is stored back), one channel row of type "Video"
// and one feed row playing the episode's address (the feed's VideoURL followed by the
// episode's), marked as the user's favourite; the three rows are written in one
// transaction. `channel` (may be null) gives category and language. Returns the new
// channel's id, 0 when the feed has no such episode, a database file is missing or a
// write failed (then nothing is written).
qint32 saveEpisodeAsFavorite(const Databases& dbs, const clsVideo* channel, const clsFeed& feed);

// A channel named "Favorites" whose one feed lists, as its episodes, the first feed of
// every channel of `cams` whose Type is "Video" (name, address, description, picture
// address and picture of that feed).
std::shared_ptr<clsVideo> makeFavoriteCam(const QList<std::shared_ptr<clsVideo>>& cams);

} // namespace store
