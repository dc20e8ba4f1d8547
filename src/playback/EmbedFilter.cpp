#include "playback/EmbedFilter.h"

#include "platform/Text.h"
#include "platform/Thread.h"
#include "web/modUsefulFunctions_html.h"

#include <QHash>

namespace playback {

namespace {

// What a correction may add to a snippet beyond four times its own length.
constexpr qsizetype kCorrectionSlack = 64 * 1024;
// How far the correction walks between two switch points.
constexpr qsizetype kSwitchEvery = 64 * 1024;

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

bool needsBase(const QString& address) {
    return address.size() > 7 && !fw::startsWith(address, QStringLiteral("http://"));
}

// The addresses to correct for one attribute, keyed by their folded text: the address as
// it first stands in the snippet, and (once it has been needed) its full form.
struct Correction {
    QString address;
    QString full;
};
using Corrections = QHash<QString, Correction>;

void addCorrection(Corrections& into, const QString& address) {
    // A value holding a double quote never stands whole inside `attr="…"`.
    if (!needsBase(address) || address.contains(QLatin1Char('"'))) return;
    const QString key = fw::foldCase(address);
    if (!into.contains(key)) into.insert(key, Correction{address, {}});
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
    // Every correction is read from the snippet as it came, and the snippet is then
    // walked once: a full address is never searched again, so no correction can feed
    // the next one, and what the snippet grows by is bounded.
    Corrections movies, data;
    for (const QString& tag : extractHTMLTagSingle(snippet, QStringLiteral("param"), QString()))
        if (fw::contains(tag, QStringLiteral("name=\"movie\"")))
            addCorrection(movies, extractHTMLTagValue(tag, QStringLiteral("value"), QString()));
    for (const QString& piece : fw::split(snippet, QStringLiteral("<")))
        if (fw::contains(piece, QStringLiteral("object")) &&
            fw::contains(piece, QStringLiteral("data=\"")))
            addCorrection(data, extractHTMLTagValue(piece, QStringLiteral("data"), QString()));
    if (movies.isEmpty() && data.isEmpty()) return snippet;

    const QString valueOpen = QStringLiteral("value=\"");
    const QString dataOpen = QStringLiteral("data=\"");
    const fw::CaseFinder valueFinder(valueOpen), dataFinder(dataOpen);
    const QString folded = fw::foldCase(snippet);
    const qsizetype bound = 4 * snippet.size() + kCorrectionSlack;
    QString out;
    qsizetype copied = 0, walked = 0;
    qsizetype nextValue = movies.isEmpty() ? -1 : valueFinder.indexInFolded(folded, 0);
    qsizetype nextData = data.isEmpty() ? -1 : dataFinder.indexInFolded(folded, 0);
    while (nextValue >= 0 || nextData >= 0) {
        const bool isValue = nextData < 0 || (nextValue >= 0 && nextValue <= nextData);
        const qsizetype at = isValue ? nextValue : nextData;
        const QString& open = isValue ? valueOpen : dataOpen;
        const qsizetype start = at + open.size();
        const qsizetype close = snippet.indexOf(QLatin1Char('"'), start);
        if (close < 0) break;
        if (at - walked > kSwitchEvery) {
            fw::yieldPoint();
            walked = at;
        }
        Corrections& corrections = isValue ? movies : data;
        const auto found = corrections.find(folded.mid(start, close - start));
        qsizetype resume = at + 1;
        if (found != corrections.end()) {
            if (found->full.isEmpty()) found->full = makeFullURL(found->address, base);
            out += QStringView(snippet).mid(copied, at - copied);
            out += open + found->full + QLatin1Char('"');
            // A correction that would grow the snippet past the bound is not made: the
            // snippet plays as it came, its relative addresses taken against its page.
            if (out.size() > bound) return snippet;
            copied = resume = close + 1;
        }
        if (isValue || (nextValue >= 0 && nextValue < resume))
            nextValue = movies.isEmpty() ? -1 : valueFinder.indexInFolded(folded, resume);
        if (!isValue || (nextData >= 0 && nextData < resume))
            nextData = data.isEmpty() ? -1 : dataFinder.indexInFolded(folded, resume);
    }
    out += QStringView(snippet).mid(copied);
    return out;
}

QString correctionBase(const QString& pageAddress) {
    // The host ends at "/", "?" or "#": a query or fragment right after it is no part of
    // the site whose addresses the snippet means.
    const QString base = modUsefulFunctions::getBaseURL(pageAddress);
    const qsizetype scheme = base.indexOf(QStringLiteral("://"));
    const qsizetype hostStart = scheme < 0 ? 0 : scheme + 3;
    qsizetype end = base.size();
    for (const QChar mark : {QLatin1Char('?'), QLatin1Char('#')}) {
        const qsizetype at = base.indexOf(mark, hostStart);
        if (at >= 0) end = qMin(end, at);
    }
    return base.left(end);
}

} // namespace playback
