#pragma once
// The one SELECT on tblChannels that a channel-list load runs, chosen from the search
// text, the group and the letter-bar choice. The inputs are always bound, never put
// into the statement: a search text with an apostrophe, "%" or "_" finds exactly what
// it says.

#include <QString>
#include <QVariantList>

namespace channels {

struct ChannelStatement {
    int caseNumber = 0; // which of the thirteen choices made it (1 to 13)
    QString sql;
    QVariantList params;
};

// The text with "\" put before every "\", "%" and "_", for a LIKE ... ESCAPE '\'.
QString likeEscape(const QString& text);

// The statement for search text `search`, group `category` ("" for All Content, "TV",
// "Radio", "Stream", "Video", "App", "Favorites", "Featured") and letter `letter` ("A"
// to "Z", "#" or "All"). All three are trimmed; the letter counts only without a search
// text and only for All Content and TV.
ChannelStatement channelStatement(const QString& search, const QString& category,
                                  const QString& letter);

} // namespace channels
