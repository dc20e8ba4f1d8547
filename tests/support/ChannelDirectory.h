#pragma once
// Channel directories for tests and benchmarks: rows written straight into the tables
// of a channel database (made by store::dbCreateDBTV), in one transaction.

#include <QString>
#include <QVector>
#include <QtGlobal>

namespace testsupport {

struct FixtureChannel {
    qint32 id = 0;
    QString name;
    QString type = QStringLiteral("TV");
    QString category;
    QString language = QStringLiteral("English");
    QString notes;
    bool featured = false;
    bool offline = false;
    bool favorite = false; // the channel database's copy of the user's mark
    qint32 favorites = 0;
    qint32 rating = 0;
    qint32 votes = 0;
    qint32 myRating = 0;
};

struct FixtureFeed {
    qint32 id = 0;
    qint32 channelId = 0;
    QString locale = QStringLiteral("All");
    bool offline = false;
    QString url = QStringLiteral("http://media.example/stream");
    bool list = false;
    QString listIdent;
};

// Appends the rows; false on a database error.
bool addChannels(const QString& dbTV, const QVector<FixtureChannel>& channels);
bool addFeeds(const QString& dbTV, const QVector<FixtureFeed>& feeds);
// One channel with one feed of region "All", the usual case.
bool addChannelWithFeed(const QString& dbTV, const FixtureChannel& channel);

// A directory of `channels` channels with `feedsPerChannel` feeds each: names spread
// over every letter and a few digits, five types, a featured channel in fifty, a
// region list on every third feed and an offline feed in twenty.
bool addLargeDirectory(const QString& dbTV, int channels, int feedsPerChannel);

} // namespace testsupport
