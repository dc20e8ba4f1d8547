#include "feeds/FeedRecords.h"

#include "channels/RegionFilter.h"
#include "platform/Database.h"
#include "platform/Text.h"
#include "platform/Thread.h"
#include "store/StoreDb.h"

namespace feeds {

QList<std::shared_ptr<clsFeed>> readFeeds(const FeedReading& reading) {
    fw::Database db;
    if (!store::detail::connectExisting(db, reading.channelDatabase)) return {nullptr};
    fw::RecordSet rs = db.SQLSelect(QStringLiteral("SELECT * FROM tblFeeds WHERE channel_id = ?"),
                                    {qint64(reading.channelId)});
    db.Close();
    if (!rs.isValid()) return {nullptr};

    QList<std::shared_ptr<clsFeed>> feeds(rs.RecordCount() + 1);
    qsizetype next = 0;
    const auto text = [&](const char* column) { return rs.Field(QLatin1String(column)).StringValue(); };
    const auto flag = [&](const char* column) { return rs.Field(QLatin1String(column)).BooleanValue(); };
    for (; !rs.atEnd(); rs.MoveNext()) {
        if (flag("feed_offline")) continue;
        auto f = std::make_shared<clsFeed>();
        f->Name = reading.channelName;
        f->id = qint32(rs.Field(QStringLiteral("feed_id")).IntegerValue());
        f->URL = fw::replaceAll(text("feed_url"), QStringLiteral(" "), QStringLiteral("%20"));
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
        if (f->List && reading.definition) {
            // A list site's definitions replace the row's, also by an empty text.
            const QString k = f->ListIdent.toLower();
            f->VideoURL = reading.definition(k + QStringLiteral("_videoURL"));
            f->FileIdent = reading.definition(k + QStringLiteral("_fileIdent"));
            f->NameIdent = reading.definition(k + QStringLiteral("_nameIdent"));
            f->pageType = reading.definition(k + QStringLiteral("_pageType"));
            f->DescrIdent = reading.definition(k + QStringLiteral("_descrIdent"));
            f->ImageIdent = reading.definition(k + QStringLiteral("_imageIdent"));
        }
        if (!channels::isFeedShown(f->Locale, reading.hideOtherRegions, reading.region)) f->id = -1;
        if (f->id != -1) feeds[next++] = std::move(f);
        fw::yieldPoint();
    }
    return feeds;
}

} // namespace feeds
