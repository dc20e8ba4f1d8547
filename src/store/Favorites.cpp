#include "store/Favorites.h"

#include "core/modPrefs.h"
#include "core/modUsefulFunctions.h"
#include "platform/Text.h"
#include "store/StoreDb.h"
#include "store/modTV.h"

#include <QFileInfo>

namespace store {

bool changeFavorite(const Databases& dbs, qint32 channelId, bool favorite,
                    const std::function<void()>& reportFavorite) {
    if (!setFavorite(dbs.dbTVUSER, channelId, favorite)) return false;
    if (favorite && reportFavorite) reportFavorite();
    MarkFavorites(dbs);
    return true;
}

qint32 saveEpisodeAsFavorite(const Databases& dbs, const clsVideo* channel, const clsFeed& feed) {
    const qsizetype k = feed.CurrentIndex;
    if (k < 0 || k >= feed.URLs.size()) return 0;
    const QString name = feed.Names.value(k).trimmed().isEmpty() ? feed.Name : feed.Names.value(k);

    // Channel, feed and favourite mark are one transaction over both files: a failure
    // part-way leaves neither a channel without its feed nor a mark without its channel.
    fw::Database db;
    if (!detail::connectExisting(db, dbs.dbTV) || !QFileInfo(dbs.dbTVUSER).isFile()) return 0;
    if (!db.SQLExecute(QStringLiteral("attach database ? as userdb"), {dbs.dbTVUSER})) {
        detail::finishWrite(db, false);
        return 0;
    }

    const qint32 last = modUsefulFunctions::cInt(
        modPrefs::getPrefsData(QStringLiteral("customChanID"), QStringLiteral("2147483647")));
    if (last <= 1) return 0; // the own range is used up
    const qint32 id = last - 1;
    modPrefs::savePrefsData(QStringLiteral("customChanID"), QString::number(id));

    const QString none = QStringLiteral("");
    const bool ok =
        modTV::upsertChannel(db, id, name, QStringLiteral("Video"),
                             channel ? channel->Language : none, 1, 0, modUsefulFunctions::Now(),
                             false, channel ? channel->Category : none, feed.Descriptions.value(k),
                             0, feed.ImageURLs.value(k), false, true) &&
        modTV::upsertFeed(db, id, id, feed.VideoURL + feed.URLs.value(k), QStringLiteral("User"),
                          false, feed.Video, feed.Web, feed.Embed, false, none, none, none, none,
                          none, false, false, none, none, none, none, none, none,
                          QStringLiteral("All"), feed.NoEmbed) &&
        detail::upsertById(db, QStringLiteral("userdb.tblChannels"), QStringLiteral("channel_id"),
                           id, {QStringLiteral("channel_favorite")}, {true});
    if (!detail::finishWrite(db, ok)) return 0;
    MarkFavorites(dbs);
    return id;
}

std::shared_ptr<clsVideo> makeFavoriteCam(const QList<std::shared_ptr<clsVideo>>& cams) {
    auto cam = std::make_shared<clsVideo>();
    cam->Name = QStringLiteral("Favorites");
    auto list = std::make_shared<clsFeed>();
    list->Name = cam->Name;
    for (const auto& c : cams) {
        if (!c || !fw::equals(c->Type, QStringLiteral("Video")) || c->Feeds.isEmpty() ||
            !c->Feeds.first())
            continue;
        const clsFeed& f = *c->Feeds.first();
        list->Names << f.Name;
        list->URLs << f.URL;
        list->Descriptions << f.Description;
        list->ImageURLs << f.imageURL;
        list->Images << f.Image;
    }
    cam->Feeds = {list, nullptr};
    return cam;
}

} // namespace store
