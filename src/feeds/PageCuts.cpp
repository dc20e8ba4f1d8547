#include "feeds/PageCuts.h"

#include "platform/Text.h"

#include <QStringView>

#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace feeds {

namespace {

// The page without line endings (CR LF, LF and CR), as the helpers join it.
QString withoutLineEnds(const QString& text) {
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'))) return text;
    QString out(text.size(), Qt::Uninitialized);
    QChar* to = out.data();
    qsizetype n = 0;
    for (const QChar c : text)
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) to[n++] = c;
    out.truncate(n);
    return out;
}

// Where `foldedNeedle` next occurs in `text` at or after `from`, folding the text as it
// goes (ASCII only; other texts are left to the general search).
qsizetype findAsciiFolded(const char16_t* text, qsizetype n, const char16_t* needle, qsizetype m,
                          qsizetype from) {
    const auto lower = [](char16_t c) { return char16_t(c - u'A') < 26u ? char16_t(c + 32) : c; };
    for (qsizetype at = from; at + m <= n; ++at) {
        qsizetype k = 0;
        while (k < m && lower(text[at + k]) == needle[k]) ++k;
        if (k == m) return at;
    }
    return -1;
}

bool isAscii(const QString& text) {
    char16_t high = 0;
    for (const QChar c : text) high |= c.unicode();
    return high < 0x80;
}

} // namespace

QString PageCuts::replaceAll(const QString& text, const QString& find, const QString& foldedFind,
                             const QString& with) {
    if (find.isEmpty()) return text;
    if (!isAscii(text) || !isAscii(foldedFind)) return fw::replaceAll(text, find, with);
    const char16_t* t = reinterpret_cast<const char16_t*>(text.constData());
    const char16_t* f = reinterpret_cast<const char16_t*>(foldedFind.constData());
    const qsizetype n = text.size(), m = foldedFind.size();
    qsizetype at = findAsciiFolded(t, n, f, m, 0);
    if (at < 0) return text;
    QString out;
    out.reserve(n + with.size());
    qsizetype from = 0;
    for (; at >= 0; at = findAsciiFolded(t, n, f, m, from)) {
        out += QStringView(text).mid(from, at - from);
        out += with;
        from = at + m;
    }
    out += QStringView(text).mid(from);
    return out;
}

// One folding rule for the whole program: the helpers' case-insensitive search folds
// the same way, so cuts on the folded copy find exactly what the helpers find.
QString PageCuts::fold(const QString& text) { return fw::foldCase(text); }

PageCuts::PageCuts(const QString& page) : m_joined(withoutLineEnds(page)), m_folded(fold(m_joined)) {}

qsizetype PageCuts::find(const QString& foldedNeedle, qsizetype from) const {
    const qsizetype m = foldedNeedle.size();
    const qsizetype n = m_folded.size();
    if (from < 0) from = 0;
    if (m == 0) return from <= n ? from : -1;
    const char16_t* h = reinterpret_cast<const char16_t*>(m_folded.constData());
    const char16_t* p = reinterpret_cast<const char16_t*>(foldedNeedle.constData());
    if (m == 1) return QStringView(m_folded).indexOf(QChar(p[0]), from);
    const auto matchesAt = [&](qsizetype at) {
        return std::memcmp(h + at + 2, p + 2, std::size_t(m - 2) * sizeof(char16_t)) == 0;
    };
    qsizetype at = from;
#if defined(__SSE2__)
    // Markers begin with "<", which pages are full of: test the first two characters of
    // eight positions at once, and compare the rest only where both fit.
    const __m128i first = _mm_set1_epi16(short(p[0]));
    const __m128i second = _mm_set1_epi16(short(p[1]));
    for (; at + 9 <= n; at += 8) {
        const __m128i a0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + at));
        const __m128i a1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h + at + 1));
        unsigned mask = unsigned(_mm_movemask_epi8(
            _mm_and_si128(_mm_cmpeq_epi16(a0, first), _mm_cmpeq_epi16(a1, second))));
        while (mask) {
            const int bit = __builtin_ctz(mask);
            const qsizetype pos = at + bit / 2;
            if (pos + m > n) return -1;
            if (matchesAt(pos)) return pos;
            mask &= ~(3u << bit);
        }
    }
