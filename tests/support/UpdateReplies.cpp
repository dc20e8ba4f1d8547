#include "support/UpdateReplies.h"

namespace testsupport {

QString channelRecord(int id, const QString& name, const QString& type, const QString& added,
                      bool featured, int favourites, int rating, int votes) {
    return QStringList{QStringLiteral("CHANNEL"),
                       QString::number(id),
                       name,
                       type,
                       QStringLiteral("English"),
                       QString::number(favourites),
                       QString::number(rating),
                       added,
                       featured ? QStringLiteral("True") : QStringLiteral("False"),
                       QStringLiteral("Music"),
                       QStringLiteral("Notes of ") + name,
                       QString::number(votes),
                       QStringLiteral("http://img.example/%1.png").arg(id),
                       QStringLiteral("0")}
        .join(QLatin1Char('^'));
}

QString feedRecord(int id, int channelId, const QString& url, const QString& source, bool list,
                   const QString& listIdent) {
    return QStringList{QStringLiteral("FEED"),
                       QString::number(id),
                       QString::number(channelId),
                       url,
                       source,
                       QStringLiteral("0"),
                       QStringLiteral("1"),
                       QStringLiteral("0"),
                       QStringLiteral("0"),
                       list ? QStringLiteral("1") : QStringLiteral("0"),
                       listIdent,
                       QStringLiteral("http://cat.example/"),
                       QStringLiteral("http://video.example/"),
                       QStringLiteral("http://search.example/"),
                       QStringLiteral("q"),
                       QStringLiteral("0"),
                       QStringLiteral("1"),
                       QStringLiteral("file script"),
                       QStringLiteral("name script"),
                       QStringLiteral("News|news,Sport|sport,"),
                       QStringLiteral("html"),
                       QStringLiteral("descr script"),
                       QStringLiteral("image script"),
                       QStringLiteral("All"),
                       QStringLiteral("0")}
        .join(QLatin1Char('^'));
}

QByteArray generatedDirectory(int channels, int feedsPerChannel, int round, const QString& date) {
    QStringList records;
    records.reserve(channels * (feedsPerChannel + 1) + 1);
    int feedId = 1;
    for (int c = 1; c <= channels; ++c) {
        records << channelRecord(c, QStringLiteral("Channel %1 round %2").arg(c).arg(round));
        for (int f = 0; f < feedsPerChannel; ++f, ++feedId)
            records << feedRecord(feedId, c,
                                  QStringLiteral("http://media.example/%1/%2.m3u8")
                                      .arg(feedId)
                                      .arg(round));
    }
    records << QStringLiteral("DATE^") + date;
    return records.join(QStringLiteral("<BR>")).toUtf8();
}

} // namespace testsupport
