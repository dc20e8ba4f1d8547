#include "feeds/EpisodeItems.h"

#include "feeds/ExtractionScript.h"
#include "platform/Text.h"

namespace feeds {

namespace {

template <typename L>
void resizeTo(L& list, qsizetype size) {
    if (list.size() > size) list.resize(size);
    while (list.size() < size) list.append(typename L::value_type());
}

} // namespace

QString addressPrefix(const QString& feedAddress) {
    QString p = fw::replaceAll(feedAddress, QStringLiteral("?vs=Full%20Episodes"), QString());
    return fw::replaceAll(p, QStringLiteral("?vs=Full Episodes"), QString());
}

bool fillFromPage(clsFeed& feed, const QString& page, const QString& prefix,
                  const std::function<bool()>& switchPoint) {
    const ExtractionPage scripts(page);
    const QStringList oldPictureAddresses = feed.ImageURLs;
    bool bounded = false;
    const auto run = [&](const QString& script, qint32 count, const QString& before) {
        RunReport report;
        QStringList made = scripts.run(script, count, before, switchPoint, &report);
        bounded = bounded || report.bounded;
        return made;
    };
    feed.Names = run(feed.NameIdent, 0, QString());
    feed.URLs = run(feed.FileIdent, 0, prefix);
    feed.Descriptions = run(feed.DescrIdent, 0, QString());
    // The picture script may repeat one address for every name ("reuse").
    feed.ImageURLs = run(feed.ImageIdent, qint32(feed.Names.size()) - 1, QString());
    const qsizetype n = feed.URLs.size();
    resizeTo(feed.Names, n);
    resizeTo(feed.ImageURLs, n);
    resizeTo(feed.Descriptions, n);
    resizeTo(feed.Images, n);
    for (qsizetype i = 0; i < n; ++i)
        if (i >= oldPictureAddresses.size() || oldPictureAddresses.at(i) != feed.ImageURLs.at(i))
            feed.Images[i] = QImage();
    return bounded;
}

void fillSingleEpisode(clsFeed& feed) {
    const QImage kept = feed.ImageURLs.value(0) == feed.imageURL ? feed.Images.value(0) : QImage();
    feed.Names = QStringList{feed.Name};
    feed.URLs = QStringList{feed.URL};
    feed.Descriptions = QStringList{feed.Description};
    feed.ImageURLs = QStringList{feed.imageURL};
    feed.Images = QList<QImage>{kept};
}

} // namespace feeds
