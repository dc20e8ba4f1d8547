#include "playback/EmbedFilter.h"

#include "platform/Text.h"
#include "web/modUsefulFunctions_html.h"

namespace playback {

namespace {

QStringList countingEntries(const QString& badFlash) {
    QStringList entries;
    for (const QString& entry : fw::split(badFlash, QStringLiteral(",")))
        if (!entry.trimmed().isEmpty()) entries << entry; // blanks around it count
    return entries;
}

bool clean(const QString& snippet, const QStringList& entries) {
    for (const QString& entry : entries)
        if (fw::contains(snippet, entry)) return false;
    return true;
}

// Every `attr="` + value + `"` in the text given the full address.
QString replaceQuoted(const QString& text, const QString& attr, const QString& value,
                      const QString& full) {
    return fw::replaceAll(text, attr + QStringLiteral("=\"") + value + QLatin1Char('"'),
                          attr + QStringLiteral("=\"") + full + QLatin1Char('"'));
}

bool needsBase(const QString& address) {
    return address.size() > 7 && !fw::startsWith(address, QStringLiteral("http://"));
}

} // namespace

bool isSnippetClean(const QString& snippet, const QString& badFlash) {
    if (badFlash.isEmpty() || snippet.trimmed().isEmpty()) return true;
    return clean(snippet, countingEntries(badFlash));
}

void moveCleanSnippetFirst(QStringList& snippets, const QString& badFlash) {
    if (badFlash.isEmpty() || snippets.size() < 2) return;
    const QStringList entries = countingEntries(badFlash);
    for (int i = 0; i < snippets.size(); ++i) {
        if (snippets.at(i).trimmed().isEmpty()) continue;
        if (!clean(snippets.at(i), entries)) continue;
        if (i > 0) snippets[0] = snippets.at(i);
        return;
    }
}

QString correctSnippetAddresses(const QString& snippet, const QString& base) {
    using namespace modUsefulFunctions;
    QString s = snippet;
    for (const QString& tag : extractHTMLTagSingle(snippet, QStringLiteral("param"), QString())) {
        if (!fw::contains(tag, QStringLiteral("name=\"movie\""))) continue;
        const QString v = extractHTMLTagValue(tag, QStringLiteral("value"), QString());
        if (needsBase(v)) s = replaceQuoted(s, QStringLiteral("value"), v, makeFullURL(v, base));
    }
    for (const QString& piece : fw::split(s, QStringLiteral("<"))) {
        if (!fw::contains(piece, QStringLiteral("object")) ||
            !fw::contains(piece, QStringLiteral("data=\"")))
            continue;
        const QString v = extractHTMLTagValue(piece, QStringLiteral("data"), QString());
        if (needsBase(v)) s = replaceQuoted(s, QStringLiteral("data"), v, makeFullURL(v, base));
    }
    return s;
}

} // namespace playback
