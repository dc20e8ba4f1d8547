#include "channels/ChannelListRead.h"

#include "channels/RegionFilter.h"
#include "platform/Text.h"
#include "platform/Thread.h"
#include "store/StoreDb.h"
#include "store/clsVideo.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace channels {

namespace {

// Lists of more channels than this read all feeds in one pass; shorter ones look each
// channel's feeds up by its id.
constexpr int kScanFeedsFrom = 2000;

const QString kFeedsOfChannel =
    QStringLiteral("select feed_id, feed_offline, feed_locale from tblFeeds where channel_id=?");
const QString kAllFeeds =
    QStringLiteral("select channel_id, feed_id, feed_offline, feed_locale from tblFeeds");

enum ChannelColumn {
    Id,
    Name,
    Type,
    Category,
    Language,
    Favorites,
    Rating,
    Featured,
    Notes,
    Votes,
    Image,
    Favorite,
    MyRating,
    Offline
};

std::initializer_list<const char*> channelColumnNames() {
    static const std::initializer_list<const char*> names = {
        "channel_id",       "channel_name",     "channel_type",      "channel_category",
        "channel_language", "channel_favorites", "channel_rating",   "channel_featured",
        "channel_notes",    "channel_votes",    "channel_image",     "channel_favorite",
        "channel_myrating", "channel_offline"};
    return names;
}

// The texts of a row into the table: as UTF-8 where the field holds text, and through
// the name fixes where asked.
class RowTexts {
public:
    RowTexts(ChannelTable::Builder& b, const NameFixes& fixes) : m_b(b), m_fixes(fixes) {}
    ChannelTable::Text own(const fw::RowView& row, int position, bool fixed = false) {
        if (position < 1) return {};
        const bool fix = fixed && !m_fixes.isEmpty();
        if (row.isText(position) && !fix) return m_b.addUtf8(row.textBytes(position));
        const QString value = row.IdxField(position).StringValue();
        return m_b.add(fix ? m_fixes.apply(value) : value);
    }
    ChannelTable::Text shared(const fw::RowView& row, int position) {
        if (position < 1) return m_b.shared(QStringView());
        if (row.isText(position)) return m_b.sharedUtf8(row.textBytes(position));
        return m_b.shared(row.IdxField(position).StringValue());
    }

private:
    ChannelTable::Builder& m_b;
    const NameFixes& m_fixes;
};

// A shared text of one store, known by its place and its length together: an empty
// text stands where the next text begins, so its place alone would name that one too.
quint64 sharedKey(const ChannelTable::Text& t) { return quint64(t.at) << 32 | t.size; }

// Whether a feed of a region is shown, decided once for each region text.
class RegionDecisions {
public:
    RegionDecisions(const ChannelTable::Builder& b, const ListFilter& f) : m_b(b), m_filter(f) {}
    bool shown(const ChannelTable::Text& locale) {
        if (!m_filter.regional) return true;
        const auto found = m_known.constFind(sharedKey(locale));
        if (found != m_known.constEnd()) return *found;
        const bool shown = isFeedShown(m_b.text(locale), true, m_filter.regionCode);
        m_known.insert(sharedKey(locale), shown);
        return shown;
    }

private:
    const ChannelTable::Builder& m_b;
    const ListFilter& m_filter;
    QHash<quint64, bool> m_known; // a shared text is held once, so this is one per text
};

// A read of a stopped load stops where it stands.
void stopWith(fw::Database& db, const fw::CancelToken& token) {
    db.setStopCheck([token] { return token.isCancelled(); });
}

bool byChannel(const FeedScan::Feed& a, const FeedScan::Feed& z) { return a.channel < z.channel; }

} // namespace

template <typename Set>
void Columns::find(const Set& set, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        int found = -1;
        for (int i = 0; i < set.FieldCount(); ++i) {
            if (fw::equals(set.columnName(i), QLatin1String(name))) {
                found = i;
                break;
            }
        }
        m_index.append(found);
    }
}

Columns::Columns(const fw::RecordSet& rs, std::initializer_list<const char*> names) {
    find(rs, names);
}

Columns::Columns(const fw::RowView& row, std::initializer_list<const char*> names) {
    find(row, names);
}

