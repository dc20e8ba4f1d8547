#pragma once
// A feed record: one row of tblFeeds, plus the episodes cut from its page.
// Records are shared by reference (std::shared_ptr); a new record has empty texts,
// false flags, 0 numbers, no pictures and empty item lists.

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

struct clsFeed {
    qint32 id = 0;

    QString Name; // for feeds of the channel list: the channel's name (key of the seen mark)
    QString URL;  // the address to play, or the embed text of an embed feed
    QString Source;
    QString ListIdent;
    QString CatList;
    QString CatURL;
    QString FileIdent;
    QString NameIdent;
    QString pageType;
    QString SearchURL;
    QString VideoURL;
    QString DescrIdent;
    QString QuerySearch;
    QString Locale;
    QString ImageIdent;
    QString Description;
    QString imageURL;
    QString ImageSource;
    QString HTMLSource; // the downloaded page

    bool Video = false;
    bool Web = false;
    bool Embed = false;
    bool List = false;
    bool InputCat = false;
    bool InputSearch = false;
    bool NoEmbed = false;
    bool Favorite = false;

    QImage Image;            // the record's own picture (null: none)
    QString imageCacheFile;  // the record's own picture-cache file (empty: none)
    qint32 CurrentIndex = 0; // the current episode

    // Episodes, one entry per episode at the same index in each list.
    QStringList Names;
    QStringList URLs;
    QStringList Descriptions;
    QStringList ImageURLs;
    QList<QImage> Images; // a null picture is an empty slot

    // Empties the five episode lists; every other field is kept.
    void resetFeed() {
        Descriptions.clear();
        Images.clear();
        ImageURLs.clear();
        Names.clear();
        URLs.clear();
    }
};
