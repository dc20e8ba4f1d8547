// The main window's feeds group: the interpreter's entry, the feed records of a channel,
// thumbnails, channel logos and the picture cache, and the page and picture utilities.
#include "mainwindow/frmMain.h"

#include "core/modPrefs.h"
#include "core/modUsefulFunctions.h"
#include "feeds/ExtractionScript.h"
#include "feeds/FeedRecords.h"
#include "feeds/PageUtilities.h"
#include "feeds/PictureCache.h"
#include "platform/App.h"
#include "platform/Canvas.h"
#include "platform/ListBox.h"
#include "platform/Text.h"
#include "platform/Thread.h"
#include "web/modUsefulFunctions_web.h"

#include <QAbstractItemView>
#include <QFileInfo>
#include <QTreeView>

namespace {

bool cacheOn() {
    return fw::equals(modPrefs::getPrefsData(QStringLiteral("chkCacheAll"), QStringLiteral("False")),
                      QStringLiteral("True"));
}

} // namespace

QStringList frmMain::returnHTMLRSSData(const QString& source, const QString& script, qint32 count,
                                       const QString& prefix) {
    // A run on a cooperative thread gives the others their turns, and a kill ends it.
    return feeds::runExtractionScript(source, script, count, prefix, [] {
        fw::yieldPoint();
        return true;
    });
}

void frmMain::matchItem(QStringList& list, const QString& patterns) { feeds::matchItems(list, patterns); }

bool frmMain::PopulateFeeds(const std::shared_ptr<clsVideo>& channel) {
    if (!channel) return true;
    feeds::FeedReading reading;
    reading.channelDatabase = dbTV();
    reading.channelId = channel->id;
    reading.channelName = channel->Name;
    reading.hideOtherRegions = isContentRegional();
    reading.region = getLocale();
    channel->Feeds = feeds::readFeeds(reading);
    return true;
}

QImage frmMain::typeIcon(const QString& channelType) const {
    static const char* const kButtons[][2] = {
        {"TV", "tiTV"}, {"Video", "tiVideo"}, {"Stream", "tiStreams"}, {"Radio", "tiRadio"}, {"App", "tiApps"}};
    if (!tbMain) return {};
    for (const auto& b : kButtons)
        if (fw::equals(channelType, QLatin1String(b[0]))) return tbMain->itemIcon(QLatin1String(b[1]));
    return {};
}

namespace {

// An episode's thumbnail: its picture scaled to 120 x 90, or the channel type's icon.
QImage thumbnailFor(const frmMain& w, const QString& address, int timeoutSeconds) {
    const QImage picture =
        address.isEmpty() ? QImage() : modUsefulFunctions::getPictureSource(address, nullptr, 0, timeoutSeconds);
    if (!picture.isNull()) return modUsefulFunctions::resizeImage(picture, 120, 90, true, 0, 0);
    return w.objCurrentCam ? w.typeIcon(w.objCurrentCam->Type) : QImage();
}

// Fills an empty thumbnail slot; episode thumbnails are not cached: the cache keeps one
// picture per feed, and an episode shows its own picture or its type's icon.
void fillThumbnail(frmMain& w, const std::shared_ptr<clsFeed>& feed, int item, int timeoutSeconds) {
    if (!feed || item < 0 || item >= feed->Images.size() || !feed->Images.at(item).isNull()) return;
    const QString address = feed->ImageURLs.value(item);
    const QImage thumbnail = thumbnailFor(w, address, timeoutSeconds);
    // The record may have been prepared again while the picture came.
    if (item < feed->Images.size() && feed->ImageURLs.value(item) == address)
        feed->Images[item] = thumbnail;
    if (feed == w.objCurrentFeed && w.lstCamShows) w.lstCamShows->view()->viewport()->update();
}

} // namespace

void frmMain::getFeedImage(const std::shared_ptr<clsFeed>& feed, int item) {
    fillThumbnail(*this, feed, item, 3);
    fw::Application::DoEvents();
}

void frmMain::getFeedImages(const std::shared_ptr<clsFeed>& feed) {
    if (!feed) return;
    for (int i = 0; i < feed->ImageURLs.size(); ++i) {
        fillThumbnail(*this, feed, i, 5);
        fw::Application::DoEvents();
        fw::yieldPoint();
    }
}

QString frmMain::getImageCacheFile(const QString& key) { return feeds::cacheFileFor(key); }

void frmMain::loadCachedPicture(const std::shared_ptr<clsFeed>& feed) {
    if (!feed || !feed->Image.isNull()) return;
    if (feed->imageCacheFile.isEmpty())
        feed->imageCacheFile = getImageCacheFile(QStringLiteral("feed") + QString::number(feed->id));
    if (!feed->imageCacheFile.isEmpty()) feed->Image = feeds::readCachedPicture(feed->imageCacheFile);
}

void frmMain::saveImageCacheFile(const std::shared_ptr<clsFeed>& feed) {
    if (!feed || feed->Image.isNull() || feed->imageCacheFile.isEmpty()) return;
    feeds::writeCachedPicture(feed->Image, feed->imageCacheFile); // a failed write costs a download
}

void frmMain::getCamImage(const std::shared_ptr<clsVideo>& channel) {
    if (!channel) return;
    auto record = std::make_shared<clsFeed>();
    record->imageCacheFile = getImageCacheFile(QStringLiteral("chan") + QString::number(channel->id));
    if (cacheOn()) loadCachedPicture(record);
    QImage logo = record->Image;
    if (logo.isNull() && !channel->ImageURL.isEmpty()) {
        logo = modUsefulFunctions::getPictureSource(channel->ImageURL, nullptr, 0, 5);
        if (!logo.isNull()) {
            record->Image = logo;
            if (cacheOn()) saveImageCacheFile(record);
        }
    }
    if (!logo.isNull())
        logo = modUsefulFunctions::resizeImage(logo, imgShow->width(), imgShow->height(), true, 0, 0);
    else
        logo = typeIcon(channel->Type);
    channel->Image = logo;
}

void frmMain::downloadFeedPicture(const std::shared_ptr<clsFeed>& feed) {
    if (!feed) return;
    const QString address = feed->imageURL.isEmpty() ? feed->ImageIdent : feed->imageURL;
    if (address.isEmpty()) return;
    feed->Image = modUsefulFunctions::getPictureSource(address, nullptr, 0, 3);
    if (!feed->Image.isNull()) feed->Image = modUsefulFunctions::resizeImage(feed->Image, 120, 90, true, 0, 0);
}

void frmMain::resetPictures() {
    for (QImage& p : aPictures) p = QImage();
}

void frmMain::checkMatches(QStringList& first, QStringList& second, QStringList& third,
                           QStringList& fourth, const QString& rules) {
    feeds::checkMatches(first, second, third, fourth, rules);
}
QString frmMain::getTitle(const QString& snippet) { return feeds::snippetTitle(snippet); }
QString frmMain::getImage(const QString& snippet) { return feeds::snippetImage(snippet); }
QString frmMain::Encode(const QString& text) { return feeds::encodeShift(text); }
QString frmMain::decode(const QString& text) { return feeds::decodeShift(text); }
bool frmMain::PictureCompare(const QImage* first, const QImage* second, qint32 step, qint32 tolerance) {
    return feeds::picturesMatch(first, second, step, tolerance);
}

void frmMain::deleteAllFeeds(const std::shared_ptr<clsVideo>& channel) {
    if (channel) {
        for (auto& f : channel->Feeds) f.reset();
        channel->Feeds.clear();
    }
    objCurrentFeed.reset();
}
