#include "playback/PlayerChoice.h"

#include "platform/Text.h"
#include "store/clsFeed.h"

#include <QStringList>

namespace playback {

namespace {

// Tested on the address in this order; the first one found decides that a list matches.
const QStringList kMovieMarkers = {QStringLiteral(".mov"), QStringLiteral(".mp4"),
                                   QStringLiteral("rtsp://"), QStringLiteral(".pls")};
const QStringList kWindowsMediaMarkers = {QStringLiteral("mms://"), QStringLiteral(".asf"),
                                          QStringLiteral("asx")};

bool matchesAny(const QString& url, const QStringList& markers) {
    for (const QString& m : markers)
        if (fw::contains(url, m)) return true;
    return false;
}

} // namespace

PlayerRow playerRow(const clsFeed& feed) {
    if (feed.Video) {
        if (matchesAny(feed.URL, kMovieMarkers)) return PlayerRow::Movie;
        if (matchesAny(feed.URL, kWindowsMediaMarkers)) return PlayerRow::WindowsMediaPage;
        return PlayerRow::VideoHandOff;
    }
    if (!feed.Web) return PlayerRow::NoPlayer;
    if (feed.Embed) return PlayerRow::EmbedPage;
    return feed.NoEmbed ? PlayerRow::PageHandOff : PlayerRow::ObjectSearch;
}

bool holdsEmbedCode(bool video, bool web, bool embed) {
    return !video && web && embed;
}

bool holdsEmbedCode(const clsFeed& feed) {
    return holdsEmbedCode(feed.Video, feed.Web, feed.Embed);
}

QString addressField(const QString& field, bool embedCode) {
    return embedCode ? field : fw::replaceAll(field, QStringLiteral(" "), QStringLiteral("%20"));
}

} // namespace playback
