#pragma once
// The player choice's decision table: which player shows a feed record, read from its
// type flags and (for a video feed) the markers in its address. A pure rule over the
// record; modTV::launchFeed carries out the row it gives.

#include <QString>

struct clsFeed;

namespace playback {

enum class PlayerRow {
    Movie = 1,            // a video address with a movie marker: the movie player
    WindowsMediaPage = 2, // a video address with a Windows Media marker: its embed page
    VideoHandOff = 3,     // any other video address: the web player loads it
    EmbedPage = 4,        // a web feed's embed code: the embed page
    PageHandOff = 5,      // a web page not to be searched: the web player loads it
    ObjectSearch = 6,     // a web page searched for a player, else loaded as it is
    NoPlayer = 7,         // neither a video nor a web feed
};

PlayerRow playerRow(const clsFeed& feed);

// Whether a feed's address field holds embed code rather than an address (row 4).
bool holdsEmbedCode(bool video, bool web, bool embed);
bool holdsEmbedCode(const clsFeed& feed);

// A feed's address field as it is played: an address has every blank written "%20";
// embed code stays as the directory sent it.
QString addressField(const QString& field, bool embedCode);

} // namespace playback
