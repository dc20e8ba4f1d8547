#pragma once
// A channel record: one row of tblChannels with its feeds. Records are shared by
// reference (std::shared_ptr); a null pointer in Feeds is an empty slot. A new record
// has empty texts, 0 numbers, false flags and Feeds holding one empty slot.

#include "store/clsFeed.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QtGlobal>
#include <memory>

struct clsVideo {
    qint32 id = 0;

    QString Name;
    QString Type; // "TV", "Radio", "Stream", "Video" or "App"
    QString Category;
    QString Language;
    QString Description;
    QString ImageURL;

    qint32 Favorites = 0;   // how many users keep it as a favourite
    qint32 TotalRating = 0; // sum of the ratings
    qint32 TotalVotes = 0;  // number of ratings
    qint32 MyRating = 0;    // the current user's own rating, 0 to 5

    bool Favorite = false; // the current user's favourite
    bool Featured = false;
    bool Visible = false;

    double Rating = 0; // TotalRating / TotalVotes, 0 without votes

    QList<std::shared_ptr<clsFeed>> Feeds{nullptr};

    QImage Image;            // the channel's picture (null: none)
    qint32 CurrentIndex = 0; // the feed last chosen in the sources list
};
