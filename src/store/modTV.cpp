#include "store/modTV.h"

#include "core/modUsefulFunctions.h"
#include "platform/Database.h"
#include "store/Store.h"
#include "store/StoreDb.h"

namespace modTV {

using store::detail::connectExisting;
using store::detail::date;
using store::detail::text;

bool dbAddUpdateChannel(fw::Database& db, qint32 id, const QString& name, const QString& type,
                        const QString& language, qint32 favorites, qint32 rating,
                        const QDateTime& adddate, bool featured, const QString& category,
                        const QString& notes, qint32 votes, const QString& image, bool offline,
                        bool favorite) {
    static const QStringList columns{
        QStringLiteral("channel_name"),     QStringLiteral("channel_type"),
        QStringLiteral("channel_language"), QStringLiteral("channel_favorites"),
        QStringLiteral("channel_rating"),   QStringLiteral("channel_adddate"),
        QStringLiteral("channel_featured"), QStringLiteral("channel_category"),
        QStringLiteral("channel_notes"),    QStringLiteral("channel_votes"),
        QStringLiteral("channel_image"),    QStringLiteral("channel_offline"),
        QStringLiteral("channel_favorite")};
    const QVariantList values{text(name),    text(type), text(language), favorites,   rating,
                              date(adddate), featured,   text(category), text(notes), votes,
                              text(image),   offline,    favorite};
    return store::detail::upsertById(db, QStringLiteral("tblChannels"), QStringLiteral("channel_id"),
                                     id, columns, values);
}

bool dbAddUpdateChannel(const QString& dbTV, qint32 id, const QString& name, const QString& type,
                        const QString& language, qint32 favorites, qint32 rating,
                        const QDateTime& adddate, bool featured, const QString& category,
                        const QString& notes, qint32 votes, const QString& image, bool offline,
                        bool favorite) {
    fw::Database db;
    if (!connectExisting(db, dbTV)) return false;
    const bool ok = dbAddUpdateChannel(db, id, name, type, language, favorites, rating, adddate,
                                       featured, category, notes, votes, image, offline, favorite);
    return store::detail::finishWrite(db, ok);
}

bool dbAddUpdateFeed(fw::Database& db, qint32 feedId, qint32 channelId, const QString& url,
                     const QString& source, bool offline, bool video, bool web, bool embed,
                     bool list, const QString& listIdent, const QString& catURL,
                     const QString& videoURL, const QString& searchURL, const QString& querySearch,
                     bool inputCat, bool inputSearch, const QString& fileIdent,
                     const QString& nameIdent, const QString& catList, const QString& pagetype,
                     const QString& descrIdent, const QString& imageIdent, const QString& locale,
                     bool noembed) {
    static const QStringList columns{
        QStringLiteral("channel_id"),       QStringLiteral("feed_url"),
        QStringLiteral("feed_source"),      QStringLiteral("feed_offline"),
        QStringLiteral("feed_video"),       QStringLiteral("feed_web"),
        QStringLiteral("feed_embed"),       QStringLiteral("feed_list"),
        QStringLiteral("feed_list_ident"),  QStringLiteral("feed_catURL"),
        QStringLiteral("feed_VideoURL"),    QStringLiteral("feed_searchURL"),
        QStringLiteral("feed_QuerySearch"), QStringLiteral("feed_InputCat"),
        QStringLiteral("feed_InputSearch"), QStringLiteral("feed_fileIdent"),
        QStringLiteral("feed_nameIdent"),   QStringLiteral("feed_catList"),
        QStringLiteral("feed_pagetype"),    QStringLiteral("feed_descrIdent"),
        QStringLiteral("feed_imageIdent"),  QStringLiteral("feed_locale"),
        QStringLiteral("feed_noembed")};
    const QVariantList values{channelId,
                              text(url),
                              text(source),
                              offline,
                              video,
                              web,
                              embed,
                              list,
                              text(listIdent),
                              text(catURL),
                              text(videoURL),
                              text(searchURL),
                              text(querySearch),
                              inputCat,
                              inputSearch,
                              text(fileIdent),
                              text(nameIdent),
                              text(catList),
                              text(pagetype),
                              text(descrIdent),
                              text(imageIdent),
                              text(locale),
                              noembed};
    return store::detail::upsertById(db, QStringLiteral("tblFeeds"), QStringLiteral("feed_id"),
                                     feedId, columns, values);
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
    const bool ok = dbAddUpdateFeed(db, feedId, channelId, url, source, offline, video, web, embed,
                                    list, listIdent, catURL, videoURL, searchURL, querySearch,
                                    inputCat, inputSearch, fileIdent, nameIdent, catList, pagetype,
                                    descrIdent, imageIdent, locale, noembed);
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
