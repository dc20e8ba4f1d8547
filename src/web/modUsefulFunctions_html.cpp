#include "web/modUsefulFunctions_html.h"

#include "platform/Text.h"

#include <QSet>

namespace modUsefulFunctions {

namespace {

// Every CR LF, LF and CR of `text` replaced by `lineEnd`, in one pass.
QString applyLineEnd(const QString& text, const QString& lineEnd) {
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'))) return text;
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r')) {
            if (i + 1 < n && text.at(i + 1) == QLatin1Char('\n')) ++i;
            out += lineEnd;
        } else if (c == QLatin1Char('\n')) {
            out += lineEnd;
        } else {
            out += c;
        }
    }
    return out;
}

QString openingMarker(const QString& tagName) {
    return QLatin1Char('<') + tagName;
}
QString closingMarker(const QString& tagName) {
    return QLatin1String("</") + tagName + QLatin1Char('>');
}

// The text of `piece` before the first occurrence of `find`, or the whole piece.
QString before(const QString& piece, const QString& find) {
    const qsizetype at = fw::indexOf(piece, find);
    return at < 0 ? piece : piece.left(at);
}

// The text after the first occurrence of `key` up to its second occurrence or the end
// (the second piece of splitting the text at `key`), or "" when the key does not occur.
QString afterFirstOccurrence(const QString& text, const QString& key) {
    const qsizetype first = fw::indexOf(text, key);
    if (first < 0) return {};
    const qsizetype start = first + key.size();
    const qsizetype second = fw::indexOf(text, key, start);
    return second < 0 ? text.mid(start) : text.mid(start, second - start);
}

// The value at the start of R (the text after "name="): the text inside a leading double or
// single quote up to the matching quote (or the end), otherwise up to the first blank.
QString leadingValue(const QString& r, QChar* quote) {
    const QChar first = r.at(0);
    if (first == QLatin1Char('"') || first == QLatin1Char('\'')) {
        *quote = first;
        const QString inside = r.mid(1);
        const qsizetype end = inside.indexOf(first);
        return end < 0 ? inside : inside.left(end);
    }
    *quote = QChar();
    const qsizetype blank = r.indexOf(QLatin1Char(' '));
    return blank < 0 ? r : r.left(blank);
}

// The two markers of a markers text, or false when either is missing.
bool splitMarkers(const QString& markers, QString* a, QString* b) {
    const QStringList parts = fw::split(markers, QStringLiteral(","));
    *a = parts.value(0);
    *b = parts.value(1);
    return !a->isEmpty() && !b->isEmpty();
}

QString joinUrl(const QString& base, const QString& link) {
    return base.endsWith(QLatin1Char('/')) ? base + link : base + QLatin1Char('/') + link;
}

} // namespace

QStringList extractHTMLTag(const QString& text, const QString& tagName, qint32 index,
                           const QString& lineEnd) {
    const QString open = openingMarker(tagName);
    const QString close = closingMarker(tagName);
    const QStringList pieces = fw::split(applyLineEnd(text, lineEnd), open);
    if (pieces.isEmpty()) return {};

    if (index == -1) {
        QStringList result;
        QString current = open;
        bool firstOfElement = true;
        for (qsizetype k = 1; k < pieces.size(); ++k) {
            const QString& piece = pieces.at(k);
            if (!firstOfElement) current += open;
            if (fw::contains(piece, close)) {
                // Everything up to the piece's last closing marker; the text after it is
                // dropped.
                const QStringList parts = fw::split(piece, close);
                for (qsizetype j = 0; j + 1 < parts.size(); ++j)
                    current += parts.at(j) + close;
                result << current;
                current = open;
                firstOfElement = true;
            } else {
                current += piece;
                firstOfElement = false;
            }
        }
        return result; // an element that never closed is discarded
    }

    qint32 count = 0;
    for (qsizetype k = 1; k < pieces.size(); ++k) {
        const QString& piece = pieces.at(k);
        if (!fw::contains(piece, close)) continue;
        if (count == index) return {open + before(piece, close) + close};
        ++count;
    }
    return {QString()};
}

QStringList extractHTMLTagSingle(const QString& text, const QString& tagName,
                                 const QString& lineEnd) {
    const QString open = openingMarker(tagName);
    const QStringList pieces = fw::split(applyLineEnd(text, lineEnd), open);
    QStringList result;
    for (qsizetype k = 1; k < pieces.size(); ++k) {
        const QString& piece = pieces.at(k);
        const qsizetype end = piece.indexOf(QLatin1Char('>'));
        if (end >= 0) result << open + piece.left(end + 1);
    }
    return result;
}

QString extractHTMLTagValue(const QString& text, const QString& attribute, const QString& lineEnd) {
    const QString source = applyLineEnd(text, lineEnd);
    const QString key = attribute + QLatin1Char('=');
    if (!fw::contains(source, key)) return {};
    const QString r = afterFirstOccurrence(source, key);
    if (r.isEmpty()) return {};
    QChar quote;
    return leadingValue(r, &quote).trimmed();
}

QString extractHTMLTagText(const QString& element, const QString& lineEnd) {
    const QString source = applyLineEnd(element, lineEnd);
    if (!source.contains(QLatin1Char('<'))) return {};
    const QStringList pieces = fw::split(source, QStringLiteral("<"));
    QString joined;
    for (qsizetype k = 1; k + 1 < pieces.size(); ++k) {
        const QString& piece = pieces.at(k);
        const qsizetype first = piece.indexOf(QLatin1Char('>'));
        if (first < 0) {
            joined += piece;
            continue;
        }
        const qsizetype second = piece.indexOf(QLatin1Char('>'), first + 1);
        joined += second < 0 ? piece.mid(first + 1) : piece.mid(first + 1, second - first - 1);
    }
    return joined.trimmed();
}

