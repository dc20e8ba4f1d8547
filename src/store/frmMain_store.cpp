// The main window's channel and user databases, and the channel pane's favourite,
// rating and report commands.
#include "mainwindow/frmMain.h"

#include "localisation/modLanguages.h"
#include "store/Favorites.h"
#include "store/RatingStars.h"

#include <QPushButton>

bool frmMain::dbCreateDBTV(bool emptyOnly) { return store::dbCreateDBTV(m_dbs, emptyOnly); }

void frmMain::dbCreateDBTVUser(const QString& userName) { store::dbCreateDBTVUser(m_dbs, userName); }

QString frmMain::fixTVData(const QString& name) { return store::fixTVData(name); }

QString frmMain::getTVDBData(const QString& name, const QString& defaultValue) const {
    return store::getTVDBData(m_dbs, name, defaultValue);
}

bool frmMain::saveTVDBData(const QString& name, const QString& value) const {
    return store::saveTVDBData(m_dbs, name, value);
}

QString frmMain::getTVUserData(const QString& name, const QString& defaultValue) const {
    return store::getTVUserData(m_dbs, name, defaultValue);
}

bool frmMain::saveTVUserData(const QString& name, const QString& value) const {
    return store::saveTVUserData(m_dbs, name, value);
}

bool frmMain::MarkFavorites() { return store::MarkFavorites(m_dbs); }

void frmMain::toggleChannelFavorite(bool favourite) {
    cmdFav->setText(modLanguages::getCaption(favourite ? QStringLiteral("MSG_FAV02")
                                                       : QStringLiteral("MSG_FAV01")));
}

void frmMain::cmdFav_Action() {
    const std::shared_ptr<clsVideo> cam = objCurrentCam;
    if (!cam) return;
    const QString id = QString::number(cam->id);
    const bool favourite = !store::isFavorite(m_dbs.dbTVUSER, cam->id);
    if (!store::changeFavorite(m_dbs, cam->id, favourite,
                               [this, id] { SendData(id, QString(), QStringLiteral("Favorite"), QString()); }))
        return;
    cam->Favorite = favourite;
    toggleChannelFavorite(favourite);
}

void frmMain::Stars_MouseDown(int stars) {
    const std::shared_ptr<clsVideo> cam = objCurrentCam;
    if (!cam || stars < 1 || stars > RatingStars::StarCount) return;
    if (!store::saveMyRating(m_dbs, cam->id, stars)) return;
    cam->MyRating = stars;
    Stars->setMyRating(stars);
    SendData(QString::number(cam->id), QString(), QStringLiteral("Rate"), QString::number(stars));
}

void frmMain::cmdReport_Action() {
    const std::shared_ptr<clsVideo> cam = objCurrentCam;
    if (!cam) return;
    SendData(QString::number(cam->id), QString(), QStringLiteral("Offline"), QString());
    cmdReport->setText(modLanguages::getCaption(QStringLiteral("MSG_REPORTED")));
    cmdReport->setEnabled(false);
}

void frmMain::cmdFav1_Action() {
    if (!objCurrentFeed) return;
    store::saveEpisodeAsFavorite(m_dbs, objCurrentCam.get(), *objCurrentFeed);
}

void frmMain::deleteAllFavoriteImages() { favoriteImages.clear(); }

void frmMain::initFavoriteCam() {
    objCurrentCam = store::makeFavoriteCam(aCams.toList());
    objCurrentFeed = objCurrentCam && !objCurrentCam->Feeds.isEmpty() ? objCurrentCam->Feeds.first()
                                                                      : nullptr;
}
