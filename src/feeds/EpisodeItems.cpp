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

void fillFromPage(clsFeed& feed, const QString& page, const QString& prefix,
                  const std::function<bool()>& switchPoint) {
    const ExtractionPage scripts(page);
    const QStringList oldPictureAddresses = feed.ImageURLs;
    feed.Names = scripts.run(feed.NameIdent, 0, QString(), switchPoint);
    feed.URLs = scripts.run(feed.FileIdent, 0, prefix, switchPoint);
    feed.Descriptions = scripts.run(feed.DescrIdent, 0, QString(), switchPoint);
    // The picture script may repeat one address for every name ("reuse").
    feed.ImageURLs = scripts.run(feed.ImageIdent, qint32(feed.Names.size()) - 1, QString(),
                                 switchPoint);
    const qsizetype n = feed.URLs.size();
    resizeTo(feed.Names, n);
    resizeTo(feed.ImageURLs, n);
    resizeTo(feed.Descriptions, n);
    resizeTo(feed.Images, n);
    for (qsizetype i = 0; i < n; ++i)
        if (i >= oldPictureAddresses.size() || oldPictureAddresses.at(i) != feed.ImageURLs.at(i))
            feed.Images[i] = QImage();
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
