// Routines of the channel list that the main window offers but nothing calls: the
// master copy of the list, the video feeds listing, the name fixes of a whole list and
// the category captions. Only killCamCache is reached (by updates and settings).
#include "mainwindow/frmMain.h"

#include "channels/NameFixes.h"
#include "localisation/modLanguages.h"
#include "platform/App.h"
#include "platform/ListBox.h"
#include "platform/Text.h"

#include <QProgressBar>

// --- Master copy -----------------------------------------------------------------------

void frmMain::makeCamCache() {
    aCamCache.clear();
    aCamCache.reserve(aCams.size());
    for (const auto& cam : aCams) {
        aCamCache.append(cam);
        fw::Application::YieldToNextThread();
    }
}

void frmMain::killCamCache() {
    for (auto& cam : aCamCache) {
        cam.reset();
        fw::Application::YieldToNextThread();
    }
    aCamCache.clear();
}

void frmMain::makeCacheCopy(const QString& group, const QString& text) {
    QList<std::shared_ptr<clsVideo>> selected;
    for (const auto& cam : aCamCache) {
        bool passes = false;
        if (group.isEmpty())
            passes = true;
        else if (fw::equals(group, QStringLiteral("Favorites")))
            passes = cam->Favorite;
        else if (fw::equals(group, QStringLiteral("Featured")))
            passes = cam->Featured;
        else
            passes = fw::equals(cam->Type, group);
        if (passes && !text.isEmpty())
            passes = fw::contains(cam->Name, text) || fw::contains(cam->Description, text) ||
                     fw::contains(cam->Category, text) || fw::contains(cam->Language, text);
        if (passes) selected.append(cam);
        fw::Application::YieldToNextThread();
    }
    aCams = selected;
}

// --- Video feeds listing ---------------------------------------------------------------

void frmMain::displayAllVideoFeeds() {
    resetProgressBar(true);
    if (!objCurrentCam) return;
    pbLoading->setMaximum(qMax(0, int(aCams.size()) - 1));
    for (qsizetype i = 0; i < aCams.size(); ++i) {
        const std::shared_ptr<clsVideo> cam = aCams.at(i);
        const std::shared_ptr<clsFeed> feed =
            cam && !cam->Feeds.isEmpty() ? cam->Feeds.first() : nullptr;
        // A channel without a first feed has nothing to list.
        if (cam && feed && fw::equals(cam->Type, QStringLiteral("Video"))) {
            lstCamShows->AddRow(QString());
            const int row = lstCamShows->LastIndex();
            lstCamShows->setRowTag(row, QStringLiteral("0"));
            lstCamShows->setCell(row, 2, fixNames2(feed->Name));
            lstCamShows->setCell(row, 3, fixNames2(feed->Description));
            lstCamShows->setCell(row, 4, feed->Locale);
        }
        fw::Application::DoEvents();
        fw::Application::YieldToNextThread();
    }
}

// --- Name fixes of a list, category captions -------------------------------------------

void frmMain::fixNames(QStringList& texts) {
    const channels::NameFixes fixes =
        channels::NameFixes::fromTable(getTVDBData(QStringLiteral("BADCHARS"), QString()));
    for (QString& text : texts) {
        text = fixes.apply(text);
        fw::Application::YieldToNextThread();
    }
}

QString frmMain::transCat(const QString& text) {
    if (fw::equals(modLanguages::strLang, QStringLiteral("English - English"))) return text;
    static const char* const names[] = {"Action and Adventure",
                                        "Animation",
                                        "Cartoon",
                                        "Children",
                                        "Comedy",
                                        "Documentary",
                                        "Drama",
                                        "Entertainment",
                                        "Horror",
                                        "Fantasy",
                                        "Game Show",
                                        "Geek",
                                        "Home and Garden",
                                        "Internet",
                                        "Interviews",
                                        "Movies",
                                        "Mini-series",
                                        "Music",
                                        "Nature",
                                        "Reality",
                                        "Science-Fiction",
                                        "Shows",
                                        "Silent",
                                        "Soap",
                                        "Special Interest",
                                        "Sport",
                                        "Talk Show",
                                        "Trailers",
                                        "Technology",
                                        "Vampire",
                                        "Video Games",
                                        "Vintage"};
    QString out = text;
    for (int i = 0; i < 32; ++i)
        out = fw::replaceAll(out, QString::fromLatin1(names[i]),
                             modLanguages::getCaption(
                                 QStringLiteral("MSG_CAT%1").arg(i + 1, 2, 10, QLatin1Char('0'))));
    return out;
}
