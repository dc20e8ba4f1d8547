#include "channels/ChannelRows.h"

#include "core/modUsefulFunctions.h"
#include "store/clsVideo.h"

#include <cmath>

namespace channels {

namespace {

class ChannelRowSource : public fw::RowSource {
public:
    ChannelRowSource(std::shared_ptr<const ChannelTable> table, NameFixes fixes,
                     std::function<QString()> yes)
        : m_table(std::move(table)), m_fixes(std::move(fixes)), m_yes(std::move(yes)) {}
    QString text(int key, int column) const override {
        if (key >= m_table->size()) return QString();
        const bool featuredColumn = column == ColumnCount - 1;
        return channelCell(*m_table, key, column, m_fixes,
                           featuredColumn && m_yes ? m_yes() : QString());
    }

private:
    std::shared_ptr<const ChannelTable> m_table;
    NameFixes m_fixes;
    std::function<QString()> m_yes;
};

} // namespace

QString ratingText(double rating) {
    if (!std::isfinite(rating)) rating = 0;
    // Cut to tenths; the small margin keeps 2.3 (held as 2.2999...) at 2.3.
    const double tenths = std::floor(rating * 10.0 + 1e-9);
    return QString::number(tenths / 10.0, 'f', 1);
}

QString channelCell(const ChannelTable& table, int i, int column, const NameFixes& fixes,
                    const QString& yesCaption) {
    const ChannelTable::Channel& c = table.at(i);
    switch (column) {
    case 0:
        return fixes.isEmpty() ? table.text(c.name) : fixes.apply(table.text(c.name));
    case 1:
        return table.text(c.type);
    case 2:
        return table.text(c.category);
    case 3:
        return table.text(c.language);
    case 4:
        return modUsefulFunctions::PadZero(QString::number(c.favorites), 6);
    case 5:
        return ratingText(c.rating);
    case 6:
        return QString::number(c.myRating);
    case 7:
        return table.text(c.description);
    case 8:
        return c.featured ? yesCaption : QString();
    default:
        return QString();
    }
}

QStringList channelRowCells(const clsVideo& cam, const NameFixes& fixes,
                            const QString& yesCaption) {
    const std::shared_ptr<const ChannelTable> one =
        ChannelTable::fromRecords({std::make_shared<clsVideo>(cam)});
    QStringList cells;
    for (int column = 0; column < ColumnCount; ++column)
        cells << channelCell(*one, 0, column, fixes, yesCaption);
    return cells;
}

QVariant channelRowTag(quint64 list, qint32 index) {
    static const bool readsAsText = QMetaType::registerConverter<ChannelRowTag, QString>(
        [](const ChannelRowTag& t) { return QString::number(t.index); });
    (void)readsAsText;
    return QVariant::fromValue(ChannelRowTag{list, index});
}

std::optional<ChannelRowTag> readChannelRowTag(const QVariant& tag) {
    if (tag.metaType() != QMetaType::fromType<ChannelRowTag>()) return std::nullopt;
    return tag.value<ChannelRowTag>();
}

std::shared_ptr<const fw::RowSource> channelRowSource(std::shared_ptr<const ChannelTable> table,
                                                      NameFixes fixes,
                                                      std::function<QString()> yesCaption) {
    return std::make_shared<ChannelRowSource>(std::move(table), std::move(fixes),
                                              std::move(yesCaption));
}

} // namespace channels
