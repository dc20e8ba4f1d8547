#include "updates/ServiceRequests.h"

#include "platform/Text.h"

namespace updates {

namespace {

QString flag(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

// The request's address; joining the pieces in their order is the whole rule.
QString join(const QString& base, const char* path,
             std::initializer_list<std::pair<const char*, QString>> query) {
    QString address = base + QLatin1String(path);
    bool first = true;
    for (const auto& [key, value] : query) {
        address += QLatin1Char(first ? '?' : '&') + QLatin1String(key) + QLatin1Char('=') +
                   queryValue(value);
        first = false;
    }
    return address;
}

} // namespace

QString queryValue(const QString& value) {
    static const QByteArray kept("-._~!$'()*,;:@/");
    QString out;
    out.reserve(value.size());
    for (const char c : value.toUtf8()) {
        const auto u = static_cast<unsigned char>(c);
        const bool plain = (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') ||
                           (u >= 'A' && u <= 'Z') || kept.contains(c);
        if (plain)
            out += QLatin1Char(c);
        else
            out += QStringLiteral("%%1").arg(u, 2, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

QString updateRequest(const QString& address, const QString& storedDate, qint32 saleID,
                      const QString& justDefs) {
    // The service reads the date with its first blank as "-"; any further blank stays
    // a blank ("%20" on the wire).
    QString date = storedDate;
    const qsizetype blank = date.indexOf(QLatin1Char(' '));
    if (blank >= 0) date[blank] = QLatin1Char('-');
    QString request = address + QStringLiteral("?sUpdateDate=") + queryValue(date) +
                      QStringLiteral("&saleID=") + QString::number(saleID);
    if (!justDefs.isNull()) request += QStringLiteral("&justDefs=") + queryValue(justDefs);
    return request;
}

QString reportRequest(const QString& serviceBase, const QString& channelId,
                      const QString& feedId, const QString& action, const QString& value) {
    return join(serviceBase, "/asp/channelupdate.asp",
                {{"channel_id", channelId}, {"feed_id", feedId}, {"action", action},
                 {"value", value}});
}

QString validateChannelRequest(const QString& serviceBase, bool valid, qint32 channelId,
                               const QString& pass) {
    return join(serviceBase, "/asp/validatechannel.asp",
                {{"channel_id", QString::number(channelId)}, {"valid", flag(valid)},
                 {"pw", pass}});
}

QString validateFeedRequest(const QString& serviceBase, bool valid, qint32 feedId,
                            const QString& pass) {
    return join(serviceBase, "/asp/validatefeed.asp",
                {{"feed_id", QString::number(feedId)}, {"valid", flag(valid)}, {"pw", pass}});
}

QString featureChannelRequest(const QString& serviceBase, bool feature, qint32 channelId,
                              const QString& pass) {
    return join(serviceBase, "/asp/featurechannel.asp",
                {{"channel_id", QString::number(channelId)}, {"feature", flag(feature)},
                 {"pw", pass}});
}

QString changeRegionRequest(const QString& serviceBase, qint32 feedId, const QString& region,
                            const QString& pass) {
    return join(serviceBase, "/asp/changeregion.asp",
                {{"feed_id", QString::number(feedId)}, {"reg", region}, {"pw", pass}});
}

bool isAdminSuccess(const QString& reply) {
    const QStringList fields = fw::split(reply, QStringLiteral("|"));
    return !fields.isEmpty() && fw::equals(fields.first(), QStringLiteral("Success"));
}

} // namespace updates