Columns channelColumns(const fw::RecordSet& rs) {
    return Columns(rs, channelColumnNames());
}

bool isOfflineChannel(const fw::RecordSet& rs, const Columns& col) {
    return col.at(rs, Offline).BooleanValue();
}

std::shared_ptr<clsVideo> channelFromRow(const fw::RecordSet& rs, const Columns& col,
                                         const NameFixes& fixes) {
    auto cam = std::make_shared<clsVideo>();
    cam->id = qint32(col.at(rs, Id).IntegerValue());
    cam->Name = fixes.apply(col.at(rs, Name).StringValue());
    cam->Type = col.at(rs, Type).StringValue();
    cam->Category = col.at(rs, Category).StringValue();
    cam->Language = col.at(rs, Language).StringValue();
    cam->Favorites = qint32(col.at(rs, Favorites).IntegerValue());
    cam->TotalRating = qint32(col.at(rs, Rating).IntegerValue());
    cam->Featured = col.at(rs, Featured).BooleanValue();
    cam->Description = fixes.apply(col.at(rs, Notes).StringValue());
    cam->TotalVotes = qint32(col.at(rs, Votes).IntegerValue());
    cam->ImageURL = col.at(rs, Image).StringValue();
    cam->Favorite = col.at(rs, Favorite).BooleanValue();
    cam->MyRating = qint32(col.at(rs, MyRating).IntegerValue());
    cam->Rating = ChannelTable::averageRating(cam->TotalRating, cam->TotalVotes);
    return cam;
}

ChannelRows readChannelRows(const QString& dbTV, const ChannelStatement& statement,
                            const NameFixes& fixes, const fw::CancelToken& token) {
    ChannelRows out;
    fw::Database db;
    if (!store::detail::connectExisting(db, dbTV)) return out;
    stopWith(db, token);
    RowTexts texts(out.texts, fixes);
    std::unique_ptr<Columns> col;
    out.ok = db.SQLSelectEach(statement.sql, statement.params, [&](const fw::RowView& row) {
        if (token.isCancelled()) return false;
        if (!col) col = std::make_unique<Columns>(row, channelColumnNames());
        if (col->flag(row, Offline)) return true;
        ChannelTable::Channel c;
        c.id = qint32(col->integer(row, Id));
        c.name = texts.own(row, col->position(Name), true);
        c.type = texts.shared(row, col->position(Type));
        c.category = texts.shared(row, col->position(Category));
        c.language = texts.shared(row, col->position(Language));
        c.favorites = qint32(col->integer(row, Favorites));
        c.totalRating = qint32(col->integer(row, Rating));
        c.featured = col->flag(row, Featured);
        c.description = texts.own(row, col->position(Notes), true);
        c.totalVotes = qint32(col->integer(row, Votes));
        c.image = texts.own(row, col->position(Image));
        c.favorite = col->flag(row, Favorite);
        c.myRating = qint32(col->integer(row, MyRating));
        c.rating = ChannelTable::averageRating(c.totalRating, c.totalVotes);
        out.channels.push_back(c);
        return true;
    });
    return out;
}

FeedScan scanFeeds(const QString& dbTV, const fw::CancelToken& token) {
    FeedScan out;
    fw::Database db;
    if (!store::detail::connectExisting(db, dbTV)) return out;
    stopWith(db, token);
    db.SQLSelectEach(kAllFeeds, {}, [&](const fw::RowView& row) {
        if (token.isCancelled()) return false;
        const ChannelTable::Text locale = row.isText(4)
            ? out.regions.sharedUtf8(row.textBytes(4))
            : out.regions.shared(row.IdxField(4).StringValue());
        out.feeds.push_back({qint32(row.IntegerValue(1)), qint32(row.IntegerValue(2)),
                             row.BooleanValue(3), locale});
        return true;
    });
    std::stable_sort(out.feeds.begin(), out.feeds.end(), byChannel);
    return out;
}

bool scansFeeds(const ChannelStatement& statement, std::size_t rows) {
    return statement.wide || rows > std::size_t(kScanFeedsFrom);
}