#endif
    for (; at + m <= n; ++at)
        if (h[at] == p[0] && h[at + 1] == p[1] && matchesAt(at)) return at;
    return -1;
}

qsizetype PageCuts::closePiece(QString& element, qsizetype from, qsizetype end, qsizetype c,
                               const Markers& tag) const {
    // The piece [from, end) up to its last closing marker, each written as the caller
    // spelled it; `c` is its first. Gives the next closing marker after the piece's last.
    while (c >= 0 && c + tag.closeF.size() <= end) {
        element += QStringView(m_joined).mid(from, c - from);
        element += tag.close;
        from = c + tag.closeF.size();
        c = find(tag.closeF, from);
    }
    return c;
}

QStringList PageCuts::tagElements(const QString& tagName) const {
    const Markers tag(tagName);
    const QString &open = tag.open, &closeF = tag.closeF, &openF = tag.openF;
    QStringList result;
    if (m_joined.isEmpty()) return result;

    // Pieces run from after one opening marker to the next one (or the end). An element
    // gathers pieces until one holds a closing marker, and ends at that piece's last
    // one; the markers in it are written as the caller spelled them.
    qsizetype at = find(openF, 0);
    QString current = open;
    // The next closing marker at or after the piece's start; pieces move forward, so
    // it is looked for again only once they pass it (the whole cut stays linear).
    qsizetype c = -1;
    bool noMoreCloses = false;
    while (at >= 0) {
        const qsizetype start = at + openF.size();
        const qsizetype next = find(openF, start);
        const qsizetype end = next < 0 ? m_joined.size() : next;
        if (!noMoreCloses && c < start) {
            c = find(closeF, start);
            noMoreCloses = c < 0;
        }
        if (c >= 0 && c + closeF.size() <= end) {
            c = closePiece(current, start, end, c, tag);
            noMoreCloses = c < 0;
            result << current;
            current = open;
        } else {
            current += QStringView(m_joined).mid(start, end - start);
            if (next >= 0) current += open;
        }
        at = next;
    }
    return result;
}

QStringList PageCuts::tagOpenings(const QString& tagName) const {
    const QString open = QLatin1Char('<') + tagName;
    const QString openF = fold(open);
    QStringList result;
    qsizetype at = find(openF, 0);
    qsizetype gt = -2; // the next ">" at or after the piece's start (-1: none left)
    while (at >= 0) {
        const qsizetype start = at + openF.size();
        const qsizetype next = find(openF, start);
        const qsizetype end = next < 0 ? m_joined.size() : next;
        if (gt != -1 && gt < start) gt = m_joined.indexOf(QLatin1Char('>'), start);
        if (gt >= 0 && gt < end) result << open + m_joined.mid(start, gt + 1 - start);
        at = next;
    }
    return result;
}

PageCuts::Markers::Markers(const QString& tagName)
    : open(QLatin1Char('<') + tagName), close(QLatin1String("</") + tagName + QLatin1Char('>')),
      openF(fold(open)), closeF(fold(close)) {}

QString PageCuts::firstTagElement(const Markers& tag) const {
    const QString &open = tag.open, &openF = tag.openF, &closeF = tag.closeF;
    QString current = open;
    qsizetype c = -1;
    for (qsizetype at = find(openF, 0); at >= 0;) {
        const qsizetype start = at + openF.size();
        const qsizetype next = find(openF, start);
        const qsizetype end = next < 0 ? m_joined.size() : next;
        if (c < start) {
            c = find(closeF, start);
            if (c < 0) return {}; // no element closes
        }
        if (c + closeF.size() <= end) {
            closePiece(current, start, end, c, tag);
            return current;
        }
        current += QStringView(m_joined).mid(start, end - start);
        current += open;
        at = next;
    }
    return {};
}

