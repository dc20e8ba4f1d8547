// Every feed of the seed directory goes, by the player choice's decision table, to a
// player that plays its format on this system (the README lists the same formats).
// Formats, not streams: the feeds' publishers are not asked.
#include "platform/Database.h"
#include "platform/Folders.h"
#include "playback/PlayerChoice.h"
#include "store/clsFeed.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <QtTest>

namespace {

// What each player plays: the movie player on GStreamer with the installed plug-ins, the
// web player's engine by itself. The Windows Media page (row 2) plays nothing here.
const QHash<int, QStringList> kFormatsOfRow = {
    {1, {"MP4", "QuickTime", "MP3 playlist", "AAC playlist"}},
    {3, {"MP3", "AAC", "MP4", "WebM", "Ogg", "WAV"}},
    {4, {"MP3", "AAC", "MP4", "WebM", "Ogg", "WAV"}},
    {5, {"web page"}},
    {6, {"web page"}},
};

// What each seed feed serves, as its publisher says, and for a list feed the form its
// episodes' addresses take (the address the player choice is given).
struct SeedFeed {
    QString format;
    QString episode; // empty: the feed's own address is played
};
const QHash<qint32, SeedFeed> kSeedFeeds = {
    {1, {"MP4", "https://www.nasa.gov/wp-content/uploads/2024/01/twan-0112.mp4"}},
    {2, {"MP4", "https://download.media.tagesschau.de/video/2024/0101/TV-20240101-1200-0000.webxl.h264.mp4"}},
    {4, {"MP3", "https://open.live.bbc.co.uk/mediaselector/6/redir/version/2.0/mediaset/"
                "audio-nondrm-download/proto/https/vpid/p0h1xxxx.mp3"}},
    {5, {"MP3", {}}},
    {6, {"MP3", {}}},
    {7, {"MP3", "https://play.podtrac.com/npr-500005/edge1.pod.npr.org/anon.npr-podcasts/podcast/"
                "npr/newsnow/2024/01/20240101_newsnow_0100.mp3"}},
    {8, {"MP3", {}}},
    {9, {"MP3", {}}},
    {10, {"MP3", {}}},
    {11, {"MP4", "https://www.nasa.gov/wp-content/uploads/2024/01/nasacast-0101.mp4"}},
    {12, {"web page", "https://archive.org/details/DuckandC1951"}},
    {13, {"web page", "https://www.npr.org/2024/01/01/1000000001/story"}},
    {14, {"MP3 playlist", {}}},
};

} // namespace

class tst_SeedPlayers : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everySeedFeedPlaysInItsPlayer() {
        fw::Database db(QDir(fw::resourcesFolder()).filePath(QStringLiteral("TV.txt")));
        QVERIFY2(db.Connect(), "The build made no Resources/TV.txt");
        fw::RecordSet rs = db.SQLSelect(QStringLiteral(
            "SELECT feed_id, feed_url, feed_video, feed_web, feed_embed, feed_noembed, feed_list, "
            "(SELECT value FROM tblData WHERE name = lower(feed_list_ident) || '_videoURL') "
            "FROM tblFeeds"));
        QSet<qint32> seen;
        for (; !rs.atEnd(); rs.MoveNext()) {
            const qint32 id = qint32(rs.IdxField(1).IntegerValue());
            const QString url = rs.IdxField(2).StringValue();
            seen.insert(id);
            QVERIFY2(kSeedFeeds.contains(id), qPrintable(QStringLiteral("no format stated for feed %1").arg(id)));
            const SeedFeed& seed = kSeedFeeds.value(id);
            const bool list = rs.IdxField(7).BooleanValue();
            QVERIFY2(list != seed.episode.isEmpty(), qPrintable(url));

            clsFeed feed;
            feed.Video = rs.IdxField(3).BooleanValue();
            feed.Web = rs.IdxField(4).BooleanValue();
            feed.Embed = rs.IdxField(5).BooleanValue();
            feed.NoEmbed = rs.IdxField(6).BooleanValue();
            feed.URL = list ? rs.IdxField(8).StringValue() + seed.episode : url;
            const int row = int(playback::playerRow(feed));
            QVERIFY2(kFormatsOfRow.value(row).contains(seed.format),
                     qPrintable(QStringLiteral("feed %1 (%2, %3) goes to row %4").arg(id).arg(seed.format, feed.URL).arg(row)));
        }
        QCOMPARE(seen, QSet<qint32>(kSeedFeeds.keyBegin(), kSeedFeeds.keyEnd()));
    }
};

QTEST_GUILESS_MAIN(tst_SeedPlayers)
#include "tst_SeedPlayers.moc"
