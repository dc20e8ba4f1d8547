#include "channels/HomeViewRead.h"

#include "channels/ChannelListRead.h"
#include "channels/RegionFilter.h"
#include "platform/Thread.h"
#include "playback/PlayerChoice.h"
#include "store/StoreDb.h"
#include "store/clsFeed.h"
#include "store/clsVideo.h"

#include <QFileInfo>

namespace channels {

QString homeStatement(bool featured, bool favorites) {
    if (featured && favorites)
        return QStringLiteral("select * from tblChannels where ((channel_featured or "
                              "channel_favorite) and (not channel_offline))");
    if (featured)
        return QStringLiteral(
            "select * from tblChannels where ((channel_featured) and (not channel_offline))");
    if (favorites)
        return QStringLiteral(
            "select * from tblChannels where ((channel_favorite) and (not channel_offline))");
    return QString();
}

HomeRows readHomeRows(const QString& dbTV, const QString& statement, const fw::CancelToken& token) {
    HomeRows out;
    if (dbTV.isEmpty() || !QFileInfo(dbTV).isFile()) {
        out.fileMissing = true;
        return out;
    }
    fw::Database db(dbTV);
    // A stopped home-view load stops its read where it stands.
    db.setStopCheck([token] { return token.isCancelled(); });
    if (!db.Connect() || statement.isEmpty()) {
        out.failed = true;
        out.errorCode = db.Error() ? db.ErrorCode() : 21;
        out.errorMessage = db.Error() ? db.ErrorMessage() : QStringLiteral("no statement to run");
        return out;
    }
    out.channels = db.SQLSelect(statement);
    if (!out.channels.isValid()) {
        out.failed = true;
        out.errorCode = db.ErrorCode();
        out.errorMessage = db.ErrorMessage();
        return out;
    }
    const Columns col(out.channels, {"channel_id"});
    out.feeds.resize(out.channels.RecordCount());
    fw::RecordSet rs = out.channels;
    for (int i = 0; !rs.EOF_() && !token.isCancelled(); ++i, rs.MoveNext())
        out.feeds[i] = db.SQLSelect(QStringLiteral("select * from tblFeeds where channel_id=?"),
                                    {qint32(col.at(rs, 0).IntegerValue())});
    db.Close();
    out.definitions = store::DataSnapshot::read(dbTV);
    return out;
}

std::shared_ptr<clsFeed> feedFromRow(const fw::RecordSet& rs, const QString& channelName,
                                     const store::DataSnapshot& definitions) {
    auto f = std::make_shared<clsFeed>();
    auto text = [&rs](const char* name) { return rs.Field(QLatin1String(name)).StringValue(); };
    auto flag = [&rs](const char* name) { return rs.Field(QLatin1String(name)).BooleanValue(); };
    f->Name = channelName;
    f->id = qint32(rs.Field(QStringLiteral("feed_id")).IntegerValue());
    f->URL = playback::addressField(text("feed_url"), playback::holdsEmbedCode(flag("feed_video"),
                                                                              flag("feed_web"),
                                                                              flag("feed_embed")));
    f->Source = text("feed_source");
    f->Video = flag("feed_video");
    f->Web = flag("feed_web");
    f->Embed = flag("feed_embed");
    f->List = flag("feed_list");
    f->ListIdent = text("feed_list_ident");
    f->CatList = text("feed_catList");
    f->CatURL = text("feed_catURL");
    f->FileIdent = text("feed_fileIdent");
    f->InputCat = flag("feed_InputCat");
    f->InputSearch = flag("feed_InputSearch");
    f->NameIdent = text("feed_nameIdent");
    f->pageType = text("feed_pageType");
    f->SearchURL = text("feed_searchURL");
    f->VideoURL = text("feed_videoURL");
    f->DescrIdent = text("feed_descrIdent");
    f->QuerySearch = text("feed_QuerySearch");
    f->Locale = text("feed_locale");
    f->NoEmbed = flag("feed_noembed");
    f->ImageIdent = text("feed_imageident");
    if (f->List) {
        const QString key = f->ListIdent.toLower();
        const QString none = QStringLiteral("");
        f->VideoURL = definitions.value(key + QStringLiteral("_videoURL"), none);
        f->FileIdent = definitions.value(key + QStringLiteral("_fileIdent"), none);
        f->NameIdent = definitions.value(key + QStringLiteral("_nameIdent"), none);
        f->pageType = definitions.value(key + QStringLiteral("_pageType"), none);
        f->DescrIdent = definitions.value(key + QStringLiteral("_descrIdent"), none);
        f->ImageIdent = definitions.value(key + QStringLiteral("_imageIdent"), none);
    }
    return f;
}

HomeResult loadHomeView(const QString& dbTV, const QString& statement, HomeFilter filter,
                        const fw::CancelToken& token) {
    HomeResult out;
    const HomeRows rows = readHomeRows(dbTV, statement, token);
    out.failed = rows.failed;
    out.errorCode = rows.errorCode;
    out.errorMessage = rows.errorMessage;
    if (rows.fileMissing || rows.failed || token.isCancelled()) return out;
    filter.fixes =
        NameFixes::fromTable(rows.definitions.value(QStringLiteral("BADCHARS"), QString()));
    buildHomeList(rows, filter,
                  [&out](std::shared_ptr<clsVideo> cam) { out.cams.append(std::move(cam)); });
    out.table = ChannelTable::fromRecords(out.cams);
    return out;
}

void buildHomeList(const HomeRows& rows, const HomeFilter& filter,
                   const std::function<void(std::shared_ptr<clsVideo>)>& add) {
    const Columns col = channelColumns(rows.channels);
    fw::RecordSet rs = rows.channels;
    for (int i = 0; rs.isValid() && !rs.EOF_(); ++i, rs.MoveNext()) {
        if (isOfflineChannel(rs, col)) continue;
        // The user's own flag and rating are read as the full list reads them, so that
        // a channel chosen here opens with its favourite button and stars right.
        std::shared_ptr<clsVideo> cam = channelFromRow(rs, col, filter.fixes);

        const fw::RecordSet none;
        fw::RecordSet feeds = i < rows.feeds.size() ? rows.feeds.at(i) : none;
        cam->Feeds = QList<std::shared_ptr<clsFeed>>(feeds.RecordCount() + 1);
        int accepted = 0;
        for (; feeds.isValid() && !feeds.EOF_(); feeds.MoveNext()) {
            if (!feeds.Field(QStringLiteral("feed_offline")).BooleanValue()) {
                std::shared_ptr<clsFeed> feed = feedFromRow(feeds, cam->Name, rows.definitions);
                if (!isFeedShown(feed->Locale, filter.regional, filter.regionCode))
                    feed->URL.clear();
                if (!feed->URL.isEmpty()) cam->Feeds[accepted++] = std::move(feed);
            }
        }
        if (accepted == 0) cam->Name.clear();
        if (!cam->Name.isEmpty()) add(std::move(cam));
    }
}

} // namespace channels
