#include "addcontent/AddContentRequests.h"

#include "localisation/modLanguages.h"
#include "platform/Text.h"

#include <QStringList>

#include <limits>

namespace addcontent {

namespace {

const QString kFieldSeparator = QStringLiteral("|");
// The platform's line end, used wherever a message is made of lines.
const QString kLineEnd = QStringLiteral("\n");

bool isDecimalId(const QString& field, qint32& id) {
    // A server may end its reply with a line end; the id itself is digits only.
    const QString digits = field.trimmed();
    if (digits.isEmpty()) return false;
    for (const QChar c : digits)
        if (c < u'0' || c > u'9') return false;
    bool ok = false;
    const qint64 value = digits.toLongLong(&ok);
    if (!ok || value <= 0 || value > std::numeric_limits<qint32>::max()) return false;
    id = qint32(value);
    return true;
}

} // namespace

QString escapeTable(const QString& value) {
    static const struct {
        const char* find;
        const char* with;
    } steps[] = {{"\"", "'"}, {" ", "%20"}, {"?", "[Q]"}, {"&", "[A]"}, {":", "[C]"},
                 {"/", "[S]"}, {"=", "[E]"}, {"'", "[AP]"}, {"#", "[LB]"}};
    QString out = value;
    for (const auto& step : steps)
        out = fw::replaceAll(out, QString::fromLatin1(step.find), QString::fromLatin1(step.with));
    return out;
}

QString wireValue(const QString& value) {
    const QByteArray bytes = escapeTable(value).toUtf8();
    QString out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x20 || b >= 0x7F)
            out += QLatin1Char('%') + QString::number(b, 16).toUpper().rightJustified(2, u'0');
        else
            out += QLatin1Char(ch);
    }
    return out;
}

QString lineEndsAsBreaks(const QString& text) {
    QString out = text;
    out.replace(QLatin1String("\r\n"), QLatin1String("<BR>"));
    out.replace(QLatin1Char('\r'), QLatin1String("<BR>"));
    out.replace(QLatin1Char('\n'), QLatin1String("<BR>"));
    return out;
}

QString suggestionAddress(const QString& base, const QString& url, const QString& description) {
    // The line-end step comes after the table, so that "<BR>" stays as it is.
    auto value = [](const QString& v) { return wireValue(lineEndsAsBreaks(v)); };
    return base + QStringLiteral("/asp/sendSuggestion.asp?url=") + value(url) +
           QStringLiteral("&descr=") + value(description);
}

QString flagText(bool flag) { return flag ? QStringLiteral("-1") : QStringLiteral("0"); }

QString submissionAddress(const QString& base, const Submission& s) {
    const QString pairs[][2] = {
        {QStringLiteral("/asp/sendChannelsUser.asp?name="), s.name},
        {QStringLiteral("&type="), s.type},
        {QStringLiteral("&language="), s.language},
        {QStringLiteral("&video="), flagText(s.video)},
        {QStringLiteral("&web="), flagText(s.web)},
        {QStringLiteral("&embed="), flagText(s.embed)},
        {QStringLiteral("&list="), QStringLiteral("0")},
        {QStringLiteral("&ident="), QString()},
        {QStringLiteral("&category="), s.category},
        {QStringLiteral("&description="), s.description},
        {QStringLiteral("&image="), s.image},
        {QStringLiteral("&source="), QStringLiteral("User")},
        {QStringLiteral("&url="), s.url},
    };
    QString address = base;
    for (const auto& pair : pairs)
        address += pair[0] + wireValue(pair[1]);
    return address;
}

bool suggestionAccepted(const QString& reply) {
    if (!reply.contains(kFieldSeparator)) return false;
    return fw::equals(reply.section(kFieldSeparator, 0, 0), QStringLiteral("success"));
}

std::optional<SubmissionIds> submissionAccepted(const QString& reply) {
    if (!suggestionAccepted(reply)) return std::nullopt;
    const QStringList fields = reply.split(kFieldSeparator);
    SubmissionIds ids;
    if (fields.size() < 3 || !isDecimalId(fields.at(1), ids.channelId) ||
        !isDecimalId(fields.at(2), ids.feedId))
        return std::nullopt;
    return ids;
}

QString failureMessage(const QString& reply) {
    return modLanguages::getCaption(QStringLiteral("MSG_TY02")) + kLineEnd + kLineEnd +
           modLanguages::getCaption(QStringLiteral("MSG_TY03")) + QStringLiteral(": ") +
           fw::cutText(reply, kReplyShown);
}

} // namespace addcontent