QString PageCuts::firstTagOpening(const Markers& tag) const {
    const QString &open = tag.open, &openF = tag.openF;
    for (qsizetype at = find(openF, 0); at >= 0;) {
        const qsizetype start = at + openF.size();
        const qsizetype next = find(openF, start);
        const qsizetype end = next < 0 ? m_joined.size() : next;
        const qsizetype gt = m_joined.indexOf(QLatin1Char('>'), start);
        if (gt < 0) return {};
        if (gt < end) return open + m_joined.mid(start, gt + 1 - start);
        at = next;
    }
    return {};
}

QString PageCuts::firstClosedPiece(const Markers& tag) const {
    const QString &open = tag.open, &close = tag.close, &openF = tag.openF, &closeF = tag.closeF;
    for (qsizetype at = find(openF, 0); at >= 0;) {
        const qsizetype start = at + openF.size();
        const qsizetype next = find(openF, start);
        const qsizetype end = next < 0 ? m_joined.size() : next;
        const qsizetype c = find(closeF, start);
        if (c < 0) return {};
        if (c + closeF.size() <= end) return open + m_joined.mid(start, c - start) + close;
        at = next;
    }
    return {};
}

QString PageCuts::attributeValue(const QString& attribute) const {
    const QString keyF = fold(attribute + QLatin1Char('='));
    const qsizetype first = find(keyF, 0);
    if (first < 0) return {};
    // The text after the first "name=" up to the second one (or the end).
    const qsizetype start = first + keyF.size();
    const qsizetype second = find(keyF, start);
    const QStringView r = QStringView(m_joined).mid(start, (second < 0 ? m_joined.size() : second) - start);
    if (r.isEmpty()) return {};
    const QChar q = r.at(0);
    QStringView value;
    if (q == QLatin1Char('"') || q == QLatin1Char('\'')) {
        const QStringView inside = r.mid(1);
        const qsizetype end = inside.indexOf(q);
        value = end < 0 ? inside : inside.left(end);
    } else {
        const qsizetype blank = r.indexOf(QLatin1Char(' '));
        value = blank < 0 ? r : r.left(blank);
    }
    return value.trimmed().toString();
}

QString PageCuts::tagText(const QString& text) {
    const QString source = withoutLineEnds(text);
    // The pieces between "<"s, but the first and the last: each gives its text between
    // its first and second ">" (or after its first, or all of it without one).
    const QStringView s(source);
    qsizetype lt = s.indexOf(QLatin1Char('<'));
    if (lt < 0) return {};
    QString joined;
    for (;;) {
        const qsizetype start = lt + 1;
        const qsizetype next = s.indexOf(QLatin1Char('<'), start);
        if (next < 0) break; // the last piece gives nothing
        const QStringView piece = s.mid(start, next - start);
        const qsizetype first = piece.indexOf(QLatin1Char('>'));
        if (first < 0) {
            joined += piece;
        } else {
            const qsizetype second = piece.indexOf(QLatin1Char('>'), first + 1);
            joined += second < 0 ? piece.mid(first + 1) : piece.mid(first + 1, second - first - 1);
        }
        lt = next;
    }
    return joined.trimmed();
}

QStringList PageCuts::between(const QString& markers) const {
    const QStringList parts = fw::split(markers, QStringLiteral(","));
    const QString a = parts.value(0), b = parts.value(1);
    QStringList result;
    if (a.isEmpty() || b.isEmpty()) return result;
    const QString aF = fold(a), bF = fold(b);
    qsizetype at = find(aF, 0);
    qsizetype found = -2; // the next B at or after the piece's start (-1: none left)
    while (at >= 0) {
        const qsizetype start = at + aF.size();
        const qsizetype next = find(aF, start);
        const qsizetype end = next < 0 ? m_joined.size() : next;
        if (found != -1 && found < start) found = find(bF, start);
        if (found >= 0 && found + bF.size() <= end) result << m_joined.mid(start, found - start);
        at = next;
    }
    return result;
}

QString PageCuts::lastBetween(const QString& markers) const {
    const QStringList found = between(markers);
    return found.isEmpty() ? QString() : found.last();
}

} // namespace feeds
