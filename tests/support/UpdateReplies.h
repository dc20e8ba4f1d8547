#pragma once
// Records of the directory service's update reply, for the tests and the benchmark:
// one CHANNEL or FEED record with every field, and a whole generated directory.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace testsupport {

// "CHANNEL^id^name^type^language^favourites^rating^date added^featured^category^
// notes^votes^image^offline" (14 fields).
QString channelRecord(int id, const QString& name, const QString& type = QStringLiteral("TV"),
                      const QString& added = QStringLiteral("2011-05-01 10:20:30"),
                      bool featured = false, int favourites = 3, int rating = 12, int votes = 4);

// A FEED record of 25 fields: id, channel id, address, source, offline "0", video "1",
// web "0", embed "0", list, list identifier, the prefixes and scripts, region "All",
// no embed "0".
QString feedRecord(int id, int channelId, const QString& url,
                   const QString& source = QStringLiteral("Source"), bool list = false,
                   const QString& listIdent = QString());

// A directory of `channels` channels with `feedsPerChannel` feeds each (feed ids from
// 1), a DATE record at the end; `round` goes into every name and address, so that a
// second reply of another round changes every row.
QByteArray generatedDirectory(int channels, int feedsPerChannel, int round,
                              const QString& date = QStringLiteral("2026-12-01 08:00:00"));

} // namespace testsupport
