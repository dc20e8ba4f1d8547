#pragma once
// The nine cells of a channel-list row, made from a channel's entry when the row is
// painted or read.

#include "channels/ChannelTable.h"
#include "channels/NameFixes.h"
#include "platform/ListBox.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

struct clsVideo;

namespace channels {

// The rating with one decimal, cut (not rounded): 4 -> "4.0", 4.5 -> "4.5",
// 3.6666667 -> "3.6".
QString ratingText(double rating);

// Column `column` of entry i: name (through the name fixes), type, category, language,
// favourites count padded to six digits, rating text, own rating, details, and
// `yesCaption` for a featured channel.
QString channelCell(const ChannelTable& table, int i, int column, const NameFixes& fixes,
                    const QString& yesCaption);

// The nine cells of a record.
QStringList channelRowCells(const clsVideo& cam, const NameFixes& fixes, const QString& yesCaption);

// The rows of a channel list: entry `key` of the table. The fixes are those of the
// moment the rows are made; the caption of a featured channel is asked for at every
// cell, so that the rows speak the language chosen.
std::shared_ptr<const fw::RowSource> channelRowSource(std::shared_ptr<const ChannelTable> table,
                                                      NameFixes fixes,
                                                      std::function<QString()> yesCaption);

// A channel-list row's tag: the index of its channel in the array that filled the list,
// and which array that was (ChannelArray::identity), so that a row is only ever read
// through its own array. It reads as the decimal text of the index.
struct ChannelRowTag {
    quint64 list = 0;
    qint32 index = -1;
};
QVariant channelRowTag(quint64 list, qint32 index);
// The tag's parts, or nothing for a tag that is no channel-list row's.
std::optional<ChannelRowTag> readChannelRowTag(const QVariant& tag);

// Column of the name, the one set bold while the channel is unseen.
constexpr int NameColumn = 0;
constexpr int ColumnCount = 9;

} // namespace channels
