#include "channels/ChannelStatement.h"

#include "platform/Text.h"

namespace channels {

namespace {

const QString kSelect = QStringLiteral("select * from tblChannels where ");
const QString kOrder = QStringLiteral(" order by channel_name ASC");

QString like(const char* column) {
    return QString::fromLatin1(column) + QStringLiteral(" like ? escape '\\'");
}

// Name, category, language and notes each hold the search text.
QString anyTextField() {
    return like("channel_name") + QStringLiteral(" or ") + like("channel_category") +
           QStringLiteral(" or ") + like("channel_language") + QStringLiteral(" or ") +
           like("channel_notes");
}

// The name begins with a digit; the digits are this program's own constants.
QString digitFirst() {
    QStringList tests;
    for (char d = '0'; d <= '9'; ++d)
        tests << QStringLiteral("channel_name like '%1%'").arg(QLatin1Char(d));
    return tests.join(QStringLiteral(" or "));
}

ChannelStatement make(int n, const QString& sql, const QVariantList& params = {}) {
    return ChannelStatement{n, sql, params};
}

} // namespace

QString likeEscape(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_') out += u'\\';
        out += c;
    }
    return out;
}

ChannelStatement channelStatement(const QString& search, const QString& category,
                                  const QString& letter) {
    const QString s = search.trimmed();
    const QString c = category.trimmed();
    const QString l = letter.trimmed();
    const QString pattern = QStringLiteral("%") + likeEscape(s) + QStringLiteral("%");
    const QString letterPattern = likeEscape(l) + QStringLiteral("%");
    const bool all = fw::equals(l, QStringLiteral("All"));
    const bool digits = fw::equals(l, QStringLiteral("#"));
    const bool featured = fw::equals(c, QStringLiteral("Featured"));
    const bool favorites = fw::equals(c, QStringLiteral("Favorites"));

    if (!s.isEmpty() && !c.isEmpty()) {
        const QVariantList four{pattern, pattern, pattern, pattern};
        if (featured)
            return make(1,
                        kSelect + u'(' + anyTextField() +
                            QStringLiteral(") and ((channel_featured) and (not channel_offline))") +
                            kOrder,
                        four);
        if (favorites)
            return make(2,
                        kSelect + u'(' + anyTextField() +
                            QStringLiteral(") and ((channel_favorite) and (not channel_offline))") +
                            kOrder,
                        four);
        // Within a type group the category is not searched.
        return make(3,
                    kSelect + QStringLiteral("channel_type=? and (") + like("channel_name") +
                        QStringLiteral(" or ") + like("channel_language") + QStringLiteral(" or ") +
                        like("channel_notes") + u')' + kOrder,
                    {c, pattern, pattern, pattern});
    }
    if (c.isEmpty() && s.isEmpty()) {
        if (all) return make(4, QStringLiteral("select * from tblChannels") + kOrder);
        if (digits) return make(5, kSelect + digitFirst() + kOrder);
        return make(6, kSelect + like("channel_name") + kOrder, {letterPattern});
    }
    if (c.isEmpty())
        return make(7, kSelect + anyTextField() + kOrder, {pattern, pattern, pattern, pattern});
    // A group without search text.
    if (favorites)
        return make(8, kSelect + QStringLiteral("((channel_favorite) and (not channel_offline))"));
    if (featured)
        return make(9, kSelect + QStringLiteral("((channel_featured) and (not channel_offline))"));
    if (fw::equals(c, QStringLiteral("TV"))) {
        if (all) return make(10, kSelect + QStringLiteral("channel_type=?") + kOrder, {c});
        if (digits)
            return make(
                11, kSelect + QStringLiteral("channel_type=? and (") + digitFirst() + u')' + kOrder,
                {c});
        return make(12,
                    kSelect + like("channel_name") + QStringLiteral(" and channel_type=?") + kOrder,
                    {letterPattern, c});
    }
    return make(13, kSelect + QStringLiteral("channel_type=?") + kOrder, {c});
}

} // namespace channels
