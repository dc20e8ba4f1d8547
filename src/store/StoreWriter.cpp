#include "store/StoreWriter.h"

#include "store/Store.h"

namespace store {

using detail::date;
using detail::text;

namespace {

const QStringList& channelColumns() {
    static const QStringList columns{
        QStringLiteral("channel_name"),     QStringLiteral("channel_type"),
        QStringLiteral("channel_language"), QStringLiteral("channel_favorites"),
        QStringLiteral("channel_rating"),   QStringLiteral("channel_adddate"),
        QStringLiteral("channel_featured"), QStringLiteral("channel_category"),
        QStringLiteral("channel_notes"),    QStringLiteral("channel_votes"),
        QStringLiteral("channel_image"),    QStringLiteral("channel_offline"),
        QStringLiteral("channel_favorite")};
    return columns;
}

const QStringList& feedColumns() {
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
    return columns;
}

} // namespace

RowWriter::RowWriter(fw::Database& db, bool keepFavorites)
    : m_db(db), m_keepFavorites(keepFavorites) {}

bool RowWriter::writeChannel(const ChannelRow& r) {
    if (!m_channels) {
        QStringList insertOnly;
        if (m_keepFavorites) insertOnly << QStringLiteral("channel_favorite");
        m_channels.emplace(m_db, detail::UpsertSpec{QStringLiteral("tblChannels"),
                                                    QStringLiteral("channel_id"),
                                                    channelColumns(), insertOnly});
    }
    return m_channels->run(
        r.id, {text(r.name), text(r.type), text(r.language), r.favorites, r.rating,
               date(r.adddate), r.featured, text(r.category), text(r.notes), r.votes,
               text(r.image), r.offline, r.favorite});
}

bool RowWriter::writeFeed(const FeedRow& r) {
    if (!m_feeds)
        m_feeds.emplace(m_db, detail::UpsertSpec{QStringLiteral("tblFeeds"),
                                                 QStringLiteral("feed_id"), feedColumns(), {}});
    return m_feeds->run(
        r.feedId, {r.channelId,        text(r.url),        text(r.source),    r.offline,
                   r.video,            r.web,              r.embed,           r.list,
                   text(r.listIdent),  text(r.catURL),     text(r.videoURL),  text(r.searchURL),
                   text(r.querySearch), r.inputCat,        r.inputSearch,     text(r.fileIdent),
                   text(r.nameIdent),  text(r.catList),    text(r.pagetype),  text(r.descrIdent),
                   text(r.imageIdent), text(r.locale),     r.noembed});
}

bool RowWriter::writeData(const QString& name, const QString& value) {
    if (!m_data)
        m_data.emplace(m_db, detail::UpsertSpec{QStringLiteral("tblData"), QStringLiteral("name"),
                                                {QStringLiteral("value")}, {}});
    return m_data->run(text(fixTVData(name)), {text(value)});
}

} // namespace store
