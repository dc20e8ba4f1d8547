#include "store/modTV.h"

#include "core/modUsefulFunctions.h"
#include "platform/Database.h"
#include "store/Store.h"
#include "store/StoreDb.h"
#include "store/StoreWriter.h"

namespace modTV {

using store::detail::connectExisting;

bool upsertChannel(fw::Database& db, qint32 id, const QString& name, const QString& type,
                   const QString& language, qint32 favorites, qint32 rating,
                   const QDateTime& adddate, bool featured, const QString& category,
                   const QString& notes, qint32 votes, const QString& image, bool offline,
                   bool favorite) {
    store::RowWriter writer(db);
    return writer.writeChannel({id, name, type, language, favorites, rating, adddate, featured,
                                category, notes, votes, image, offline, favorite});
}

bool upsertFeed(fw::Database& db, qint32 feedId, qint32 channelId, const QString& url,
                const QString& source, bool offline, bool video, bool web, bool embed, bool list,
                const QString& listIdent, const QString& catURL, const QString& videoURL,
                const QString& searchURL, const QString& querySearch, bool inputCat,
                bool inputSearch, const QString& fileIdent, const QString& nameIdent,
                const QString& catList, const QString& pagetype, const QString& descrIdent,
                const QString& imageIdent, const QString& locale, bool noembed) {
    store::RowWriter writer(db);
    return writer.writeFeed({feedId, channelId, url, source, offline, video, web, embed, list,
                             listIdent, catURL, videoURL, searchURL, querySearch, inputCat,
                             inputSearch, fileIdent, nameIdent, catList, pagetype, descrIdent,
                             imageIdent, locale, noembed});
}

bool dbAddUpdateChannel(const QString& dbTV, qint32 id, const QString& name, const QString& type,
                        const QString& language, qint32 favorites, qint32 rating,
                        const QDateTime& adddate, bool featured, const QString& category,
                        const QString& notes, qint32 votes, const QString& image, bool offline,
                        bool favorite) {
    fw::Database db;
    if (!connectExisting(db, dbTV)) return false;
    const bool ok = upsertChannel(db, id, name, type, language, favorites, rating, adddate,
                                  featured, category, notes, votes, image, offline, favorite);
    return store::detail::finishWrite(db, ok);
}

bool dbAddUpdateFeed(const QString& dbTV, qint32 feedId, qint32 channelId, const QString& url,
                     const QString& source, bool offline, bool video, bool web, bool embed,
                     bool list, const QString& listIdent, const QString& catURL,
                     const QString& videoURL, const QString& searchURL, const QString& querySearch,
                     bool inputCat, bool inputSearch, const QString& fileIdent,
                     const QString& nameIdent, const QString& catList, const QString& pagetype,
                     const QString& descrIdent, const QString& imageIdent, const QString& locale,
                     bool noembed) {
    fw::Database db;
    if (!connectExisting(db, dbTV)) return false;
    const bool ok = upsertFeed(db, feedId, channelId, url, source, offline, video, web, embed, list,
                               listIdent, catURL, videoURL, searchURL, querySearch, inputCat,
                               inputSearch, fileIdent, nameIdent, catList, pagetype, descrIdent,
                               imageIdent, locale, noembed);
    return store::detail::finishWrite(db, ok);
}

bool addFavorite(const QString& dbTVUSER, const QString& channelId) {
    // The id is read as a number and bound, never put into the statement.
    return store::setFavorite(dbTVUSER, modUsefulFunctions::cInt(channelId), true);
}

bool isChannelFavorite(const QString& dbTVUSER, const QString& channelId) {
    return store::isFavorite(dbTVUSER, modUsefulFunctions::cInt(channelId));
}

} // namespace modTV
