#include "store/StoreWriter.h"

#include "store/Store.h"

#include <QVarLengthArray>
#include <array>

namespace store {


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

// One row's values in column order, each as it is bound. The text of a QString row is
// turned into UTF-8 once, into storage that lives as long as the values.
class Values {
public:
    void add(qint32 v) { m_values.append(fw::SqlValue::number(v)); }
    void add(bool v) { m_values.append(fw::SqlValue::boolean(v)); }
    void add(QByteArrayView t) { m_values.append(fw::SqlValue::text(t)); }
    void add(const QString& t) { add(QByteArrayView(keep(t.toUtf8()))); }
    // An invalid date, or no date text, is NULL.
    void addDate(const QDateTime& d) {
        if (!d.isValid()) return m_values.append(fw::SqlValue::null());
        add(QByteArrayView(keep(d.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8())));
    }
    void addDate(QByteArrayView d) {
        m_values.append(d.isNull() ? fw::SqlValue::null() : fw::SqlValue::text(d));
    }
    const fw::SqlValue* data() const { return m_values.constData(); }

private:
    const QByteArray& keep(QByteArray utf8) {
        m_utf8[m_kept] = std::move(utf8);
        return m_utf8[m_kept++];
    }
    QVarLengthArray<fw::SqlValue, 24> m_values;
    std::array<QByteArray, 24> m_utf8;
    int m_kept = 0;
};

// The values of a row in the order of channelColumns() and feedColumns(): the one list
// that every kind of row is written through.
template <typename Row>
void channelValues(const Row& r, Values& v) {
    v.add(r.name); v.add(r.type); v.add(r.language); v.add(r.favorites); v.add(r.rating);
    v.addDate(r.adddate); v.add(r.featured); v.add(r.category); v.add(r.notes);
    v.add(r.votes); v.add(r.image); v.add(r.offline); v.add(r.favorite);
}

template <typename Row>
void feedValues(const Row& r, Values& v) {
    v.add(r.channelId); v.add(r.url); v.add(r.source); v.add(r.offline); v.add(r.video);
    v.add(r.web); v.add(r.embed); v.add(r.list); v.add(r.listIdent); v.add(r.catURL);
    v.add(r.videoURL); v.add(r.searchURL); v.add(r.querySearch); v.add(r.inputCat);
    v.add(r.inputSearch); v.add(r.fileIdent); v.add(r.nameIdent); v.add(r.catList);
    v.add(r.pagetype); v.add(r.descrIdent); v.add(r.imageIdent); v.add(r.locale);
    v.add(r.noembed);
}

template <typename Row>
bool writeChannelRow(detail::Upsert& upsert, const Row& r) {
    Values v;
    channelValues(r, v);
    return upsert.run(fw::SqlValue::number(r.id), v.data());
}

template <typename Row>
bool writeFeedRow(detail::Upsert& upsert, const Row& r) {
    Values v;
    feedValues(r, v);
    return upsert.run(fw::SqlValue::number(r.feedId), v.data());
}

} // namespace

RowWriter::RowWriter(fw::Database& db, bool keepFavorites)
    : m_db(db), m_keepFavorites(keepFavorites) {}

detail::Upsert& RowWriter::channels() {
    if (!m_channels) {
        QStringList insertOnly;
        if (m_keepFavorites) insertOnly << QStringLiteral("channel_favorite");
        m_channels.emplace(m_db, detail::UpsertSpec{QStringLiteral("tblChannels"),
                                                    QStringLiteral("channel_id"),
                                                    channelColumns(), insertOnly});
        if (m_manyRows) m_channels->rememberKeys();
    }
    return *m_channels;
}

detail::Upsert& RowWriter::feeds() {
    if (!m_feeds) {
        m_feeds.emplace(m_db, detail::UpsertSpec{QStringLiteral("tblFeeds"),
                                                 QStringLiteral("feed_id"), feedColumns(), {}});
        if (m_manyRows) m_feeds->rememberKeys();
    }
    return *m_feeds;
}

bool RowWriter::writeChannel(const ChannelRow& r) { return writeChannelRow(channels(), r); }

bool RowWriter::writeChannel(const Utf8ChannelRow& r) { return writeChannelRow(channels(), r); }

bool RowWriter::writeFeed(const FeedRow& r) { return writeFeedRow(feeds(), r); }

bool RowWriter::writeFeed(const Utf8FeedRow& r) { return writeFeedRow(feeds(), r); }

bool RowWriter::writeData(const QString& name, const QString& value) {
    if (!m_data)
        m_data.emplace(m_db, detail::UpsertSpec{QStringLiteral("tblData"), QStringLiteral("name"),
                                                {QStringLiteral("value")}, {}});
    return m_data->run(detail::text(fixTVData(name)), {detail::text(value)});
}

} // namespace store
