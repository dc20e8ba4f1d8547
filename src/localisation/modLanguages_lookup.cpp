#include "localisation/modLanguages.h"

#include "core/modMarquel.h"
#include "platform/App.h"
#include "platform/MsgBox.h"
#include "platform/Text.h"

namespace modLanguages {

namespace {

// The maker's own website; only its pages understand the translation fragment.
const QString kMakerDomain = QStringLiteral("zentavo.example");

// The text of the first loaded line whose tag is `key`; `found` tells whether a line
// matched at all (its text may be empty).
QString lookupLoaded(const QString& key, bool& found) {
    found = false;
    // One snapshot per call: a language load replaces the list whole while a lookup on
    // another cooperative thread may be between two lines.
    const QStringList lines = aLangData;
    const QString open = QStringLiteral("<") + key + QStringLiteral(">");
    const QString close = QStringLiteral("</") + key + QStringLiteral(">");
    for (const QString& line : lines) {
        if (!line.isEmpty()) {
            const qsizetype gt = line.indexOf(QLatin1Char('>'));
            const QString part = gt < 0 ? line : line.left(gt);
            if (part.size() > 2) {
                const qsizetype lt = part.indexOf(QLatin1Char('<'));
                const QString tag = lt < 0 ? part : part.mid(lt + 1);
                if (fw::equals(tag, key)) {
                    found = true;
                    // A line without its opening or closing tag gives no text, so the
                    // built-in text is used for it.
                    const qsizetype at = fw::indexOf(line, open);
                    if (at < 0) return {};
                    const qsizetype from = at + open.size();
                    const qsizetype end = fw::indexOf(line, close, from);
                    if (end < 0) return {};
                    return line.mid(from, end - from);
                }
            }
        }
        fw::Application::YieldToNextThread();
    }
    return {};
}

} // namespace

QString getCaption(const QString& key) {
    bool found = false;
    QString value = lookupLoaded(key, found);
    if (value.isEmpty()) value = getMessage(key);

    value = fw::replaceFirst(value, QStringLiteral("[ProgramName]"), modMarquel::mqProgName);
    value = fw::replaceFirst(value, QStringLiteral("[CompanyName]"), modMarquel::mqCompany);
    value = fw::replaceFirst(value, QStringLiteral("[Website]"), modMarquel::mqWebsiteCaption);
    value = fw::replaceFirst(value, QStringLiteral("[WebsiteURL]"), modMarquel::mqWebsiteURL);

    if (!value.isEmpty()) {
        value = value.trimmed();
        if (!value.isEmpty()) value[0] = value.at(0).toUpper();
    }
    return value;
}

QString getMessage(const QString& key) {
    const QStringList entries = aMessages;
    for (const QString& entry : entries) {
        if (entry.contains(QLatin1Char('|'))) {
            const QStringList pieces = fw::split(entry, QStringLiteral("|"));
            if (fw::equals(pieces.value(0), key)) return pieces.value(1);
        }
        fw::Application::YieldToNextThread();
    }
    return {};
}

void myMsgBox(const QString& key) {
    const QString fullKey = QStringLiteral("MSG_") + key;
    QString text = getCaption(fullKey);
    if (text.isEmpty()) text = getMessage(fullKey);
    if (text.isEmpty()) text = QStringLiteral("Message not found");
    fw::MsgBox(text);
}

QString googleLangString() {
    if (!strLangShort.isEmpty() && !fw::equals(strLangShort, QStringLiteral("en")) &&
        fw::contains(modMarquel::mqWebsiteURL, kMakerDomain))
        return QStringLiteral("#googtrans/en/") + strLangShort;
    return {};
}

} // namespace modLanguages
