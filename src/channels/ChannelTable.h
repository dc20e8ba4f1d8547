#pragma once
// The channels of one list, held compactly: every channel's numbers and flags in one
// array, its texts as UTF-8 in one text store (a text that repeats, such as a type, a
// category, a language or a region, is held once), and the id and region of its feeds
// in another array. A table does not change once it is made. A channel record (clsVideo) is made
// from an entry only when one is asked for; the rows of the channel list read their
// cells from the entries themselves.

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <memory>
#include <vector>

struct clsVideo;

namespace channels {

class ChannelTable {
public:
    // A text of the store: its place and length in bytes.
    struct Text {
        quint32 at = 0;
        quint32 size = 0;
    };
    struct Feed {
        qint32 id = 0;
        Text locale;
    };
    struct Channel {
        qint32 id = 0;
        Text name, type, category, language, description, image;
        qint32 favorites = 0, totalRating = 0, totalVotes = 0, myRating = 0;
        double rating = 0;
        bool favorite = false, featured = false;
        // Its kept feeds, feeds()[firstFeed] on, in the order of its feed rows.
        quint32 firstFeed = 0;
        quint32 keptFeeds = 0;
        // The size of the record's Feeds: one slot more than the channel has feed rows.
        quint32 feedSlots = 1;
    };

    int size() const { return int(m_channels.size()); }
    const Channel& at(int i) const { return m_channels[size_t(i)]; }
    const Feed& feed(quint32 i) const { return m_feeds[i]; }
    QString text(const Text& t) const { return QString::fromUtf8(m_text.constData() + t.at, t.size); }

    // TotalRating divided by TotalVotes; 0 with fewer than one vote.
    static double averageRating(qint32 totalRating, qint32 totalVotes);
    // A new record with every field of entry i and its kept feeds (id and region only)
    // from slot 0 of Feeds.
    std::shared_ptr<clsVideo> record(int i) const;

    // A table of records that exist already (their fields as they are now).
    static std::shared_ptr<const ChannelTable> fromRecords(
        const QList<std::shared_ptr<clsVideo>>& records);

    // Makes a table entry by entry.
    class Builder {
    public:
        Builder();
        // A text held on its own (names, details, addresses).
        Text add(QStringView text);
        Text addUtf8(QByteArrayView utf8);
        // A text that many entries share: held once.
        Text shared(QStringView text);
        Text sharedUtf8(QByteArrayView utf8);
        QString text(const Text& t) const { return m_table->text(t); }

        void addFeed(qint32 id, Text locale) { m_table->m_feeds.push_back({id, locale}); }
        quint32 feedCount() const { return quint32(m_table->m_feeds.size()); }
        void addChannel(const Channel& c) { m_table->m_channels.push_back(c); }
        void reserve(int channels);
        std::shared_ptr<const ChannelTable> finish();

    private:
        void reserveText(qsizetype more);
        std::shared_ptr<ChannelTable> m_table;
        QHash<QByteArray, Text> m_shared; // the shared texts, by value
    };

private:
    std::vector<Channel> m_channels;
    std::vector<Feed> m_feeds;
    QByteArray m_text;
};

} // namespace channels
