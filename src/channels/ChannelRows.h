#pragma once
// The nine cells of a channel-list row, made from a channel record.

#include <QString>
#include <QStringList>

struct clsVideo;

namespace channels {

class NameFixes;

// The rating with one decimal, cut (not rounded): 4 -> "4.0", 4.5 -> "4.5",
// 3.6666667 -> "3.6".
QString ratingText(double rating);

// Name (through the name fixes), type, category, language, favourites count padded to
// six digits, rating text, own rating, details, and `yesCaption` for a featured channel.
QStringList channelRowCells(const clsVideo& cam, const NameFixes& fixes, const QString& yesCaption);

// Column of the name, the one set bold while the channel is unseen.
constexpr int NameColumn = 0;
constexpr int ColumnCount = 9;

} // namespace channels
