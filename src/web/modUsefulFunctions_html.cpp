#include "web/modUsefulFunctions_html.h"

#include "platform/Text.h"

#include <QSet>

#include <algorithm>
#include <utility>
#include <vector>

namespace modUsefulFunctions {

namespace {

// Every CR LF, LF and CR of `text` replaced by `lineEnd`, in one pass; the text itself,
// shared, when it holds no line break.
QString applyLineEnd(const QString& text, const QString& lineEnd) {
    const QStringView view(text);
    // The next CR and the next LF, each found by the library's vector search.
    qsizetype cr = view.indexOf(u'\r');
    qsizetype lf = view.indexOf(u'\n');
    if (cr < 0 && lf < 0) return text;
    const qsizetype n = view.size();
    QString out;
    // A break is one or two units: with a line end of at most one unit the result is
    // never longer than the text.
    out.reserve(lineEnd.size() <= 1 ? n : n + n / 8);
    qsizetype spanStart = 0;
    while (cr >= 0 || lf >= 0) {
        const qsizetype at = cr < 0 ? lf : lf < 0 ? cr : std::min(cr, lf);
        out.append(view.mid(spanStart, at - spanStart));
        out.append(lineEnd);
        spanStart = at + (at == cr && lf == at + 1 ? 2 : 1); // CR LF is one break
        if (cr >= 0 && cr < spanStart) cr = view.indexOf(u'\r', spanStart);
        if (lf >= 0 && lf < spanStart) lf = view.indexOf(u'\n', spanStart);
    }
    out.append(view.mid(spanStart));
    return out;
}

// The parts one after the other, in one allocation.
QString concat(std::initializer_list<QStringView> parts) {
    qsizetype size = 0;
    for (const QStringView part : parts) size += part.size();
    QString out;
    out.reserve(size);
    for (const QStringView part : parts) out.append(part);
    return out;
}

// The text of `piece` before the first occurrence of `find`, or the whole piece.
QString before(const QString& piece, const QString& find) {
    const qsizetype at = fw::indexOf(piece, find);
    return at < 0 ? piece : piece.left(at);
}

QString openingMarker(const QString& tagName) {
    return QLatin1Char('<') + tagName;
}
QString closingMarker(const QString& tagName) {
    return QLatin1String("</") + tagName + QLatin1Char('>');
}

// A text as the cutting functions see it: what results are cut from, and what is
// searched (its folded form when it was prepared, else the text itself, folded while it
// is searched).
struct Source {
    QStringView text;
    QStringView searched;
    bool folded = false;
    qsizetype size() const { return text.size(); }
};

Source plainSource(const QString& text) { return {text, text, false}; }
Source preparedSource(const PreparedText& text) { return {text.text(), text.folded(), true}; }

qsizetype find(const fw::CaseFinder& finder, const Source& source, qsizetype from = 0) {
    return source.folded ? finder.indexInFolded(source.searched, from)
                         : finder.indexIn(source.searched, from);
}

// The next occurrence that lies wholly within [from, end), or -1.
qsizetype within(fw::ForwardSearch& search, qsizetype from, qsizetype end, qsizetype length) {
    const qsizetype at = search.next(from);
    return at >= 0 && at + length <= end ? at : -1;
}

// The pieces of a text split at a separator, from piece 1 on: piece k runs from the end
// of the separator's k-th occurrence up to the next occurrence or the end of the text.
class Pieces {
public:
    Pieces(const fw::CaseFinder& separator, const Source& source)
        : m_search(separator, source.searched, source.folded), m_size(source.size()),
          m_separatorSize(separator.size()) {
        m_next = m_separatorSize > 0 ? m_search.next(0) : -1;
        m_first = m_next;
    }
    // Where the first occurrence stands (the end of piece 0), or -1.
    qsizetype first() const { return m_first; }
    bool next(qsizetype* start, qsizetype* end) {
        if (m_next < 0) return false;
        *start = m_next + m_separatorSize;
        m_next = m_search.next(*start);
        *end = m_next < 0 ? m_size : m_next;
        return true;
    }

private:
    fw::ForwardSearch m_search;
    qsizetype m_size;
    qsizetype m_separatorSize;
    qsizetype m_next = -1;
    qsizetype m_first = -1;
};

// The value at the start of R (the text after "name="): the text inside a leading double or
// single quote up to the matching quote (or the end), otherwise up to the first blank.
QStringView leadingValue(QStringView r, QChar* quote) {
    const QChar first = r.at(0);
    if (first == QLatin1Char('"') || first == QLatin1Char('\'')) {
        *quote = first;
        const QStringView inside = r.mid(1);
        const qsizetype end = inside.indexOf(first);
        return end < 0 ? inside : inside.left(end);
    }
    *quote = QChar();
    const qsizetype blank = r.indexOf(QLatin1Char(' '));
    return blank < 0 ? r : r.left(blank);
}

// R of an attribute: the text after the first occurrence of `key` up to its second
// occurrence or the end; empty when the key does not occur.
QStringView afterFirstOccurrence(const Source& source, const QString& key) {
    const fw::CaseFinder finder(key);
    const qsizetype first = find(finder, source);
    if (first < 0) return {};
    const qsizetype start = first + key.size();
    const qsizetype second = find(finder, source, start);
    return source.text.mid(start, (second < 0 ? source.size() : second) - start);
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

QStringList tagElements(const Source& source, const QString& tagName, qint32 index) {
    if (source.text.isEmpty()) return {};
    if (index < -1) return {QString()}; // no piece has a negative count
    const QString open = openingMarker(tagName);
    const QString close = closingMarker(tagName);
    const fw::CaseFinder openFinder(open);
    const fw::CaseFinder closeFinder(close);
    Pieces pieces(openFinder, source);
    fw::ForwardSearch closes(closeFinder, source.searched, source.folded);
    qsizetype start = 0, end = 0;

    if (index >= 0) {
        qint32 count = 0;
        while (pieces.next(&start, &end)) {
            const qsizetype at = within(closes, start, end, close.size());
            if (at < 0) continue;
            if (count == index) return {concat({open, source.text.mid(start, at - start), close})};
            ++count;
        }
        return {QString()};
    }

    // Every element: the pieces without a closing marker gather until one holds one;
    // that piece closes the element at its last closing marker. The markers are written
    // with the tag name in the caller's letter case.
    QStringList result;
    std::vector<std::pair<qsizetype, qsizetype>> gathered;
    while (pieces.next(&start, &end)) {
        qsizetype at = within(closes, start, end, close.size());
        if (at < 0) {
            gathered.emplace_back(start, end);
            continue;
        }
        QString element;
        for (const auto& [from, to] : gathered) {
            element += open;
            element += source.text.mid(from, to - from);
        }
        element += open;
        qsizetype pos = start;
        while (at >= 0) {
            element += source.text.mid(pos, at - pos);
            element += close;
            pos = at + close.size();
            at = within(closes, pos, end, close.size());
        }
        result << element; // the text after the piece's last closing marker is dropped
        gathered.clear();
    }
    return result; // an element that never closed is discarded
}

QStringList singleTags(const Source& source, const QString& tagName) {
    const QString open = openingMarker(tagName);
    const fw::CaseFinder openFinder(open);
    const fw::CaseFinder gtFinder(u">");
    Pieces pieces(openFinder, source);
    fw::ForwardSearch gts(gtFinder, source.searched, source.folded);
    QStringList result;
    qsizetype start = 0, end = 0;
    while (pieces.next(&start, &end)) {
        const qsizetype gt = within(gts, start, end, 1);
        if (gt >= 0) result << concat({open, source.text.mid(start, gt + 1 - start)});
    }
    return result;
}

QString tagValue(const Source& source, const QString& attribute) {
    const QStringView r = afterFirstOccurrence(source, attribute + QLatin1Char('='));
    if (r.isEmpty()) return {};
    QChar quote;
    return leadingValue(r, &quote).trimmed().toString();
}

QString tagText(QStringView text) {
    qsizetype lt = text.indexOf(QLatin1Char('<'));
    if (lt < 0) return {};
    // The pieces between the "<"s; the first and the last piece are skipped.
    const fw::CaseFinder gtFinder(u">");
    fw::ForwardSearch gts(gtFinder, text, false);
    QString joined;
    for (;;) {
        const qsizetype start = lt + 1;
        const qsizetype end = text.indexOf(QLatin1Char('<'), start);
        if (end < 0) break;
        const qsizetype first = within(gts, start, end, 1);
        if (first < 0) {
            joined += text.mid(start, end - start);
        } else {
            const qsizetype second = within(gts, first + 1, end, 1);
            joined += text.mid(first + 1, (second < 0 ? end : second) - first - 1);
        }
        lt = end;
    }
    return joined.trimmed();
}

QStringList between(const Source& source, const QString& markers) {
    QString a, b;
    if (!splitMarkers(markers, &a, &b)) return {};
    const fw::CaseFinder aFinder(a);
    const fw::CaseFinder bFinder(b);
    Pieces pieces(aFinder, source);
    fw::ForwardSearch bs(bFinder, source.searched, source.folded);
    QStringList result;
    qsizetype start = 0, end = 0;
    while (pieces.next(&start, &end)) {
        const qsizetype at = within(bs, start, end, b.size());
        if (at >= 0) result << source.text.mid(start, at - start).toString();
    }
    return result;
}

// `address` with `times` directories taken off, as backDir applied that many times, in
// one walk back over the address.
QString backDirs(const QString& address, qsizetype times) {
    // Keep the scheme and host; take the last directory off the path. The address is a
    // base that links are joined to, so its last segment counts as a directory.
    const qsizetype schemeEnd = fw::indexOf(address, QStringLiteral("://"));
    const qsizetype restStart = schemeEnd < 0 ? 0 : schemeEnd + 3;
    const QStringView view(address);
    qsizetype end = view.size();
    for (qsizetype i = 0; i < times; ++i) {
        while (end > restStart && view[end - 1] == QLatin1Char('/')) --end;
        const qsizetype lastSlash = view.mid(restStart, end - restStart).lastIndexOf(QLatin1Char('/'));
        // Only the host is left: going further up changes nothing.
        if (lastSlash < 0) return concat({view.left(end), u"/"});
        end = restStart + lastSlash + 1;
    }
    return end == view.size() ? address : view.left(end).toString();
}

} // namespace

PreparedText::PreparedText(const QString& text, const QString& lineEnd)
    : m_text(applyLineEnd(text, lineEnd)), m_folded(fw::foldCase(m_text)) {}

QStringList extractHTMLTag(const QString& text, const QString& tagName, qint32 index,
                           const QString& lineEnd) {
    return tagElements(plainSource(applyLineEnd(text, lineEnd)), tagName, index);
}

QStringList extractHTMLTag(const PreparedText& text, const QString& tagName, qint32 index) {
    return tagElements(preparedSource(text), tagName, index);
}

QStringList extractHTMLTagSingle(const QString& text, const QString& tagName,
                                 const QString& lineEnd) {
    return singleTags(plainSource(applyLineEnd(text, lineEnd)), tagName);
}

QStringList extractHTMLTagSingle(const PreparedText& text, const QString& tagName) {
    return singleTags(preparedSource(text), tagName);
}

QString extractHTMLTagValue(const QString& text, const QString& attribute, const QString& lineEnd) {
    return tagValue(plainSource(applyLineEnd(text, lineEnd)), attribute);
}

QString extractHTMLTagValue(const PreparedText& text, const QString& attribute) {
    return tagValue(preparedSource(text), attribute);
}

QString extractHTMLTagText(const QString& element, const QString& lineEnd) {
    return tagText(applyLineEnd(element, lineEnd));
}

QString extractHTMLTagText(const PreparedText& element) {
    return tagText(element.text());
}

QString removeHTMLTag(const QString& text, const QString& tagName) {
    const QString close = closingMarker(tagName);
    const fw::CaseFinder openFinder(openingMarker(tagName));
    const fw::CaseFinder closeFinder(close);
    const Source source = plainSource(text);
    Pieces pieces(openFinder, source);
    if (pieces.first() < 0) return text;
    fw::ForwardSearch closes(closeFinder, text, false);
    QString result = text.left(pieces.first());
    qsizetype start = 0, end = 0;
    while (pieces.next(&start, &end)) {
        const qsizetype first = within(closes, start, end, close.size());
        if (first < 0) continue; // a piece without the closing marker is dropped whole
        // Between the piece's first and second closing marker (or its end).
        const qsizetype from = first + close.size();
        const qsizetype second = within(closes, from, end, close.size());
        result += QStringView(text).mid(from, (second < 0 ? end : second) - from);
    }
    return result;
}

QString replaceHTMLTagValue(const QString& text, const QString& attribute,
                            const QString& newValue) {
    const QString key = attribute + QLatin1Char('=');
    const QStringView r = afterFirstOccurrence(plainSource(text), key);
    if (r.isEmpty()) return text;
    QChar quote;
    const QStringView oldValue = leadingValue(r, &quote);
    QString search, replacement;
    if (quote.isNull()) {
        search = concat({key, oldValue});
        replacement = key + newValue;
    } else {
        const QStringView q(&quote, 1);
        search = concat({key, q, oldValue, q});
        replacement = concat({key, q, newValue, q});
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
    return between(plainSource(applyLineEnd(text, lineEnd)), markers);
}

QStringList extractHTMLBetween(const PreparedText& text, const QString& markers) {
    return between(preparedSource(text), markers);
}

QString extractHTMLSourceBetween(const QString& text, const QString& markers,
                                 const QString& lineEnd) {
    const QStringList found = extractHTMLBetween(text, markers, lineEnd);
    return found.isEmpty() ? QString() : found.last();
}

QString extractHTMLSourceBetween(const PreparedText& text, const QString& markers) {
    const QStringList found = extractHTMLBetween(text, markers);
    return found.isEmpty() ? QString() : found.last();
}

QStringList removeArrayDupes(const QStringList& list, const std::function<void(qsizetype)>& walked) {
    QStringList result;
    QSet<QString> seen; // case-folded, so that "A" and "a" are one entry
    seen.reserve(list.size());
    for (const QString& entry : list) {
        if (walked) walked(entry.size() + 1);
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
    const fw::CaseFinder upFinder(up);
    qsizetype ups = 0, pos = 0;
    for (qsizetype at = upFinder.indexIn(link); at >= 0; at = upFinder.indexIn(link, pos)) {
        ++ups;
        pos = at + up.size();
    }
    if (ups == 0) return joinUrl(base, fw::replaceAll(link, QStringLiteral("./"), {}));
    // One directory up for each "../", then what follows the last one.
    return concat({backDirs(base, ups), QStringView(link).mid(pos)});
}

QString backDir(const QString& address) {
    return backDirs(address, 1);
}

} // namespace modUsefulFunctions