ListResult keepListedFeeds(ChannelRows rows, const FeedScan* scan, const QString& dbTV,
                           const ListFilter& filter, const fw::CancelToken& token) {
    ListResult out;
    if (!rows.ok || token.isCancelled()) return out;
    ChannelTable::Builder& b = rows.texts;
    b.reserve(int(rows.channels.size()));
    RegionDecisions regions(b, filter);
    QHash<quint64, ChannelTable::Text> scanned; // a region of the scan, as a text of the table
    std::vector<FeedScan::Feed> found;
    auto keep = [&](ChannelTable::Channel& c, const FeedScan::Feed* first,
                    const FeedScan::Feed* last, const ChannelTable::Builder& from) {
        c.firstFeed = b.feedCount();
        c.feedSlots = quint32(last - first) + 1;
        for (const FeedScan::Feed* f = first; f != last; ++f) {
            if (f->offline) continue;
            ChannelTable::Text locale = f->locale;
            if (&from != &b) {
                auto known = scanned.constFind(sharedKey(locale));
                if (known == scanned.constEnd())
                    known = scanned.insert(sharedKey(locale), b.shared(from.text(locale)));
                locale = *known;
            }
            if (!regions.shown(locale)) {
                ++out.counts.skipped;
            } else if (!filter.favoritesOnly || filter.favorites.isFavorite(c.id)) {
                b.addFeed(f->id, locale);
                ++c.keptFeeds;
            }
        }
        if (c.keptFeeds == 0) ++out.counts.withoutFeeds;
        else b.addChannel(c);
    };

    if (scan) {
        for (ChannelTable::Channel& c : rows.channels) {
            if (token.isCancelled()) return out;
            const auto range = std::equal_range(scan->feeds.begin(), scan->feeds.end(),
                                                FeedScan::Feed{c.id}, byChannel);
            keep(c, scan->feeds.data() + (range.first - scan->feeds.begin()),
                 scan->feeds.data() + (range.second - scan->feeds.begin()), scan->regions);
        }
    } else {
        fw::Database db;
        const bool open = store::detail::connectExisting(db, dbTV);
        stopWith(db, token);
        fw::PreparedStatement feedsOf;
        if (open) feedsOf = db.Prepare(kFeedsOfChannel);
        for (ChannelTable::Channel& c : rows.channels) {
            if (token.isCancelled()) return out;
            found.clear();
            fw::RecordSet rs;
            if (open && feedsOf.execute({c.id}, &rs)) {
                for (; !rs.EOF_(); rs.MoveNext())
                    found.push_back({c.id, qint32(rs.IdxField(1).IntegerValue()),
                                     rs.IdxField(2).BooleanValue(),
                                     b.shared(rs.IdxField(3).StringValue())});
            }
            keep(c, found.data(), found.data() + found.size(), b);
        }
    }
    rows.channels = {};
    out.table = b.finish();
    return out;
}

ListResult loadChannelList(const QString& dbTV, const ChannelStatement& statement,
                           const ListFilter& filter, const fw::CancelToken& token) {
    ChannelRows rows = readChannelRows(dbTV, statement, filter.fixes, token);
    if (!scansFeeds(statement, rows.channels.size()))
        return keepListedFeeds(std::move(rows), nullptr, dbTV, filter, token);
    const FeedScan scan = scanFeeds(dbTV, token);
    return keepListedFeeds(std::move(rows), &scan, dbTV, filter, token);
}

ListResult waitForChannelList(const QString& dbTV, const QString& userFile,
                              const ChannelStatement& statement, ListFilter filter) {
    return fw::runBlocking([dbTV, userFile, statement, filter](const fw::CancelToken& token) mutable {
        if (filter.favoritesOnly) filter.favorites = store::FavoriteSnapshot::read(userFile);
        if (!statement.wide) return loadChannelList(dbTV, statement, filter, token);
        // Most of the directory: its channel rows and every feed, side by side.
        ChannelRows rows;
        FeedScan scan;
        fw::runTogether({[&](const fw::CancelToken& t) { rows = readChannelRows(dbTV, statement, filter.fixes, t); },
                         [&](const fw::CancelToken& t) { scan = scanFeeds(dbTV, t); }},
                        token);
        return keepListedFeeds(std::move(rows), &scan, dbTV, filter, token);
    });
}

} // namespace channels