QString removeHTMLTag(const QString& text, const QString& tagName) {
    const QString open = openingMarker(tagName);
    const QString close = closingMarker(tagName);
    if (!fw::contains(text, open)) return text;
    const QStringList pieces = fw::split(text, open);
    QString result = pieces.value(0);
    for (qsizetype k = 1; k < pieces.size(); ++k) {
        const QString& piece = pieces.at(k);
        if (!fw::contains(piece, close)) continue;
        result += fw::split(piece, close).value(1); // between the first and second marker
    }
    return result;
}

QString replaceHTMLTagValue(const QString& text, const QString& attribute,
                            const QString& newValue) {
    const QString key = attribute + QLatin1Char('=');
    if (!fw::contains(text, key)) return text;
    const QString r = afterFirstOccurrence(text, key);
    if (r.isEmpty()) return text;
    QChar quote;
    const QString oldValue = leadingValue(r, &quote);
    QString search, replacement;
    if (quote.isNull()) {
        search = key + oldValue;
        replacement = key + newValue;
    } else {
        search = key + quote + oldValue + quote;
        replacement = key + quote + newValue + quote;
    }
    return fw::replaceAll(text, search, replacement);
}

QString fixHTML(const QString& text) {
    QString s = fw::replaceAll(text, QStringLiteral("&lt;"), QStringLiteral("<"));
    s = fw::replaceAll(s, QStringLiteral("&gt;"), QStringLiteral(">"));
    s = fw::replaceAll(s, QStringLiteral("&quot;"), QStringLiteral("\""));
    s = fw::replaceAll(s, QStringLiteral("&amp;"), QStringLiteral("&"));
    s = fw::replaceAll(s, QStringLiteral("\\\""), QStringLiteral("\""));
    s = fw::replaceAll(s, QStringLiteral("\\/"), QStringLiteral("/"));
    return s;
}

QStringList extractHTMLBetween(const QString& text, const QString& markers,
                               const QString& lineEnd) {
    QString a, b;
    if (!splitMarkers(markers, &a, &b)) return {};
    const QStringList pieces = fw::split(applyLineEnd(text, lineEnd), a);
    QStringList result;
    for (qsizetype k = 1; k < pieces.size(); ++k) {
        const QString& piece = pieces.at(k);
        const qsizetype at = fw::indexOf(piece, b);
        if (at >= 0) result << piece.left(at);
    }
    return result;
}

QString extractHTMLSourceBetween(const QString& text, const QString& markers,
                                 const QString& lineEnd) {
    const QStringList found = extractHTMLBetween(text, markers, lineEnd);
    return found.isEmpty() ? QString() : found.last();
}

QStringList removeArrayDupes(const QStringList& list) {
    QStringList result;
    QSet<QString> seen; // case-folded, so that "A" and "a" are one entry
    seen.reserve(list.size());
    for (const QString& entry : list) {
        const QString key = entry.toCaseFolded();
        if (seen.contains(key)) continue;
        seen.insert(key);
        result << entry;
    }
    return result;
}

QString getBaseURL(const QString& address) {
    const QString separator = QStringLiteral("://");
    QString scheme, rest;
    if (fw::contains(address, separator)) {
        const QStringList parts = fw::split(address, separator);
        scheme = parts.value(0);
        rest = parts.value(1);
    } else {
        rest = address;
    }
    // The host ends at the rest's first "/", whether or not the rest ends with one: the
    // path never reaches the base.
    const QString host = before(rest, QStringLiteral("/"));
    return scheme.isEmpty() ? host : scheme + separator + host;
}

QString makeFullURL(const QString& link, const QString& base) {
    if (fw::contains(link, QStringLiteral("://"))) return link;
    if (!link.contains(QLatin1Char('/'))) return joinUrl(base, link);
    if (link.startsWith(QLatin1Char('/'))) {
        if (link.size() == 1) return base.endsWith(QLatin1Char('/')) ? base : base + link;
        return base.endsWith(QLatin1Char('/')) ? base + link.mid(1) : base + link;
    }
    if (!link.startsWith(QLatin1Char('.'))) return joinUrl(base, link);

    const QString up = QStringLiteral("../");
    if (!link.contains(up)) return joinUrl(base, fw::replaceAll(link, QStringLiteral("./"), {}));
    const QStringList parts = fw::split(link, up);
    QString running = base;
    for (qsizetype i = 1; i < parts.size(); ++i)
        running = backDir(running);
    return running + parts.last();
}

QString backDir(const QString& address) {
    // Keep the scheme and host; take the last directory off the path. The address is a
    // base that links are joined to, so its last segment counts as a directory.
    const qsizetype schemeEnd = fw::indexOf(address, QStringLiteral("://"));
    const qsizetype restStart = schemeEnd < 0 ? 0 : schemeEnd + 3;
    QString rest = address.mid(restStart);
    while (rest.endsWith(QLatin1Char('/')))
        rest.chop(1);
    const qsizetype lastSlash = rest.lastIndexOf(QLatin1Char('/'));
    if (lastSlash < 0) return address.left(restStart) + rest + QLatin1Char('/');
    return address.left(restStart) + rest.left(lastSlash + 1);
}

} // namespace modUsefulFunctions
