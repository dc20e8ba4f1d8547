#include "channels/ChannelTable.h"

#include "store/clsVideo.h"

namespace channels {

double ChannelTable::averageRating(qint32 totalRating, qint32 totalVotes) {
    return totalVotes < 1 ? 0.0 : double(totalRating) / double(totalVotes);
}

std::shared_ptr<clsVideo> ChannelTable::record(int i) const {
    const Channel& c = at(i);
    auto cam = std::make_shared<clsVideo>();
    cam->id = c.id;
    cam->Name = text(c.name);
    cam->Type = text(c.type);
    cam->Category = text(c.category);
    cam->Language = text(c.language);
    cam->Description = text(c.description);
    cam->ImageURL = text(c.image);
    cam->Favorites = c.favorites;
    cam->TotalRating = c.totalRating;
    cam->TotalVotes = c.totalVotes;
    cam->MyRating = c.myRating;
    cam->Favorite = c.favorite;
    cam->Featured = c.featured;
    cam->Rating = c.rating;
    cam->Feeds = QList<std::shared_ptr<clsFeed>>(qsizetype(c.feedSlots));
    for (quint32 k = 0; k < c.keptFeeds; ++k) {
        const Feed& f = feed(c.firstFeed + k);
        auto stub = std::make_shared<clsFeed>();
        stub->id = f.id;
        stub->Locale = text(f.locale);
        cam->Feeds[k] = std::move(stub);
    }
    return cam;
}

std::shared_ptr<const ChannelTable> ChannelTable::fromRecords(
    const QList<std::shared_ptr<clsVideo>>& records) {
    Builder b;
    b.reserve(int(records.size()));
    for (const auto& cam : records) {
        Channel c;
        if (cam) {
            c.id = cam->id;
            c.name = b.add(cam->Name);
            c.type = b.shared(cam->Type);
            c.category = b.shared(cam->Category);
            c.language = b.shared(cam->Language);
            c.description = b.add(cam->Description);
            c.image = b.add(cam->ImageURL);
            c.favorites = cam->Favorites;
            c.totalRating = cam->TotalRating;
            c.totalVotes = cam->TotalVotes;
            c.myRating = cam->MyRating;
            c.rating = cam->Rating;
            c.favorite = cam->Favorite;
            c.featured = cam->Featured;
            c.firstFeed = b.feedCount();
            for (const auto& f : cam->Feeds) {
                if (!f) continue;
                b.addFeed(f->id, b.shared(f->Locale));
                ++c.keptFeeds;
            }
            c.feedSlots = quint32(qMax<qsizetype>(1, cam->Feeds.size()));
        }
        b.addChannel(c);
    }
    return b.finish();
}

// --- Builder ----------------------------------------------------------------------------

ChannelTable::Builder::Builder() : m_table(std::make_shared<ChannelTable>()) {}

void ChannelTable::Builder::reserve(int channels) {
    m_table->m_channels.reserve(size_t(qMax(0, channels)));
}

void ChannelTable::Builder::reserveText(qsizetype more) {
    QByteArray& store = m_table->m_text;
    const qsizetype needed = store.size() + more;
    // Room grows by half again at least, so that appending stays cheap.
    if (store.capacity() < needed) store.reserve(qMax(needed, store.capacity() * 3 / 2 + 4096));
}

ChannelTable::Text ChannelTable::Builder::add(QStringView text) {
    return addUtf8(text.toUtf8());
}

ChannelTable::Text ChannelTable::Builder::addUtf8(QByteArrayView utf8) {
    QByteArray& store = m_table->m_text;
    reserveText(utf8.size());
    const Text t{quint32(store.size()), quint32(utf8.size())};
    store.append(utf8);
    return t;
}

ChannelTable::Text ChannelTable::Builder::shared(QStringView text) {
    return sharedUtf8(text.toUtf8());
}

ChannelTable::Text ChannelTable::Builder::sharedUtf8(QByteArrayView utf8) {
    const auto found = m_shared.constFind(QByteArray::fromRawData(utf8.data(), utf8.size()));
    if (found != m_shared.constEnd()) return *found;
    const Text t = addUtf8(utf8);
    m_shared.insert(utf8.toByteArray(), t);
    return t;
}

std::shared_ptr<const ChannelTable> ChannelTable::Builder::finish() {
    std::shared_ptr<ChannelTable> table = std::move(m_table);
    table->m_text.squeeze();
    table->m_channels.shrink_to_fit();
    table->m_feeds.shrink_to_fit();
    m_shared.clear();
    m_table = std::make_shared<ChannelTable>();
    return table;
}

} // namespace channels
